#pragma once

#include "engine/GameObject.h"

namespace engine {
class Canvas;
}

namespace client {

// The quit panel the device's back key opens: quit the app or go on.
class QuitGameControl : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> gameQuitPanel;
    engine::Ref<engine::Canvas> canvasRef;

    void On_QuickBtnClicked();
    void On_QuitCancel();

  protected:
    void Update() override;
};

}  // namespace client
