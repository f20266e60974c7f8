/*
 * Sprays coins for a prize by launching one CoinFlight per coin, each with its own random spread
 * and timing.
 */
#include "client/bonus/frame/PawmontCoinEffect.h"

#include "client/bonus/frame/CoinFlight.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace client {

namespace {

// Drawn separately for each leg of each coin, so the coins don't move in step.
float LegTime() {
    return engine::Random::Range(0.3f, 0.6f);
}

}  // namespace

void PawmontCoinEffect::SpawnCoinEffect(engine::Transform* spawnPoint, engine::Transform* toPoint,
                                        float coinAmount, float spreadRadius) {
    engine::Log::Info("spawn coins effect");
    if (!spawnPoint || !toPoint || !coinTemplate) return;
    // Read once for the whole spray, so coins don't follow a target that moves afterwards.
    const engine::Vec3 target = toPoint->position();
    for (int i = 0, n = CoinFlight::CoinCount(coinAmount); i < n; ++i) {
        engine::Log::Info("spawn coins effect");
        // Offsets are drawn per axis, so coins fill a square around the spawn point, not a circle.
        const engine::Vec3 spread{engine::Random::Range(-spreadRadius, spreadRadius),
                                  engine::Random::Range(-spreadRadius, spreadRadius), 0};
        CoinFlight::Legs legs;
        legs.spreadTime = LegTime();
        legs.growTime = LegTime();
        legs.flightTime = LegTime();
        CoinFlight::Launch(coinTemplate.get(), spawnPoint, spread, target, legs);
    }
}

}  // namespace client
