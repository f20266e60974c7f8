#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace client {

// Clouds drifting left, each group's clouds coming back at its return point once they have
// passed its left limit.
class Parallax : public engine::Behaviour {
  public:
    struct Clouds {
        std::vector<engine::Ref<engine::Transform>> cloudTypes;
        engine::Vec2 initialPos;  // the left limit
        engine::Vec2 updatedPos;  // where a cloud comes back
        float speed = 0;          // units a second
    };
    std::vector<Clouds> differentClouds;

  protected:
    void Update() override { CloudRun(); }

  private:
    void CloudRun();
};

}  // namespace client
