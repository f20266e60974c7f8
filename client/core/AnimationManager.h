#pragma once

#include <functional>

namespace engine {
class GameObject;
class Button;
}  // namespace engine

namespace client {

// The one motion every pop-up shares: a pop-in with a slight overshoot, a pop-out, and a
// short squeeze for pressed buttons.
class AnimationManager {
  public:
    static constexpr float startScale = 0.0f;
    static constexpr float endScale = 1.0f;
    static constexpr float effectScale = 1.2f;
    static constexpr float effectScaleOut = 0.8f;

    static void OpenPopup(engine::GameObject* targetView, bool _playSound);
    static void ScaleOutPopup(engine::GameObject* targetView, std::function<void()> callback = {});
    static void OnScaledOut(engine::GameObject* targetView, std::function<void()> callback);
    static void ButtonPressed(engine::Button* btnClicked);
};

}  // namespace client
