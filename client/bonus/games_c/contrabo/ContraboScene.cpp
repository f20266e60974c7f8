/*
 * Builds the sorting game's object tree in code and wires its parts into the StashrunController on
 * the root. The controller and its helpers later find several children by name or by position, so
 * the names, the child order and the initial hidden state set here are part of how the game runs.
 * Objects that start hidden are switched on by the start sequence, the tutorial, the count-down or
 * the finish step. Both buckets are built in a fixed place, and the controller may swap them at
 * start.
 */
#include "client/bonus/games_c/contrabo/ContraboScene.h"

#include <iterator>
#include <string>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/games_c/contrabo/ContraboEffects.h"
#include "client/bonus/games_c/contrabo/StashrunController.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Resources.h"

namespace client::contrabo {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::UI;
using scene::Words;

constexpr float kBeltY = -60;
constexpr float kBeltEnd = 720;
constexpr float kSpawnXs[] = {-640, -420};

// The template stays inactive and is only copied: SpawnGoldDiamond clones it, places the clone and
// then activates it.
GameObject* ItemTemplate(GameObject* root, const char* name, const char* sprite, TresureType type) {
    GameObject* go = UI(name, root, {60, 60});
    go->SetActive(false);
    go->AddComponent<GoldDiamondScript>()->tresureType = type;
    // The picture has to be the first child, because GoldDiamondScript::Picture takes child 0 for
    // the pulse and the fade. The trail therefore comes second.
    Picture("Picture", go, sprite, {60, 60});
    Picture("Trail", go, "contrabo_trail", {80, 20}, {-50, 0});
    return go;
}

TresureBucket* Bucket(GameObject* root, int n, TresureType type, float x) {
    GameObject* go = UI(("Bucket_" + std::to_string(n)).c_str(), root, {260, 220}, {x, -370});
    auto* bucket = go->AddComponent<TresureBucket>();
    bucket->tresureType = type;
    // The bump on a catch scales only this body, so it does not disturb the -1 or 1 that
    // DrawBuckets writes to the bucket's own x scale.
    bucket->sclAnimation = Picture("Body", go, "contrabo_bucket", {260, 220})->transform();
    GameObject* gold =
        Picture("Gold", go, "contrabo_bucket_gold", {200, 80}, {0, 60})->gameObject();
    GameObject* diamond =
        Picture("Diamond", go, "contrabo_bucket_diamond", {200, 80}, {0, 60})->gameObject();
    gold->SetActive(type == TresureType::Gold);
    diamond->SetActive(type == TresureType::Diamond);
    bucket->tresureGold = gold;
    bucket->tresureDiamond = diamond;
    // The point sits 30 off centre, so mirroring the bucket moves it: a bucket at x 520 with an x
    // scale of -1 has its point at 490. Items land on this point, and GetBucket compares the
    // points to tell left from right.
    bucket->bucketPoint = UI("BucketPoint", go, {10, 10}, {30, 80})->transform();
    bucket->scoreIncrementText = Words("ScoreText", go, "", 44, {240, 60}, {0, 140});
    bucket->consumeItemParticle =
        scene::Effect("Consume", go)->GetComponent<engine::ParticleSystem>();
    return bucket;
}

GameObject* SideButton(GameObject* root, const char* name, float x, StashrunController* game,
                       bool left) {
    engine::Button* button =
        scene::Press(name, root, "contrabo_side_button", {220, 160}, {x, -400});
    GameObject* go = button->gameObject();
    go->AddComponent<ButtonPunchScale>();
    auto* shine = Picture("Shine", go, "contrabo_button_shine", {60, 160})
                      ->gameObject()
                      ->AddComponent<ButtonShineTween>();
    // The shine is its own scale object, so it swells while it sweeps.
    shine->scaleObject = shine->transform();
    // The controller looks these three up by name. DrawBuckets shows "Gold" or "Diamond" to match
    // the bucket on that side, and ShowHint shows "hand" during the tutorial.
    for (const char* child : {"hand", "Gold", "Diamond"})
        Picture(child, go, (std::string("contrabo_button_") + child).c_str(), {120, 120})
            ->gameObject()
            ->SetActive(false);
    if (left)
        button->onClick.AddPersistentListener(game,
                                              [](StashrunController& g) { g.OnLeftButtonClick(); });
    else
        button->onClick.AddPersistentListener(
            game, [](StashrunController& g) { g.OnRightButtonClick(); });
    return go;
}

}  // namespace

GameObject* BuildContraboBonus() {
    GameObject* root = games_b::BonusRoot("ContraboBonus");
    auto* kit = root->GetComponent<BonusKit>();
    Picture("Background", root, "contrabo_beach", {1920, 1080});
    root->AddComponent<ForceFinishButtonTimer>();
    auto* game = root->AddComponent<StashrunController>();
    game->bonusKit = kit;
    game->forceFinishTimer = root->GetComponent<ForceFinishButtonTimer>();

    GameObject* plane = UI("Plane", root, {600, 200}, {-500, 380});
    auto* planeAnim = plane->AddComponent<engine::SkeletonAnimation>();
    // StartSequence waits kIntroSeconds, also 3.33, before it switches to the loop clip; change
    // the two together or the intro is cut short or stands still.
    planeAnim->clipLengths["plane_intro"] = 3.33f;
    planeAnim->clipLengths["plane_Loop"] = 1;
    game->aeroPlaneSkeletonAnim = planeAnim;
    GameObject* belt =
        Picture("Belt", root, "contrabo_belt", {1600, 80}, {0, kBeltY - 50})->gameObject();
    game->conveyorBeltSkeletonAnim = belt->AddComponent<engine::SkeletonAnimation>();
    // StartSequence shows the belt once the plane's intro has played.
    belt->SetActive(false);

    GameObject* points = UI("Points", root, {10, 10});
    // An item's path runs through the children of its spawn point in order, so "Drop" must be
    // added before "End". The spawn's own offset is taken off each way point: for the spawn at x
    // -640, End is at 720 + 640 = 1360, which is 720 in the space of Points.
    for (size_t i = 0; i < std::size(kSpawnXs); ++i) {
        GameObject* spawn =
            UI(("Spawn_" + std::to_string(i + 1)).c_str(), points, {10, 10}, {kSpawnXs[i], 240});
        // Way points in the spawn point's own space.
        UI("Drop", spawn, {10, 10}, {0, kBeltY - 240});
        UI("End", spawn, {10, 10}, {kBeltEnd - kSpawnXs[i], kBeltY - 240});
    }
    game->points = points->transform();
    game->goldTemplate = ItemTemplate(root, "GoldTemplate", "contrabo_gold", TresureType::Gold);
    game->diamondTemplate =
        ItemTemplate(root, "DiamondTemplate", "contrabo_diamond", TresureType::Diamond);
    game->buckets[0] = Bucket(root, 0, TresureType::Gold, -520);
    game->buckets[1] = Bucket(root, 1, TresureType::Diamond, 520);
    game->leftButton = SideButton(root, "LeftButton", -820, game, true);
    game->rightButton = SideButton(root, "RightButton", 820, game, false);

    GameObject* chances = UI("Chances", root, {300, 80}, {-720, 470});
    auto* health = chances->AddComponent<ContraboChanceModule>();
    // The icons are named "1", "2" and so on because the chance module finds them by the number of
    // chances, and it switches their "on" child to light or dim them. The middle icon is k = 2, at
    // x 0; k = 1 is at -90 and k = 3 at 90.
    for (int k = 1; k <= health->Max_Health; ++k) {
        GameObject* icon = Picture(std::to_string(k).c_str(), chances, "contrabo_heart_off",
                                   {70, 70}, {float(k - 2) * 90, 0})
                               ->gameObject();
        Picture("on", icon, "contrabo_heart", {70, 70});
    }
    health->healthUiParentT = chances->transform();
    GameObject* heart = scene::Effect("HeartBreak", root);
    health->heartBreakParticle = heart;
    game->healthModule = health;

    GameObject* scoreGo = UI("Score", root, {300, 80}, {720, 470});
    auto* score = scoreGo->AddComponent<ContraboScoreModule>();
    score->scoreTextOutLine = Words("Outline", scoreGo, "0", 56, {300, 80});
    score->scoreText = Words("Text", scoreGo, "0", 52, {300, 80});
    game->scoreModule = score;

    GameObject* clock = UI("Clock", root, {240, 80}, {0, 400});
    auto* timer = clock->AddComponent<Timer>();
    timer->timeText = Words("TimeText", clock, "", 48, {240, 80});
    // The count-down activates the clock's children just before it starts the timer.
    timer->timeText->gameObject()->SetActive(false);
    game->timerModule = timer;
    game->progress = games_b::BuildProgressBar(root, "contrabo_progress_fill", {0, 480});

    GameObject* hintPanel =
        Picture("HintPanel", root, "contrabo_hint", {1000, 100}, {0, 200})->gameObject();
    // The text must stay a direct child of the panel, since the controller shows and hides the
    // hint through the text's parent.
    game->tutorialText = Words("HintText", hintPanel, "", 36, {980, 90});
    hintPanel->AddComponent<TutorialTextTweens>()->tutorialText = game->tutorialText;
    hintPanel->SetActive(false);

    GameObject* intro = Picture("IntroPanel", root, "contrabo_intro", {900, 300})->gameObject();
    // IntroductionPanel starts counting as soon as it is enabled, so the panel stays off until
    // EndTutorial shows it.
    intro->SetActive(false);
    auto* panel = intro->AddComponent<IntroductionPanel>();
    panel->textOutline = Words("Outline", intro, "", 84, {880, 200});
    panel->text = Words("Text", intro, "", 80, {880, 200});
    game->introPanelUI = intro;

    game->splatParticle = scene::Effect("Splash", root);
    game->gameFinishParticle =
        scene::Effect("FinishParticle", root)->GetComponent<engine::ParticleSystem>();

    BonusFinishPopup* popup = BuildBonusFinishPopup(root, FinishPopupVariant::Canvas);
    // ChooseFinishPanel lower-cases these names and compares them with the result of
    // FinishPanelOf, so "TimeUp" must match "timeup". All three start hidden and at most one is
    // shown.
    for (const char* face : {"Congratulation", "Consolation", "TimeUp"})
        Words(face, popup->gameObject(), face, 64, {800, 100}, {0, 200})
            ->gameObject()
            ->SetActive(false);
    game->finishPopup = popup->gameObject();
    kit->finishPopup = popup->gameObject();
    return root;
}

void RegisterContraboBonus() {
    engine::Resources::Register(kContraboTemplate, BuildContraboBonus);
}

}  // namespace client::contrabo
