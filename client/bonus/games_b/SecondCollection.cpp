/*
 * Registers the builders of a group of bonus games and holds small helpers those games can share.
 * RegisterSecondCollection hands over functions rather than finished objects, so a game's tree is
 * made when its builder is called. The helpers in games_b cover the usual start of a game: an
 * inactive root that carries a BonusKit, the kit's settings, the force-close timer and a progress
 * bar. Those that need the sound manager or the loader do nothing when it is absent.
 */
#include "client/bonus/games_b/SecondCollection.h"

#include "client/bonus/games_b/blorbix/BlorbixGame.h"
#include "client/bonus/games_b/fangmoor/FangmoorBonus.h"
#include "client/bonus/games_b/fruzzle/FruzzleBonus.h"
#include "client/bonus/games_b/glintmere/GlintmereBonus.h"
#include "client/bonus/games_b/howlridge/HowlridgeBonus.h"
#include "client/bonus/games_b/lanternis/LanternisBonus.h"
#include "client/bonus/games_b/opulenza/OpulenzaBonus.h"
#include "client/bonus/games_b/oraclyn/OraclynBonus.h"
#include "client/bonus/games_b/pawmont/PawmontBonus.h"
#include "client/bonus/games_b/railcoin/RailcoinBonus.h"
#include "client/bonus/games_b/sandglyph/SandglyphBonus.h"
#include "client/bonus/games_b/sombrita/SombritaBonus.h"
#include "client/bonus/games_b/yulemark/YulemarkBonus.h"
#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/core/AudioManager.h"
#include "client/core/SceneBuilding.h"
#include "engine/ui/Resources.h"

namespace client {

namespace games_b {

void PlaySfx(const std::string& name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(name);
}

// The root comes back inactive, so the caller can hang the game's parts on it before it is shown.
// The kit is added here, which lets SetUpKit find it on the same object.
engine::GameObject* BonusRoot(const char* name) {
    engine::GameObject* root = scene::ScreenCanvas(name, kSortingOrder);
    root->SetActive(false);
    root->AddComponent<BonusKit>();
    return root;
}

// A kit already held in the reference is kept, then one on the game's own object is looked for,
// and a new one is added as the last resort. The settings are written on every call, so a second
// call replaces the kind, screen, delay and score mode of the first.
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

// The bar is returned inactive, and the caller has to show it. Min and Max are bare markers at the
// two ends of the fill: the bar is 800 wide and centred, so they sit at -400 and 400 and must move
// if the width changes.
Progress* BuildProgressBar(engine::GameObject* parent, const char* fillSprite, engine::Vec2 pos) {
    auto* bar = scene::UI("Progress", parent, {800, 40}, pos);
    bar->SetActive(false);
    auto* progress = bar->AddComponent<Progress>();
    progress->progress = scene::Picture("Fill", bar, fillSprite, {800, 40});
    progress->minT = scene::UI("Min", bar, {1, 1}, {-400, 0})->rectTransform();
    progress->maxT = scene::UI("Max", bar, {1, 1}, {400, 0})->rectTransform();
    return progress;
}

}  // namespace games_b

void RegisterSecondCollection() {
    engine::Resources::Register(glintmere::kGlintmereTemplate, glintmere::BuildGlintmereBonus);
    engine::Resources::Register(fruzzle::kFruzzleTemplate, fruzzle::BuildFruzzleBonus);
    engine::Resources::Register(pawmont::kPawmontTemplate, pawmont::BuildPawmontBonus);
    engine::Resources::Register(howlridge::kHowlridgeTemplate, howlridge::BuildHowlridgeBonus);
    engine::Resources::Register(railcoin::kRailcoinTemplate, railcoin::BuildRailcoinBonus);
    engine::Resources::Register(fangmoor::kFangmoorTemplate, fangmoor::BuildFangmoorBonus);
    engine::Resources::Register(lanternis::kLanternisTemplate, lanternis::BuildLanternisBonus);
    engine::Resources::Register(oraclyn::kOraclynTemplate, oraclyn::BuildOraclynBonus);
    engine::Resources::Register(opulenza::kOpulenzaTemplate, opulenza::BuildOpulenzaBonus);
    engine::Resources::Register(sandglyph::kSandglyphTemplate, sandglyph::BuildSandglyphBonus);
    engine::Resources::Register(sombrita::kSombritaTemplate, sombrita::BuildSombritaBonus);
    engine::Resources::Register(yulemark::kYulemarkTemplate, yulemark::BuildYulemarkBonus);
    // This game is a scene of its own, so it goes to the scene manager and not to the resource
    // table like the twelve above.
    blorbix::RegisterBlorbixScene();
}

// Only one game code has extra parts; for any other the root is left as it is.
void BuildSecondCollectionSlotExtras(engine::GameObject* root, const std::string& gameCode) {
    if (gameCode == "RLCN") railcoin::BuildRailcoinSlotExtras(root);
}

}  // namespace client
