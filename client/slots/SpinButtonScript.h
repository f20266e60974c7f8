#pragma once

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace client {

// On the spin button: a press held longer than holdTime turns autospin on, once per press;
// a shorter one stays the button's ordinary tap.
class SpinButtonScript : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
  public:
    float holdTime = 1.0f;
    float touchDownTime = 0;
    bool isButtonDown = false;
    engine::Ref<engine::Button> button;

    void OnButtonDown();
    void OnButtonUp();

    void OnPointerDown(engine::PointerEventData&) override { OnButtonDown(); }
    void OnPointerUp(engine::PointerEventData&) override { OnButtonUp(); }

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace client
