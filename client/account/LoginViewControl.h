#pragma once

#include "engine/GameObject.h"

namespace client {

// The sign-in step after start-up or a return to the splash scene.
class LoginViewControl : public engine::Behaviour {
  public:
    static inline engine::Ref<LoginViewControl> instance;
    void EventForLoginScreen();

  protected:
    void Awake() override { instance = this; }
};

}  // namespace client
