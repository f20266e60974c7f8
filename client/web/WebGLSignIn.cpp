#include "client/web/WebGLSignIn.h"

#include "client/account/GenerateNewAccessToken.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/WebApiUrls.h"
#include "client/web/WebGLBonus.h"
#include "client/web/WebGLSplashViewController.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/ui/Text.h"

namespace client {

// ---- the token exchange ----

void WebGLAccessTokenController::Awake() {
    if (!instance) instance = this;
    RegisterRecall("RecallAPIGetAccessToken", [this] { RecallAPIGetAccessToken(); });
    hidesOverlayOnError = true;
}

void WebGLAccessTokenController::TryToGetAccessTokenResponse() {
    StartRoutine(Exchange());
}

engine::Routine WebGLAccessTokenController::Exchange() {
    recallMethodName = "RecallAPIGetAccessToken";
    const std::string& url = WebApiUrls::GetAccessTokenResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    const std::string body =
        engine::WriteJson(GetAccessToken::Request{engine::Prefs::GetString("REFRESH_TOKEN")});
    auto res = co_await WebRequest::Post<GetAccessToken::Response>(
        url, body, [this](const std::string& msg, bool success, const WebExchange* www) {
            OnWebReqMessageAccessToken(msg, success, www);
        });
    FinalResponseFromServer(res);
}

// The body holds tokens: it is read, never logged.
void WebGLAccessTokenController::OnWebReqMessageAccessToken(const std::string& msg, bool success,
                                                            const WebExchange* www) {
    isResponseSuccess = success;
    if (!www) return ErrorHandlingPopUpAccessToken(1);
    if (success) return;
    if (Classes::instance) StoreError(msg, Classes::instance->getAccessTokenError);
    ErrorHandlingPopUpAccessToken(www->status());
}

void WebGLAccessTokenController::ErrorHandlingPopUpAccessToken(int64_t code) {
    if (code == 400) {
        const GetAccessToken::Error none;
        const GetAccessToken::Error& error =
            Classes::instance ? Classes::instance->getAccessTokenError : none;
        // Without a field message the server's own message, so the player is not left on
        // an empty splash.
        const std::string text =
            FirstFieldDetail({error.fieldErrorDetails.refreshToken, error.message});
        if (text.empty()) return ShowFixedDialog(code);
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        ShowDialog(ConstantMessages::TitleAlertMsg, engine::RichText::Escape(text));
        return;
    }
    // A pair the server may have rotated already is never asked for again blind.
    if (NoUsableAnswer(code)) return ShowFixedDialog(code);
    // The handed-over token is refused (rotated, replayed): asking again cannot help.
    if (code == GlobalData::unathorizedUserErrorCode ||
        code == GlobalData::changeInternetConnectionErrorCode) {
        count = 0;
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        ShowDialog(ConstantMessages::TitleAlertMsg, ConstantMessages::UnathorizedUserErrorCodeMsg);
        return;
    }
    RetryOrShowFixedDialog(code);
}

void WebGLAccessTokenController::FinalResponseFromServer(
    const std::optional<GetAccessToken::Response>& response) {
    if (isResponseSuccess && response &&
        !UsableTokenPair(response->accessToken, response->refreshToken)) {
        engine::Log::Warning("the token exchange's answer carries no usable token pair");
        isResponseSuccess = false;
        ShowFixedDialog(1);
    }
    if (!isResponseSuccess || !response) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        return;
    }
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->getAccessTokenRes = *response;
    StoreTokenPair(response->accessToken, response->refreshToken);
    // One timer for the session: a second hand-over starts it again.
    if (GenerateNewAccessToken::instance) GenerateNewAccessToken::instance->GenerateAccessToken();
    if (WebGLPlayerProfileController::instance)
        WebGLPlayerProfileController::instance->TryToGetProfileResponse();
}

// ---- the profile ----

void WebGLPlayerProfileController::Awake() {
    if (!instance) instance = this;
    RegisterRecall("RecallAPIGetProfileData", [this] { RecallAPIGetProfileData(); });
    // The final failure hides the overlay too, so the dialog is not left under it.
    hidesOverlayOnError = true;
}

void WebGLPlayerProfileController::TryToGetProfileResponse() {
    StartRoutine(Profile());
}

engine::Routine WebGLPlayerProfileController::Profile() {
    recallMethodName = "RecallAPIGetProfileData";
    const std::string& url = WebApiUrls::PlayerProfileResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    auto res = co_await WebRequest::Get<PlayerProfile::Response>(
        url, MessageHandler({}, [this](int64_t code) { ErrorHandlingPopUpPlayerProfile(code); }));
    FinalResponseFromServer(res);
}

void WebGLPlayerProfileController::ErrorHandlingPopUpPlayerProfile(int64_t code) {
    NotFoundErrorHandling(code);
}

void WebGLPlayerProfileController::FinalResponseFromServer(
    const std::optional<PlayerProfile::Response>& response) {
    if (!isResponseSuccess || !response) return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->playerProfRes = *response;
    const auto& current = response->statistics.currentTokens;
    GlobalData::SetGameToken(current.gameTokens);
    GlobalData::SetSweepToken(current.sweepTokens);
    engine::Transcript::Emit("web balances", {{"game", GlobalUtils::F2(current.gameTokens)},
                                              {"sweep", GlobalUtils::F2(current.sweepTokens)}});
    if (auto* splash = WebGLSplashViewController::instance.get()) {
        splash->UpdateTokens();
        splash->EnableTokenSelectionPanel();
    }
    if (handleBonusAPI && WebGLBonusController::instance)
        WebGLBonusController::instance->InitiateAPICall();
    else
        ApiLoader::OnApiLoaderActive(false, 0, 1);
}

}  // namespace client
