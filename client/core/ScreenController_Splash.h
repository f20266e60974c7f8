/*
 * Declares the splash's view switcher, whose public calls change the view and whose private
 * routine completes the change after a short delay.
 */
#pragma once

#include <string>

#include "client/core/UIView.h"

namespace client {

// Owns the splash scene's full-screen canvases and switches between them with pop tweens.
class ScreenController_Splash : public engine::Behaviour {
  public:
    // Awake sets this without checking for an earlier one, so the newest controller takes over.
    static inline engine::Ref<ScreenController_Splash> instance;

    engine::Ref<UIView> progressbarCanvas, loginCanvas, registerCanvas, welcomBonusCanvas,
        forgotPwdCanvas, updateAppCanvas, InviteRequestCanvas;
    engine::Ref<UIView> currentView;
    // While true, Switch leaves the views alone and only plays the sound.
    bool waiting = false;

    void ChangeView(UIView* targetView);
    void ChangeViewForSpecificCanvas(UIView* targetView, const std::string& clipToBePlay);
    void OnHandleViews();
    void ViewEffect(UIView* current, UIView* next);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Switch(UIView* targetView, const std::string& clip);
    engine::Routine ShowLater(engine::Ref<UIView> target);
};

}  // namespace client
