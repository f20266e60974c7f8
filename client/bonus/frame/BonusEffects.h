#pragma once

#include <vector>

#include "engine/GameObject.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace client {

// Coins that burst out of a treasure and fall, then a punch of the token target.
class TuskanCoinsEffectScript : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> coinParObj;  // one coin with its particle effect
    engine::Ref<engine::Transform> coinSpawnPos;
    engine::Ref<engine::Transform> sweepTokenTarget;
    engine::Ref<engine::Transform> target;
    int amountOfCoins = 8;
    float sphereRad = 1.5f;
    float punchAmount = 0.2f;
    float duration = 0.5f;

    static constexpr float kCoinInterval = 0.05f;

    // amountOfCoins coins, kCoinInterval apart, around spawnPos.
    void PlayCoinAnimation(engine::Transform* spawnPos);
    // One coin: it falls, and once it has landed its effect plays out and the coin goes.
    void PlayCoinEffect();
    void CoinsReached();
    void MoveCoinToTarget(engine::GameObject* particle);
};

// The bobbing ring of the bucket bonus.
class RingObjectScript : public engine::Behaviour {
  public:
    engine::Ref<engine::SpriteRenderer> ringUpSprite, ringDownSprite;
    engine::Ref<engine::ParticleSystem> trailRender;
    engine::Ref<engine::GameObject> ringShadow;

    void RingScaleAnim();
    void StopringScaleAnim();
    void FadeInRing();
    void FadeOutRing();
    void EnableRingTrail();
    void DisableRingTrail();

  protected:
    void Start() override { RingScaleAnim(); }

  private:
    void FadeRing(float to, float delay);
};

// A cubic Bézier curve sampled for a rope or any curved line.
struct BezierCurve {
    // t = 0, 0.1, ... while t <= 1 in single precision (0 .. 0.9), then D: 11 points.
    static void GetBezierCurve(engine::Vec3 A, engine::Vec3 B, engine::Vec3 C, engine::Vec3 D,
                               std::vector<engine::Vec3>& allRopeSections);
    static engine::Vec3 DeCasteljausAlgorithm(engine::Vec3 A, engine::Vec3 B, engine::Vec3 C,
                                              engine::Vec3 D, float t);
};

}  // namespace client
