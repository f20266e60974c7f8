#pragma once

#include "engine/GameObject.h"

namespace client {

// The browser build's full-screen control; this build has no browser page, so the control
// removes itself as it is created.
class WebGLFullScreenButtonHandler : public engine::Behaviour {
  protected:
    void Awake() override { engine::Destroy(gameObject()); }
};

}  // namespace client
