#pragma once

#include <string>

#include "client/bonus/frame/BonusDecorations.h"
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

// A shine that sweeps across a button, left to right, again and again, while the button's
// scaleObject swells and shrinks.
class ButtonShineTween : public engine::Behaviour {
  public:
    float tweenDuration = 1;
    engine::Ref<engine::Transform> scaleObject;
    float scaleMultiplier = 0.1f;
    // Half the sweep, in canvas pixels.
    float sweep = 200;
    engine::Vec3 scl{1, 1, 1};
    bool isAnimating = false;

    void ButtonAnim();
    void KillAnimation();

  protected:
    void Start() override;

  private:
    std::string Id(const char* suffix) const;
};

// The hint text breathes as the barrel race's rules text does: the kit's behaviour.
using DigTutorialTween = TutorialTextTweens;

}  // namespace client::contrabo
