/*
 * Sends one profile request and copies the answer into the shared record. The reply callback notes
 * success, hides the loader and reports errors; the routine then stores the profile only if the
 * flag and a parsed result are both there.
 */
#include "client/account/GetProfileView.h"

#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/records/account/PlayerProfile.h"
#include "engine/Log.h"

namespace client {

void GetProfileView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

engine::Routine GetProfileView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Get<PlayerProfile::Response>(
        WebApiUrls::PlayerProfileResponseURL,
        [this](const std::string& msg, bool value, const WebExchange* www) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
            isResponseSuccess = value;
            ApiLoader::OnApiLoaderActive(false, 0, 1);
            // Tested before the value, since status() needs an exchange; code 1 stands in when
            // there is none.
            if (!www) return NotFoundErrorHandling(1);
            if (!value) NotFoundErrorHandling(www->status());
        });
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->playerProfRes = *res;
}

}  // namespace client
