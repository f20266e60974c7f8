/*
 * Keeps the voices that one source plays and turns changes to them into events for the recorder.
 * Play and PlayOneShot add a voice through StartVoice, which also lists the source with the
 * system; the system's Tick then calls Advance, where voices move on, loop or end. Events run
 * handlers that may call back into the source, so the voice list is brought up to date before they
 * are recorded. At most one voice, the main one, is not a one-shot.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

using audio_detail::AudioSystem;
using audio_detail::Unit;

namespace {
// As far as a real mixer lets pitch go.
constexpr float kMaxPitch = 3;
}  // namespace

void AudioSource::Play() {
    if (!CanPlay("Play") || !clip) return;
    // A restart drops the old main voice without a Stop event, so it shows as another Start;
    // one-shots play on.
    std::erase_if(voices_.list, [](const Voice& v) { return !v.oneShot; });
    StartVoice({.clip = clip});
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot") || !oneShot) return;
    // NaN needs its own test, since std::max would hand it back. Scales above 1 are kept: volume
    // 0.5 at scale 3 records 1.5.
    StartVoice({.clip = oneShot,
                .scale = std::isnan(volumeScale) ? 0 : std::max(volumeScale, 0.0f),
                .oneShot = true});
}

void AudioSource::Stop() {
    // The list is emptied before the first event, so a voice that a handler starts is not stopped
    // by this loop.
    for (const Voice& v : std::exchange(voices_.list, {})) Record(AudioEventKind::Stop, v);
}

void AudioSource::Pause() {
    std::vector<Voice> paused;
    for (Voice& v : voices_.list)
        if (!v.paused) {
            v.paused = true;
            paused.push_back(v);
        }
    for (const Voice& v : paused) Record(AudioEventKind::Pause, v);
}

void AudioSource::UnPause() {
    std::vector<Voice> resumed;
    for (Voice& v : voices_.list)
        if (v.paused) {
            v.paused = false;
            // Time between the last Advance and this call belongs to the pause and must not count
            // as played.
            v.lastUs = Clock::NowUs();
            resumed.push_back(v);
        }
    for (const Voice& v : resumed) Record(AudioEventKind::UnPause, v);
}

bool AudioSource::isPlaying() const {
    return std::any_of(voices_.list.begin(), voices_.list.end(),
                       [](const Voice& v) { return !v.paused; });
}

float AudioSource::time() const {
    const Voice* v = MainVoice();
    return v ? float(double(v->timeUs) / 1e6) : 0;
}

void AudioSource::SetTime(float seconds) {
    // A time past the end is held to the length: 10 on a 4 second clip gives 4, and without loop
    // the next unpaused Advance ends it.
    if (Voice* v = MainVoice())
        v->timeUs = std::min(SecondsToUs(seconds), SecondsToUs(v->clip.length));
}

void AudioSource::Awake() {
    AudioSystem::Get().Wake(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // A source being destroyed goes without a word; one merely switched off stops.
    if (IsAlive())
        Stop();
    else
        voices_.list.clear();
}

float AudioSource::Gain() const {
    if (mute || AudioSystem::Get().listenerPaused) return 0;
    const AudioMixerGroup* group = outputAudioMixerGroup.get();
    return Unit(volume) * (group ? group->EffectiveVolume() : 1) *
           AudioSystem::Get().listenerVolume;
}

AudioSource::Voice* AudioSource::MainVoice() {
    for (Voice& v : voices_.list)
        if (!v.oneShot) return &v;
    return nullptr;
}

const AudioSource::Voice* AudioSource::MainVoice() const {
    return const_cast<AudioSource*>(this)->MainVoice();
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsAlive() && isActiveAndEnabled()) return true;
    Log::Warning("AudioSource {}: {} ignored, the source is inactive",
                 gameObject() ? gameObject()->Path() : std::string("?"), what);
    return false;
}

void AudioSource::StartVoice(Voice v) {
    v.lastUs = Clock::NowUs();
    voices_.list.push_back(v);
    AudioSystem::Get().Sounds(*this);
    Record(AudioEventKind::Start, v);
}

void AudioSource::Record(AudioEventKind kind, const Voice& v) const {
    if (!IsAlive()) return;
    const AudioMixerGroup* group = outputAudioMixerGroup.get();
    AudioEvent e;
    e.kind = kind;
    e.clip = v.clip.name;
    e.source = gameObject()->Path();
    e.group = group ? group->name() : std::string();
    e.volume = Unit(volume) * v.scale;
    // Uses Gain and not Heard, so a Pause event still carries the volume the voice had while
    // sounding.
    e.effectiveVolume = Gain() * v.scale;
    e.loop = !v.oneShot && loop;
    e.oneShot = v.oneShot;
    e.time = Clock::Seconds();
    AudioSystem::Get().recorder.Record(std::move(e));
}

void AudioSource::Advance(int64_t nowUs, bool listenerPaused) {
    if (voices_.list.empty()) return;  // most sources are silent most frames
    // Pitch -2 plays forward at double speed, 5 counts as 3, and NaN holds the voice still.
    const float speed = std::isnan(pitch) ? 0 : std::min(std::fabs(pitch), kMaxPitch);
    std::vector<Voice> ended;
    for (auto it = voices_.list.begin(); it != voices_.list.end();) {
        Voice& v = *it;
        if (v.paused || listenerPaused) {
            // Keeping lastUs current stops the paused stretch from being added in one jump on
            // resuming.
            v.lastUs = nowUs;
            ++it;
            continue;
        }
        v.timeUs += RoundToUs(double(nowUs - v.lastUs) * speed);
        v.lastUs = nowUs;
        const int64_t lengthUs = SecondsToUs(v.clip.length);
        // A 4 second clip at 9.5 wraps to 1.5. The length test also avoids a modulo by zero: a
        // looping clip of no length simply plays on.
        if (!v.oneShot && loop) {
            // Within its length it stays as it is: no division on most frames.
            if (lengthUs > 0 && (v.timeUs >= lengthUs || v.timeUs < 0)) v.timeUs %= lengthUs;
            ++it;
        } else if (v.timeUs >= lengthUs) {
            ended.push_back(v);
            it = voices_.list.erase(it);
        } else {
            ++it;
        }
    }
    // Recorded after the walk, because a handler that starts a voice would invalidate the
    // iterator.
    for (const Voice& v : ended) Record(AudioEventKind::End, v);
}

// ---- listener ----

float AudioListener::volume() {
    return AudioSystem::Get().listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Get().listenerVolume = Unit(volume);
}

bool AudioListener::pause() {
    return AudioSystem::Get().listenerPaused;
}

void AudioListener::SetPause(bool paused) {
    AudioSystem::Get().listenerPaused = paused;
}

}  // namespace engine
