/*
 * Copies the material whenever own_ does not match it, so repeated calls return the same copy
 * until another is assigned.
 */
#include "engine/render/Renderer.h"

namespace engine {

Material* Renderer::GetOwnMaterial() {
    if (!material || own_.lock() != material) {
        material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
        own_ = material;
    }
    return material.get();
}

}  // namespace engine
