/*
 * Runs the slot screen from spin to spin. A press of the spin button resets the last spin's state
 * and starts the reels; StopSpin turns the server's result into a set of waiting flags and fires
 * stopSpinningEvent; TriggerSlotFeaturePopups then works through those flags one step per call,
 * and Continuation starts the next spin or hands the button back. The flags must be cleared before
 * a spin and set before the reels stop, or steps of two spins would mix. Free-spin totals outlast
 * single spins, and the session timers can warn or remove an idle player.
 */
#include "client/slots/SlotController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "client/bonus/frame/BonusGameInterfaces.h"
#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/SessionExpiry.h"
#include "client/slots/ReelParentScript.h"
#include "client/slots/SlotGameAutoSpinNotification.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotGameHeaderPanel.h"
#include "client/slots/SlotGamePopups.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotWinLineController.h"
#include "client/slots/SlotWinSymbolController.h"
#include "client/slots/UIManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/anim/Animator.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {

// The bonus frame's way back into the slot, and the balances it shows after a forced close.
[[maybe_unused]] const bool kBonusSlotHooksFilled = [] {
    // The hooks are filled during static initialisation and look up the instance at each call, so
    // they hold no pointer to a controller that is gone and do nothing without one.
    BonusSlotHooks::resumeBaseGame = [] {
        if (SlotController* controller = SlotController::instance.get())
            controller->triggerSlotFeaturePopups.Invoke();
    };
    BonusSlotHooks::showBalances = [] {
        SlotController* controller = SlotController::instance.get();
        if (SlotGameHeaderPanel* header = controller ? controller->headerPanel.get() : nullptr) {
            header->SetSweepTokenBalance(GlobalData::SweepToken());
            header->SetGameTokenBalance(GlobalData::GameToken());
        }
    };
    return true;
}();

void PlaySound(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

void StopSound(const char* name) {
    if (AudioManager::instance) AudioManager::instance->StopSound(name);
}

// Duck to the fade-out snapshot while `start` plays, back to the base music after `time`.
void DuckToBaseMusic(float time, const char* start, const char* stop) {
    auto* audio = AudioManager::instance.get();
    if (!audio) return;
    auto* snaps = SnapShotHandler::instance.get();
    // Started on the audio manager, so the fade does not depend on this controller staying alive.
    // Missing snapshots are passed as null.
    audio->StartRoutine(audio->DuckSound(snaps ? snaps->fadeOutSnap : nullptr,
                                         snaps ? snaps->baseMusic_Snap : nullptr, time, start,
                                         stop));
}

}  // namespace

void SlotController::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    _currentTokenType = GlobalData::SelectedTokenType();
}

void SlotController::OnEnable() {
    // A duplicate must not subscribe, or one press would start the reels twice.
    if (instance.get() != this) return;
    stopSpinningEvent.Add(this, [this] { StopSpinning(); });
    startAutoSpin.Add(this, [this] { StartAutoSpin(); });
    stopAutoSpin.Add(this, [this] { StopAutoSpin(); });
    triggerSlotFeaturePopups.Add(this, [this] { TriggerSlotFeaturePopups(); });
    SlotGameFooterPanel::_OnSpinButtonPressed.Add(this, [this] { StartSpinning(); });
    InitializeSlotController();
}

void SlotController::OnDisable() {
    stopSpinningEvent.RemoveOwner(this);
    startAutoSpin.RemoveOwner(this);
    stopAutoSpin.RemoveOwner(this);
    triggerSlotFeaturePopups.RemoveOwner(this);
    SlotGameFooterPanel::_OnSpinButtonPressed.RemoveOwner(this);
}

void SlotController::Start() {
    DuckToBaseMusic(0, "BASE_BG", "");
    ShowDefaultPaylineText();
}

void SlotController::OnApplicationFocus(bool focused) {
    if (focused) RefreshSessionExpiryTime();
}

void SlotController::InitializeSlotController() {
    Classes* store = Classes::instance.get();
    // Without Classes nothing below runs, so icons, timers and footer are left as they were.
    if (!store) return;
    // The scene may have been built before this game's data arrived.
    if (slotIconSetter) slotIconSetter->LoadSymbolContent();
    UpdateSessionExpiryTime(store->slotGameSessionData.expiryAt);
    std::vector<SlotIconData> symbols;
    for (const auto& row : store->slotGamePayTableDataList) symbols.push_back(row.icon);
    for (const auto& rule : store->slotGameRuleDataList) symbols.push_back(rule.gameIcon);
    const auto& structure = store->slotGameStructureDetailsRes;
    if (winSymbolController)
        winSymbolController->LoadWinningSymbols(symbols, structure.column, structure.row);
    if (winLineController)
        winLineController->SetColorList(int(store->slotGamePayLinesDataRes.payLines.size()));
    if (slotIconSetter) {
        slotIconSetter->SetRandomSymbolStringInReels();
        slotIconSetter->SetRandomIconsOnReels();
    }
    if (footerPanel) footerPanel->Initialize();
}

// ---- spin ----

void SlotController::StartSpinning() {
    PreSpinResetMethod();
    StartRoutine(StartReelsRoutine());
    PlaySound("REEL_SPIN");
    StopSound("PAYLINE_MATCH");
}

void SlotController::PreSpinResetMethod() {
    // Clears what belongs to a single spin, before a new one and after a failed one.
    // isFreeSpinGameOn, its win total and its counts are left alone, since a free-spin game runs
    // over several spins.
    if (footerPanel) footerPanel->SetTotalWin(0);
    ActiveTranslucentPanelForFullScreen(false);
    StopWinningLinesAndSymbols();
    for (bool* flag : {&isCustomPreResultHandlerCallRemain, &isCustomPostResultHandlerCallRemain,
                       &isWinAllLineCallRemain, &isBigWinPopupCallRemain, &isMegaWinPopupCallRemain,
                       &isJackpotSymbolHighlightCallRemain, &isScatterSymbolHighlightCallRemain,
                       &isFreeSpinPopupCallRemain, &isBonusSymbolHighlightCallRemain,
                       &isBonusGamePopupCallRemain, &isFreeSpinCongratulationsPopupCallRemain,
                       &isWinLineSequentialLoopCallRemain})
        *flag = false;
    winJackpotDataList.clear();
    GlobalData::gameFeaturePlaySessionId.clear();
}

void SlotController::StopSpin(const SpinResult* result) {
    // A null result takes the failure path and leaves spinResult unchanged. Otherwise the result
    // is copied, so the caller's may go once this returns.
    if (!result) {
        ResetSlotControllerOnSpinApiNullIssue();
        return;
    }
    FreeSpinDataHandling(result->remainingFreeSpin, result->totalWin);
    spinResult = *result;
    engine::Transcript::Emit("slot result", {{"win", spinResult.totalWin},
                                             {"lines", int64_t(spinResult.winLines.size())},
                                             {"freeSpins", int64_t(spinResult.remainingFreeSpin)}});
    if (!spinResult.winLines.empty()) {
        isWinAllLineCallRemain = true;
        isWinLineSequentialLoopCallRemain = true;
    }
    // Any jackpot suppresses the big and mega win pop-ups; jackpots have a pop-up step of their
    // own.
    if (spinResult.bigWin > 0 && spinResult.jackpots.empty()) isBigWinPopupCallRemain = true;
    if (spinResult.megaWin > 0 && spinResult.jackpots.empty()) isMegaWinPopupCallRemain = true;
    if (!spinResult.jackpots.empty()) {
        // Ascending by win; equal wins keep the server's order.
        std::vector<size_t> order(spinResult.jackpots.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Wins of 50, 10 and 50 give the order 1, 0, 2: the index breaks ties because std::sort
        // alone does not keep equal elements in order.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const double wa = spinResult.jackpots[a].win, wb = spinResult.jackpots[b].win;
            return wa != wb ? wa < wb : a < b;
        });
        winJackpotDataList.clear();
        for (size_t i : order) winJackpotDataList.push_back(spinResult.jackpots[i]);
        if (!winJackpotDataList.front().winLines.empty()) isJackpotSymbolHighlightCallRemain = true;
    }
    for (const FeatureData& feature : spinResult.features) {
        if (feature.featureType == "FREE_SPIN_INITIATOR") {
            isScatterSymbolHighlightCallRemain = true;
            isFreeSpinPopupCallRemain = true;
        } else if (feature.featureType == "BONUS_GAME_INITIATOR") {
            // With a custom bonus handler the data is queued for it. Otherwise the play session id
            // is stored first and the loader is asked at once, so the bonus data can arrive while
            // the reels stop and earlier steps run.
            if (triggerCustomBonusWinPopupAction.HasHandlers()) {
                listBonusFeatureData.push_back(feature);
            } else {
                GlobalData::gameFeaturePlaySessionId = feature.gameFeaturePlaySessionId;
                if (auto* loader = BonusGameLoaderInterface::Instance.get())
                    loader->CallBonusGameAPI(0);
            }
            isBonusSymbolHighlightCallRemain = true;
            isBonusGamePopupCallRemain = true;
        }
    }
    // Decided at this point: a handler added after the result came is not called for this spin.
    isCustomPreResultHandlerCallRemain = triggerCustomPreResultHandler.HasHandlers();
    isCustomPostResultHandlerCallRemain = triggerCustomPostResultHandler.HasHandlers();
    // Comes last, because what follows the stop reads the flags and needs them complete.
    stopSpinningEvent.Invoke();
}

void SlotController::StopSpinning() {
    StartRoutine(StopReelsRoutine());
}

void SlotController::ResetSlotControllerOnSpinApiNullIssue() {
    // The animators are told to stop directly, with no result and no feature steps to follow.
    // Unset reels are skipped.
    for (const auto& reel : totalReels)
        if (reel && reel->myAnim) reel->myAnim->SetBool("isSpinning", false);
    StopSound("REEL_SPIN");
    PreSpinResetMethod();
    if (footerPanel) footerPanel->ActiveSpinButton();
}

// ---- the sequencer ----

void SlotController::TriggerSlotFeaturePopups() {
    // One step per call: the first waiting branch runs, and the end of that step must trigger the
    // next call. Branch order is playing order. With win lines, a FREE_SPIN_INITIATOR, its pop-up
    // set and no custom handlers, the rows are win-lines, scatter-symbols and free-spins, and the
    // fourth call reaches Continuation. A step whose pop-up is not set is passed over.
    ActiveTranslucentPanelForFullScreen(false);
    auto row = [](const char* name) { engine::Transcript::Emit("slot step", {{"row", name}}); };
    if (isCustomPreResultHandlerCallRemain) {
        // The flag is cleared before the handler runs, so a handler that triggers the next step at
        // once cannot run this one again.
        isCustomPreResultHandlerCallRemain = false;
        row("pre-result");
        triggerCustomPreResultHandler.Invoke();
    } else if (isWinAllLineCallRemain) {
        isWinAllLineCallRemain = false;
        row("win-lines");
        ShowAllWinningLines(spinResult.spin, spinResult.winLines);
        if (footerPanel) footerPanel->SetTotalWin(spinResult.totalWin, spinResult.token);
    } else if (bigWinPopup && isBigWinPopupCallRemain) {
        isBigWinPopupCallRemain = false;
        row("big-win");
        ActiveTranslucentPanelForFullScreen(true);
        bigWinPopup->OpenPopup(spinResult.bigWin);
    } else if (megaWinPopup && isMegaWinPopupCallRemain) {
        isMegaWinPopupCallRemain = false;
        row("mega-win");
        ActiveTranslucentPanelForFullScreen(true);
        megaWinPopup->OpenPopup(spinResult.megaWin);
    } else if (isJackpotSymbolHighlightCallRemain) {
        isJackpotSymbolHighlightCallRemain = false;
        row("jackpot-symbols");
        const JackpotData& first = spinResult.jackpots.front();
        if (!first.winLines.empty())
            ShowWinningJackpotSymbols(spinResult.spin, first.winLines);
        else
            ShowWinningJackpotSymbols(first.icon.code);
    } else if (jackpotWinPopup && !winJackpotDataList.empty()) {
        // The list itself is the queue: each call shows one jackpot, smallest win first, until it
        // is empty.
        row("jackpot");
        ActiveTranslucentPanelForFullScreen(true);
        // Copied, since after the erase a reference to the front would no longer mean this
        // jackpot.
        const JackpotData jackpot = winJackpotDataList.front();
        winJackpotDataList.erase(winJackpotDataList.begin());
        jackpotWinPopup->OpenPopup(jackpot.win, jackpot.code);
        if (headerPanel) headerPanel->UpdateTokenUIValue(spinResult.token);
    } else if (isScatterSymbolHighlightCallRemain) {
        isScatterSymbolHighlightCallRemain = false;
        row("scatter-symbols");
        triggerFreeSpinAnimation.Invoke();
        ShowWinningScatterSymbols();
    } else if (freeSpinPopup && isFreeSpinPopupCallRemain) {
        isFreeSpinPopupCallRemain = false;
        row("free-spins");
        if (footerPanel) footerPanel->SetFreeSpinsCount(currentFreeSpinCount);
        ActiveTranslucentPanelForFullScreen(true);
        int freeSpins = 0;
        // The first FREE_SPIN_INITIATOR gives the number; later ones are not added to it.
        for (const FeatureData& feature : spinResult.features)
            if (feature.featureType == "FREE_SPIN_INITIATOR") {
                freeSpins = feature.freeSpin;
                break;
            }
        freeSpinPopup->OpenPopup(freeSpins);
    } else if (isBonusSymbolHighlightCallRemain) {
        isBonusSymbolHighlightCallRemain = false;
        row("bonus-symbols");
        triggerBonusAnimation.Invoke();
        if (triggerCustomBonusHighlightAction.HasHandlers())
            triggerCustomBonusHighlightAction.Invoke();
        else
            ShowWinningBonusSymbols();
    } else if (isBonusGamePopupCallRemain && BonusGameLoaderInterface::Instance &&
               BonusGameLoaderInterface::Instance->BonusDataFailed()) {
        // The bonus data never came: no pop-up whose start would wait for it.
        isBonusGamePopupCallRemain = false;
        row("bonus-skipped");
        // No animation or pop-up will trigger the next step here, so it is called directly; the
        // flag is already cleared, so the call cannot come back to this branch.
        TriggerSlotFeaturePopups();
    } else if ((bonusWinPopup || triggerCustomBonusWinPopupAction.HasHandlers()) &&
               isBonusGamePopupCallRemain) {
        isBonusGamePopupCallRemain = false;
        row("bonus");
        ActiveTranslucentPanelForFullScreen(true);
        if (triggerCustomBonusWinPopupAction.HasHandlers())
            triggerCustomBonusWinPopupAction.Invoke();
        else
            bonusWinPopup->OpenPopup(0, "");
    } else if (isCustomPostResultHandlerCallRemain) {
        isCustomPostResultHandlerCallRemain = false;
        row("post-result");
        triggerCustomPostResultHandler.Invoke();
    } else if (freeSpinCongratulationPopup && isFreeSpinCongratulationsPopupCallRemain) {
        isFreeSpinCongratulationsPopupCallRemain = false;
        row("free-spin-total");
        ActiveTranslucentPanelForFullScreen(true);
        // Opened before the clear, which sets the total to zero.
        freeSpinCongratulationPopup->OpenPopup(totalWinsInFreeSpinGames, CurrentTokenType());
        ClearFreeSpinData();
    } else {
        // Without a congratulation pop-up the free-spin game still ends here; skipping the
        // row alone would leave it running, with no bet check or deduction from then on.
        if (isFreeSpinCongratulationsPopupCallRemain) ClearFreeSpinData();
        Continuation();
    }
}

void SlotController::Continuation() {
    if (isAutoSpin || spinResult.remainingFreeSpin > 0) {
        currentFreeSpinCount = spinResult.remainingFreeSpin;
        // With 3 free spins left after the triggering spin, the played count goes from 0 to 1 and
        // the footer shows 1, the number of the free spin about to start, not the 3 left.
        if (currentFreeSpinCount >= 1) {
            ++totalFreeSpinGamePlayCount;
            if (footerPanel) footerPanel->SetFreeSpinsCount(totalFreeSpinGamePlayCount);
        } else if (footerPanel) {
            footerPanel->ActiveStopAutoSpinButton();
        }
        engine::Transcript::Emit("slot next spin",
                                 {{"auto", isAutoSpin}, {"freeSpinsLeft", currentFreeSpinCount}});
        if (footerPanel) footerPanel->StartSpinReelAction();
        return;
    }
    // The lines loop only when the game comes to rest; an automatic next spin has returned above.
    const bool loop = isWinLineSequentialLoopCallRemain;
    if (loop) {
        isWinLineSequentialLoopCallRemain = false;
        if (!spinResult.winLines.empty() || !spinResult.features.empty())
            ShowAllWinningLinesAndSymbolsInLoop(spinResult.spin, spinResult.winLines);
    }
    if (footerPanel) footerPanel->ActiveSpinButton();
    engine::Transcript::Emit("slot idle", {});
    // In TestMode the next spin starts by itself, after 10 seconds if the lines loop and 3 if not.
    if (TestMode) Invoke("TestAutoSpin", loop ? 10.0 : 3.0, [this] { TestAutoSpin(); });
}

void SlotController::TestAutoSpin() {
    if (footerPanel) footerPanel->StartSpinReelAction();
}

// ---- free spins ----

void SlotController::FreeSpinDataHandling(int newFreeSpinCount, double newTotalWinAmount) {
    // Follows a free-spin game across results. If a spin wins 5 and reports 2 free spins, the game
    // starts with a total of 0, so the 5 is not counted. The next results, 4 won with 1 left and 6
    // won with 0 left, bring the total to 10 and queue the congratulation. A game that ends with a
    // total of 0 is cleared at once, with no pop-up.
    if (isFreeSpinGameOn) {
        totalWinsInFreeSpinGames += newTotalWinAmount;
        if (newFreeSpinCount == 0) {
            if (totalWinsInFreeSpinGames > 0)
                isFreeSpinCongratulationsPopupCallRemain = true;
            else
                ClearFreeSpinData();
        }
    } else if (newFreeSpinCount > 0 && currentFreeSpinCount <= 0) {
        // Cleared before the flag is set: with the flag on, ClearFreeSpinData would switch it off
        // again and change buttons and music as at the end of a game.
        ClearFreeSpinData();
        isFreeSpinGameOn = true;
    }
    // Written last, since ClearFreeSpinData zeroes the count and the test above reads the previous
    // one.
    currentFreeSpinCount = newFreeSpinCount;
}

void SlotController::ClearFreeSpinData() {
    // Buttons and music change only if a free-spin game was running; the counters are reset in
    // either case.
    if (isFreeSpinGameOn) {
        if (footerPanel) {
            if (isAutoSpin)
                footerPanel->ActiveStopAutoSpinButton();
            else
                footerPanel->ActiveSpinLockButton();
        }
        DuckToBaseMusic(0.5f, "BASE_BG", "FREE_SPIN_BG");
    }
    isFreeSpinGameOn = false;
    totalFreeSpinGamePlayCount = 0;
    currentFreeSpinCount = 0;
    totalWinsInFreeSpinGames = 0;
    isFreeSpinCongratulationsPopupCallRemain = false;
}

// ---- session expiry ----

namespace {}  // namespace

// The expiry is milliseconds since the epoch in UTC, so it is compared with the UTC clock:
// a local-time comparison would shift both timers by the zone offset.
void SlotController::UpdateSessionExpiryTime(double expiryMs) {
    // Called at set-up and again with each accepted spin result, so play keeps replacing the
    // expiry.
    ArmSessionTimers(
        *this, expiryMs, sessionExpiryTime, lastActivityDateTime, [this] { ShowKickoutWarning(); },
        [this] { KickoutIdlePlayer(); });
}

void SlotController::RefreshSessionExpiryTime() {
    // Called when the app regains focus, with no new expiry: the two stored times are what it has
    // to go on.
    CheckSessionTimers(
        *this, sessionExpiryTime, lastActivityDateTime, [this] { ShowKickoutWarning(); },
        [this] { KickoutIdlePlayer(); });
}

void SlotController::ShowKickoutWarning() {
    engine::Log::Debug("ShowKickoutWarning");
    engine::Transcript::Emit("slot idle warning", {});
    if (footerPanel) footerPanel->ShowKickoutWarningPopup(true);
}

void SlotController::KickoutIdlePlayer() {
    engine::Log::Debug("KickoutIdlePlayer");
    engine::Transcript::Emit("slot idle kick-out", {});
    if (footerPanel) footerPanel->BlockRaycaster();
    // Set before leaving, so that code run by the exit can already tell a kick-out from a normal
    // exit.
    GlobalData::SetPlayerKickoutFromSlotGame(true);
    if (UIManager::instance) UIManager::instance->ExitGame();
}

// ---- dimmers and texts ----

void SlotController::ActiveTranslucentPanelForFullScreen(bool activate) {
    auto* dimmer = imgFullScreenTranslucent.get();
    if (!dimmer) return;
    // Taps are blocked or let through at once, while the picture fades for half a second.
    dimmer->raycastTarget = activate;
    engine::Tween::Fade(dimmer, activate ? 0.7f : 0.0f, 0.5f);
}

void SlotController::ActiveTranslucentPanelForSlotFrame(bool activate) {
    // Only the look changes here; raycastTarget is not touched.
    if (auto* dimmer = translucentPanelSlotFrame.get())
        engine::Tween::Fade(dimmer, activate ? 0.7f : 0.0f, 0.5f);
}

void SlotController::ShowDefaultPaylineText() {
    if (!winLineController || !winLineController->paylineTxt || !Classes::instance) return;
    const size_t lines = Classes::instance->slotGamePayLinesDataRes.payLines.size();
    // With 20 pay lines this reads "Playing 20 lines. Good Luck!", or "Playing 20 ways. Good
    // Luck!" under WAYS.
    winLineController->paylineTxt->SetText(
        "Playing " + std::to_string(lines) + " " +
        (winPatternOption == WinPatternOption::WAYS ? "ways" : "lines") + ". Good Luck!");
}

}  // namespace client
