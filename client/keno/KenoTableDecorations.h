#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"

namespace client {

// A light that sweeps along its markers every 12 seconds.
class HighLightPathAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> effect;
    std::vector<engine::Ref<engine::Transform>> points;
    float totalSpeed = 3;  // seconds of one full sweep
    std::vector<engine::Ref<engine::GameObject>> disableObjects;
    bool fireIsActive = false;
    float randomeTimeDuration = 12;

  protected:
    void Start() override;

  private:
    engine::Routine Timer();
    engine::Routine Sweep();
    engine::Routine MoveEffect(engine::Vec3 from, engine::Vec3 to, float segmentTime);
};

// What both table characters share: idle in a loop, an action once, then idle again.
class KenoCharacterBase : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> skeletonGraphics;
    std::string animationIdle = "Idle";
    std::string animationAction = "Action 1";

    void PlayAnimation(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop);
    void OnAnimationStateCompleted(engine::TrackEntry entry);

  protected:
    // Listens for the end of the action, then plays it once.
    void PlayAction();
    void StopListening();

  private:
    engine::Event<engine::TrackEntry>::Id completeSubscription_ = 0;
};

// Cheers once when a reveal ends on a win.
class CuestarKenoCharacterController : public KenoCharacterBase {
  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Acts once each time it is shown.
class CuestarKenoFireballCharacterController : public KenoCharacterBase {
  protected:
    void OnEnable() override { PlayAction(); }
    void OnDisable() override { StopListening(); }
};

}  // namespace client
