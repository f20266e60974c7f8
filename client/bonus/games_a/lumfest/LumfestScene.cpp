/*
 * Builds the object tree that GamePlayManager drives and fills in its references. The order of the
 * girls and drinks lists gives the index of a pick, and each item carries a "Label" child for its
 * amount. The drink bar, dark screen and calculation window start inactive, because the game
 * switches them on at their step. RegisterLumfestBonus hands the builder to the engine's resources
 * under the bonus's path.
 */
#include "client/bonus/games_a/lumfest/LumfestScene.h"

#include <string>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/frame/RewardTrail.h"
#include "client/bonus/frame/ScreenAnchors.h"
#include "client/bonus/games_a/lumfest/LumfestGamePlayManager.h"
#include "client/core/SceneBuilding.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Resources.h"

namespace client::lumfest {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::UI;
using scene::Words;

// The x formulas below centre exactly this many girls and drinks; another count needs new offsets.
constexpr int kGirls = 4;
constexpr int kDrinks = 5;

// The label starts empty, 40 above the sprite's top edge: y is 460 / 2 + 40 = 270 for a girl and
// 170 for a drink. GamePlayManager looks it up by the name "Label", so the name must stay the same
// in both places.
GameObject* Item(const std::string& name, GameObject* parent, const char* sprite, engine::Vec2 size,
                 engine::Vec2 pos) {
    BonusTapTarget* item = scene::TapTarget(name, parent, sprite, size, pos);
    Words("Label", item->gameObject(), "", 40, {240, 60}, {0, size.y / 2 + 40});
    return item->gameObject();
}

}  // namespace

GameObject* BuildLumfestBonus() {
    // BonusScene hands the kit back through this pointer; the finish pop-up at the end needs it.
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("LumfestBonus", "lumfest_casino", &kit);
    auto* game = scene::AddBonusGame<GamePlayManager>(root);

    GameObject* girls = UI("Girls", root, {1600, 600}, {0, -100});
    // n * 380 - 950 gives x = -570, -190, 190 and 570, symmetric about the centre.
    for (int n = 1; n <= kGirls; ++n) {
        GameObject* girl = Item("Girl_" + std::to_string(n), girls, "lumfest_girl", {260, 460},
                                {float(n) * 380 - 950, 0});
        // The girls stand along the bottom of the screen, whatever its width.
        auto* anchor = girl->AddComponent<SetAnchorScript>();
        anchor->anchore = Anchor::BottomCenter;
        anchor->offset = {float(n) * 380 - 950, 330};
        game->girls.emplace_back(girl);
    }
    game->girlsGroup = girls;
    GameObject* bar = UI("DrinkBar", root, {1600, 500}, {0, -150});
    // (n - 3) * 300 places the drinks at x = -600, -300, 0, 300 and 600.
    for (int n = 1; n <= kDrinks; ++n)
        game->drinks.emplace_back(Item("Drink_" + std::to_string(n), bar, "lumfest_drink",
                                       {180, 260}, {float(n - 3) * 300, 0}));
    bar->SetActive(false);
    game->drinkBar = bar;

    engine::Image* dark = Picture("DarkScreen", root, "lumfest_dark", {1920, 1080});
    dark->color = {0, 0, 0, 0.8f};
    dark->gameObject()->SetActive(false);
    game->darkScreen = dark->gameObject();
    Words("ScoreTitle", root, "WIN", 36, {300, 50}, {650, 470});
    game->scoreText = Words("Score", root, "0.00", 56, {360, 70}, {650, 410});
    // The trail flies to the same label whose text then counts up.
    game->scoreTarget = game->scoreText->gameObject();
    GameObject* window =
        Picture("CalculationWindow", root, "lumfest_window", {700, 120}, {0, 300})->gameObject();
    // The game takes the window's Text from among its children, so this one is needed even though
    // it starts empty.
    Words("Text", window, "", 44, {680, 100});
    window->SetActive(false);
    game->calculationWindow = window;

    GameObject* timerObject = UI("Timer", root, {300, 70}, {-650, 470});
    auto* timer = timerObject->AddComponent<LumfestTimer>();
    timer->timeText = Words("TimeText", timerObject, "02:00", 44, {300, 70});
    game->timer = timer;

    GameObject* trailObject = UI("RewardTrail", root, {10, 10});
    auto* trail = trailObject->AddComponent<PsEffectAnimation>();
    trail->trailPs = scene::Effect("TrailTemplate", trailObject);
    trail->blastPs = scene::Effect("Blast", trailObject);
    trail->endEffect = scene::Effect("EndEffect", trailObject);
    trail->moveSpeed = 1;
    trail->speed = 4;
    game->psTrailEffect = trail;

    scene::KitFinishPopup(root, *kit);
    return root;
}

void RegisterLumfestBonus() {
    // Passes the function itself, so registering does not build the tree here.
    engine::Resources::Register(kLumfestTemplate, BuildLumfestBonus);
}

}  // namespace client::lumfest
