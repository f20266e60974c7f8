#pragma once

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"

namespace client {

// The decorative animations of the reel frame and the slot background; both optional.
class SlotAnimationController : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> frameDecorAnimation;
    engine::Ref<engine::SkeletonAnimation> slotBgAnimation;

    void StartWinAnimations() { SetAnimationsEnabled(true); }
    void StopWinAnimations() { SetAnimationsEnabled(false); }

  protected:
    void Start() override { StopWinAnimations(); }

  private:
    void SetAnimationsEnabled(bool on);
};

}  // namespace client
