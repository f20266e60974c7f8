/*
 * Turns button clicks and slider moves into the sound state held by AudioManager, then redraws the
 * controls from that state. ToggleHandler switches music and effects together, while
 * SoundSettingPanel changes one at a time and also refreshes the toggle through
 * ToggleHandler::instance, so the two displays agree. Each click or slider handler ends up asking
 * the AudioManager instance, if there is one, to apply the result.
 */
#include "client/core/SoundSettings.h"

#include "client/core/AudioManager.h"

namespace client {

namespace {
void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}
void ApplyToSounds() {
    if (AudioManager::instance) AudioManager::instance->UpdateSetting();
}
}  // namespace

// The toggle that wakes last is the one SoundSettingPanel refreshes.
void ToggleHandler::Awake() {
    instance = this;
    MusicButtonConfiguration();
}

void ToggleHandler::MusicButtonConfiguration() {
    // One type is enough: with music off and effects on, btn_On is the button shown.
    bool anyOn = AudioManager::IsMusic() || AudioManager::IsSFX();
    Show(btn_On, anyOn);
    Show(btn_Off, !anyOn);
}

void ToggleHandler::OnVolumeOnButtonClick() {
    Show(btn_Off, true);
    Show(btn_On, false);
    AudioManager::SetIsMusic(false);
    AudioManager::SetIsSFX(false);
    ApplyToSounds();
}

void ToggleHandler::OnVolumeOffButtonClick() {
    Show(btn_On, true);
    Show(btn_Off, false);
    AudioManager::SetIsMusic(true);
    AudioManager::SetIsSFX(true);
    ApplyToSounds();
}

void SoundSettingPanel::UpdateSoundUI() {
    const bool music = AudioManager::IsMusic(), sfx = AudioManager::IsSFX();
    if (musicSlider) {
        // Set without a notification, because the slider handlers call UpdateSoundUI again and
        // would re-enter it.
        musicSlider->SetValueWithoutNotify(AudioManager::MusicVolume());
        // While its type is off the slider still shows the volume but cannot be moved.
        musicSlider->interactable = music;
    }
    if (sfxSlider) {
        sfxSlider->SetValueWithoutNotify(AudioManager::SFXVolume());
        sfxSlider->interactable = sfx;
    }
    Show(musicOnBtn, music);
    Show(musicOffBtn, !music);
    Show(sfxOnBtn, sfx);
    Show(sfxOffBtn, !sfx);
    ApplyToSounds();
    if (ToggleHandler::instance) ToggleHandler::instance->MusicButtonConfiguration();
}

void SoundSettingPanel::SFXSliderValueChange() {
    if (sfxSlider) AudioManager::SetSFXVolume(sfxSlider->value());
    UpdateSoundUI();
}

void SoundSettingPanel::MusicSliderValueChange() {
    if (musicSlider) AudioManager::SetMusicVolume(musicSlider->value());
    UpdateSoundUI();
}

// The shown "on" button turns its type off; the shown "off" button turns it on.
void SoundSettingPanel::OnMusicOn() {
    AudioManager::SetIsMusic(false);
    UpdateSoundUI();
}
void SoundSettingPanel::OnMusicOff() {
    AudioManager::SetIsMusic(true);
    UpdateSoundUI();
}
void SoundSettingPanel::OnSFXOn() {
    AudioManager::SetIsSFX(false);
    UpdateSoundUI();
}
void SoundSettingPanel::OnSFXOff() {
    AudioManager::SetIsSFX(true);
    UpdateSoundUI();
}

}  // namespace client
