#pragma once

#include "engine/GameObject.h"

namespace client::grovelin {

// The engine::Resources path the Grovelin slot's bonus entry opens.
inline constexpr const char* kGrovelinTemplate = "BonusGames/Grovelin";

// The box game's object tree, inactive until the loader opens it: the panda, three boxes,
// the item and star templates, the stage, star and star-value labels, the instruction, the
// panda's speech bubble and the finish pop-up; the three stages' stories.
engine::GameObject* BuildGrovelinBonus();

// Registers BuildGrovelinBonus as kGrovelinTemplate.
void RegisterGrovelinBonus();

}  // namespace client::grovelin
