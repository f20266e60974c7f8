#pragma once

#include "engine/GameObject.h"

namespace client::deepmaw {

// The engine::Resources path the Deepmaw slot's bonus entry opens.
inline constexpr const char* kDeepmawTemplate = "BonusGames/Deepmaw";

// The shell game's object tree, inactive until the loader opens it: six shells on the sea
// floor, the score, multiplier and chance boxes, the help screen and the finish pop-up.
engine::GameObject* BuildDeepmawBonus();

// Registers BuildDeepmawBonus as kDeepmawTemplate.
void RegisterDeepmawBonus();

}  // namespace client::deepmaw
