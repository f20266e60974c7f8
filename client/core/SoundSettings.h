#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace client {

// One button that switches all sound: "on" is shown while music or effects are on.
class ToggleHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<ToggleHandler> instance;
    engine::Ref<engine::Button> btn_On;
    engine::Ref<engine::Button> btn_Off;

    void MusicButtonConfiguration();
    void OnVolumeOnButtonClick();
    void OnVolumeOffButtonClick();

  protected:
    void Awake() override;
};

// The settings panel: a slider and an on/off pair for music and for effects.
class SoundSettingPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Button> musicOnBtn, musicOffBtn, sfxOnBtn, sfxOffBtn;

    void UpdateSoundUI();
    void SFXSliderValueChange();
    void MusicSliderValueChange();
    void OnMusicOn();
    void OnMusicOff();
    void OnSFXOn();
    void OnSFXOff();

  protected:
    void OnEnable() override { UpdateSoundUI(); }
};

}  // namespace client
