/*
 * Creates, plays, fades and stops sounds by name, under the player's stored settings. A start
 * finds or creates the source, cancels a fade-out still running on it, applies the settings and
 * only then plays. That order matters, because cancelling kills the source's tweens and applying
 * the settings may start a new one. The fadeOuts map links a stop to a later start of the same
 * name. Mixer snapshots are blended alongside, and SnapShotHandler looks them up by name.
 */
#include "client/core/AudioManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/audio/AudioTween.h"
#include "engine/ui/Resources.h"

namespace client {

using engine::AudioSource;
using engine::Prefs;
using engine::Ref;

bool AudioManager::IsSFX() {
    // A missing entry counts as on; a stored value other than 1 counts as off.
    return Prefs::GetInt("_isSFX", 1) == 1;
}
void AudioManager::SetIsSFX(bool on) {
    // Writes the stored value only; sources that already exist follow when UpdateAudioSettings
    // next runs for them.
    Prefs::SetInt("_isSFX", on ? 1 : 0);
}
float AudioManager::SFXVolume() {
    return Prefs::GetFloat("_SFXVolume", 1);
}
void AudioManager::SetSFXVolume(float v) {
    Prefs::SetFloat("_SFXVolume", v);
}
bool AudioManager::IsMusic() {
    return Prefs::GetInt("_isMusic", 1) == 1;
}
void AudioManager::SetIsMusic(bool on) {
    Prefs::SetInt("_isMusic", on ? 1 : 0);
}
float AudioManager::MusicVolume() {
    return Prefs::GetFloat("_MusicVolume", 1);
}
void AudioManager::SetMusicVolume(float v) {
    Prefs::SetFloat("_MusicVolume", v);
}

void AudioData::UpdateAudioSettings() {
    const bool music = audioType == SoundType::Music;
    const bool on = music ? AudioManager::IsMusic() : AudioManager::IsSFX();
    const float target = music ? AudioManager::MusicVolume() : AudioManager::SFXVolume();
    AudioSource* source = audioSource.get();
    if (!source) return;
    if (!on) {
        if (source->isPlaying()) source->Pause();
        source->volume = 0;
        return;
    }
    // Idle music rises from 0 after a 0.5 s delay: with a stored volume of 0.6 it gets there after
    // 1.5 s. The idle test has to come before the Play below, or the music would count as playing
    // and jump to its volume.
    if (music && !source->isPlaying())
        engine::Tween::Float(source, 0.0f, target, 1.0f,
                             [r = Ref<AudioSource>(source)](float v) {
                                 if (r) r->volume = v;
                             })
            .SetDelay(0.5f)
            .SetEase(engine::Ease::Linear);
    else
        source->volume = target;
    // Music without this flag gets its volume here but is not started; that is left to PlaySound
    // or SFX_FadeIn.
    if (music && canUpdateThroughControl) {
        if (source->isPlaying())
            source->UnPause();
        else
            source->Play();
    }
}

void AudioManager::Awake() {
    instance = this;
    // A catalogue that was already filled in is kept.
    if (audioObjectSo.audioAssets.empty()) audioObjectSo = DefaultAudioCatalogue();
}

void AudioManager::SpawnSoundByName(const std::string& soundName) {
    AudioAssets* asset = audioObjectSo.GetAudioAssetsByName(soundName);
    if (!asset) {
        engine::Log::Warning("Sound Not Found");
        return;
    }
    // Uses the prefab when there is one, otherwise a bare object; a source is added below if the
    // holder has none.
    engine::GameObject* holder =
        engine::Resources::Has("AudioSourceClone")
            ? engine::Resources::Instantiate("AudioSourceClone", gameObject())
            : engine::GameObject::Create(soundName, gameObject());
    holder->name = soundName;
    holder->SetActive(false);
    auto* source = holder->GetComponent<AudioSource>();
    if (!source) source = holder->AddComponent<AudioSource>();
    asset->SetSource(source);
    AudioData data{asset->soundType, source, asset->canControllThroughSoundButtons};
    // The map gets a copy, but both copies refer to the same source, so applying the settings
    // through the local one is enough.
    audioSourceDictionary[soundName] = data;
    // Active first: the settings start controllable music, and an inactive source can't play.
    holder->SetActive(true);
    data.UpdateAudioSettings();
}

void AudioManager::CancelFadeOut(const std::string& name, AudioSource* source) {
    auto it = fadeOuts.find(name);
    if (it == fadeOuts.end()) return;
    // The routine must be stopped or it would stop the source on the next frame, and the tweens
    // must be killed or they would keep pulling the volume to 0. A finished fade-out only loses
    // its entry.
    if (it->second.IsRunning()) {
        StopRoutine(it->second);
        engine::Tween::KillTarget(source);
        engine::Tween::KillOwner(source);
    }
    fadeOuts.erase(it);
}

void AudioManager::PlaySound(const std::string& name) {
    if (!audioSourceDictionary.count(name)) SpawnSoundByName(name);
    auto it = audioSourceDictionary.find(name);
    // A name the catalogue does not know is still absent after the spawn, so the call ends here.
    if (it == audioSourceDictionary.end()) return;
    AudioData& data = it->second;
    CancelFadeOut(name, data.audioSource.get());
    data.UpdateAudioSettings();
    AudioSource* source = data.audioSource.get();
    if (!source) return;
    if (data.audioType == SoundType::Music && IsMusic()) {
        // The volume is read before FadeIn sets it to 0, which makes it the level the fade returns
        // to.
        StartRoutine(FadeIn(source, 0.3f, source->volume));
        engine::Transcript::Emit("sound", {{"name", name}});
    } else if (data.audioType == SoundType::SFX && IsSFX()) {
        // Stopping first makes a repeated effect start again from its beginning.
        source->Stop();
        source->Play();
        engine::Transcript::Emit("sound", {{"name", name}});
    }
}

// The two unnamed parameters have no effect: the fade takes 0.2 s and ends at the source's own
// volume. With the setting off that volume is 0, so the fade stays silent.
void AudioManager::SFX_FadeIn(const std::string& name, float, float) {
    if (!audioSourceDictionary.count(name)) SpawnSoundByName(name);
    auto it = audioSourceDictionary.find(name);
    if (it == audioSourceDictionary.end()) return;
    CancelFadeOut(name, it->second.audioSource.get());
    it->second.UpdateAudioSettings();
    if (AudioSource* source = it->second.audioSource.get())
        StartRoutine(FadeIn(source, 0.2f, source->volume));
}

// Has no wait, so the routine ends at once and the tween carries the fade on.
engine::Routine AudioManager::FadeIn(Ref<AudioSource> source, float fadeTime, float finalVolume) {
    if (!source) co_return;
    source->volume = 0;
    source->Play();
    engine::Tween::Volume(source.get(), finalVolume, fadeTime).SetEase(engine::Ease::Linear);
}

void AudioManager::StopSound(const std::string& name) {
    auto it = audioSourceDictionary.find(name);
    if (it == audioSourceDictionary.end()) return;
    if (AudioSource* source = it->second.audioSource.get())
        fadeOuts[name] = StartRoutine(FadeOut(source, 0.2f));
}

engine::Routine AudioManager::FadeOut(Ref<AudioSource> source, float fadeTime) {
    if (!source) co_return;
    engine::Tween::Volume(source.get(), 0.0f, fadeTime).SetEase(engine::Ease::Linear);
    co_await engine::NextFrame();
    // Tested again because the source may have been destroyed during the wait.
    if (source) source->Stop();
}

void AudioManager::UpdateSetting() {
    // Can also start idle music, since UpdateAudioSettings plays music that has
    // canUpdateThroughControl set.
    for (auto& [name, data] : audioSourceDictionary) data.UpdateAudioSettings();
}

void AudioManager::ApplySnapShot(engine::AudioMixerSnapshot* snapshot, float time) {
    if (snapshot) snapshot->TransitionTo(time);
}

void AudioManager::SoundFadeOut(engine::AudioMixerSnapshot* fadeOutSnap, float time,
                                const std::string& stopClipName, const std::string& startClipName) {
    ApplySnapShot(fadeOutSnap, time);
    // The new clip starts before the old one is stopped. If both names are the same, the sound
    // ends up stopped, because the stop comes last.
    PlaySound(startClipName);
    StopSound(stopClipName);
}

void AudioManager::SoundFadeIn(engine::AudioMixerSnapshot* fadeInSnap, float time,
                               const std::string& stopClipName, const std::string& startClipName) {
    ApplySnapShot(fadeInSnap, time);
    PlaySound(startClipName);
    StopSound(stopClipName);
}

// The names are taken by value because the routine still uses stopClipName after the wait, when
// the caller's strings may be gone.
engine::Routine AudioManager::DuckSound(engine::AudioMixerSnapshot* fadeOutSnap,
                                        engine::AudioMixerSnapshot* fadeInSnap, float time,
                                        std::string startClipName, std::string stopClipName) {
    ApplySnapShot(fadeOutSnap, 0.5f);
    PlaySound(startClipName);
    // The wait includes the 0.5 s blend: with a time of 2, the way back begins 2 s after the
    // start.
    co_await engine::WaitSeconds(time);
    ApplySnapShot(fadeInSnap, 0.5f);
    StopSound(stopClipName);
    co_await engine::NextFrame();
}

void SnapShotHandler::Awake() {
    instance = this;
    engine::AudioMixer* mixer = AppMixer();
    // Looks up only the snapshots still null, so one assigned beforehand is kept.
    if (!fadeInSnap) fadeInSnap = mixer->FindSnapshot("fadeInSnap");
    if (!fadeOutSnap) fadeOutSnap = mixer->FindSnapshot("fadeOutSnap");
    if (!baseMusic_Snap) baseMusic_Snap = mixer->FindSnapshot("baseMusic_Snap");
    if (!freeSpinBase_Snap) freeSpinBase_Snap = mixer->FindSnapshot("freeSpinBase_Snap");
    if (!bonusMusic_Snap) bonusMusic_Snap = mixer->FindSnapshot("bonusMusic_Snap");
    if (!popUpSnap) popUpSnap = mixer->FindSnapshot("popUpSnap");
}

}  // namespace client
