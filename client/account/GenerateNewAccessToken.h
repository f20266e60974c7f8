#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/core/ApiView.h"
#include "client/core/WebRequest.h"
#include "client/records/account/GetAccessToken.h"

namespace client {

// Keeps the token pair fresh: one 240 s timer per session, and a refresh whenever an
// ordinary request is answered 401. Refreshes never overlap: callers that ask while one is in
// flight share its outcome. A refresh the server refuses (401, 403) ends the session at once:
// until the next sign-in no refresh and no request that needs the token goes out, and one
// dialog leads back to the splash.
class GenerateNewAccessToken : public ApiView {
  public:
    static inline engine::Ref<GenerateNewAccessToken> instance;
    static constexpr double kRefreshInterval = 240.0;

    // Starts the session's refresh timer, replacing one that runs.
    void GenerateAccessToken();
    // The same timer started at once from registration.
    void GetFreshAccessToken() { GenerateAccessToken(); }
    void CancelTimer();
    // Ends the session's timer and any refresh in flight or waiting to be repeated: a reply
    // that came after signing out must not store its tokens.
    void CancelRefresh();
    bool TimerRunning() const { return timer_.IsRunning(); }

    // Starts a refresh (or joins the one in flight) and returns at once.
    void RegenerateAccessTokenWhenUserUnathorized();
    // The same, awaited: true once a new pair is stored, false when the refresh gave up.
    engine::Task<bool> AwaitRefresh();
    void RecallAPIAccessToken();
    void BackToSplashScene();

    bool RefreshInFlight() const { return inFlight_; }

    // True from a refused refresh until the next sign-in stores a new pair.
    static bool SessionEnded() { return instance && instance->sessionEnded_; }
    // A sign-in's new pair starts the session again.
    static void SessionStarted();
    // The way back to the splash runs once, until the splash hands over to sign-in again.
    static bool BeginReturnToSplash();
    static void ArrivedAtSplash();

  protected:
    void Awake() override;
    void OnDisable() override { Resolve(false); }
    void OnDestroy() override { Resolve(false); }

  private:
    engine::Routine TimerLoop();
    engine::Routine TryToGetNewAccessTokenCorutine();
    std::string CreateJsonString() const;
    void OnWebReqMessage(const std::string& msg, bool value, const WebExchange* www);
    void ErrorHandlingPopUp(int64_t responseCode);
    void FinalResponseFromServer(std::optional<GetAccessToken::Response> resObj);
    void Resolve(bool refreshed);
    void EndSession();

    bool inFlight_ = false;
    bool sessionEnded_ = false;
    bool returningToSplash_ = false;
    std::vector<std::shared_ptr<engine::TaskSource<bool>>> waiters_;
    engine::RoutineHandle timer_;
};

// Stores a token pair in memory and on disk at once.
void StoreTokenPair(const std::string& accessToken, const std::string& refreshToken);
// A pair fit to store: both present, and nothing in either that could break a header.
bool UsableTokenPair(const std::string& accessToken, const std::string& refreshToken);

}  // namespace client
