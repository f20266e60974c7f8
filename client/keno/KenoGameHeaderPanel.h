#pragma once

#include <string>

#include "client/core/ApiView.h"
#include "client/slots/SlotGameHeaderPanel.h"

namespace client {

// The keno header: the slot header's balances, photo, buttons and currency notice, with the
// currency of play marked from the session state and Home opening the leave panel.
class KenoGameHeaderPanel : public SlotGameHeaderPanel {
  public:
    static inline engine::Ref<KenoGameHeaderPanel> instance;
    // Shown behind the currency of play (scene settings).
    engine::Ref<engine::GameObject> objectSweepTokenParticles, objectGameTokenParticles;

    void On_BtnHomeClicked();
    void On_BtnTokensClicked(int value);

  protected:
    void Awake() override;
    void OnEnable() override;
};

// Closes the keno play session on the server when the scene goes.
class KenoAPIController : public ApiView {
  public:
    void CallCloseGameSessionAPI();

  protected:
    void OnDisable() override;
};

}  // namespace client
