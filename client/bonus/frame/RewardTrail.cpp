/*
 * Plays a reward effect in which trails burst from a start point, scatter, fly to an end point and
 * set off a final effect. Run creates the trails and starts one Scatter routine for each; the last
 * Scatter to finish starts all the Flights, and the last Flight calls PlayEndEffect. The shared
 * pending_ counter is what joins the routines at both stages. ResetEffect clears up after a short
 * delay.
 */
#include "client/bonus/frame/RewardTrail.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/render/ParticleSystem.h"

namespace client {

namespace {

constexpr float kResetDelay = 0.7f;

void PlayEffect(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Play();
}

}  // namespace

float RewardTrailEffect::GetRandomeOffeset() {
    return engine::Random::Range(-0.5f, 0.5f);
}

void RewardTrailEffect::OnPlayTextFeedbackAnimation(engine::Transform* start,
                                                    engine::Transform* end,
                                                    std::function<void()> callback) {
    StartRoutine(Run(start, end, std::move(callback)));
}

engine::Routine RewardTrailEffect::Run(engine::Ref<engine::Transform> start,
                                       engine::Ref<engine::Transform> end,
                                       std::function<void()> callback) {
    if (startDelay_ > 0) co_await engine::WaitSeconds(startDelay_);
    // Either end may have been destroyed during the delay; the run then stops without an effect
    // and its callback is not kept.
    if (!start || !end) co_return;
    startPosition = start;
    endPosition = end;
    if (callback) effectAction.push_back(std::move(callback));
    if (engine::GameObject* effect = endEffect.get()) {
        effect->SetActive(true);
        effect->transform()->SetPosition(end->position());
    }
    if (engine::GameObject* blast = blastPs.get())
        blast->transform()->SetPosition(start->position());
    GenrateEffect();
    // Every trail scatters, then every trail flies; the last flight ends the run.
    pending_ = int(trails.size());
    for (size_t i = 0; i < trails.size(); ++i) StartRoutine(Scatter(i));
    if (trails.empty()) PlayEndEffect();
}

void RewardTrailEffect::GenrateEffect() {
    PlayEffect(blastPs.get());
    engine::GameObject* templ = trailPs.get();
    const engine::Vec3 at = startPosition ? startPosition->position() : engine::Vec3{};
    // At least one trail is made even if psCount is 0 or negative. Without a template, an empty
    // object stands in and gets its own particle system below.
    for (int n = 0; n < std::max(psCount, 1); ++n) {
        engine::GameObject* trail = templ ? engine::Instantiate(templ, gameObject())
                                          : engine::GameObject::Create("Trail", gameObject());
        trail->transform()->SetPosition(at);
        trail->SetActive(true);
        TrailData data;
        data.trailPs = trail->GetComponent<engine::ParticleSystem>();
        // The scatter point lies up to half a unit from the start in x and y: a start x of 4 gives
        // 3.5 to 4.5.
        data.offsetValue = {at.x + GetRandomeOffeset(), at.y + GetRandomeOffeset(), at.z};
        if (!data.trailPs) data.trailPs = trail->AddComponent<engine::ParticleSystem>();
        trails.push_back(data);
    }
}

engine::Routine RewardTrailEffect::Scatter(size_t index) {
    engine::ParticleSystem* ps = trails[index].trailPs.get();
    if (!ps) co_return;
    ps->Play();
    const engine::Vec3 p0 = ps->transform()->position();
    const engine::Vec3 to = trails[index].offsetValue;
    // t reaches 1 after 1 / speed seconds, so a speed of 2 takes half a second. A last step past
    // 1, say 1.04, is clamped and the trail stops exactly on its scatter point.
    for (float t = 0;; t += float(engine::Time::deltaTime()) * speed) {
        const float k = std::clamp(t, 0.0f, 1.0f);
        // Looked up again each frame because the trail may be destroyed while the routine waits.
        if ((ps = trails[index].trailPs.get())) ps->transform()->SetPosition(p0 + (to - p0) * k);
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    if (--pending_ == 0) {
        // Refilled before the first Flight starts, so the count covers the whole second stage.
        pending_ = int(trails.size());
        for (size_t i = 0; i < trails.size(); ++i) StartRoutine(Flight(i));
    }
}

engine::Routine RewardTrailEffect::Flight(size_t index) {
    engine::ParticleSystem* ps = trails[index].trailPs.get();
    if (!ps) co_return;
    const engine::Vec3 p0 = ps->transform()->position();
    for (float t = 0;; t += float(engine::Time::deltaTime()) * moveSpeed) {
        // speedCurve gives the progress towards the end and xCurve a sideways shift added to x
        // alone. From x 0 to x 10, a progress of 0.5 and a shift of 1 put the trail at x 6.
        const float e = std::clamp(speedCurve.Evaluate(t), 0.0f, 1.0f);
        const float f = xCurve.Evaluate(t);
        // The end is read every frame: the trail follows a target that moves.
        const engine::Vec3 q = endPosition ? endPosition->position() : p0;
        if ((ps = trails[index].trailPs.get()))
            ps->transform()->SetPosition(
                {p0.x + (q.x - p0.x) * e + f, p0.y + (q.y - p0.y) * e, p0.z + (q.z - p0.z) * e});
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    // The trail is only hidden here; ResetEffect destroys it later.
    if ((ps = trails[index].trailPs.get())) ps->gameObject()->SetActive(false);
    if (--pending_ == 0) PlayEndEffect();
}

void RewardTrailEffect::PlayEndEffect() {
    PlayEffect(endEffect.get());
    // The delay leaves the end effect visible for a while before it is switched off.
    Invoke("ResetEffect", kResetDelay, [this] { ResetEffect(); });
    // A copy: a completion may start the next run.
    const auto actions = effectAction;
    for (const auto& action : actions)
        if (action) action();
}

void RewardTrailEffect::ResetEffect() {
    for (TrailData& trail : trails)
        if (engine::ParticleSystem* ps = trail.trailPs.get()) engine::Destroy(ps->gameObject());
    trails.clear();
    // The end effect and blast are reused by later runs, so they are switched off, not destroyed;
    // PlayEffect switches them on again.
    if (engine::GameObject* effect = endEffect.get()) effect->SetActive(false);
    if (engine::GameObject* blast = blastPs.get()) blast->SetActive(false);
}

}  // namespace client
