/*
 * Shared building blocks for bonus games: sound, kit set-up, the force close and a progress bar.
 * The sound and force-close helpers look up a global instance on each call and do nothing when
 * there is none.
 */
#include "client/bonus/frame/BonusSceneParts.h"

#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/core/AudioManager.h"
#include "client/core/SceneBuilding.h"

namespace client {

namespace games_b {

void PlaySfx(const std::string& name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(name);
}

// Looks for the kit in the caller's reference first, then on the game's object, and adds one only
// when both fail. The result is stored back through kit, so a later call reuses it instead of
// adding a second. The four settings are overwritten on every call.
BonusKit* SetUpKit(engine::Behaviour& game, engine::Ref<BonusKit>& kit, BONUS_TYPE kind,
                   const engine::Ref<engine::GameObject>& finishScreen, float delay,
                   BonusKit::FinishScore score) {
    if (!kit) kit = game.GetComponent<BonusKit>();
    if (!kit) kit = game.gameObject()->AddComponent<BonusKit>();
    kit->bonusType = kind;
    kit->finishPopup = finishScreen;
    kit->finishPopupDelay = delay;
    kit->finishScore = score;
    return kit.get();
}

void RearmForceCloseForPlay(float playSeconds) {
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->StartPlayForceClose(playSeconds);
}

Progress* BuildProgressBar(engine::GameObject* parent, const char* fillSprite, engine::Vec2 pos) {
    auto* bar = scene::UI("Progress", parent, {800, 40}, pos);
    bar->SetActive(false);
    auto* progress = bar->AddComponent<Progress>();
    progress->progress = scene::Picture("Fill", bar, fillSprite, {800, 40});
    // The bar is 800 wide and centred, so x = -400 and x = 400 are its left and right ends.
    progress->minT = scene::UI("Min", bar, {1, 1}, {-400, 0})->rectTransform();
    progress->maxT = scene::UI("Max", bar, {1, 1}, {400, 0})->rectTransform();
    return progress;
}

}  // namespace games_b

}  // namespace client
