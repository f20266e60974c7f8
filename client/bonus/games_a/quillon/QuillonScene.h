#pragma once

#include "engine/GameObject.h"

namespace client::quillon {

// The engine::Resources path the Quillon slot's bonus entry opens.
inline constexpr const char* kQuillonTemplate = "BonusGames/Quillon";

// The door game's object tree, inactive until the loader opens it: three doors with what
// stands behind them, the price list of the six rewards, the tokens and stage labels, the
// red screen and the finish pop-up.
engine::GameObject* BuildQuillonBonus();

// Registers BuildQuillonBonus as kQuillonTemplate.
void RegisterQuillonBonus();

}  // namespace client::quillon
