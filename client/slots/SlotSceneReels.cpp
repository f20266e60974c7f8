#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/core/Classes.h"
#include "client/slots/AnticipationAnimation.h"
#include "client/slots/ReelParentScript.h"
#include "client/slots/ReelScript.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotData.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotSceneParts.h"
#include "client/slots/SlotWinSymbolPrefab.h"
#include "client/slots/SymbolScript.h"
#include "engine/Screen.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"

namespace client {

using engine::GameObject;

namespace {

// The reels are laid out in world units as an orthographic view of size 3.85 shows them. The
// scene's camera maps one world unit to one pixel from its corner (the coins and bonus games are
// laid out in pixels), so the reels' frame scales those units to pixels and centres them on the
// screen.
constexpr float kViewOrthographicSize = 3.85f;
constexpr int kReels = 5;
constexpr int kVisibleRows = 3;
constexpr float kCellWidth = 1.7f;
constexpr float kCellHeight = 1.5f;

// The free-spin scatter and the multiplying wild show their plain symbols' pictures, so the
// catalogue holds only the plain codes.
std::string CatalogueCode(const std::string& code) {
    if (code == "SCATTERFS") return "SCATTER";
    if (code == "WILDMULTIPLIER") return "WILD";
    return code;
}

// The game's codes as the server sends them: pay table first, then rules; no repeats.
std::vector<std::string> ServerCodes() {
    std::vector<std::string> codes;
    auto add = [&](const std::string& code) {
        if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    };
    if (const Classes* store = Classes::instance.get()) {
        for (const auto& row : store->slotGamePayTableDataList) add(row.icon.code);
        for (const auto& rule : store->slotGameRuleDataList) add(rule.gameIcon.code);
    }
    return codes;
}

engine::SkeletonAnimation* AddSkeleton(GameObject* go) {
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->clipLengths["animation"] = 1.0f;
    return skeleton;
}

}  // namespace

// A win-symbol template: the symbol's skeleton, its frame's skeleton on the first child.
GameObject* BuildWinSymbolTemplate(const std::string& code, GameObject* parent) {
    auto* go = GameObject::Create("WinSymbol_" + code, parent);
    AddSkeleton(go);
    AddSkeleton(GameObject::Create("Frame", go));
    go->AddComponent<SlotWinSymbolPrefab>();
    return go;
}

namespace {

std::shared_ptr<SlotDataSO> Catalogue(const std::vector<std::string>& serverCodes,
                                      GameObject* templates) {
    auto data = std::make_shared<SlotDataSO>();
    if (const Classes* store = Classes::instance.get()) {
        data->themeName = store->slotGameStructureDetailsRes.code;
        data->headerIcon = data->themeName + "_header";
    }
    for (const std::string& server : serverCodes) {
        // The multiplying wild shows its multiplier once the feature assigns one.
        if (server == "WILDMULTIPLIER") {
            for (const char* form :
                 {"WILDMULTIPLIER_1X", "WILDMULTIPLIER_2X", "WILDMULTIPLIER_3X"}) {
                SymbolData& s = data->extraSymbols.emplace_back();
                s.symbolName = s.symbolCode = s.normalIcon = form;
                s.blurIcon = s.normalIcon + "_blur";
                s.slotWinSymbolObject = BuildWinSymbolTemplate(form, templates);
            }
        }
        const std::string code = CatalogueCode(server);
        const bool known = std::any_of(data->symbols.begin(), data->symbols.end(),
                                       [&](const SymbolData& s) { return s.symbolCode == code; });
        if (known) continue;
        SymbolData& s = data->symbols.emplace_back();
        s.symbolName = s.symbolCode = code;
        s.normalIcon = code;
        s.blurIcon = code + "_blur";
        s.slotWinSymbolObject = BuildWinSymbolTemplate(code, templates);
    }
    return data;
}

// Reels stop with anticipation when two feature symbols show on the first reels.
void AnticipationContent(const std::vector<std::string>& serverCodes, AnticipationSettings& out) {
    out.iconTypes.clear();
    for (const char* feature : {"SCATTER", "SCATTERFS", "BONUS"})
        if (std::find(serverCodes.begin(), serverCodes.end(), feature) != serverCodes.end())
            out.iconTypes.push_back({feature, 2});
    out.isEnableCheckAnticipation = !out.iconTypes.empty();
}

GameObject* AnticipationObject(GameObject* reel) {
    auto* go = GameObject::Create("Anticipation", reel);
    auto* anticipation = go->AddComponent<AnticipationAnimation>();
    auto* skeleton = AddSkeleton(go);
    skeleton->loop = true;
    skeleton->SetAnimationName("animation");
    anticipation->skeleton = skeleton;
    auto* blur = GameObject::Create("MotionBlur", go)->AddComponent<engine::SpriteRenderer>();
    blur->sprite = "anticipation_motion_blur";
    blur->sortingOrder = 3;
    anticipation->motionBlurs.emplace_back(blur);
    go->SetActive(false);
    return go;
}

}  // namespace

void BuildSlotReels(GameObject* root, SlotController* controller) {
    if (!controller->slotGameThemeSO)
        controller->slotGameThemeSO = std::make_shared<SlotGameSceneThemeSO>(
            SlotGameSceneThemeSO{"free_spin_indicator", "reel_curtain"});

    auto* reels = GameObject::Create("Reels", root);
    const float width = float(engine::Screen::width()), height = float(engine::Screen::height());
    const float pixelsPerUnit = height / (2 * kViewOrthographicSize);
    reels->transform()->localPosition = {width / 2, height / 2, 0};
    reels->transform()->localScale = {pixelsPerUnit, pixelsPerUnit, 1};
    auto* setter = reels->AddComponent<SlotIconSetter>();
    setter->slotDataSO = std::make_shared<SlotDataSO>();
    auto* templates = GameObject::Create("WinSymbolTemplates", root);
    templates->SetActive(false);  // templates never wake; their copies do
    setter->symbolContent = [templates = engine::Ref<GameObject>(templates),
                             owner = engine::Ref<SlotController>(controller)](SlotIconSetter& s) {
        if (!templates) return;
        for (int i = templates->childCount() - 1; i >= 0; --i)
            engine::Destroy(templates->GetChild(i));
        const std::vector<std::string> codes = ServerCodes();
        s.slotDataSO = Catalogue(codes, templates.get());
        if (SlotController* c = owner.get()) AnticipationContent(codes, c->anticipationSettings);
    };
    const auto animatorSet = std::make_shared<const ReelAnimatorSet>();
    controller->totalReels.clear();

    for (int i = 0; i < kReels; ++i) {
        // Only reels under "Reels": a reel's index is its sibling position.
        auto* reelObject = GameObject::Create("Reel_" + std::to_string(i + 1), reels);
        reelObject->transform()->localPosition = {(float(i) - (kReels - 1) / 2.0f) * kCellWidth, 0,
                                                  0};
        auto* reel = reelObject->AddComponent<ReelParentScript>();
        reel->animatorSet = animatorSet;
        auto* curtain =
            GameObject::Create("Curtain", reelObject)->AddComponent<engine::SpriteRenderer>();
        curtain->sortingOrder = -1;
        reel->spriteRendererReelBGCurtain = curtain;

        auto* strip = GameObject::Create("Strip", reelObject);
        auto* animator = strip->AddComponent<engine::Animator>();
        strip->AddComponent<ReelStateMachine>();
        auto* reelScript = strip->AddComponent<ReelScript>();
        BuildReelAnimator(*animator, reelScript, *animatorSet);

        // One hidden cell above and one below the window.
        ReelData& data = setter->reelData.emplace_back();
        data.reelName = "Reel-" + std::to_string(i + 1);
        for (int k = 0; k < kVisibleRows + 2; ++k) {
            auto* cellObject = GameObject::Create("Symbol_" + std::to_string(k), strip);
            cellObject->transform()->localPosition = {
                0, float(kVisibleRows + 1) / 2.0f * kCellHeight - float(k) * kCellHeight, 0};
            auto* picture = cellObject->AddComponent<engine::SpriteRenderer>();
            picture->sortingOrder = 1;
            auto* cell = cellObject->AddComponent<SymbolScript>();
            cell->spriteRenderer = picture;
            cell->reelScript = reelScript;
            const bool visible = k >= 1 && k <= kVisibleRows;
            (visible ? data.symbolVisible : data.symbolNotVisible).emplace_back(cell);
        }

        reel->anticipationObj =
            AnticipationObject(reelObject)->GetComponent<AnticipationAnimation>();
        setter->slotReels.emplace_back(reelScript);
        controller->totalReels.emplace_back(reel);
    }
    controller->slotIconSetter = setter;
    // With the game's data already stored the scene is complete at once; the controller's
    // set-up makes the content again from the data of the game being opened.
    setter->LoadSymbolContent();
}

}  // namespace client
