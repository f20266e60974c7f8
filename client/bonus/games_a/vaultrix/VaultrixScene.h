#pragma once

#include "engine/GameObject.h"

namespace client::vaultrix {

// The engine::Resources path the Vaultrix slot's bonus entry opens.
inline constexpr const char* kVaultrixTemplate = "BonusGames/Vaultrix";

// The locker game's object tree, inactive until the loader opens it: a canvas with the
// background, the locker container, the locker, coin and amount templates, the picks-left
// and total texts, the grey layer and the collect pop-up.
engine::GameObject* BuildVaultrixBonus();

// Registers BuildVaultrixBonus as kVaultrixTemplate.
void RegisterVaultrixBonus();

}  // namespace client::vaultrix
