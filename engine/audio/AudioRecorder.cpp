#include "engine/audio/AudioRecorder.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

using audio_detail::AudioSystem;

AudioRecorder& AudioRecorder::Get() {
    return AudioSystem::Get().recorder;
}

void AudioRecorder::Record(AudioEvent event) {
    if (events_.size() >= 2 * kHistory) events_.erase(events_.begin(), events_.begin() + kHistory);
    events_.push_back(event);
    onEvent(event);
}

bool AudioRecorder::IsPlaying(std::string_view clip) const {
    for (const auto& ref : AudioSystem::Get().sources)
        if (const AudioSource* s = ref.get())
            for (const auto& v : s->voices_.list)
                if (!v.paused && v.clip.name == clip) return true;
    return false;
}

float AudioRecorder::EffectiveVolume(const AudioSource* source) const {
    if (!source || !source->IsAlive()) return 0;
    float loudest = 0;
    for (const auto& v : source->voices_.list) loudest = std::max(loudest, source->Heard(v));
    return loudest;
}

float AudioRecorder::EffectiveVolume(std::string_view clip) const {
    float loudest = 0;
    for (const auto& ref : AudioSystem::Get().sources)
        if (const AudioSource* s = ref.get())
            for (const auto& v : s->voices_.list)
                if (v.clip.name == clip) loudest = std::max(loudest, s->Heard(v));
    return loudest;
}

namespace audio_detail {

void AudioSystem::Tick() {
    const int64_t now = Clock::NowUs();
    // Sources woken by an event handler join from the next frame.
    ForEachLive(sources, [now](AudioSource& s) { s.Advance(now); });
}

}  // namespace audio_detail

}  // namespace engine
