/*
 * Fills the info panel from the stored game data and turns its pages. Start builds the rules, pay
 * lines, pay table and bonus rules, cloning a prefab into a grid for each entry, then rewinds the
 * scroll areas and leaves just the first page showing. Building the pay lines can take a page out
 * of panelObjectList, so paging works with the list's current size. currentPanelIndex follows the
 * page on show, and closing the panel sets it back to 0.
 */
#include "client/slots/InfoPanelScript.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalAudio.h"
#include "client/slots/LineItemScript.h"
#include "client/slots/TableIconScript.h"
#include "client/slots/UIManager.h"
#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace client {

using engine::Ref;

namespace {

// A wild row paying for more counts than this gets taller cells.
constexpr int kWildPayoutsPerCell = 3;

std::string Upper(std::string s) {
    // The cast is needed because std::toupper is undefined for negative values, which a plain char
    // may hold.
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

void SetText(const Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Gives null when the prefab or the grid is not set. Callers then leave their loop, since the next
// entry would meet the same gap.
template <class T>
T* MakeItem(const Ref<T>& prefab, engine::RectTransform* grid) {
    if (!prefab || !grid) return nullptr;
    T* item = engine::Instantiate(prefab.get(), grid->gameObject());
    if (item) item->gameObject()->SetActive(true);
    return item;
}

}  // namespace

void InfoPanelScript::Start() {
    BuildRules();
    BuildPayLines();
    BuildPayTable();
    BuildBonusRules();
    ResetScrollRect();
    DeactivePanelObjects();
}

void InfoPanelScript::BuildRules() {
    const Classes* store = Classes::instance.get();
    if (!store) return;
    const SlotGameStructureDetails& details = store->slotGameStructureDetailsRes;
    SetText(gameRuleText, "\n" + details.generalRules);
    // An empty jackpot or bonus text leaves the label as it was, while the general rules are
    // always written.
    if (!details.jackpotRules.empty()) SetText(jackpotRuleText, "\n" + details.jackpotRules);
    if (!details.bonusGameRules.empty())
        SetText(bonusInstructionRuleText, "\n" + details.bonusGameRules);
}

void InfoPanelScript::BuildPayLines() {
    const Classes* store = Classes::instance.get();
    const std::vector<std::vector<int32_t>> payLines =
        store ? store->slotGamePayLinesDataRes.payLines : std::vector<std::vector<int32_t>>{};
    if (payLines.empty() || !showPayLines) {
        // Page 1 is hidden by its index before the erase below, which would shift the later pages
        // down.
        if (panelObjectList.size() > 1 && panelObjectList[1]) panelObjectList[1]->SetActive(false);
        const auto page = std::ranges::find_if(
            panelObjectList,
            [](const Ref<engine::GameObject>& p) { return p && Contains(p->name, "PayLines"); });
        // Taking the page out of the list, rather than only hiding it, keeps TurnPage from
        // stopping at it: with four pages, three are left to cycle through.
        if (page != panelObjectList.end()) panelObjectList.erase(page);
        return;
    }
    // The first line sets the column count; longer lines are cut to it and shorter ones end early.
    const size_t columns = payLines.front().size();
    for (size_t i = 0; i < payLines.size(); ++i) {
        LineItemScript* item = MakeItem(linePrefab, contentPaylineGrid.get());
        if (!item) return;
        // Each name joins the column and the line's value there, so a line of 1, 0, 1 gives "0_1",
        // "1_0" and "2_1".
        for (size_t c = 0; c < columns && c < payLines[i].size(); ++c)
            item->filledLineNameList.push_back(std::to_string(c) + "_" +
                                               std::to_string(payLines[i][c]));
        SetText(item->lineNumberText, std::to_string(i + 1));
        lineItemScriptsList.emplace_back(item);
    }
}

void InfoPanelScript::BuildPayTable() {
    const Classes* store = Classes::instance.get();
    if (!store) return;
    const SlotGamePayTableData* wild = nullptr;
    for (const SlotGamePayTableData& row : store->slotGamePayTableDataList) {
        const std::string& code = row.icon.code;
        // The wild test comes first because "WILD" itself contains an L and would land in the
        // second group. It ignores case, while the M and L tests do not. A code with both letters
        // goes to the M group, one with neither is left out, and of several wild rows the last one
        // is used.
        if (Contains(Upper(code), "WILD"))
            wild = &row;
        else if (Contains(code, "M"))
            slotM1SymbolsDataListTemp.push_back(row);
        else if (Contains(code, "L"))
            slotL1SymbolsDataListTemp.push_back(row);
    }
    const auto byCode = [](const SlotGamePayTableData& a, const SlotGamePayTableData& b) {
        return a.icon.code < b.icon.code;
    };
    // Codes are sorted as text, so "M10" would come before "M2".
    std::ranges::sort(slotM1SymbolsDataListTemp, byCode);
    std::ranges::sort(slotL1SymbolsDataListTemp, byCode);
    // Inserted after the sort, so that the wild row stays at the head of its group.
    if (wild) slotM1SymbolsDataListTemp.insert(slotM1SymbolsDataListTemp.begin(), *wild);

    // Only the exact code "WILD" makes the cells grow; other codes containing the word keep the
    // normal height.
    if (wild && wild->icon.code == "WILD") GrowWildCells(*wild);
    AddTableRows(slotM1SymbolsDataListTemp, contentPayTableM1Grid.get(), false);
    AddTableRows(slotL1SymbolsDataListTemp, contentPayTableL1Grid.get(), true);
}

void InfoPanelScript::GrowWildCells(const SlotGamePayTableData& wild) {
    // Counts payouts other than 0: with four of them the cells grow by the offset, with three they
    // stay. The size belongs to the grid, so the whole first group grows, not just the wild cell.
    const auto paying = std::ranges::count_if(wild.winPayout, [](double p) { return p != 0; });
    auto* grid = contentPayTableM1Grid
                     ? contentPayTableM1Grid->GetComponent<engine::GridLayoutGroup>()
                     : nullptr;
    if (paying <= kWildPayoutsPerCell || !grid) return;
    grid->cellSize.y += float(m1ContentCellSixeOffset);
    grid->SetDirty();
    engine::Log::Info("counter ={}", paying);
}

void InfoPanelScript::AddTableRows(const std::vector<SlotGamePayTableData>& rows,
                                   engine::RectTransform* grid, bool showZero) {
    for (const SlotGamePayTableData& row : rows) {
        TableIconScript* item = MakeItem(tablePrefab, grid);
        if (!item) return;
        item->iconId = row.icon.code;
        // The label number is the position plus one, so payouts 0, 0, 2.5 make the third label "3
        // - 2.5"; without showZero the first two are hidden. Filling stops at the shorter of the
        // payout and label lists.
        for (size_t k = 0; k < row.winPayout.size() && k < item->valueTextList.size(); ++k) {
            engine::Text* text = item->valueTextList[k].get();
            if (!text) continue;
            const double payout = row.winPayout[k];
            text->gameObject()->SetActive(showZero || payout > 0);
            text->SetText(fmt::format("{} - {}", k + 1, payout));
        }
        tableItemScriptsList.emplace_back(item);
    }
}

void InfoPanelScript::BuildBonusRules() {
    const Classes* store = Classes::instance.get();
    if (!store) return;
    for (const SlotGameRuleData& rule : store->slotGameRuleDataList) {
        TableBonusScript* item = MakeItem(tableBonusPrefab, contentPayTableBonusGrid.get());
        if (!item) return;
        item->iconId = rule.gameIcon.code;
        SetText(item->valueText, rule.description);
        tableBonusItemScriptsList.emplace_back(item);
    }
}

void InfoPanelScript::ResetScrollRect() {
    for (const auto& scroll : allScrollList) {
        if (!scroll) continue;
        scroll->SetVerticalNormalizedPosition(1);
        if (engine::Scrollbar* bar = scroll->verticalScrollbar()) {
            bar->SetValue(1);
            bar->transform()->localScale = engine::Vec3{};
        }
    }
}

void InfoPanelScript::DeactivePanelObjects() {
    for (size_t i = 1; i < panelObjectList.size(); ++i)
        if (panelObjectList[i]) panelObjectList[i]->SetActive(false);
}

void InfoPanelScript::ShowPage(int index, bool shown) {
    // An index outside the list is ignored, so callers need not check it.
    if (index >= 0 && index < int(panelObjectList.size()) && panelObjectList[size_t(index)])
        panelObjectList[size_t(index)]->SetActive(shown);
}

void InfoPanelScript::TurnPage(int step) {
    const int pages = int(panelObjectList.size());
    if (pages == 0) return;
    ResetScrollRect();
    ShowPage(currentPanelIndex, false);
    // The remainder of a negative number is negative in C++, hence the added page count: with four
    // pages, going back from 0 gives -1, then 3, and going on from 3 gives 0.
    currentPanelIndex = ((currentPanelIndex + step) % pages + pages) % pages;
    ShowPage(currentPanelIndex, true);
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
}

void InfoPanelScript::NextButton() {
    TurnPage(1);
}

void InfoPanelScript::PreviousButton() {
    TurnPage(-1);
}

void InfoPanelScript::OnCloseInfoPanel() {
    const UIManager* ui = UIManager::instance.get();
    // Without a panel in the UIManager, the object holding this script is scaled out instead.
    engine::GameObject* panel = ui && ui->infoPanel ? ui->infoPanel.get() : gameObject();
    // The reset waits for the animation to end, so the pages do not jump while the panel is still
    // visible. The panel may be gone by then, hence the check on self.
    AnimationManager::ScaleOutPopup(panel, [self = Ref<InfoPanelScript>(this)] {
        if (!self) return;
        self->ResetScrollRect();
        self->DeactivePanelObjects();
        self->currentPanelIndex = 0;
        // DeactivePanelObjects leaves page 0 alone, and paging may have hidden it, so it has to be
        // shown again here.
        self->ShowPage(0, true);
    });
}

}  // namespace client
