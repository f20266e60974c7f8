#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"

namespace client {

// An animated copy of a winning symbol: a skeleton with a second skeleton, its frame, on the
// first child. Copies wait hidden in the win-symbol pools until a win shows them.
class SlotWinSymbolPrefab : public engine::Behaviour {
  public:
    std::string animationClip = "animation";
    std::string animationClipFrame = "animation";
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimationFrame;
    std::string Code;  // the symbol code this copy animates

    // Shows the copy and loops both clips on track 0.
    void Show();
    void Hide();
    bool IsShown() const;
    // The headless skeletons keep no pose of their own.
    void ResetPose() {}

  protected:
    void Awake() override { FindSkeletons(); }

  private:
    void FindSkeletons();
};

}  // namespace client
