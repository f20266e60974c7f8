/*
 * Checks the audio manager from the outside: sounds are started and stopped by name, the engine is
 * advanced by simulated time, and a recorder reports what is playing and how loud. The cases cover
 * the stored music and effects settings, fades, ducking of the music group, unknown names, and the
 * settings panel and toggle that change those same settings.
 */
#include <gtest/gtest.h>

#include "client/core/AudioManager.h"
#include "client/core/SoundSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioRecorder.h"

using namespace client;
using engine::AudioRecorder;

namespace {

class SoundTest : public ::testing::Test {
  protected:
    // The snapshot handler sits on the same object as the audio manager, and the ducking test
    // takes its mixer snapshots from there.
    void SetUp() override {
        engine::Prefs::Close();
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        snaps = audio->gameObject()->AddComponent<SnapShotHandler>();
    }
    void TearDown() override { engine::Prefs::Close(); }
    // This is the volume after settings and fades, so a sound that is still fading in reads lower
    // than its setting.
    float Heard(const char* name) { return AudioRecorder::Get().EffectiveVolume(name); }

    engine::Engine engine;
    AudioManager* audio = nullptr;
    SnapShotHandler* snaps = nullptr;
};

// The effect plays at exactly the stored volume, with no fade in, so 0.5 can be read after a
// single step.
TEST_F(SoundTest, EffectsPlayOnlyWhileTheirSettingIsOn) {
    AudioManager::SetIsSFX(false);
    audio->PlaySound(GlobalAudio::menuOpen);
    engine.Step(0.016);
    EXPECT_FALSE(AudioRecorder::Get().IsPlaying("MENU_OPEN"));
    AudioManager::SetIsSFX(true);
    AudioManager::SetSFXVolume(0.5f);
    audio->PlaySound(GlobalAudio::menuOpen);
    engine.Step(0.016);
    EXPECT_TRUE(AudioRecorder::Get().IsPlaying("MENU_OPEN"));
    EXPECT_FLOAT_EQ(Heard("MENU_OPEN"), 0.5f);
    engine.RunFor(1.5);  // a one-shot effect ends after its length
    EXPECT_FALSE(AudioRecorder::Get().IsPlaying("MENU_OPEN"));
}

// Music starts near silence and climbs to the stored volume, so 0.05 seconds in it lies strictly
// between 0 and 0.8. A stop fades it out and ends it within 0.3 seconds.
TEST_F(SoundTest, MusicFadesInAndStopFadesOutThenStops) {
    AudioManager::SetMusicVolume(0.8f);
    audio->PlaySound(GlobalAudio::baseMusic);
    engine.Step(0.05);
    float early = Heard("BASE_BG");
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.8f);
    engine.RunFor(2.0);
    EXPECT_NEAR(Heard("BASE_BG"), 0.8f, 1e-4);
    audio->StopSound(GlobalAudio::baseMusic);
    engine.RunFor(0.3);
    EXPECT_FALSE(AudioRecorder::Get().IsPlaying("BASE_BG"));
    // Turning music off pauses and silences; paused music is not playing, so turning it on
    // again ramps it up after 0.5 s.
    audio->PlaySound(GlobalAudio::bonusMusic);
    engine.RunFor(2.0);
    AudioManager::SetIsMusic(false);
    // Changing the setting alone is not relied on to reach music that already plays: UpdateSetting
    // is called after each change to apply it.
    audio->UpdateSetting();
    engine.Step(0.016);
    EXPECT_FLOAT_EQ(Heard("BONUS_BG"), 0.0f);
    AudioManager::SetIsMusic(true);
    audio->UpdateSetting();
    // At 0.4 seconds the 0.5 second wait is still running, so the music must be silent. At 1.6
    // seconds the ramp must be complete.
    engine.RunFor(0.4);
    EXPECT_FLOAT_EQ(Heard("BONUS_BG"), 0.0f);
    engine.RunFor(1.2);
    EXPECT_NEAR(Heard("BONUS_BG"), 0.8f, 1e-4);
}

// The stop and the new play happen in the same frame, with the fade out just begun. If that fade
// were left running, it would silence and stop the restarted music a moment later.
TEST_F(SoundTest, PlayingASoundAgainEndsItsFadeOut) {
    audio->PlaySound(GlobalAudio::baseMusic);
    engine.RunFor(2.0);
    audio->StopSound(GlobalAudio::baseMusic);
    audio->PlaySound(GlobalAudio::baseMusic);
    engine.RunFor(1.0);
    EXPECT_TRUE(AudioRecorder::Get().IsPlaying("BASE_BG"));
    EXPECT_GT(Heard("BASE_BG"), 0.5f);
}

TEST_F(SoundTest, DuckingMovesTheMusicGroupThroughSnapshots) {
    audio->PlaySound(GlobalAudio::baseMusic);
    engine.RunFor(2.0);
    auto* musicGroup = AppMixer()->FindGroup("Music");
    // The mix moves from 1.0 to 0.3 in about half a second, so a quarter of a second in it is near
    // (1.0 + 0.3) / 2 = 0.65. The music group is back at full volume by 2.65 seconds after the
    // start.
    audio->StartRoutine(audio->DuckSound(snaps->fadeOutSnap, snaps->baseMusic_Snap, 2.0f,
                                         GlobalAudio::bonusWinPopUp, GlobalAudio::bonusWinPopUp));
    engine.RunFor(0.25);
    EXPECT_NEAR(musicGroup->volume(), 0.65f, 0.05f);  // half way to the ducked mix
    engine.RunFor(0.3);
    EXPECT_NEAR(musicGroup->volume(), 0.3f, 1e-4);
    EXPECT_TRUE(AudioRecorder::Get().IsPlaying("BONUS_WIN_POPUP"));
    engine.RunFor(2.1);
    EXPECT_NEAR(musicGroup->volume(), 1.0f, 1e-4);
}

TEST_F(SoundTest, AnUnknownNamePlaysNothingAndSaysSo) {
    engine::LogCapture log;
    audio->PlaySound("NO_SUCH_SOUND");
    engine.Step(0.016);
    // An unknown name must not leave an empty source behind in the dictionary.
    EXPECT_TRUE(audio->audioSourceDictionary.empty());
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().message, "Sound Not Found");
}

// The panel and the toggle are separate objects that share the stored settings, so a change made
// through one must show on the other. The toggle shows "on" while music or effects are on, and
// "off" once both are off.
TEST_F(SoundTest, SettingsPanelAndToggleFollowTheStoredSettings) {
    auto button = [](const char* name, engine::GameObject* parent) {
        return engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Button>();
    };
    auto* root = engine::GameObject::CreateUI("Settings");
    root->SetActive(false);
    auto* panel = root->AddComponent<SoundSettingPanel>();
    panel->musicSlider =
        engine::GameObject::CreateUI("Music", root)->AddComponent<engine::Slider>();
    panel->sfxSlider = engine::GameObject::CreateUI("Sfx", root)->AddComponent<engine::Slider>();
    panel->musicOnBtn = button("MusicOn", root);
    panel->musicOffBtn = button("MusicOff", root);
    panel->sfxOnBtn = button("SfxOn", root);
    panel->sfxOffBtn = button("SfxOff", root);
    auto* toggleRoot = engine::GameObject::CreateUI("Toggle");
    toggleRoot->SetActive(false);
    auto* toggle = toggleRoot->AddComponent<ToggleHandler>();
    toggle->btn_On = button("On", toggleRoot);
    toggle->btn_Off = button("Off", toggleRoot);
    toggleRoot->SetActive(true);
    // The volume is stored before the panel is activated, because the slider takes its value from
    // the settings at that point.
    AudioManager::SetMusicVolume(0.4f);
    root->SetActive(true);
    EXPECT_FLOAT_EQ(panel->musicSlider->value(), 0.4f);
    EXPECT_TRUE(panel->musicOnBtn->gameObject()->activeSelf());

    panel->OnMusicOn();  // the shown "on" turns music off
    EXPECT_FALSE(AudioManager::IsMusic());
    EXPECT_FALSE(panel->musicSlider->interactable);
    EXPECT_TRUE(panel->musicOffBtn->gameObject()->activeSelf());
    EXPECT_TRUE(toggle->btn_On->gameObject()->activeSelf());  // effects are still on
    panel->OnSFXOn();
    EXPECT_FALSE(toggle->btn_On->gameObject()->activeSelf());
    EXPECT_TRUE(toggle->btn_Off->gameObject()->activeSelf());

    toggle->OnVolumeOffButtonClick();  // everything back on
    EXPECT_TRUE(AudioManager::IsMusic() && AudioManager::IsSFX());
    panel->sfxSlider->SetValue(0.25f);
    // The handler is called directly after the slider is moved, and it is what writes the slider's
    // value to the stored volume.
    panel->SFXSliderValueChange();
    EXPECT_FLOAT_EQ(AudioManager::SFXVolume(), 0.25f);
}

}  // namespace
