#pragma once

#include "engine/GameObject.h"

namespace client::brimvale {

// The engine::Resources path the Brimvale slot's bonus entry opens.
inline constexpr const char* kBrimvaleTemplate = "BonusGames/Brimvale";

// The wheel game's object tree, inactive until the loader opens it: the wheel with its
// sector labels, the spin button, the running total and spins left, and the congratulation
// panel with its collect button.
engine::GameObject* BuildBrimvaleBonus();

// Registers BuildBrimvaleBonus as kBrimvaleTemplate.
void RegisterBrimvaleBonus();

}  // namespace client::brimvale
