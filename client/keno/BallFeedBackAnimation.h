#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"

namespace client {

class BallRolling;
class KenoNumber;

// The hit feedback step: for every tunnel ball that hit the ticket an effect flies from the
// ball to the cell of its number, the cell takes its hit look as it lands, and the fireball
// hit gets the grid's fireball.
class BallFeedBackAnimation : public engine::Behaviour {
  public:
    float speed = 2;  // a flight lasts 1 / speed seconds
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
    engine::Ref<engine::GameObject> blastEffect;
    engine::Ref<engine::GameObject> curretObject;
    engine::Ref<engine::GameObject> fireBallstartEffect;
    engine::Ref<engine::GameObject> fireBallTrailEffect;
    engine::Ref<engine::GameObject> fireBallEndEffect;
    std::vector<engine::Ref<BallRolling>> pipeMatchBall;
    std::vector<engine::Ref<KenoNumber>> boardMatchBall;

    void KenoResultReceived();
    void StartMatchingSpotAnimation();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine DisplayResultWithTimeInterval();
    engine::Routine PlayMoveEffect(engine::Vec3 start, engine::Vec3 end,
                                   engine::Ref<KenoNumber> cell,
                                   engine::Ref<engine::GameObject> trail,
                                   engine::Ref<engine::GameObject> startEffect,
                                   engine::Ref<engine::GameObject> endEffect, int number,
                                   bool fireball, std::function<void()> action);
    engine::GameObject* Copy(const engine::Ref<engine::GameObject>& effect);
};

}  // namespace client
