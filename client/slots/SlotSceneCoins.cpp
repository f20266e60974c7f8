/*
 * Builds the coin shower, the jackpot pot labels and the jackpot progress bars of a slot scene.
 * The coins hang directly under the root as sprites, while pots and bars share a canvas of their
 * own that sorts above the panels. Each bar is returned together with its flying symbol copy, and
 * the trigger animation keeps them as one entry. The coin and symbol sprites start inactive.
 */
#include "client/slots/SlotSceneCoins.h"

#include <string>

#include "client/slots/CoinsEffectScript.h"
#include "client/slots/JackpotIconProgressPanel.h"
#include "client/slots/JackpotScript.h"
#include "client/slots/JackpotTriggerAnimation.h"
#include "client/slots/SlotController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client {

using engine::GameObject;
using engine::Vec2;

namespace {

// Above the reels and panels, below the win pop-ups.
constexpr int kJackpotSortingOrder = 20;

// The pots and jackpot symbols of the games we serve; a pot or bar the game lacks keeps an
// empty code and stays blank.
constexpr JackpotTypes kPots[] = {JackpotTypes::STSJ, JackpotTypes::GRDJ};
// One bar is built for each code, which serves as the bar's iconCode and as the sprite name of its
// flying copy. The bars' box has room for two; a third would land at y = -120, outside it.
constexpr const char* kJackpotSymbols[] = {"JACKPOT", "GRAND"};

// World coordinates are screen pixels: the coins rise from the middle of the reels.
constexpr engine::Vec3 kCoinSpawn = {960, 540, 0};
constexpr float kCoinSpread = 120;

GameObject* UI(const std::string& name, GameObject* parent, Vec2 size, Vec2 pos) {
    auto* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->sizeDelta = size;
    go->rectTransform()->anchoredPosition = pos;
    return go;
}

// The name is also the sprite's name, so renaming the object here changes the picture.
GameObject* CoinTemplate(const char* name, GameObject* parent) {
    auto* coin = GameObject::Create(name, parent);
    coin->AddComponent<engine::SpriteRenderer>()->sprite = name;
    coin->SetActive(false);
    return coin;
}

void BuildCoins(GameObject* root, SlotController* controller) {
    auto* go = GameObject::Create("CoinsEffect", root);
    auto* spawn = GameObject::Create("CoinSpawn", go);
    spawn->transform()->localPosition = kCoinSpawn;
    auto* coins = go->AddComponent<CoinsEffectScript>();
    coins->gameToken = CoinTemplate("GameTokenCoin", go);
    coins->sweepToken = CoinTemplate("SweepTokenCoin", go);
    coins->coinSpawnPos = spawn->transform();
    coins->sphereRad = kCoinSpread;
    // Without a controller the shower still gets its templates and spawn point, but no header or
    // footer.
    if (!controller) return;
    coins->slotGameFooterPanel = controller->footerPanel;
    coins->slotGameHeaderPanel = controller->headerPanel;
}

void BuildPots(GameObject* canvas) {
    auto* strip = UI("JackpotPots", canvas, {1200, 80}, {0, 400});
    // Pot centres fall at -300 and 300. At 500 wide they leave a gap of 100 between them and fit
    // the strip of 1200.
    float x = -300;
    for (JackpotTypes type : kPots) {
        auto* go = UI("Pot_" + ToString(type), strip, {500, 80}, {x, 0});
        auto* text = go->AddComponent<engine::Text>();
        text->SetFontSize(48);
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        auto* pot = go->AddComponent<JackpotScript>();
        pot->jackpotType = type;
        pot->piggyAmountTxt = text;
        x += 600;
    }
}

// A frame per bar, so a landing copy punches only its own bar.
TriggerAnimationData BuildBar(GameObject* bars, const char* code, float y) {
    auto* frame = UI(std::string("Bar_") + code, bars, {420, 48}, {0, y});
    frame->AddComponent<engine::Image>()->sprite = "JackpotProgressFrame";
    auto* fillObject = UI("Progress", frame, {400, 32}, {0, 0});
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->sprite = "JackpotProgressFill";
    // A filled image shows progress by how much of it is drawn, so the bar's size never has to
    // change.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    auto* panel = fillObject->AddComponent<JackpotIconProgressPanel>();
    panel->iconCode = code;
    panel->imgProgressBar = fill;

    auto* copy = GameObject::Create(std::string("FlyingSymbol_") + code, frame);
    copy->AddComponent<engine::SpriteRenderer>()->sprite = code;
    // The copy is hidden twice, by zero alpha and by being inactive, so activating it alone does
    // not make it visible.
    copy->AddComponent<engine::CanvasGroup>()->alpha = 0;
    copy->SetActive(false);
    return {panel, copy};
}

}  // namespace

void BuildSlotCoinsAndJackpots(GameObject* root, SlotController* controller) {
    BuildCoins(root, controller);

    auto* canvas = UI("JackpotCanvas", root, {1920, 1080}, {0, 0});
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kJackpotSortingOrder;
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    // A match of 1 scales by height alone: a screen 2160 high doubles everything whatever its
    // width, so a narrow screen can cut off the sides.
    scaler->matchWidthOrHeight = 1;
    BuildPots(canvas);

    auto* bars = UI("JackpotBars", canvas, {440, 160}, {-700, 300});
    auto* trigger = canvas->AddComponent<JackpotTriggerAnimation>();
    // Bar centres fall at 40 and -40; at 48 high that leaves 32 between them inside the box of
    // 160.
    float y = 40;
    for (const char* code : kJackpotSymbols) {
        trigger->jackpotData.push_back(BuildBar(bars, code, y));
        y -= 80;
    }
}

}  // namespace client
