#include "client/bonus/games_a/quillon/QuillonScene.h"

#include <string>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_a/quillon/QuillonRewardManager.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Resources.h"

namespace client::quillon {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::UI;
using scene::Words;

constexpr int kDoors = 3;

}  // namespace

GameObject* BuildQuillonBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusRoot("QuillonBonus", &kit);
    Picture("Background", root, "quillon_street", {1920, 1080});
    auto* game = root->AddComponent<RewardManager>();
    game->bonusKit = kit;

    GameObject* doors = UI("Doors", root, {1200, 600}, {-250, -60});
    for (int n = 1; n <= kDoors; ++n) {
        BonusTapTarget* door = scene::TapTarget("Door_" + std::to_string(n), doors, "quillon_door",
                                                {300, 480}, {float(n - 2) * 380, 0});
        auto* skeleton = door->gameObject()->AddComponent<engine::SkeletonAnimation>();
        skeleton->clipLengths["Door_Open"] = 0.6f;
        skeleton->clipLengths["Door_Close"] = 0.6f;
        GameObject* reward = UI("Reward", door->gameObject(), {260, 400});
        auto* rewardSkeleton = reward->AddComponent<engine::SkeletonAnimation>();
        for (int id = 0; id <= 6; ++id)
            rewardSkeleton->clipLengths[GetRewardAnimationName(RewardId(id))] = 1;
        Words("RevealText", reward, "", 40, {300, 60}, {0, 260})->gameObject()->SetActive(false);
        reward->SetActive(false);
        game->sloats.emplace_back(door->gameObject());
    }
    GameObject* prices =
        Picture("PriceList", root, "quillon_price_list", {420, 700}, {700, -40})->gameObject();
    for (int id = 1; id <= 6; ++id) {
        const std::string name = std::string("Tag_") + RewardName(RewardId(id));
        GameObject* tag = UI(name.c_str(), prices, {380, 100}, {0, 260 - float(id - 1) * 105});
        Picture("RewardItem", tag, "quillon_reward_item", {80, 80}, {-130, 0});
        game->priceTags.emplace_back(Words("Price", tag, "", 36, {240, 60}, {60, 0}));
    }
    game->gtText = Words("Tokens", root, "TOKENS: 0.00", 44, {500, 60}, {-600, 470});
    game->chnaceText = Words("Stage", root, "STAGE: 1/1", 44, {400, 60}, {0, 470});
    game->stageText = Words("StageTitle", root, "", 52, {500, 70}, {-250, 330});
    game->tutorialText = Words("Hint", root, "TAP A DOOR", 40, {500, 60}, {-250, -400});
    engine::Image* red = Picture("RedImage", root, "quillon_red", {1920, 1080});
    red->color = {1, 0, 0, 0.4f};
    red->gameObject()->SetActive(false);
    game->redImage = red->gameObject();

    BonusFinishPopup* popup = BuildBonusFinishPopup(root, FinishPopupVariant::Canvas);
    kit->finishPopup = popup->gameObject();
    return root;
}

void RegisterQuillonBonus() {
    engine::Resources::Register(kQuillonTemplate, BuildQuillonBonus);
}

}  // namespace client::quillon
