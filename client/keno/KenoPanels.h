#pragma once

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace client {

// "Drawing Balls" while the draw request is in flight, shown at least for its opening.
class KenoDrawingBallAPILoader : public engine::Behaviour {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroupTextPanel;
    engine::Ref<engine::Text> txtContent;
    float textPanelAniamtionDuration = 0.5f;
    float txtTweenSpeed = 0.8f;
    float textPanelIntervalTime = 1.0f;
    bool apiInProgress = false;
    bool openTextPanelAnimationIsActive = false;

    static constexpr const char* kTextTweenId = "isTextTweening";

    void GameStarted(bool inProgress);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Open();
    void Close();
};

// The one-line prompt: what to do next, and how the round went.
class KenoNoticeDisplay : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> txtMessage;
    int spotSelectionCount = 0;
    std::string lastContent;
    std::string markSpot = "MARK SPOTS";
    std::string markSpotAndPlay = "MARK SPOT AND PLAY";
    std::string tapOnPlayToContiune = "TAP ON PLAY TO CONTINUE";
    std::string goodLuck = "GOOD LUCK!";
    std::string winMessage = "CONGRATULATIONS!";
    std::string lostMessage = "HARD LUCK!";

    void TotalNumberSelected(int count);
    void ActionPlayAPIInProgress(bool inProgress);
    void SpotSelectionEnds();
    void GameFinished();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show(const std::string& text);
    std::string SelectionPrompt() const;
};

// Dims and locks its panel while a round runs.
class KenoRunningGameCanvasGroupInteractableHandling : public engine::Behaviour {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void UpdateGameButtonInteraction(bool buttonInteractable);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The play session's expiry, renewed by every draw: a warning at half time, the lobby when
// it has passed.
class KenoSessionExpiryHandling : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> panelKickoutWarning;
    engine::Ref<engine::Text> txtKickoutWarning;
    double sessionExpiryTime = 0;
    int64_t lastActivityDateTime = 0;

    void UpdateSessionExpiryTime(double expiryMs);
    void RefreshSessionExpiryTime();
    void ShowKickoutWarning();
    void KickoutIdlePlayer();
    void ClosePopup() { ShowKickoutWarningPopup(false); }
    void ShowKickoutWarningPopup(bool isActive);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override;
};

}  // namespace client
