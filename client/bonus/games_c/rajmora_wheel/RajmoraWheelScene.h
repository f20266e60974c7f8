#pragma once

#include "engine/GameObject.h"

namespace client::rajmora_wheel {

// The engine::Resources path the Rajmora slot's RJMR_WHEEL entry opens.
inline constexpr const char* kRajmoraWheelTemplate = "BonusGames/RajmoraWheel";

// The wheel's object tree, inactive until the loader opens it: the wheel with its fifteen
// sector labels and the pointer, the spin button, the running total and spins left, and the
// congratulation panel with its collect button.
engine::GameObject* BuildRajmoraWheelBonus();

// Registers BuildRajmoraWheelBonus as kRajmoraWheelTemplate.
void RegisterRajmoraWheelBonus();

}  // namespace client::rajmora_wheel
