#pragma once

#include "engine/GameObject.h"

namespace client::meadowick {

// The engine::Resources path the Meadowick slot's bonus entry opens.
inline constexpr const char* kMeadowickTemplate = "BonusGames/Meadowick";

// The hen game's object tree, inactive until the loader opens it: five hens in the yard,
// the rooster, the egg template, the texts and the finish pop-up.
engine::GameObject* BuildMeadowickBonus();

// Registers BuildMeadowickBonus as kMeadowickTemplate.
void RegisterMeadowickBonus();

// The slot scene's creatures that react to a tap.
void BuildMeadowickCreatures(engine::GameObject* slotRoot);

}  // namespace client::meadowick
