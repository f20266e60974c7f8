#pragma once

#include <string>

#include "engine/GameObject.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace client {

// Characters and lights of a slot's base game that react to the presentation: each plays
// named clips on track 0 of its skeletons when free spins or a bonus are won, or while the
// reels spin.

// A character that dances on free spins and on a bonus.
class CloverkinCharacterScript : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string idleAnimationClip = "coin_throw";
    std::string freeSpinAnimationClip = "dance_with_throw";
    std::string bonusAnimationClip = "dance";

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// A bison that shows only while its clip plays, on free spins.
class BisonAnimationScript : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // on an object of its own
    std::string animationClipName = "animation";

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t completeSubscription_ = 0;
};

// The circus background: confetti and the dancing character for 6 s after the last trigger.
class Ringmora_Background_Animation_Handler : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> bgAnim;
    engine::Ref<engine::GameObject> characterIdleObj;
    engine::Ref<engine::GameObject> characterAnimObj;
    std::string idleClip = "animation";
    std::string confetiClip = "animation2";

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Celebrate();
};

// The bank's door and character; every trigger's switches back to idle run, none replaces
// another.
class VaultrixCharacterHandler : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimationBg;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimationCharacter;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnFreeSpins();
    void OnBonus();
    void HappyThenIdle();
};

// The bezel lights and the train: red and speeding up while the reels spin, green and
// slowing to a stop with them.
class RailcoinLightController : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> lightController;
    engine::Ref<engine::SkeletonAnimation> trainController;
    std::string clip_1 = "BaseGame_Bezel_GreenLight";
    std::string clip_2 = "BaseGame_Bezel_LightOff";
    std::string clip_3 = "BaseGame_Bezel_RedLight";

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnSpinStarted();
    void OnReelsStopped();
    void TrainSpeed(float from, float to);
};

// Lines a jackpot display up with a reference object's height.
class MultipleJackpotPositionHandler : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> referenceTrans;

  protected:
    void Start() override;
};

}  // namespace client
