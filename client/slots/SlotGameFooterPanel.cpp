/*
 * Runs the controls under the reels and turns a tap on spin into a paid spin. Initialize fills the
 * ladder from the structure data and must run before a paid spin can pass, since an empty ladder
 * gives a bet of 0. StartSpinReelAction then checks the balance, takes the bet off it and raises
 * the spin event, in that order. currentBetIndex and totalPayLineCount feed the shown bet, the
 * check and the deduction alike, so the three agree. isBetOptionActivated locks the bet buttons
 * from the spin until ActiveSpinButton is called.
 */
#include "client/slots/SlotGameFooterPanel.h"

#include <cmath>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "client/core/AudioManager.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotData.h"
#include "client/slots/SlotGameAutoSpinNotification.h"
#include "client/slots/SlotGameHeaderPanel.h"
#include "client/slots/SlotReplyCheck.h"
#include "client/slots/UIManager.h"
#include "engine/Log.h"

namespace client {

namespace {

constexpr const char* kInsufficientBalanceTitle = "Insufficient Balance";
constexpr const char* kDecreaseBetMsg = "Please decrease your bet amount to play the game";
constexpr const char* kAddFundsMsg = "Please add funds to play the game.";
constexpr const char* kNoFreeTokensMsg = "Not enough tokens! Contact admin to load free tokens.";

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}

void Show(const engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void SlotGameFooterPanel::Awake() {
    if (txtFreeSpinCount) objectFreeSpin = txtFreeSpinCount->gameObject()->parent();
    if (SlotController* controller = SlotController::instance.get())
        if (controller->slotGameThemeSO && imgFreeSpinIndicatorButton)
            imgFreeSpinIndicatorButton->sprite =
                controller->slotGameThemeSO->spriteFreeSpinIndicatorButton;
    if (txtKickoutWarning) txtKickoutWarning->SetText(ConstantMessages::SlotGameKickoutWarningMsg);
    if (btnDecreaseBet) btnDecreaseBet->onClick.AddListener(this, [this] { OnDecreaseBet(); });
    if (btnIncrementBet) btnIncrementBet->onClick.AddListener(this, [this] { OnIncreaseBet(); });
    if (btnMaxBet) btnMaxBet->onClick.AddListener(this, [this] { OnMaxBet(); });
    if (btnInfo)
        btnInfo->onClick.AddListener(this, [] {
            if (UIManager::instance) UIManager::instance->OpenInfoPanel();
        });
    SetTotalWin(0);
}

void SlotGameFooterPanel::Start() {
    if (spinButton) spinButton->onClick.AddListener(this, [this] { StartSpinReelAction(); });
    if (btnStopAutoSpin) btnStopAutoSpin->onClick.AddListener(this, [this] { OnStopAutoSpin(); });
}

double SlotGameFooterPanel::CurrentBet() const {
    if (currentBetIndex < 0 || currentBetIndex >= int(betList.size())) return 0;
    return betList[size_t(currentBetIndex)];
}

// A ladder entry is a bet per line: 0.3 on 20 lines costs 6.00 a spin.
double SlotGameFooterPanel::GetTotalBetAmount() const {
    return CurrentBet() * totalPayLineCount;
}

bool SlotGameFooterPanel::FreeSpinGameRunning() const {
    SlotController* controller = SlotController::instance.get();
    return controller && controller->IsFreeSpinGameRunning();
}

void SlotGameFooterPanel::Initialize() {
    SlotController* controller = SlotController::instance.get();
    if (Classes::instance) {
        const bool sweep =
            controller && controller->CurrentTokenType() == SlotGameTokenType::SWEEP_TOKEN;
        const SlotGameStructureDetails& structure = Classes::instance->slotGameStructureDetailsRes;
        betList = sweep ? structure.sweepTokenBetValue : structure.gameTokenBetValue;
        // A bet the server lists must be a real, positive amount of a sane size: nothing else
        // may pass the balance check or be taken off the balance.
        std::erase_if(betList, [](double bet) {
            const int64_t cents = ToCents(bet);
            return !std::isfinite(bet) || cents <= 0 || cents > SlotReplyLimits::kMaxBetCents;
        });
        totalPayLineCount = int(Classes::instance->slotGamePayLinesDataRes.payLines.size());
    }
    // The new ladder may be shorter than the last one, so an index kept from before could point
    // past its end.
    currentBetIndex = 0;
    ShowBet();
}

// ---- spin start ----

void SlotGameFooterPanel::StartSpinReelAction() {
    Play(GlobalAudio::clickSpinSFX);
    if (!PreSpinValidation()) return;
    ShowKickoutWarningPopup(false);
    // The bet comes off before the event goes out, so the event's handlers already read the
    // lowered balance.
    UpdateTokensOnSpinTap();
    if (!FreeSpinGameRunning() && animatorSpinButton && animatorSpinButton->isActiveAndEnabled())
        animatorSpinButton->Play("NormalSpinTapEffect");
    isBetOptionActivated = false;
    _OnSpinButtonPressed.Invoke();
}

// Tells whether the spin may start, and on refusal also shows the dialog and puts the spin button
// back. The header's running balance wins over the session's when there is a header. A running
// free-spin game passes whatever the balance or bet.
bool SlotGameFooterPanel::PreSpinValidation() {
    SlotController* controller = SlotController::instance.get();
    const bool sweep =
        controller && controller->CurrentTokenType() == SlotGameTokenType::SWEEP_TOKEN;
    SlotGameHeaderPanel* header = controller ? controller->headerPanel.get() : nullptr;
    double balance = sweep ? GlobalData::SweepToken() : GlobalData::GameToken();
    if (header) balance = sweep ? header->SweepTokenBalance() : header->GameTokenBalance();
    // Compared in cents: 6.00 affords a 0.3 x 20 bet that binary fractions make 6.000000000000001.
    const int64_t bet = ToCents(GetTotalBetAmount());
    // The bet > 0 test refuses a paid spin while the ladder is empty; without it a balance of 0
    // would cover a bet of 0.
    if ((bet > 0 && ToCents(balance) >= bet) || FreeSpinGameRunning()) return true;

    // The first entry stands for the cheapest bet, so the ladder must be in rising order. With
    // 2.00 left, 20 lines and a ladder of 0.1 and 0.3, the 6.00 bet fails but the lowest costs
    // 2.00, so the advice is to decrease the bet; with 1.99 it is about funds or tokens.
    const double lowestBet = betList.empty() ? 0 : betList.front() * totalPayLineCount;
    std::string message = kDecreaseBetMsg;
    std::function<void()> action;
    if (ToCents(balance) < ToCents(lowestBet)) {
        if (GlobalData::isIosSeletion) {
            message = kAddFundsMsg;
            action = CommonScreenControl::OpenShopView;
        } else {
            message = kNoFreeTokensMsg;
        }
    }
    CommonUIDialogBox::OnDialogBoxGenerated(kInsufficientBalanceTitle, message, action, true, "OK");
    // A refusal can come while the bets are locked; this unlocks them, so the player can follow
    // the advice and lower the bet.
    ActiveSpinButton();
    engine::Log::Info("Not enough balance to play the game");
    return false;
}

void SlotGameFooterPanel::UpdateTokensOnSpinTap() {
    if (FreeSpinGameRunning()) return;
    SlotController* controller = SlotController::instance.get();
    SlotGameHeaderPanel* header = controller ? controller->headerPanel.get() : nullptr;
    if (!header) return;
    // Whole cents keep repeated deductions free of binary drift: 10.00 less 6.00 is 1000 - 600 =
    // 400, shown as 4.00.
    const int64_t bet = ToCents(GetTotalBetAmount());
    if (controller->CurrentTokenType() == SlotGameTokenType::SWEEP_TOKEN)
        header->SetSweepTokenBalance(
            FromCents(SubtractCents(ToCents(header->SweepTokenBalance()), bet)));
    else
        header->SetGameTokenBalance(
            FromCents(SubtractCents(ToCents(header->GameTokenBalance()), bet)));
}

void SlotGameFooterPanel::SetTotalWin(double totalWin,
                                      std::optional<SlotTokenValues> slotTokenValues) {
    if (txtTotalWin) txtTotalWin->SetText(fmt::format("{:.2f}", totalWin));
    if (txtTotalWin_New) txtTotalWin_New->SetText(fmt::format("{:.2f}", totalWin));
    // A win of 0, or a call without balances such as the one in Awake, changes the text but raises
    // no event.
    if (slotTokenValues && totalWin > 0) totalwinEvent.Invoke(*slotTokenValues);
}

// ---- bet ladder ----

void SlotGameFooterPanel::ShowBet() {
    // For an empty ladder last is -1, so index 0 is not below it and the three buttons turn off.
    // With three bets, index 0 blocks decrease and index 2 blocks increase and max.
    const int last = int(betList.size()) - 1;
    if (txtCurrentBet) txtCurrentBet->SetText(fmt::format("{:.2f}", GetTotalBetAmount()));
    const bool canIncrease = currentBetIndex < last;
    if (btnDecreaseBet) btnDecreaseBet->interactable = currentBetIndex > 0;
    if (btnIncrementBet) btnIncrementBet->interactable = canIncrease;
    if (btnMaxBet) btnMaxBet->interactable = canIncrease;
}

void SlotGameFooterPanel::OnDecreaseBet() {
    if (!isBetOptionActivated) return;
    Play(GlobalAudio::uiClick);
    if (currentBetIndex > 0) --currentBetIndex;
    ShowBet();
}

void SlotGameFooterPanel::OnIncreaseBet() {
    if (!isBetOptionActivated) return;
    Play(GlobalAudio::uiClick);
    // The cast to int matters: size() - 1 on an empty list would wrap to a huge unsigned number
    // and let the index climb.
    if (currentBetIndex < int(betList.size()) - 1) ++currentBetIndex;
    ShowBet();
}

void SlotGameFooterPanel::OnMaxBet() {
    if (!isBetOptionActivated) return;
    Play(GlobalAudio::uiClick);
    if (!betList.empty()) currentBetIndex = int(betList.size()) - 1;
    ShowBet();
}

// ---- spin-button states ----

void SlotGameFooterPanel::ShowSpinControls(bool spin, bool stop) {
    // Button and label switch in pairs. Passing false twice hides both pairs, which makes room for
    // the free-spin count.
    Show(spinButton.get(), spin);
    Show(txtHoldForAutoSpinLable.get(), spin);
    Show(btnStopAutoSpin.get(), stop);
    Show(txtClickToStopAutoLable.get(), stop);
}

void SlotGameFooterPanel::PlaySpinState(const char* state) {
    if (animatorSpinButton && animatorSpinButton->isActiveAndEnabled())
        animatorSpinButton->Play(state);
}

// Returns the panel to its idle state. No other method here unlocks the bet buttons, so the bet
// stays fixed after a spin until this runs.
void SlotGameFooterPanel::ActiveSpinButton() {
    isBetOptionActivated = true;
    if (imgSpinContainer) imgSpinContainer->SetEnabled(true);
    ShowSpinControls(true, false);
    SetSpinButtonInteractable(true);
    if (objectFreeSpin) objectFreeSpin->SetActive(false);
    PlaySpinState("Spin_Normal");
}

// Shows the spin button in its locked look. The bet lock and the button's interactable flag keep
// their values.
void SlotGameFooterPanel::ActiveSpinLockButton() {
    if (imgSpinContainer) imgSpinContainer->SetEnabled(true);
    Show(spinButton.get(), true);
    Show(txtHoldForAutoSpinLable.get(), true);
    if (objectFreeSpin) objectFreeSpin->SetActive(false);
    PlaySpinState("Spin_Lock");
}

void SlotGameFooterPanel::ActiveStopAutoSpinButton() {
    isBetOptionActivated = false;
    if (imgSpinContainer) imgSpinContainer->SetEnabled(true);
    ShowSpinControls(false, true);
    if (objectFreeSpin) objectFreeSpin->SetActive(false);
}

// A count of 0 is still shown as a number; a negative count brings up the indicator but leaves the
// old number and the spin controls as they are.
void SlotGameFooterPanel::SetFreeSpinsCount(int freeSpinCount) {
    isBetOptionActivated = false;
    if (freeSpinCount >= 0) {
        if (imgSpinContainer) imgSpinContainer->SetEnabled(false);
        ShowSpinControls(false, false);
        if (txtFreeSpinCount) txtFreeSpinCount->SetText(std::to_string(freeSpinCount));
    }
    if (objectFreeSpin) objectFreeSpin->SetActive(true);
}

void SlotGameFooterPanel::SetSpinButtonInteractable(bool isInteractable) {
    if (spinButton) spinButton->interactable = isInteractable;
}

void SlotGameFooterPanel::ShowKickoutWarningPopup(bool isActive) {
    if (panelKickoutWarning) panelKickoutWarning->SetActive(isActive);
}

void SlotGameFooterPanel::BlockRaycaster() {
    if (graphicRaycaster) graphicRaycaster->blocksRaycasts = false;
}

// Swaps stop for spin at once but in the locked look, and leaves the bets locked, because a spin
// may still be under way. ActiveSpinButton unlocks them later.
void SlotGameFooterPanel::OnStopAutoSpin() {
    if (imgSpinContainer) imgSpinContainer->SetEnabled(true);
    ShowSpinControls(true, false);
    PlaySpinState("Spin_Lock");
    SlotController* controller = SlotController::instance.get();
    if (!controller) return;
    if (controller->autoSpinNotification)
        controller->autoSpinNotification->CallAutoSpinNotification(false);
    controller->stopAutoSpin.Invoke();
}

}  // namespace client
