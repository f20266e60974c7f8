/*
 * Plays the wild-multiplier bonus of a winning spin. The pre-result hook starts a chain of game
 * information, feature options and close requests, with the options passed on through the shared
 * Classes store and the close answer through onClosed. The close answer and the post-result hook
 * can come in either order, so isMultiplierReceived, isAllAPICallReceived and
 * isPlayerWaitingForMultiplierAnimation let the later of the two start the reveal. The reveal
 * gives the wild cells their multiplier codes, highlights them, turns them into plain wilds and
 * opens the win pop-up.
 */
#include "client/slots/HornsteadSlotController.h"

#include <deque>
#include <string>
#include <vector>

#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/WebApiUrls.h"
#include "client/slots/SlotData.h"
#include "client/slots/SlotGameHeaderPanel.h"
#include "client/slots/SlotGamePopups.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotWinLineController.h"
#include "client/slots/SlotWinSymbolController.h"
#include "client/slots/SymbolScript.h"
#include "client/slots/UIManager.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

namespace {

constexpr const char* kWildMultiplier = "WILDMULTIPLIER";
constexpr const char* kMultiplierCodes[] = {"WILDMULTIPLIER_1X", "WILDMULTIPLIER_2X",
                                            "WILDMULTIPLIER_3X"};
constexpr double kHighlightSeconds = 2.0;

// A server multiplier as a whole number; one beyond any sane range (or not a number) reads
// as 0 instead of overflowing the conversion.
int WholeMultiplier(float value) {
    constexpr float kLargest = 1000;
    // Not-a-number fails both comparisons and so reads as 0 as well; a fraction is cut off, so 2.9
    // becomes 2.
    return value >= 0 && value <= kLargest ? int(value) : 0;
}

bool IsMultiplierCode(const std::string& code) {
    for (const char* multiplier : kMultiplierCodes)
        if (code == multiplier) return true;
    return false;
}

}  // namespace

// ---- the request chain ----

void HornsteadFeatureView::Awake() {
    // These names match the ones the requests pass along, so a single step can be started again by
    // name without running the steps before it.
    RegisterRecall("RecallAPILuckBaseFeatureGameInfo",
                   [this] { StartRoutine(LuckBaseFeatureGameInfo()); });
    RegisterRecall("RecallAPILuckBasedFeatureOption", [this] { StartRoutine(TryToGetResponse()); });
    RegisterRecall("RecallAPICloseBonus",
                   [this] { StartRoutine(CloseRequest("RecallAPICloseBonus")); });
}

engine::Routine HornsteadFeatureView::LuckBaseFeatureGameInfo() {
    auto res = co_await Get<LuckBasedGameInfo::Response>(
        WebApiUrls::LuckBaseGameInfoResponseURL, SessionPath(), "RecallAPILuckBaseFeatureGameInfo");
    // Without a success and a value the chain stops here, and the next request is not sent from
    // this run.
    if (!TakeSuccess() || !res) co_return;
    if (Classes::instance) Classes::instance->luckBasedGameInfoRes = *res;
    StartRoutine(TryToGetResponse());
}

engine::Routine HornsteadFeatureView::TryToGetResponse() {
    auto res = co_await Get<LuckBasedFeatureOption::Response>(
        WebApiUrls::LuckBaseFeatureOptionsResponseURL, SessionPath(),
        "RecallAPILuckBasedFeatureOption");
    if (!TakeSuccess() || !res) co_return;
    // The options have to be in the store before the close goes out, because ShowMultiplierSymbols
    // reads them there once the close answer is in.
    if (Classes::instance) Classes::instance->luckBasedFeatureOptionRes = *res;
    CloseBonusGameApiCall();
}

void HornsteadFeatureView::CloseBonusGameApiCall() {
    // The repeat registered in Awake goes straight to CloseRequest, past this check, so repeating
    // a close is not turned away as a second one.
    if (!BeginClose()) return;
    StartRoutine(CloseRequest("RecallAPICloseBonus"));
}

void HornsteadFeatureView::RaiseCloseEvent(const CloseBonusGame::Response& response) {
    if (onClosed) onClosed(response);
}

void HornsteadFeatureView::ErrorHandlingPopUp(int64_t responseCode) {
    RetryOrShowFixedDialog(
        responseCode,
        [] {
            CommonUIDialogBox::OnDialogBoxGenerated(
                ConstantMessages::TitleOopsMsg, ConstantMessages::SpinAPICommonErrorMsg,
                [] { KickPlayerOnAPIIssue(); }, false, "OK", true);
        },
        true);
}

// ---- the controller ----

void HornsteadSlotController::Awake() {
    SlotController::Awake();
    triggerCustomPreResultHandler.Add(this, [this] { PreResultHandler(); });
    triggerCustomPostResultHandler.Add(this, [this] { PostResultHandler(); });
    if (HornsteadFeatureView* view = featureView.get())
        view->onClosed = [this](const CloseBonusGame::Response& r) { OnFeatureClosed(r); };
}

void HornsteadSlotController::OnEnable() {
    SlotController::OnEnable();
    const Classes* store = Classes::instance.get();
    // Only the controller that is the current instance registers the multiplier codes, sized to
    // the game's grid; MultiplierRoutine later plays the highlight by these same codes.
    if (instance.get() != this || !store || !winSymbolController) return;
    const auto& structure = store->slotGameStructureDetailsRes;
    for (const char* code : kMultiplierCodes)
        winSymbolController->AppendWinningSymbols(code, structure.column, structure.row);
}

void HornsteadSlotController::ForEachFeatureCell(
    const std::function<void(SymbolScript&)>& visit) const {
    const SlotIconSetter* setter = slotIconSetter.get();
    if (!setter) return;
    // Both ends are included, so the defaults 0 and 4 cover five reels; an index the setter has no
    // reel for is skipped. The visiting order matters, since ShowMultiplierSymbols deals out the
    // multipliers in it.
    for (int reel = firstReelIndex; reel <= lastReelIndex; ++reel) {
        if (reel < 0 || reel >= int(setter->reelData.size())) continue;
        for (const auto& cell : setter->reelData[size_t(reel)].symbolVisible)
            if (SymbolScript* symbol = cell.get()) visit(*symbol);
    }
}

void HornsteadSlotController::LuckBasedGameInfoApiCall() {
    if (HornsteadFeatureView* view = featureView.get()) view->LuckBasedGameInfoApiCall();
}

void HornsteadSlotController::CloseBonusGame() {
    if (HornsteadFeatureView* view = featureView.get()) view->CloseBonusGameApiCall();
}

void HornsteadSlotController::PreResultHandler() {
    // While a scatter highlight is still due, free-spin scatters on all reels, not just the
    // feature reels, take the plain scatter code.
    if (isScatterSymbolHighlightCallRemain && slotIconSetter) {
        for (const ReelData& reel : slotIconSetter->reelData)
            for (const auto& cell : reel.symbolVisible)
                if (cell && cell->Code == "SCATTERFS") cell->Code = "SCATTER";
    }
    // An earlier feature never completed: the sequence stays where it is.
    if (isPlayerWaitingForMultiplierAnimation) return;
    bool hasMultiplier = false;
    ForEachFeatureCell([&](SymbolScript& cell) { hasMultiplier |= cell.Code == kWildMultiplier; });
    // The requests need an open feature session, a win other than 0 and at least one multiplier
    // symbol on the feature reels; otherwise the spin goes on as an ordinary one.
    if (!GlobalData::gameFeaturePlaySessionId.empty() && spinResult.totalWin != 0 &&
        hasMultiplier) {
        isBonusSymbolHighlightCallRemain = false;
        isBonusGamePopupCallRemain = false;
        // The flags are set before the chain starts, because OnFeatureClosed sets
        // isAllAPICallReceived when the answer comes, and a later clear would lose it.
        isAllAPICallReceived = false;
        isPlayerWaitingForMultiplierAnimation = false;
        isMultiplierReceived = true;
        LuckBasedGameInfoApiCall();
    }
    triggerSlotFeaturePopups.Invoke();
}

// Stores the answer and its flag first, so that the PostResultHandler call at the end finds them
// and takes the reveal branch. If the post-result hook has not run yet, nothing is shown here and
// that hook starts the reveal itself.
void HornsteadSlotController::OnFeatureClosed(const CloseBonusGame::Response& response) {
    engine::Log::Debug("resObj.totalWin" + GlobalUtils::F2(response.totalWin));
    isAllAPICallReceived = true;
    closeBonusGameResponse = response;
    totalWinsInFreeSpinGames += response.totalWin;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (isPlayerWaitingForMultiplierAnimation) PostResultHandler();
}

// Without a multiplier feature the pop-ups follow at once. With one, a missing close answer raises
// the loader and the waiting flag, and OnFeatureClosed calls this method again; an answer already
// there leads straight to the reveal.
void HornsteadSlotController::PostResultHandler() {
    if (!isMultiplierReceived) {
        triggerSlotFeaturePopups.Invoke();
    } else if (!isAllAPICallReceived) {
        isPlayerWaitingForMultiplierAnimation = true;
        ApiLoader::OnApiLoaderActive(true, 0, 1);
    } else {
        ShowMultiplierSymbols();
        // Clearing the flags readies the next spin. The close answer itself is kept, since
        // MultiplierRoutine still reads it after its wait.
        isMultiplierReceived = false;
        isAllAPICallReceived = false;
        isPlayerWaitingForMultiplierAnimation = false;
    }
}

void HornsteadSlotController::ShowMultiplierSymbols() {
    ActiveTranslucentPanelForSlotFrame(true);
    // A reveal still running would otherwise change cell codes and open its pop-up in the middle
    // of this one.
    if (multiplierRoutine_.IsRunning()) StopRoutine(multiplierRoutine_);
    totalMultiplierValue = 0;
    std::deque<int> multipliers;
    if (const Classes* store = Classes::instance.get()) {
        // The total is the sum of the options, not their product: options 2 and 3 give the codes
        // WILDMULTIPLIER_2X and WILDMULTIPLIER_3X and a total of 5. An option without a cell left
        // to take it still counts.
        for (const auto& option : store->luckBasedFeatureOptionRes.featureOptions) {
            multipliers.push_back(WholeMultiplier(option.multiplier));
            totalMultiplierValue += multipliers.back();
        }
    }
    const SlotDataSO* data =
        slotIconSetter && slotIconSetter->slotDataSO ? slotIconSetter->slotDataSO.get() : nullptr;
    ForEachFeatureCell([&](SymbolScript& cell) {
        // Once the options run out, the remaining cells keep their WILDMULTIPLIER code.
        if (cell.Code != kWildMultiplier || multipliers.empty()) return;
        cell.Code = "WILDMULTIPLIER_" + std::to_string(multipliers.front()) + "X";
        multipliers.pop_front();
        // A multiplier the slot has no picture for keeps the symbol's own.
        const std::string normal = data ? data->GetSymbolSpriteFromCode(cell.Code, false) : "";
        if (normal.empty()) return;
        cell.normalIcon = normal;
        cell.blurIcon = data->GetSymbolSpriteFromCode(cell.Code, true);
        cell.ChangeToNormalIcon();
    });
    multiplierRoutine_ = StartRoutine(MultiplierRoutine());
}

engine::Routine HornsteadSlotController::MultiplierRoutine() {
    if (SlotWinLineController* lines = winLineController.get()) lines->ClearLineRend();
    if (SlotWinSymbolController* symbols = winSymbolController.get()) {
        symbols->StopAllWinningSymbolAnimation();
        if (AudioManager* audio = AudioManager::instance.get())
            audio->PlaySound(GlobalAudio::bonusSymbolHilight);
        for (const char* code : kMultiplierCodes) symbols->PlaySpecialSymbolAnimation(code, false);
    }
    // The codes are collected for the transcript now, because further down they are overwritten
    // with WILD.
    std::string shown;
    ForEachFeatureCell([&](SymbolScript& cell) {
        if (IsMultiplierCode(cell.Code)) shown += (shown.empty() ? "" : ",") + cell.Code;
    });
    co_await engine::WaitSeconds(kHighlightSeconds);
    // The controller is looked up again, as it may have gone during the wait.
    if (SlotWinSymbolController* symbols = winSymbolController.get())
        symbols->StopAllWinningSymbolAnimation();
    ActiveTranslucentPanelForSlotFrame(false);
    ForEachFeatureCell([](SymbolScript& cell) {
        if (IsMultiplierCode(cell.Code)) cell.Code = "WILD";
    });
    const CloseBonusGame::Response answer =
        closeBonusGameResponse.value_or(CloseBonusGame::Response{});
    // The header shows the new balance only after the highlight, not when the close answer
    // arrives.
    if (headerPanel)
        headerPanel->UpdateTokenUIValue({answer.token.gameTokens, answer.token.sweepTokens});
    engine::Transcript::Emit("slot multiplier", {{"symbols", shown},
                                                 {"multiplier", totalMultiplierValue},
                                                 {"win", GlobalUtils::F2(answer.totalWin)}});
    ActiveTranslucentPanelForFullScreen(true);
    // With a win pop-up the remaining feature pop-ups are not started here; without one they are
    // started directly, so the sequence does not stop.
    if (SlotGameMultiplierWinPopup* popup = multiplierWinPopup.get())
        popup->OpenPopup(answer.totalWin, totalMultiplierValue);
    else
        triggerSlotFeaturePopups.Invoke();
}

}  // namespace client
