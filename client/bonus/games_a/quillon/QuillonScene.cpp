/*
 * Builds the door game's object tree and hands its parts to RewardManager. Doors go into sloats
 * and tags into priceListItems, while the animation components get their texts, images, clips and
 * curves here. RewardManager later looks up the prize behind a door by the child name Reward, so
 * that name ties the two together.
 */
#include "client/bonus/games_a/quillon/QuillonScene.h"

#include <string>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_a/quillon/QuillonRewardManager.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"

namespace client::quillon {

namespace {

using engine::GameObject;
using scene::Clips;
using scene::Picture;
using scene::UI;
using scene::Words;

// The offsets below centre exactly three doors: (n - 2) * 380 gives -380, 0 and 380. Another count
// needs another formula.
constexpr int kDoors = 3;

}  // namespace

GameObject* BuildQuillonBonus() {
    BonusKit* kit = nullptr;
    // Has to fill kit, which is dereferenced at the end for the finish pop-up.
    GameObject* root = scene::BonusScene("QuillonBonus", "quillon_street", &kit);
    auto* game = scene::AddBonusGame<RewardManager>(root);

    GameObject* doors = UI("Doors", root, {1200, 600}, {-250, -60});
    for (int n = 1; n <= kDoors; ++n) {
        BonusTapTarget* door = scene::TapTarget("Door_" + std::to_string(n), doors, "quillon_door",
                                                {300, 480}, {float(n - 2) * 380, 0});
        scene::Skeleton(door->gameObject(), {"Door_Open", "Door_Close"}, 0.6f);
        GameObject* reward = UI("Reward", door->gameObject(), {260, 400});
        auto* rewardSkeleton = reward->AddComponent<engine::SkeletonAnimation>();
        // Any reward can come up behind any door, the zombie included, so each door gets all seven
        // clips.
        for (int id = 0; id <= 6; ++id)
            rewardSkeleton->clipLengths[GetRewardAnimationName(RewardId(id))] = 1;
        engine::Text* revealText = Words("RevealText", reward, "", 40, {300, 60}, {0, 260});
        // On the door, which is there from the start, so the label starts hidden.
        auto* reveal = door->gameObject()->AddComponent<TextAnimationController>();
        reveal->text = revealText;
        // The clip name is read from the component, so the clip registered and the name it holds
        // are the same string.
        reveal->anim = Clips(revealText->gameObject(), {reveal->animationClipName}, 1);
        // Hides the reward together with the label under it until a tap switches this object on.
        reward->SetActive(false);
        game->sloats.emplace_back(door->gameObject());
    }
    GameObject* prices =
        Picture("PriceList", root, "quillon_price_list", {420, 700}, {700, -40})->gameObject();
    // Starts at 1, as a zombie has no prize and no tag. Rows are 105 apart, from y 260 for id 1
    // down to -265 for id 6.
    for (int id = 1; id <= 6; ++id) {
        const std::string name = std::string("Tag_") + RewardName(RewardId(id));
        GameObject* tag = UI(name.c_str(), prices, {380, 100}, {0, 260 - float(id - 1) * 105});
        auto* item = tag->AddComponent<PriceTagItem>();
        item->rewardId = RewardId(id);
        item->rewardSprite =
            Picture("RewardItem", tag, "quillon_reward_item", {80, 80}, {-130, 0})->transform();
        // Each tag's collected mark wipes on its own material.
        engine::Image* mark =
            Picture("CollectedMark", tag, "quillon_collected", {90, 90}, {-130, 0});
        mark->material = std::make_shared<engine::Material>("quillon_arc");
        mark->material->SetInt("_Arc1", 360);
        // Image and tag hold the same material object, so a change of the arc through angleMAT
        // shows on this mark.
        item->angleMAT = mark->material;
        item->priceText = Words("Price", tag, "", 36, {240, 60}, {60, 0});
        game->priceListItems.emplace_back(item);
    }
    auto* bounce = prices->AddComponent<FeedBackBounceAnimation>();
    // Grows to 1.3 halfway and ends at 1, so the picture returns to its old size. At the default
    // speed of 2 this takes half a second.
    bounce->animCurve = engine::AnimationCurve({{0, 1, 0, 0}, {0.5f, 1.3f, 0, 0}, {1, 1, 0, 0}});
    game->feedBackAnimation = bounce;
    auto* flight = UI("PrizeFlight", root, {10, 10})->AddComponent<RewardFeedBackAnimation>();
    flight->speedCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Zero from start to end, so the path bends through curveY alone.
    flight->curveX = engine::AnimationCurve::Linear(0, 0, 1, 0);
    // An arc upwards on the way to the tag.
    flight->curveY = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 120, 0, 0}, {1, 0, 0, 0}});
    flight->rewardTrail = scene::Effect("RewardTrail", flight->gameObject());
    flight->rewardCollectEffect = scene::Effect("RewardCollect", flight->gameObject());
    game->rewardFeedBackAnimation = flight;

    // The set's lamps over the doors.
    auto* lamps = root->AddComponent<LightBlinkAnimation>();
    GameObject* lampRow = UI("Lamps", root, {1200, 60}, {-250, 250});
    // Centres at -450, -150, 150 and 450, even about the row's middle, which shares x -250 with
    // the doors.
    for (int n = 1; n <= 4; ++n)
        lamps->lamp.emplace_back(Picture(("Lamp_" + std::to_string(n)).c_str(), lampRow,
                                         "quillon_lamp", {50, 50}, {float(n) * 300 - 750, 0})
                                     ->gameObject());
    // Placeholder texts; RewardManager's Start replaces them through SetUi.
    game->gtText = Words("Tokens", root, "TOKENS: 0.00", 44, {500, 60}, {-600, 470});
    game->chnaceText = Words("Stage", root, "STAGE: 1/1", 44, {400, 60}, {0, 470});
    auto* title = root->AddComponent<StageTextAnimation>();
    title->text = Words("StageTitle", root, "", 52, {500, 70}, {-250, 330});
    title->anim = Clips(title->text->gameObject(), {title->clip}, 1);
    game->stageTextAnimation = title;
    game->tutorialText = Words("Hint", root, "TAP A DOOR", 40, {500, 60}, {-250, -400});
    engine::Image* red = Picture("RedImage", root, "quillon_red", {1920, 1080});
    // Partly clear, so the set stays visible behind the red.
    red->color = {1, 0, 0, 0.4f};
    auto* redScreen = red->gameObject()->AddComponent<UIRedImageAnimation>();
    redScreen->redImage = red;
    redScreen->anim = Clips(red->gameObject(), {redScreen->animClip}, 1);
    game->redImageAnimation = redScreen;

    scene::KitFinishPopup(root, *kit);
    return root;
}

void RegisterQuillonBonus() {
    // Hands over the function itself, not a built tree.
    engine::Resources::Register(kQuillonTemplate, BuildQuillonBonus);
}

}  // namespace client::quillon
