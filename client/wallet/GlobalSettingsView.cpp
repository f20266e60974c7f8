/*
 * Requests the lobby's global settings once for the registration screen and shows or hides the
 * invitation-code block by the answer. The first screen start sends the request; the button method
 * and the recall can send it again. The answer is also kept in Classes.
 */
#include "client/wallet/GlobalSettingsView.h"

#include "client/account/RegistrationView.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/records/wallet/LobbyServicesRecords.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

void GlobalSettingsView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

// The mark is set before the request starts, so a second showing does not send another while the
// first is pending. It stays set after a failure too; repeats then come through RecallAPI or
// Btn_GetGlobalSettings, which ignore it.
void GlobalSettingsView::OnScreenStart() {
    if (started_) return;
    started_ = true;
    Btn_GetGlobalSettings();
}

engine::Routine GlobalSettingsView::TryToGetResponse() {
    engine::Log::Error(std::string(ConstantMessages::ApiName) +
                       WebApiUrls::GlobalSettingsResponseURL);
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Get<GlobalSettingsModule::Response>(
        WebApiUrls::GlobalSettingsResponseURL,
        [this](const std::string& msg, bool value, const WebExchange* www) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
            isResponseSuccess = value;
            // Lowered ahead of the error branches, so success, a failed status and a missing
            // exchange all release the overlay.
            ApiLoader::OnApiLoaderActive(false, 0, 1);
            // With no exchange there is no status to read, so code 1 stands in; returning here
            // also keeps the next line from dereferencing null.
            if (!www) return ErrorHandlingPopUp(1);
            if (!value) ErrorHandlingPopUp(www->status());
        });
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->globalSettingsModuleRes = *res;
    // Looked up after the await, since the registration screen may have come or gone during the
    // request.
    RegistrationView* registration = RegistrationView::instance.get();
    if (registration && registration->invitationCodeParent)
        registration->invitationCodeParent->SetActive(res->inviteCodeRequired);
    engine::Transcript::Emit("global settings", {{"inviteCodeRequired", res->inviteCodeRequired}});
}

void GlobalSettingsView::ErrorHandlingPopUp(int64_t code) {
    NotFoundErrorHandling(code);
}

}  // namespace client
