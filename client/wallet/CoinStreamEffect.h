#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace client {

// The stream of coins a claimed bonus sends to the header balances: per enabled currency
// `amountOfCoins` coins 0.05 s apart, each scattered around its start point, dropping a little
// and then flying to its target, whose parent gets a punch; 1.5 s after the last launch the
// claim's panel closes. The two screens that stream differ only in these parameters.
struct CoinStream {
    // Where copies are made: null for the top level of the scene; else under this object,
    // then detached from it keeping their world placement, local scale 1.
    engine::Ref<engine::GameObject> coinParent;
    // Start depth: the scatter's depth plus this, plus the start point's depth when set.
    float startDepthOffset = -2;
    bool startDepthFromSpawn = true;
    // End point: the target's x and y, and its depth plus this (or this alone when unset).
    float endDepthOffset = -1;
    bool endDepthFromTarget = true;
    // Runs when the stream has ended: the claim's panel closes.
    std::function<void()> closePanel;

    engine::Ref<engine::GameObject> gameToken, sweepToken;  // coin templates
    engine::Ref<engine::Transform> gametokenSpawnPos, sweeptokenSpawnPos;
    engine::Ref<engine::Transform> gameTokenTarget, sweepTokenTarget;
    int amountOfCoins = 10;
    float sphereRad = 0.5f;

    // Sweep coins fly only where sweep-token assets are shown. `owner` runs the tweens.
    engine::Routine Generate2StreamCoins(engine::Behaviour* owner, bool showSweepTokenAnimation,
                                         bool showGameTokenAniamtion);
    // One coin from `start` to `target`; destroyed once it lands.
    void Play2CoinEffect(engine::Behaviour* owner, const engine::GameObject* coin,
                         engine::Transform* start, engine::Transform* target);
    void MoveCoinTo2Target(engine::Behaviour* owner, engine::GameObject* coin,
                           engine::Transform* target);
    static void CoinsReached(engine::Transform* target);

    static constexpr float kCoinInterval = 0.05f;
    static constexpr float kCloseDelay = 1.5f;
};

// The lobby's stream for the daily bonus; it closes the daily bonus panel.
class CoinStreamEffect : public engine::Behaviour {
  public:
    static inline engine::Ref<CoinStreamEffect> instance;
    CoinStream stream;

    void OnDailyBonusCollected(bool showSweepTokenAnimation, bool showGameTokenAniamtion);

  protected:
    void Awake() override;
};

}  // namespace client
