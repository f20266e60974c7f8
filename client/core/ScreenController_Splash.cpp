/*
 * Shows the splash's canvases one at a time. Awake picks the progress bar as the current view and
 * Start shows it; later changes play the pop effect and go through Switch, which hides the old
 * view and lets ShowLater bring in the new one 0.1 seconds later.
 */
#include "client/core/ScreenController_Splash.h"

#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "engine/Screen.h"

namespace client {

void ScreenController_Splash::Awake() {
    instance = this;
    currentView = progressbarCanvas;
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    if (progressbarCanvas && progressbarCanvas->Panel())
        AnimationManager::OpenPopup(progressbarCanvas->Panel(), false);
}

void ScreenController_Splash::Start() {
    OnHandleViews();
}

void ScreenController_Splash::OnHandleViews() {
    if (currentView) currentView->Show();
}

void ScreenController_Splash::ViewEffect(UIView* current, UIView* next) {
    if (next && next->Panel()) AnimationManager::OpenPopup(next->Panel(), true);
    if (current && current->Panel()) AnimationManager::ScaleOutPopup(current->Panel());
}

// Asking for the view already current does nothing, not even a sound.
void ScreenController_Splash::ChangeView(UIView* targetView) {
    if (!targetView || targetView == currentView.get()) return;
    ViewEffect(currentView.get(), targetView);
    Switch(targetView, GlobalAudio::menuOpen);
}

void ScreenController_Splash::ChangeViewForSpecificCanvas(UIView* targetView,
                                                          const std::string& clipToBePlay) {
    if (!targetView) return;
    // Unlike in ChangeView, the effect plays even when the target is already current; only the
    // switch and its sound are skipped.
    ViewEffect(currentView.get(), targetView);
    if (targetView == currentView.get()) return;
    Switch(targetView, clipToBePlay);
}

void ScreenController_Splash::Switch(UIView* targetView, const std::string& clip) {
    if (!waiting) {
        if (currentView) currentView->HideAnimated();
        StartRoutine(ShowLater(targetView));
    }
    if (AudioManager::instance) AudioManager::instance->PlaySound(clip);
}

engine::Routine ScreenController_Splash::ShowLater(engine::Ref<UIView> target) {
    // currentView still names the old view during this wait. If the target is gone afterwards, it
    // stays that way.
    co_await engine::WaitSeconds(0.1);
    if (!target) co_return;
    currentView = target;
    target->ShowAnimated();
}

}  // namespace client
