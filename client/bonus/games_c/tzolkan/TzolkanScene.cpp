#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusWinPanel.h"
#include "client/bonus/frame/BonusWinPopup.h"
#include "client/bonus/games_c/tzolkan/TzolkanBonus.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Resources.h"

namespace client::tzolkan {

namespace {

using engine::GameObject;
using scene::Press;
using scene::UI;
using scene::Words;

}  // namespace

void RegisterTzolkanBonus() {
    engine::Resources::Register(kTzolkanTemplate, BuildTzolkanBonus);
}

GameObject* BuildTzolkanBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("TzolkanBonus", "tzolkan_pyramid", &kit, "Pyramid");
    root->AddComponent<TokenDivisionHandler>();
    auto* game = scene::AddBonusGame<RewardManager>(root);

    auto* help = UI("HelpScreen", root, {1100, 160}, {0, 400});
    help->AddComponent<engine::Image>()->sprite = "tzolkan_help";
    game->animHelpScreen = scene::Clips(help, {"Anim_HelpScreen"}, 1);
    game->txt_Chance = Words("HelpText", help, "", 44, {1060, 120});

    auto* chances = UI("ChanceDisplay", root, {500, 90}, {-650, 300});
    game->anim_ChanceDisplay = scene::Clips(chances, {"Anim_ChanceDisplay_REV"}, 0.5f);
    game->txt_ChancesLeft = Words("ChancesLeft", chances, "", 44, {500, 90});

    auto* dice = UI("Dice", root, {260, 260}, {0, 0});
    dice->AddComponent<engine::Image>()->sprite = "tzolkan_dice";
    auto* diceClips = dice->AddComponent<engine::Animation>();
    diceClips->playAutomatically = false;
    for (int i = 0; i < kDiceClipCount; ++i) diceClips->AddClip(DiceClip(i), 2.3f);
    dice->SetActive(false);
    game->dice = dice;

    auto* plate = UI("ScorePlate", root, {400, 120}, {650, 300});
    plate->AddComponent<engine::Image>()->sprite = "tzolkan_plate";
    game->txtScore = Words("ScoreText", plate, "0.00", 56, {380, 100});
    game->txtFlyScore = Words("FlyScore", root, "", 64, {300, 90}, {0, 180});
    scene::Clips(game->txtFlyScore->gameObject(), {"Anim_ScoreFly"}, 1.5f);

    engine::Button* roll = Press("RollButton", root, "tzolkan_roll", {320, 120}, {0, -380});
    roll->onClick.AddPersistentListener(game, [](RewardManager& m) { m.OnRollButtonClick(); });
    game->btnRoll = roll;

    // The win pop-up: the server's total and the collect control.
    BonusWinPanel* panel = games_c::BuildWinPanel(
        root, kit,
        {"Welldone! IN", "Welldone! LOOP", "Welldone! OUT", "Collect Button In",
         "Collect Button Loop", "Collect Button Out", "Collect Button Out"},
        "CollectButton", "tzolkan_collect");
    game->txt_finalScore = Words("FinalScore", panel->gameObject(), "", 80, {800, 120}, {0, 20});
    panel->texts = {game->txt_finalScore};
    game->animBonusComplete = panel->gameObject();
    return root;
}

}  // namespace client::tzolkan
