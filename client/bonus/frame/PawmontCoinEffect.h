#pragma once

#include "engine/GameObject.h"

namespace client {

// A spray of coins that spread around the tapped point and fly to the score: one coin per
// started unit of the prize, at most 50.
class PawmontCoinEffect : public engine::Behaviour {
  public:
    // Its local x scale is the coins' full size.
    engine::Ref<engine::GameObject> coinTemplate;

    void SpawnCoinEffect(engine::Transform* spawnPoint, engine::Transform* toPoint,
                         float coinAmount, float spreadRadius);
};

}  // namespace client
