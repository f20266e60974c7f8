/*
 * Plays the keno hit feedback as a chain of routines. A keno result only registers the
 * "spotSelection" event; StartMatchingSpotAnimation then snapshots the matched balls and grid
 * cells and starts the pairing routine. That routine gives each ball with a matching cell a flight
 * of its own, which runs beside it and changes the cell's look on landing. Once the balls are
 * through, it marks the leftover cells, empties both lists and moves the event sequence on.
 */
#include "client/keno/BallFeedBackAnimation.h"

#include <algorithm>

#include "client/core/AudioManager.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoEventSequenceHandlerManager.h"
#include "client/keno/KenoGridNumberPanel.h"
#include "client/keno/KenoNumber.h"
#include "client/keno/RandomSpotPoolController.h"
#include "engine/Engine.h"
#include "engine/Transcript.h"
#include "engine/render/ParticleSystem.h"

namespace client {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// Accepts null, so callers can pass on a Copy of an effect that was not set up. The object is
// activated before the particle system is started.
void Play(GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
}

}  // namespace

void BallFeedBackAnimation::OnEnable() {
    // The callback captures this, so OnDisable has to remove it by owner; otherwise a later result
    // would call into a disabled object.
    KenoController::actionKenoAPIResultReceived.Add(this, [this] { KenoResultReceived(); });
}

void BallFeedBackAnimation::OnDisable() {
    KenoController::actionKenoAPIResultReceived.RemoveOwner(this);
}

void BallFeedBackAnimation::KenoResultReceived() {
    if (KenoEventSequenceHandlerManager::instance)
        KenoEventSequenceHandlerManager::instance->RegisterEvents("spotSelection");
}

void BallFeedBackAnimation::StartMatchingSpotAnimation() {
    // The lists are refilled from scratch, so hits of an earlier round cannot fly again.
    pipeMatchBall.clear();
    boardMatchBall.clear();
    if (RandomSpotPoolController::instance)
        for (BallRolling* ball : RandomSpotPoolController::instance->GetMatchedBallRollingList())
            pipeMatchBall.emplace_back(ball);
    if (KenoGridNumberPanel::instance)
        for (KenoNumber* cell : KenoGridNumberPanel::instance->GetMatchedKenoNumberList())
            boardMatchBall.emplace_back(cell);
    StartRoutine(DisplayResultWithTimeInterval());
}

GameObject* BallFeedBackAnimation::Copy(const Ref<GameObject>& effect) {
    return effect ? engine::Instantiate(effect.get(), gameObject()) : nullptr;
}

engine::Routine BallFeedBackAnimation::DisplayResultWithTimeInterval() {
    co_await engine::WaitSeconds(1);
    // Each ball flies to the cell of its own number; a hit without both has no flight.
    std::vector<Ref<KenoNumber>> unpaired = boardMatchBall;
    // The loop suspends for half a second per flight, and StartMatchingSpotAnimation could refill
    // the member list meanwhile. Iterating a local copy keeps the iterators valid.
    const std::vector<Ref<BallRolling>> balls = pipeMatchBall;
    for (const Ref<BallRolling>& ballRef : balls) {
        BallRolling* ball = ballRef.get();
        if (!ball) continue;
        const int number = ball->Number();
        auto it = std::find_if(unpaired.begin(), unpaired.end(),
                               [number](const auto& c) { return c && c->Number() == number; });
        if (it == unpaired.end()) continue;
        Ref<KenoNumber> cell = *it;
        // A used cell leaves the list, so two balls with the same number cannot share one cell,
        // and what remains at the end is exactly the cells that had no flight.
        unpaired.erase(it);
        const bool fireball = ball->FireballMatched();
        // A plain hit uses blastEffect at both ends, as two separate copies, because start and end
        // are placed and played at different moments.
        GameObject* start = Copy(fireball ? fireBallstartEffect : blastEffect);
        GameObject* trail = Copy(fireball ? fireBallTrailEffect : curretObject);
        GameObject* end = Copy(fireball ? fireBallEndEffect : blastEffect);
        const Vec3 from = ball->transform()->position();
        if (start) start->transform()->SetPosition(from);
        Play(start);
        StartRoutine(PlayMoveEffect(from, cell->transform()->position(), cell, trail, start, end,
                                    number, fireball, nullptr));
        // At the default speed of 2 a flight takes 1 / 2 = 0.5 seconds, so the next ball leaves
        // about when this one lands. The cell may be destroyed during the wait, hence the fresh
        // test before the fireball is applied.
        co_await engine::WaitSeconds(0.5f);
        if (fireball && cell && KenoGridNumberPanel::instance)
            KenoGridNumberPanel::instance->ApplyFireBallAnimation(cell.get());
    }
    // A hit cell with no ball to fly from still takes its hit look.
    if (KenoGridNumberPanel* grid = KenoGridNumberPanel::instance.get())
        for (const Ref<KenoNumber>& cell : unpaired)
            if (cell) cell->ChangeUI(grid->spriteWithdrawnMatchNumber, {1, 1, 1, 1}, "Match");
    // Flights still in their closing half second are not disturbed by this, since each holds its
    // own references to cell and effects.
    pipeMatchBall.clear();
    boardMatchBall.clear();
    if (KenoEventSequenceHandlerManager::instance)
        KenoEventSequenceHandlerManager::instance->TriggerEventInSequence();
}

// Flies one trail from start to end, then switches the cell to its hit look. Any of the objects
// may be null or vanish on the way; the flight still runs its time and reports the hit. An empty
// action is allowed.
engine::Routine BallFeedBackAnimation::PlayMoveEffect(Vec3 start, Vec3 end, Ref<KenoNumber> cell,
                                                      Ref<GameObject> trail,
                                                      Ref<GameObject> startEffect,
                                                      Ref<GameObject> endEffect, int number,
                                                      bool fireball, std::function<void()> action) {
    if (AudioManager::instance) AudioManager::instance->PlaySound("TRAIL_WITH_HILIGHT");
    if (endEffect) endEffect->transform()->SetPosition(end);
    if (trail) {
        trail->transform()->SetPosition(start);
        Play(trail.get());
    }
    // t grows by frame time times speed, so speed must be above zero for the loop to end.
    for (float t = 0; t < 1;) {
        co_await engine::NextFrame();
        t += float(engine::Time::deltaTime()) * speed;
        // The last frame usually oversteps: 0.98 + 0.03 gives t = 1.01, and the clamp holds u at 1
        // so the interpolation does not pass the target.
        const float u = std::clamp(t, 0.0f, 1.0f);
        const float c = animationCurve.Evaluate(t);
        if (trail)
            trail->transform()->SetPosition({c * (start.x + u * (end.x - start.x)),
                                             start.y + u * (end.y - start.y),
                                             start.z + u * (end.z - start.z)});
    }
    Play(endEffect.get());
    if (cell && KenoGridNumberPanel::instance)
        cell->ChangeUI(KenoGridNumberPanel::instance->spriteWithdrawnMatchNumber, {1, 1, 1, 1},
                       "Match");
    engine::Transcript::Emit("keno hit", {{"number", int64_t(number)}, {"fireball", fireball}});
    if (action) action();
    // Leaves the landing effect half a second to show before the start and end copies go; the
    // trail gets one second more to fade out.
    co_await engine::WaitSeconds(0.5f);
    if (trail) engine::Destroy(trail.get(), 1.0f);
    if (startEffect) engine::Destroy(startEffect.get());
    if (endEffect) engine::Destroy(endEffect.get());
}

}  // namespace client
