#pragma once

#include "engine/GameObject.h"

namespace client::rajmora_duel {

// The engine::Resources path the Rajmora slot's RJMR_DUEL entry opens.
inline constexpr const char* kRajmoraDuelTemplate = "BonusGames/RajmoraDuel";

// The duel's object tree, inactive until the loader opens it: the two characters, three
// reels a side with their sticky overlays, the two spin buttons, the labels, the welcome
// pop-up and the four game-over panels with their collect buttons.
engine::GameObject* BuildRajmoraDuelBonus();

void RegisterRajmoraDuelBonus();

}  // namespace client::rajmora_duel
