#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

// Draws the object tree into RGBA pictures, on request only: nothing in the frame loop calls
// it. The world first (sprites by sorting layer, then order, then hierarchy; lines,
// particles and skeletons as simple shapes), through the main camera's mapping; then the
// canvases, lowest sorting order first, each in hierarchy order. A sprite name without a
// picture (Sprites) is drawn as a placeholder: a flat colour of its own, an outline and the
// name in small text.
class SoftwareRenderer {
  public:
    // Sorting layers from the back; a layer not listed comes after these, by name.
    static inline std::vector<std::string> sortingLayers{"Default"};

    // The screen as the player would see it, stretched to width × height.
    static Texture2D DrawScreen(int width, int height, Color background = {0, 0, 0, 1});
    // What lies on region's rectangle: region and its subtree, the rectangle mapped onto
    // width × height, over the clear colour.
    static Texture2D DrawRegion(const RectTransform* region, int width, int height,
                                Color clear = {0, 0, 0, 1});
    // Pictures drawn since the process started.
    static uint64_t picturesDrawn();
};

}  // namespace engine
