#pragma once

#include "client/core/SlotCamera.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace client {

// Toggles the slot between its normal view and a full-screen one: the camera zooms in, the
// header and footer slide off screen and the spin button moves over the reels.
class FullScreenController : public engine::Behaviour {
  public:
    // Scene settings.
    engine::Ref<engine::Button> fullScreenButton;
    engine::Ref<SlotCamera> mainCam;
    engine::Ref<engine::RectTransform> spinBtnRect, headerPanel, footerPanel;

    bool isFullscreen = false;
    float camSize = 3.85f;

    static constexpr float kMoveSeconds = 1.0f;

    void OnFullscreenClick();

  protected:
    void Start() override;
};

}  // namespace client
