/*
 * Drives the coin and ring effects and computes points on cubic Bézier curves. PlayCoinAnimation
 * schedules the coins; each one is cloned, dropped and then handed to MoveCoinToTarget, which ends
 * it and records the target that CoinsReached later punches. The ring's bob runs under an id of
 * its own, so it can be stopped apart from the fades. The curve functions keep no state.
 */
#include "client/bonus/frame/BonusEffects.h"

#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"

namespace client {

namespace {

using engine::Vec3;

// A point inside the unit sphere; a few rejected draws at most, else the centre.
Vec3 InsideUnitSphere() {
    // Points are drawn from the surrounding cube, and those outside the sphere are rejected, which
    // keeps the spread even. About 52 percent of draws pass, so the limit of 32 is hardly ever
    // reached, but it guarantees an end.
    for (int tries = 0; tries < 32; ++tries) {
        const Vec3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                     engine::Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
    return {};
}

constexpr const char* kRingBob = "RingBob";

}  // namespace

// ---- falling coins ----

void TuskanCoinsEffectScript::PlayCoinAnimation(engine::Transform* spawnPos) {
    coinSpawnPos = spawnPos;
    // The first coin has a delay of 0 and the others follow kCoinInterval apart. Each reads
    // coinSpawnPos when its turn comes, so a second call also moves the spawn point of coins still
    // waiting.
    for (int k = 0; k < amountOfCoins; ++k)
        engine::Tween::DelayedCall(this, float(k) * kCoinInterval, [this] { PlayCoinEffect(); });
}

void TuskanCoinsEffectScript::PlayCoinEffect() {
    engine::GameObject* coinTemplate = coinParObj.get();
    engine::Transform* spawn = coinSpawnPos.get();
    if (!coinTemplate || !spawn) return;
    engine::GameObject* coin = engine::Instantiate(coinTemplate, gameObject());
    Vec3 at = spawn->position() + InsideUnitSphere() * sphereRad;
    at.z -= 2;
    // The clone is placed before it is activated, so it does not show at the template's position
    // first.
    coin->transform()->SetPosition(at);
    coin->SetActive(true);
    auto* particles = coin->GetComponent<engine::ParticleSystem>();
    if (particles) particles->Play();
    const float drop = engine::Random::Range(0.5f, 1.5f);
    // The Ref lets a coin destroyed during its fall arrive in MoveCoinToTarget as null, which is
    // handled there.
    engine::Ref<engine::GameObject> coinRef = coin;
    engine::Tween::MoveY(coin->transform(), at.y - drop, 0.5f)
        .SetEase(engine::Ease::InCirc)
        .SetDelay(0.01f)
        .OnComplete([this, coinRef] { MoveCoinToTarget(coinRef.get()); });
}

void TuskanCoinsEffectScript::MoveCoinToTarget(engine::GameObject* particle) {
    // Set before the null check, so CoinsReached has its target even when this coin is already
    // gone.
    target = sweepTokenTarget;
    if (!particle) return;
    // A landed coin lets its effect play out and then goes, so none is left behind.
    auto* particles = particle->GetComponent<engine::ParticleSystem>();
    // An effect that has already stopped would not trigger the stop action below, so such a coin
    // is destroyed directly.
    if (!particles || particles->isStopped()) {
        engine::Destroy(particle);
        return;
    }
    // The action must be in place before Stop: the effect then destroys the coin once its last
    // particles have died.
    particles->stopAction = engine::ParticleSystem::StopAction::Destroy;
    particles->Stop();
}

void TuskanCoinsEffectScript::CoinsReached() {
    engine::Transform* t = target.get();
    if (!t) return;
    // Resetting the scale and killing the old tween come before the new punch; hits in quick
    // succession would otherwise start from a swollen scale and add up.
    t->localScale = Vec3::One();
    engine::Tween::KillTarget(t);
    engine::Tween::PunchScale(t, Vec3::One() * punchAmount, duration, 10, 1);
}

// ---- ring ----

void RingObjectScript::RingScaleAnim() {
    engine::Transform* t = transform();
    t->localScale = Vec3::One() * 1.7f;
    t->SetLocalPosition({0, 0, 0});
    // The ring moves between heights 0 and 0.3, half a second each way. The id includes this
    // object, so stopping the bob leaves other rings moving.
    engine::Tween::LocalMoveY(t, 0.3f, 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(engine::TweenId(kRingBob, this));
    FadeRing(1, 0);
    if (engine::GameObject* shadow = ringShadow.get()) shadow->SetActive(true);
}

void RingObjectScript::StopringScaleAnim() {
    engine::Tween::Kill(engine::TweenId(kRingBob, this));
}

void RingObjectScript::FadeRing(float to, float delay) {
    for (engine::SpriteRenderer* sprite : {ringUpSprite.get(), ringDownSprite.get()})
        if (sprite) engine::Tween::Fade(sprite, to, 0.5f).SetDelay(delay);
}

void RingObjectScript::FadeInRing() {
    FadeRing(1, 0);
}

// With the 0.3 second delay and the 0.5 second fade, the ring is gone after 0.8 seconds.
void RingObjectScript::FadeOutRing() {
    FadeRing(0, 0.3f);
}

// The trail replaces the shadow. DisableRingTrail does not bring the shadow back; RingScaleAnim
// does.
void RingObjectScript::EnableRingTrail() {
    if (engine::ParticleSystem* trail = trailRender.get()) trail->Play();
    if (engine::GameObject* shadow = ringShadow.get()) shadow->SetActive(false);
}

void RingObjectScript::DisableRingTrail() {
    if (engine::ParticleSystem* trail = trailRender.get()) trail->Stop();
}

// ---- Bézier ----

Vec3 BezierCurve::DeCasteljausAlgorithm(Vec3 A, Vec3 B, Vec3 C, Vec3 D, float t) {
    // Repeated blending turns four points into three, two and one, so t = 0 gives A and t = 1
    // gives D. For x values 0, 0, 1, 1 at t = 0.5 the steps are 0, 0.5, 1, then 0.25, 0.75, then
    // 0.5.
    const float u = 1 - t;
    const Vec3 q0 = A * u + B * t, q1 = B * u + C * t, q2 = C * u + D * t;
    const Vec3 r0 = q0 * u + q1 * t, r1 = q1 * u + q2 * t;
    return r0 * u + r1 * t;
}

void BezierCurve::GetBezierCurve(Vec3 A, Vec3 B, Vec3 C, Vec3 D, std::vector<Vec3>& sections) {
    sections.clear();
    // Adding 0.1f ten times comes to slightly more than 1, so the loop yields ten points, up to
    // about t = 0.9. Appending D makes eleven and ends the curve exactly on it.
    for (float t = 0; t <= 1; t += 0.1f) sections.push_back(DeCasteljausAlgorithm(A, B, C, D, t));
    sections.push_back(D);
}

}  // namespace client
