#pragma once

#include <array>
#include <string>

#include "client/bonus/games_a/vaultrix/Vaultrix_Reward_Enum.h"

namespace client::vaultrix {

// The clips of one reward kind: [0] the locker opening, [1] the opened locker's loop,
// [2] the reward's loop.
struct LockerAnimation {
    Vaultrix_Reward_Enum rewardType = Vaultrix_Reward_Enum::Notes;
    std::array<std::string, 3> animationNM;
};

}  // namespace client::vaultrix
