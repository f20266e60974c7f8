#include "client/bonus/games_a/vaultrix/Vaultrix_CoinEffect.h"

#include <algorithm>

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

float LegTime() {
    return Random::Range(0.3f, 0.6f);
}

}  // namespace

void Vaultrix_CoinEffect::OnRemap(const engine::RefRemap& remap) {
    for (auto& coin : coinTemplates) remap.Apply(coin);
}

void Vaultrix_CoinEffect::SpawnCoinEffect(engine::Transform* spawnPoint, engine::Transform* toPoint,
                                          int coinAmount, float spreadRadius, int index) {
    if (!spawnPoint || !toPoint || coinAmount <= 0) return;
    engine::GameObject* coinTemplate = index >= 0 && index < int(coinTemplates.size())
                                           ? coinTemplates[size_t(index)].get()
                                           : nullptr;
    if (!coinTemplate) {
        engine::Log::Warning("No coin template {}", index);
        return;
    }
    const float coinScale = coinTemplate->transform()->localScale.x;
    const Vec3 target = toPoint->position();
    engine::Ref<engine::Transform> bumped = toPoint->parent();
    for (int i = 0, n = std::min(coinAmount, kMaxCoins); i < n; ++i) {
        engine::GameObject* coin = engine::Instantiate(coinTemplate, spawnPoint->gameObject());
        engine::Transform* t = coin->transform();
        t->SetLocalPosition({0, 0, 0});
        t->localScale = {0, 0, 0};
        t->localEulerAngles = {0, 0, 0};
        coin->SetActive(true);
        if (const int looks = coin->childCount(); looks > 0) {
            const int shown = Random::Range(0, looks - 1);
            for (int c = 0; c < looks; ++c) coin->GetChild(c)->SetActive(c == shown);
        }
        const Vec3 spread{Random::Range(-spreadRadius, spreadRadius),
                          Random::Range(-spreadRadius, spreadRadius) - kSpreadDrop, 0};
        auto sequence = engine::Tween::Sequence(coin);
        sequence.Append(engine::Tween::Scale(t, coinScale, LegTime()));
        sequence.Join(
            engine::Tween::LocalMove(t, spread, LegTime()).SetEase(engine::Ease::OutBack));
        sequence.Append(engine::Tween::Move(t, target, LegTime()).SetEase(engine::Ease::Linear));
        // The coin itself vanishes as it lands; the spawn point stays, so the coins still in
        // flight under it keep their scale.
        auto vanish = engine::Tween::Scale(t, 0.0f, kVanishTime);
        if (engine::Transform* b = bumped.get()) {
            sequence.Append(engine::Tween::PunchScale(b, Vec3::One() * kPunch, kPunchTime, 10, 1));
            sequence.Join(vanish);
        } else {
            sequence.Append(vanish);
        }
        engine::Ref<engine::GameObject> coinRef = coin;
        sequence.OnComplete([coinRef, bumped] {
            if (engine::Transform* b = bumped.get()) b->localScale = Vec3::One();
            if (engine::GameObject* c = coinRef.get()) engine::Destroy(c);
        });
    }
}

}  // namespace client::vaultrix
