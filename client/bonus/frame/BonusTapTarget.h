#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/core/SceneBuilding.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace client {

class BonusKit;

// A tap target of a bonus game: the picture whose press (or release, for games that count a
// tap when the finger lifts) calls the game back with the target itself. The bonus scenes are
// canvases over the slot, so their targets are the canvas's own pictures: a world collider
// under a canvas would not line up with the slot camera's world.
class BonusTapTarget : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
  public:
    bool onRelease = false;
    std::function<void(engine::GameObject*)> onTap;

    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    // On or off: a target that has been played takes no more taps.
    void SetTappable(bool tappable);
    bool tappable() const;
};

// Every target among the objects calls onTap with itself.
void BindTaps(const std::vector<engine::Ref<engine::GameObject>>& targets,
              const std::function<void(engine::GameObject*)>& onTap);

namespace scene {

// A bonus game's root: a screen canvas over the slot's own, inactive until the loader opens
// it, with the kit on it.
engine::GameObject* BonusRoot(const char* name, BonusKit** kit = nullptr);

// A picture of the given size at an anchored position that takes presses, with the tap
// target on it.
BonusTapTarget* TapTarget(const std::string& name, engine::GameObject* parent, const char* sprite,
                          engine::Vec2 size, engine::Vec2 pos, bool onRelease = false);

// A particle effect at rest under parent, for a game's trail and its blasts.
engine::GameObject* Effect(const char* name, engine::GameObject* parent);

}  // namespace scene

}  // namespace client
