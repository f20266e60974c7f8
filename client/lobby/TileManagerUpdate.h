#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"

namespace client {

class TutorialManager;

// One category tile of the strip from its template, as both strips build them: its art and
// button pictures set, active, named after its category, its toggle in the strip's group and
// reporting to onToggle. Null when the template gives nothing.
engine::GameObject* BuildCategoryTile(
    engine::GameObject* tileTemplate, engine::GameObject* strip, size_t index,
    const std::vector<std::string>& mainTiles, const std::vector<std::string>& buttonSprite,
    engine::Behaviour* owner, std::function<void(engine::Ref<engine::GameObject>, bool)> onToggle);

// The lobby's category strip: Slot, Keno and Fish tiles side by side, each opening like a
// drawer onto one game tile per game of its category; one category is open at a time, and
// the one opened last in this run opens again when the player comes back.
class TileManagerUpdate : public engine::Behaviour {
  public:
    static inline engine::Ref<TileManagerUpdate> instance;

    // Category art and open/close button pictures, in category order: Slot, Keno, Fish.
    std::vector<std::string> mainTiles;
    std::vector<std::string> buttonSprite;
    engine::Ref<engine::GameObject> categoryTemplate;
    engine::Ref<engine::GameObject> gameTileTemplate;
    // The strip; it carries the category toggles' group, and its parent is the viewport.
    engine::Ref<engine::GameObject> parentTrans;
    engine::Ref<engine::GameObject> clickDisable;
    // The coach marks, handed the tiles' controls as they are built.
    engine::Ref<TutorialManager> tutorial;
    float anchorSetDelay = 0.2f;
    // From the start of an opening until the next closing has finished.
    bool check = false;
    std::vector<std::string> portraitGamelist = {"PLOV", "DWQ", "ZNLU"};
    // The picture of a tile whose game has no tile animation.
    std::string comingSoonImage = "coming_soon_tile";

    void CloseAll();
    // Opens the Slot category when the tutorial reaches its "TileInfo" step.
    void OpenSlot(const std::string& id);
    void CenterAll(engine::RectTransform* parentRect);

    // A closed category tile's size.
    static constexpr engine::Vec2 kClosedSize{490, 700};
    // A category tile's drawer, "TileContiner"; null without one.
    static engine::RectTransform* ContainerOf(engine::GameObject* category);
    static float Width(const engine::RectTransform* rt);

  protected:
    void Awake() override { instance = this; }
    void Start() override;

  private:
    void FillSlot(engine::GameObject* container);
    void FillKeno(engine::GameObject* container);
    void FillFish(engine::GameObject* container);
    void ShowArt(engine::GameObject* tile, const std::string& code);
    void OnToggle(engine::Ref<engine::GameObject> category, bool isOn);
    engine::Routine Opening(engine::Ref<engine::GameObject> category);
    void Closing(engine::GameObject* category);
    void Align(bool leftAligned);
    void RebuildStrip();
    engine::RectTransform* Strip() const;
    engine::RectTransform* Viewport() const;
    engine::Toggle* ToggleOf(const std::string& categoryName) const;
};

}  // namespace client
