/*
 * Runs two endless button effects on looping tweens: a plain swell, and a shine that sweeps across
 * while its scale object swells. The shine's Start saves that object's scale before the first
 * tween touches it, and KillAnimation writes the saved scale back, so a kill before Start would
 * write the default scale instead.
 */
#include "client/bonus/games_c/contrabo/ContraboEffects.h"

#include "engine/Log.h"
#include "engine/Tween.h"

namespace client::contrabo {

void ButtonPunchScale::Start() {
    const engine::Vec3 scale = transform()->localScale;
    const engine::Vec3 to = scale + engine::Vec3{scaleMultiplier, scaleMultiplier, scaleMultiplier};
    engine::Tween::Scale(transform(), to, tweenDuration)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(tweendelay);
}

void ButtonShineTween::Start() {
    if (engine::Transform* t = scaleObject.get()) scl = t->localScale;
    ButtonAnim();
}

// The instance ID keeps the tweens of two shines apart, so killing one leaves the other running:
// instance 12 with suffix "b" gives "12b".
std::string ButtonShineTween::Id(const char* suffix) const {
    return std::to_string(GetInstanceID()) + suffix;
}

void ButtonShineTween::ButtonAnim() {
    engine::Log::Info("Button Animation");
    isAnimating = true;
    gameObject()->SetActive(true);
    transform()->localPosition = {-sweep, 0, 0};
    engine::Tween::LocalMoveX(transform(), sweep, tweenDuration)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetDelay(0.01f)
        .SetId(Id("b"));
    if (engine::Transform* t = scaleObject.get())
        engine::Tween::Scale(t,
                             scl + engine::Vec3{scaleMultiplier, scaleMultiplier, scaleMultiplier},
                             tweenDuration * 0.5f)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(0.01f)
            .SetId(Id("c"));
}

void ButtonShineTween::KillAnimation() {
    for (const char* suffix : {"a", "b", "c"}) engine::Tween::Kill(Id(suffix));
    isAnimating = false;
    gameObject()->SetActive(false);
    if (engine::Transform* t = scaleObject.get()) t->localScale = scl;
}

}  // namespace client::contrabo
