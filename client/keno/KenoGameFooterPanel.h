#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

class KenoController;

// Where a keno round starts: the bet ladder of the currency of play, the checks before a
// round, the local charge, the draw, and auto play; also Info, Clear, Random and the win text.
class KenoGameFooterPanel : public engine::Behaviour {
  public:
    static inline engine::Ref<KenoGameFooterPanel> instance;

    engine::Event<std::string> spinModeTrigger;
    engine::Ref<engine::Button> btnDecreaseBet, btnIncreaseBet;
    engine::Ref<engine::GameObject> idlePlayButton, blurPlayButton, autoPlayButton;
    engine::Ref<engine::GameObject> objectMaxBetLable;
    std::vector<double> betValue;
    int currentBetIndex = 0;
    engine::Ref<engine::Text> betAmountField, txtTotalWinAmount;
    engine::Ref<KenoController> kenoController;
    bool isButtonInteractable = true;

    // Scoped to this footer, so the coin fly's count-up of the same name is another tween.
    static constexpr const char* kIncrementCoinsTweenId = "increment_coins";

    double currentBetValue() const;
    double GetTotalBetAmount() const { return currentBetValue(); }

    void On_BtnSpinClicked();
    void ActiveAutoSpinButton();
    void On_BtnStopAutoSpinClicked();
    void AutoPlayGameAction();
    void On_BetValueIncreaseDecrease(int value);
    void ON_BtnInfoClicked(engine::Button* button);
    void ON_BtnClearGridClicked(engine::Button* button);
    void ON_BtnRandomClicked(engine::Button* button);
    // The balls of the last draw no longer stand for the ticket.
    static void ClearBallsInGame();
    bool On_SpinValidation();
    void PlayGameAction();
    void DisplayTotalWin(double winAmount);
    void SetBetValueUI(double bet);
    void RefreshBetInteraction();
    void UpdateBetTokens();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class Look { Ready, Running, Auto };
    void ShowLook(Look look);
    void ResetGame();
    void UpdateGameButtonInteraction(bool allowed);
};

// On the play button: a short press plays one round, a hold past holdTime starts auto play.
class SpinButtonControl : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
  public:
    float holdTime = 1.0f;
    float touchDownTime = 0;
    bool isButtonDown = false;

    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;

  protected:
    void Update() override;
};

// The short toast when auto play goes on or off.
class KenoSpinModeNotification : public engine::Behaviour {
  public:
    engine::Ref<engine::CanvasGroup> SpinModeNotificationPanel;
    engine::Ref<engine::Text> txt_spinModeNotification;

    static constexpr const char* kTweenId = "AutoSpinNotification";

    void OnModeSelection(const std::string& message);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace client
