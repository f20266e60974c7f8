/*
 * Shows a toast that slides into place, waits, and slides away again, either when its time is up
 * or when a button or the lobby hook asks for it. Being enabled starts the cycle, and being
 * deactivated at its end makes the object ready for the next one. Each way of closing goes through
 * HideNotification, which lets the slide out start just once per showing.
 */
#include "client/lobby/ViewChooseSweepTokenSuggestionNotification.h"

#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "client/core/LobbyHooks.h"
#include "client/lobby/LobbyManager.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Selectable.h"

namespace client {

namespace {
void Play(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}
}  // namespace

void ViewChooseSweepTokenSuggestionNotification::Awake() {
    instance = this;
    // The hook looks the instance up on each call, so it does nothing when there is no toast
    // object.
    LobbyHooks::HideSweepTokenSuggestionNotification = [] {
        if (instance) instance->HideNotification();
    };
    if (btnPositive) btnPositive->onClick.AddListener(this, [this] { TapOnPositiveButton(); });
    if (btnNegative) btnNegative->onClick.AddListener(this, [this] { TapOnNegativeButton(); });
}

void ViewChooseSweepTokenSuggestionNotification::OnEnable() {
    // The flag is left set after a slide out, so it has to be cleared here or the next showing
    // could not be hidden.
    hiding_ = false;
    StartRoutine(ShowNotification());
}

engine::Routine ViewChooseSweepTokenSuggestionNotification::ShowNotification() {
    Play("SWEEP_PLAY_SUGGESTION");
    engine::Transcript::Emit("suggestion toast show");
    if (engine::RectTransform* panel = rectTransformObject.get()) {
        panel->anchoredPosition = {0, notificationPositionY1};
        panel->gameObject()->SetActive(true);
        engine::Tween::AnchorPosY(panel, notificationPositionY2, 0.8f)
            .SetEase(engine::Ease::Linear);
    }
    // Counts the 0.8 slide in as well, so the default timer of 10 gives 10.8 from the start.
    co_await engine::WaitSeconds(0.8 + autoHideTimer);
    HideNotification();
}

void ViewChooseSweepTokenSuggestionNotification::HideNotification() {
    // hiding_ stops a second tap from restarting the slide out.
    if (!gameObject()->activeInHierarchy() || !isActiveAndEnabled() || hiding_) return;
    hiding_ = true;
    // Cancels the automatic hide that is still waiting when a button was tapped. When the timer
    // itself led here, the routine being stopped is the caller, which has nothing left to do.
    StopAllRoutines();
    StartRoutine(HideNotificationAnimation());
}

engine::Routine ViewChooseSweepTokenSuggestionNotification::HideNotificationAnimation() {
    engine::Transcript::Emit("suggestion toast hide");
    if (engine::RectTransform* panel = rectTransformObject.get())
        engine::Tween::AnchorPosY(panel, notificationPositionY1, 0.8f)
            .SetEase(engine::Ease::Linear);
    // The slide takes 0.8, so the panel rests out of view for one more second before it is
    // deactivated.
    co_await engine::WaitSeconds(1.8);
    if (rectTransformObject) rectTransformObject->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

void ViewChooseSweepTokenSuggestionNotification::TapOnPositiveButton() {
    Play(GlobalAudio::uiClick);
    if (LobbyManager::instance) LobbyManager::instance->OnSweepTokenButtonClick();
    HideNotification();
}

void ViewChooseSweepTokenSuggestionNotification::TapOnNegativeButton() {
    Play(GlobalAudio::uiClick);
    HideNotification();
}

}  // namespace client
