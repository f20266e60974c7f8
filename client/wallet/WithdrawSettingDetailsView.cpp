/*
 * Requests the purchase and withdraw settings in a coroutine and writes the reply into the shared
 * store, from which other screens read it, or keeps the error text there and hands its message to
 * the common error handling.
 */
#include "client/wallet/WithdrawSettingDetailsView.h"

#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

void WithdrawSettingDetailsView::Awake() {
    instance = this;
    // The name must equal the one SendRequest puts in recallMethodName.
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

engine::Routine WithdrawSettingDetailsView::SendRequest() {
    const std::string& url = WebApiUrls::WithdrawSettingDetailsResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Post<WithdrawSettingDetailsModule::Response>(
        url, "",
        MessageHandler(
            [](const std::string& body) {
                if (Classes::instance)
                    StoreError(body, Classes::instance->withdrawSettingDetailsModuleError);
            },
            [this](int64_t code) { ErrorHandlingPopUp(code); }));
    // A failed request or an unreadable reply leaves the stored settings as they were. On success
    // the flag is cleared, so a later request cannot mistake this result for its own.
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->withdrawSettingDetailsModuleRes = *res;
    engine::Transcript::Emit("purchase settings", {{"skrill", res->skrillPurchase},
                                                   {"cashapp", res->cashAppPurchase},
                                                   {"kyc", res->kycRequired}});
}

void WithdrawSettingDetailsView::ErrorHandlingPopUp(int64_t code) {
    ServerMessageErrorHandling(
        code, Classes::instance ? Classes::instance->withdrawSettingDetailsModuleError.message
                                : std::string());
}

}  // namespace client
