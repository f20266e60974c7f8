/*
 * Takes a player's press through to a keno round. A short press on the play button reaches
 * On_BtnSpinClicked and a long one ActiveAutoSpinButton; both run On_SpinValidation, broadcast
 * that the buttons are locked, and then let PlayGameAction charge the bet, reset the last round
 * and start the draw. The lock comes back to this panel through its own KenoController
 * subscription, which sets isButtonInteractable, the flag the press and bet handlers test. The bet
 * is an index into a sorted copy of the ticket's ladder. Auto play announces itself through
 * spinModeTrigger, which the notification class turns into a fading message.
 */
#include "client/keno/KenoGameFooterPanel.h"

#include <algorithm>
#include <cstdio>

#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoGameHeaderPanel.h"
#include "client/keno/KenoGridNumberPanel.h"
#include "client/keno/KenoSpotsDrawnView.h"
#include "client/keno/RandomSpotPoolController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {

constexpr const char* kInsufficientBalanceTitle = "Insufficient Balance";

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}

std::string TwoDecimals(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Picks the currency for the ladder, the balance and the charge alike, so the three agree as long
// as the selected token type stays the same.
bool Sweep() {
    return GlobalData::SelectedTokenType() == SlotGameTokenType::SWEEP_TOKEN;
}

double Balance() {
    return Sweep() ? GlobalData::SweepToken() : GlobalData::GameToken();
}

}  // namespace

void KenoGameFooterPanel::Awake() {
    // A second panel leaves here before any listener is added, so the first one stays the shared
    // instance.
    if (instance && instance.get() != this) return;
    instance = this;
    if (Classes* store = Classes::instance.get();
        store && !store->getTicketListByGameIdModuleRes.empty()) {
        auto& first = store->getTicketListByGameIdModuleRes.front();
        auto& ladder = Sweep() ? first.sweepTokenBetValue : first.gameTokenBetValue;
        // Sorting works through a reference, so the stored ticket's ladder is reordered too, and
        // betValue then copies it. The bet buttons rely on ascending order: {5, 1, 2} becomes {1,
        // 2, 5}, where index 0 is the smallest bet and the last index the largest.
        std::sort(ladder.begin(), ladder.end());
        betValue = ladder;
    }
    currentBetIndex = 0;
    if (btnDecreaseBet)
        btnDecreaseBet->onClick.AddListener(this, [this] { On_BetValueIncreaseDecrease(0); });
    if (btnIncreaseBet)
        btnIncreaseBet->onClick.AddListener(this, [this] { On_BetValueIncreaseDecrease(1); });
}

void KenoGameFooterPanel::Start() {
    kenoController = KenoController::instance;
    // Needs the ladder from Awake. With no ladder the bet shows as 0.00 and RefreshBetInteraction
    // turns both bet buttons off.
    SetBetValueUI(currentBetValue());
    RefreshBetInteraction();
    if (txtTotalWinAmount) txtTotalWinAmount->SetText("0.00");
}

void KenoGameFooterPanel::OnEnable() {
    // Both subscriptions carry this panel as owner, which is how OnDisable finds and removes them.
    // While the panel is disabled it misses resets and lock changes.
    KenoController::actionResetGame.Add(this, [this] { ResetGame(); });
    KenoController::actionUpdateGameButtonInteraction.Add(
        this, [this](bool allowed) { UpdateGameButtonInteraction(allowed); });
}

void KenoGameFooterPanel::OnDisable() {
    KenoController::actionResetGame.RemoveOwner(this);
    KenoController::actionUpdateGameButtonInteraction.RemoveOwner(this);
}

// An index outside the ladder, which includes any index into an empty one, gives 0.0, a bet that
// On_SpinValidation refuses. The sign is tested before the cast, since a negative int would turn
// into a huge size_t.
double KenoGameFooterPanel::currentBetValue() const {
    return currentBetIndex >= 0 && size_t(currentBetIndex) < betValue.size()
               ? betValue[size_t(currentBetIndex)]
               : 0.0;
}

void KenoGameFooterPanel::ResetGame() {
    if (txtTotalWinAmount) txtTotalWinAmount->SetText("0.00");
}

// Unlocking also restores the Ready look, but locking leaves the look alone: a manual round then
// picks Running and auto play picks Auto, so the caller has to choose after the broadcast.
void KenoGameFooterPanel::UpdateGameButtonInteraction(bool allowed) {
    isButtonInteractable = allowed;
    if (allowed) ShowLook(Look::Ready);
}

// Compares the same value three times, so exactly one of the three button objects is on for any
// look.
void KenoGameFooterPanel::ShowLook(Look look) {
    if (idlePlayButton) idlePlayButton->SetActive(look == Look::Ready);
    if (blurPlayButton) blurPlayButton->SetActive(look == Look::Running);
    if (autoPlayButton) autoPlayButton->SetActive(look == Look::Auto);
}

// Text and broadcast go out together, so listeners to betValueUpdate hear of the same bet that the
// player reads.
void KenoGameFooterPanel::SetBetValueUI(double bet) {
    if (betAmountField) betAmountField->SetText(TwoDecimals(bet));
    KenoController::betValueUpdate.Invoke(bet);
}

void KenoGameFooterPanel::RefreshBetInteraction() {
    // For an empty ladder last is -1, so the label and both buttons are off. With one bet last is
    // 0: the label shows, and both buttons are off because there is nothing to step to.
    const int last = int(betValue.size()) - 1;
    if (objectMaxBetLable) objectMaxBetLable->SetActive(currentBetIndex == last);
    if (btnDecreaseBet) btnDecreaseBet->interactable = currentBetIndex != 0 && last > 0;
    if (btnIncreaseBet) btnIncreaseBet->interactable = currentBetIndex != last && last > 0;
}

void KenoGameFooterPanel::On_BetValueIncreaseDecrease(int value) {
    // While a round has the buttons locked the bet must not move, as the charge was made for the
    // current one; only the button states are refreshed.
    if (!isButtonInteractable) return RefreshBetInteraction();
    const int last = int(betValue.size()) - 1;
    // A value of 1 steps up and any other steps down. At either end the method returns before the
    // broadcast and the click sound; an empty ladder also stops here, since 0 >= -1.
    if (value == 1) {
        if (currentBetIndex >= last) return;
        ++currentBetIndex;
    } else {
        if (currentBetIndex <= 0) return;
        --currentBetIndex;
    }
    SetBetValueUI(currentBetValue());
    Play(GlobalAudio::uiClick);
    RefreshBetInteraction();
}

// Checks spots first, then money, and opens the matching dialog itself, so callers only have to
// act on the result. Calling it is therefore not silent: each failed call puts up a dialog.
bool KenoGameFooterPanel::On_SpinValidation() {
    const int spots = KenoGridNumberPanel::instance
                          ? int(KenoGridNumberPanel::instance->GetListOfSelectedNumbers().size())
                          : 0;
    if (spots < GlobalData::kenoMinimumSpots) {
        CommonUIDialogBox::OnDialogBoxGenerated(
            ConstantMessages::TitleAlertMsg,
            "Select at least " + std::to_string(GlobalData::kenoMinimumSpots) + " spots.", nullptr,
            false, "Got It");
        return false;
    }
    // In whole cents: binary fractions must not make an exact balance fall short.
    const int64_t balance = ToCents(Balance());
    const int64_t bet = ToCents(currentBetValue());
    // The test for a positive bet keeps an empty ladder, whose bet is 0, from passing as a free
    // round.
    if (bet > 0 && balance >= bet) return true;
    // Chooses between two hints. With a bet of 5.00, a balance of 2.50 is 250 cents and gets the
    // advice to lower the bet; a balance of 0.40 is 40 cents, under the limit of 100, and gets the
    // dialog whose button opens the shop.
    if (balance >= 100) {
        CommonUIDialogBox::OnDialogBoxGenerated(kInsufficientBalanceTitle,
                                                "Please decrease your bet amount to play the game",
                                                nullptr, false, "OK");
        return false;
    }
    CommonUIDialogBox::OnDialogBoxGenerated(
        kInsufficientBalanceTitle, "Please add funds to play the game.",
        [] { CommonScreenControl::OpenShopView(); }, false, "OK");
    return false;
}

void KenoGameFooterPanel::On_BtnSpinClicked() {
    if (!isButtonInteractable) return;
    Play("PLAY");
    if (!On_SpinValidation()) {
        // Tells every subscriber that the buttons are open again, and then sets the look here as
        // well, so the Ready look does not depend on this panel being subscribed.
        KenoController::actionUpdateGameButtonInteraction.Invoke(true);
        ShowLook(Look::Ready);
        return;
    }
    // The lock goes out before the charge. This panel's handler clears isButtonInteractable, so a
    // second press during the round returns at the top instead of paying twice.
    KenoController::actionUpdateGameButtonInteraction.Invoke(false);
    PlayGameAction();
    ShowLook(Look::Running);
}

// Takes the bet off the local balance without checking that it is covered, so On_SpinValidation
// must have passed first. The sum is done in whole cents: 10.00 less a bet of 0.25 is 1000 - 25 =
// 975, written back as 9.75.
void KenoGameFooterPanel::UpdateBetTokens() {
    const int64_t after = SubtractCents(ToCents(Balance()), ToCents(currentBetValue()));
    KenoGameHeaderPanel* header = KenoGameHeaderPanel::instance.get();
    if (Sweep()) {
        // Goes through the header when there is one, and otherwise writes the stored balance
        // directly, so the charge is made either way.
        if (header)
            header->SetSweepTokenBalance(FromCents(after));
        else
            GlobalData::SetSweepToken(FromCents(after));
    } else {
        if (header)
            header->SetGameTokenBalance(FromCents(after));
        else
            GlobalData::SetGameToken(FromCents(after));
    }
}

// Shared by the manual round, the first auto round and the later ones. It neither validates nor
// locks; its three callers do both beforehand.
void KenoGameFooterPanel::PlayGameAction() {
    UpdateBetTokens();
    const auto spots = KenoGridNumberPanel::instance
                           ? KenoGridNumberPanel::instance->GetListOfSelectedNumbers()
                           : std::vector<int>();
    // Emitted after the charge, so the balance is read once the bet has been taken off.
    engine::Transcript::Emit("keno play", {{"bet", currentBetValue()},
                                           {"spots", int64_t(spots.size())},
                                           {"balance", TwoDecimals(Balance())}});
    // The reset comes before the draw starts, so the win text returns to 0.00, and a reset cannot
    // wipe what the new draw puts up.
    KenoController::actionResetGame.Invoke();
    if (KenoGameManager* manager = KenoGameManager::instance.get())
        if (manager->kenoSpotDrawnView) manager->kenoSpotDrawnView->Btn_SpotsDrawn();
}

void KenoGameFooterPanel::ActiveAutoSpinButton() {
    // The lock is tested first, so a locked panel returns without validation and its dialogs.
    if (!isButtonInteractable || !On_SpinValidation()) return;
    // Auto play is announced as on before the first draw starts, so listeners already know the
    // mode when PlayGameAction runs.
    KenoController::actionAutospinStatus.Invoke(true);
    if (spinModeTrigger.HasHandlers()) spinModeTrigger.Invoke("Auto Play<br> Activated");
    KenoController::actionUpdateGameButtonInteraction.Invoke(false);
    PlayGameAction();
    ShowLook(Look::Auto);
    Play(GlobalAudio::uiClick);
}

// Plays a further auto round. It does not test isButtonInteractable, which is normally still false
// from the round before, and it leaves the look as it is. When validation fails, for instance
// because the balance has run down, auto play is switched off and the buttons are unlocked.
void KenoGameFooterPanel::AutoPlayGameAction() {
    if (On_SpinValidation()) {
        KenoController::actionUpdateGameButtonInteraction.Invoke(false);
        PlayGameAction();
        return;
    }
    KenoController::actionAutospinStatus.Invoke(false);
    KenoController::actionUpdateGameButtonInteraction.Invoke(true);
    ShowLook(Look::Ready);
}

// Ends the auto mode but not the round under way: no unlock is broadcast, so the Running look
// stays until an unlock brings back Ready.
void KenoGameFooterPanel::On_BtnStopAutoSpinClicked() {
    KenoController::actionAutospinStatus.Invoke(false);
    if (spinModeTrigger.HasHandlers()) spinModeTrigger.Invoke("Auto Play<br> De-Activated");
    ShowLook(Look::Running);
    Play(GlobalAudio::uiClick);
}

void KenoGameFooterPanel::ON_BtnInfoClicked(engine::Button* button) {
    AnimationManager::ButtonPressed(button);
    if (KenoController::instance && KenoController::instance->infoPanel)
        KenoController::instance->infoPanel->SetActive(true);
    Play(GlobalAudio::uiClick);
}

void KenoGameFooterPanel::ON_BtnClearGridClicked(engine::Button*) {
    // With nothing selected there is nothing to clear, so neither the ball flag nor the click
    // sound is touched.
    if (!KenoGridNumberPanel::instance ||
        KenoGridNumberPanel::instance->GetListOfSelectedNumbers().empty())
        return;
    if (isButtonInteractable) KenoController::actionClearSpotSelection.Invoke();
    ClearBallsInGame();
    Play(GlobalAudio::uiClick);
}

void KenoGameFooterPanel::ON_BtnRandomClicked(engine::Button*) {
    if (isButtonInteractable) KenoController::actionRandomSpotSelection.Invoke();
    ClearBallsInGame();
    Play(GlobalAudio::uiClick);
}

void KenoGameFooterPanel::ClearBallsInGame() {
    if (RandomSpotPoolController::instance)
        RandomSpotPoolController::instance->isBallActiveInGame = false;
}

// Counts the win text up from zero over 0.7 seconds. For a win of 20.00 the text reads 10.00 when
// k is 0.5.
void KenoGameFooterPanel::DisplayTotalWin(double winAmount) {
    const engine::TweenId id(kIncrementCoinsTweenId, this);
    // Stops a count that is still running on this panel; otherwise two tweens would write
    // different amounts into the same text.
    engine::Tween::Kill(id);
    engine::Tween::Float(this, 0, 1, 0.7f,
                         [this, winAmount](float k) {
                             if (txtTotalWinAmount)
                                 txtTotalWinAmount->SetText(TwoDecimals(winAmount * k));
                         })
        .SetId(id)
        .OnComplete([this, winAmount] {
            // Writes the exact amount at the end, without the float factor k.
            if (txtTotalWinAmount) txtTotalWinAmount->SetText(TwoDecimals(winAmount));
        });
}

void SpinButtonControl::OnPointerDown(engine::PointerEventData&) {
    touchDownTime = float(engine::Time::time());
    isButtonDown = true;
}

void SpinButtonControl::OnPointerUp(engine::PointerEventData&) {
    // isButtonDown is already false if the hold has fired, so letting go after a long press does
    // not play a manual round on top of auto play.
    if (isActiveAndEnabled() && isButtonDown && KenoGameFooterPanel::instance)
        KenoGameFooterPanel::instance->On_BtnSpinClicked();
    isButtonDown = false;
}

void SpinButtonControl::Update() {
    // Runs each frame while the button is held. Pressed at 12.0 with a holdTime of 1.0, it goes on
    // at the first frame later than 13.0.
    if (!isButtonDown || engine::Time::time() <= touchDownTime + holdTime) return;
    // Cleared before the checks, so one press fires at most once, and the release does nothing
    // even when validation fails here.
    isButtonDown = false;
    KenoGameFooterPanel* footer = KenoGameFooterPanel::instance.get();
    // ActiveAutoSpinButton validates again, but a failure already returns at this point, so the
    // player sees a single dialog.
    if (!footer || !footer->isButtonInteractable || !footer->On_SpinValidation()) return;
    footer->ActiveAutoSpinButton();
    engine::Log::Debug("Spin Button Control - Auto Spin Action");
}

void KenoSpinModeNotification::OnEnable() {
    // The trigger belongs to the footer, so the manager and its footer panel must be set by the
    // time this is enabled for messages to arrive.
    if (KenoGameManager::instance && KenoGameManager::instance->footerPanel)
        KenoGameManager::instance->footerPanel->spinModeTrigger.Add(
            this, [this](std::string message) { OnModeSelection(message); });
}

void KenoSpinModeNotification::OnDisable() {
    if (KenoGameManager::instance && KenoGameManager::instance->footerPanel)
        KenoGameManager::instance->footerPanel->spinModeTrigger.RemoveOwner(this);
}

void KenoSpinModeNotification::OnModeSelection(const std::string& message) {
    if (!SpinModeNotificationPanel) return;
    if (txt_spinModeNotification) txt_spinModeNotification->SetText(message);
    engine::GameObject* panel = SpinModeNotificationPanel->gameObject();
    panel->transform()->SetAsLastSibling();
    // Made transparent before it is activated, so the panel does not flash at its old alpha.
    SpinModeNotificationPanel->alpha = 0;
    panel->SetActive(true);
    const engine::TweenId id(kTweenId, this);
    // Auto play can be switched on and off quickly; without this, two sequences would drive the
    // same alpha.
    engine::Tween::Kill(id);
    // Fades in to 0.9 for a second, holds for half a second and fades out for a second, 2.5
    // seconds in total.
    engine::Tween::Sequence(this)
        .Append(engine::Tween::Fade(SpinModeNotificationPanel.get(), 0.9f, 1.0f))
        .AppendInterval(0.5f)
        .Append(engine::Tween::Fade(SpinModeNotificationPanel.get(), 0.0f, 1.0f))
        .SetId(id)
        .OnComplete([group = SpinModeNotificationPanel] {
            // The callback holds its own reference to the group and tests it, so it does not need
            // this component.
            if (group) group->gameObject()->SetActive(false);
        });
}

}  // namespace client
