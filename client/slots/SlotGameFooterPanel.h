#pragma once

#include <optional>
#include <vector>

#include "client/core/GameEvents.h"
#include "client/records/slots/SlotRecords.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

// The panel under the reels: the bet ladder, total bet and total win, the spin, stop-autospin
// and free-spin controls, and the idle warning. Every spin starts here: the balance is
// checked, the bet taken off the shown balance, and the spin event raised.
class SlotGameFooterPanel : public engine::Behaviour {
  public:
    static inline engine::Event<>& _OnSpinButtonPressed = GameEvents::spinButtonPressed;
    // A positive total win shown together with the server's balances.
    engine::Event<SlotTokenValues> totalwinEvent;

    // Scene settings.
    engine::Ref<engine::Button> spinButton, btnStopAutoSpin;
    engine::Ref<engine::Animator> animatorSpinButton;
    engine::Ref<engine::Text> txtFreeSpinCount, txtHoldForAutoSpinLable, txtClickToStopAutoLable;
    engine::Ref<engine::Image> imgSpinContainer;
    engine::Ref<engine::Button> btnInfo, btnMaxBet, btnDecreaseBet, btnIncrementBet;
    engine::Ref<engine::Text> txtCurrentBet, txtTotalWin, txtTotalWin_New;
    engine::Ref<engine::Image> imgFreeSpinIndicatorButton;
    // The headless engine has no raycaster component: the footer's group stops blocking
    // raycasts instead.
    engine::Ref<engine::CanvasGroup> graphicRaycaster;
    engine::Ref<engine::GameObject> panelKickoutWarning;
    engine::Ref<engine::Text> txtKickoutWarning;

    std::vector<double> betList;
    int currentBetIndex = 0;
    int totalPayLineCount = 1;
    bool isBetOptionActivated = true;
    engine::Ref<engine::GameObject> objectFreeSpin;

    // The bet per pay line; 0 before the ladder is known.
    double CurrentBet() const;

    void Initialize();
    void StartSpinReelAction();
    bool PreSpinValidation();
    void UpdateTokensOnSpinTap();
    double GetTotalBetAmount() const;
    void SetTotalWin(double totalWin,
                     std::optional<SlotTokenValues> slotTokenValues = std::nullopt);

    void ActiveSpinButton();
    void ActiveSpinLockButton();
    void ActiveStopAutoSpinButton();
    void SetFreeSpinsCount(int freeSpinCount);
    void SetSpinButtonInteractable(bool isInteractable);
    void ShowKickoutWarningPopup(bool isActive);
    void BlockRaycaster();

    void OnDecreaseBet();
    void OnIncreaseBet();
    void OnMaxBet();
    void OnStopAutoSpin();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void ShowBet();
    bool FreeSpinGameRunning() const;
    void ShowSpinControls(bool spin, bool stop);
    void PlaySpinState(const char* state);
};

}  // namespace client
