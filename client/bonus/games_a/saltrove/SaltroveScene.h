#pragma once

#include "engine/GameObject.h"

namespace client::saltrove {

// The engine::Resources path the Saltrove slot's bonus entry opens.
inline constexpr const char* kSaltroveTemplate = "BonusGames/Saltrove";

// The bucket game's object tree, inactive until the loader opens it: eight buckets on the
// beach (three in front), the ring, the star template, the texts and the finish pop-up.
engine::GameObject* BuildSaltroveBonus();

// Registers BuildSaltroveBonus as kSaltroveTemplate.
void RegisterSaltroveBonus();

}  // namespace client::saltrove
