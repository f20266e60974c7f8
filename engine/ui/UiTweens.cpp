/*
 * Builds UI tweens by giving shared tween helpers a target, an end value and a way to reach the
 * animated value. Whole fields go by member pointer, while parts of a field and values behind
 * accessors go by a pair of lambdas.
 */
#include "engine/ui/UiTweens.h"

namespace engine::Tween {

TweenHandle Fade(CanvasGroup* group, float to, float duration) {
    return Field<&CanvasGroup::alpha>(group, to, duration);
}

// Only the alpha member is written, so red, green and blue keep whatever other code sets
// meanwhile.
TweenHandle Fade(Graphic* graphic, float to, float duration) {
    return Property(
        graphic, to, duration, [](const Graphic& g) { return g.color.a; },
        [](Graphic& g, float a) { g.color.a = a; });
}

TweenHandle Color(Graphic* graphic, engine::Color to, float duration) {
    return Field<&Graphic::color>(graphic, to, duration);
}

TweenHandle FillAmount(Image* image, float to, float duration) {
    return Property(
        image, to, duration, [](const Image& i) { return i.fillAmount(); },
        [](Image& i, float v) { i.SetFillAmount(v); });
}

TweenHandle MaterialFloat(Material* material, std::string property, float to, float duration) {
    // No tween is made without a material; the caller gets a default handle.
    if (!material) return {};
    return To(
        material, [material, property] { return material->GetFloat(property); },
        [material, property](float v) { material->SetFloat(property, v); }, to, duration);
}

TweenHandle MaterialColor(Material* material, std::string property, engine::Color to,
                          float duration) {
    if (!material) return {};
    // Both closures hold their own copy of the name, which outlives the parameter.
    return To(
        material, [material, property] { return material->GetColor(property); },
        [material, property](engine::Color v) { material->SetColor(property, v); }, to, duration);
}

}  // namespace engine::Tween
