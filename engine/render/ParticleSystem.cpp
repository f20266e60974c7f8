/*
 * Emits and expires particles as counts, not as single objects: births are grouped in expiries by
 * the age at which they die. Two clocks drive this: ageUs moves on with every Advance, while
 * timeUs moves only during play and decides what the rate and the bursts emit. Tick calls Advance
 * once a frame, which emits, expires and then settles; Settle ends a finished run and carries out
 * the stop action.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Clock.h"
#include "engine/anim/PlaybackTime.h"

namespace engine {

namespace render_detail {

// Advances every awake particle system of one engine once a frame, in the same phase as
// the animators and skeletons.
struct ParticleSystems {
    static constexpr Phase kPhase = Phase::Tweens;
    static ParticleSystems& Get() { return PerEngine<ParticleSystems>(); }

    Engine* engine = nullptr;
    std::vector<Ref<ParticleSystem>> systems;

    void Tick() {
        const int64_t now = Clock::NowUs();
        // Dead handles are dropped before the loop, not during it, so indices stay valid. The loop
        // uses indices because Awake may append to the vector meanwhile and reallocate it.
        std::erase_if(systems, [](const Ref<ParticleSystem>& r) { return !r; });
        // A stop action may destroy or hide systems further on; systems woken here join from
        // the next frame.
        for (size_t i = 0, n = systems.size(); i < n; ++i)
            if (ParticleSystem* p = systems[i].get(); p && p->isActiveAndEnabled()) p->Advance(now);
    }
};

}  // namespace render_detail

namespace {

// Also keeps a zero or negative duration from reaching FloorDiv as its divisor.
constexpr int64_t kMinDurationUs = 50'000;
// Past this a rate would overflow the particle counts of a long-running loop.
constexpr double kMaxRate = 1e6;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

int64_t ParticleSystem::DurationUs() const {
    return std::max(SecondsToUs(duration), kMinDurationUs);
}

int64_t ParticleSystem::LifetimeUs() const {
    return SecondsToUs(startLifetime);
}

// Time since the last Advance, which the next one will count in its delta. Play starts at minus
// this value: with the last advance at 100 ms and Play at 106, timeUs is -6 ms, and the advance at
// 116 adds 16 to reach 10 ms, the true time since Play.
int64_t ParticleSystem::Unplayed() const {
    return isActiveAndEnabled() ? std::max<int64_t>(Clock::NowUs() - playback_.lastUs, 0) : 0;
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) {
        Playback& pb = p->playback_;
        if (!p->IsAlive() || pb.playing) continue;
        pb.playing = true;
        pb.pending = true;
        pb.fresh = true;
        // The cycle starts now, partway into the frame's coming advance.
        pb.timeUs = -p->Unplayed();
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* p : Targets(withChildren)) {
        if (!p->IsAlive()) continue;  // a parent's stop action took it along
        p->playback_.playing = false;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            p->playback_.expiries.clear();
            p->playback_.count = 0;
        }
        p->Settle();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) {
        if (!p->IsAlive()) continue;
        p->playback_.expiries.clear();
        p->playback_.count = 0;
        p->Settle();
    }
}

// Works without playing. Birth is set at the present moment, not at the last advance, so the
// particles get their whole lifetime.
void ParticleSystem::Emit(int count) {
    if (count > 0) Add(playback_.ageUs + Unplayed(), count);
}

bool ParticleSystem::isEmitting() const {
    return playback_.playing && (loop || playback_.timeUs < DurationUs());
}

int ParticleSystem::particleCount() const {
    return int(std::min<int64_t>(playback_.count, INT_MAX));
}

void ParticleSystem::Add(int64_t ageAt, int64_t count) {
    const int64_t expiry = ageAt + LifetimeUs();
    if (count <= 0 || expiry <= playback_.ageUs) return;
    playback_.expiries[expiry] += count;
    playback_.count += count;
    playback_.pending = true;
}

// ageUs must move before EmitBetween, since Add drops particles that would already be dead at the
// new age. Settle comes last because its stop action may destroy the object.
void ParticleSystem::Advance(int64_t nowUs) {
    Playback& pb = playback_;
    const int64_t delta = std::max<int64_t>(nowUs - pb.lastUs, 0);
    pb.lastUs = nowUs;
    const int64_t ageFrom = pb.ageUs;
    pb.ageUs += delta;
    if (pb.playing) {
        const int64_t from = pb.timeUs;
        pb.timeUs += delta;
        EmitBetween(from, pb.timeUs, ageFrom);
        pb.fresh = false;
    }
    Expire();
    Settle();
}

void ParticleSystem::EmitBetween(int64_t from, int64_t to, int64_t ageFrom) {
    const int64_t lifeUs = LifetimeUs();
    const int64_t durationUs = DurationUs();
    // Only what is born after `to - life` still lives at `to`.
    const int64_t alive = to - lifeUs;
    auto bornAt = [&](int64_t t) { return ageFrom + (t - from); };

    const double rate = std::min(double(rateOverTime), kMaxRate);
    if (rate > 0) {
        // Particles emitted by playback time t; the slack keeps float rates from losing one.
        auto emitted = [rate](int64_t t) {
            return t <= 0 ? int64_t(0) : int64_t(std::floor(rate * double(t) / 1e6 + 1e-4));
        };
        const int64_t end = loop ? to : std::min(to, durationUs);
        const int64_t last = emitted(end);
        // Starting past emitted(alive) skips particles already dead after a long gap. At 10 a
        // second with a life of 0.5 s, a looping advance from 0 to 60 s runs k from 596 to 600,
        // not from 1.
        for (int64_t k = std::max(emitted(from), emitted(alive)) + 1; k <= last; ++k) {
            // The slack in emitted can count a particle just before its exact time; the clamp
            // keeps its birth inside this advance.
            const int64_t t = std::clamp<int64_t>(std::llround(double(k) * 1e6 / rate), from, to);
            Add(bornAt(t), 1);
        }
    }

    const bool fresh = playback_.fresh;
    // Negative playback time right after Play floors to cycle -1 and is raised to 0. Without loop
    // only cycle 0 can fire.
    const int64_t firstCycle = std::max<int64_t>(FloorDiv(std::max(from, alive), durationUs), 0);
    const int64_t lastCycle =
        loop ? FloorDiv(to, durationUs) : std::min<int64_t>(FloorDiv(to, durationUs), 0);
    for (int64_t cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const Burst& burst : bursts) {
            const int64_t at = SecondsToUs(burst.time);
            if (burst.count <= 0 || at >= durationUs) continue;
            const int64_t t = cycle * durationUs + at;
            // Each advance covers times after from up to and including to, so a burst on the
            // boundary fires once. The first advance after Play also takes t == from, or a burst
            // at 0 would be lost when playback starts at exactly 0.
            if ((t > from || (fresh && t == from)) && t <= to) Add(bornAt(t), burst.count);
        }
    }
}

void ParticleSystem::Expire() {
    Playback& pb = playback_;
    while (!pb.expiries.empty() && pb.expiries.begin()->first <= pb.ageUs) {
        pb.count -= pb.expiries.begin()->second;
        pb.expiries.erase(pb.expiries.begin());
    }
}

// pending is set by Play and Add and cleared before the action, so the action runs once per run,
// and also after a bare Emit. Stop and Clear can trigger it directly when no particles are left.
void ParticleSystem::Settle() {
    Playback& pb = playback_;
    // A run without loop counts as playing until its last particle dies, so Play is ignored during
    // that tail although isEmitting is already false.
    if (pb.playing && !loop && pb.timeUs >= DurationUs() && pb.count == 0) pb.playing = false;
    if (pb.playing || pb.count > 0 || !pb.pending) return;
    pb.pending = false;
    switch (stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case StopAction::Destroy:
            Destroy(gameObject());
            break;
    }
}

// Registered once for life: a disabled system stays listed and Tick skips it.
void ParticleSystem::Awake() {
    render_detail::ParticleSystems::Get().systems.emplace_back(this);
}

// Runs at every enabling, so playOnAwake restarts a stopped system each time, while one still
// playing carries on from where it was.
void ParticleSystem::OnEnable() {
    // Time spent inactive does not count.
    playback_.lastUs = Clock::NowUs();
    if (playOnAwake && !playback_.playing) Play(false);
}

}  // namespace engine
