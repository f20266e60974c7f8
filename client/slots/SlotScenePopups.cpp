/*
 * Builds the slot scene's pop-ups on a canvas of their own, sorted above the panels. Each one is a
 * full-screen object created hidden, with a skeleton whose clip lengths are registered by name and
 * with texts stored in the pop-up component's fields. BuildSlotPopups assembles the common set and
 * hands pop-ups to the controller, while BuildSlotBonusPopup can also be called separately to add
 * a bonus pop-up to a given canvas.
 */
#include <initializer_list>
#include <utility>

#include "client/core/SceneBuilding.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGamePopups.h"
#include "client/slots/SlotSceneParts.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

using engine::GameObject;
using engine::Vec2;

namespace {

using scene::Stretch;
using scene::UI;

// Above the reels, the panels and the full-screen dimmer.
constexpr int kPopupSortingOrder = 30;

using ClipLengths = std::initializer_list<std::pair<const char*, float>>;

// Clip names and their lengths in seconds. The lists live at namespace scope because an
// initializer_list is only a view: passing it by value copies no entries, so the array behind it
// must outlive the call.
constexpr ClipLengths kPopupClips = {{"In", 1.0f}, {"Loop", 1.5f}, {"Out", 0.8f}};
// The same three phases once per currency, so the clip to play is picked by a currency prefix; the
// lengths match those of kPopupClips.
constexpr ClipLengths kCongratulationClips = {
    {"Game_Token_In", 1.0f},  {"Game_Token_Loop", 1.5f},  {"Game_Token_Out", 0.8f},
    {"Sweep_Token_In", 1.0f}, {"Sweep_Token_Loop", 1.5f}, {"Sweep_Token_Out", 0.8f}};
constexpr ClipLengths kStartButtonClips = {{"In", 0.5f}, {"Loop", 1.0f}, {"Out", 0.5f}};

// The zero size is only a starting value, as Stretch then fits the object to its parent. Lengths
// are stored under the clip name, so a name listed twice would keep its last length.
engine::SkeletonAnimation* Skeleton(const char* name, GameObject* parent, ClipLengths clips) {
    auto* skeleton = Stretch(UI(name, parent, {0, 0}))->AddComponent<engine::SkeletonAnimation>();
    for (const auto& [clip, length] : clips) skeleton->clipLengths[clip] = length;
    return skeleton;
}

// The box height follows the font: size 96 gives 134.4 units, enough for one line. Labels are not
// raycast targets, so they never swallow a tap meant for something beneath.
engine::Text* Label(const char* name, GameObject* parent, int fontSize, Vec2 pos) {
    auto* label = UI(name, parent, {1200, fontSize * 1.4f}, pos)->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

// A hidden full-screen pop-up with its skeleton.
template <class Popup>
Popup* MakePopup(const char* name, GameObject* canvas, ClipLengths clips) {
    // The object is switched off before the component is added, so the pop-up cannot wake before
    // its skeleton and texts are assigned. Popup must have a skeletonAnimation field.
    auto* go = Stretch(GameObject::CreateUI(name, canvas));
    go->SetActive(false);
    auto* popup = go->AddComponent<Popup>();
    popup->skeletonAnimation = Skeleton("Skeleton", go, clips);
    return popup;
}

// The amount text is also the one the pop-up animates.
template <class Popup>
engine::Text* AmountText(Popup* popup, int fontSize = 96) {
    engine::Text* text = Label("Amount", popup->gameObject(), fontSize, {0, -160});
    popup->txtAnimationObject = text;
    return text;
}

}  // namespace

// Follows the same order as MakePopup, hiding first and adding components after, then adds the
// start button and its separate skeleton.
SlotGameBonusPopup* BuildSlotBonusPopup(GameObject* canvas, const std::string& name) {
    auto* go = Stretch(GameObject::CreateUI(name, canvas));
    go->SetActive(false);
    auto* popup = go->AddComponent<SlotGameBonusPopup>();
    popup->skeletonAnimation = Skeleton("Skeleton", go, kPopupClips);
    // Beside the button, not under it: it plays in while the button is still hidden.
    auto* buttonSkeleton = Skeleton("ButtonSkeleton", go, kStartButtonClips);
    // Moves the stretched skeleton down to the start button's position. The two offsets must
    // change together, or the animation and the tappable button come apart.
    buttonSkeleton->gameObject()->rectTransform()->anchoredPosition = {0, -300};
    popup->buttonSkeletonAnimation = buttonSkeleton;
    auto* buttonObject = UI("StartButton", go, {360, 140}, {0, -300});
    auto* image = buttonObject->AddComponent<engine::Image>();
    image->sprite = "BonusStartButton";
    auto* button = buttonObject->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // Only the button object is hidden here, so showing the pop-up does not reveal it; it needs
    // its own activation through btnStart.
    buttonObject->SetActive(false);
    popup->btnStart = button;
    return popup;
}

// Uses the same reference size and height matching as the panels' canvas, so both layers scale
// alike on any screen.
void BuildSlotPopups(GameObject* root, SlotController* controller) {
    auto* canvas = UI("PopupCanvas", root, {1920, 1080});
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;

    auto* big = MakePopup<SlotGameBigWinPopup>("BigWinPopup", canvas, kPopupClips);
    big->txtBigWinAmount = AmountText(big);

    auto* mega = MakePopup<SlotGameMegaWinPopup>("MegaWinPopup", canvas, kPopupClips);
    mega->txtMegaWinAmount = AmountText(mega);

    auto* jackpot = MakePopup<SlotGameJackpotWinPopup>("JackpotWinPopup", canvas, kPopupClips);
    jackpot->txtJackpotWinAmount = AmountText(jackpot);

    auto* freeSpin = MakePopup<SlotGameFreeSpinPopup>("FreeSpinPopup", canvas, kPopupClips);
    // The count is a short number, so it gets a larger font than the default 96; it still takes
    // the animated text's slot.
    freeSpin->txtFreeSpinCount = AmountText(freeSpin, 140);

    auto* congratulation = MakePopup<SlotGameFreeSpinCongratulationPopup>(
        "FreeSpinCongratulationPopup", canvas, kCongratulationClips);
    congratulation->txtFreeSpinTotalWinAmount = AmountText(congratulation);

    auto* multiplier =
        MakePopup<SlotGameMultiplierWinPopup>("MultiplierWinPopup", canvas, kPopupClips);
    multiplier->txtTotalMultiplierWinAmount = AmountText(multiplier);
    multiplier->txtMultiplierValue = Label("Multiplier", multiplier->gameObject(), 120, {0, 60});

    auto* bonus = BuildSlotBonusPopup(canvas, "BonusPopup");

    // Without a controller the pop-ups still exist under root, just not linked to it.
    if (!controller) return;
    controller->bigWinPopup = big;
    controller->megaWinPopup = mega;
    controller->jackpotWinPopup = jackpot;
    controller->freeSpinPopup = freeSpin;
    controller->freeSpinCongratulationPopup = congratulation;
    controller->bonusWinPopup = bonus;
}

}  // namespace client
