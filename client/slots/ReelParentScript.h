#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace client {

class AnticipationAnimation;
struct ReelAnimatorSet;

// Timing of one reel. The auto-spin and free-spin speeds and sets are kept, but every spin
// start applies only NormalAnimator and reelAnimSpeed.
struct ReelAnimation {
    bool useCustomAnimation = false;  // keep the authored values
    std::string reelName = "Reel-1";
    int reelNumber = 1;  // 1-based
    float startAnimDelay = 0;
    float stopAnimDelay = 0;
    float reelAnimSpeed = 1.3f;
    float reelAutoSpinSpeed = 1.3f;
    float reelFreeSpinSpeed = 1.3f;
    float speedIncrementInAnticipation = 0;
    float stopAnticipationEffectAfter = 0.5f;
    bool isAnticipation = false;
    bool autoTimeAndDelay = true;  // the anticipation rule sets the two values below
    float aniticipationDelay = 0;
    float aniticipationTime = 0;
    std::shared_ptr<const ReelAnimatorSet> NormalAnimator;
    std::shared_ptr<const ReelAnimatorSet> AutoSpinAnimator;
    std::shared_ptr<const ReelAnimatorSet> FreeSpinAnimator;

    // 1.3 speeds, starts 0.05 s and stops 0.4 s apart by reel number, no set overrides.
    void SetDefaultSlotAnimation();
};

// One reel: starts and stops its animation on the controller's timeline.
class ReelParentScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> myAnim;  // found among the children when the reel starts
    engine::Ref<engine::SpriteRenderer> spriteRendererReelBGCurtain;
    engine::Ref<AnticipationAnimation> anticipationObj;
    ReelAnimation reelAnimationSettings;
    // The animation set the animator was built with.
    std::shared_ptr<const ReelAnimatorSet> animatorSet;

    // Listener of the footer's spin event.
    void StartSpinning();
    engine::Routine StartReelAnimation();
    engine::Routine StopReelAnimation();
    void StopAnticipation();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ApplyAnimatorSet(const std::shared_ptr<const ReelAnimatorSet>& set);

    engine::Event<>::Id spinSubscription_ = 0;
};

}  // namespace client
