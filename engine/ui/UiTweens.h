#pragma once

#include <string>

#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::Tween {

// Alpha of a canvas group, or of a graphic's colour (an Image or a Text).
TweenHandle Fade(CanvasGroup* group, float to, float duration);
TweenHandle Fade(Graphic* graphic, float to, float duration);
// A graphic's whole colour, alpha included.
TweenHandle Color(Graphic* graphic, engine::Color to, float duration);
TweenHandle FillAmount(Image* image, float to, float duration);
// A named material property; the tween ends with the material.
TweenHandle MaterialFloat(Material* material, std::string property, float to, float duration);
TweenHandle MaterialColor(Material* material, std::string property, engine::Color to,
                          float duration);

}  // namespace engine::Tween
