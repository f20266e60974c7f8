#pragma once

#include "engine/GameObject.h"

namespace engine {
class Text;
}

namespace client::contrabo {

// A button that keeps inviting a press: it swells by scaleMultiplier and back, forever.
class ButtonPunchScale : public engine::Behaviour {
  public:
    float tweendelay = 0.5f;
    float tweenDuration = 0.6f;
    float scaleMultiplier = 0.1f;

  protected:
    void Start() override;
};

// The hint text breathes: its alpha goes to 0.4 and back, forever.
class TutorialTextTweens : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> tutorialText;
    float tweenTime = 1;
    float tweenDelay = 0;

  protected:
    void Start() override;
    void OnRemap(const engine::RefRemap& remap) override;
};
using DigTutorialTween = TutorialTextTweens;

}  // namespace client::contrabo
