/*
 * Builds the wheel bonus as an object tree and fills in the references of its RajmoraWheelSpin,
 * which runs the game. What has to turn hangs on the wheel object; what must stay still, such as
 * the pointer, the glow and the spin button, hangs on the root. The pointer, glow and flying text
 * are placed from the wheel's centre and radius, so they follow when those constants change. The
 * closing panel is built hidden, and its collect button is hidden separately.
 */
#include "client/bonus/games_c/rajmora_wheel/RajmoraWheelScene.h"

#include <cmath>
#include <string>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneControls.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_c/rajmora_wheel/RajmoraWheelSpin.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Resources.h"

namespace client::rajmora_wheel {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::Skeleton;
using scene::UI;
using scene::Words;

constexpr float kWheelRadius = 320;
constexpr float kLabelRadius = 240;
constexpr engine::Vec2 kWheelAt{-260, -20};

engine::ParticleSystem* Particles(const char* name, GameObject* parent) {
    return scene::Effect(name, parent)->GetComponent<engine::ParticleSystem>();
}

}  // namespace

GameObject* BuildRajmoraWheelBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("RajmoraWheelBonus", "rajmora_wheel_background", &kit);
    auto* game = scene::AddBonusGame<RajmoraWheelSpin>(root);

    GameObject* wheel = UI("Wheel", root, {2 * kWheelRadius, 2 * kWheelRadius}, kWheelAt);
    Picture("WheelArt", wheel, "rajmora_wheel", {2 * kWheelRadius, 2 * kWheelRadius});
    game->wheel = wheel;
    // Sector k sits k steps clockwise of the pointer at the top, so that a turn of k steps
    // the other way brings it there.
    AddWheelSectorLabels(*game, wheel, kLabelRadius);
    // The centre lies 30 above the rim: -20 + 320 + 30 = 330.
    GameObject* pointer = Picture("Pointer", root, "rajmora_wheel_pointer", {60, 80},
                                  {kWheelAt.x, kWheelAt.y + kWheelRadius + 30})
                              ->gameObject();
    // The striker gets the same wheel and sector count as the game, so that its ticks fit the
    // labels. The count is set once, here; a later change of game->parts has to be passed on.
    auto* striker = pointer->AddComponent<ArrowStriker>();
    striker->wheel = wheel;
    striker->parts = game->parts;
    // Centred at y = 240, 60 inside the rim, over the sector at the pointer. As a child of the
    // root it stays there while the wheel turns.
    GameObject* glow = Picture("WinningGlow", root, "rajmora_wheel_glow", {160, 120},
                               {kWheelAt.x, kWheelAt.y + kWheelRadius - 60})
                           ->gameObject();
    glow->SetActive(false);
    game->winningGlow = scene::Clips(glow, {"Anim_WinningGlow", "Anim_WinningGlow_REV"}, 0.5f);
    game->obj_WinningGlow = glow;
    game->magicalWave = Particles("MagicalWave", wheel);
    game->fireParticles = Particles("FireParticles", pointer);

    auto* spin = scene::Press("SpinButton", root, "rajmora_spin_ready", {280, 130}, {560, -300});
    game->spinBtn = spin;
    // The order is fixed by SetSpinButton, which takes index 0 for ready and index 2 for disabled.
    game->spinBtnSprites = {"rajmora_spin_ready", "rajmora_spin_pressed", "rajmora_spin_disabled"};
    game->obj_Shimmer =
        Picture("Shimmer", spin->gameObject(), "rajmora_spin_shimmer", {280, 130})->gameObject();
    Words("ScoreTitle", root, "TOTAL WIN", 40, {400, 60}, {560, 300});
    game->scoreDisp = Words("Score", root, "0", 64, {400, 90}, {560, 220});
    Words("SpinsTitle", root, "SPINS LEFT", 40, {400, 60}, {560, 80});
    game->txt_NumberOfSpinRemain = Words("SpinsLeft", root, "0", 64, {400, 90}, {560, 0});
    engine::Text* fly =
        Words("FlyText", root, "", 56, {300, 80}, {kWheelAt.x, kWheelAt.y + kWheelRadius + 120});
    scene::Clips(fly->gameObject(), {"Anim_TextFly"}, 0.5f);
    game->scoreAnim = fly;
    GameObject* coins = Picture("CoinShower", root, "rajmora_coins", {1920, 1080})->gameObject();
    coins->SetActive(false);
    game->coin_Particles = coins;

    GameObject* panel =
        Picture("CongoPanel", root, "rajmora_congratulation", {900, 600})->gameObject();
    panel->SetActive(false);
    game->anim_CongoPanel = panel;
    // The 0.5 here equals the pause PanelSequence makes between the opening clip and the loop;
    // change them together.
    game->banner =
        Skeleton(UI("Banner", panel, {800, 200}, {0, 200}), {"Banner In", "Banner Loop"}, 0.5f);
    engine::Text* finalScore = Words("FinalScore", panel, "0.0", 80, {600, 120}, {0, 20});
    // Taking the clip name from the game keeps it the same as the one PanelSequence plays.
    scene::Clips(finalScore->gameObject(), {game->anim_finalScore}, 0.5f);
    game->txt_FinalScore = finalScore;
    engine::Image* collect =
        Picture("CollectButton", panel, "rajmora_collect", {300, 110}, {0, -200});
    collect->raycastTarget = true;
    // With its own flag off, the button stays hidden when the panel is shown, until PlaySkeleton
    // activates it late in PanelSequence.
    collect->gameObject()->SetActive(false);
    auto* collectAnim = Skeleton(collect->gameObject(), {"Collect In", "Collect Loop"}, 0.5f);
    auto* handling = collect->gameObject()->AddComponent<CollectButtonHandling>();
    handling->buttonAnimation = collectAnim;
    handling->congoPlate = game->banner;
    game->btn_RewardCollection = collectAnim;
    return root;
}

void RegisterRajmoraWheelBonus() {
    engine::Resources::Register(kRajmoraWheelTemplate, BuildRajmoraWheelBonus);
}

}  // namespace client::rajmora_wheel
