/*
 * Turns free-spin, bonus and spin events into skeleton clips on a game's characters, backgrounds
 * and lights. The event-driven components subscribe with themselves as owner when enabled or
 * started, and unsubscribe in the matching disable or destroy callback. Clips go through one
 * helper that replaces whatever track 0 is playing, so a later event overrides an earlier one.
 * Returns to idle or to hidden are timed by Invoke, by a tween's delayed call or by the skeleton's
 * Complete event. The last component hears no events and only sets a height once at start.
 */
#include "client/slots/SlotThemeAnimations.h"

#include <functional>
#include <utility>

#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"

namespace client {

namespace {

constexpr double kRingmoraCelebrationSeconds = 6;
constexpr float kVaultrixHappySeconds = 4;
constexpr float kVaultrixDoorSeconds = 10;
constexpr double kRailcoinRedLightDelay = 0.5;
constexpr float kTrainRampSeconds = 1;

void Play(const char* component, engine::SkeletonAnimation* skeleton, const std::string& clip,
          bool loop) {
    // A missing skeleton is skipped before the transcript line is written, so the transcript lists
    // only clips that were handed to a skeleton.
    if (!skeleton) return;
    skeleton->state.SetAnimation(0, clip, loop);
    engine::Transcript::Emit("theme play", {{"component", component}, {"clip", clip}});
}

SlotController* Controller() {
    return SlotController::instance.get();
}

// The presentation's free-spin and bonus actions, heard by owner until StopListening.
void ListenToFeatureActions(const engine::Behaviour* owner, std::function<void()> freeSpins,
                            std::function<void()> bonus) {
    SlotController* controller = Controller();
    // The controller has to exist by now: nothing is subscribed without it, and no later attempt
    // is made until the caller runs again.
    if (!controller) return;
    controller->triggerFreeSpinAnimation.Add(owner, std::move(freeSpins));
    controller->triggerBonusAnimation.Add(owner, std::move(bonus));
}

// Removal goes by owner, so the lambdas need not be kept. They capture their component, which is
// why it has to call this before it goes away.
void StopListening(const engine::Behaviour* owner) {
    if (SlotController* controller = Controller()) {
        controller->triggerFreeSpinAnimation.RemoveOwner(owner);
        controller->triggerBonusAnimation.RemoveOwner(owner);
    }
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

}  // namespace

// ---- Cloverkin ----

void CloverkinCharacterScript::Awake() {
    skeletonAnimation = gameObject()->GetComponent<engine::SkeletonAnimation>();
    Play("CloverkinCharacterScript", skeletonAnimation.get(), idleAnimationClip, false);
}

void CloverkinCharacterScript::OnEnable() {
    ListenToFeatureActions(
        this,
        [this] {
            Play("CloverkinCharacterScript", skeletonAnimation.get(), freeSpinAnimationClip, false);
        },
        [this] {
            Play("CloverkinCharacterScript", skeletonAnimation.get(), bonusAnimationClip, false);
        });
}

void CloverkinCharacterScript::OnDisable() {
    StopListening(this);
}

// ---- Bison ----

void BisonAnimationScript::Awake() {
    // The object switched off is the skeleton's and not this script's, so the script stays enabled
    // and can still hear the trigger.
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.get())
        skeleton->gameObject()->SetActive(false);
}

void BisonAnimationScript::OnEnable() {
    if (SlotController* controller = Controller()) {
        controller->triggerFreeSpinAnimation.Add(this, [this] {
            engine::SkeletonAnimation* skeleton = skeletonAnimation.get();
            if (!skeleton) return;
            // Undoes the hiding done by Awake or by the last completed play. The clip is not
            // looped, because its completion is what hides the bison again.
            skeleton->gameObject()->SetActive(true);
            Play("BisonAnimationScript", skeleton, animationClipName, false);
        });
    }
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.get()) {
        // The id is kept because OnDisable removes this handler by id, while the controller's
        // trigger is cleared by owner.
        completeSubscription_ = skeleton->state.Complete.Add(this, [this](engine::TrackEntry) {
            engine::SkeletonAnimation* bison = skeletonAnimation.get();
            if (!bison) return;
            bison->state.ClearTracks();
            bison->gameObject()->SetActive(false);
        });
    }
}

void BisonAnimationScript::OnDisable() {
    if (SlotController* controller = Controller())
        controller->triggerFreeSpinAnimation.RemoveOwner(this);
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.get())
        skeleton->state.Complete.Remove(completeSubscription_);
    completeSubscription_ = 0;
}

// ---- Ringmora ----

void Ringmora_Background_Animation_Handler::Start() {
    // Subscribed from Start to OnDestroy and not per enable, so disabling the component in between
    // keeps the handlers.
    ListenToFeatureActions(
        this, [this] { Celebrate(); }, [this] { Celebrate(); });
}

void Ringmora_Background_Animation_Handler::OnDestroy() {
    StopListening(this);
}

// A later trigger starts the wait again: the background returns to idle 6 s after the last.
void Ringmora_Background_Animation_Handler::Celebrate() {
    SetActive(characterIdleObj, false);
    SetActive(characterAnimObj, true);
    Play("Ringmora_Background_Animation_Handler", bgAnim.get(), confetiClip, false);
    // Cancelling first leaves a single pending switch. With triggers at 0 s and 4 s, the call due
    // at 6 s is dropped and idle returns at 10 s.
    CancelInvoke("BackToIdle");
    Invoke("BackToIdle", kRingmoraCelebrationSeconds, [this] {
        SetActive(characterIdleObj, true);
        SetActive(characterAnimObj, false);
        Play("Ringmora_Background_Animation_Handler", bgAnim.get(), idleClip, true);
    });
}

// ---- Vaultrix ----

void VaultrixCharacterHandler::Start() {
    ListenToFeatureActions(
        this, [this] { OnFreeSpins(); }, [this] { OnBonus(); });
}

void VaultrixCharacterHandler::OnDestroy() {
    StopListening(this);
}

// With triggers at 0 s and 3 s, the switches to idle run at 4 s and 7 s, so the second happy clip
// gives way to idle after 1 s.
void VaultrixCharacterHandler::HappyThenIdle() {
    Play("VaultrixCharacterHandler", skeletonAnimationCharacter.get(), "Ch_Happy_Animation", false);
    // Delayed calls of their own: an earlier trigger's switch is not replaced.
    engine::Tween::DelayedCall(this, kVaultrixHappySeconds, [this] {
        Play("VaultrixCharacterHandler", skeletonAnimationCharacter.get(), "Ch_Idle_Animation",
             true);
    });
}

void VaultrixCharacterHandler::OnFreeSpins() {
    HappyThenIdle();
}

void VaultrixCharacterHandler::OnBonus() {
    Play("VaultrixCharacterHandler", skeletonAnimationBg.get(), "bg_Door_open", false);
    // Door and character use separate skeletons and timers: after a bonus the character is back to
    // idle at 4 s, the door at 10 s.
    engine::Tween::DelayedCall(this, kVaultrixDoorSeconds, [this] {
        Play("VaultrixCharacterHandler", skeletonAnimationBg.get(), "Bg_Idel_animation", true);
    });
    HappyThenIdle();
}

// ---- Railcoin ----

void RailcoinLightController::OnEnable() {
    // Both events are static and need no controller instance, but they can outlive this object, so
    // OnDisable has to take out the handlers that capture it.
    SlotGameFooterPanel::_OnSpinButtonPressed.Add(this, [this] { OnSpinStarted(); });
    SlotController::reelAnimationStoped.Add(this, [this] { OnReelsStopped(); });
}

void RailcoinLightController::OnDisable() {
    SlotGameFooterPanel::_OnSpinButtonPressed.RemoveOwner(this);
    SlotController::reelAnimationStoped.RemoveOwner(this);
}

// Ramps the playback rate and leaves the clip alone: at 0 the train's animation stands still, at 1
// it runs at normal speed. The train is looked up on each step, so one that is missing is skipped.
void RailcoinLightController::TrainSpeed(float from, float to) {
    engine::Tween::Float(this, from, to, kTrainRampSeconds, [this](float scale) {
        if (engine::SkeletonAnimation* train = trainController.get()) train->timeScale = scale;
    });
}

void RailcoinLightController::OnSpinStarted() {
    TrainSpeed(0, 1);
    // The off clip has the track for 0.5 s, then the red clip replaces it.
    Play("RailcoinLightController", lightController.get(), clip_2, false);
    Invoke("RedLight", kRailcoinRedLightDelay,
           [this] { Play("RailcoinLightController", lightController.get(), clip_3, false); });
}

void RailcoinLightController::OnReelsStopped() {
    TrainSpeed(1, 0);
    Play("RailcoinLightController", lightController.get(), clip_1, true);
}

// ---- jackpot position ----

void MultipleJackpotPositionHandler::Start() {
    engine::GameObject* reference = referenceTrans.get();
    if (!reference) return;
    const engine::Vec3 own = transform()->position();
    // Keeps its own x, takes the reference's y and sets z to 0: from (3, 1, 5) with a reference at
    // height 2 it moves to (3, 2, 0). This happens once, so later moves of the reference are not
    // followed.
    transform()->SetPosition({own.x, reference->transform()->position().y, 0});
}

}  // namespace client
