/*
 * Posts the stored refresh token to the logout address and, once a usable answer arrives, ends the
 * local session and goes back to the splash. The button and the recall named "RecallAPI" both
 * start the same coroutine. On failure the response callback shows the dialog and the coroutine
 * stops before any local state is touched.
 */
#include "client/account/LogoutView.h"

#include "client/account/FirebasePushNotificationViewControl.h"
#include "client/account/TutorialFlags.h"
#include "client/core/ApiLoader.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Log.h"

namespace client {

void LogoutView::Awake() {
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void LogoutView::OnLogoutBtnClicked() {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

engine::Routine LogoutView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Post<Logout::Response>(
        WebApiUrls::LogoutResponseURL, engine::WriteJson(Logout::Request{WebRequest::refreshToken}),
        [this](const std::string& msg, bool value, const WebExchange* www) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
            isResponseSuccess = value;
            // Without an exchange there is no status to pass on, so 1 takes its place.
            if (!www)
                RetryOrShowFixedDialog(1);
            else if (!value)
                RetryOrShowFixedDialog(www->status());
        });
    if (!isResponseSuccess || !res) co_return;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    isResponseSuccess = false;
    GlobalData::setPlayerActivityLog = false;
    // The wipe keeps the push token and ends the in-memory session and its timer too; a
    // finished coach mark stays finished for the next player of this device.
    const auto tutorialFlags = TutorialFlags::StoredFlags();
    WebRequest::BackToSplashScene();
    // The flags are copied before BackToSplashScene and written back after it, so they survive
    // whatever that call clears.
    TutorialFlags::RestoreFlags(tutorialFlags);
    if (FirebasePushNotificationViewControl::instance)
        FirebasePushNotificationViewControl::instance->PostTokenAPIcall();
}

}  // namespace client
