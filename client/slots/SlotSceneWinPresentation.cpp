/*
 * Builds what a slot scene needs to show wins: anchors for the win lines, two line templates with
 * a colour list, a payline label and a container for animated win symbols. The anchors are read
 * from the cells that BuildSlotReels placed, so the reels must be built first. The two finished
 * controllers are stored in the SlotController at the end.
 */
#include <memory>
#include <string>
#include <vector>

#include "client/slots/SlotController.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotSceneParts.h"
#include "client/slots/SlotWinLineController.h"
#include "client/slots/SlotWinSymbolController.h"
#include "client/slots/SymbolScript.h"
#include "engine/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

namespace client {

using engine::GameObject;

namespace {

// Lines draw over the reel pictures and the win symbols; the label sits under the reels,
// below the panels and pop-ups.
constexpr int kLineSortingOrder = 5;
constexpr int kLabelSortingOrder = 5;

// One anchor at the resting centre of every visible cell of the reels built before, so the
// lines follow the reels' own layout.
void BuildAnchors(GameObject* parent, const SlotIconSetter* reels, WinLinePositions& positions) {
    // Cleared before the check for reels, so a second build never appends to old anchors and a
    // missing setter leaves every row empty.
    for (int r = 0; r < WinLinePositions::kRowCount; ++r) positions.Row(r).clear();
    if (!reels) {
        engine::Log::Warning("win lines built before the reels: no line anchors");
        return;
    }
    // Going reel by reel makes the index within a row equal the reel number, provided each reel
    // has that row. Anchor_1_3 is the middle cell of the fourth reel, stored as entry 3 of row 1.
    for (size_t c = 0; c < reels->reelData.size(); ++c) {
        const auto& cells = reels->reelData[c].symbolVisible;
        for (int r = 0; r < int(cells.size()) && r < WinLinePositions::kRowCount; ++r) {
            auto* anchor =
                GameObject::Create("Anchor_" + std::to_string(r) + "_" + std::to_string(c), parent);
            // Copies the final position rather than the local one, because the reels sit under a
            // scaled, centred parent and the anchors do not. On a 1920x1080 screen with root at
            // the origin, Anchor_1_3 lands near (1198, 540): 960 + 1.7 * 140.26. It is a snapshot,
            // so it does not follow a cell that moves later.
            anchor->transform()->SetPosition(cells[r]->transform()->position());
            positions.Row(r).emplace_back(anchor->transform());
        }
    }
}

// Each template gets its own Material, so changing the texture offset of one leaves the other
// alone.
GameObject* LineTemplate(const char* name, GameObject* parent, const char* materialName) {
    auto* go = GameObject::Create(name, parent);
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->sortingOrder = kLineSortingOrder;
    line->material = std::make_shared<engine::Material>(materialName);
    line->material->SetTextureOffset("_MainTex", {0, 0});
    return go;
}

// Both templates hang under one inactive parent, and the content keeps plain pointers to them, so
// that parent has to live as long as the lines are used.
std::shared_ptr<WinLineSO> LineContent(GameObject* parent) {
    auto content = std::make_shared<WinLineSO>();
    auto* templates = GameObject::Create("LineTemplates", parent);
    templates->SetActive(false);  // templates never draw; their copies do
    content->lineRendObj = LineTemplate("AnimatedLine", templates, "WinLineAnimated");
    content->simpleLineRendObj = LineTemplate("SimpleLine", templates, "WinLine");
    content->colorList = {{1.0f, 0.2f, 0.2f, 1}, {1.0f, 0.85f, 0.1f, 1}, {0.2f, 0.8f, 1.0f, 1},
                          {0.4f, 1.0f, 0.3f, 1}, {0.9f, 0.4f, 1.0f, 1},  {1.0f, 0.55f, 0.1f, 1}};
    return content;
}

// The label has its own canvas directly under root, which lets it be sorted independently of the
// panels. It ignores raycasts, so it cannot block taps.
engine::Text* PaylineLabel(GameObject* root) {
    auto* canvas = GameObject::CreateUI("PaylineCanvas", root);
    canvas->rectTransform()->sizeDelta = {1920, 1080};
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kLabelSortingOrder;
    auto* go = GameObject::CreateUI("PaylineText", canvas);
    go->rectTransform()->sizeDelta = {1200, 56};
    go->rectTransform()->anchoredPosition = {0, -400};
    auto* label = go->AddComponent<engine::Text>();
    label->SetFontSize(40);
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

}  // namespace

// The controller is required here and is dereferenced at once. Only its slotIconSetter may be
// unset, in which case BuildAnchors logs a warning and the rest is still built.
void BuildSlotWinPresentation(GameObject* root, SlotController* controller) {
    auto* linesObject = GameObject::Create("WinLines", root);
    auto* lines = linesObject->AddComponent<SlotWinLineController>();
    BuildAnchors(GameObject::Create("LineAnchors", linesObject), controller->slotIconSetter.get(),
                 lines->winLinePositions);
    lines->winLineSO = LineContent(linesObject);
    lines->lineParent = GameObject::Create("Lines", linesObject);
    lines->paylineTxt = PaylineLabel(root);

    auto* symbolsObject = GameObject::Create("WinSymbols", root);
    auto* symbols = symbolsObject->AddComponent<SlotWinSymbolController>();
    symbols->transformWinSymbolContainer = GameObject::Create("Container", symbolsObject);

    controller->winLineController = lines;
    controller->winSymbolController = symbols;
}

}  // namespace client
