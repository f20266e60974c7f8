/*
 * Launches copies of coin templates on a timer and moves them with chained tweens: a short drop,
 * then a flight to the target, then a punch on the target's parent. Generate2StreamCoins is the
 * entry point; its routine paces the launches and calls closePanel by the clock, without waiting
 * for the tweens to report back. The tweens hold the stream by plain pointer, so a CoinStream has
 * to outlive them. CoinStreamEffect meets this by keeping the stream as a member and passing
 * itself as the tweens' owner.
 */
#include "client/wallet/CoinStreamEffect.h"

#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/wallet/DailyBonusView.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/render/ParticleSystem.h"

namespace client {

namespace {

// A coin needs 0.2 + 0.5 + 0.5 = 1.2 s from launch to landing. Keep that sum below kCloseDelay
// (1.5 s), or the panel closes while coins are still flying.
constexpr float kDropDelay = 0.2f;
constexpr float kDropTime = 0.5f;
constexpr float kFlyTime = 0.5f;

// Uniform inside the ball of radius r; the rejection loop is bounded.
engine::Vec3 InsideSphere(float r) {
    // Points come from the cube around the ball: (0.9, 0.9, 0) sums to 1.62 and is drawn again,
    // (0.5, 0.5, 0.5) sums to 0.75 and is scaled by r. After 32 misses the centre is returned.
    for (int i = 0; i < 32; ++i) {
        const engine::Vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                             engine::Random::Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p * r;
    }
    return {};
}

}  // namespace

engine::Routine CoinStream::Generate2StreamCoins(engine::Behaviour* owner,
                                                 bool showSweepTokenAnimation,
                                                 bool showGameTokenAniamtion) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::coinSound);
    const bool sweep = showSweepTokenAnimation && GlobalData::isIosSeletion;
    int launched = 0;
    for (int i = 0; i < amountOfCoins; ++i) {
        if (showGameTokenAniamtion) {
            Play2CoinEffect(owner, gameToken.get(), gametokenSpawnPos.get(), gameTokenTarget.get());
            ++launched;
        }
        if (sweep) {
            Play2CoinEffect(owner, sweepToken.get(), sweeptokenSpawnPos.get(),
                            sweepTokenTarget.get());
            ++launched;
        }
        // This wait also follows the last coin, so with the defaults closePanel runs after 10 *
        // 0.05 + 1.5 = 2 s. The time is the same when both flags are off.
        co_await engine::WaitSeconds(kCoinInterval);
    }
    co_await engine::WaitSeconds(kCloseDelay);
    engine::Transcript::Emit(
        "coin stream", {{"game", showGameTokenAniamtion}, {"sweep", sweep}, {"coins", launched}});
    if (closePanel) closePanel();
}

void CoinStream::Play2CoinEffect(engine::Behaviour* owner, const engine::GameObject* coinTemplate,
                                 engine::Transform* start, engine::Transform* target) {
    if (!coinTemplate || !coinTemplate->IsAlive()) return;
    engine::GameObject* coin = engine::Instantiate(coinTemplate, coinParent.get());
    if (!coin) return;
    if (coinParent) {
        // The scale is set after the detach, so that whatever local scale keeping the world
        // placement leaves is replaced by 1.
        coin->transform()->SetParent(static_cast<engine::Transform*>(nullptr), true);
        coin->transform()->localScale = engine::Vec3::One();
    }
    const engine::Vec3 origin = start ? start->position() : engine::Vec3{};
    const engine::Vec3 scatter = InsideSphere(sphereRad);
    engine::Vec3 position = origin + scatter;
    // Replaces the depth of the sum above. With spawn depth 5, scatter 0.3 and offset -2 the coin
    // starts at 3.3, or at -1.7 when startDepthFromSpawn is off.
    position.z = scatter.z + startDepthOffset + (startDepthFromSpawn ? origin.z : 0);
    coin->transform()->SetPosition(position);
    coin->SetActive(true);
    if (auto* particles = coin->GetComponent<engine::ParticleSystem>()) particles->Play();
    engine::Transform* t = coin->transform();
    // The coin and target are held as Refs and looked up again when the drop ends, since either
    // may be gone by then.
    engine::Tween::MoveY(t, position.y - engine::Random::Range(0.5f, 1.5f), kDropTime)
        .SetDelay(kDropDelay)
        .SetEase(engine::Ease::InCirc)
        .SetOwner(owner)
        .OnComplete([this, owner, c = engine::Ref<engine::GameObject>(coin),
                     to = engine::Ref<engine::Transform>(target)] {
            if (c) MoveCoinTo2Target(owner, c.get(), to.get());
        });
}

void CoinStream::MoveCoinTo2Target(engine::Behaviour* owner, engine::GameObject* coin,
                                   engine::Transform* target) {
    // A coin without a target would stay in the scene for good, as the flight's end is the other
    // place that destroys it.
    if (!target) {
        engine::Destroy(coin);
        return;
    }
    // The end point is read once, so a target that moves during the flight is not followed. A
    // target depth of 4 with offset -1 ends at 3.
    engine::Vec3 end = target->position();
    end.z = endDepthOffset + (endDepthFromTarget ? end.z : 0);
    engine::Tween::Move(coin->transform(), end, kFlyTime)
        .SetOwner(owner)
        .OnComplete([c = engine::Ref<engine::GameObject>(coin),
                     to = engine::Ref<engine::Transform>(target)] {
            CoinsReached(to.get());
            if (c) engine::Destroy(c.get());
        });
}

void CoinStream::CoinsReached(engine::Transform* target) {
    engine::Transform* parent = target ? target->parent() : nullptr;
    if (!parent) return;
    // Coins land 0.05 s apart but a punch lasts 0.5 s, so the previous one is usually still
    // running. Resetting the scale and killing that tween keeps punches from building on a
    // stretched scale; the parent's resting scale must therefore be 1.
    parent->localScale = engine::Vec3::One();
    engine::Tween::KillTarget(parent);
    engine::Tween::PunchScale(parent, {0.1f, 0.1f, 0.1f}, 0.5f, 10, 1);
}

void CoinStreamEffect::Awake() {
    instance = this;
    // The view is looked up when the stream ends, not here, so it does not matter which of the two
    // objects wakes first.
    stream.closePanel = [] {
        if (DailyBonusView::instance && DailyBonusView::instance->dailyBonusParent)
            AnimationManager::ScaleOutPopup(DailyBonusView::instance->dailyBonusParent.get());
    };
}

void CoinStreamEffect::OnDailyBonusCollected(bool showSweepTokenAnimation,
                                             bool showGameTokenAniamtion) {
    StartRoutine(
        stream.Generate2StreamCoins(this, showSweepTokenAnimation, showGameTokenAniamtion));
}

}  // namespace client
