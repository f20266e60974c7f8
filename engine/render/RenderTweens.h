#pragma once

#include <string>

#include "engine/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Material.h"

namespace engine::Tween {

// Alpha of a sprite's colour, or the whole colour, alpha included.
TweenHandle Fade(SpriteRenderer* sprite, float to, float duration);
TweenHandle Color(SpriteRenderer* sprite, engine::Color to, float duration);
// A material's texture offset by property name (e.g. "_MainTex"); the tween ends with the
// material. Give a renderer its own material first (Renderer::GetOwnMaterial), or every
// renderer sharing it scrolls along.
TweenHandle MaterialOffset(Material* material, std::string property, Vec2 to, float duration);

}  // namespace engine::Tween
