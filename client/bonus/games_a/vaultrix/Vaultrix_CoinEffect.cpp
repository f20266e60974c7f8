/*
 * Launches a burst of coins from one transform to another and has the target's parent react to the
 * landings. SpawnCoinEffect checks its input, picks a template by index and gives each coin its
 * own random timing, spread and look. CoinFlight supplies the flight itself, and the landing
 * tweens are added to the end of its sequence.
 */
#include "client/bonus/games_a/vaultrix/Vaultrix_CoinEffect.h"

#include <algorithm>

#include "client/bonus/frame/CoinFlight.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"

namespace client::vaultrix {

namespace {

using engine::Random;
using engine::Vec3;

// How far below its spread point a coin settles before it flies.
constexpr float kSpreadDrop = 40;
constexpr float kPunch = 0.05f;
constexpr float kPunchTime = 0.1f;
constexpr float kVanishTime = 0.05f;

// Each leg of each coin draws its own time, so the coins do not move as one block.
float LegTime() {
    return Random::Range(0.3f, 0.6f);
}

}  // namespace

void Vaultrix_CoinEffect::SpawnCoinEffect(engine::Transform* spawnPoint, engine::Transform* toPoint,
                                          int coinAmount, float spreadRadius, int index) {
    // Missing ends or a count of zero or less do nothing, silently; an index without a template is
    // logged.
    if (!spawnPoint || !toPoint || coinAmount <= 0) return;
    engine::GameObject* coinTemplate = index >= 0 && index < int(coinTemplates.size())
                                           ? coinTemplates[size_t(index)].get()
                                           : nullptr;
    if (!coinTemplate) {
        engine::Log::Warning("No coin template {}", index);
        return;
    }
    // The target is read once, so moving toPoint later does not redirect coins already launched.
    const Vec3 target = toPoint->position();
    engine::Ref<engine::Transform> bumped = toPoint->parent();
    for (int i = 0, n = CoinFlight::CoinCount(float(coinAmount)); i < n; ++i) {
        const float growTime = LegTime();
        const float spreadTime = LegTime();
        // With a radius of 60, x runs from -60 to 60 and y from -100 to 20.
        const Vec3 spread{Random::Range(-spreadRadius, spreadRadius),
                          Random::Range(-spreadRadius, spreadRadius) - kSpreadDrop, 0};
        // The callback puts the bumped object back to scale one, so punches from several coins do
        // not add up. Its normal scale must therefore be one.
        const CoinFlight::Coin coin = CoinFlight::Launch(
            coinTemplate, spawnPoint, spread, target, {spreadTime, growTime, LegTime()}, [bumped] {
                if (engine::Transform* b = bumped.get()) b->localScale = Vec3::One();
            });
        // A template without children is left as it is.
        if (const int looks = coin.object->childCount(); looks > 0) {
            const int shown = Random::Range(0, looks - 1);
            for (int c = 0; c < looks; ++c) coin.object->GetChild(c)->SetActive(c == shown);
        }
        // The coin itself vanishes as it lands; the spawn point stays, so the coins still in
        // flight under it keep their scale.
        auto vanish = engine::Tween::Scale(coin.object->transform(), 0.0f, kVanishTime);
        // The punch is appended first so that the vanish can join it and run alongside; without a
        // parent to punch, the vanish is appended alone.
        if (engine::Transform* b = bumped.get()) {
            coin.sequence.Append(
                engine::Tween::PunchScale(b, Vec3::One() * kPunch, kPunchTime, 10, 1));
            coin.sequence.Join(vanish);
        } else {
            coin.sequence.Append(vanish);
        }
    }
}

}  // namespace client::vaultrix
