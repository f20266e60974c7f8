#pragma once

#include <optional>
#include <string>

#include "client/core/ApiView.h"
#include "client/records/account/GetAccessToken.h"
#include "client/records/account/PlayerProfile.h"

namespace client {

// Trades the handed-over refresh token for a token pair, starts the session's refresh timer
// and asks for the profile.
class WebGLAccessTokenController : public ApiView {
  public:
    static inline engine::Ref<WebGLAccessTokenController> instance;

    void GenerateAccessToken() { TryToGetAccessTokenResponse(); }
    void TryToGetAccessTokenResponse();
    void RecallAPIGetAccessToken() { TryToGetAccessTokenResponse(); }

  protected:
    void Awake() override;

  private:
    engine::Routine Exchange();
    void OnWebReqMessageAccessToken(const std::string& msg, bool success, const WebExchange* www);
    void ErrorHandlingPopUpAccessToken(int64_t code);
    void FinalResponseFromServer(const std::optional<GetAccessToken::Response>& response);
};

// The player's profile: balances, the currency panel, then the bonus list.
class WebGLPlayerProfileController : public ApiView {
  public:
    static inline engine::Ref<WebGLPlayerProfileController> instance;

    // Cleared, the profile ends the chain there (the overlay goes).
    bool handleBonusAPI = true;

    void GetProfileData() { TryToGetProfileResponse(); }
    void TryToGetProfileResponse();
    void RecallAPIGetProfileData() { TryToGetProfileResponse(); }

  protected:
    void Awake() override;

  private:
    engine::Routine Profile();
    void ErrorHandlingPopUpPlayerProfile(int64_t code);
    void FinalResponseFromServer(const std::optional<PlayerProfile::Response>& response);
};

}  // namespace client
