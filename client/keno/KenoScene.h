#pragma once

#include <span>

namespace client {

// The keno games this build carries a scene for, by game code.
std::span<const char* const> KenoGameCodes();

// Registers one scene per keno game (its address is the game code) and hands the lobby's
// launch the keno initialisation chain.
void RegisterKenoScenes();

}  // namespace client
