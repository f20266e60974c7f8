/*
 * Plays a win pop-up's clip by starting the audio manager's duck routine, with no clip to stop.
 * Without a snapshot handler the snapshots are null and the delay is 0.
 */
#include "client/bonus/games_c/PopupDuck.h"

#include "client/core/AudioManager.h"

namespace client::games_c {

void DuckForWinPopup(const char* clip) {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio || !AudioManager::IsSFX() || AudioManager::SFXVolume() <= 0) return;
    const SnapShotHandler* snaps = SnapShotHandler::instance.get();
    audio->StartRoutine(audio->DuckSound(snaps ? snaps->fadeOutSnap : nullptr,
                                         snaps ? snaps->bonusMusic_Snap : nullptr,
                                         snaps ? snaps->bonusWinDuckDelay : 0, clip, ""));
}

}  // namespace client::games_c
