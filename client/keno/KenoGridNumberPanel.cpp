/*
 * Builds the keno grid, holds the player's ticket in it and replays the drawn numbers over it.
 * KenoController events drive the panel: it subscribes in OnEnable, lets go in OnDisable, and
 * fires events of its own for the count of picks, the hits and the end of the reveal. The picked
 * flag in each cell is the ticket itself, so counts and lists are read from the cells on demand.
 * Random picks, the reveal and the clearing wave are routines spread over time, which look their
 * cells up again after a wait.
 */
#include "client/keno/KenoGridNumberPanel.h"

#include <algorithm>
#include <set>

#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoEventSequenceHandlerManager.h"
#include "client/keno/KenoGridCells.h"
#include "client/keno/RandomSpotPoolController.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Selectable.h"

namespace client {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}

// The reference points into the shared response, so a routine that waits must copy it first, as
// Reveal does. Without a Classes object callers get an empty result.
const KenoSpotsDrawnModule::Response& Result() {
    static const KenoSpotsDrawnModule::Response none;
    return Classes::instance ? Classes::instance->kenoSpotsDrawnModuleRes : none;
}

}  // namespace

void KenoGridNumberPanel::Awake() {
    if (instance && instance.get() != this) return;
    instance = this;
    if (!cellTemplate || !gridContainer) return;
    const auto* cellRect = cellTemplate->rectTransform();
    const engine::Vec2 step = cellRect ? cellRect->sizeDelta : engine::Vec2{0, 0};
    // Numbers start at 1 and run row by row: with 10 columns, row 2, column 3 (both from 0) holds
    // 24 at list index 23. PlayWaveAnimation relies on this order.
    int next = 1;
    for (int row = 0; row < gridRowCount; ++row) {
        for (int column = 0; column < gridColumnCount; ++column, ++next) {
            AddGridCell(kenoNumberList, cellTemplate.get(), gridContainer.get(), next,
                        [&](engine::GameObject* copy) {
                            // Row by row from the top-left corner, centred on the container.
                            if (auto* rt = copy->rectTransform())
                                rt->anchoredPosition = {
                                    // With ten columns, column 0 lies 4.5 cell widths left of the
                                    // centre and column 9 as far right; with eight rows, row 0
                                    // lies 3.5 heights above it.
                                    step.x * (float(column) - float(gridColumnCount - 1) / 2),
                                    step.y * (float(gridRowCount - 1) / 2 - float(row))};
                        });
        }
    }
}

void KenoGridNumberPanel::OnEnable() {
    spotSelectionLimit = GlobalData::kenoMaximumSpots;
    KenoController::actionResetGame.Add(this, [this] { ResetGame(); });
    KenoController::actionKenoAPIResultReceived.Add(this, [this] { KenoResultReceived(); });
    KenoController::actionUpdateGameButtonInteraction.Add(
        this, [this](bool allowed) { UpdateGameButtonInteraction(allowed); });
    KenoController::actionClearSpotSelection.Add(this,
                                                 [this] { ClearSpotSelectionButtonAction(); });
    KenoController::actionRandomSpotSelection.Add(this,
                                                  [this] { RandomSpotSelectionButtonAction(); });
}

void KenoGridNumberPanel::OnDisable() {
    for (auto* event :
         {&KenoController::actionResetGame, &KenoController::actionKenoAPIResultReceived,
          &KenoController::actionClearSpotSelection, &KenoController::actionRandomSpotSelection})
        event->RemoveOwner(this);
    KenoController::actionUpdateGameButtonInteraction.RemoveOwner(this);
}

int KenoGridNumberPanel::SelectedCount() const {
    return CountSelectedCells(kenoNumberList);
}

void KenoGridNumberPanel::Skin(KenoNumber* cell, const std::string& sprite,
                               const std::string& callFrom) {
    if (cell) cell->ChangeUI(sprite, kWhite, callFrom);
}

KenoNumber* KenoGridNumberPanel::GetKenoNumber(int number) const {
    return FindGridCell(kenoNumberList, number);
}

std::vector<int> KenoGridNumberPanel::GetListOfSelectedNumbers() const {
    return SelectedCellNumbers(kenoNumberList);
}

std::vector<KenoNumber*> KenoGridNumberPanel::GetMatchedKenoNumberList() const {
    std::vector<KenoNumber*> out;
    for (int32_t n : Result().matchingSpots)
        if (KenoNumber* cell = GetKenoNumber(n)) out.push_back(cell);
    return out;
}

void KenoGridNumberPanel::SelectNumberManually(int number) {
    if (!isButtonSelectionAllowed) return;
    // The first pick after a reveal takes the drawn balls off the grid. This event runs ResetGame,
    // which clears the flag, so the next picks skip it.
    if (isDrawNumberSelected) KenoController::actionResetGame.Invoke();
    Play("SELECT_SPOT");
    SelectNumber(number);
}

// A toggle: a marked number can be unmarked whatever the limit, and only a new mark is checked
// against it. With a limit of 10 and 10 marked, another number opens the dialog and leaves the
// ticket as it was. The count is sent out in each case.
void KenoGridNumberPanel::SelectNumber(int number) {
    if (KenoNumber* cell = GetKenoNumber(number)) {
        if (cell->NumberSelected()) {
            cell->SetNumberSelected(false);
            Skin(cell, spriteNormalButton, "Select");
        } else if (SelectedCount() >= spotSelectionLimit) {
            CommonUIDialogBox::OnDialogBoxGenerated(
                ConstantMessages::TitleAlertMsg,
                "You cannot select more than " + std::to_string(spotSelectionLimit) + " spots!",
                nullptr, false, "Got It");
        } else {
            cell->SetNumberSelected(true);
            Skin(cell, spriteNumberSelection, "Select");
        }
    }
    KenoController::totalNumberSelected.Invoke(SelectedCount());
    // After the reset the pick fired: a later reset puts the balls back without rolling.
    if (RandomSpotPoolController::instance)
        RandomSpotPoolController::instance->isBallActiveInGame = false;
}

// Empties the ticket but remembers it first; read after the flags are cleared, the history would
// be empty. The empty label makes ChangeUI swap the sprites at once, without a fade.
void KenoGridNumberPanel::HardReset() {
    historyKenoNumberList = GetListOfSelectedNumbers();
    isDrawNumberSelected = false;
    for (const auto& cell : kenoNumberList) {
        if (!cell) continue;
        cell->SetNumberSelected(false);
        Skin(cell.get(), spriteNormalButton, "");
    }
    KenoController::totalNumberSelected.Invoke(0);
}

// Unlike HardReset, this keeps the ticket: each ball goes back to its marked or plain look by its
// own flag, so the same numbers can be played again.
void KenoGridNumberPanel::ResetGame() {
    isDrawNumberSelected = false;
    for (const auto& cell : kenoNumberList)
        if (cell)
            Skin(cell.get(), cell->NumberSelected() ? spriteNumberSelection : spriteNormalButton,
                 "Select");
    OnResetGridFireBall();
}

void KenoGridNumberPanel::OnResetGridFireBall() {
    if (gridFireball) gridFireball->SetActive(false);
}

void KenoGridNumberPanel::ApplyFireBallAnimation(KenoNumber* cell) {
    if (cell) cell->SetFireBallActive(gridFireball.get());
}

void KenoGridNumberPanel::KenoResultReceived() {
    if (KenoEventSequenceHandlerManager::instance)
        KenoEventSequenceHandlerManager::instance->RegisterEvents("tunnelNumberSelection");
}

void KenoGridNumberPanel::RandomSpotSelectionButtonAction() {
    HardReset();
    KenoController::actionResetGame.Invoke();
    // As many numbers as the ticket just cleared, so 5 marks give 5 new ones, or the full limit if
    // nothing was marked. The max keeps a negative limit from becoming a huge unsigned count.
    const size_t n = historyKenoNumberList.empty() ? size_t(std::max(spotSelectionLimit, 0))
                                                   : historyKenoNumberList.size();
    // The grid's own numbers outside the last ticket; all of them when too few remain, so
    // the pick always ends.
    const std::set<int> history(historyKenoNumberList.begin(), historyKenoNumberList.end());
    std::vector<int> pool;
    for (const auto& cell : kenoNumberList)
        if (cell && !history.count(cell->Number())) pool.push_back(cell->Number());
    if (pool.size() < n) {
        pool.clear();
        for (const auto& cell : kenoNumberList)
            if (cell) pool.push_back(cell->Number());
    }
    std::vector<int> chosen;
    while (chosen.size() < n && !pool.empty()) {
        const size_t pick = size_t(engine::Random::Range(0, int(pool.size()) - 1));
        chosen.push_back(pool[pick]);
        pool.erase(pool.begin() + std::ptrdiff_t(pick));
    }
    for (int number : chosen) SelectNumber(number);
    // SelectNumber toggles, so the marks made by the loop above must go before the routine starts,
    // or it would unmark the numbers instead.
    HardReset();
    historyKenoNumberList.clear();
    StartRoutine(MarkRandomNumbers(std::move(chosen)));
}

// Takes the numbers by value so that they live on across the waits. Taps are refused meanwhile,
// but SelectNumber does not check that flag and still marks; ten numbers take about a second.
engine::Routine KenoGridNumberPanel::MarkRandomNumbers(std::vector<int> numbers) {
    KenoController::actionUpdateGameButtonInteraction.Invoke(false);
    for (int number : numbers) {
        SelectNumber(number);
        Play("SELECT_SPOT");
        co_await engine::WaitSeconds(selectRandomNumberTimeInterval);
    }
    KenoController::actionUpdateGameButtonInteraction.Invoke(true);
}

void KenoGridNumberPanel::ClearSpotSelectionButtonAction() {
    historyKenoNumberList = GetListOfSelectedNumbers();
    isDrawNumberSelected = false;
    KenoController::totalNumberSelected.Invoke(0);
    KenoController::actionUpdateGameButtonInteraction.Invoke(false);
    auto allow = [] { KenoController::actionUpdateGameButtonInteraction.Invoke(true); };
    if (cleanEffect)
        cleanEffect->PlayCleanEffect(allow);
    else
        allow();
    KenoController::actionHardResetGame.Invoke();
    KenoController::actionResetGame.Invoke();
}

engine::Routine KenoGridNumberPanel::Reveal() {
    // A copy, since the shared response could be replaced during the waits; the two references
    // below point into it.
    const auto result = Result();
    const auto& drawn = result.randomGeneratedSpots;
    const auto& hits = result.matchingSpots;
    const int lastHit = hits.empty() ? 0 : hits.back();
    // Needs a win and a last drawn ball that is also the last hit: if the draw and the hits both
    // end in 45 and the win is above zero, ball 45 gets the fireball.
    const bool fireball = !drawn.empty() && drawn.back() == lastHit && result.totalWin > 0;
    const std::set<int> hitSet(hits.begin(), hits.end());
    int matches = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        KenoNumber* cell = GetKenoNumber(drawn[i]);
        if (cell) {
            if (hitSet.count(drawn[i])) {
                ++matches;
                AnimationManager::ButtonPressed(cell->GetComponent<engine::Button>());
                // A hit is not skinned here: listeners get the number, the fireball flag, which
                // can be true only for the last ball, and the hits so far.
                KenoController::matchedDrawnNumber.Invoke(
                    double(drawn[i]), fireball && i + 1 == drawn.size(), matches);
            } else {
                Skin(cell, spriteWithdrawnNonMatchedNumber, "Revel");
            }
        }
        co_await engine::WaitSeconds(spotHighlightTimerInterval);
    }
    isDrawNumberSelected = true;
    // The reveal's end is told before the next step starts: that step may end the round at
    // once, and the round's end must have the last word on the notice line.
    KenoController::actionSpotSelectionEnds.Invoke();
    if (KenoEventSequenceHandlerManager::instance)
        KenoEventSequenceHandlerManager::instance->TriggerEventInSequence();
}

void KenoBoardCleanEffect::PlayCleanEffect(std::function<void()> callback) {
    if (AudioManager::instance) AudioManager::instance->PlaySound("CLEAN_EFFECT");
    StartRoutine(PlayWaveAnimation(std::move(callback)));
}

// Each pass covers the cells whose row and column add up to d, so an 8 by 10 grid takes 17 passes.
// At d = 9 the rows go from 7 down to 0 with columns 2 to 9; at d = 10 row 0 would need column 10,
// so the loop stops after row 1. Without a panel there are no passes and the callback follows at
// once.
engine::Routine KenoBoardCleanEffect::PlayWaveAnimation(std::function<void()> callback) {
    KenoGridNumberPanel* grid = KenoGridNumberPanel::instance.get();
    const int rows = grid ? grid->gridRowCount : 0;
    const int columns = grid ? grid->gridColumnCount : 0;
    for (int d = 0; d <= rows + columns - 2; ++d) {
        for (int row = std::min(d, rows - 1); row >= 0 && d - row < columns; --row) {
            // Fetched again because the panel may vanish during a wait; the sweep then skips the
            // cells but still reaches the callback, which turns the buttons back on.
            grid = KenoGridNumberPanel::instance.get();
            const size_t index = size_t(row * columns + (d - row));
            if (!grid || index >= grid->kenoNumberList.size()) continue;
            KenoNumber* cell = grid->kenoNumberList[index].get();
            if (!cell) continue;
            cell->SetNumberSelected(false);
            cell->ChangeUI(grid->spriteNormalButton, kWhite, "Select");
            engine::Tween::PunchScale(cell->transform(), {0.2f, 0.2f, 0.2f}, 0.3f, 2, 0);
        }
        co_await engine::WaitSeconds(counterSpeed);
    }
    if (callback) callback();
}

}  // namespace client
