#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace client {

// A plainer form of the lobby's category strip: the same drawers, each filled with pictures
// the scene gives instead of game tiles; no launch, no tutorial, no memory of the last open.
class LobbyScrollTween : public engine::Behaviour {
  public:
    // Category art and open/close button pictures, in category order: Slot, Keno, Fish.
    std::vector<std::string> mainTiles;
    std::vector<std::string> buttonSprite;
    std::vector<std::string> slotTiles, kenoTiles, fishTiles;
    // A category tile with "TileContiner/TileTemplate", the template of one picture.
    engine::Ref<engine::GameObject> tileTemplate;
    // The strip; it carries the category toggles' group, and its parent is the viewport.
    engine::Ref<engine::GameObject> parentTrans;
    float anchorSetDelay = 0.2f;
    // From the start of an opening until the next closing has finished.
    bool check = false;

  protected:
    void Start() override;

  private:
    void OnToggle(engine::Ref<engine::GameObject> category, bool isOn);
    engine::Routine Opening(engine::Ref<engine::GameObject> category);
    void Closing(engine::Ref<engine::GameObject> category);
    // Pivot x and both anchors of the strip to (a, 0.5) over anchorSetDelay.
    engine::TweenHandle AnchorStrip(float a);
    engine::RectTransform* Strip() const;
};

}  // namespace client
