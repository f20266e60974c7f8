#pragma once

#include "engine/GameObject.h"
#include "engine/ui/UiEvent.h"

namespace client {

// Repeats its action every frame while the screen is held: once per frame of a hold, not
// once per touch.
class ScreenTouchActionHandler : public engine::Behaviour {
  public:
    engine::UiEvent<> action;  // set in the scene; nothing when empty

  protected:
    void Update() override;
};

}  // namespace client
