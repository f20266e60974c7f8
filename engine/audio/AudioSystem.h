#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/anim/PlaybackTime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"

namespace engine::audio_detail {

inline float Unit(float v) {
    return std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
}

// The headless back end of one engine: listener, mixers, the sources that have woken, and
// the recorder. Voices advance once a frame, after the updates, routines and tweens, by the
// game time since they last did, so a clip started mid-frame counts from that moment.
struct AudioSystem {
    static constexpr Phase kPhase = Phase::Tweens;
    static AudioSystem& Get() { return PerEngine<AudioSystem>(); }

    Engine* engine = nullptr;
    float listenerVolume = 1;
    bool listenerPaused = false;
    std::vector<std::unique_ptr<AudioMixer>> mixers;
    std::vector<Ref<AudioSource>> sources;  // every woken one, by wake order; gone ones linger
    AudioRecorder recorder;

    void Wake(AudioSource& source);
    // A source that starts a voice joins the sources the frame advances.
    void Sounds(AudioSource& source);
    void Tick();

  private:
    // The sources with voices, by wake order: most sources are silent most frames, so a frame
    // walks these alone, in the order it would walk every source.
    struct Sounding {
        uint64_t wakeOrder;
        Ref<AudioSource> source;
    };
    std::vector<Sounding> sounding_;
    uint64_t woken_ = 0;
    size_t compactAt_ = 64;
};

}  // namespace engine::audio_detail
