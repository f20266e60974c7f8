#pragma once

#include <string>
#include <vector>

#include "client/records/slots/SlotRecords.h"
#include "engine/GameObject.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace client {

class LineItemScript;
class TableIconScript;
class TableBonusScript;

// The slot's info panel: rules, pay lines, pay table and bonus rules, built once from the
// game data stored at set-up when the panel first opens, then paged through.
class InfoPanelScript : public engine::Behaviour {
  public:
    bool showPayLines = true;
    // Paging order; page 0 is the rules page, page 1 the pay-lines page.
    std::vector<engine::Ref<engine::GameObject>> panelObjectList;
    engine::Ref<engine::Text> gameRuleText, jackpotRuleText, bonusInstructionRuleText;
    std::vector<engine::Ref<LineItemScript>> lineItemScriptsList;
    std::vector<engine::Ref<TableIconScript>> tableItemScriptsList;
    std::vector<engine::Ref<TableBonusScript>> tableBonusItemScriptsList;
    // The two pay-table groups: wild and "M" codes, then "L" codes.
    std::vector<SlotGamePayTableData> slotM1SymbolsDataListTemp, slotL1SymbolsDataListTemp;
    std::vector<engine::Ref<engine::ScrollRect>> allScrollList;
    engine::Ref<engine::RectTransform> contentPaylineGrid, contentPayTableM1Grid,
        contentPayTableL1Grid, contentPayTableBonusGrid;
    engine::Ref<LineItemScript> linePrefab;
    engine::Ref<TableIconScript> tablePrefab;
    engine::Ref<TableBonusScript> tableBonusPrefab;
    // Extra cell height of the first group when the wild row pays for more than 3 counts.
    int m1ContentCellSixeOffset = 30;
    std::string json;
    int currentPanelIndex = 0;

    void NextButton();
    void PreviousButton();
    void OnCloseInfoPanel();
    void ResetScrollRect();
    // Hides every page but the first.
    void DeactivePanelObjects();

  protected:
    void Start() override;

  private:
    void BuildRules();
    void BuildPayLines();
    void BuildPayTable();
    void BuildBonusRules();
    // One pay-table row per entry; showZero also shows payouts of 0.
    void AddTableRows(const std::vector<SlotGamePayTableData>& rows, engine::RectTransform* grid,
                      bool showZero);
    void GrowWildCells(const SlotGamePayTableData& wild);
    void ShowPage(int index, bool shown);
    void TurnPage(int step);
};

}  // namespace client
