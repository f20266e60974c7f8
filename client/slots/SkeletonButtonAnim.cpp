/*
 * Switches the spin button's clip on track 0, so each new clip replaces the one before; hover and
 * tap play once, idle loops until the next event.
 */
#include "client/slots/SkeletonButtonAnim.h"

#include "engine/anim/SkeletonAnimation.h"

namespace client {

void SkeletonButtonAnim::Start() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    Play("Spin_Idle", true);
}

void SkeletonButtonAnim::OnPointerEnter(engine::PointerEventData&) {
    Play("Spin_Hover", false);
}

void SkeletonButtonAnim::OnPointerExit(engine::PointerEventData&) {
    Play("Spin_Idle", true);
}

void SkeletonButtonAnim::OnPointerDown(engine::PointerEventData&) {
    Play("Spin_Tap", false);
}

void SkeletonButtonAnim::OnPointerClick(engine::PointerEventData&) {}

void SkeletonButtonAnim::Play(const char* clip, bool loop) const {
    // Without a skeleton beside it the button still takes events and just plays nothing.
    if (skeletonAnimation) skeletonAnimation->state.SetAnimation(0, clip, loop);
}

}  // namespace client
