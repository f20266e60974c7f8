#pragma once

#include "engine/Event.h"

namespace client {

// Presses the game screens raise for the long-lived services below them (the spin counters).
// The screens name them as their own: SlotGameFooterPanel::_OnSpinButtonPressed and
// UIManager::_OnHomeLobbyButtonPressed.
struct GameEvents {
    // A spin was started from a slot's footer.
    static inline engine::Event<> spinButtonPressed;
    // The player confirmed leaving a game for the lobby; raised by the leave panel.
    static inline engine::Event<> homeLobbyButtonPressed;
};

}  // namespace client
