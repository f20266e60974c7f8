#include "client/web/WebGLSplashScene.h"

#include <utility>

#include "client/core/AddressableManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/SceneBuilding.h"
#include "client/core/SceneLoader.h"
#include "client/lobby/PlayWithTutorial.h"
#include "client/slots/GameInitializationAPIHandling.h"
#include "client/wallet/BonusUI.h"
#include "client/web/WebGLBonus.h"
#include "client/web/WebGLScreenHelpers.h"
#include "client/web/WebGLSignIn.h"
#include "client/web/WebGLSplashViewController.h"
#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::Press;
using scene::UI;
using scene::Words;

constexpr const char* kSceneName = "WebGLSplashScene";

// A balance of the header: its icon with the amount beside it.
engine::Text* Balance(const char* name, GameObject* header, const char* icon, float x) {
    auto* box = UI(name, header, {360, 90}, {x, 0});
    Picture("Icon", box, icon, {80, 80}, {-140, 0});
    return Words("Amount", box, "0.00", 40, {260, 80}, {40, 0});
}

engine::Button* LabelledButton(const char* name, GameObject* parent, const char* sprite,
                               engine::Vec2 size, engine::Vec2 pos, const char* label) {
    auto* button = Press(name, parent, sprite, size, pos);
    Words("Label", button->gameObject(), label, 36, size);
    return button;
}

void Build(engine::Scene&) {
    GameObject* canvas = scene::ScreenCanvas("WebGLSplashCanvas", 10);
    scene::Stretch(Picture("Background", canvas, "splash_artwork", {0, 0})->gameObject());

    auto* header = UI("Header", canvas, {1920, 120}, {0, 470});
    engine::Text* gameAmount = Balance("GameTokens", header, "icon_game_token", -300);
    engine::Text* sweepAmount = Balance("SweepTokens", header, "icon_sweep_token", 300);
    auto* bonusButton =
        LabelledButton("BonusButton", canvas, "btn_bonus", {240, 100}, {-760, -440}, "BONUS");
    auto* dailyButton = LabelledButton("DailyBonusButton", canvas, "btn_daily_bonus", {300, 100},
                                       {760, -440}, "DAILY BONUS");

    // The currency choice, shown once the profile is in.
    auto* selection = UI("TokenSelection", canvas, {1200, 500}, {0, -40});
    selection->SetActive(false);
    engine::Text* playWith = Words("PlayWithText", selection, "PLAY WITH", 48, {800, 80}, {0, 180});
    auto* sweepButton = LabelledButton("SweepTokenButton", selection, "btn_sweep_token", {360, 140},
                                       {-260, 0}, "SWEEP TOKENS");
    auto* gameButton = LabelledButton("GameTokenButton", selection, "btn_game_token", {360, 140},
                                      {260, 0}, "GAME TOKENS");
    auto* hand = UI("Hand", selection, {120, 120}, {0, -1000});
    hand->SetActive(false);
    engine::Image* handImage = Picture("HandImage", hand, "hand_pointer", {120, 120});
    engine::Image* ripple = Picture("Ripple", selection, "ripple", {0, 0});

    // The daily bonus pop-up.
    auto* panel = UI("DailyBonusPanel", canvas, {1000, 650});
    panel->AddComponent<engine::Image>()->sprite = "daily_bonus_panel";
    panel->transform()->localScale = engine::Vec3{0, 0, 0};
    panel->SetActive(false);
    Words("Title", panel, "DAILY BONUS", 48, {800, 80}, {0, 250});
    auto* gameIcon = Picture("GameTokenIcon", panel, "icon_game_token", {160, 160}, {-200, 40});
    auto* gameText = Words("Amount", gameIcon->gameObject(), "", 30, {300, 100}, {0, -130});
    auto* sweepIcon = Picture("SweepTokenIcon", panel, "icon_sweep_token", {160, 160}, {200, 40});
    auto* sweepText = Words("Amount", sweepIcon->gameObject(), "", 30, {300, 100}, {0, -130});
    auto* claim = LabelledButton("ClaimButton", panel, "btn_claim", {300, 100}, {0, -240}, "CLAIM");
    auto* close = Press("CloseButton", panel, "btn_close", {80, 80}, {460, 280});
    auto coin = [&](const char* name, const char* sprite) {
        auto* c = Picture(name, canvas, sprite, {60, 60});
        c->gameObject()->SetActive(false);
        return c->gameObject();
    };
    GameObject* gameCoin = coin("GameCoin", "coin_game_token");
    GameObject* sweepCoin = coin("SweepCoin", "coin_sweep_token");

    // The object the page calls, with the controllers of the sign-in and the bonuses; it
    // wakes once wired.
    auto* splashObject = GameObject::Create(WebGLSplashViewController::kPageObject);
    splashObject->SetActive(false);
    auto* hint = selection->AddComponent<PlayWithTutorial>();
    hint->GTButton = gameButton->gameObject();
    hint->STButton = sweepButton->gameObject();
    hint->handIcon = hand;
    hint->HandImage = handImage;
    hint->rippleEffectImage = ripple;
    hint->playWithText = playWith;

    auto* splash = splashObject->AddComponent<WebGLSplashViewController>();
    splash->tutorialScript = hint;
    splash->txtGameToken = gameAmount;
    splash->txtSweepToken = sweepAmount;
    splash->panelTokenSelection = selection;
    splashObject->AddComponent<WebGLAccessTokenController>();
    splashObject->AddComponent<WebGLPlayerProfileController>();
    splashObject->AddComponent<GameInitializationAPIHandling>();

    auto* bonus = splashObject->AddComponent<WebGLBonusController>();
    bonus->gameTokenTarget = gameAmount->transform();
    bonus->sweepTokenTarget = sweepAmount->transform();
    bonus->headerGameToken = gameAmount;
    bonus->headerSweepToken = sweepAmount;

    auto* detail = splashObject->AddComponent<WebGLBonusDetailController>();
    detail->dailyBonusParent = panel;
    detail->claimBtn = claim;
    detail->gameTokenIcon = gameIcon->gameObject();
    detail->gameTokens = gameText;
    detail->sweepTokens = sweepText;
    detail->headerGameToken = gameAmount;
    detail->headerSweepToken = sweepAmount;

    auto* stream = splashObject->AddComponent<WebGLCoinStreamEffect>();
    stream->stream.gameToken = gameCoin;
    stream->stream.sweepToken = sweepCoin;
    stream->stream.gametokenSpawnPos = gameIcon->transform();
    stream->stream.sweeptokenSpawnPos = sweepIcon->transform();
    stream->stream.gameTokenTarget = gameAmount->transform();
    stream->stream.sweepTokenTarget = sweepAmount->transform();

    sweepButton->onClick.AddPersistentListener<WebGLSplashViewController>(
        splash, [](WebGLSplashViewController& s) { s.OnSweepTokenButtonTap(); });
    gameButton->onClick.AddPersistentListener<WebGLSplashViewController>(
        splash, [](WebGLSplashViewController& s) { s.OnGameTokenButtonTap(); });
    bonusButton->onClick.AddPersistentListener<WebGLBonusController>(
        bonus, [](WebGLBonusController& b) { b.TapOnBonusButton(); });
    dailyButton->onClick.AddPersistentListener<WebGLBonusDetailController>(
        detail, [](WebGLBonusDetailController& d) {
            ApiLoader::OnApiLoaderActive(true, 0, 1);
            d.CallBonusDetailAPI();
        });
    claim->onClick.AddPersistentListener<WebGLBonusDetailController>(
        detail, [](WebGLBonusDetailController& d) { d.On_BtnBonusClaimed(); });
    close->onClick.AddPersistentListener<WebGLBonusDetailController>(
        detail, [](WebGLBonusDetailController& d) { d.On_BtnCloseClicked(); });
    splashObject->SetActive(true);

    // The content loader for the game's scene, without the phone splash's start-up chain.
    AddressableManager::Create(false);
}

}  // namespace

void RegisterWebGLSplashScene() {
    engine::SceneManager::Register(kSceneName, Build);
    RegisterBonusList();
}

void EnterBrowserMode(std::string playerData) {
    SceneLoader::redirects["LobbyScene"] = kSceneName;
    SceneLoader::redirects["SplashScene"] = kSceneName;
    WebGLSplashViewController::pendingPlayerData = std::move(playerData);
}

}  // namespace client
