#include "client/bonus/frame/BonusKit.h"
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
using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

}  // namespace

void RegisterTzolkanBonus() {
    engine::Resources::Register(kTzolkanTemplate, BuildTzolkanBonus);
}

GameObject* BuildTzolkanBonus() {
    GameObject* root = games_b::BonusRoot("TzolkanBonus");
    auto* kit = root->GetComponent<BonusKit>();
    Picture("Background", Stretch(GameObject::CreateUI("Pyramid", root)), "tzolkan_pyramid",
            {1920, 1080});
    root->AddComponent<TokenDivisionHandler>();
    auto* game = root->AddComponent<RewardManager>();
    game->bonusKit = kit;

    auto* help = UI("HelpScreen", root, {1100, 160}, {0, 400});
    help->AddComponent<engine::Image>()->sprite = "tzolkan_help";
    auto* helpClips = help->AddComponent<engine::Animation>();
    helpClips->playAutomatically = false;
    helpClips->AddClip("Anim_HelpScreen", 1);
    game->animHelpScreen = helpClips;
    game->txt_Chance = Words("HelpText", help, "", 44, {1060, 120});

    auto* chances = UI("ChanceDisplay", root, {500, 90}, {-650, 300});
    auto* chanceClips = chances->AddComponent<engine::Animation>();
    chanceClips->playAutomatically = false;
    chanceClips->AddClip("Anim_ChanceDisplay_REV", 0.5f);
    game->anim_ChanceDisplay = chanceClips;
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
    auto* fly = game->txtFlyScore->gameObject()->AddComponent<engine::Animation>();
    fly->playAutomatically = false;
    fly->AddClip("Anim_ScoreFly", 1.5f);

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
