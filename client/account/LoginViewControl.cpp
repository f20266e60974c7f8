/*
 * Signs the player in by typed credentials or by the stored refresh token; both routes store a
 * token pair and then join at CallGameListAPI. From there the game list, keno list and profile
 * steps each start the next, and the last one opens the lobby. Each request step names its recall,
 * awaits its request and goes on only when Callback has set isResponseSuccess and a parsed result
 * exists. The steps share recallMethodName and isResponseSuccess, so they have to run one after
 * another, and each clears the flag before handing on.
 */
#include "client/account/LoginViewControl.h"

#include "client/account/FirebasePushNotificationViewControl.h"
#include "client/account/GenerateNewAccessToken.h"
#include "client/account/SignInHooks.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/InputValidationUtil.h"
#include "client/core/SceneLoader.h"
#include "client/core/ScreenController_Splash.h"
#include "client/core/WebApiUrls.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Strings.h"
#include "engine/Transcript.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

// A string of nothing but blanks counts as empty.
bool Blank(const std::string& s) {
    return engine::Trimmed(s).empty();
}

}  // namespace

void LoginViewControl::Awake() {
    UIView::Awake();
    instance = this;
    // These names must match the recallMethodName values set by the request routines, or a repeat
    // would not find its step. "RecallAPI" belongs to the keno list.
    RegisterRecall("RecallAPILogin", [this] { RecallAPILogin(); });
    RegisterRecall("RecallAPIGetAccessToken", [this] { RecallAPIGetAccessToken(); });
    RegisterRecall("RecallAPIGetGameList", [this] { RecallAPIGetGameList(); });
    RegisterRecall("RecallAPIGetProfileData", [this] { RecallAPIGetProfileData(); });
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void LoginViewControl::ShowLoginCanvas() {
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (auto* splash = ScreenController_Splash::instance.get())
        splash->ChangeView(splash->loginCanvas.get());
}

void LoginViewControl::EventForLoginScreen() {
    // Clears the once-only flag first, so a failure later in this sign-in can lead back to the
    // splash again.
    GenerateNewAccessToken::ArrivedAtSplash();
    // With a stored token the artwork is not faded and the login canvas stays away;
    // StoredSignInFailed shows it if that sign-in fails.
    if (!engine::Prefs::GetString("REFRESH_TOKEN").empty()) {
        GenerateAccessToken();
        return;
    }
    for (const auto& image : splashSprite)
        if (image) StartRoutine(FadeSplashImage(image));
    ShowLoginCanvas();
}

// About 2 s from opaque white; the last alpha applied is the last one still at least 0.
engine::Routine LoginViewControl::FadeSplashImage(engine::Ref<engine::Image> image) {
    float alpha = 1.0f;
    image->color = {1, 1, 1, alpha};
    while (image) {
        co_await engine::NextFrame();
        // The image may be destroyed during the wait, so it is tested again before use.
        if (!image) co_return;
        // Half a unit of alpha per second: a 0.02 s frame takes off 0.01.
        alpha -= 0.5f * float(engine::Time::deltaTime());
        if (alpha < 0) co_return;
        image->color = {1, 1, 1, alpha};
    }
}

bool LoginViewControl::IsValidateEmail() {
    return InputValidationUtil::IsValidateEmailBool(
        emailInput ? emailInput->text() : "", [this](const std::string& m) { OnDialogMessage(m); });
}

bool LoginViewControl::IsValidatePassword() {
    return InputValidationUtil::IsValidatePasswordBool(
        passwordInput ? passwordInput->text() : "",
        [this](const std::string& m) { OnDialogMessage(m); });
}

void LoginViewControl::OnDialogMessage(const std::string& msg) {
    CommonUIDialogBox::OnDialogBoxGenerated(ConstantMessages::TitleAlertMsg, msg, {}, false, "OK");
}

// Only trims the text; OnResetField is what empties it.
void LoginViewControl::OnEmailReset() {
    if (emailInput) emailInput->SetText(engine::Trimmed(emailInput->text()));
}

void LoginViewControl::OnResetField() {
    if (emailInput) emailInput->SetText("");
    if (passwordInput) {
        passwordInput->SetText("");
        // The content type and the two buttons are reset together, so a password shown earlier is
        // masked again and the buttons agree with that.
        passwordInput->SetContentType(engine::InputField::ContentType::Password);
    }
    if (hidePwdBtn) hidePwdBtn->SetActive(true);
    if (showPwdBtn) showPwdBtn->SetActive(false);
}

void LoginViewControl::Btn_ShowUserPassword() {
    InputValidationUtil::ShowUserPassword(passwordInput.get());
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
}

// Builds the reply callback shared by the request steps. It records success first, then calls the
// given handler with code 1 when there is no exchange, or with the status when the answer failed.
// The optional error body is parsed before the handler runs, because the handler reads it from
// Classes.
OnWebReqMessage LoginViewControl::Callback(void (LoginViewControl::*handler)(int64_t),
                                           ErrorBody errorBody, bool hideOverlay) {
    return [this, handler, errorBody, hideOverlay](const std::string& msg, bool value,
                                                   const WebExchange* www) {
        engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
        isResponseSuccess = value;
        // Runs before the result is examined, so the overlay goes on success as well as on
        // failure.
        if (hideOverlay) ApiLoader::OnApiLoaderActive(false, 0, 1);
        if (!www) return (this->*handler)(1);
        if (value) return;
        // An unreadable body leaves an empty record, not the last request's message.
        if (errorBody == ErrorBody::Login && Classes::instance) {
            auto error = engine::ReadJson<Login::Error>(msg);
            Classes::instance->loginError = error ? *error : Login::Error{};
        } else if (errorBody == ErrorBody::AccessToken && Classes::instance) {
            auto error = engine::ReadJson<GetAccessToken::Error>(msg);
            Classes::instance->getAccessTokenError = error ? *error : GetAccessToken::Error{};
        }
        (this->*handler)(www->status());
    };
}

// ---- login ----

void LoginViewControl::On_BtnLoginClicked() {
    const std::string email = emailInput ? emailInput->text() : "";
    const std::string password = passwordInput ? passwordInput->text() : "";
    if (Blank(email)) return OnDialogMessage("Email / Player ID should not be empty");
    if (Blank(password)) return OnDialogMessage("Password should not be empty");
    // Blanks at the edges are refused, not trimmed: "abc " stops here, so the routine can send the
    // password exactly as typed.
    if (engine::Trimmed(password) != password)
        return OnDialogMessage(InputValidationUtil::kPasswordEdgeBlankMessage);
    // The loader stays up through the game list step; the keno step's callback is the first to
    // hide it when all goes well.
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

engine::Routine LoginViewControl::TryToGetResponse() {
    recallMethodName = "RecallAPILogin";
    Login::Request request;
    // The fields are read again here rather than passed in, so a repeat sends what they hold at
    // that moment.
    request.email = engine::Trimmed(emailInput ? emailInput->text() : "");
    request.password = passwordInput ? passwordInput->text() : "";
    request.deviceInfo.device = GlobalUtils::DeviceType();
    request.deviceInfo.deviceType = "MOBILE";
    auto res = co_await WebRequest::Post<Login::Response>(
        WebApiUrls::LoginResponseURL, engine::WriteJson(request),
        Callback(&LoginViewControl::ErrorHandlingPopUpLogin, ErrorBody::Login));
    if (!isResponseSuccess || !res) co_return;
    // The tokens become a header: a pair that cannot is an unusable answer, never stored.
    if (!UsableTokenPair(res->authorization.accessToken.token,
                         res->authorization.refreshToken.token)) {
        isResponseSuccess = false;
        ShowFixedDialog(1);
        co_return;
    }
    // The timer looks at the session only after its first 240 s wait; by then StoreTokenPair below
    // has cleared the ended state and stored the refresh token.
    if (GenerateNewAccessToken::instance) GenerateNewAccessToken::instance->GenerateAccessToken();
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->loginRes = *res;
    GlobalUtils::StoreLobbyCode(res->player.lobby.code);
    // Must precede CallGameListAPI, so the chain's requests start with the new pair in memory.
    StoreTokenPair(res->authorization.accessToken.token, res->authorization.refreshToken.token);
    GlobalData::freshUserLogin = true;
    CallGameListAPI();
}

void LoginViewControl::ErrorHandlingPopUpLogin(int64_t code) {
    // Mixing a stored object with a temporary makes this a copy, which the reference keeps alive
    // to the end of the function. Without Classes it is an empty record.
    const Login::Error& error = Classes::instance ? Classes::instance->loginError : Login::Error{};
    if (code == 400) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        std::string message = error.message;
        // The general text gives way to the first non-empty field message, in the order email,
        // password, newPassword. With no email message and "Too short" for the password, "Too
        // short" is shown; if all three are empty, the general text returns.
        if (message == "VALIDATION ERROR") {
            message.clear();
            for (const std::string* field :
                 {&error.fieldErrorDetails.email, &error.fieldErrorDetails.password,
                  &error.fieldErrorDetails.newPassword})
                if (message.empty() && !field->empty()) message = *field;
            if (message.empty()) message = error.message;
        }
        // Escaped so that markup characters in the server's text appear as plain text.
        ShowDialog(ConstantMessages::TitleAlertMsg, engine::RichText::Escape(message));
        return;
    }
    // Here a 401 answers the login attempt itself, so the server's message is shown and no session
    // is ended.
    if (code == 401) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        ShowDialog(ConstantMessages::TitleAlertMsg, engine::RichText::Escape(error.message));
        return;
    }
    hidesOverlayOnError = true;
    RetryOrShowFixedDialog(code);
}

// ---- sign-in from the stored refresh token ----

void LoginViewControl::GenerateAccessToken() {
    StartRoutine(TryToGetAccessTokenResponse());
}

engine::Routine LoginViewControl::TryToGetAccessTokenResponse() {
    if (!ApiLoader::IsShown()) ApiLoader::OnApiLoaderActive(true, 0, 1);
    recallMethodName = "RecallAPIGetAccessToken";
    std::string stored = engine::Prefs::GetString("REFRESH_TOKEN");
    // Memory is the fallback when nothing is stored, which is why a refused token has to be
    // removed from both places.
    GetAccessToken::Request request{stored.empty() ? WebRequest::refreshToken : stored};
    // Captured by reference: the variable lives in this suspended routine while the request is
    // awaited. It stays false if the request returns without calling back.
    bool answered = false;
    auto callback =
        Callback(&LoginViewControl::ErrorHandlingPopUpAccessToken, ErrorBody::AccessToken);
    auto res = co_await WebRequest::Post<GetAccessToken::Response>(
        WebApiUrls::GetAccessTokenResponseURL, engine::WriteJson(request),
        [&answered, callback](const std::string& msg, bool value, const WebExchange* www) {
            answered = true;
            callback(msg, value, www);
        });
    if (isResponseSuccess && res && !UsableTokenPair(res->accessToken, res->refreshToken)) {
        // A reply without a usable pair is a failure like an unreadable one.
        isResponseSuccess = false;
        ErrorHandlingPopUpAccessToken(1);
    }
    if (!isResponseSuccess || !res) {
        // The layer kept the answer (maintenance): that screen is the way on, the token stays.
        if (!answered) ApiLoader::OnApiLoaderActive(false, 0, 1);
        co_return;
    }
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->getAccessTokenRes = *res;
    StoreTokenPair(res->accessToken, res->refreshToken);
    if (GenerateNewAccessToken::instance) GenerateNewAccessToken::instance->GenerateAccessToken();
    CallGameListAPI();
}

// Only the server's refusal of the token itself (400 naming it, 401, 403) removes it; an
// outage, maintenance or an unreadable answer keeps it for the next try.
void LoginViewControl::ErrorHandlingPopUpAccessToken(int64_t code) {
    const auto& error =
        Classes::instance ? Classes::instance->getAccessTokenError : GetAccessToken::Error{};
    // A 400 that does not name the refresh token falls through to the fixed dialog, and the token
    // is kept.
    if (code == 400 && !error.fieldErrorDetails.refreshToken.empty()) {
        ShowDialog(ConstantMessages::TitleAlertMsg,
                   engine::RichText::Escape(error.fieldErrorDetails.refreshToken));
        return StoredSignInFailed(true);
    }
    if (code == 401 || code == 403) {
        ShowDialog(ConstantMessages::TitleAlertMsg, ConstantMessages::UnathorizedUserErrorCodeMsg);
        return StoredSignInFailed(true);
    }
    // A 400 is not retried, since the same request would be sent again. When a retry is scheduled
    // the function leaves without showing the login canvas; otherwise the dialog and the canvas
    // follow.
    if (code != 400 && !NoUsableAnswer(code) && ScheduleRetry(code)) return;
    ShowFixedDialog(code);
    StoredSignInFailed(false);
}

void LoginViewControl::StoredSignInFailed(bool tokenRefused) {
    // Disk and memory are cleared together: a stored token would start another automatic sign-in
    // at the splash, and one in memory would be picked up by the next token request.
    if (tokenRefused) {
        engine::Prefs::DeleteKey("REFRESH_TOKEN");
        engine::Prefs::DeleteKey("ACCESS_TOKEN");
        engine::Prefs::Save();
        WebRequest::accessToken.clear();
        WebRequest::refreshToken.clear();
        // Stops the timer and any refresh under way, whose late answer could otherwise store a
        // pair again.
        if (GenerateNewAccessToken::instance) GenerateNewAccessToken::instance->CancelRefresh();
    }
    ShowLoginCanvas();
}

// ---- the chain ----

void LoginViewControl::CallGameListAPI() {
    StartRoutine(GameListStep());
}

engine::Routine LoginViewControl::GameListStep() {
    recallMethodName = "RecallAPIGetGameList";
    auto res = co_await WebRequest::PostList<GameList::Response>(
        WebApiUrls::GameListResponseURL,
        engine::WriteJson(GameList::Request{WebApiUrls::LobbyCode, WebApiUrls::LobbyCode}),
        Callback(&LoginViewControl::ErrorHandlingPopUpGameList));
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    // A list of exactly kMaxGames passes; one more ends the chain before anything is stored, and
    // the overlay is hidden because no later step will do it.
    if (res->size() > GameList::kMaxGames) {
        engine::Log::Warning("game list cannot be used: {} games, at most {}", res->size(),
                             GameList::kMaxGames);
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        co_return ShowDialog(ConstantMessages::TitleOopsMsg, ConstantMessages::ErrorCode500Msg);
    }
    if (Classes::instance) Classes::instance->gameListRes = *res;
    SignInHooks::FetchMarketingTemplates();
    // The hooks are called without being awaited, so the chain does not wait on their results. The
    // socket is opened only when its address is set.
    if (!WebApiUrls::BaseURLWebSocket.empty()) SignInHooks::OpenChatWebSocket();
    StartRoutine(KenoGameList());
}

engine::Routine LoginViewControl::KenoGameList() {
    // Set only now that the game list has been accepted, so a repeat from here on asks for the
    // keno list alone.
    recallMethodName = "RecallAPI";
    GetKenoGameListModule::Request request{WebApiUrls::LobbyCode, 0, 10};
    auto res = co_await WebRequest::PostList<GetKenoGameListModule::Response>(
        WebApiUrls::GetKenoGameList, engine::WriteJson(request),
        Callback(&LoginViewControl::ErrorHandlingPopUpGameList, ErrorBody::None, true));
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->getKenoGameListModuleRes = *res;
    GetProfileData();
}

void LoginViewControl::GetProfileData() {
    StartRoutine(ProfileStep());
}

engine::Routine LoginViewControl::ProfileStep() {
    recallMethodName = "RecallAPIGetProfileData";
    auto res = co_await WebRequest::Get<PlayerProfile::Response>(
        WebApiUrls::PlayerProfileResponseURL,
        Callback(&LoginViewControl::ErrorHandlingPopUpPlayerProfile));
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (Classes::instance) Classes::instance->playerProfRes = *res;
    // The balances are set before they are emitted and before the scene changes, so both come
    // after the fresh values.
    GlobalData::SetGameToken(res->statistics.currentTokens.gameTokens);
    GlobalData::SetSweepToken(res->statistics.currentTokens.sweepTokens);
    engine::Transcript::Emit("balances", {{"game", GlobalUtils::F2(GlobalData::GameToken())},
                                          {"sweep", GlobalUtils::F2(GlobalData::SweepToken())}});
    if (SceneLoader::instance) SceneLoader::instance->OnNextScene("LobbyScene");
    // Reached only at the end of a complete chain, whichever way the player signed in.
    if (FirebasePushNotificationViewControl::instance)
        FirebasePushNotificationViewControl::instance->PostTokenAPIcall();
}

// Serves both list steps; recallMethodName decides which of them a retry repeats. A 404 is
// reported at once and not retried.
void LoginViewControl::ErrorHandlingPopUpGameList(int64_t code) {
    if (code == 404) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        ShowDialog(ConstantMessages::TitleOopsMsg, ConstantMessages::ErrorCode500Msg);
        return;
    }
    hidesOverlayOnError = true;
    RetryOrShowFixedDialog(code);
}

void LoginViewControl::ErrorHandlingPopUpPlayerProfile(int64_t code) {
    // Set before delegating, so it is already in effect while the shared handler deals with the
    // code.
    hidesOverlayOnError = true;
    NotFoundErrorHandling(code);
}

}  // namespace client
