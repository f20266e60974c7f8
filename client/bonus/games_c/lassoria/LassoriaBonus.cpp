/*
 * Runs a race in which the player draws a route with the finger and a horse gallops along it.
 * DrawLine turns finger movement into spaced points, and HorseScript consumes them in order, some
 * points behind. The cursor on the newest point clears flags and crashes on obstacles; a cleared
 * flag pays only when the horse comes near it. BarrelRaceController, reached through its static
 * Instance, holds the state the others share: start flag, total, clock and active course. The last
 * flag, a crash and time running out all go through StopGameAt to GameFinish, which reports the
 * result. The second half builds the scene and wires these parts together.
 */
#include "client/bonus/games_c/lassoria/LassoriaBonus.h"

#include <algorithm>
#include <cmath>

#include "client/bonus/frame/BonusDecorations.h"
#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/frame/ScreenAnchors.h"
#include "client/core/Classes.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "client/core/SlotCamera.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::lassoria {

namespace {

using engine::GameObject;
using engine::Vec3;

// Depth counts here, unlike in Flat. The drawn points share one depth, zPos, so between two of
// them this is the planar distance as well.
float Distance(Vec3 a, Vec3 b) {
    return (a - b).Magnitude();
}

// Planar distance: the horse and the check points sit at their own depths.
float Flat(Vec3 a, Vec3 b) {
    return (a.xy() - b.xy()).Magnitude();
}

// Brings an angle into -180 up to but not including 180, so a difference of angles becomes the
// shorter turn: 350 gives -10. fmod keeps the sign of its input, hence the added 360: -190 becomes
// -10, then 350, then 170.
float WrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360;
    return d - 180;
}

// Lands exactly on the target once it is within one step, so the horse doesn't swing back and
// forth over its point. The zero-length test keeps the division below from running on two equal
// points.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const Vec3 d = to - from;
    const float len = d.Magnitude();
    if (len <= maxStep || len == 0) return to;
    return from + d / len * maxStep;
}

constexpr float kReach = 0.2f * kUnit;        // the horse is at its point
// Must stay larger than kEndReach. GameFinish stops waiting when the horse is within 1 unit of the
// end, and by then it has to be inside the 1.5 units that collect the last flag, or the result
// could go out without that prize.
constexpr float kCollectReach = 1.5f * kUnit;  // the horse reaches a cleared check point
constexpr float kEndReach = 1 * kUnit;         // the horse is at the end of the run
constexpr float kFingerJump = 1 * kUnit;       // farther in one frame draws nothing
// Within this distance of its start the horse turns gently; see RotateHorse.
constexpr float kStartReach = 0.5f * kUnit;
constexpr float kAcceleration = 5;             // units a second, a second

}  // namespace

// Text that doesn't parse, or whose top level isn't an object, yields the default data and a
// warning. A missing or wrongly typed field keeps its default.
LassoriaData ParseLassoriaData(const std::string& json) {
    LassoriaData data;
    engine::Json value;
    std::string error;
    if (!engine::json_detail::ParseText(json, value, error) || !value.is_object()) {
        engine::Log::Warning("Lassoria prize table unreadable: {}", error);
        return data;
    }
    // Entries that aren't numbers are skipped, not replaced by 0, so later prizes move down: 10,
    // "x", 30 becomes 10, 30 and flag 1 then pays 30.
    if (auto it = value.find("gameTokenRewardsList"); it != value.end() && it->is_array())
        for (const auto& prize : *it)
            if (prize.is_number()) data.gameTokenRewardsList.push_back(prize.get<int>());
    if (auto it = value.find("tapChances"); it != value.end() && it->is_number_integer())
        data.tapChances = it->get<int>();
    return data;
}

// ---- prize row ----

void PrizeItemScript::InitPrize(int) {
    // The amount isn't used: the label's text is written when the scene is built, and this only
    // puts the item into its pending look.
    if (GameObject* go = onCheckPoint.get()) go->SetActive(true);
    if (GameObject* go = offCheckPoint.get()) go->SetActive(false);
}

void PrizeItemScript::ShowCollectedPrize() {
    if (GameObject* go = onCheckPoint.get()) go->SetActive(false);
    if (GameObject* go = offCheckPoint.get()) go->SetActive(true);
    engine::Tween::PunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 1, 1);
}

// ---- path ----

void PathScript::ShowBorder() {
    // The border lines are built hidden; StopGameAt shows those of the active course when the race
    // ends in a crash.
    for (auto& border : trackBorders)
        if (GameObject* go = border.get()) go->SetActive(true);
}

// ---- horse ----

void HorseScript::initHorsePos() {
    const BarrelRaceController* race = BarrelRaceController::Instance.get();
    const PathScript* path = race ? race->GetActivePath() : nullptr;
    if (path && path->start) {
        // The start position is kept because RotateHorse compares against it for the gentle first
        // turn. Without an active course the horse stays where it was built.
        startPos = path->start->position();
        transform()->SetPosition(startPos);
        transform()->localEulerAngles = path->start->localEulerAngles;
    }
    // The horse begins at its own target, so LateUpdate takes the first drawn point as soon as
    // enough of them exist.
    myPoint = transform()->position();
    // The full speed becomes the ceiling and the horse sets off at half of it: 3 turns into 1.5,
    // and at 5 units a second gained per second it is back at 3 after 0.3 seconds of steady
    // running. Run this once only, as a second call would take the halved speed for the ceiling.
    tempSpeed = speed;
    speed /= 2;
    if (GameObject* dust = dustParticle.get()) dust->SetActive(true);
}

// Turns the horse part of the way towards the point on each call, so the heading eases in over
// several frames.
void HorseScript::RotateHorse(Vec3 point) {
    const Vec3 at = transform()->position();
    const float angle = std::atan2(point.y - at.y, point.x - at.x) * 180 / engine::Mathf::PI;
    const float dt = float(engine::Time::deltaTime());
    const bool nearStart = Flat(at, startPos) <= kStartReach;
    // Near the start the horse aims at half the angle and turns without rotationSpeed, which keeps
    // it from jerking round on the first points.
    const float target = nearStart ? angle / 2 : angle;
    // Capped at 1, so a long frame ends on the target angle and doesn't turn past it.
    const float factor = std::clamp(nearStart ? dt : rotationSpeed * dt, 0.0f, 1.0f);
    float& z = transform()->localEulerAngles.z;
    // The wrap picks the short way round: from 170 to a target of -170 the raw difference is -340,
    // the turn applied is towards +20.
    z += WrapDegrees(target - z) * factor;
}

void HorseScript::LateUpdate() {
    const BarrelRaceController* race = BarrelRaceController::Instance.get();
    const DrawLine* drawn = race ? race->drawLine.get() : nullptr;
    // Nothing moves before the first drawn point. MoveHorseToFinalPoint clears follow, which hands
    // the position over to its tween.
    if (!follow || !drawn || drawn->linePoints.empty()) return;
    const auto& points = drawn->linePoints;
    const float dt = float(engine::Time::deltaTime());
    const Vec3 at = transform()->position();
    // At its point the horse takes the next one and runs on in the same frame; it slows
    // down only while it waits for the finger (a stop at every point would leave it ever
    // farther behind a steady finger).
    bool runs = Flat(at, myPoint) > kReach;
    if (!runs) {
        // The horse stays stopHorseSeed points behind the end of the line. With 5 points and a
        // seed of 2 it takes points 0, 1 and 2 and then waits; StopGameAt sets the seed to 0 so
        // that it runs out the rest.
        if (pointIndex < int(points.size()) && int(points.size()) - pointIndex > stopHorseSeed) {
            myPoint = points[size_t(pointIndex)];
            ++pointIndex;
            runs = true;
        } else {
            // Braking stops at 0; a negative speed would make MoveTowards step away from the
            // point.
            speed = std::max(0.0f, speed - kAcceleration * dt);
        }
    }
    if (runs) {
        // Drawn points have the line's depth, so the horse's own z is put back in to keep it on
        // its layer.
        const Vec3 target{myPoint.x, myPoint.y, at.z};
        transform()->SetPosition(MoveTowards(at, target, speed * kUnit * dt));
        if (Flat(at, myPoint) > 0.001f * kUnit) RotateHorse(myPoint);
        // Raised after the move, so a gain in speed shows from the next frame on. The ceiling is
        // the full speed saved by initHorsePos.
        speed = std::min(tempSpeed, speed + kAcceleration * dt);
    }
    // The gallop plays in step with the speed: 1.5 of 3 runs it at half rate, and a standing horse
    // freezes. The test avoids dividing by a zero full speed.
    if (engine::SkeletonAnimation* gallop = skeletonHorseAnim.get())
        gallop->state.timeScale = tempSpeed > 0 ? speed / tempSpeed : 0;
}

// Glides the horse to the last flag within one second. follow has to be off first, or LateUpdate
// would keep moving the horse along the line while the tween sets its position.
void HorseScript::MoveHorseToFinalPoint(Vec3 pos) {
    follow = false;
    const Vec3 from = transform()->position();
    const Vec3 to{pos.x, pos.y, from.z};
    // The tween outlives this call, so the callback looks the horse up through the Ref on each
    // step and does nothing if it is gone.
    engine::Ref<HorseScript> self = this;
    engine::Tween::Float(this, 0, 1, 1, [self, from, to](float t) {
        if (HorseScript* h = self.get()) {
            h->transform()->SetPosition(from + (to - from) * t);
            h->RotateHorse(to);
        }
    });
}

// ---- drawing ----

void DrawLine::FollowWithMiniMap(Vec3 at) {
    if (SlotCamera* mini = miniMapCamera.get()) {
        engine::Transform* t = mini->transform();
        // Only x and y follow the finger; the camera keeps its own depth.
        t->SetPosition({at.x, at.y, t->position().z});
    }
}

void DrawLine::initLinePoint() {
    const BarrelRaceController* race = BarrelRaceController::Instance.get();
    const PathScript* path = race ? race->GetActivePath() : nullptr;
    if (!path || !path->start) return;
    const Vec3 start = path->start->position();
    // This is the anchor for the first point. AddPoint refuses anything farther than kFingerJump
    // from lastPos, so the player has to begin drawing near the course's start.
    lastPos = {start.x, start.y, zPos};
    if (engine::Transform* cursor = touchPoint.get()) cursor->SetPosition(lastPos);
    FollowWithMiniMap(lastPos);
}

void DrawLine::Update() {
    const BarrelRaceController* race = BarrelRaceController::Instance.get();
    // DisableTutorial opens drawing through gameStarted; StopGameAt closes it through isDraw.
    if (!race || !race->gameStarted || !isDraw) return;
    if (!engine::Input::GetMouseButton(0)) return;
    const engine::Vec2 screen = engine::Input::mousePosition();
    // The field is on a screen canvas, whose world is the screen's pixels: the finger lands
    // where the player sees the flags.
    const Vec3 at = thisCamera ? thisCamera->ScreenToWorldPoint({screen.x, screen.y, 0})
                               : Vec3{screen.x, screen.y, 0};
    AddPoint({at.x, at.y, zPos});
}

// Takes a point only if it is neither too near the last one nor a jump. A refused point leaves
// lastPos alone, so a slow drag adds up until it passes the threshold, and a finger that was
// lifted has to come back close to the line's end to go on.
bool DrawLine::AddPoint(Vec3 candidate) {
    const float d = Distance(lastPos, candidate);
    if (d > kFingerJump || d <= threshold * kUnit) return false;
    // The cursor carries the collider and moves only with accepted points. Flags and obstacles
    // therefore react to the drawn line, not to the raw finger position.
    if (engine::Transform* cursor = touchPoint.get()) cursor->SetPosition(candidate);
    FollowWithMiniMap(candidate);
    lastPos = candidate;
    linePoints.push_back(candidate);
    UpdateLine();
    return true;
}

// Hands the renderer only the points added since the last call; lineCount remembers how many it
// already has. This relies on points being appended and not changed afterwards.
void DrawLine::UpdateLine() {
    engine::LineRenderer* drawn = line.get();
    if (!drawn) {
        lineCount = int(linePoints.size());
        return;
    }
    drawn->startWidth = startWidth;
    drawn->endWidth = endWidth;
    drawn->SetPositionCount(int(linePoints.size()));
    for (int i = lineCount; i < int(linePoints.size()); ++i) drawn->SetPosition(i, linePoints[size_t(i)]);
    lineCount = int(linePoints.size());
}

void DrawLine::ZoomInMinimapCamera() {
    if (SlotCamera* mini = miniMapCamera.get()) {
        engine::Ref<SlotCamera> ref = mini;
        // Goes from the current size to 1 in half a second; the mini-map is built with size 3, so
        // a third of the height remains in view.
        engine::Tween::Float(mini, mini->orthographicSize, 1, 0.5f, [ref](float v) {
            if (SlotCamera* c = ref.get()) c->orthographicSize = v;
        });
    }
}

void DrawLine::StopDrawing(bool zoomInMinimap) {
    isDraw = false;
    if (zoomInMinimap) ZoomInMinimapCamera();
}

// ---- check points ----

void CheckPointScript::OnTriggerEnter2D(const engine::Contact2D& other) {
    // Only the cursor has the "Player" tag, so the horse running past doesn't clear a flag.
    // Clearing pays nothing yet: Update waits for the horse.
    if (other.tag != "Player" || cleared) return;
    cleared = true;
    if (!isLast) return;
    BarrelRaceController* race = BarrelRaceController::Instance.get();
    if (race) race->StopGameAt(false);
    // The cursor jumps to the flag's centre, the same spot MoveHorseToFinalPoint later sends the
    // horse to.
    if (race && race->drawLine && race->drawLine->touchPoint)
        race->drawLine->touchPoint->SetPosition(transform()->position());
}

void CheckPointScript::Update() {
    if (!cleared || collected) return;
    const BarrelRaceController* race = BarrelRaceController::Instance.get();
    const HorseScript* horse = race ? race->horse.get() : nullptr;
    if (!horse || Flat(horse->transform()->position(), transform()->position()) > kCollectReach)
        return;
    // Set before the reward is given, so a flag pays once although the horse stays in reach for
    // many frames.
    collected = true;
    RewardCollected();
    games_b::PlaySfx("CHECK_POINT");
}

void CheckPointScript::RewardCollected() {
    if (GameObject* go = on.get()) go->SetActive(false);
    if (GameObject* go = off.get()) go->SetActive(true);
    BarrelRaceController* race = BarrelRaceController::Instance.get();
    // The last flag uses the race's large shared effect in place of its own particle.
    if (isLast) {
        if (race && race->finalParticle) race->finalParticle->SetActive(true);
    } else if (GameObject* particle = checkPointParticle.get()) {
        particle->SetActive(true);
    }
    PrizeTextAnimation(race ? race->GetPrizeByIndex(checkPointIndex) : 0);
    if (race) race->CollectCheckPoint(*this);
}

void CheckPointScript::PrizeTextAnimation(int pAmount) {
    engine::Text* text = prize.get();
    if (!text) return;
    // The floating text shows the check point's prize.
    text->SetText(GlobalUtils::F2(pAmount));
    engine::Transform* t = text->transform();
    // Position, scale and alpha are all put to their starting values before the tweens, which run
    // from whatever is set at the time.
    t->SetPosition(transform()->position());
    t->localEulerAngles = {};
    t->localScale = {0, 0, 0};
    text->gameObject()->SetActive(true);
    text->color.a = 0;
    engine::Tween::Scale(t, 1.0f, 0.2f);
    engine::Tween::Fade(text, 1, 0.2f);
    // The label pops in over 0.2 seconds, then rises 3 units in 1 second and is hidden at 1.2. The
    // fade out starts at 0.4 and lasts 0.8, so it is fully clear at the same moment.
    const Vec3 up = transform()->position() + Vec3{0, 3 * kUnit, 0};
    engine::Ref<engine::Text> ref = text;
    engine::Tween::Move(t, up, 1).SetDelay(0.2f).OnComplete([ref] {
        if (engine::Text* label = ref.get()) label->gameObject()->SetActive(false);
    });
    engine::Tween::Fade(text, 0, 0.8f).SetDelay(0.4f);
}

// ---- crash ----

void PointColliderScript::OnCollisionEnter2D(const engine::Contact2D&) {
    // Reached by the fence, whose colliders are solid. The barrels are triggers and come in
    // through OnTriggerStay2D.
    Crash();
}

void PointColliderScript::OnTriggerStay2D(const engine::Contact2D& other) {
    // Flags are triggers too, so the tag is needed to tell barrels from them. Stay can report the
    // same overlap repeatedly; Crash lets the first one through.
    if (other.tag == "Finish") Crash();
}

void PointColliderScript::Crash() {
    BarrelRaceController* race = BarrelRaceController::Instance.get();
    // A touch before the start or after the finish doesn't count, and isCollided limits the cursor
    // to one crash.
    if (!race || !race->gameStarted || isCollided) return;
    isCollided = true;
    race->StopGameAt(true);
    StartRoutine(Blink());
}

// Flashes the cursor and leaves it in the blink colour: four times on, three times off, with the
// break at i == 3 skipping the last change back. That takes six waits, 0.6 seconds.
engine::Routine PointColliderScript::Blink() {
    for (int i = 0; i < 4; ++i) {
        if (engine::Image* c = cursorCircle.get()) c->color = blinkColor;
        if (i == 3) break;
        co_await engine::WaitSeconds(0.1);
        if (engine::Image* c = cursorCircle.get()) c->color = defaultColor;
        co_await engine::WaitSeconds(0.1);
    }
}

// ---- race ----

int BarrelRaceController::CurrentPath() {
    // Kept in the preferences, so the course index outlasts the game object; 0 when nothing is
    // stored.
    return int(engine::Prefs::GetInt(kPathKey, 0));
}

void BarrelRaceController::SetCurrentPath(int index) {
    engine::Prefs::SetInt(kPathKey, index);
}

int BarrelRaceController::NextPath(int current, int count) {
    // With 3 courses the index goes 0, 1, 2, 0. A stored index past the end, or an empty list,
    // also leads to 0.
    return current < count - 1 ? current + 1 : 0;
}

void BarrelRaceController::ReloadNextPath() {
    SetCurrentPath(NextPath(CurrentPath(), int(Paths.size())));
}

// Null when the stored index fits no course, which is why callers test the result.
PathScript* BarrelRaceController::GetActivePath() const {
    const int index = CurrentPath();
    return index >= 0 && index < int(Paths.size()) ? Paths[size_t(index)].get() : nullptr;
}

// An index outside the prize table pays 0, so a table shorter than the row of flags is allowed.
int BarrelRaceController::GetPrizeByIndex(int pIndex) const {
    const auto& prizes = bonusData.gameTokenRewardsList;
    return pIndex >= 0 && pIndex < int(prizes.size()) ? prizes[size_t(pIndex)] : 0;
}

float BarrelRaceController::GetServerScore() {
    const Classes* store = Classes::instance.get();
    if (!store || store->skillBasedFeatureOptionViewRes.featureOptions.empty()) return 0;
    return float(store->skillBasedFeatureOptionViewRes.featureOptions.front().tokens);
}

void BarrelRaceController::Awake() {
    Instance = this;
    // Moves on before anything is shown, so each opening of the bonus gets the next course; with
    // nothing stored the first one is Path_1. The loop below leaves only that course active, along
    // with its fence, barrels and flags.
    ReloadNextPath();
    const int shown = CurrentPath();
    for (size_t i = 0; i < Paths.size(); ++i)
        if (PathScript* path = Paths[i].get()) path->gameObject()->SetActive(int(i) == shown);
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::SKILL_BASED, nullptr, 0.1f,
                      BonusKit::FinishScore::OptionView);
    // SetUpKit has to come first, as bonusKit is used here. The panel is picked when the bonus
    // closes, because it depends on the total and the clock at that time.
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response&) {
        engine::Log::Info("Bonus Game Close");
        bonusKit->finishPopup = FinishPanel();
    });
}

void BarrelRaceController::Start() {
    if (GameObject* panel = tutorialPanel.get()) panel->SetActive(true);
    if (BonusKit* kit = bonusKit.get()) kit->ReadServerData(0);
    // Has to come before GenerateRewardListPanel, which reads the parsed prizes.
    bonusData = ParseLassoriaData(bonusJSON);
    GenerateRewardListPanel();
    BonusKit::StartBonusMusic();
    // Both delayed calls read the active course's start, which Awake has already chosen.
    Invoke("initLinePoint", 0.1, [this] {
        if (DrawLine* d = drawLine.get()) d->initLinePoint();
    });
    Invoke("initHorsePos", 0.1, [this] {
        if (HorseScript* h = horse.get()) h->initHorsePos();
    });
}

void BarrelRaceController::GenerateRewardListPanel() {
    // Cleared first so that another call doesn't list the items twice. The order matters: the
    // row's items take indexes 0 to 3 and the final prize comes after them as 4, matching
    // checkPointIndex.
    rewardList.clear();
    if (GameObject* row = prizeContent.get())
        for (auto* item : row->GetComponentsInChildren<PrizeItemScript>(true)) rewardList.emplace_back(item);
    if (GameObject* last = finalPrizeContent.get())
        if (auto* item = last->GetComponentInChildren<PrizeItemScript>(true)) rewardList.emplace_back(item);
    const auto& prizes = bonusData.gameTokenRewardsList;
    for (size_t i = 0; i < prizes.size() && i < rewardList.size(); ++i)
        if (PrizeItemScript* item = rewardList[i].get()) item->InitPrize(prizes[i]);
}

void BarrelRaceController::DisableTutorial() {
    // finishStarted_ stays set after the race, so a late tap on the start button can't begin it
    // again.
    if (gameStarted || finishStarted_) return;
    if (Timer* clock = timerObj.get()) {
        clock->PlayTimer();
        // The slot's claim timer would end the race before its clock does.
        games_b::RearmForceCloseForPlay(clock->timeRemaining);
    }
    if (GameObject* panel = tutorialPanel.get()) panel->SetActive(false);
    // Opens drawing and crashing. With no timer the race still starts, just without a time limit.
    gameStarted = true;
}

void BarrelRaceController::Update() {
    Timer* clock = timerObj.get();
    // The IsRunning test keeps a clock that is paused at zero from ending the race again on later
    // frames.
    if (clock && clock->timeRemaining <= 0 && clock->IsRunning()) {
        clock->PauseTimer();
        StopGameAt(false);
    }
}

// The common end of the race: true for a crash, false for the last flag and for time running out.
// Only the crash zooms the mini-map and shows the borders.
void BarrelRaceController::StopGameAt(bool zoomInMinimap) {
    // The horse no longer hangs back and runs to the last drawn point, collecting cleared flags on
    // its way.
    if (HorseScript* h = horse.get()) h->stopHorseSeed = 0;
    if (DrawLine* d = drawLine.get()) {
        d->isDraw = false;
        if (zoomInMinimap) {
            d->ZoomInMinimapCamera();
            if (PathScript* path = GetActivePath()) path->ShowBorder();
        }
    }
    if (Timer* clock = timerObj.get()) clock->PauseTimer();
    StartRoutine(GameFinish());
}

engine::Routine BarrelRaceController::GameFinish() {
    // Lets one finish through. If a crash follows the last flag, the second routine finds
    // gameStarted already false and leaves after a frame.
    if (!gameStarted) {
        co_await engine::NextFrame();
        co_return;
    }
    gameStarted = false;
    finishStarted_ = true;
    const DrawLine* d = drawLine.get();
    // The run ends at the cursor, which stands on the last accepted point or on the last flag.
    const Vec3 end = d && d->touchPoint ? d->touchPoint->position() : Vec3{};
    // A horse that cannot reach the end (the last check point pulls it aside) does not hold
    // the result back for good.
    float waited = 0;
    while (waited < kHorseWait) {
        const HorseScript* h = horse.get();
        if (!h || Flat(h->transform()->position(), end) <= kEndReach) break;
        co_await engine::NextFrame();
        waited += float(engine::Time::deltaTime());
    }
    co_await engine::WaitSeconds(0.1);
    // Ends the horse's own movement before the result is sent.
    if (HorseScript* h = horse.get()) h->SetEnabled(false);
    engine::Log::Info("ClearedCheckPoint:{}", clearedCheckPoint);
    // The total goes out as text and the index of the flag collected last as the tier: after flags
    // 0 and 1 of the built-in table that is a total of 30 and tier 1.
    BonusKit::FinishAtTier(bonusKit.get(), GlobalUtils::F2(GT), clearedCheckPoint);
}

void BarrelRaceController::CollectCheckPoint(const CheckPointScript& chkPoint) {
    clearedCheckPoint = chkPoint.checkPointIndex;
    if (chkPoint.checkPointIndex >= 0 && chkPoint.checkPointIndex < int(rewardList.size()))
        if (PrizeItemScript* item = rewardList[size_t(chkPoint.checkPointIndex)].get())
            item->ShowCollectedPrize();
    // The total adds up over the run; all five flags of the built-in table give 10 + 20 + 30 + 40
    // + 100 = 200.
    GT += float(GetPrizeByIndex(chkPoint.checkPointIndex));
    if (chkPoint.isLast)
        if (HorseScript* h = horse.get()) h->MoveHorseToFinalPoint(chkPoint.transform()->position());
}

// Besides choosing the panel this may set the total: a run without prizes gets the consolation
// amount. Time running out is tested first, so a player who has 60 when the clock reaches zero
// sees the time-up panel and keeps the 60.
GameObject* BarrelRaceController::FinishPanel() {
    const Timer* clock = timerObj.get();
    if (clock && clock->timeRemaining <= 0) {
        if (GT == 0) GT = float(consolationPrize);
        return timeUpPanel.get();
    }
    if (GT != 0) return winPanels.get();
    GT = float(consolationPrize);
    return consolationPanel.get();
}

void BarrelRaceController::CollectGameToken() {
    if (GameObject* panel = winPanels.get()) panel->SetActive(false);
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Stretch;
using scene::UI;
using scene::Words;

constexpr float kCheckPointRadius = 20;  // pixels: the finger must pass close to the centre
// Together with the flag's radius of 20, the cursor's centre has to come within 35 pixels of a
// flag's centre to clear it.
constexpr float kCursorRadius = 15;
// With the cursor's 15 added, drawing closer than 65 pixels to a barrel's centre is a crash. New
// courses need that much room beside their lines.
constexpr float kBarrelRadius = 50;
// Sets the flags of a course and the items of the prize row alike; the last index is the final
// prize and ends the race.
constexpr int kCheckPoints = 5;

struct PathLayout {
    engine::Vec2 start;
    engine::Vec2 checkPoints[kCheckPoints];
    std::vector<engine::Vec2> barrels;
};

// Three courses round the barrels; the straight lines from the start through the check
// points in order keep clear of the barrels and the fence.
const PathLayout kPaths[] = {
    {{-720, -300},
     {{-400, -300}, {-100, -100}, {200, 100}, {500, -100}, {720, 200}},
     {{-350, 100}, {150, -200}, {650, -300}}},
    {{-720, 250},
     {{-400, 250}, {-100, 50}, {200, -150}, {500, 50}, {720, -250}},
     {{-350, -150}, {150, 150}, {650, 250}}},
    {{-720, 0},
     {{-420, 200}, {-120, -200}, {180, 200}, {480, -200}, {720, 100}},
     {{-420, -150}, {-120, 230}, {180, -150}, {480, 230}}},
};

// Entry i belongs to flag i. The row's labels are built from this text, and the race starts out
// with the same text as its bonusJSON, so the amounts shown and paid agree.
constexpr const char* kPrizeTable =
    R"({"gameTokenRewardsList":[10,20,30,40,100],"tapChances":0})";

// The field's fence: solid, so the finger crashes on it.
void Fence(GameObject* path, PathScript* script) {
    // The inner edges leave x from -860 to 860 and y from -440 to 360 free. Starts, flags and
    // barrels of a course have to fit inside.
    const struct {
        const char* name;
        engine::Vec2 size, pos;
    } sides[] = {{"FenceTop", {1800, 40}, {0, 380}},
                 {"FenceBottom", {1800, 40}, {0, -460}},
                 {"FenceLeft", {40, 880}, {-880, -40}},
                 {"FenceRight", {40, 880}, {880, -40}}};
    for (const auto& side : sides) {
        auto* go = UI(side.name, path, side.size, side.pos);
        // Left solid, with no isTrigger, so contact arrives through OnCollisionEnter2D.
        go->AddComponent<engine::Collider2D>()->size = side.size;
        auto* line = UI("BorderLine", go, side.size);
        line->AddComponent<engine::Image>()->sprite = "lassoria_border";
        line->SetActive(false);
        script->trackBorders.emplace_back(line);
    }
}

PathScript* BuildPath(GameObject* root, int index, const PathLayout& layout) {
    const std::string name = "Path_" + std::to_string(index);
    auto* path = Stretch(GameObject::CreateUI(name.c_str(), root));
    auto* script = path->AddComponent<PathScript>();
    // Only a marker: the horse takes its position and angle from it, and the line takes its first
    // anchor.
    script->start = UI("Start", path, {10, 10}, layout.start)->transform();
    Fence(path, script);
    auto* barrels = Stretch(GameObject::CreateUI("Barrels", path));
    for (size_t b = 0; b < layout.barrels.size(); ++b) {
        const std::string barrelName = "Barrel_" + std::to_string(b + 1);
        auto* barrel = UI(barrelName.c_str(), barrels, {2 * kBarrelRadius, 2 * kBarrelRadius}, layout.barrels[b]);
        // This is the tag OnTriggerStay2D looks for; without it the cursor would pass over the
        // barrel.
        barrel->tag = "Finish";
        auto* area = barrel->AddComponent<engine::Collider2D>();
        area->radius = kBarrelRadius;
        area->isTrigger = true;
        Picture("Look", barrel, "lassoria_barrel", {2 * kBarrelRadius, 2 * kBarrelRadius});
    }
    auto* points = Stretch(GameObject::CreateUI("CheckPoints", path));
    for (int i = 0; i < kCheckPoints; ++i) {
        const std::string pointName = "CheckPoint_" + std::to_string(i);
        auto* go = UI(pointName.c_str(), points, {80, 80}, layout.checkPoints[i]);
        auto* area = go->AddComponent<engine::Collider2D>();
        area->radius = kCheckPointRadius;
        area->isTrigger = true;
        auto* point = go->AddComponent<CheckPointScript>();
        // One index ties together the flag, its entry in the prize table and its item in the row.
        point->checkPointIndex = i;
        point->isLast = i == kCheckPoints - 1;
        point->on = Picture("On", go, "lassoria_flag_on", {80, 80})->gameObject();
        point->off = Picture("Off", go, "lassoria_flag_off", {80, 80})->gameObject();
        point->off->SetActive(false);
        auto* particle = UI("Particle", go, {120, 120});
        particle->SetActive(false);
        point->checkPointParticle = particle;
        auto* prize = Words("Prize", go, "", 40, {200, 60});
        prize->gameObject()->SetActive(false);
        point->prize = prize;
    }
    return script;
}

}  // namespace

GameObject* BuildLassoriaBonus() {
    GameObject* root = scene::BonusRoot("LassoriaBonus");
    Picture("Ground", Stretch(GameObject::CreateUI("Arena", root)), "lassoria_arena", {1920, 1080});
    auto* race = scene::AddBonusGame<BarrelRaceController>(root);
    race->bonusJSON = kPrizeTable;
    for (int i = 0; i < int(std::size(kPaths)); ++i)
        race->Paths.emplace_back(BuildPath(root, i, kPaths[i]));

    auto* lineGo = UI("Line", root, {10, 10});
    auto* drawn = lineGo->AddComponent<DrawLine>();
    drawn->line = lineGo->AddComponent<engine::LineRenderer>();
    drawn->startWidth = drawn->endWidth = 0.1f * kUnit;
    race->drawLine = drawn;

    auto* horseGo = UI("Horse", root, {160, 120});
    Picture("Look", horseGo, "lassoria_horse", {160, 120});
    auto* gallop = horseGo->AddComponent<engine::SkeletonAnimation>();
    gallop->clipLengths = {{"run", 0.6f}};
    auto* horse = horseGo->AddComponent<HorseScript>();
    horse->speed = 3;  // keeps up with a finger drawing at a steady pace
    horse->skeletonHorseAnim = gallop;
    auto* dust = UI("Dust", horseGo, {120, 60}, {-60, -40});
    dust->SetActive(false);
    horse->dustParticle = dust;
    race->horse = horse;

    // The finger's cursor; it carries the player's tag for the check points.
    auto* cursor = UI("Cursor", root, {2 * kCursorRadius, 2 * kCursorRadius});
    cursor->tag = "Player";
    cursor->AddComponent<engine::Collider2D>()->radius = kCursorRadius;
    // AddPoint places the cursor by hand; as a kinematic body it isn't pushed or pulled away from
    // the line by physics.
    cursor->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* crash = cursor->AddComponent<PointColliderScript>();
    crash->cursorCircle = Picture("Circle", cursor, "lassoria_cursor", {2 * kCursorRadius, 2 * kCursorRadius});
    drawn->touchPoint = cursor->transform();

    // The mini-map: a second camera over the finger.
    auto* miniGo = GameObject::Create("MiniMapCamera", root);
    auto* mini = miniGo->AddComponent<SlotCamera>();
    mini->isMainCamera = false;
    mini->worldInPixels = false;
    mini->orthographicSize = 3;
    drawn->miniMapCamera = mini;

    // Nothing drawn on the field takes a tap: this invisible cover does, so a press on the
    // field is the race's.
    auto* field = Stretch(GameObject::CreateUI("RaceField", root))->AddComponent<engine::Image>();
    field->color = {1, 1, 1, 0};

    auto* header = UI("Header", root, {1920, 140}, {0, 470});
    auto* timerGo = UI("Timer", header, {240, 90}, {-780, 0});
    auto* clock = timerGo->AddComponent<Timer>();
    clock->punchText = true;
    clock->showWhilePaused = true;
    clock->timeText = Words("TimeText", timerGo, "", 48, {240, 90});
    race->timerObj = clock;
    auto* prizes = UI("PrizeContent", header, {900, 100}, {0, 0});
    auto* finalPrize = UI("FinalPrizeContent", header, {160, 100}, {600, 0});
    // Parsed here as well because the labels are written while the scene is built, before Start
    // fills the race's own copy.
    const LassoriaData table = ParseLassoriaData(kPrizeTable);
    for (int i = 0; i < kCheckPoints; ++i) {
        const bool last = i == kCheckPoints - 1;
        const std::string name = "Prize_" + std::to_string(i);
        // The row's four items stand at x -330, -160, 10 and 180; being 150 wide, they have 20
        // pixels between them. The last goes to the middle of its own holder.
        auto* item = UI(name.c_str(), last ? finalPrize : prizes, {150, 90},
                        {last ? 0.0f : -330.0f + 170 * i, 0});
        auto* script = item->AddComponent<PrizeItemScript>();
        const int amount = i < int(table.gameTokenRewardsList.size()) ? table.gameTokenRewardsList[size_t(i)] : 0;
        script->onCheckPoint = Words("Pending", item, std::to_string(amount), 40, {150, 90})->gameObject();
        // Both looks are left active here; InitPrize switches to the pending one when the race
        // starts up.
        script->offCheckPoint = Picture("Collected", item, "lassoria_prize_collected", {150, 90})->gameObject();
    }
    race->prizeContent = prizes;
    race->finalPrizeContent = finalPrize;
    auto* finalParticle = UI("FinalParticle", root, {400, 400});
    finalParticle->SetActive(false);
    race->finalParticle = finalParticle;

    auto* tutorial = Stretch(GameObject::CreateUI("TutorialPanel", root));
    // Hidden until Start shows it; its button calls DisableTutorial, which is what sets the race
    // going.
    tutorial->SetActive(false);
    Picture("Card", tutorial, "lassoria_tutorial", {1000, 500});
    auto* rulesText = Words("Rules", tutorial,
                            "DRAW THE HORSE'S ROUTE THROUGH THE FLAGS. KEEP OFF THE BARRELS AND THE FENCE.",
                            40, {900, 200}, {0, 60});
    tutorial->AddComponent<TutorialTextTweens>()->tutorialText = rulesText;
    engine::Button* start = scene::Press("StartButton", tutorial, "lassoria_start", {300, 110}, {0, -160});
    start->onClick.AddPersistentListener(race, [](BarrelRaceController& r) { r.DisableTutorial(); });
    race->tutorialPanel = tutorial;

    // Each row names the race's field that receives the panel, through a pointer to member.
    // FinishPanel later picks one of these three.
    const struct {
        const char* name;
        const char* panel;
        const char* sound;
        engine::Ref<GameObject> BarrelRaceController::*field;
    } panels[] = {
        {"WinPanel", "winpanel", "BONUS_WIN_POPUP", &BarrelRaceController::winPanels},
        {"ConsolationPanel", "consolationpanel", "CONSOLATION_POPUP", &BarrelRaceController::consolationPanel},
        {"TimeUpPanel", "timeuppanel", "TIME_UP_POPUP", &BarrelRaceController::timeUpPanel}};
    for (const auto& p : panels) {
        race->*p.field = scene::NamedFinishPopup(root, p.name, p.panel, p.sound)->gameObject();
    }
    return root;
}

void RegisterLassoria() {
    engine::Resources::Register(kLassoriaTemplate, BuildLassoriaBonus);
}

}  // namespace client::lassoria
