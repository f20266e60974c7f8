#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace client {

// Three scales of a pop-in effect: where it starts, where it ends, and the overshoot it
// passes through on the way.
class ScaleHandler : public engine::Behaviour {
  public:
    engine::Vec3 startScale = engine::Vec3::One();
    engine::Vec3 endScale = engine::Vec3::One();
    engine::Vec3 effectScale = engine::Vec3::One();
};

}  // namespace client
