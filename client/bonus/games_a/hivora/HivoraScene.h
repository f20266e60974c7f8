#pragma once

#include "engine/GameObject.h"

namespace client::hivora {

// The engine::Resources path the Hivora slot's bonus entry opens.
inline constexpr const char* kHivoraTemplate = "BonusGames/Hivora";

// The comb game's object tree, inactive until the loader opens it: the bee and fire comb,
// the multiplier comb waiting beside it, the life icons, the score, the closing display
// and the finish pop-up.
engine::GameObject* BuildHivoraBonus();

// Registers BuildHivoraBonus as kHivoraTemplate.
void RegisterHivoraBonus();

}  // namespace client::hivora
