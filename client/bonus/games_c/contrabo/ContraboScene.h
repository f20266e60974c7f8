#pragma once

#include "engine/GameObject.h"

namespace client::contrabo {

// The engine::Resources path the Contrabo slot's CNTB_STASH entry opens.
inline constexpr const char* kContraboTemplate = "BonusGames/Contrabo";

// The sorting game's object tree, inactive until the loader opens it: the aeroplane and the
// belt with its spawn points and way points, the two buckets, the left and right buttons,
// chances, score, clock, progress bar, hint, count-down and the finish pop-up.
engine::GameObject* BuildContraboBonus();

void RegisterContraboBonus();

}  // namespace client::contrabo
