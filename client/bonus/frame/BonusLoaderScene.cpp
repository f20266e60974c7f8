/*
 * Assembles a slot scene's bonus loader and supplies the table of bonus games it can open.
 * BuildBonusLoader first makes sure Resources knows the factories for the transition and the
 * return pop-up, because the loader and its entries refer to both by path string and not by
 * object. It then creates the loader object under the scene's root and fills the loader's fields.
 * The slot's game code decides which entries go into the list; the rest is built the same way for
 * each slot.
 */
#include "client/bonus/frame/BonusLoaderScene.h"

#include <vector>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/LuckBasedView.h"
#include "client/bonus/frame/SkillBasedView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

using engine::GameObject;
using Entry = BonusGameLoader::BonusGameData;
constexpr BONUS_TYPE kLuck = BONUS_TYPE::LUCK_BASED;
constexpr BONUS_TYPE kSkill = BONUS_TYPE::SKILL_BASED;

// Over the slot's pop-ups, under the busy overlay.
constexpr int kTransitionSortingOrder = 800;
// Higher than the transition's 800, so the return pop-up lies over the transition if both are up.
constexpr int kReturnPopupSortingOrder = 850;

}  // namespace

std::vector<Entry> SlotBonusList(const std::string& gameCode) {
    const char* t = kBonusTransitionTemplate;
    if (gameCode == "VLTX") return {{"VLTX_LOCKER", "BonusGames/Vaultrix", kLuck, t}};
    // The first collection: one bonus game per slot.
    static const std::pair<const char*, Entry> kFirstCollection[] = {
        {"BRMV", {"BRMV_WHEEL", "BonusGames/Brimvale", kLuck, t}},
        {"SLTR", {"SLTR_BUCKET", "BonusGames/Saltrove", kLuck, t}},
        {"RNGM", {"RNGM_CARDS", "BonusGames/Ringmora", kLuck, t}},
        {"MDWK", {"MDWK_HENS", "BonusGames/Meadowick", kLuck, t}},
        {"DPMW", {"DPMW_SHELLS", "BonusGames/Deepmaw", kLuck, t}},
        {"HVRA", {"HVRA_COMB", "BonusGames/Hivora", kLuck, t}},
        {"QLLN", {"QLLN_DOORS", "BonusGames/Quillon", kLuck, t}},
        {"GRVL", {"GRVL_BOXES", "BonusGames/Grovelin", kLuck, t}},
        {"LMFS", {"LMFS_DRINKS", "BonusGames/Lumfest", kLuck, t}},
    };
    // The table is built on the first call that gets this far and then kept. A match returns a
    // one-element list holding a copy, so callers may change their list without touching the
    // table.
    for (const auto& [code, entry] : kFirstCollection)
        if (gameCode == code) return {entry};
    // Hornstead's wild multiplier is played by its slot controller, not by a bonus game.
    if (gameCode == "RJMR")
        return {
            {"RJMR_WHEEL", "BonusGames/RajmoraWheel", kLuck, t},
            {"RJMR_DUEL", "BonusGames/RajmoraDuel", kLuck, t},
            {"RJMR_PICK", "", kLuck, t}};
    if (gameCode == "PLOV") return {{"PLOV_BONUS", "", kLuck, t}};
    if (gameCode == "DWQ") return {{"DWQ_BONUS", "", kLuck, t}};
    // The second collection.
    if (gameCode == "PWMT") return {{"PWMT_DIG", "BonusGames/Pawmont", kLuck, t}};
    // The type goes with the single entry, not with the collection: this group mixes kSkill and
    // kLuck, so a new line has to pick its own.
    if (gameCode == "HWLR") return {{"HWLR_CATCH", "BonusGames/Howlridge", kSkill, t}};
    if (gameCode == "RLCN") return {{"RLCN_PATTERN", "BonusGames/Railcoin", kSkill, t}};
    if (gameCode == "FNGM") return {{"FNGM_COFFIN", "BonusGames/Fangmoor", kLuck, t}};
    if (gameCode == "LNTR") return {{"LNTR_ENVELOPE", "BonusGames/Lanternis", kLuck, t}};
    if (gameCode == "ORCL") return {{"ORCL_CARD", "BonusGames/Oraclyn", kLuck, t}};
    if (gameCode == "OPLZ") return {{"OPLZ_WHEEL", "BonusGames/Opulenza", kLuck, t}};
    if (gameCode == "SNDG") return {{"SNDG_ARTEFACT", "BonusGames/Sandglyph", kLuck, t}};
    if (gameCode == "GLNT") return {{"GLNT_DIG", "BonusGames/Glintmere", kLuck, t}};
    if (gameCode == "FRZL") return {{"FRZL_KNIFE", "BonusGames/Fruzzle", kSkill, t}};
    if (gameCode == "SMBR") return {{"SMBR_PINATA", "BonusGames/Sombrita", kLuck, t}};
    if (gameCode == "YLMK") return {{"YLMK_GIFT", "BonusGames/Yulemark", kLuck, t}};
    // The third collection.
    if (gameCode == "LSSR") return {{"LSSR_RACE", "BonusGames/Lassoria", kSkill, t}};
    if (gameCode == "KCKB") return {{"KCKB_FOOTBALL", "BonusGames/Kickblaze", kSkill, t}};
    if (gameCode == "ANDR") return {{"ANDR_STONES", "BonusGames/Andorak", kLuck, t}};
    if (gameCode == "ARNX") return {{"ARNX_ARENA", "BonusGames/Arenox", kSkill, t}};
    if (gameCode == "TZLK") return {{"TZLK_DICE", "BonusGames/Tzolkan", kLuck, t}};
    if (gameCode == "CNTB") return {{"CNTB_STASH", "BonusGames/Contrabo", kSkill, t}};
    if (gameCode == "TSKN") return {{"TSKN_BOW", "BonusGames/Tuskan", kSkill, t}};
    if (gameCode == "CLVK") return {{"CLVK_BAGS", "BonusGames/Cloverkin", kLuck, t}};
    if (gameCode == "CLVR") return {{"CLVR_BOX", "BonusGames/Calavra", kLuck, t}};
    // An unlisted code is no error: the caller gets an empty list, and BuildBonusLoader still
    // returns a loader.
    return {};
}

namespace {

GameObject* FullScreenCanvas(const char* name, int sortingOrder) {
    auto* go = GameObject::CreateUI(name);
    go->rectTransform()->sizeDelta = {1920, 1080};
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

GameObject* Transition() {
    auto* go = FullScreenCanvas("BonusTransition", kTransitionSortingOrder);
    go->SetActive(false);
    auto* art = GameObject::CreateUI("Art", go);
    // Anchors at the parent's corners with a zero sizeDelta make the picture take the size of the
    // canvas, whatever that becomes.
    art->rectTransform()->anchorMin = {0, 0};
    art->rectTransform()->anchorMax = {1, 1};
    art->rectTransform()->sizeDelta = {0, 0};
    art->AddComponent<engine::Image>()->sprite = "bonus_transition";
    return go;
}

GameObject* WeGotYouBack() {
    auto* go = FullScreenCanvas("WeGotYouBackPopup", kReturnPopupSortingOrder);
    go->SetActive(false);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    // Hidden twice over: the object is inactive, and once activated it is still transparent and
    // lets clicks through until the group's alpha and blocksRaycasts are raised.
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* panel = GameObject::CreateUI("Panel", go);
    panel->rectTransform()->sizeDelta = {900, 500};
    panel->AddComponent<engine::Image>()->sprite = "we_got_you_back_popup";
    auto* score = GameObject::CreateUI("Score", panel);
    score->rectTransform()->sizeDelta = {700, 120};
    score->rectTransform()->anchoredPosition = {0, -80};
    auto* text = score->AddComponent<engine::Text>();
    text->SetFontSize(72);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    auto* popup = go->AddComponent<WeGotYouBackPopupScript>();
    popup->popUpCanvas = group;
    popup->scoreText = text;
    return go;
}

// Passes the functions themselves, so nothing is built here. The Has checks allow a call for every
// loader built: a path that is already registered keeps its first factory.
void RegisterTemplates() {
    if (!engine::Resources::Has(kBonusTransitionTemplate))
        engine::Resources::Register(kBonusTransitionTemplate, Transition);
    if (!engine::Resources::Has(kWeGotYouBackTemplate))
        engine::Resources::Register(kWeGotYouBackTemplate, WeGotYouBack);
}

}  // namespace

// The returned loader is a component of an object under root and belongs to that tree, so the
// caller only borrows the pointer.
BonusGameLoader* BuildBonusLoader(GameObject* root, const std::string& gameCode) {
    RegisterTemplates();
    auto* go = GameObject::Create("BonusGameLoader", root);
    auto* loader = go->AddComponent<BonusGameLoader>();
    // The bonus API the loader's entries are served by.
    go->AddComponent<LuckBasedView>();
    go->AddComponent<SkillBasedView>();
    loader->bonusGameList = SlotBonusList(gameCode);
    loader->weGotYouBackPopUp = kWeGotYouBackTemplate;
    // The camera starts inactive and is a child of the loader's object, so it shares that object's
    // lifetime.
    auto* camera = GameObject::Create("TransitionCamera", go);
    camera->SetActive(false);
    loader->transitionCamera = camera;
    return loader;
}

}  // namespace client
