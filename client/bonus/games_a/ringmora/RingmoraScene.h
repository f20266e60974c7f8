#pragma once

#include "engine/GameObject.h"

namespace client::ringmora {

// The engine::Resources path the Ringmora slot's bonus entry opens.
inline constexpr const char* kRingmoraTemplate = "BonusGames/Ringmora";

// The card game's object tree, inactive until the loader opens it: the magician's table
// with the deck of 52, the shown card and five history cards, the start, higher and lower
// buttons, the count-down, the verdict line and the finish pop-up.
engine::GameObject* BuildRingmoraBonus();

// Registers BuildRingmoraBonus as kRingmoraTemplate.
void RegisterRingmoraBonus();

}  // namespace client::ringmora
