#pragma once

namespace client::games_c {

// A win pop-up's own sound over the ducked bonus music, only while effects are heard; the
// music comes back after the snapshot handler's win delay.
void DuckForWinPopup(const char* clip);

}  // namespace client::games_c
