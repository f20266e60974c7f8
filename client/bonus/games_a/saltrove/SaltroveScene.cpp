/*
 * Builds the ring toss scene in code and registers its builder under the template path. The
 * builder creates the root and the manager, then lays out buckets, ring, star, texts and dark
 * overlay, and hands each to the manager's fields. The manager later finds some bucket children by
 * name, so those names are part of the contract between the two.
 */
#include "client/bonus/games_a/saltrove/SaltroveScene.h"

#include <string>

#include "client/bonus/frame/BonusEffects.h"
#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_a/saltrove/SaltroveBonusManager.h"
#include "client/core/SceneBuilding.h"
#include "engine/ui/Resources.h"

namespace client::saltrove {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::UI;
using scene::Words;

constexpr int kBuckets = 8;
constexpr engine::Vec2 kBucketSize{180, 200};

}  // namespace

GameObject* BuildSaltroveBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("SaltroveBonus", "saltrove_beach", &kit);
    auto* game = scene::AddBonusGame<SaltroveBonusManager>(root);

    GameObject* buckets = UI("Buckets", root, {1600, 700}, {0, -80});
    for (int n = 1; n <= kBuckets; ++n) {
        // Three in front, five behind.
        const bool front = n <= 3;
        // The front row lands at x = -420, 0 and 420, the back row at -600 to 600 in steps of 300.
        // The front places must be pushed first, because the manager treats its first three slots
        // as the front group.
        const engine::Vec3 place = front ? engine::Vec3{float(n - 2) * 420, -200, 0}
                                         : engine::Vec3{float(n - 6) * 300, 120, 0};
        game->transPositionList.push_back(place);
        BonusTapTarget* bucket =
            scene::TapTarget("Bucket_" + std::to_string(n), buckets, "saltrove_bucket", kBucketSize,
                             {place.x, place.y});
        GameObject* go = bucket->gameObject();
        // SaltroveBonusManager looks up "RingTrans" and "RewardObject" by these exact names; if
        // they differ, the ring does not fly to the bucket or the item stays hidden.
        UI("RingTrans", go, {10, 10}, {0, 60});
        GameObject* reward = UI("RewardObject", go, {200, 160});
        reward->SetActive(false);
        Words("Item", reward, "", 30, {200, 60}, {0, -60});
        game->bucketItemList.emplace_back(go);
    }

    GameObject* ringRest = UI("RingRest", root, {10, 10}, {0, -460});
    GameObject* ring = UI("Ring", ringRest, {160, 60});
    Picture("RingArt", ring, "saltrove_ring", {160, 60});
    game->ringObject = ring->AddComponent<RingObjectScript>();

    GameObject* star = Picture("StarTemplate", root, "saltrove_star", {40, 40})->gameObject();
    // The template stays hidden; StarFlight activates only its copies.
    star->SetActive(false);
    game->starObject = star;
    game->starTargetPoint = UI("StarTarget", root, {10, 10}, {700, 420});

    Words("ChancesTitle", root, "CHANCES", 36, {300, 50}, {-700, 470});
    // The zeros here and in the tokens label are placeholders that the manager's Start overwrites.
    game->chancesText = Words("Chances", root, "0", 56, {300, 70}, {-700, 410});
    Words("TokensTitle", root, "TOKENS", 36, {300, 50}, {700, 470});
    game->tokensText = Words("Tokens", root, "0.00", 56, {360, 70}, {700, 410});
    game->msgText = Words("Message", root, "TAP A BUCKET TO TOSS THE RING", 40, {900, 60}, {0, 300})
                        ->gameObject();
    engine::Image* dark = Picture("BlackBg", root, "saltrove_dark", {1920, 1080});
    dark->color = {0, 0, 0, 0.6f};
    // Hidden until the last toss is over, when Toss switches it on before finishing.
    dark->gameObject()->SetActive(false);
    game->blackBg = dark->gameObject();

    scene::KitFinishPopup(root, *kit);
    return root;
}

void RegisterSaltroveBonus() {
    engine::Resources::Register(kSaltroveTemplate, BuildSaltroveBonus);
}

}  // namespace client::saltrove
