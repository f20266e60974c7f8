#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace client {

// The column beside the grid: what each hit count pays at the current bet for the spots
// picked, the highest on top, padded with blank rows; a win line climbs it during a reveal.
class PayoutDisplayController : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::GameObject> parentContainer;
    engine::Ref<engine::Text> txt_jackpotAmount;
    engine::Ref<engine::RectTransform> winLineTrans;
    // Multiplier lists of the currency of play, by spot count; a count without an entry pays
    // nothing and shows blank rows.
    std::vector<std::pair<int, std::vector<double>>> payoutList;
    int totalPayouts = 10;
    int selectionNumber = 0;
    double betValue = 1;
    std::vector<double> betValueList;
    float rowHeight = 56;

    void SetInitialValues();
    void payoutDisplayUI();
    void ResetUI();
    void HitsWinsObj(int index, int hits, double wins);
    void TotalNumberSelectedHandler(int numbers);
    void BetValueHandler(double betVal);
    void MatchedNumbers(double num, bool flag, int totalSpotSelectionCount);
    void ResetGame();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    const std::vector<double>* MultipliersFor(int spots) const;
    void PlaceRows();
};

}  // namespace client
