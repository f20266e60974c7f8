/*
 * Builds the category strip and runs its drawers, which open and close by tweening a category tile
 * between its closed size and its container's size. Toggles drive everything: a change reaches
 * OnToggle, which starts Opening or Closing. The two are kept in turn by the check flag, which
 * Opening sets and the end of Closing clears, so a new drawer waits until the old one has shut.
 * Since the strip's width changes with each tween step, its layout is rebuilt along the way, and
 * its pivot and position are moved to keep it steady.
 */
#include "client/lobby/TileManagerUpdate.h"

#include <algorithm>
#include <memory>

#include "client/core/AddressableManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/lobby/GameTiles.h"
#include "client/lobby/PreloadAddressables.h"
#include "client/lobby/TutorialManager.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace client {

using engine::GameObject;
using engine::RectTransform;
using engine::Ref;

namespace {

// These become the category objects' names, which ToggleOf searches for and
// GlobalData::lobbyLastOpenSection stores, so a change here must be made in those comparisons too.
constexpr const char* kCategoryNames[] = {"Slot", "Keno", "Fish"};
constexpr const char* kCheckImage = "checkImage";

// The container shows its tiles only while its category is open; closed, the drawer hides
// them and they take no taps.
void ShowContainer(GameObject* category, bool shown) {
    RectTransform* container = TileManagerUpdate::ContainerOf(category);
    auto* group =
        container ? container->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    // Only the group's alpha and input flags change. The object stays active, and Opening still
    // measures its rect.
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
}

}  // namespace

RectTransform* TileManagerUpdate::ContainerOf(GameObject* category) {
    GameObject* container = category ? category->Find("TileContiner") : nullptr;
    return container ? container->rectTransform() : nullptr;
}

// A missing rect counts as width 0, so callers can compare widths without checking for null.
float TileManagerUpdate::Width(const RectTransform* rt) {
    return rt ? rt->rect().width : 0;
}

GameObject* BuildCategoryTile(GameObject* tileTemplate, GameObject* strip, size_t index,
                              const std::vector<std::string>& mainTiles,
                              const std::vector<std::string>& buttonSprite,
                              engine::Behaviour* owner,
                              std::function<void(Ref<GameObject>, bool)> onToggle) {
    GameObject* category = engine::Instantiate(tileTemplate, strip);
    if (!category) return nullptr;
    if (GameObject* art = category->Find("Animation"))
        if (auto* image = art->GetComponent<engine::Image>(); image && index < mainTiles.size())
            image->sprite = mainTiles[index];
    category->SetActive(true);
    if (GameObject* button = category->Find("ButtonContainer/Button"))
        if (auto* image = button->GetComponent<engine::Image>();
            image && index < buttonSprite.size())
            image->sprite = buttonSprite[index];
    // Any index past 2 is also named Fish, matching Start, which fills those categories as fish.
    category->name = kCategoryNames[std::min<size_t>(index, 2)];
    if (GameObject* toggleObject = category->Find("Toggle"))
        if (auto* toggle = toggleObject->GetComponent<engine::Toggle>()) {
            toggle->group = strip->GetComponent<engine::ToggleGroup>();
            // The listener keeps a Ref rather than the raw pointer, so OnToggle can tell when the
            // category is gone.
            toggle->onValueChanged.AddListener(owner, [onToggle, ref = Ref<GameObject>(category)](
                                                          bool isOn) { onToggle(ref, isOn); });
        }
    return category;
}

RectTransform* TileManagerUpdate::Strip() const {
    return parentTrans ? parentTrans->rectTransform() : nullptr;
}

RectTransform* TileManagerUpdate::Viewport() const {
    GameObject* viewport = parentTrans ? parentTrans->parent() : nullptr;
    return viewport ? viewport->rectTransform() : nullptr;
}

void TileManagerUpdate::Start() {
    if (!parentTrans || !categoryTemplate) return;
    TutorialManager::onTutorialChange.Add(this, [this](const std::string& id) { OpenSlot(id); });
    static constexpr const char* kTutorialIds[] = {"SlotGame", "KenoGame", "FishGame"};
    // The number of category pictures decides how many categories are built; a shorter
    // buttonSprite list just leaves the template's button picture in place.
    for (size_t index = 0; index < mainTiles.size(); ++index) {
        GameObject* category = BuildCategoryTile(
            categoryTemplate.get(), parentTrans.get(), index, mainTiles, buttonSprite, this,
            [this](Ref<GameObject> ref, bool isOn) { OnToggle(ref, isOn); });
        if (!category) continue;
        if (GameObject* button = category->Find("ButtonContainer/Button"); button && tutorial)
            tutorial->SetTutorialReferences(kTutorialIds[std::min<size_t>(index, 2)],
                                            button->rectTransform());
        GameObject* container = category->Find("TileContiner");
        if (index == 0)
            FillSlot(container);
        else if (index == 1)
            FillKeno(container);
        else
            FillFish(container);
        ShowContainer(category, false);
        engine::Transcript::Emit(
            "lobby tiles",
            {{"category", category->name}, {"games", container ? container->childCount() : 0}});
    }
    engine::Log::Info("GlobalData.lobbyLastOpenSection===>" + GlobalData::lobbyLastOpenSection);
    // Reopening comes after the loop because the toggle is looked up by name in the finished
    // strip. Using the toggle instead of calling Opening keeps the toggle's state in step with the
    // drawer. Any other stored value leaves all drawers closed.
    const std::string& last = GlobalData::lobbyLastOpenSection;
    if (last == "Slot" || last == "Keno" || last == "Fish")
        if (engine::Toggle* toggle = ToggleOf(last)) {
            engine::Log::Info("open ");
            toggle->SetIsOn(true);
        }
}

void TileManagerUpdate::FillSlot(GameObject* container) {
    if (!container || !Classes::instance) return;
    bool first = true;
    for (const GameList::Response* game : PlayableFirst(Classes::instance->gameListRes)) {
        PreloadAddressables* tile = CreateGameTile(gameTileTemplate.get(), container,
                                                   SlotTileFields(*game, portraitGamelist));
        if (!tile) continue;
        ShowArt(tile->gameObject(), tile->gameCode);
        // Only the first tile actually created can supply the tutorial's targets, and only if its
        // game is playable. A tile that could not be created leaves the flag set for the next one.
        if (first && game->playable) {
            engine::Log::Info("TileInfo =====>");
            if (tutorial) {
                if (GameObject* info = tile->gameObject()->Find("InfoButton"))
                    tutorial->SetTutorialReferences("TileInfo", info->rectTransform());
                if (GameObject* download = tile->gameObject()->Find("DownloadButton"))
                    tutorial->SetTutorialReferences("DownloadGame", download->rectTransform());
            }
        }
        first = false;
    }
}

void TileManagerUpdate::FillKeno(GameObject* container) {
    if (!container || !Classes::instance) return;
    for (const auto* game : PlayableFirst(Classes::instance->getKenoGameListModuleRes)) {
        PreloadAddressables* tile = CreateGameTile(gameTileTemplate.get(), container,
                                                   KenoTileFields(*game, portraitGamelist));
        if (tile) ShowArt(tile->gameObject(), tile->gameCode);
    }
}

// The fish category holds a single placeholder tile and does not depend on Classes.
void TileManagerUpdate::FillFish(GameObject* container) {
    if (!container) return;
    PreloadAddressables* tile =
        CreateGameTile(gameTileTemplate.get(), container, FishPlaceholderFields(portraitGamelist));
    if (!tile) return;
    RandomiseDecoration(tile->gameObject());
    ShowArt(tile->gameObject(), "OB");
}

void TileManagerUpdate::ShowArt(GameObject* tile, const std::string& code) {
    const AddressableManager* manager = AddressableManager::instance.get();
    const std::string* icon = manager ? manager->GetGameIcon(code) : nullptr;
    GameObject* animation = tile->Find("bg/GameAnimation");
    // The icon's value is not used; its presence alone shows that the game has art, and the sprite
    // path is built from the code. With art but no animation child, the tile is left as it is.
    if (icon) {
        if (!animation) return;
        if (auto* image = animation->GetComponent<engine::Image>())
            image->sprite = "GameIcon/" + code;
        if (auto* skeleton = animation->GetComponent<engine::SkeletonAnimation>())
            skeleton->state.SetAnimation(0, "animation", true);
        return;
    }
    if (animation) animation->SetActive(false);
    // The fallback picture goes on the tile's first child, so the order of children in the
    // template matters.
    if (tile->childCount() == 0) return;
    if (auto* picture = tile->GetChild(0)->GetComponent<engine::Image>()) {
        picture->SetEnabled(true);
        picture->sprite = comingSoonImage;
    }
}

engine::Toggle* TileManagerUpdate::ToggleOf(const std::string& categoryName) const {
    // The path starts at the strip, for example "Slot/Toggle", so it works only once
    // BuildCategoryTile has renamed the category.
    if (!parentTrans) return nullptr;
    GameObject* toggle = parentTrans->Find(categoryName + "/Toggle");
    return toggle ? toggle->GetComponent<engine::Toggle>() : nullptr;
}

void TileManagerUpdate::OnToggle(Ref<GameObject> category, bool isOn) {
    if (!category) return;
    // Restarts the five seconds on each toggle change. The timer lifts the click blocker even when
    // Opening returns early and never reaches its own OnComplete. At the default delay the longest
    // opening tween ends after 0.2 + 1.3 = 1.5 seconds, well before it.
    CancelInvoke(kCheckImage);
    Invoke(kCheckImage, 5, [this] {
        if (clickDisable) clickDisable->SetActive(false);
    });
    GameObject* button = category->Find("ButtonContainer/Button");
    if (isOn) {
        // Closing does not clear this, so the category opened last is remembered even after it is
        // shut.
        GlobalData::lobbyLastOpenSection = category->name;
        // A negative x scale mirrors the button picture; closing turns it back.
        if (button) button->transform()->localScale = {-1, 1, 1};
        StartRoutine(Opening(category));
    } else {
        if (button) button->transform()->localScale = {1, 1, 1};
        Closing(category.get());
    }
}

// Left alignment means pivot 0 at x 0. Centring means pivot 0.5 at half the viewport's width, for
// example x = 960 in a viewport of 1920, which suits a strip anchored at the viewport's left edge.
// Position and pivot move over the same time so that they arrive together.
void TileManagerUpdate::Align(bool leftAligned) {
    RectTransform* strip = Strip();
    if (!strip) return;
    const float x = leftAligned ? 0 : Width(Viewport()) / 2;
    const float pivot = leftAligned ? 0.0f : 0.5f;
    Ref<RectTransform> ref(strip);
    engine::Tween::AnchorPosX(strip, x, anchorSetDelay).SetEase(engine::Ease::Linear);
    // The callbacks hold a Ref because the strip may be destroyed while the tween still runs.
    engine::Tween::To(
        strip, [ref] { return ref ? ref->pivot.x : 0.0f; },
        [ref](float v) {
            if (ref) ref->pivot.x = v;
        },
        pivot, anchorSetDelay)
        .SetEase(engine::Ease::Linear);
}

// Called on each tween step, because the neighbouring tiles take their new places only when the
// layout is rebuilt.
void TileManagerUpdate::RebuildStrip() {
    if (RectTransform* strip = Strip()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
}

engine::Routine TileManagerUpdate::Opening(Ref<GameObject> category) {
    // Blocks taps before the wait below, so no other category can be tapped while the previous
    // drawer is still closing.
    if (clickDisable) clickDisable->SetActive(true);
    while (check) co_await engine::NextFrame();
    // Looked up only after the wait, since the strip or the category may have gone in the
    // meantime.
    RectTransform* strip = Strip();
    RectTransform* container = ContainerOf(category.get());
    if (!category || !strip || !container) co_return;
    // A drawer filled this frame has not been laid out yet.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    // The wait has let the previous drawer shut, so the strip is measured closed and the new
    // drawer's width is added to it.
    const float span = Width(strip) + Width(container);
    // Wider content takes longer, within limits: a span of 3000 gives 0.6 seconds, 1000 is raised
    // to 0.4 and 10000 is cut to 1.3.
    const float duration = std::clamp(span / 5000, 0.4f, 1.3f);
    // A strip that would outgrow the viewport is aligned left; a narrower one stays centred.
    Align(span > Width(Viewport()));
    engine::Transcript::Emit("category open", {{"name", category->name}});
    ShowContainer(category.get(), true);
    const engine::Vec2 open{container->rect().width, container->rect().height};
    // The delay equals Align's duration, so the strip has finished moving before the tile starts
    // to grow.
    engine::Tween::SizeDelta(category->rectTransform(), open, duration)
        .SetDelay(anchorSetDelay)
        .SetEase(engine::Ease::Linear)
        .SetId("OpenAnimation")
        .OnUpdate([this] { RebuildStrip(); })
        .OnComplete([this] {
            if (clickDisable) clickDisable->SetActive(false);
        });
    // Set as soon as the opening is scheduled, not when it ends, so another Opening already has to
    // wait.
    check = true;
}

void TileManagerUpdate::Closing(GameObject* category) {
    RectTransform* strip = Strip();
    RectTransform* container = ContainerOf(category);
    if (!strip || !container) return;
    engine::Transcript::Emit("category close", {{"name", category->name}});
    RectTransform* tile = category->rectTransform();
    // Taken before the pivot changes. It is the tile width at which a left-aligned strip,
    // shrinking with its right edge held, brings its left edge back to 0. With a tile of 2000 and
    // the strip at x = -800, p is 1200: losing 800 of width makes up for the scroll.
    const float p = Width(tile) + strip->anchoredPosition.x;
    // Moving the pivot to the right edge and adding the width leaves a left-aligned strip where it
    // was, but makes it shrink from the left.
    strip->pivot = {1, 0.5f};
    strip->anchoredPosition.x += Width(strip);
    // For the same total width this is half of Opening's time before the limits apply: 3000 gives
    // 0.3 seconds.
    const float duration = std::clamp((Width(strip) + Width(container)) / 10000, 0.1f, 0.6f);
    Ref<GameObject> ref(category);
    // Shared by both ways the closing can end. The flag is cleared even if the category is gone,
    // or a waiting Opening would never go on. The tiles are hidden only now, so they stay visible
    // while the drawer shrinks.
    auto finish = [this, ref] {
        check = false;
        if (ref) {
            ShowContainer(ref.get(), false);
            CenterAll(ContainerOf(ref.get()));
        }
    };
    // The update callback is created before the tween's handle exists, so it reaches the handle
    // through shared storage that is filled in afterwards.
    auto first = std::make_shared<engine::TweenHandle>();
    auto switched = std::make_shared<bool>(false);
    *first = engine::Tween::SizeDelta(tile, kClosedSize, duration)
                 .SetEase(engine::Ease::Linear)
                 .SetId("Id1")
                 .OnUpdate([this, ref, p, first, switched, finish] {
                     RebuildStrip();
                     RectTransform* strip = Strip();
                     // Switches once, at the first step where the tile is narrower than p. From
                     // there the strip is held by its left edge at 0 and a second tween of 0.2
                     // seconds finishes the shrinking.
                     if (*switched || !ref || !strip || !(p > Width(ref->rectTransform()))) return;
                     *switched = true;
                     strip->pivot = {0, 0.5f};
                     strip->anchoredPosition.x = 0;
                     first->Kill();
                     engine::Tween::SizeDelta(ref->rectTransform(), kClosedSize, 0.2f)
                         .SetEase(engine::Ease::Linear)
                         .OnUpdate([this] { RebuildStrip(); })
                         .OnComplete(finish);
                 })
                 .OnComplete([this, finish] {
                     engine::Log::Error("Killed");
                     // Reached when the tile arrives at its closed size without the switch. With a
                     // tile of 2000 and x = -1600, p is 400, which never exceeds the closed width
                     // of 490, so the strip is put back to the left edge here.
                     if (RectTransform* strip = Strip()) {
                         strip->pivot = {0, 0.5f};
                         strip->anchoredPosition.x = 0;
                     }
                     finish();
                 });
}

void TileManagerUpdate::CenterAll(RectTransform* parentRect) {
    auto* group = parentTrans ? parentTrans->GetComponent<engine::ToggleGroup>() : nullptr;
    // With a toggle on, another drawer is opening and will align the strip itself; aligning here
    // as well would compete with it.
    if (group && group->AnyTogglesOn()) return;
    // A null parentRect counts as width 0, leaving the whole strip to be compared with the
    // viewport.
    Align(Width(Viewport()) < Width(Strip()) - Width(parentRect));
}

void TileManagerUpdate::CloseAll() {
    auto* group = parentTrans ? parentTrans->GetComponent<engine::ToggleGroup>() : nullptr;
    if (!group) return;
    // Has to come first: a toggle group that does not allow switching off keeps one toggle on. It
    // stays allowed afterwards.
    group->allowSwitchOff = true;
    for (engine::Toggle* toggle : group->ActiveToggles()) {
        engine::Log::Info("check=====>" + toggle->gameObject()->name);
        toggle->SetIsOn(false);
    }
}

void TileManagerUpdate::OpenSlot(const std::string& id) {
    // This step points at the info button of a Slot tile, registered in FillSlot, which cannot be
    // seen or tapped while the Slot drawer is closed. Other steps are ignored.
    if (id != "TileInfo" || !parentTrans) return;
    engine::Log::Info("check =====" + parentTrans->name);
    if (engine::Toggle* toggle = ToggleOf("Slot")) {
        engine::Log::Info("open slot");
        toggle->SetIsOn(true);
    }
}

}  // namespace client
