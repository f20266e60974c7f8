/*
 * Draws one pay line as a grid of dots and then marks the cells that belong to it. The two steps
 * are linked only by the dots' object names, so the entries of filledLineNameList must use the
 * same "column_row" form, counted from 0.
 */
#include "client/slots/LineItemScript.h"

#include <algorithm>

#include "client/core/Classes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace client {

namespace {

constexpr double kShowLineDelay = 0.1;

}  // namespace

void LineItemScript::Start() {
    if (Classes* store = Classes::instance.get()) {
        numOfCollumn = store->slotGameStructureDetailsRes.column;
        numOfRow = store->slotGameStructureDetailsRes.row;
    }
    DrawLineObjects();
    // Names put into filledLineNameList before this delay ends are still marked.
    Invoke("ShowLine", kShowLineDelay, [this] { ShowLine(); });
}

void LineItemScript::DrawLineObjects() {
    // Old dots go first, so a second call replaces the grid instead of doubling it.
    for (const auto& dot : lineObjectsList)
        if (dot) engine::Destroy(dot->gameObject());
    lineObjectsList.clear();
    if (!baseLine || !lineDotPrefab) return;
    // Row by row, to match a grid with a fixed column count: for 5 columns, 0_0 to 4_0, then 0_1.
    for (int r = 0; r < numOfRow; ++r) {
        for (int c = 0; c < numOfCollumn; ++c) {
            engine::Image* dot = engine::Instantiate(lineDotPrefab.get(), baseLine->gameObject());
            if (!dot) return;
            dot->gameObject()->name = std::to_string(c) + "_" + std::to_string(r);
            dot->gameObject()->SetActive(true);
            lineObjectsList.emplace_back(dot);
        }
    }
    baseLine->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    baseLine->constraintCount = numOfCollumn;
    baseLine->SetDirty();
}

void LineItemScript::ShowLine() {
    for (const auto& dot : lineObjectsList) {
        if (!dot) continue;
        const std::string& name = dot->gameObject()->name;
        if (std::ranges::find(filledLineNameList, name) != filledLineNameList.end())
            dot->sprite = filled;
    }
}

}  // namespace client
