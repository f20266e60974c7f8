/*
 * Builds the wheel bonus as one object tree and gives the game component references to the parts
 * it will drive. The component is added first and its fields are filled as the parts are made,
 * before the loader activates the root. The glow, the coin shower, the congratulation panel and
 * its collect button start switched off. The registration at the end ties the builder to its
 * template path.
 */
#include "client/bonus/games_a/brimvale/BrimvaleScene.h"

#include <cmath>
#include <string>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneControls.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/ViewPortHandler.h"
#include "client/bonus/games_a/brimvale/BrimvaleWheelSpin.h"
#include "client/core/SceneBuilding.h"
#include "engine/ui/Resources.h"

namespace client::brimvale {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::UI;
using scene::Words;

constexpr float kWheelRadius = 300;
// Smaller than kWheelRadius, so the labels land on the wheel art, 80 units in from its rim.
constexpr float kLabelRadius = 220;

}  // namespace

GameObject* BuildBrimvaleBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("BrimvaleBonus", "brimvale_background", &kit);
    auto* camera = GameObject::Create("Camera", root)->AddComponent<ViewPortHandler>();
    camera->UnitsSize = 10;
    auto* game = scene::AddBonusGame<BrimvaleWheelSpin>(root);

    GameObject* wheel = UI("Wheel", root, {2 * kWheelRadius, 2 * kWheelRadius}, {-250, 0});
    Picture("WheelArt", wheel, "brimvale_wheel", {2 * kWheelRadius, 2 * kWheelRadius});
    game->wheel = wheel;
    // Sector k sits k steps clockwise of the pointer at the top.
    AddWheelSectorLabels(*game, wheel, kLabelRadius);
    Picture("Pointer", root, "brimvale_pointer", {60, 80}, {-250, kWheelRadius + 30});
    // The glow hangs on the root and not on the wheel, so it keeps its place near the pointer
    // while the wheel turns.
    GameObject* glow =
        Picture("WinningGlow", root, "brimvale_glow", {160, 120}, {-250, kWheelRadius - 60})
            ->gameObject();
    glow->SetActive(false);
    game->obj_WinningGlow = glow;

    auto* spin = scene::Press("SpinButton", root, "brimvale_spin", {260, 120}, {560, -300});
    game->spinBtn = spin;
    // A child of the button, so it moves with it; SetSpinButton switches it on and off together
    // with the button's interactable state.
    GameObject* shimmer =
        Picture("Shimmer", spin->gameObject(), "brimvale_shimmer", {260, 120})->gameObject();
    game->obj_Shimmer = shimmer;
    Words("ScoreTitle", root, "TOTAL WIN", 40, {400, 60}, {560, 300});
    game->scoreDisp = Words("Score", root, "0", 64, {400, 90}, {560, 220});
    Words("SpinsTitle", root, "SPINS LEFT", 40, {400, 60}, {560, 80});
    game->txt_NumberOfSpinRemain = Words("SpinsLeft", root, "0", 64, {400, 90}, {560, 0});
    game->scoreAnim = Words("FlyText", root, "", 56, {300, 80}, {-250, kWheelRadius + 120});
    GameObject* coins = Picture("CoinShower", root, "brimvale_coins", {1920, 1080})->gameObject();
    coins->SetActive(false);
    game->coin_Particles = coins;

    GameObject* panel =
        Picture("CongoPanel", root, "brimvale_congratulation", {900, 600})->gameObject();
    panel->SetActive(false);
    game->anim_CongoPanel = panel;
    game->txt_FinalScore = Words("FinalScore", panel, "0.0", 80, {600, 120}, {0, 40});
    engine::Image* collect =
        Picture("CollectButton", panel, "brimvale_collect", {300, 110}, {0, -200});
    collect->raycastTarget = true;
    // The collect button has a switch of its own besides the panel's: BannerSequence shows the
    // panel first and this button 1.7 seconds later.
    collect->gameObject()->SetActive(false);
    collect->gameObject()->AddComponent<CollectButtonHandling>();
    game->btn_RewardCollection = collect->gameObject();
    return root;
}

void RegisterBrimvaleBonus() {
    engine::Resources::Register(kBrimvaleTemplate, BuildBrimvaleBonus);
}

}  // namespace client::brimvale
