/*
 * Rolls a pool of balls in along a path, one per drawn number, and rolls them back out on a reset.
 * Start makes the hidden balls; OnRandomSpotDrawing starts RandomNumberHit, which names a ball
 * after its number and calls MoveBall. The end of that roll calls OnBallSettled, where the ball
 * with index lastBallIndex_ moves the event sequence on. ReverseMoveBall ends in
 * BallInitProperties, which hides the ball again. The tween ids tie these steps together: spinId
 * runs until the ball settles, and resetBallId tells a new draw that a ball is still on its way
 * out.
 */
#include "client/keno/RandomSpotPoolController.h"

#include <algorithm>
#include <cmath>

#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoEventSequenceHandlerManager.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client {

namespace Tween = engine::Tween;
using engine::Vec3;

namespace {

constexpr float kSettleTime = 0.15f;
constexpr int kFireBallSortingOrder = 11;

void PlaySound(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

// Seconds to cover the path at `speed`; a path of no length or a speed of none takes no time.
float PathDuration(Vec3 start, const std::vector<Vec3>& path, engine::PathType type, float speed) {
    const float length = Tween::PathLength(start, path, type);
    return speed > 0 && std::isfinite(length) ? length / speed : 0.0f;
}

std::vector<Vec3> ChildPositions(const engine::GameObject* parent) {
    std::vector<Vec3> out;
    if (!parent) return out;
    const engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->LocalPosition());
    return out;
}

}  // namespace

// ---- BallRolling ----

void BallRolling::OnEnable() {
    hasFireBall = false;
    KenoController::matchedDrawnNumber.Add(
        this, [this](double n, bool fireball, int count) { OnMatchNumber(n, fireball, count); });
    KenoController::actionResetGame.Add(this, [this] { ResetGame(); });
}

void BallRolling::OnDisable() {
    KenoController::matchedDrawnNumber.RemoveOwner(this);
    KenoController::actionResetGame.RemoveOwner(this);
}

int BallRolling::Number() const {
    const std::string& name = gameObject()->name;
    // At most three digits reach stoi, so it cannot throw or overflow: a name of 57 gives 57,
    // while 5a or an empty name gives -1.
    if (name.empty() || name.size() > 3 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(name);
}

void BallRolling::OnMatchNumber(double number, bool isFireball, int) {
    // The range test is written so that NaN fails it too, and it keeps the cast to int64_t
    // defined. 7.0 is compared with the name as 7, and 7.5 matches no ball.
    if (!(number >= 0 && number <= 1e6) || number != std::floor(number) ||
        gameObject()->name != std::to_string(int64_t(number)))
        return;
    numberMatched_ = true;
    fireballMatched_ = isFireball;
    if (pooledObjImg) pooledObjImg->sprite = matchSpt;
    if (!isFireball) return;
    hasFireBall = true;
    if (fireBall) {
        fireBall->SetParent(gameObject(), false);
        fireBall->transform()->SetLocalPosition({0, 0, 0});
        fireBall->transform()->localEulerAngles = {0, 0, 0};
        fireBall->SetActive(true);
    }
    // A canvas with its own sorting order lifts the ball out of its siblings' order while it holds
    // the fireball; ReverseMoveBall destroys it when the roll-out ends.
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kFireBallSortingOrder;
    PlaySound("FIRE_BALL");
}

void BallRolling::ResetGame() {
    numberMatched_ = false;
    fireballMatched_ = false;
}

void BallRolling::MoveBall(std::vector<Vec3>& path, int index) {
    engine::Transform* t = transform();
    const Vec3 last = path.empty() ? t->LocalPosition() : path.back();
    if (!path.empty()) path.back().x += 0.1f;
    // The scaling ends as the path tween starts: for index 5 it runs from 0.005 to 0.105 seconds,
    // and the path has a delay of 0.105.
    Tween::Scale(t, 1.0f, 0.1f).SetDelay(float(index) * 0.001f);
    Tween::Kill(spinId());
    // With the defaults a step of -180 degrees takes 180 / 630, about 0.29 seconds. The loop has
    // no end of its own; OnBallSettled stops it by spinId.
    Tween::LocalRotate(t, {0, 0, angle}, std::abs(angle) / float(std::max(ballWidth * 10, 1)),
                       engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetId(spinId());
    auto settle = [self = engine::Ref<BallRolling>(this), index, last] {
        if (self && RandomSpotPoolController::instance)
            RandomSpotPoolController::instance->OnBallSettled(self.get(), index, last);
    };
    // No points means no path tween and so no OnComplete; settling here keeps the event sequence
    // from waiting on this ball for good.
    if (path.empty()) {
        settle();
        return;
    }
    const auto type = engine::PathType::CatmullRom;
    Tween::LocalPath(t, path, PathDuration(t->LocalPosition(), path, type, speed), type)
        .SetEase(engine::Ease::Linear)
        .SetDelay(float(index) * 0.001f + 0.1f)
        .SetId(engine::TweenId("isRolling", gameObject()))
        .OnComplete(settle);
}

void BallRolling::ReverseMoveBall(const std::vector<Vec3>& path, int) {
    engine::Transform* t = transform();
    Tween::Kill(spinId());
    Tween::Kill(resetBallId());
    Tween::Kill(engine::TweenId("isRolling", gameObject()));
    // From 0 degrees the turn is 170, which at 350 a second takes about 0.49 seconds. The floor of
    // 1 below keeps the duration above zero when there is nothing to turn.
    const float turn = std::abs(-170.0f - t->localEulerAngles.z);
    Tween::LocalRotate(t, {0, 0, -170}, std::max(turn, 1.0f) / kRollOutSpin,
                       engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetId(resetBallId());
    auto done = [self = engine::Ref<BallRolling>(this)] {
        BallRolling* ball = self.get();
        if (!ball) return;
        if (ball->hasFireBall) {
            if (ball->fireBall) {
                // The fireball leaves the ball before BallInitProperties hides it, otherwise it
                // would vanish with it.
                ball->fireBall->SetParent(ball->outSideParent.get(), true);
                Vec3 p = ball->fireBall->transform()->position();
                p.y += 100;
                ball->fireBall->transform()->SetPosition(p);
            }
            if (auto* canvas = ball->GetComponent<engine::Canvas>()) engine::Destroy(canvas);
            ball->hasFireBall = false;
        }
        // RandomNumberHit waits while this id is tweening, so the kill also frees the ball for a
        // waiting draw.
        Tween::Kill(ball->resetBallId());
        if (RandomSpotPoolController::instance)
            RandomSpotPoolController::instance->BallInitProperties(ball);
    };
    if (path.empty()) {
        done();
        return;
    }
    const auto type = engine::PathType::Linear;
    Tween::LocalPath(t, path, PathDuration(t->LocalPosition(), path, type, kRollOutSpeed), type)
        .SetEase(engine::Ease::Linear)
        .SetId(engine::TweenId("isRolling", gameObject()))
        .OnComplete(done);
}

// ---- RandomSpotPoolController ----

void RandomSpotPoolController::Awake() {
    instance = this;
}

void RandomSpotPoolController::Start() {
    SetBallPath();
    OnRandomSpotGenerate();
}

void RandomSpotPoolController::OnEnable() {
    KenoController::actionKenoAPIResultReceived.Add(this, [this] { KenoResultReceived(); });
    KenoController::actionResetGame.Add(this, [this] { OnResetBallsPos(); });
}

void RandomSpotPoolController::OnDisable() {
    KenoController::actionKenoAPIResultReceived.RemoveOwner(this);
    KenoController::actionResetGame.RemoveOwner(this);
}

void RandomSpotPoolController::SetBallPath() {
    // A draw uses the points up, one for each ball it rolls, so they are read again from the scene
    // before the next.
    points = ChildPositions(pathParent.get());
    ballIndex = 0;
    resetPath = ChildPositions(resetPathparent.get());
}

void RandomSpotPoolController::OnRandomSpotGenerate() {
    if (!RandomSpotDrawn || !SpotDrawnParent) return;
    for (int i = 0; i < totalSpots; ++i) {
        engine::GameObject* copy =
            engine::Instantiate(RandomSpotDrawn.get(), SpotDrawnParent.get());
        copy->name = std::to_string(i);
        if (inItPos) copy->transform()->SetPosition(inItPos->position());
        auto* ball = copy->GetComponent<BallRolling>();
        if (!ball) continue;
        spotClone = ball;
        totalRandomSpot.emplace_back(ball);
        BallInitProperties(ball);
    }
}

void RandomSpotPoolController::KenoResultReceived() {
    if (KenoEventSequenceHandlerManager::instance)
        KenoEventSequenceHandlerManager::instance->RegisterEvents("ballWithdraw");
}

void RandomSpotPoolController::OnRandomSpotDrawing() {
    SetBallPath();
    std::vector<int32_t> numbers;
    if (Classes::instance)
        numbers = Classes::instance->kenoSpotsDrawnModuleRes.randomGeneratedSpots;
    StartRoutine(RandomNumberHit(std::move(numbers), 0.1f));
}

// Takes the numbers by value: the routine goes on after its caller has returned, and a reference
// to the caller's list would dangle.
engine::Routine RandomSpotPoolController::RandomNumberHit(std::vector<int32_t> randomNumbers,
                                                          float delay) {
    PlaySound("CUESTAR_BALL_RACK_FILL");
    ballIndex = 0;
    // Numbers beyond the pool are not rolled; the last ball rolled ends the step.
    const size_t count = std::min(randomNumbers.size(), totalRandomSpot.size());
    lastBallIndex_ = int(count) - 1;
    // With no ball to roll, OnBallSettled would not run, so the sequence is moved on here.
    if (count == 0) {
        engine::Transcript::Emit("keno balls", {{"count", int64_t(0)}});
        if (KenoEventSequenceHandlerManager::instance)
            KenoEventSequenceHandlerManager::instance->TriggerEventInSequence();
        co_return;
    }
    for (size_t i = 0; i < count; ++i) {
        // Held in a Ref because the ball can go away during a wait; it is tested again after each
        // co_await.
        randomNumberClone = totalRandomSpot[i];
        BallRolling* ball = randomNumberClone.get();
        if (!ball) continue;
        ball->gameObject()->name = std::to_string(randomNumbers[i]);
        if (ball->txt_Hits) ball->txt_Hits->SetText(std::to_string(randomNumbers[i]));
        ball->ResetGame();
        // A ball still rolling out of the last draw comes back first.
        while (randomNumberClone && Tween::IsTweening(randomNumberClone->resetBallId()))
            co_await engine::NextFrame();
        co_await engine::EndOfFrame();
        if (!randomNumberClone) continue;
        // The path ends at the last point left, and the pop below shortens it for the next ball.
        // With six points, three balls stop at the sixth, fifth and fourth, one behind the other.
        // Once the points run out, MoveBall settles the ball where it stands.
        randomNumberClone->MoveBall(points, ballIndex);
        ++ballIndex;
        if (!points.empty()) points.pop_back();
        co_await engine::WaitSeconds(delay);
        // Shown only now: the wait is about as long as the delay of the ball's path tween, so it
        // appears as it starts to move.
        if (randomNumberClone) randomNumberClone->gameObject()->SetActive(true);
    }
}

void RandomSpotPoolController::OnBallSettled(BallRolling* ball, int pathIndex, Vec3 last) {
    if (!ball) return;
    engine::Transform* t = ball->transform();
    // Only the arrival of the last ball ends the step, and the -1 keeps a second call from ending
    // it twice.
    if (pathIndex == lastBallIndex_) {
        lastBallIndex_ = -1;
        isBallActiveInGame = true;
        Vec3 local = t->LocalPosition();
        local.z = -1;
        t->SetLocalPosition(local);
        engine::Transcript::Emit("keno balls", {{"count", int64_t(pathIndex) + 1}});
        if (KenoEventSequenceHandlerManager::instance)
            KenoEventSequenceHandlerManager::instance->TriggerEventInSequence();
    }
    // The endless spin has to stop first, or it would work against the turn below. With an angle
    // of -180 that turn is 1800 degrees, five whole turns, which is the same facing as 0.
    Tween::Kill(ball->spinId());
    Tween::LocalRotate(t, {0, 0, -10 * ball->angle}, kSettleTime,
                       engine::RotateMode::FastBeyond360);
    Tween::LocalMove(t, last, kSettleTime);
}

void RandomSpotPoolController::OnResetBallsPos() {
    if (isBallActiveInGame) {
        PlaySound("CLEAR_BALL_TUNNEL");
        StartRoutine(OnPathExitFireBall());
        return;
    }
    for (const auto& ball : totalRandomSpot) BallInitProperties(ball.get());
}

engine::Routine RandomSpotPoolController::OnPathExitFireBall() {
    SetBallPath();
    for (const auto& ball : totalRandomSpot)
        if (ball) ball->ReverseMoveBall(resetPath, 0);
    co_await engine::NextFrame();
}

// The common last step of creation, roll-out and plain reset. The name and the match flags are
// left alone; RandomNumberHit sets them when it takes the ball.
void RandomSpotPoolController::BallInitProperties(BallRolling* ball) {
    if (!ball) return;
    ball->gameObject()->SetActive(false);
    engine::Transform* t = ball->transform();
    if (auto* rect = ball->gameObject()->rectTransform()) rect->sizeDelta = hgtWdt;
    if (inItPos) t->SetPosition(inItPos->position());
    t->localEulerAngles = {0, 0, 0};
    if (ball->pooledObjImg) ball->pooledObjImg->sprite = inItSprite;
}

// The pointers are borrowed from the pool and come in the order of the draw; a ball counts until
// ResetGame clears its flag.
std::vector<BallRolling*> RandomSpotPoolController::GetMatchedBallRollingList() const {
    std::vector<BallRolling*> out;
    for (const auto& ball : totalRandomSpot)
        if (ball && ball->NumberMatched()) out.push_back(ball.get());
    return out;
}

}  // namespace client
