#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Material.h"

namespace engine {

// Something drawn in the world rather than on a canvas: sprites, lines. The picture back end
// draws by sorting layer, then by sorting order, higher on top; a disabled renderer is not
// drawn. Headless, the values are the truth that tests read.
class Renderer : public Behaviour {
  public:
    Renderer() = default;
    // A copy shares the material until it asks for its own.
    Renderer(const Renderer& o)
        : Behaviour(o),
          sortingOrder(o.sortingOrder),
          sortingLayerName(o.sortingLayerName),
          material(o.material) {}

    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    std::shared_ptr<Material> material;  // shared with copies, as a template's is

    // This renderer's own material: on the first call a copy of the shared one (or a new
    // one when there is none) replaces it, so changing it changes no other renderer. A
    // material assigned later is shared again until the next call.
    Material* GetOwnMaterial();

  private:
    std::weak_ptr<Material> own_;
};

}  // namespace engine
