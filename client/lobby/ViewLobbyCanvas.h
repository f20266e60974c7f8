#pragma once

#include <array>
#include <string>

#include "engine/GameObject.h"

namespace engine {
class Button;
}

namespace client {

// The lobby's main canvas: the header and footer buttons that open the common screens, the
// reduced client's header without sweep tokens, shop, offers or redeem, and the support
// screen when the app was opened from a notification.
class ViewLobbyCanvas : public engine::Behaviour {
  public:
    static inline engine::Ref<ViewLobbyCanvas> instance;

    // All hidden in the reduced client.
    engine::Ref<engine::GameObject> headerSweepTokens, redeemIcon, shopIcon, specialOfferIcon,
        tokenNotification, dailyBonusSweep;
    engine::Ref<engine::GameObject> btnBonus;

    // Full client only: opens the profile canvas once the stored profile has a player.
    void OnProfileClick(engine::Button* btnClicked);
    void OnSettingClick(engine::Button* btnClicked);
    void OnShopIconClick(engine::Button* btnClicked);
    void OnSpecialOfferClick(engine::Button* btnClicked);
    void OnInvitationBtnClick(engine::Button* btnClicked);
    void OnRedeemCashClick(engine::Button* btnClicked);
    void OnDestroyCloneObj();
    void DisableDailyBonusBtn();
    static void HideSweepTokenSuggestionNotification();

  protected:
    void Awake() override;
    void Start() override;

  private:
    std::array<engine::Ref<engine::GameObject>*, 6> SweepParts();
    void Open(engine::Button* btnClicked, const std::string& screen);
};

}  // namespace client
