/*
 * Assembles the locker-picking bonus scene in code and registers its builder. Small helpers make
 * images, labels and the locker and coin templates, and the builder wires the results into
 * Vaultrix_BonusGame and its coin effect. The kKinds table drives the clip names, clip lengths and
 * coin templates, so one row describes a reward kind throughout. Templates are left inactive, and
 * no lockers are placed in the grid here.
 */
#include "client/bonus/games_a/vaultrix/VaultrixScene.h"

#include <string>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_a/vaultrix/Vaultrix_BonusGame.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client::vaultrix {

namespace {

using engine::GameObject;
using engine::SkeletonAnimation;
using scene::Stretch;
using scene::UI;

// Sizes both the locker template and the grid cell, so the two stay equal.
constexpr engine::Vec2 kLockerSize{230, 200};

// The clips of each reward kind, with their lengths (content values).
struct KindClips {
    Vaultrix_Reward_Enum kind;
    const char* name;
    float openLength;
};
// Coin templates and animation data are appended in this order, so moving a row moves its entry in
// both lists. Only the animation entries carry their kind as a value.
constexpr KindClips kKinds[] = {
    {Vaultrix_Reward_Enum::Notes, "Notes", 0.8f},
    {Vaultrix_Reward_Enum::Gold, "Gold", 0.8f},
    {Vaultrix_Reward_Enum::Diamond, "Diamond", 1.0f},
};

// The skeletons' length tables and the game's animation data both take clip names from these three
// helpers, which keeps them matching. Gold, for example, gives "Open_Gold", "Opened_Gold" and
// "Reward_Gold".
std::string OpenClip(const KindClips& k) {
    return std::string("Open_") + k.name;
}
std::string OpenedClip(const KindClips& k) {
    return std::string("Opened_") + k.name;
}
std::string RewardClip(const KindClips& k) {
    return std::string("Reward_") + k.name;
}

// Raycasts are off by default so that decorative pictures do not catch presses meant for what lies
// beneath them.
engine::Image* AddImage(GameObject* go, const char* sprite, bool raycastTarget = false) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Text* Label(const char* name, GameObject* parent, const std::string& text, int size,
                    engine::Vec2 box, engine::Vec2 pos) {
    auto* label = UI(name, parent, box, pos)->AddComponent<engine::Text>();
    label->SetFontSize(size);
    label->SetText(text);
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

// A locker: the button that takes the pick, its closed look, its idle skeleton (which also
// plays the opening) and the reward it holds.
GameObject* LockerTemplate(GameObject* root) {
    auto* locker = UI("LockerTemplate", root, kLockerSize);
    // Stays inactive because it serves as a pattern, handed to the game as lockerTemplate.
    locker->SetActive(false);
    // The frame sits on the same object as the Button and is the locker's only image set to take
    // raycasts, so a press on the closed look still reaches the button.
    AddImage(locker, "vaultrix_locker_frame", true);
    locker->AddComponent<engine::Button>();
    AddImage(Stretch(GameObject::CreateUI("Default", locker)), "vaultrix_locker_closed");

    auto* idleObject = Stretch(GameObject::CreateUI("Idle", locker));
    idleObject->SetActive(false);
    auto* idle = idleObject->AddComponent<SkeletonAnimation>();
    idle->clipLengths["Idle"] = 1.5f;
    // The opening and opened clips are registered on this skeleton, next to "Idle", because the
    // locker itself plays them; the reward's clips go on the separate skeleton below.
    for (const KindClips& k : kKinds) {
        idle->clipLengths[OpenClip(k)] = k.openLength;
        idle->clipLengths[OpenedClip(k)] = 1.0f;
    }
    idle->loop = true;
    idle->SetAnimationName("Idle");

    auto* rewardHolder = Stretch(GameObject::CreateUI("Reward", locker));
    // Hidden at first, so that a closed locker does not show its reward.
    rewardHolder->SetActive(false);
    auto* reward =
        UI("RewardAnimation", rewardHolder, {160, 120})->AddComponent<SkeletonAnimation>();
    for (const KindClips& k : kKinds) reward->clipLengths[RewardClip(k)] = 1.0f;
    return locker;
}

// One coin look per child; each coin shows one of them.
GameObject* CoinTemplate(GameObject* root, const KindClips& k) {
    auto* coin = UI((std::string("Coin_") + k.name).c_str(), root, {48, 48});
    coin->SetActive(false);
    // Looks count from 1, and the number ends both the child's name and its sprite: Gold gives
    // "vaultrix_coin_Gold1" and "vaultrix_coin_Gold2".
    for (int look = 1; look <= 2; ++look) {
        const std::string sprite = std::string("vaultrix_coin_") + k.name + std::to_string(look);
        auto* child = UI(("Look" + std::to_string(look)).c_str(), coin, {48, 48});
        child->AddComponent<engine::Image>()->sprite = sprite;
        child->GetComponent<engine::Image>()->raycastTarget = false;
    }
    return coin;
}

}  // namespace

GameObject* BuildVaultrixBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusRoot("VaultrixBonus", &kit);
    auto* game = scene::AddBonusGame<Vaultrix_BonusGame>(root);

    auto* background = Stretch(GameObject::CreateUI("Background", root));
    AddImage(background, "vaultrix_background");
    game->bgRect = background->rectTransform();

    // Three columns of four lockers: the idle wave runs down the diagonals.
    auto* container = UI("LockerContainer", root, {730, 845}, {-300, -20});
    auto* grid = container->AddComponent<engine::GridLayoutGroup>();
    // The container fits the grid exactly: three cells of 230 with two gaps of 20 make 730, and
    // four of 200 with three gaps of 15 make 845. A change to cell size, spacing or column count
    // needs a new container size.
    grid->cellSize = kLockerSize;
    grid->spacing = {20, 15};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = Vaultrix_BonusGame::kColumns;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    game->containerRect = container->rectTransform();

    auto* grey = UI("GreyOutLocker", root, {760, 875}, {-300, -20});
    grey->SetActive(false);
    // The grey sheet shares the container's centre and is 30 units larger each way, a margin of 15
    // per side. It takes raycasts, so while active it can catch presses meant for the lockers.
    auto* greyImage = AddImage(grey, "vaultrix_grey", true);
    greyImage->color = {0.2f, 0.2f, 0.2f, 0.6f};
    // The group starts fully transparent, separate from the image's own 0.6 alpha, so a fade of
    // the group to 1 ends at 0.6 and not at solid grey.
    grey->AddComponent<engine::CanvasGroup>()->alpha = 0;
    game->greayOutLocker = grey;

    auto* panel = UI("InfoPanel", root, {600, 700}, {560, 0});
    AddImage(panel, "vaultrix_info_panel");
    Label("ChancesTitle", panel, "PICKS LEFT", 40, {500, 60}, {0, 260});
    game->chancesValueText = Label("ChancesValue", panel, "0", 72, {400, 100}, {0, 180});
    auto* tokenPanel = UI("TokenPanel", panel, {500, 180}, {0, -20});
    AddImage(tokenPanel, "vaultrix_token_panel");
    game->tokenValueText = Label("TokenValue", tokenPanel, "0", 72, {460, 120}, {0, 0});
    // The coins fly here; its parent, the token panel, takes the punch.
    auto* coinTarget = UI("CoinTarget", tokenPanel, {10, 10});
    // The effect's template list is still empty here; the loop over kKinds below fills it.
    auto* coins = coinTarget->AddComponent<Vaultrix_CoinEffect>();
    game->coinEffect = coins;
    game->tutorialText =
        Label("TutorialText", panel, "PICK A LOCKER", 44, {540, 80}, {0, -250})->gameObject();

    game->lockerTemplate = LockerTemplate(root);
    for (const KindClips& k : kKinds) {
        coins->coinTemplates.emplace_back(CoinTemplate(root, k));
        // The order of the three names is fixed by LockerAnimation: opening, opened loop, reward
        // loop. Swapping them would still compile, as all are plain strings.
        game->LockerAnimationsData.push_back({k.kind, {OpenClip(k), OpenedClip(k), RewardClip(k)}});
    }
    auto* amount = UI("RewardAmountTemplate", root, {220, 70});
    amount->SetActive(false);
    // The text sits on a child, so code using the template has to look below its root for the
    // label.
    Label("Amount", amount, "+0.00", 48, {220, 70}, {0, 0});
    game->rewardTemplate = amount;

    // Needs the kit that BonusRoot handed back through the pointer, which is dereferenced here
    // without a check.
    game->collectRewardPopupObj = scene::KitFinishPopup(root, *kit)->gameObject();
    kit->finishPopupDelay = Vaultrix_BonusGame::kCollectPopupDelay;
    return root;
}

void RegisterVaultrixBonus() {
    engine::Resources::Register(kVaultrixTemplate, BuildVaultrixBonus);
}

}  // namespace client::vaultrix
