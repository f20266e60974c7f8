#pragma once

#include <functional>

#include "client/core/SlotGameTokenType.h"
#include "client/records/slots/SlotRecords.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace client {

class SlotGameFooterPanel;
class SlotGameHeaderPanel;

// After a spin that won, coins fly from the middle of the reels to the header balance of the
// currency in play, and the first to land counts that balance up to the server's figure.
class CoinsEffectScript : public engine::Behaviour {
  public:
    // Coin templates per currency; each copy is destroyed when it lands.
    engine::Ref<engine::GameObject> gameToken, sweepToken;
    // Where coins land: the header's balance texts (taken from the header when unset).
    engine::Ref<engine::Transform> sweepTokenTarget, gameTokenTarget;
    engine::Ref<engine::Transform> coinSpawnPos;
    // Empty: the slot controller's panels.
    engine::Ref<SlotGameFooterPanel> slotGameFooterPanel;
    engine::Ref<SlotGameHeaderPanel> slotGameHeaderPanel;
    engine::Vec3 animatedCoinSize = engine::Vec3::One();
    float sphereRad = 1.5f;
    int amountOfCoins = 8;
    // How long the landed balance counts up.
    float countTime = 0.3f;

    engine::Ref<engine::Transform> target;
    SlotGameTokenType tokenType = SlotGameTokenType::GAME_TOKEN;
    SlotTokenValues slotTokenValues;

    // Both tween names are scoped to this object: another count-up named "increment_coins"
    // (a total-win counter) can never keep the balance from counting.
    static constexpr const char* kIncrementCoinsTweenId = "increment_coins";
    static constexpr const char* kPunchCoinTweenId = "punch_coin";

    void PlayCoinEffect();
    void MoveCoinToTarget(engine::GameObject* particle);
    // One coin has landed: count the balance up (unless a count runs), punch the target and
    // remove the coin.
    void CoinsReached(engine::GameObject* coin);
    engine::Routine GenerateCoin();

    // Both currencies at once, each to its own balance; nothing in the framework starts it.
    void Play2CoinEffect(SlotGameTokenType particleType, engine::Vec3 startPos,
                         engine::Transform* newTarget);
    void MoveCoinTo2Target(engine::GameObject* particle, engine::Transform* newTarget);
    engine::Routine Generate2StreamCoins();

    // Throws the coins for a win that brings the balances to `values`; `onCounted` runs once,
    // when the first landing's count-up has reached them.
    void ThrowCoins(const SlotTokenValues& values, std::function<void()> onCounted = {});

    // Coins made and not yet landed.
    int CoinsInFlight() const { return coinsInFlight_; }

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    void OnTotalWin(const SlotTokenValues& values);
    void TakeTokenTypeAndTarget();
    engine::GameObject* SpawnCoin(const engine::GameObject* coinTemplate, engine::Vec3 startPos,
                                  bool scaled);
    void Drop(engine::GameObject* coin, engine::Ref<engine::Transform> destination);
    void Fly(engine::GameObject* coin, engine::Transform* destination);
    void CountBalanceUp(SlotGameHeaderPanel* header, bool sweep);
    void Land(engine::GameObject* coin);

    int coinsInFlight_ = 0;
    int coinsLanded_ = 0;
    int showersRunning_ = 0;
    bool balanceReportPending_ = false;
    std::function<void()> onCounted_;
};

}  // namespace client
