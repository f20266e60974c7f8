#pragma once

#include <functional>
#include <vector>

#include "client/bonus/frame/BonusRewardRecords.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"

namespace engine {
class ParticleSystem;
}

namespace client {

// Carries a won amount to a score label: a blast at the start, psCount trails that scatter
// around the start and then fly, each along a curve, to the end (following it if it moves),
// a closing effect there, and then every completion handed to it so far, in the order
// given: completions are kept from run to run.
class RewardTrailEffect : public engine::Behaviour {
  public:
    float speed = 2;      // scatter, 1 / seconds
    float moveSpeed = 1;  // flight, 1 / seconds
    int psCount = 5;
    engine::Ref<engine::Transform> startPosition, endPosition;
    engine::AnimationCurve xCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
    engine::AnimationCurve speedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<engine::GameObject> trailPs;  // a template with a ParticleSystem
    std::vector<TrailData> trails;
    engine::Ref<engine::GameObject> endEffect, blastPs;
    std::vector<std::function<void()>> effectAction;

    void OnPlayTextFeedbackAnimation(engine::Transform* start, engine::Transform* end,
                                     std::function<void()> callback);
    static float GetRandomeOffeset();

  protected:
    explicit RewardTrailEffect(float startDelay) : startDelay_(startDelay) {}

  private:
    engine::Routine Run(engine::Ref<engine::Transform> start, engine::Ref<engine::Transform> end,
                        std::function<void()> callback);
    void GenrateEffect();
    engine::Routine Scatter(size_t index);
    engine::Routine Flight(size_t index);
    void PlayEndEffect();
    void ResetEffect();

    float startDelay_;
    int pending_ = 0;
};

// The girl-and-drink bonus's trail: starts at once.
class PsEffectAnimation : public RewardTrailEffect {
  public:
    PsEffectAnimation() : RewardTrailEffect(0) {}
};

// The poster game's trail: starts 2 s after it is asked for.
class RewradCollectAnimation : public RewardTrailEffect {
  public:
    RewradCollectAnimation() : RewardTrailEffect(2) {}
};

}  // namespace client
