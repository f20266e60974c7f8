#include "client/account/GenerateNewAccessToken.h"

#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"

namespace client {

void StoreTokenPair(const std::string& accessToken, const std::string& refreshToken) {
    WebRequest::accessToken = accessToken;
    WebRequest::refreshToken = refreshToken;
    {
        engine::Prefs::Batch batch;
        engine::Prefs::SetString("ACCESS_TOKEN", accessToken);
        engine::Prefs::SetString("REFRESH_TOKEN", refreshToken);
    }
    // A rotated refresh token lost before the next start would lock the player out.
    engine::Prefs::Save();
}

void GenerateNewAccessToken::Awake() {
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    RegisterRecall("RecallAPIAccessToken", [this] { RecallAPIAccessToken(); });
}

void GenerateNewAccessToken::GenerateAccessToken() {
    CancelTimer();
    timer_ = StartRoutine(TimerLoop());
}

void GenerateNewAccessToken::CancelTimer() {
    if (timer_.IsRunning()) StopRoutine(timer_);
    timer_ = {};
}

engine::Routine GenerateNewAccessToken::TimerLoop() {
    for (;;) {
        engine::Log::Debug("Start Coroutin of Get Access Token");
        co_await engine::WaitSeconds(kRefreshInterval);
        if (engine::Prefs::GetString("REFRESH_TOKEN").empty()) co_return;
        // Ticks stay 240 s apart whatever the answer time: the next wait starts now.
        RegenerateAccessTokenWhenUserUnathorized();
    }
}

void GenerateNewAccessToken::RegenerateAccessTokenWhenUserUnathorized() {
    if (inFlight_) return;
    if (WebRequest::refreshToken.empty()) {
        engine::Log::Debug("Refresh token is empty...");
        Resolve(false);
        return;
    }
    inFlight_ = true;
    if (!StartRoutine(TryToGetNewAccessTokenCorutine())) Resolve(false);
}

void GenerateNewAccessToken::CancelRefresh() {
    StopAllRoutines();
    CancelInvoke();
    timer_ = {};
    Resolve(false);
}

engine::Task<bool> GenerateNewAccessToken::AwaitRefresh() {
    auto source = std::make_shared<engine::TaskSource<bool>>();
    waiters_.push_back(source);
    RegenerateAccessTokenWhenUserUnathorized();
    co_return co_await source->Wait();
}

void GenerateNewAccessToken::RecallAPIAccessToken() {
    StartRoutine(TryToGetNewAccessTokenCorutine());
}

std::string GenerateNewAccessToken::CreateJsonString() const {
    std::string stored = engine::Prefs::GetString("REFRESH_TOKEN");
    GetAccessToken::Request request{stored.empty() ? WebRequest::refreshToken : stored};
    std::string json = engine::WriteJson(request);
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + json);
    return json;
}

engine::Routine GenerateNewAccessToken::TryToGetNewAccessTokenCorutine() {
    const std::string url = WebApiUrls::GetAccessTokenResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPIAccessToken";
    auto result = co_await WebRequest::Post<GetAccessToken::Response>(
        url, CreateJsonString(),
        [this](const std::string& msg, bool value, const WebExchange* www) {
            OnWebReqMessage(msg, value, www);
        });
    FinalResponseFromServer(std::move(result));
}

void GenerateNewAccessToken::OnWebReqMessage(const std::string& msg, bool value,
                                             const WebExchange* www) {
    engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
    isResponseSuccess = value;
    if (!www) {
        ErrorHandlingPopUp(1);
    } else if (!value) {
        ErrorHandlingPopUp(www->status());
    }
}

void GenerateNewAccessToken::ErrorHandlingPopUp(int64_t responseCode) {
    if (responseCode == 403) {
        ShowDialog(
            ConstantMessages::TitleAlertMsg, ConstantMessages::UnathorizedUserErrorCodeMsg,
            [] { WebRequest::BackToSplashScene(); }, true);
        return;
    }
    RetryOrShowFixedDialog(responseCode);
}

void GenerateNewAccessToken::FinalResponseFromServer(
    std::optional<GetAccessToken::Response> resObj) {
    if (isResponseSuccess && resObj) {
        isResponseSuccess = false;
        if (Classes::instance) Classes::instance->getAccessTokenRes = *resObj;
        StoreTokenPair(resObj->accessToken, resObj->refreshToken);
        Resolve(true);
        return;
    }
    // A pending recall keeps the refresh in flight; otherwise it has given up.
    if (!RecallPending()) Resolve(false);
}

void GenerateNewAccessToken::Resolve(bool refreshed) {
    inFlight_ = false;
    auto waiters = std::exchange(waiters_, {});
    for (auto& w : waiters) w->SetResult(refreshed);
}

void GenerateNewAccessToken::BackToSplashScene() {
    WebRequest::BackToSplashScene();
}

}  // namespace client
