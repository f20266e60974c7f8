/*
 * Holds what differs from one slot game to the next: the controller class, the theme objects and
 * the pop-ups that only some games have. The scene builder calls in twice, early for the
 * controller and again once reels and pop-ups exist, because the extras look those up under the
 * root by name or type. Other code can add a part for a game code through a registry, and it must
 * do so before that game's scene is built. A code without an entry here gets the plain controller
 * and no extras.
 */
#include <initializer_list>
#include <map>
#include <utility>

#include "client/core/SceneBuilding.h"
#include "client/slots/HornsteadSlotController.h"
#include "client/slots/RajmoraSlotController.h"
#include "client/slots/SlotData.h"
#include "client/slots/SlotGamePopups.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotScene.h"
#include "client/slots/SlotSceneParts.h"
#include "client/slots/SlotThemeAnimations.h"
#include "engine/anim/SkeletonAnimation.h"

namespace client {

using engine::GameObject;

namespace {

constexpr const char* kRajmoraBonusCodes[] = {"RJMR_WHEEL", "RJMR_DUEL", "RJMR_PICK"};

// Rajmora's bonus symbols animate as the one "BONUS" symbol, which no server code names.
void AddDynamicBonusSymbol(GameObject* root) {
    // Inactive objects are included because the root is not yet active. If the setter or the
    // templates are missing, the game keeps its ordinary symbols.
    SlotIconSetter* setter = root->GetComponentInChildren<SlotIconSetter>(true);
    GameObject* templates = root->Find("WinSymbolTemplates");
    if (!setter || !templates) return;
    // The existing loader is moved into a wrapper that runs it first and then fills in the bonus
    // symbol, so the symbol is written again after every load. The wrapper may run long after this
    // function, so it checks the templates and the slot data each time.
    auto content = std::move(setter->symbolContent);
    setter->symbolContent = [content = std::move(content),
                             templates = engine::Ref<GameObject>(templates)](SlotIconSetter& s) {
        if (content) content(s);
        if (!templates || !s.slotDataSO) return;
        SymbolData& bonus = s.slotDataSO->dynamicBonusSymbol;
        bonus.symbolName = bonus.symbolCode = bonus.normalIcon = "BONUS";
        bonus.blurIcon = "BONUS_blur";
        bonus.isDynamicBonus = true;
        bonus.slotWinSymbolObject = BuildWinSymbolTemplate("BONUS", templates.get());
    };
    // Called after the wrapper is installed, so that this load already goes through it.
    setter->LoadSymbolContent();
}

void BuildRajmoraExtras(GameObject* root, RajmoraSlotController* controller) {
    AddDynamicBonusSymbol(root);
    GameObject* canvas = root->Find("PopupCanvas");
    if (!canvas) return;
    // Each pop-up is stored beside its server code, and its object is named after it, as in
    // BonusPopup_RJMR_WHEEL. Without a pop-up canvas none are made, though the bonus symbol is
    // still added.
    for (const char* code : kRajmoraBonusCodes) {
        SlotGameBonusPopup* popup = BuildSlotBonusPopup(canvas, std::string("BonusPopup_") + code);
        controller->bonusWinPopupList.push_back({code, popup});
    }
}

// Every listed clip is given a length of 2 seconds. The names are lookup keys, so they must match
// letter for letter what the handlers play, odd spellings included.
engine::SkeletonAnimation* ThemeSkeleton(const char* name, GameObject* parent,
                                         std::initializer_list<const char*> clips) {
    auto* skeleton = GameObject::Create(name, parent)->AddComponent<engine::SkeletonAnimation>();
    for (const char* clip : clips) skeleton->clipLengths[clip] = 2.0f;
    return skeleton;
}

// The bank's door behind the reels and its character beside them.
void BuildVaultrixTheme(GameObject* root) {
    auto* theme = GameObject::Create("VaultrixTheme", root);
    auto* handler = theme->AddComponent<VaultrixCharacterHandler>();
    handler->skeletonAnimationBg =
        ThemeSkeleton("Background", theme, {"bg_Door_open", "Bg_Idel_animation"});
    handler->skeletonAnimationCharacter =
        ThemeSkeleton("Character", theme, {"Ch_Happy_Animation", "Ch_Idle_Animation"});
}

// The magician's stage behind the reels: confetti on every feature.
void BuildRingmoraTheme(GameObject* root) {
    auto* theme = GameObject::Create("RingmoraTheme", root);
    auto* handler = theme->AddComponent<Ringmora_Background_Animation_Handler>();
    handler->bgAnim = ThemeSkeleton("Background", theme, {"animation", "animation2"});
    handler->characterIdleObj = GameObject::Create("CharacterIdle", theme);
    handler->characterAnimObj = GameObject::Create("CharacterAnim", theme);
    // The idle object starts visible and the animated one hidden, so the two do not show together
    // at the start.
    handler->characterAnimObj->SetActive(false);
}

// The character beside the reels: it throws coins, and dances on free spins and a bonus.
void BuildCloverkinTheme(GameObject* root) {
    engine::SkeletonAnimation* character =
        ThemeSkeleton("CloverkinCharacter", root, {"coin_throw", "dance_with_throw", "dance"});
    character->gameObject()->AddComponent<CloverkinCharacterScript>();
}

// The bezel lights and the train over the reels.
void BuildRailcoinTheme(GameObject* root) {
    using scene::UI;
    auto* theme = UI("RailcoinTheme", root, {1920, 1080});
    auto* lights = theme->AddComponent<RailcoinLightController>();
    auto* bezel = UI("Bezel", theme, {1920, 1080})->AddComponent<engine::SkeletonAnimation>();
    // The clip names are read from the light controller's own fields, so it must be added before
    // the bezel gets its lengths.
    bezel->clipLengths = {{lights->clip_1, 1.0f}, {lights->clip_2, 1.0f}, {lights->clip_3, 1.0f}};
    lights->lightController = bezel;
    auto* train =
        UI("Train", theme, {400, 200}, {0, 460})->AddComponent<engine::SkeletonAnimation>();
    train->clipLengths = {{"Train", 1.0f}};
    lights->trainController = train;
}

// The map is created on first use, so registering works even from another file's static
// initialiser, whatever order those run in.
std::map<std::string, SlotScenePart, std::less<>>& ScenePartsByCode() {
    static std::map<std::string, SlotScenePart, std::less<>> parts;
    return parts;
}

}  // namespace

// A second registration for the same code replaces the first. The function is called without a
// null check, so it must be a real one.
void RegisterSlotScenePart(const std::string& gameCode, SlotScenePart build) {
    ScenePartsByCode()[gameCode] = build;
}

// Codes are compared exactly, and the two special classes are returned as their base type;
// BuildSlotGameExtras recovers them by cast.
SlotController* AddSlotController(GameObject* root, const std::string& gameCode) {
    if (gameCode == "HRNS") {
        auto* controller = root->AddComponent<HornsteadSlotController>();
        controller->featureView = root->AddComponent<HornsteadFeatureView>();
        return controller;
    }
    if (gameCode == "RJMR") return root->AddComponent<RajmoraSlotController>();
    return root->AddComponent<SlotController>();
}

void BuildSlotGameExtras(GameObject* root, SlotController* controller,
                         const std::string& gameCode) {
    if (gameCode == "VLTX") BuildVaultrixTheme(root);
    if (gameCode == "RNGM") BuildRingmoraTheme(root);
    if (gameCode == "CLVK") BuildCloverkinTheme(root);
    if (gameCode == "RLCN") BuildRailcoinTheme(root);
    // Runs after the theme, so a registered part can find the theme's objects under the root.
    if (auto part = ScenePartsByCode().find(gameCode); part != ScenePartsByCode().end())
        part->second(root);
    // The choice goes by the controller's class, not by the code. A null controller fails both
    // casts and skips this step, while themes and registered parts are still built. The pop-up is
    // looked up by path, so the pop-ups must exist by now.
    if (auto* hornstead = dynamic_cast<HornsteadSlotController*>(controller)) {
        if (GameObject* popup = root->Find("PopupCanvas/MultiplierWinPopup"))
            hornstead->multiplierWinPopup = popup->GetComponent<SlotGameMultiplierWinPopup>();
    } else if (auto* rajmora = dynamic_cast<RajmoraSlotController*>(controller)) {
        BuildRajmoraExtras(root, rajmora);
    }
}

}  // namespace client
