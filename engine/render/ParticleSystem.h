#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace render_detail {
struct ParticleSystems;
}

// Draws the particles of the system on its object; effects set its sorting order to put a
// celebration above or below the rest.
class ParticleSystemRenderer final : public Renderer {};

// A particle effect stand-in. Particles are lifetimes only (no positions, sizes or colours):
// what tests read is whether the system plays and emits and how many particles live. A
// cycle lasts `duration` seconds of playback; `rateOverTime` emits its n-th particle at
// n / rate seconds (so floor(rate * t) by playback time t), and each burst fires at its time
// in every cycle. Every particle lives `startLifetime` seconds. Time is game time; it
// advances once a frame after the updates, routines and tweens, and stands still while the
// object is inactive or the component disabled.
//
// The system is done once it no longer plays and its last particle has expired; it then
// runs its stopAction, once per play. A copy made by Instantiate keeps the content and
// starts stopped and empty, playing at once when playOnAwake is set.
class ParticleSystem final : public Behaviour {
  public:
    enum class StopAction : uint8_t { None, Disable, Destroy };
    enum class StopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

    struct Burst {
        float time = 0;  // seconds into the cycle; at or past the duration it never fires
        int count = 0;
    };

    // Content. Below 0.05 s a duration counts as 0.05 s.
    float duration = 5;
    bool loop = true;
    float startLifetime = 5;
    // Plays whenever the system becomes active and enabled while it does not play. A system
    // added to an active object plays at once: set this off on a template before it wakes.
    bool playOnAwake = true;
    float rateOverTime = 10;  // particles a second; 0 or below emits none
    std::vector<Burst> bursts;
    StopAction stopAction = StopAction::None;

    // Starts a cycle from its beginning; live particles stay. Does nothing to a system that
    // plays already. withChildren: the same for every particle system below the object.
    void Play(bool withChildren = true);
    // Ends the emission; with StopEmittingAndClear the live particles go too, and the
    // system is done at once.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // n particles now, whether or not the system plays.
    void Emit(int count);
    // Removes every live particle; a system that does not play is then done.
    void Clear(bool withChildren = true);

    // Played and not yet stopped or done. A cycle that does not loop keeps playing after its
    // emission ends, until its last particle expires.
    bool isPlaying() const { return playback_.playing; }
    bool isEmitting() const;
    // Neither playing nor holding particles.
    bool isStopped() const { return !playback_.playing && playback_.count == 0; }
    int particleCount() const;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    friend struct render_detail::ParticleSystems;

    // What plays; a copy made by Instantiate starts stopped and empty.
    struct Playback {
        bool playing = false;
        bool fresh = false;                   // the cycle's start has not had its emission yet
        bool pending = false;                 // played or emitted since the system was last done
        int64_t timeUs = 0;                   // playback since Play, across cycles
        int64_t lastUs = 0;                   // game time playback last advanced to
        int64_t ageUs = 0;                    // the system's own clock, running while it is live
        std::map<int64_t, int64_t> expiries;  // age at which particles expire, and how many
        int64_t count = 0;
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) = delete;
    };

    std::vector<ParticleSystem*> Targets(bool withChildren) const;
    int64_t DurationUs() const;
    int64_t LifetimeUs() const;
    // Game time not yet played: since the last advance, or none while the system is not live.
    int64_t Unplayed() const;
    // Adds particles born at ageAt that still live at the current age.
    void Add(int64_t ageAt, int64_t count);
    void Advance(int64_t nowUs);
    // Emission at playback times in (from, to], or [from, to] at a cycle's start.
    void EmitBetween(int64_t from, int64_t to, int64_t ageFrom);
    void Expire();
    // Ends a finished cycle and runs the stop action when the system has become done.
    void Settle();

    Playback playback_;
};

}  // namespace engine
