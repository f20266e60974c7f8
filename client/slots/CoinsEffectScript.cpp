/*
 * Turns a win into a shower of coins and a header balance that counts up. ThrowCoins stores the
 * figures and starts a routine that spawns coins at intervals; a coin drops, flies to the target
 * and lands, and its landing starts the count-up unless one is running. Landing code reads the
 * figures and the currency from members, so they must be set before coins are made. Counters for
 * open showers and coins in flight decide when the closing report goes out.
 */
#include "client/slots/CoinsEffectScript.h"

#include <cstdio>
#include <string>
#include <utility>

#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotGameHeaderPanel.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"

namespace client {

namespace {

// A coin lands about 1.2 s after it appears: 0.2 s delay, 0.5 s drop and 0.5 s flight. With 8
// coins the last appears at 0.35 s and lands at about 1.55 s.
constexpr float kCoinInterval = 0.05f;
constexpr float kDropDelay = 0.2f;
constexpr float kDropTime = 0.5f;
constexpr float kFlyTime = 0.5f;

// 12.5 becomes "12.50"; text beyond 63 characters is cut but still terminated.
std::string TwoDecimals(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Uniform inside the unit ball; the rejection loop is bounded, and a miss lands at the centre.
engine::Vec3 InsideUnitSphere() {
    // The ball fills about 52 percent of the cube the points are drawn from, so nearly half of the
    // draws are rejected and 32 misses in a row are extremely rare.
    for (int i = 0; i < 32; ++i) {
        const engine::Vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                             engine::Random::Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
    return {};
}

}  // namespace

void CoinsEffectScript::Start() {
    TakeTokenTypeAndTarget();
    // A panel set in the scene wins over the controller's. With neither there is no subscription,
    // and coins come only from direct calls.
    if (!slotGameFooterPanel && SlotController::instance)
        slotGameFooterPanel = SlotController::instance->footerPanel;
    if (SlotGameFooterPanel* footer = slotGameFooterPanel.get())
        footer->totalwinEvent.Add(this, [this](SlotTokenValues values) { OnTotalWin(values); });
}

// Deactivation stops the showers' routines; coins already flying still land and report.
void CoinsEffectScript::OnDisable() {
    // A stopped routine never reaches its own decrement, so without this reset Land would wait for
    // a shower that cannot end.
    showersRunning_ = 0;
}

// The currency cannot change inside a game, so reading it again on every win only matters
// when the controller set it after this object started.
void CoinsEffectScript::TakeTokenTypeAndTarget() {
    SlotController* controller = SlotController::instance.get();
    tokenType = controller ? controller->CurrentTokenType() : GlobalData::SelectedTokenType();
    if (!slotGameHeaderPanel && controller) slotGameHeaderPanel = controller->headerPanel;
    if (SlotGameHeaderPanel* header = slotGameHeaderPanel.get()) {
        // Targets are looked up only while unset and then kept, but the choice between them below
        // is made afresh on every call.
        if (!sweepTokenTarget) sweepTokenTarget = header->SweepTokenTextTransform();
        if (!gameTokenTarget) gameTokenTarget = header->GameTokenTextTransform();
    }
    target = tokenType == SlotGameTokenType::SWEEP_TOKEN ? sweepTokenTarget : gameTokenTarget;
}

void CoinsEffectScript::OnTotalWin(const SlotTokenValues& values) {
    ThrowCoins(values);
}

void CoinsEffectScript::ThrowCoins(const SlotTokenValues& values, std::function<void()> onCounted) {
    // Callback, figures and currency are stored before the routine starts, because spawning and
    // landing take them from the members.
    onCounted_ = std::move(onCounted);
    slotTokenValues = values;
    TakeTokenTypeAndTarget();
    balanceReportPending_ = true;
    StartRoutine(GenerateCoin());
}

engine::Routine CoinsEffectScript::GenerateCoin() {
    // Raised before the first coin and lowered after the last wait, so coins that land while
    // others are still to come cannot close the shower.
    ++showersRunning_;
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::coinSound);
    for (int i = 0; i < amountOfCoins; ++i) {
        PlayCoinEffect();
        co_await engine::WaitSeconds(kCoinInterval);
    }
    --showersRunning_;
}

engine::Routine CoinsEffectScript::Generate2StreamCoins() {
    ++showersRunning_;
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::coinSound);
    // Read once, so both streams keep the same origin for the whole shower.
    const engine::Vec3 start = coinSpawnPos ? coinSpawnPos->position() : transform()->position();
    for (int i = 0; i < amountOfCoins; ++i) {
        Play2CoinEffect(SlotGameTokenType::GAME_TOKEN, start, gameTokenTarget.get());
        Play2CoinEffect(SlotGameTokenType::SWEEP_TOKEN, start, sweepTokenTarget.get());
        co_await engine::WaitSeconds(kCoinInterval);
    }
    --showersRunning_;
}

void CoinsEffectScript::PlayCoinEffect() {
    const engine::GameObject* coinTemplate =
        tokenType == SlotGameTokenType::SWEEP_TOKEN ? sweepToken.get() : gameToken.get();
    const engine::Vec3 centre = coinSpawnPos ? coinSpawnPos->position() : transform()->position();
    engine::GameObject* coin = SpawnCoin(coinTemplate, centre, true);
    if (coin) Drop(coin, target);
}

void CoinsEffectScript::Play2CoinEffect(SlotGameTokenType particleType, engine::Vec3 startPos,
                                        engine::Transform* newTarget) {
    const engine::GameObject* coinTemplate =
        particleType == SlotGameTokenType::SWEEP_TOKEN ? sweepToken.get() : gameToken.get();
    engine::GameObject* coin = SpawnCoin(coinTemplate, startPos, false);
    if (coin) Drop(coin, newTarget);
}

engine::GameObject* CoinsEffectScript::SpawnCoin(const engine::GameObject* coinTemplate,
                                                 engine::Vec3 startPos, bool scaled) {
    if (!coinTemplate || !coinTemplate->IsAlive()) return nullptr;
    engine::GameObject* coin = engine::Instantiate(coinTemplate, gameObject());
    if (!coin) return nullptr;
    // Two units towards the camera, so the coins pass in front of the reels.
    engine::Vec3 position = startPos + InsideUnitSphere() * sphereRad;
    position.z -= 2;
    // The copy is placed and scaled before it is switched on.
    coin->transform()->SetPosition(position);
    if (scaled) coin->transform()->localScale = animatedCoinSize;
    coin->SetActive(true);
    // Counted only when a copy really exists; a missing template returns earlier and leaves the
    // count alone. Land takes it down again.
    ++coinsInFlight_;
    return coin;
}

void CoinsEffectScript::Drop(engine::GameObject* coin, engine::Ref<engine::Transform> destination) {
    engine::Transform* t = coin->transform();
    // A random depth spreads the coins: one at y 3 ends its drop between 1.5 and 2.5.
    const float drop = engine::Random::Range(0.5f, 1.5f);
    // The ease starts slowly and speeds up like a fall. The flight begins in the completion
    // callback, which holds a Ref because the coin may be gone by then.
    engine::Tween::MoveY(t, t->position().y - drop, kDropTime)
        .SetDelay(kDropDelay)
        .SetEase(engine::Ease::InCirc)
        .SetOwner(this)
        .OnComplete([this, c = engine::Ref<engine::GameObject>(coin), destination] {
            if (c) Fly(c.get(), destination.get());
        });
}

void CoinsEffectScript::MoveCoinToTarget(engine::GameObject* particle) {
    if (particle) Fly(particle, target.get());
}

void CoinsEffectScript::MoveCoinTo2Target(engine::GameObject* particle,
                                          engine::Transform* newTarget) {
    if (particle) Fly(particle, newTarget);
}

void CoinsEffectScript::Fly(engine::GameObject* coin, engine::Transform* destination) {
    // With no destination the coin lands where it is, so the counters and the balance still move
    // on.
    if (!destination) {
        CoinsReached(coin);
        return;
    }
    engine::Vec3 end = destination->position();
    // One unit towards the camera, so the coin ends in front of the text.
    end.z -= 1;
    engine::Tween::Move(coin->transform(), end, kFlyTime)
        .SetOwner(this)
        .OnComplete([this, c = engine::Ref<engine::GameObject>(coin)] {
            if (c) CoinsReached(c.get());
        });
}

void CoinsEffectScript::CoinsReached(engine::GameObject* coin) {
    const bool sweep = tokenType == SlotGameTokenType::SWEEP_TOKEN;
    if (SlotGameHeaderPanel* header = slotGameHeaderPanel.get()) {
        // The first landing starts the count; later ones find the tween running and leave it
        // alone.
        if (!engine::Tween::IsTweening(engine::TweenId(kIncrementCoinsTweenId, this)))
            CountBalanceUp(header, sweep);
        engine::Transform* text =
            sweep ? header->SweepTokenTextTransform() : header->GameTokenTextTransform();
        const engine::TweenId punchId(kPunchCoinTweenId, this);
        if (text && !engine::Tween::IsTweening(punchId))
            engine::Tween::ShakeScale(text, 0.05f, 0.1f, 10, 90, true).SetId(punchId);
    }
    if (engine::Transform* t = target.get()) {
        // A punch cut short by the next landing would leave the target off its size, so the scale
        // returns to one before a new punch starts.
        t->localScale = engine::Vec3::One();
        engine::Tween::KillTarget(t);
        engine::Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f, 10, 1);
    }
    Land(coin);
}

void CoinsEffectScript::CountBalanceUp(SlotGameHeaderPanel* header, bool sweep) {
    // Counting starts from what the header holds now: from 100 to 112.50, a tween value of 0.5
    // writes 106.25.
    const double from = sweep ? header->SweepTokenBalance() : header->GameTokenBalance();
    const double to = sweep ? slotTokenValues.sweepTokens : slotTokenValues.gameTokens;
    auto write = [h = engine::Ref<SlotGameHeaderPanel>(header), sweep](double value) {
        if (!h) return;
        if (sweep)
            h->SetSweepTokenBalance(value);
        else
            h->SetGameTokenBalance(value);
    };
    // Counted in doubles between the two figures, so cents survive large balances.
    engine::Tween::Float(this, 0, 1, countTime,
                         [write, from, to](float k) { write(from + (to - from) * k); })
        .SetId(engine::TweenId(kIncrementCoinsTweenId, this))
        .OnComplete([this, write, to] {
            // Writes the exact figure, since the interpolated last step may differ by a rounding
            // error.
            write(to);
            // One throw can count more than once: with the default times the first count ends at
            // about 1.5 s and the coin landing at 1.55 s starts another. The flag keeps the report
            // to one per throw.
            if (balanceReportPending_) {
                balanceReportPending_ = false;
                engine::Transcript::Emit("balance counted", {{"currency", ToString(tokenType)},
                                                             {"amount", TwoDecimals(to)}});
            }
            // The member is emptied before the call, so the callback can itself throw coins with a
            // new callback without losing it.
            if (auto done = std::exchange(onCounted_, {})) done();
        });
}

void CoinsEffectScript::Land(engine::GameObject* coin) {
    if (coin && coin->IsAlive()) engine::Destroy(coin);
    --coinsInFlight_;
    ++coinsLanded_;
    // Both must be zero: between two spawns no coin may be in flight although the shower goes on.
    // Two overlapping showers of 8 therefore give one report of 16 coins, with the latest balance.
    if (coinsInFlight_ > 0 || showersRunning_ > 0) return;
    const double balance = tokenType == SlotGameTokenType::SWEEP_TOKEN ? slotTokenValues.sweepTokens
                                                                       : slotTokenValues.gameTokens;
    engine::Transcript::Emit("coins landed", {{"currency", ToString(tokenType)},
                                              {"coins", coinsLanded_},
                                              {"balance", TwoDecimals(balance)}});
    coinsLanded_ = 0;
}

}  // namespace client
