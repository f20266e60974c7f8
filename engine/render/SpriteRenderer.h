#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A picture in the world, by sprite name; the picture back end resolves the name.
class SpriteRenderer final : public Renderer {
  public:
    std::string sprite;
    Color color;  // tint; alpha fades it
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
