#pragma once

#include <string>

namespace client::games_c {

// The scene's win duck delay (bonusWinDuckDelay), 0 without a snapshot handler.
float WinDuckDelay();
// The game's music over the base music, which stops after `delay` seconds; the free-spin
// music stops at once.
void StartGameMusic(const std::string& music, float delay);
// A win screen's own sound over the bonus music, only while sound effects are on and audible.
void PlayWinPopupSound();

}  // namespace client::games_c
