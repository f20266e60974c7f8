#pragma once

#include <span>
#include <string>

namespace client {

// The slot games this build carries a scene for, by game code.
std::span<const char* const> SlotGameCodes();

// Registers one scene per slot game (its address is the game code) and hands the lobby's
// launch the slot initialisation chain.
void RegisterSlotScenes();

}  // namespace client
