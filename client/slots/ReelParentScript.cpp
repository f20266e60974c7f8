/*
 * Runs one reel's start and stop as routines that wait out the reel's delays and then flip the
 * animator's isSpinning flag; ReelStateMachine turns that flag into animation states. Start must
 * come first, as it finds the animator, works out the reel's number and derives the default delays
 * from it. The footer's spin event then prepares the animation set and speed for each spin.
 */
#include "client/slots/ReelParentScript.h"

#include <algorithm>

#include "client/slots/AnticipationAnimation.h"
#include "client/slots/ReelScript.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotData.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace client {

// Needs reelNumber to be set already: reel 3 starts after 0.15 s and stops after 1.2 s, so the
// reels stop one by one.
void ReelAnimation::SetDefaultSlotAnimation() {
    reelAnimSpeed = reelAutoSpinSpeed = reelFreeSpinSpeed = 1.3f;
    startAnimDelay = 0.05f * float(reelNumber);
    stopAnimDelay = 0.4f * float(reelNumber);
    NormalAnimator.reset();
    AutoSpinAnimator.reset();
    FreeSpinAnimator.reset();
}

void ReelParentScript::Start() {
    myAnim = gameObject()->GetComponentInChildren<engine::Animator>(true);
    ReelAnimation& settings = reelAnimationSettings;
    if (SlotController* controller = SlotController::instance.get()) {
        const auto& reels = controller->totalReels;
        const auto it = std::find(reels.begin(), reels.end(), engine::Ref<ReelParentScript>(this));
        // A reel missing from the controller's list gets number 0, which makes both default delays
        // 0. Without a controller the number keeps its earlier value.
        settings.reelNumber = it == reels.end() ? 0 : int(it - reels.begin()) + 1;
        settings.reelName = "Reel-" + std::to_string(settings.reelNumber);
        const auto& theme = controller->slotGameThemeSO;
        if (spriteRendererReelBGCurtain && theme && !theme->spriteReelBGCurtain.empty())
            spriteRendererReelBGCurtain->sprite = theme->spriteReelBGCurtain;
    }
    if (!settings.useCustomAnimation) settings.SetDefaultSlotAnimation();
    spinSubscription_ =
        SlotGameFooterPanel::_OnSpinButtonPressed.Add(this, [this] { StartSpinning(); });
}

// The subscription lasts from Start until destruction, so a disabled reel still hears the spin
// event.
void ReelParentScript::OnDestroy() {
    SlotGameFooterPanel::_OnSpinButtonPressed.Remove(spinSubscription_);
}

// Sets are compared by pointer, so the animator is rebuilt only when a different set is assigned.
// The speed is written on every spin, which also takes off the extra speed an anticipation left
// behind.
void ReelParentScript::StartSpinning() {
    const auto& normal = reelAnimationSettings.NormalAnimator;
    if (normal && normal != animatorSet) ApplyAnimatorSet(normal);
    if (engine::Animator* animator = myAnim.get())
        animator->speed = reelAnimationSettings.reelAnimSpeed;
}

// The engine's animator keeps its key-frame calls for life, so another set means a new
// animator in its place.
void ReelParentScript::ApplyAnimatorSet(const std::shared_ptr<const ReelAnimatorSet>& set) {
    engine::Animator* old = myAnim.get();
    if (!old) return;
    // The host and the spinning flag are read before the old animator is destroyed; the flag is
    // carried over so that a reel meant to spin keeps spinning.
    engine::GameObject* host = old->gameObject();
    const bool spinning = old->GetBool(ReelAnimatorNames::isSpinning);
    engine::Destroy(old);
    auto* fresh = host->AddComponent<engine::Animator>();
    BuildReelAnimator(*fresh, host->GetComponent<ReelScript>(), *set);
    fresh->SetBool(ReelAnimatorNames::isSpinning, spinning);
    myAnim = fresh;
    animatorSet = set;
}

engine::Routine ReelParentScript::StartReelAnimation() {
    if (reelAnimationSettings.startAnimDelay > 0)
        co_await engine::WaitSeconds(reelAnimationSettings.startAnimDelay);
    if (engine::Animator* animator = myAnim.get())
        animator->SetBool(ReelAnimatorNames::isSpinning, true);
}

// The waits add up: with a stop delay of 1.2 s, an anticipation delay of 0.5 s and a time of 2 s,
// the flag drops after 3.7 s. The reel keeps spinning all that time, faster during the last 2 s.
engine::Routine ReelParentScript::StopReelAnimation() {
    ReelAnimation& settings = reelAnimationSettings;
    if (settings.stopAnimDelay > 0) co_await engine::WaitSeconds(settings.stopAnimDelay);
    if (settings.isAnticipation && settings.aniticipationTime > 0) {
        if (settings.aniticipationDelay > 0)
            co_await engine::WaitSeconds(settings.aniticipationDelay);
        if (AnticipationAnimation* anticipation = anticipationObj.get())
            anticipation->ActivateAnticipation(settings.reelName);
        if (SlotController* controller = SlotController::instance.get())
            controller->StartAnticipationCameraEffect();
        if (engine::Animator* animator = myAnim.get())
            animator->speed = settings.reelAnimSpeed + settings.speedIncrementInAnticipation;
        co_await engine::WaitSeconds(settings.aniticipationTime);
    }
    if (engine::Animator* animator = myAnim.get())
        animator->SetBool(ReelAnimatorNames::isSpinning, false);
    // Every stop waits at least one frame, so the routine never finishes within the call that
    // starts it.
    co_await engine::NextFrame();
    // Runs even when the anticipation time was 0 and no effect was shown, so the flag is still
    // cleared.
    if (settings.isAnticipation) {
        co_await engine::WaitSeconds(settings.stopAnticipationEffectAfter);
        StopAnticipation();
    }
}

void ReelParentScript::StopAnticipation() {
    if (AnticipationAnimation* anticipation = anticipationObj.get())
        anticipation->DeactivateAnticipation(reelAnimationSettings.reelName);
    // Cleared for the next spin; otherwise the next stop would play the anticipation again.
    reelAnimationSettings.isAnticipation = false;
}

}  // namespace client
