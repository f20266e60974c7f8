#pragma once

#include <array>

#include "engine/GameObject.h"

namespace engine {
class Button;
}

namespace client {

// The lobby's main canvas, as far as the lobby has it so far: the reduced client's header
// without sweep tokens, shop, offers or redeem, and the profile button.
class ViewLobbyCanvas : public engine::Behaviour {
  public:
    static inline engine::Ref<ViewLobbyCanvas> instance;

    // All hidden in the reduced client.
    engine::Ref<engine::GameObject> headerSweepTokens, redeemIcon, shopIcon, specialOfferIcon,
        tokenNotification, dailyBonusSweep;

    // Full client only: opens the profile canvas once the stored profile has a player.
    void OnProfileClick(engine::Button* btnClicked);

  protected:
    void Awake() override;
    void OnRemap(const engine::RefRemap& remap) override;

  private:
    std::array<engine::Ref<engine::GameObject>*, 6> SweepParts();
};

}  // namespace client
