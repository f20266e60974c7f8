#pragma once

#include <optional>
#include <string>

#include "client/core/ApiView.h"
#include "client/core/WebRequest.h"
#include "client/records/account/PlayerProfile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client {

// The lobby scene's controller: the header (name, photo, both balances), the profile fetch
// on every visit, the currency of play behind the two currency buttons with its sliding
// toast, the unread-chat badge, the lobby music, and the notice after a game has ended the
// session for inactivity.
class LobbyManager : public ApiView {
  public:
    static inline engine::Ref<LobbyManager> instance;

    engine::Ref<engine::GameObject> tutorialCanvas;
    // The sweep-token suggestion's object, activated on entering after enough spins.
    engine::Ref<engine::GameObject> viewChooseSweepTokenSuggestionNotification;
    engine::Ref<engine::Image> headerProPic;
    engine::Ref<engine::Text> playerName, gameToken, sweepsToken;
    engine::Ref<engine::GameObject> notificationObj;
    engine::Ref<engine::Text> notificationDesc;
    engine::Ref<engine::GameObject> uReadChatCountParent;
    engine::Ref<engine::Text> txt_TotalURChatCount;
    engine::Ref<engine::CanvasGroup> gameTokenCG, sweepTokenCG;
    // Child 0 of each is the button that gets the press effect.
    engine::Ref<engine::GameObject> gameShimmer, sweepShimmer;

    std::string notification_GameToken = "Selected currency is GAME TOKEN.";
    std::string notification_SweepToken = "Selected currency is SWEEP TOKEN.";

    void TryToGetProfileResponse();
    void OnGameTokenButtonClick();
    void OnSweepTokenButtonClick();
    void OnDisplayUnReadChatCount(int totalNumber);
    void PlayerProfileUpdated(const PlayerProfile::Response& res);
    void LobbyDataShow();
    void RecallAPI() { TryToGetProfileResponse(); }

    static constexpr const char* kCurrencyKey = "LastSelectedCurrencyToPlay";

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine StartUp();
    engine::Routine TryToGetResponse();
    void OnWebReqMessage(const std::string& msg, bool value, const WebExchange* www);
    void ErrorHandlingPopUp(int64_t responseCode);
    void FinalResponseFromServer(const std::optional<PlayerProfile::Response>& res);
    void LockAccount();
    void ShowNotificationGameToken();
    void ShowNotificationSweepToken();
    void ShowNotification(const std::string& message, const char* currency, int selectId);
    void SetVisibilityOfToken(int selectId);
    engine::Routine TweenAnimationNotification(int selectId);
    bool ToastShowing() const;
    void Press(engine::GameObject* shimmer);
    void RebuildJackpotStrip();

    uint64_t profileSubscription_ = 0;
    // The last good reply said, in so many words, that the account is not active.
    bool lockedReply_ = false;
};

}  // namespace client
