/*
 * Builds tweens on a sprite's colour and a material's texture offset out of the generic helpers
 * Property, Field and To.
 */
#include "engine/render/RenderTweens.h"

namespace engine::Tween {

TweenHandle Fade(SpriteRenderer* sprite, float to, float duration) {
    return Property(
        sprite, to, duration, [](const SpriteRenderer& s) { return s.color.a; },
        [](SpriteRenderer& s, float a) { s.color.a = a; });
}

TweenHandle Color(SpriteRenderer* sprite, engine::Color to, float duration) {
    return Field<&SpriteRenderer::color>(sprite, to, duration);
}

TweenHandle MaterialOffset(Material* material, std::string property, Vec2 to, float duration) {
    if (!material) return {};
    // The name is captured by value, since the getter and setter are called after this function
    // returns.
    return To(
        material, [material, property] { return material->GetTextureOffset(property); },
        [material, property](Vec2 v) { material->SetTextureOffset(property, v); }, to, duration);
}

}  // namespace engine::Tween
