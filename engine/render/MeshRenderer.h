#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh its object's other components make, such as a skeleton's; sorting order and
// material are all it holds.
class MeshRenderer final : public Renderer {};

}  // namespace engine
