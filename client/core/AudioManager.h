#pragma once

#include <map>
#include <string>

#include "client/core/AudioObjectSO.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace client {

// One created sound.
struct AudioData {
    SoundType audioType = SoundType::SFX;
    engine::Ref<engine::AudioSource> audioSource;
    bool canUpdateThroughControl = true;

    void UpdateAudioSettings();
};

// Plays every sound by name. A sound is created on first use from the catalogue and kept;
// the player's music and effect settings apply to every sound of their type.
class AudioManager : public engine::Behaviour {
  public:
    static inline engine::Ref<AudioManager> instance;

    std::map<std::string, AudioData> audioSourceDictionary;
    AudioObjectSO audioObjectSo;
    std::map<std::string, engine::RoutineHandle> fadeOuts;

    void PlaySound(const std::string& name);
    void StopSound(const std::string& name);
    void SFX_FadeIn(const std::string& name, float duration, float vol);
    void SpawnSoundByName(const std::string& soundName);
    void UpdateSetting();
    void ApplySnapShot(engine::AudioMixerSnapshot* snapshot, float time);
    void SoundFadeOut(engine::AudioMixerSnapshot* fadeOutSnap, float time,
                      const std::string& stopClipName, const std::string& startClipName);
    void SoundFadeIn(engine::AudioMixerSnapshot* fadeInSnap, float time,
                     const std::string& stopClipName, const std::string& startClipName);
    // A routine the caller starts: duck to `fadeOutSnap` while `startClipName` plays for
    // `time` seconds, then back to `fadeInSnap` and stop `stopClipName`.
    engine::Routine DuckSound(engine::AudioMixerSnapshot* fadeOutSnap,
                              engine::AudioMixerSnapshot* fadeInSnap, float time,
                              std::string startClipName, std::string stopClipName);

    static bool IsSFX();
    static void SetIsSFX(bool on);
    static float SFXVolume();
    static void SetSFXVolume(float v);
    static bool IsMusic();
    static void SetIsMusic(bool on);
    static float MusicVolume();
    static void SetMusicVolume(float v);

  protected:
    void Awake() override;

  private:
    // A new start of a sound ends its running fade-out, which would otherwise stop it.
    void CancelFadeOut(const std::string& name, engine::AudioSource* source);
    engine::Routine FadeIn(engine::Ref<engine::AudioSource> source, float fadeTime,
                           float finalVolume);
    engine::Routine FadeOut(engine::Ref<engine::AudioSource> source, float fadeTime);
};

// The mixer snapshots and duck times of a scene.
class SnapShotHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<SnapShotHandler> instance;

    engine::AudioMixerSnapshot* fadeInSnap = nullptr;
    engine::AudioMixerSnapshot* fadeOutSnap = nullptr;
    engine::AudioMixerSnapshot* baseMusic_Snap = nullptr;
    engine::AudioMixerSnapshot* freeSpinBase_Snap = nullptr;
    engine::AudioMixerSnapshot* bonusMusic_Snap = nullptr;
    engine::AudioMixerSnapshot* popUpSnap = nullptr;
    float freeSpinDuckDelay = 2;
    float bonusWinDuckDelay = 2;
    float bigWinDuckDelay = 3;
    float megaWinDuckDelay = 4;
    float superWinDuckDelay = 5;
    float paylineWinDuckDelay = 1;

  protected:
    void Awake() override;
};

}  // namespace client
