/*
 * Pays the spot win into the balance of the currency in play, with flying coins when they are
 * available and directly when they are not. A draw result with a spot win registers a step in the
 * result sequence; when that step runs, PlaySponWinAnimation works out the new balance and hands
 * it to WinningTokenEffects. Each route has to credit the balance and then call NextStep, or the
 * sequence would stop there.
 */
#include "client/keno/KenoWinEffects.h"

#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoEventSequenceHandlerManager.h"
#include "client/keno/KenoGameFooterPanel.h"
#include "client/keno/KenoGameHeaderPanel.h"

namespace client {

namespace {

bool Sweep() {
    return GlobalData::SelectedTokenType() == SlotGameTokenType::SWEEP_TOKEN;
}

void NextStep() {
    if (KenoEventSequenceHandlerManager::instance)
        KenoEventSequenceHandlerManager::instance->TriggerEventInSequence();
}

}  // namespace

void WinningTokenEffects::Awake() {
    // The first instance to wake keeps the slot while it lives.
    if (!instance) instance = this;
    countTime = 0.7f;
}

// The count starts from the balance the header shows, which is the old value.
void WinningTokenEffects::OnWinningTokenAnimation(double, double newTokenValue,
                                                  std::function<void()> callBack) {
    if (!slotGameHeaderPanel) slotGameHeaderPanel = KenoGameHeaderPanel::instance.get();
    // Both balances are carried along, but only the one in play is replaced, so the other is
    // written back unchanged.
    SlotTokenValues values{GlobalData::GameToken(), GlobalData::SweepToken()};
    (Sweep() ? values.sweepTokens : values.gameTokens) = newTokenValue;
    // Without coins or a balance to land on, nothing would count the win: credit it at once.
    const bool coins = (Sweep() ? sweepToken : gameToken) && slotGameHeaderPanel;
    if (!coins) {
        if (auto* header = slotGameHeaderPanel.get()) header->UpdateTokenUIValue(values);
        GlobalData::SetGameToken(values.gameTokens);
        GlobalData::SetSweepToken(values.sweepTokens);
        // The caller's step must run on this path too, since no coins will land to trigger it.
        if (callBack) callBack();
        return;
    }
    ThrowCoins(values, std::move(callBack));
}

void KenoWinningTokenAnimation::OnEnable() {
    KenoController::actionKenoAPIResultReceived.Add(this, [this] { KenoResultReceived(); });
}

void KenoWinningTokenAnimation::OnDisable() {
    KenoController::actionKenoAPIResultReceived.RemoveOwner(this);
}

void KenoWinningTokenAnimation::KenoResultReceived() {
    if (!Classes::instance || !KenoEventSequenceHandlerManager::instance) return;
    // Without a spot win no step is registered, so the sequence has nothing to wait for here.
    if (Classes::instance->kenoSpotsDrawnModuleRes.spotWin > 0)
        KenoEventSequenceHandlerManager::instance->RegisterEvents("spotWin");
}

void KenoWinningTokenAnimation::PlaySponWinAnimation() {
    const double win = Classes::instance ? Classes::instance->kenoSpotsDrawnModuleRes.spotWin : 0;
    // The balance is read before the win is added. As an example of the cent sum below, 0.10 plus
    // 0.20 is 10 + 20 = 30 cents and gives 0.30, where adding the doubles gives slightly more.
    const double old = Sweep() ? GlobalData::SweepToken() : GlobalData::GameToken();
    // In whole cents, so the credited balance is the charged one plus the win exactly.
    const double credited = FromCents(AddCents(ToCents(old), ToCents(win)));
    if (KenoGameFooterPanel::instance) KenoGameFooterPanel::instance->DisplayTotalWin(win);
    if (WinningTokenEffects* coins = WinningTokenEffects::instance.get()) {
        // NextStep travels as the callback, and the return keeps the sequence from being advanced
        // a second time below.
        coins->OnWinningTokenAnimation(old, credited, NextStep);
        return;
    }
    // With no coin effect present the balance is written straight away.
    if (Sweep())
        GlobalData::SetSweepToken(credited);
    else
        GlobalData::SetGameToken(credited);
    NextStep();
}

}  // namespace client
