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

void AudioSystem::Wake(AudioSource& source) {
    // Gone sources leave the list when it has doubled since it was last swept.
    if (sources.size() >= compactAt_) {
        std::erase_if(sources, [](const Ref<AudioSource>& r) { return !r.get(); });
        compactAt_ = std::max<size_t>(64, 2 * sources.size());
    }
    sources.emplace_back(&source);
    source.voices_.wakeOrder = ++woken_;
}

void AudioSystem::Sounds(AudioSource& source) {
    if (source.voices_.listed || source.voices_.wakeOrder == 0) return;
    source.voices_.listed = true;
    const uint64_t order = source.voices_.wakeOrder;
    auto at = std::upper_bound(sounding_.begin(), sounding_.end(), order,
                               [](uint64_t o, const Sounding& s) { return o < s.wakeOrder; });
    sounding_.insert(at, {order, Ref<AudioSource>(&source)});
}

void AudioSystem::Tick() {
    const int64_t now = Clock::NowUs();
    // Sources woken by an event handler join from the next frame. One that an event handler
    // starts meanwhile is advanced in this pass when it comes later in wake order, as a walk
    // of every source would reach it.
    const uint64_t lastWoken = woken_;
    bool silenced = false;  // a source went or fell silent: the list is swept after the pass
    for (size_t i = 0; i < sounding_.size();) {
        const uint64_t order = sounding_[i].wakeOrder;
        if (order > lastWoken) break;
        AudioSource* s = sounding_[i].source.get();
        if (!s) {
            silenced = true;
            ++i;
            continue;
        }
        s->Advance(now, listenerPaused);
        silenced = silenced || s->voices_.list.empty();
        // A handler may have listed sources before this one.
        if (i < sounding_.size() && sounding_[i].wakeOrder == order)
            ++i;
        else
            i = size_t(
                std::upper_bound(sounding_.begin(), sounding_.end(), order,
                                 [](uint64_t o, const Sounding& x) { return o < x.wakeOrder; }) -
                sounding_.begin());
    }
    if (!silenced) return;
    std::erase_if(sounding_, [](const Sounding& x) {
        AudioSource* s = x.source.get();
        if (s && !s->voices_.list.empty()) return false;
        if (s) s->voices_.listed = false;
        return true;
    });
}

}  // namespace audio_detail

}  // namespace engine
