#include "client/bonus/games_c/contrabo/ContraboEffects.h"

#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::contrabo {

void ButtonPunchScale::Start() {
    const engine::Vec3 scale = transform()->localScale;
    const engine::Vec3 to = scale + engine::Vec3{scaleMultiplier, scaleMultiplier, scaleMultiplier};
    engine::Tween::Scale(transform(), to, tweenDuration)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(tweendelay);
}

void TutorialTextTweens::OnRemap(const engine::RefRemap& remap) {
    remap.Apply(tutorialText);
}

void TutorialTextTweens::Start() {
    if (engine::Text* text = tutorialText.get())
        engine::Tween::Fade(text, 0.4f, tweenTime)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(tweenDelay);
}

}  // namespace client::contrabo
