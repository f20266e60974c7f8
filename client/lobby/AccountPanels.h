#pragma once

#include "engine/GameObject.h"

namespace client {

class PlayerProfileManager;

// The profile canvas's account panels: the edit button, the profile editor with its country
// and state lists, the one-time code panel, and the verify buttons' requests.
void AddAccountPanels(engine::GameObject* panel, PlayerProfileManager* manager);

}  // namespace client
