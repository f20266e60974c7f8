#pragma once

#include "engine/GameObject.h"

namespace engine {
class Button;
}

namespace client {

// The lobby toast that suggests playing with sweep tokens after enough game-token spins:
// slides in from the top and out again by itself.
class ViewChooseSweepTokenSuggestionNotification : public engine::Behaviour {
  public:
    static inline engine::Ref<ViewChooseSweepTokenSuggestionNotification> instance;

    engine::Ref<engine::RectTransform> rectTransformObject;
    engine::Ref<engine::Button> btnPositive, btnNegative;
    float notificationPositionY1 = 330;
    float notificationPositionY2 = -120;
    float autoHideTimer = 10;

    // Slides the toast out when it is showing; otherwise nothing.
    void HideNotification();
    void TapOnPositiveButton();
    void TapOnNegativeButton();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine ShowNotification();
    engine::Routine HideNotificationAnimation();
    bool hiding_ = false;
};

}  // namespace client
