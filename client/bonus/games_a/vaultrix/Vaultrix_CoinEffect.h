#pragma once

#include <vector>

#include "engine/GameObject.h"

namespace client::vaultrix {

// Coins that burst out of an opened locker and fly to the total. The component's own object
// is where the coins fly to.
class Vaultrix_CoinEffect : public engine::Behaviour {
  public:
    // One template per reward kind, indexed by kind - 1; a template's children are looks
    // of which each coin shows one at random.
    std::vector<engine::Ref<engine::GameObject>> coinTemplates;

    // Up to CoinFlight::kMaxCoins coins under spawnPoint: each spreads within spreadRadius (and
    // drops a little), flies to toPoint, gives toPoint's parent a punch and is gone.
    void SpawnCoinEffect(engine::Transform* spawnPoint, engine::Transform* toPoint, int coinAmount,
                         float spreadRadius, int index);
};

}  // namespace client::vaultrix
