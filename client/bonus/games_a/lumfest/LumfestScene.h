#pragma once

#include "engine/GameObject.h"

namespace client::lumfest {

// The engine::Resources path the Lumfest slot's bonus entry opens.
inline constexpr const char* kLumfestTemplate = "BonusGames/Lumfest";

// The girl-and-drink game's object tree, inactive until the loader opens it: four girls
// anchored along the bottom of the screen, the drink bar of five drinks, the score label,
// the reward trail, the count-down, the calculation window and the finish pop-up.
engine::GameObject* BuildLumfestBonus();

// Registers BuildLumfestBonus as kLumfestTemplate.
void RegisterLumfestBonus();

}  // namespace client::lumfest
