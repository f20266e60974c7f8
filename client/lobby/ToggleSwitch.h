#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace client {

// The profile canvas's two-way switch between the game-token and sweep-token figures: the
// knob slides to the other side, and the side it came from is highlighted.
class ToggleSwitch : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> switchBtn;  // the knob
    engine::Ref<engine::Image> GameTokenBtn, SweepTokenBtn;
    engine::Ref<engine::GameObject> GameTokenBG, SweepTokenBG;
    engine::Ref<engine::Text> gameTokens, sweepTokens;
    engine::Color lightClr{1, 1, 1, 1};
    engine::Color darkClr{0.2f, 0.2f, 0.2f, 1};
    float switchSpeed = 0.25f;
    int switchState = 1;
    bool isTransformActive = false;

    void OnSwitchToggle();
    void OnResetToggleScreen();
};

}  // namespace client
