#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace client {

// The flight of one prize coin, shared by every coin spray: a copy of the template appears
// under the spawn point with no size, grows to the template's size while it spreads to a
// local point, then flies to a world point and is destroyed.
struct CoinFlight {
    static constexpr int kMaxCoins = 50;

    // How many coins an amount shows: rounded up, at most kMaxCoins, none for 0 or less.
    static int CoinCount(float amount);

    struct Legs {
        float spreadTime = 0.3f;
        float growTime = 0.3f;
        float flightTime = 0.3f;
    };
    struct Coin {
        engine::GameObject* object = nullptr;
        // Steps added before the end of this frame play after the landing, before the coin
        // is destroyed.
        engine::SequenceHandle sequence;
    };

    // landed runs as the sequence completes, before the coin goes.
    static Coin Launch(engine::GameObject* coinTemplate, engine::Transform* spawnPoint,
                       engine::Vec3 spread, engine::Vec3 target, Legs legs,
                       std::function<void()> landed = {});
};

}  // namespace client
