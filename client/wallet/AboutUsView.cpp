/*
 * Fetches the app information, stores it in Classes and then tells the screen that shows it. The
 * message callback records success or opens the error handling, and the routine goes on to store
 * the answer after a success only.
 */
#include "client/wallet/AboutUsView.h"

#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Log.h"

namespace client {

void AboutUsView::Awake() {
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void AboutUsView::Start() {
    // The reduced client shows no sweep-token assets and needs none of these links.
    if (GlobalData::isIosSeletion) RecallAPI();
}

engine::Routine AboutUsView::TryToGetResponse() {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + WebApiUrls::AboutUsResponseURL);
    // Must match the name registered in Awake.
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Get<AboutUsModule::Response>(
        WebApiUrls::AboutUsResponseURL,
        [this](const std::string& msg, bool value, const WebExchange* www) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
            isResponseSuccess = value;
            // Without an exchange there is no HTTP status, so 1 is passed as the code.
            if (!www) return ErrorHandlingPopUp(1);
            if (value) return;
            if (Classes::instance) {
                auto error = engine::ReadJson<AboutUsModule::Error>(msg);
                // An unreadable error body stores an empty error, so the message of an earlier
                // failure is not shown again.
                Classes::instance->aboutUsModuleError = error ? *error : AboutUsModule::Error{};
            }
            ErrorHandlingPopUp(www->status());
        });
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->aboutUsModuleRes = *res;
    if (onStored) onStored();
}

void AboutUsView::ErrorHandlingPopUp(int64_t code) {
    BaselineErrorHandling(
        code, Classes::instance ? Classes::instance->aboutUsModuleError.message : std::string());
}

}  // namespace client
