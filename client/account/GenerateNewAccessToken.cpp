/*
 * Replaces the access and refresh tokens through one request at a time. The timer loop,
 * AwaitRefresh and outside callers meet in RegenerateAccessTokenWhenUserUnathorized, which starts
 * the request routine unless one is in flight. The reply passes OnWebReqMessage, which records
 * success or handles the error, and then FinalResponseFromServer, which stores a usable pair.
 * Resolve clears inFlight_ and hands the outcome to the waiters. EndSession sets sessionEnded_,
 * which blocks further refreshes until StoreTokenPair clears it through SessionStarted.
 */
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
        // The inner scope ends the batch before Save is called, so both keys have been set by
        // then.
        engine::Prefs::Batch batch;
        engine::Prefs::SetString("ACCESS_TOKEN", accessToken);
        engine::Prefs::SetString("REFRESH_TOKEN", refreshToken);
    }
    // A rotated refresh token lost before the next start would lock the player out.
    engine::Prefs::Save();
    // Without this call a session ended by a refusal would stay ended despite the new pair, and
    // later refreshes would resolve to false.
    GenerateNewAccessToken::SessionStarted();
}

bool UsableTokenPair(const std::string& accessToken, const std::string& refreshToken) {
    auto usable = [](const std::string& token) {
        // A token passes with 1 to 4096 bytes, each from 0x21 to 0x7e: a space (0x20), a line
        // break or a UTF-8 byte such as 0xc3 fails it.
        if (token.empty() || token.size() > 4096) return false;
        for (unsigned char c : token)
            if (c <= ' ' || c >= 0x7f) return false;
        return true;
    };
    return usable(accessToken) && usable(refreshToken);
}

void GenerateNewAccessToken::SessionStarted() {
    if (!instance) return;
    instance->sessionEnded_ = false;
    instance->returningToSplash_ = false;
}

// The first caller gets true and later ones get false until ArrivedAtSplash or SessionStarted
// clears the flag. With no instance there is nowhere to keep the flag, so the answer is true each
// time.
bool GenerateNewAccessToken::BeginReturnToSplash() {
    if (!instance) return true;
    if (instance->returningToSplash_) return false;
    instance->returningToSplash_ = true;
    return true;
}

void GenerateNewAccessToken::ArrivedAtSplash() {
    if (instance) instance->returningToSplash_ = false;
}

void GenerateNewAccessToken::Awake() {
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    // The name must equal the recallMethodName set in TryToGetNewAccessTokenCorutine.
    RegisterRecall("RecallAPIAccessToken", [this] { RecallAPIAccessToken(); });
}

void GenerateNewAccessToken::GenerateAccessToken() {
    // Stopping the old loop first keeps a second one from ticking beside it; the new one begins
    // with a full wait.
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
        // Checked after the wait because the session may end or the stored token vanish during it.
        // The loop then finishes for good, and GenerateAccessToken has to start another.
        if (sessionEnded_ || engine::Prefs::GetString("REFRESH_TOKEN").empty()) co_return;
        // Ticks stay 240 s apart whatever the answer time: the next wait starts now.
        RegenerateAccessTokenWhenUserUnathorized();
    }
}

void GenerateNewAccessToken::RegenerateAccessTokenWhenUserUnathorized() {
    // Returning without Resolve leaves a joining caller's waiter queued for the outcome of the
    // running request. The two refusals below resolve at once, since no request will answer for
    // them.
    if (inFlight_) return;
    if (sessionEnded_) {
        engine::Log::Debug("The session has ended: no refresh until the next sign-in");
        Resolve(false);
        return;
    }
    if (WebRequest::refreshToken.empty()) {
        engine::Log::Debug("Refresh token is empty...");
        Resolve(false);
        return;
    }
    // Set before the routine starts: if the routine resolved within that call, setting the flag
    // afterwards would leave it on and block later refreshes.
    inFlight_ = true;
    if (!StartRoutine(TryToGetNewAccessTokenCorutine())) Resolve(false);
}

void GenerateNewAccessToken::CancelRefresh() {
    StopAllRoutines();
    CancelInvoke();
    timer_ = {};
    // A stopped routine can no longer reach Resolve, so its waiters are answered here.
    Resolve(false);
}

engine::Task<bool> GenerateNewAccessToken::AwaitRefresh() {
    auto source = std::make_shared<engine::TaskSource<bool>>();
    // Queued before the refresh is asked for, because that call can resolve at once, for example
    // on an empty token, and a waiter added later would miss the answer.
    waiters_.push_back(source);
    RegenerateAccessTokenWhenUserUnathorized();
    co_return co_await source->Wait();
}

void GenerateNewAccessToken::RecallAPIAccessToken() {
    if (sessionEnded_) return Resolve(false);
    // Starts the routine directly: inFlight_ is still set from the first attempt, so the guarded
    // entry would return without sending the repeat.
    StartRoutine(TryToGetNewAccessTokenCorutine());
}

std::string GenerateNewAccessToken::CreateJsonString() const {
    std::string stored = engine::Prefs::GetString("REFRESH_TOKEN");
    // The stored token wins; the one in memory serves when nothing is stored.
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

// The server refused the refresh token itself: the session is over in memory at once, so no
// request goes out with the dead pair while the dialog waits for its answer.
void GenerateNewAccessToken::EndSession() {
    sessionEnded_ = true;
    WebRequest::accessToken.clear();
    WebRequest::refreshToken.clear();
    // Just the timer is stopped, not all routines, because this runs from the request routine's
    // own error handling.
    CancelTimer();
    CancelInvoke();
    count = 0;
    Resolve(false);
}

void GenerateNewAccessToken::ErrorHandlingPopUp(int64_t responseCode) {
    if (responseCode == 403 || responseCode == 401) {
        EndSession();
        ShowDialog(
            ConstantMessages::TitleAlertMsg, ConstantMessages::UnathorizedUserErrorCodeMsg,
            [] { WebRequest::BackToSplashScene(); }, true);
        return;
    }
    // Order matters: a refusal has already returned above, an answer that is no use gets the fixed
    // dialog, and the remaining codes may be retried.
    if (NoUsableAnswer(responseCode)) return ShowFixedDialog(responseCode);
    RetryOrShowFixedDialog(responseCode);
}

void GenerateNewAccessToken::FinalResponseFromServer(
    std::optional<GetAccessToken::Response> resObj) {
    if (isResponseSuccess && resObj &&
        !UsableTokenPair(resObj->accessToken, resObj->refreshToken)) {
        // An answer without a usable pair is a failure: the old pair stays.
        engine::Log::Warning("the refresh answer carries no usable token pair");
        isResponseSuccess = false;
        ErrorHandlingPopUp(1);
    } else if (isResponseSuccess && resObj) {
        isResponseSuccess = false;
        if (Classes::instance) Classes::instance->getAccessTokenRes = *resObj;
        // Stored before Resolve, so a caller resumed with true finds the new pair in place.
        StoreTokenPair(resObj->accessToken, resObj->refreshToken);
        Resolve(true);
        return;
    }
    // A pending recall keeps the refresh in flight; otherwise it has given up.
    if (!RecallPending()) Resolve(false);
}

void GenerateNewAccessToken::Resolve(bool refreshed) {
    inFlight_ = false;
    // The flag is cleared and the list emptied before anyone is told, so a resumed waiter may ask
    // for a new refresh and queue again without disturbing this loop. With no waiters the call
    // just clears the flag.
    auto waiters = std::exchange(waiters_, {});
    for (auto& w : waiters) w->SetResult(refreshed);
}

void GenerateNewAccessToken::BackToSplashScene() {
    WebRequest::BackToSplashScene();
}

}  // namespace client
