#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"

namespace engine {
class ParticleSystem;
}

namespace client {

// The wheel's segments: the token value and the multiplier of each. The wheel game also
// reads it from a JSON text of its scene.
struct WheelRewardsLists {
    std::vector<double> gameTokenRewardsList;
    std::vector<int32_t> gameMultipayersList;
};
CASINO_RECORD(WheelRewardsLists, gameTokenRewardsList, gameMultipayersList)

// The prize pieces of the card bonus and its number of taps.
struct RewardsLists {
    std::vector<float> gameTokenRewardsList;
    int32_t tapChances = 0;
};

// One stage of the door bonus's plan; a reward's id is also its multiplier.
enum class RewardId : int32_t {
    Zombie = 0,
    waterbottel = 1,
    bat = 2,
    toiletPaper = 3,
    can = 4,
    axe = 5,
    firehydrant = 6,
};

struct PossibleRewardData {
    RewardId rewardId = RewardId::Zombie;
    float count = 0;
};

// The clip names of the box bonus's panda; a scene may name others.
struct PandaAnimationData {
    std::string bottle = "Bottle";
    std::string fruits = "Fruits";
    std::string hat = "Hat";
    std::string idle = "Idle";
    std::string juice = "Juice";
    std::string leaf = "Leaf";
    std::string sleeping_Fluet = "Sleeping_Fluet";
    std::string sleeping_Idle = "Sleeping_Idle";
    std::string sleeping_Leaf = "Sleeping_Leaf";
    std::string sleeping_To_Wakeup = "Sleeping_To_Wakeup";
    std::string umbrella = "Umbrella";
};

// One trail of a reward trail effect and where it scatters to.
struct TrailData {
    engine::Ref<engine::ParticleSystem> trailPs;
    engine::Vec3 offsetValue;
};

struct AbbrevationUtility {
    // The largest of 1K, 1M, 1B that the number reaches, as whole units rounded down
    // (-1500 gives -2K); below 1000 the number as it is.
    static std::string AbbreviateNumber(float number);
};

}  // namespace client
