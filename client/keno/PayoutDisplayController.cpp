/*
 * Fills a column with one row per hit count, showing what it wins at the current bet, and slides a
 * line to the row of the latest hit count. Start picks the lowest bet and loads the pay table into
 * payoutList; after that the KenoController events change selectionNumber or betValue, and
 * payoutDisplayUI rebuilds the rows from those two. HitsWinsObj names a row after its hit count
 * and MatchedNumbers finds it by that name, so the two must agree on it.
 */
#include "client/keno/PayoutDisplayController.h"

#include <algorithm>
#include <cstdio>

#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoReplyCheck.h"
#include "engine/Tween.h"

namespace client {

namespace {

std::string TwoDecimals(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

engine::Text* TextOf(engine::GameObject* row, const char* name) {
    engine::GameObject* child = row->Find(name);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

void ShowChild(engine::GameObject* row, const char* name, bool shown) {
    if (engine::GameObject* child = row->Find(name)) child->SetActive(shown);
}

}  // namespace

void PayoutDisplayController::Start() {
    if (txt_jackpotAmount) txt_jackpotAmount->SetText("0.00");
    const bool sweep = GlobalData::SelectedTokenType() == SlotGameTokenType::SWEEP_TOKEN;
    if (Classes* store = Classes::instance.get();
        store && !store->getTicketListByGameIdModuleRes.empty()) {
        // The reference reaches into the shared store, so the sort below reorders the store's own
        // list, and betValueList is a copy of the result. With an empty list betValue keeps the
        // value it had.
        auto& first = store->getTicketListByGameIdModuleRes.front();
        auto& ladder = sweep ? first.sweepTokenBetValue : first.gameTokenBetValue;
        std::sort(ladder.begin(), ladder.end());
        betValueList = ladder;
        if (!betValueList.empty()) betValue = betValueList.front();
    }
    SetInitialValues();
}

void PayoutDisplayController::OnEnable() {
    KenoController::totalNumberSelected.Add(this, [this](int n) { TotalNumberSelectedHandler(n); });
    KenoController::betValueUpdate.Add(this, [this](double bet) { BetValueHandler(bet); });
    KenoController::matchedDrawnNumber.Add(
        this, [this](double num, bool flag, int hits) { MatchedNumbers(num, flag, hits); });
    KenoController::actionResetGame.Add(this, [this] { ResetGame(); });
}

void PayoutDisplayController::OnDisable() {
    KenoController::totalNumberSelected.RemoveOwner(this);
    KenoController::betValueUpdate.RemoveOwner(this);
    KenoController::matchedDrawnNumber.RemoveOwner(this);
    KenoController::actionResetGame.RemoveOwner(this);
}

void PayoutDisplayController::SetInitialValues() {
    payoutList.clear();
    if (Classes* store = Classes::instance.get()) {
        const std::string currency = ToString(GlobalData::SelectedTokenType());
        // By spot count; an equal count keeps the table's order (the first one is read).
        for (int spot = 0; spot <= KenoReplyLimits::kMaxNumber; ++spot)
            for (const auto& entry : store->payTableByGameIdRes)
                if (entry.gameTokenType == currency && entry.spot == spot)
                    payoutList.emplace_back(entry.spot, entry.winPayout);
    }
    payoutDisplayUI();
}

// The pointer leads into payoutList and is good only until SetInitialValues fills that list again.
const std::vector<double>* PayoutDisplayController::MultipliersFor(int spots) const {
    for (const auto& [spot, multipliers] : payoutList)
        if (spot == spots) return &multipliers;
    return nullptr;
}

void PayoutDisplayController::payoutDisplayUI() {
    ResetUI();
    const int n = selectionNumber;
    int rows = 0;
    if (n > 1) {
        if (const std::vector<double>* multipliers = MultipliersFor(n)) {
            // No more rows than the column holds, whatever the table lists.
            const int shown = std::min(int(multipliers->size()), totalPayouts);
            // Entry k - 1 is the multiplier for k hits. With multipliers 0, 2 and 5 at a bet of 2,
            // row 1 shows a dash, row 2 shows 4.00 and row 3 shows 10.00; seven blank rows then
            // fill a column of ten.
            for (int k = 1; k <= shown; ++k)
                HitsWinsObj(k, k, (*multipliers)[size_t(k - 1)] * betValue);
            rows = shown;
        }
    }
    for (; rows < totalPayouts; ++rows) HitsWinsObj(0, 0, 0);
    PlaceRows();
}

void PayoutDisplayController::ResetUI() {
    if (!parentContainer) return;
    // Counts down because detaching a row shortens the child list. Detaching before Destroy takes
    // the old row out of the container at once, so PlaceRows counts only new rows and
    // MatchedNumbers cannot find an old one.
    for (int i = parentContainer->childCount() - 1; i >= 0; --i) {
        engine::GameObject* row = parentContainer->GetChild(i);
        row->SetParent(static_cast<engine::GameObject*>(nullptr));
        engine::Destroy(row);
    }
}

void PayoutDisplayController::HitsWinsObj(int index, int hits, double wins) {
    if (!rowTemplate || !parentContainer) return;
    engine::GameObject* row = engine::Instantiate(rowTemplate.get(), parentContainer.get());
    row->name = std::to_string(index);
    // Hit rows arrive in rising order and each goes to the front, which leaves the highest on top;
    // blank rows go behind them.
    if (hits != 0)
        row->transform()->SetAsFirstSibling();
    else
        row->transform()->SetAsLastSibling();
    if (engine::Text* t = TextOf(row, "txt_Hits")) t->SetText(hits ? std::to_string(hits) : "-");
    if (engine::Text* t = TextOf(row, "txt_Wins")) t->SetText(wins != 0 ? TwoDecimals(wins) : "-");
    ShowChild(row, "Bg", wins != 0);
    ShowChild(row, "img_veloricWin", false);
    row->SetActive(true);
    // Reached only by the row for totalPayouts hits: its amount goes to the jackpot label, and a
    // picture takes the place of the figure in the row.
    if (index == totalPayouts && hits != 0) {
        if (txt_jackpotAmount) txt_jackpotAmount->SetText(TwoDecimals(wins));
        ShowChild(row, "txt_Wins", false);
        ShowChild(row, "img_veloricWin", true);
    }
}

// Top row first: the container lays its rows out downwards.
void PayoutDisplayController::PlaceRows() {
    if (!parentContainer) return;
    for (int i = 0; i < parentContainer->childCount(); ++i)
        if (auto* rt = parentContainer->GetChild(i)->rectTransform())
            rt->anchoredPosition = {0, -rowHeight * float(i)};
}

void PayoutDisplayController::TotalNumberSelectedHandler(int numbers) {
    // Cleared before the rebuild, which writes it again only if the new selection has a jackpot
    // row.
    if (txt_jackpotAmount) txt_jackpotAmount->SetText("0.00");
    selectionNumber = numbers;
    payoutDisplayUI();
}

void PayoutDisplayController::BetValueHandler(double betVal) {
    betValue = betVal;
    payoutDisplayUI();
}

void PayoutDisplayController::MatchedNumbers(double, bool, int hits) {
    if (!winLineTrans || !parentContainer) return;
    engine::GameObject* row = parentContainer->Find(std::to_string(hits));
    if (!row) return;
    // Stops a climb still under way, so that two tweens do not pull the line at once.
    engine::Tween::KillTarget(winLineTrans.get());
    engine::Tween::MoveY(winLineTrans.get(), row->transform()->position().y, 0.48f)
        .OnComplete([line = winLineTrans] {
            if (line) engine::Tween::AnchorPosY(line.get(), line->anchoredPosition.y - 4, 0.2f);
        });
}

void PayoutDisplayController::ResetGame() {
    if (winLineTrans) {
        // A running climb would carry the line off again after it is put back.
        engine::Tween::KillTarget(winLineTrans.get());
        winLineTrans->anchoredPosition = {0, -800};
    }
}

}  // namespace client
