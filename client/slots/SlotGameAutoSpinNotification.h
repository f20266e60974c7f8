#pragma once

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace client {

// The short notice that auto spin went on or off: fades in, holds, fades out and hides,
// 2.5 s in all.
class SlotGameAutoSpinNotification : public engine::Behaviour {
  public:
    static constexpr const char* kTweenId = "AutoSpinNotification";

    engine::Ref<engine::CanvasGroup> canvasGroupAutoSpinActivatedNotification;
    engine::Ref<engine::CanvasGroup> canvasGroupAutoSpinDeactivatedNotification;

    // Hides the other notice and plays the one for the new state.
    void CallAutoSpinNotification(bool isAutoSpinActivated);
    void PlayAnimation(engine::CanvasGroup* canvasGroup, float fromAlpha, float toAlpha,
                       float fadeInDuration, float fadeOutDuration, float delayTime);

  private:
    engine::SequenceHandle sequence_;
};

}  // namespace client
