/*
 * Starts a bonus game's music or win sound through the audio manager's duck routine. Duck gathers
 * the two snapshots and does nothing without an audio manager; the public functions choose the
 * clips and the delay.
 */
#include "client/bonus/games_c/GameSounds.h"

#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"

namespace client::games_c {

namespace {

void Duck(float delay, const std::string& start, const std::string& stop) {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    const SnapShotHandler* snaps = SnapShotHandler::instance.get();
    // The routine runs on the audio manager itself, not on an object of the bonus game. Without a
    // snapshot handler it gets null snapshots.
    audio->StartRoutine(audio->DuckSound(snaps ? snaps->fadeOutSnap : nullptr,
                                         snaps ? snaps->bonusMusic_Snap : nullptr, delay, start,
                                         stop));
}

}  // namespace

float WinDuckDelay() {
    const SnapShotHandler* snaps = SnapShotHandler::instance.get();
    return snaps ? snaps->bonusWinDuckDelay : 0;
}

void StartGameMusic(const std::string& music, float delay) {
    Duck(delay, music, GlobalAudio::baseMusic);
    if (AudioManager* audio = AudioManager::instance.get())
        audio->StopSound(GlobalAudio::freeSpinMusic);
}

void PlayWinPopupSound() {
    if (AudioManager::IsSFX() && AudioManager::SFXVolume() > 0)
        Duck(WinDuckDelay(), "BONUS_WIN_POPUP", "");
}

}  // namespace client::games_c
