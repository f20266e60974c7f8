/*
 * Runs the win presentations as coroutines, one at a time. Starters pass a routine to
 * StartPresentation, which dims the slot frame, stops the routine still running and keeps the new
 * handle. Finite routines alternate drawing or animation with timed waits and finish in
 * EndPresentationStep, which raises the sequencer so the next pending step can begin. The
 * line-by-line loop ends only when another presentation or StopWinningLinesAndSymbols replaces or
 * stops it. Controllers are fetched again after a wait and skipped when null, so a missing one
 * loses its visuals but not the timing.
 */
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalAudio.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotWinLineController.h"
#include "client/slots/SlotWinSymbolController.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

constexpr double kLineSeconds = 2.0;
constexpr double kAfterLinesSeconds = 0.25;
constexpr double kDemoPauseSeconds = 1.0;
constexpr const char* kJackpotSymbolHilight = "JACKPOT_SYMBOL_HILIGHT";

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(name);
}

// The shortest text that reads back as the same number: 12.5, 100, 0.3.
std::string GeneralNumber(double value) {
    // Fixed notation has no exponent, so extreme values get long: the largest double takes 309
    // digits and the smallest ones about 330 characters, which 400 holds.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the string is built from the two pointers.
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

// Pay-table codes come first, then rule codes. Duplicates stay, so a symbol listed in both tables
// is demonstrated twice.
std::vector<std::string> IconCodes() {
    std::vector<std::string> codes;
    if (const Classes* store = Classes::instance.get()) {
        for (const auto& row : store->slotGamePayTableDataList) codes.push_back(row.icon.code);
        for (const auto& rule : store->slotGameRuleDataList) codes.push_back(rule.gameIcon.code);
    }
    return codes;
}

}  // namespace

std::vector<int> SlotController::GetWinningLineIndexList(const std::vector<WinLineData>& winLines) {
    std::vector<int> indexes;
    indexes.reserve(winLines.size());
    for (const WinLineData& line : winLines) indexes.push_back(line.index);
    return indexes;
}

// The pay line itself is not used, only the amount: 12.5 in LINES mode reads "This payline pays
// you 12.5 Tokens".
void SlotController::ShowPaylineWinValue(double winAmount, const std::vector<int>&) {
    SlotWinLineController* lines = winLineController.get();
    engine::Text* label = lines ? lines->paylineTxt.get() : nullptr;
    if (!label) return;
    label->SetText(std::string("This ") +
                   (winPatternOption == WinPatternOption::WAYS ? "way" : "payline") + " pays you " +
                   GeneralNumber(winAmount) + " Tokens");
}

void SlotController::StartPresentation(engine::Routine routine) {
    // Dimming comes before the start because a routine may finish inside StartRoutine. With no
    // winning lines, AllWinningLinesRoutine un-dims the frame right there, and dimming afterwards
    // would leave it dark.
    ActiveTranslucentPanelForSlotFrame(true);
    // A routine stopped here never reaches its EndPresentationStep, so it does not raise the
    // sequencer a second time.
    if (presentation_.IsRunning()) StopRoutine(presentation_);
    presentationStarted_ = true;
    // A routine that ends at once may already have raised the next step, which keeps its own
    // routine: only one still running becomes the current one.
    engine::RoutineHandle started = StartRoutine(std::move(routine));
    if (started.IsRunning()) presentation_ = started;
}

void SlotController::EndPresentationStep() {
    if (SlotWinSymbolController* symbols = winSymbolController.get())
        symbols->ResetSymbolAnimationState();
    ActiveTranslucentPanelForSlotFrame(false);
    // Raised last, since the next presentation may start inside this call; a reset or un-dim after
    // it would undo what that one has just set up.
    RaiseSequencer();
}

void SlotController::StopWinningLinesAndSymbols() {
    // Tests the flag rather than the handle, so the clean-up also happens when the last routine
    // has already ended by itself. The sequencer is not raised: stopping does not advance the
    // sequence.
    if (!presentationStarted_) return;
    ActiveTranslucentPanelForSlotFrame(false);
    if (presentation_.IsRunning()) StopRoutine(presentation_);
    if (SlotWinSymbolController* symbols = winSymbolController.get())
        symbols->ResetSymbolAnimationState();
    if (SlotWinLineController* lines = winLineController.get()) lines->ClearLineRend();
    // Replaces the win text that the line-by-line loop may have left in the label.
    ShowDefaultPaylineText();
}

// Symbols are not animated here: the line-by-line loop does that after the sequence.
void SlotController::ShowAllWinningLines(const std::vector<std::vector<SlotIconData>>&,
                                         const std::vector<WinLineData>& winLines) {
    StartPresentation(AllWinningLinesRoutine(winLines));
}

// Takes the lines by value: the coroutine outlives the starter's call, so a reference could dangle
// after the first wait. The other routines copy their arguments for the same reason.
engine::Routine SlotController::AllWinningLinesRoutine(std::vector<WinLineData> winLines) {
    // Without lines both waits are skipped and the next step follows at once; otherwise the step
    // lasts 2 + 0.25 s.
    if (!winLines.empty()) {
        if (SlotWinLineController* lines = winLineController.get())
            lines->DrawMultipleWinLineRed(GetWinningLineIndexList(winLines));
        co_await engine::WaitSeconds(kLineSeconds);
        if (SlotWinLineController* lines = winLineController.get()) lines->ClearLineRend();
        co_await engine::WaitSeconds(kAfterLinesSeconds);
    }
    EndPresentationStep();
}

void SlotController::ShowAllWinningLinesAndSymbolsInLoop(
    const std::vector<std::vector<SlotIconData>>& matrix,
    const std::vector<WinLineData>& winLines) {
    StartPresentation(WinningLinesLoopRoutine(matrix, winLines));
}

engine::Routine SlotController::WinningLinesLoopRoutine(SymbolMatrix matrix,
                                                        std::vector<WinLineData> winLines) {
    // An empty list must leave here: the loop would read winLines[0] and take a remainder by zero.
    if (winLines.empty()) co_return;
    // Runs until the next spin stops it; it never raises the sequencer.
    for (size_t i = 0;; i = (i + 1) % winLines.size()) {
        // The reference stays valid across the wait because it points into the routine's own,
        // unchanging copy. Three lines play as 0, 1, 2, 0 and so on, 2 s each; a single line
        // repeats itself.
        const WinLineData& line = winLines[i];
        if (SlotWinLineController* lines = winLineController.get())
            lines->DrawSingleWinLineRed(line.index);
        if (SlotWinSymbolController* symbols = winSymbolController.get())
            symbols->PlayWinningAnimation(line.payLine, matrix);
        ShowPaylineWinValue(line.win, line.payLine);
        co_await engine::WaitSeconds(kLineSeconds);
    }
}

void SlotController::ShowWinningScatterSymbols() {
    // One entry per matching feature, so two scatter features play the animation twice, 4 s in
    // all. With no match the routine only plays the sound and moves on.
    std::vector<std::string> codes;
    // Whatever the feature's code, only cells showing the plain scatter are animated.
    for (const FeatureData& feature : spinResult.features)
        if (IconIsOneOf(feature.icon, {"SCATTER", "SCATTERFS"})) codes.emplace_back("SCATTER");
    StartPresentation(SpecialSymbolsRoutine(GlobalAudio::scatterSymbolHilight, std::move(codes)));
}

void SlotController::ShowWinningBonusSymbols() {
    std::vector<std::string> codes;
    // Unlike the scatter case, the feature's own code is passed on, so the cells animated are
    // those of that code.
    for (const FeatureData& feature : spinResult.features)
        if (IconIsOneOf(feature.icon, {"BONUS"})) codes.push_back(feature.icon.code);
    StartPresentation(SpecialSymbolsRoutine(GlobalAudio::bonusSymbolHilight, std::move(codes)));
}

void SlotController::ShowWinningJackpotSymbols(const std::string& symbolCode) {
    StartPresentation(SpecialSymbolsRoutine(kJackpotSymbolHilight, {symbolCode}));
}

engine::Routine SlotController::SpecialSymbolsRoutine(std::string sound,
                                                      std::vector<std::string> codes) {
    // Played once per step, however many codes follow, even none.
    PlaySound(sound.c_str());
    for (const std::string& code : codes) {
        // Removes lines drawn by an earlier step, so that only the special symbols stand out.
        if (SlotWinLineController* lines = winLineController.get()) lines->ClearLineRend();
        if (SlotWinSymbolController* symbols = winSymbolController.get())
            symbols->PlaySpecialSymbolAnimation(code, true);
        co_await engine::WaitSeconds(kLineSeconds);
    }
    EndPresentationStep();
}

void SlotController::ShowWinningJackpotSymbols(const std::vector<std::vector<SlotIconData>>& matrix,
                                               const std::vector<WinLineData>& winLines) {
    StartPresentation(JackpotLinesRoutine(matrix, winLines));
}

engine::Routine SlotController::JackpotLinesRoutine(SymbolMatrix matrix,
                                                    std::vector<WinLineData> winLines) {
    PlaySound(kJackpotSymbolHilight);
    for (const WinLineData& line : winLines) {
        if (SlotWinSymbolController* symbols = winSymbolController.get())
            symbols->PlayWinningAnimation(line.payLine, matrix);
        if (SlotWinLineController* lines = winLineController.get())
            lines->DrawSingleWinLineRed(line.index);
        co_await engine::WaitSeconds(kLineSeconds);
        // Lines and symbols are both cleared after each turn, so one win's picture does not stay
        // under the next.
        if (SlotWinLineController* lines = winLineController.get()) lines->ClearLineRend();
        if (SlotWinSymbolController* symbols = winSymbolController.get())
            symbols->ResetSymbolAnimationState();
    }
    EndPresentationStep();
}

void SlotController::ShowNormalSymbolAnimationDemo() {
    StartPresentation(SymbolDemoRoutine(IconCodes(), false));
}

void SlotController::ShowSpecialSymbolAnimationDemo() {
    std::vector<std::string> codes;
    // Only the rule table is read here, whereas the normal demo also covers the pay table.
    if (const Classes* store = Classes::instance.get())
        for (const auto& rule : store->slotGameRuleDataList) codes.push_back(rule.gameIcon.code);
    StartPresentation(SymbolDemoRoutine(std::move(codes), true));
}

// Each code takes 3 s, 2 s of animation and 1 s at rest. The demo ends like a real step, so it
// raises the sequencer too.
engine::Routine SlotController::SymbolDemoRoutine(std::vector<std::string> codes, bool special) {
    for (const std::string& code : codes) {
        if (SlotWinSymbolController* symbols = winSymbolController.get()) {
            if (special)
                symbols->PlaySpecialWinningAnimationDemo(code);
            else
                symbols->PlayNormalWinningAnimationDemo(code);
        }
        co_await engine::WaitSeconds(kLineSeconds);
        if (SlotWinSymbolController* symbols = winSymbolController.get())
            symbols->ResetSymbolAnimationState();
        co_await engine::WaitSeconds(kDemoPauseSeconds);
    }
    EndPresentationStep();
}

void SlotController::ShowAllWinningLinesIEnumDemo() {
    const Classes* store = Classes::instance.get();
    // Only the count is handed over, so the routine keeps no pointer to the store. Without a store
    // it is 0, and the demo still waits its 2.25 s before ending.
    StartPresentation(
        AllLinesDemoRoutine(store ? int(store->slotGamePayLinesDataRes.payLines.size()) : 0));
}

engine::Routine SlotController::AllLinesDemoRoutine(int payLineCount) {
    std::vector<int> every;
    // Pay lines are numbered from 0: a count of 3 gives 0, 1, 2.
    for (int i = 0; i < payLineCount; ++i) every.push_back(i);
    if (SlotWinLineController* lines = winLineController.get())
        lines->DrawMultipleWinLineRed(every);
    co_await engine::WaitSeconds(kLineSeconds);
    if (SlotWinLineController* lines = winLineController.get()) lines->ClearLineRend();
    co_await engine::WaitSeconds(kAfterLinesSeconds);
    EndPresentationStep();
}

}  // namespace client
