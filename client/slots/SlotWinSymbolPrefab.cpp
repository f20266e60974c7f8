/*
 * Finds, shows and hides the skeletons of one pooled copy, with the object's own active flag as
 * the only record of whether it is shown.
 */
#include "client/slots/SlotWinSymbolPrefab.h"

namespace client {

void SlotWinSymbolPrefab::FindSkeletons() {
    // Only empty references are filled, so skeletons assigned beforehand are kept and the repeated
    // call from Show changes nothing once both are found.
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    if (!skeletonAnimationFrame && gameObject()->childCount() > 0)
        skeletonAnimationFrame =
            gameObject()->GetChild(0)->GetComponent<engine::SkeletonAnimation>();
}

void SlotWinSymbolPrefab::Show() {
    gameObject()->SetActive(true);
    // A copy made under an inactive container has not woken yet.
    FindSkeletons();
    if (auto* s = skeletonAnimation.get()) s->state.SetAnimation(0, animationClip, true);
    if (auto* f = skeletonAnimationFrame.get()) f->state.SetAnimation(0, animationClipFrame, true);
}

void SlotWinSymbolPrefab::Hide() {
    gameObject()->SetActive(false);
}

bool SlotWinSymbolPrefab::IsShown() const {
    return gameObject()->activeSelf();
}

}  // namespace client
