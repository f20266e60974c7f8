/*
 * Works out how many coins a prize shows and flies each one as a tween sequence on a copied
 * object. The sequence owns the coin's end: its completion reports the landing and then destroys
 * the copy.
 */
#include "client/bonus/frame/CoinFlight.h"

#include <cmath>

namespace client {

int CoinFlight::CoinCount(float amount) {
    // Written as a negation so that NaN also gives 0. Capping before the cast keeps huge amounts
    // within int: 2.3 gives 3 coins, 120 gives 50.
    if (!(amount > 0)) return 0;
    return int(std::ceil(std::min(amount, float(kMaxCoins))));
}

CoinFlight::Coin CoinFlight::Launch(engine::GameObject* coinTemplate, engine::Transform* spawnPoint,
                                    engine::Vec3 spread, engine::Vec3 target, Legs legs,
                                    std::function<void()> landed) {
    // Without a template or spawn point nothing flies: the returned object is null and landed
    // never runs.
    if (!coinTemplate || !spawnPoint) return {};
    const float coinScale = coinTemplate->transform()->localScale.x;
    engine::GameObject* coin = engine::Instantiate(coinTemplate, spawnPoint->gameObject());
    engine::Transform* t = coin->transform();
    t->SetLocalPosition({0, 0, 0});
    t->localScale = {0, 0, 0};
    t->localEulerAngles = {0, 0, 0};
    coin->SetActive(true);
    auto sequence = engine::Tween::Sequence(coin);
    sequence.Append(
        engine::Tween::LocalMove(t, spread, legs.spreadTime).SetEase(engine::Ease::OutBack));
    sequence.Join(engine::Tween::Scale(t, coinScale, legs.growTime));
    sequence.Append(engine::Tween::Move(t, target, legs.flightTime).SetEase(engine::Ease::Linear));
    engine::Ref<engine::GameObject> coinRef = coin;
    sequence.OnComplete([coinRef, landed = std::move(landed)] {
        if (landed) landed();
        // landed may already have destroyed the coin, so it is looked up again through the Ref.
        if (engine::GameObject* c = coinRef.get()) engine::Destroy(c);
    });
    return {coin, sequence};
}

}  // namespace client
