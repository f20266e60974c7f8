#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/account/GetAccessToken.h"
#include "client/core/ApiView.h"
#include "client/core/WebRequest.h"

namespace client {

// Keeps the token pair fresh: one 240 s timer per session, and a refresh whenever an
// ordinary request is answered 401. Refreshes never overlap: callers that ask while one is in
// flight share its outcome.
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

    bool inFlight_ = false;
    std::vector<std::shared_ptr<engine::TaskSource<bool>>> waiters_;
    engine::RoutineHandle timer_;
};

// Stores a token pair in memory and on disk at once.
void StoreTokenPair(const std::string& accessToken, const std::string& refreshToken);

}  // namespace client
