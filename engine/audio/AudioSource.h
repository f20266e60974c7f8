#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"

namespace engine {

namespace audio_detail {
struct AudioSystem;
}

// Plays clips by name on the headless back end. Playback time is game time, scaled by pitch.
// Deactivating the object (or disabling the source) stops it; a destroyed source goes silent
// without further events.
class AudioSource final : public Behaviour {
  public:
    AudioClip clip;
    float volume = 1;  // 0..1, clamped where heard; a public field so tweens can fade it
    float pitch = 1;   // playback speed, up to 3; the sign is ignored
    bool loop = false;
    bool playOnAwake = true;  // plays clip whenever the source becomes active and enabled
    bool mute = false;        // still playing, heard at volume 0
    Ref<AudioMixerGroup> outputAudioMixerGroup;

    // Starts clip from the beginning (restarting it if it plays). Does nothing, with a
    // warning, while the object is inactive or the source disabled.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays, once, at volume times volumeScale. Stop ends it too.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

    // The clip or a one-shot plays and is not paused.
    bool isPlaying() const;
    // The clip's position in seconds; 0 when stopped.
    float time() const;
    void SetTime(float seconds);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct audio_detail::AudioSystem;
    friend class AudioRecorder;

    struct Voice {
        AudioClip clip;
        float scale = 1;
        bool oneShot = false;
        bool paused = false;
        int64_t timeUs = 0;
        int64_t lastUs = 0;  // game time the voice last advanced to
    };
    // A copied source starts silent: copying the settings must not copy what plays.
    struct Voices {
        std::vector<Voice> list;
        uint64_t wakeOrder = 0;  // place among the engine's sources; 0 until woken
        bool listed = false;     // on the system's list of sources with voices
        Voices() = default;
        Voices(const Voices&) {}
        Voices& operator=(const Voices&) = delete;
    };

    float Gain() const;
    float Heard(const Voice& v) const { return v.paused ? 0 : Gain() * v.scale; }
    Voice* MainVoice();
    const Voice* MainVoice() const;
    bool CanPlay(const char* what) const;
    void StartVoice(Voice v);
    void Record(AudioEventKind kind, const Voice& v) const;
    void Advance(int64_t nowUs, bool listenerPaused);

    Voices voices_;
};

// The one listener's volume (0..1), over every source: 0 silences everything. One per engine,
// starting at 1.
class AudioListener {
  public:
    static float volume();
    static void SetVolume(float volume);
    // Every source holds still and silent while paused (an outside page covers the game);
    // sources started meanwhile wait too.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
