/*
 * Runs a timed ball-tapping round and builds the scene it plays in. A routine in BallController
 * wakes balls from a fixed pool one after another; BallThrow kicks each into the air, turns a tap
 * into a second throw and a point, and charges a life when an untapped ball lands. Taps and kicks
 * are only flagged elsewhere and applied in the physics step. WinManager watches the fall count
 * and the clock, ends the round once, hands the result to the kit and picks the pop-up when the
 * kit reports the close. The parts find each other through static instances or through the
 * references wired in BuildKickblazeBonus, and they share WinManager's isBonusOver and
 * fallCounter.
 */
#include "client/bonus/games_c/kickblaze/KickblazeBonus.h"

#include <algorithm>
#include <cmath>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneControls.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/frame/Parallax.h"
#include "client/core/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"

namespace client::kickblaze {

namespace {

using engine::GameObject;
using engine::Random;
using engine::Vec3;

// The picture, the collider and the rigid body all take their size from this, so a change here
// keeps what is drawn and what collides in step.
constexpr float kBallRadius = 40;  // pixels
constexpr float kScoreEffectRise = 3 * kUnit;

// The bar's maximum: fifty tapped balls fill it.
constexpr int kBarMaximum = 50;
// The plate's opening runs in steps this far apart: the amount, then the plate's animation.
constexpr float kPlateStep = 0.5f;

// A reference that is not set is skipped silently, so a scene without one of the animations still
// runs through its end.
void Play(const engine::Ref<engine::Animation>& animation, const char* clip) {
    if (engine::Animation* a = animation.get()) a->Play(clip);
}

}  // namespace

// ---- score ----

void ScoreController::ScoreUpdate() {
    // This count is more than the text on screen: IntervalFor reads it to set the pace of the
    // kicks, and WinManager uses it for the final result and the choice of pop-up.
    ++scoreCounter;
    if (Progress* bar = progress.get()) bar->IncreaseProgress(1);
    if (engine::Text* text = scoreText.get()) text->SetText(std::to_string(scoreCounter));
}

// ---- lives ----

// ---- shake ----

void CameraShake::ShakeEffect() {
    // The component sits on the pitch, so the sky, clouds and ground shake, while the balls, which
    // hang under their own parent, do not. Both tweens start together and last 0.2 seconds.
    engine::Tween::ShakePosition(transform(), 0.2f, 1.0f, 10, 2, true);
    engine::Tween::ShakeRotation(transform(), 0.2f, 1.0f, 1, 1, true);
}

void CameraShake::Shake(float duration, float magnitude) {
    StartRoutine(ShakeRoutine(duration, magnitude));
}

// Each frame sets the local position outright instead of adding to it, so the offsets do not pile
// up. The routine has to reach its last line to put the start position back; a duration of zero
// skips the loop and changes nothing.
engine::Routine CameraShake::ShakeRoutine(float duration, float magnitude) {
    const Vec3 original = transform()->localPosition;
    float elapsed = 0;
    while (elapsed < duration) {
        transform()->localPosition = {Random::Range(-1.0f, 1.0f) * magnitude,
                                      Random::Range(-1.0f, 1.0f) * magnitude, -10};
        elapsed += float(engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
    transform()->localPosition = original;
}

// ---- end and finish ----

void WinManager::Awake() {
    instance = this;
    isBonusOver = false;
    // The kit wired by the scene wins; the search through the parents is only the fallback.
    if (!bonusKit) bonusKit = gameObject()->GetComponentInParent<BonusKit>();
    if (BonusKit* kit = bonusKit.get()) kit->ReadServerData(0);
    if (BonusKit* kit = bonusKit.get())
        kit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response&) { OnBonusGameClosed(); });
    if (BonusFinishPopup* plate = winPlate.get()) {
        // The animation is looked up on the plate's own object, which is where BuildKickblazeBonus
        // puts the Anim_WinPanel clips.
        anim_WinPopUp = plate->gameObject()->GetComponent<engine::Animation>();
        plate->OnButtonClick.Add(this, [this](engine::Object*) { OnCollected(); });
    }
}

void WinManager::OnCollected() {
    Play(anim_HeaderPanel, "Anim_HeaderPanel_REV");
    Play(anim_WinPopUp, "Anim_WinPanel_REV");
}

void WinManager::Update() {
    if (isBonusOver) return;
    const TimeManager* clock = TimeManager::instance.get();
    // The round ends when the falls reach kLives: with three lives the third fall makes
    // fallCounter 3, which is above 2. The clock test is an exact match, so the clock has to stop
    // on 0 and not step past it. Without a clock only the falls can end the round.
    if (fallCounter > kLives - 1 || (clock && clock->timeRemaining == 0)) {
        // Set before the call, so the next frame returns early. The balls and the kick routine
        // read the same flag to stop kicking and charging lives.
        isBonusOver = true;
        BonusGameOver();
    }
}

void WinManager::BonusGameOver() {
    // Unlike isBonusOver, this flag is not cleared by ReloadGame, so one component hands in a
    // result at most once.
    if (apiCalled) return;
    apiCalled = true;
    const BallController* balls = ballController.get();
    const ScoreController* score = scoreController.get();
    // The kit clears the loader's force close and sends the option once.
    BonusKit::FinishAtBar(bonusKit.get(), balls ? balls->progress.get() : nullptr,
                          score ? score->scoreCounter : 0);
}

// The time is tested first, so it outranks the score: 0 seconds left with 12 taps gives Time_Up,
// 14 seconds left with 12 taps gives Amazing, and 14 seconds left with none gives Game_Over.
std::string WinManager::PopUpName(float timeRemaining, int scoreCounter) {
    if (timeRemaining <= 0) return "Time_Up";
    return scoreCounter != 0 ? "Amazing" : "Game_Over";
}

void WinManager::OnBonusGameClosed() {
    const TimeManager* clock = TimeManager::instance.get();
    const ScoreController* score = scoreController.get();
    // A missing clock counts as 0 seconds left and therefore leads to Time_Up.
    popUpNm = PopUpName(clock ? clock->timeRemaining : 0, score ? score->scoreCounter : 0);
    engine::Log::Info("Kickblaze pop-up {}", popUpNm);
    if (BonusFinishPopup* plate = winPlate.get()) {
        // The three names must match the keys given to the plate's clipLengths in
        // BuildKickblazeBonus, for example Amazing_In, Amazing_Loop and Amazing_Out.
        plate->popUpIn = popUpNm + "_In";
        plate->popUpLoop = popUpNm + "_Loop";
        plate->popUpOut = popUpNm + "_Out";
    }
    // The kit shows the plate with its amount one step after the close; its animation
    // follows a step later.
    Invoke("WinPanelIn", 2 * kPlateStep, [this] { Play(anim_WinPopUp, "Anim_WinPanel"); });
}

void WinManager::ReloadGame() {
    if (ScoreController* score = scoreController.get()) {
        score->score = 0;
        score->scoreCounter = 0;
        if (engine::Text* text = score->scoreText.get()) text->SetText("0");
    }
    // Has to be cleared together with isBonusOver, or the next Update would see the old falls and
    // end the round again.
    fallCounter = 0;
    if (LifeController* lives = lifeController.get()) lives->MarkAllLive();
    isBonusOver = false;
    if (BallController* balls = ballController.get()) {
        // Switching the controller off and on runs its OnEnable again, which starts a fresh kick
        // routine; the old one has returned by itself once the round was over.
        balls->SetEnabled(false);
        balls->SetEnabled(true);
    }
}

// ---- ball ----

void BallThrow::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
    // Forces are applied from the body's own step and not from Update, so kicks and taps stay tied
    // to the physics rate.
    if (engine::Rigidbody* body = body_.get())
        body->onPhysicsStep.Add(this, [this] { PhysicsStep(); });
}

void BallThrow::OnEnable() {
    // Every activation counts as a new flight. firstTimeFall and isOnce are cleared only here, not
    // in ResetPosition, so a ball has to be deactivated and activated again before it can score or
    // cost a life once more.
    firstTimeFall = isTapped = isOnce = false;
    canTap = isKicked = true;
    // The ball must already stand at its reference point when it is activated: this position
    // decides which side it is kicked from and where ResetPosition returns it.
    startPos = transform()->localPosition;
}

void BallThrow::SetLook(const std::string& sprite) {
    if (auto* image = gameObject()->GetComponentInChildren<engine::Image>(true)) image->sprite = sprite;
}

void BallThrow::Tap() {
    // Only notes the tap; the next physics step does the throw and the scoring. Once the ball has
    // touched the ground canTap is false and the tap is dropped.
    if (canTap) isTapped = true;
}

void BallThrow::PhysicsStep() {
    engine::Rigidbody* body = body_.get();
    const WinManager* win = WinManager::instance.get();
    const bool over = win && win->isBonusOver;
    const BallController* balls = BallController::instance.get();
    // A ball is kicked only if it started outside these two limits. The reference points lie 1050
    // to 1090 pixels from the middle, so the limits must stay nearer than that, or a ball would
    // drop without a kick.
    const float left = (balls ? balls->leftPosX : -10) * kUnit;
    const float right = (balls ? balls->rightPosX : 10) * kUnit;
    if (!body) return;
    // isKicked means that the kick is still due. Each branch clears it, so the force acts for a
    // single step and not for the whole flight.
    if (isKicked && !over) {
        if (startPos.x < left) {
            body->AddForce(Vec3{float(Random::Range(480, 549)), float(Random::Range(480, 549)), 0} * kUnit,
                           engine::ForceMode::Acceleration);
            body->velocity = {0, 0, float(Random::Range(5, 6)) * kUnit};
            body->AddTorque({0, 0, float(Random::Range(-100, -51))}, engine::ForceMode::Acceleration);
            isKicked = false;
        } else if (startPos.x > right) {
            // Mirror of the left side: the sideways push is negative, so balls from both sides fly
            // in over the pitch.
            body->AddForce(Vec3{float(Random::Range(-550, -481)), float(Random::Range(480, 549)), 0} * kUnit,
                           engine::ForceMode::Acceleration);
            body->velocity = {0, 0, float(Random::Range(5, 6)) * kUnit};
            body->AddTorque({0, 0, float(Random::Range(50, 99))}, engine::ForceMode::Acceleration);
            isKicked = false;
        }
        // Brings back the normal look, since a reused ball still wears the tapped or grounded
        // sprite of its last flight.
        SetLook(actualMaterial);
    }
    // isOnce limits a flight to one score, however often the ball is tapped.
    if (isTapped && !isOnce) {
        if (startPos.x < left) {
            body->AddForce(Vec3{float(Random::Range(350, 549)), float(Random::Range(500, 549)),
                                float(Random::Range(2, 4))} * kUnit);
            // Assigning the velocity replaces the sideways and falling speed the ball had, so a
            // tap late in the fall is not weakened by it. The ball keeps travelling away from the
            // side it came from.
            body->velocity = {0, 0, float(Random::Range(10, 19)) * kUnit};
            body->AddTorque({0, 0, float(Random::Range(-300, -201))});
        } else if (startPos.x > right) {
            body->AddForce(Vec3{float(Random::Range(-550, -351)), float(Random::Range(500, 549)),
                                float(Random::Range(2, 4))} * kUnit);
            body->velocity = {0, 0, float(Random::Range(10, 19)) * kUnit};
            body->AddTorque({0, 0, float(Random::Range(200, 299))});
        }
        // tappedMaterial must hold at least one sprite, because the index is drawn from 0 to its
        // size minus one.
        SetLook(tappedMaterial[size_t(Random::Range(0, int(tappedMaterial.size()) - 1))]);
        if (BallController* controller = BallController::instance.get())
            controller->InstantiateEffect(transform()->position());
        games_b::PlaySfx("TAP_ON_BALL");
        if (ScoreController* score = ScoreController::instance.get()) score->ScoreUpdate();
        isTapped = false;
        isOnce = true;
    }
}

void BallThrow::OnCollisionEnter(const engine::Collision& other) {
    games_b::PlaySfx("BALL_FAIL");
    // The sound above plays on every contact, but only the first touch of the ground in a flight
    // goes further; later bounces must not cost another life or queue another reset.
    if (other.tag != "GROUND" || firstTimeFall) return;
    // From here on a tap comes too late to save the life.
    canTap = false;
    Invoke("ResetPosition", kResetDelay, [this] { ResetPosition(); });
    WinManager* win = WinManager::instance.get();
    // A tap handled in flight, or still waiting for its step, saves the life.
    if (!isOnce && !isTapped && win && !win->isBonusOver) {
        if (CameraShake* shake = CameraShake::instance.get()) shake->ShakeEffect();
        if (LifeController* lives = LifeController::instance.get()) {
            // Lives past the last one mark nothing and are not told.
            if (win->fallCounter < kLives)
                engine::Transcript::Emit("bonus life", {{"left", kLives - 1 - win->fallCounter}});
            // Both this call and the transcript use the count before it is raised. With three
            // lives the first fall passes 0 and reports 2 left, and the third passes 2 and reports
            // 0.
            lives->LifeDecrease(win->fallCounter);
        }
        SetLook(groundedMaterial);
        ++win->fallCounter;
    }
    // Set for tapped balls too, so their landing also queues just one reset.
    firstTimeFall = true;
}

void BallThrow::ResetPosition() {
    transform()->localPosition = startPos;
    if (engine::Rigidbody* body = body_.get()) {
        // Left-over speed and spin would otherwise carry into the ball's next kick.
        body->velocity = {};
        body->angularVelocity = {};
    }
    // The ball goes back to the pool, not away for good; ChangeTime activates it again when its
    // turn comes round.
    gameObject()->SetActive(false);
    isTapped = false;
    isKicked = canTap = true;
}

// ---- kick timer ----

void BallController::OnEnable() {
    // Keeps a second enable from leaving two kick routines running, which would release balls at
    // double pace.
    StopAllRoutines();
    StartRoutine(ChangeTime());
}

void BallController::Start() {
    LoadBalls();
}

void BallController::LoadBalls() {
    GameObject* templ = soccerBall.get();
    GameObject* parent = ballParent ? ballParent->gameObject() : gameObject();
    // The pool is as large as the smaller of kBallCount and the number of reference points. Ball i
    // belongs to reference point i, and BallDisappear relies on that pairing.
    for (int index = 0; templ && index < kBallCount && index < int(referenceTransform.size());
         ++index) {
        GameObject* ball = engine::Instantiate(templ, parent);
        ball->name = "Ball_" + std::to_string(index);
        if (engine::Transform* at = referenceTransform[size_t(index)].get())
            ball->transform()->SetPosition(at->position());
        ball->transform()->localEulerAngles = {};
        ballList.emplace_back(ball);
        ball->SetActive(false);
    }
    // Read once and used for both the clock and the force close, so the two work from the same
    // play time.
    const float play = ServerPlayTime();
    if (Progress* bar = progress.get()) bar->ShowServerTiers(kBarMaximum);
    if (TimeManager* clock = TimeManager::instance.get()) clock->timeRemaining = play;
    // The slot's claim timer would end the play before the clock does.
    games_b::RearmForceCloseForPlay(play);
}

// A count exactly on a threshold belongs to no interval. With thresholds 10 and 20, 9 gives 0, 10
// gives -1, 15 gives 1, 20 gives -1 and 21 gives 2. On -1 the caller keeps the times it already
// has.
int BallController::IntervalFor(int tapped) const {
    if (tapped < firstInterval) return 0;
    if (tapped > firstInterval && tapped < secondInterval) return 1;
    if (tapped > secondInterval) return 2;
    return -1;
}

engine::Routine BallController::ChangeTime() {
    while (true) {
        const ScoreController* score = scoreController.get();
        const int pair = IntervalFor(score ? score->scoreCounter : 0);
        static const char* const kLogs[] = {"here is the first interval", "here is the second interval",
                                            "here is the third interval"};
        // Interval p uses entries 2p and 2p + 1 of minMaxTime, so the third interval needs six
        // entries. With a shorter list the previous minimum and maximum stay in force.
        if (pair >= 0 && size_t(2 * pair + 1) < minMaxTime.size()) {
            engine::Log::Info("{}", kLogs[pair]);
            minTime = minMaxTime[size_t(2 * pair)];
            maxTime = minMaxTime[size_t(2 * pair + 1)];
        }
        // The interval is chosen afresh before each wait, so a tap changes the pace from the next
        // ball on, not during the current wait.
        co_await engine::WaitSeconds(Random::Range(minTime, maxTime));
        // The size check covers a pool that is not filled yet or is smaller than kBallCount; such
        // a turn passes without a ball.
        if (counter < int(ballList.size()))
            if (GameObject* ball = ballList[size_t(counter)].get()) ball->SetActive(true);
        // Balls are released in a fixed circle, and the last index, kBallCount - 1, is followed by
        // 0.
        counter = counter >= kBallCount - 1 ? 0 : counter + 1;
        const WinManager* win = WinManager::instance.get();
        // Tested only after the wait, so the balls can stay visible for up to maxTime after the
        // end. A ball activated just above is hidden again at once by BallDisappear.
        if (win && win->isBonusOver) {
            BallDisappear();
            co_return;
        }
    }
}

void BallController::BallDisappear() {
    for (size_t i = 0; i < ballList.size(); ++i) {
        GameObject* ball = ballList[i].get();
        if (!ball) continue;
        ball->SetActive(false);
        if (i < referenceTransform.size())
            if (engine::Transform* at = referenceTransform[i].get())
                ball->transform()->SetPosition(at->position());
    }
}

void BallController::InstantiateEffect(Vec3 postion) {
    GameObject* templ = scoreEffect.get();
    if (!templ) return;
    GameObject* effect = engine::Instantiate(templ, templ->parent());
    effect->transform()->SetPosition(postion);
    // The template is kept inactive, so its copy has to be switched on by hand.
    effect->SetActive(true);
    engine::Tween::Move(effect->transform(), postion + Vec3{0, kScoreEffectRise, 0}, 1);
    // The rise takes one second; the copy lives slightly longer so that the tween finishes before
    // its target is gone.
    engine::Destroy(effect, 1.1);
}

// ---- scenery ----

void Touch::Update() {
    const WinManager* win = winManager.get();
    // Without a WinManager the icon still follows the finger; with one it stops as soon as the
    // round is over.
    if ((win && win->isBonusOver) || !engine::Input::GetMouseButton(0)) return;
    if (engine::Image* icon = touchIcon.get()) {
        // The icon is on the screen canvas, whose world is the screen's pixels.
        const engine::Vec2 at = engine::Input::mousePosition();
        icon->transform()->SetPosition({at.x, at.y, 0});
        // Started again only once it has played through, so a held finger shows it whole.
        if (auto* animation = icon->gameObject()->GetComponent<engine::Animation>();
            animation && !animation->IsPlaying("Anim_Touch"))
            animation->Play("Anim_Touch");
    }
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

GameObject* BallTemplate(GameObject* parent) {
    auto* ball = UI("SoccerBall", parent, {2 * kBallRadius, 2 * kBallRadius});
    // Inactive from the start, so the template itself never takes part in play and its copies wait
    // for ChangeTime.
    ball->SetActive(false);
    Picture("Look", ball, "kickblaze_ball", {2 * kBallRadius, 2 * kBallRadius});
    ball->AddComponent<engine::Collider2D>()->radius = kBallRadius;
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->simulated = true;
    body->radius = kBallRadius;
    // Gravity is scaled by kUnit just like the kick forces; changing the scale of one without the
    // other would alter every flight path.
    body->gravity = {0, -9.81f * kUnit, 0};
    ball->AddComponent<BallThrow>();
    return ball;
}

}  // namespace

GameObject* BuildKickblazeBonus() {
    GameObject* root = scene::BonusRoot("KickblazeBonus");
    auto* kit = root->GetComponent<BonusKit>();
    auto* pitch = Stretch(GameObject::CreateUI("Pitch", root));
    Picture("Sky", pitch, "kickblaze_sky", {1920, 1080});
    auto* parallax = pitch->AddComponent<Parallax>();
    Parallax::Clouds clouds;
    clouds.initialPos = {-1200, 0};
    clouds.updatedPos = {1200, 380};
    clouds.speed = 40;
    clouds.cloudTypes.emplace_back(
        Picture("Cloud", pitch, "kickblaze_cloud", {300, 120}, {200, 380})->transform());
    parallax->differentClouds.push_back(clouds);
    pitch->AddComponent<CameraShake>();
    // Much wider than the 1920-pixel sky, because balls start beside the screen and may leave it
    // on the other side; they still need ground to land on, as landing is what sends them back to
    // the pool.
    auto* ground = UI("Ground", pitch, {8000, 80}, {0, -500});
    // OnCollisionEnter compares this exact tag; without it no fall would be counted and no ball
    // reset.
    ground->tag = "GROUND";
    ground->AddComponent<engine::Collider2D>()->size = {8000, 80};
    Picture("Grass", ground, "kickblaze_grass", {8000, 80});

    // The rules screen comes first; its continue shows the game's logic.
    auto* tutorial = Stretch(GameObject::CreateUI("Tutorial", root));
    Picture("RulePlate", tutorial, "kickblaze_rule_plate", {1000, 600});
    Words("Rules", tutorial,
          "TAP THE BALLS IN THE AIR. THREE BALLS ON THE GROUND END THE GAME.", 44, {900, 300});
    engine::Button* go = Press("ContinueButton", tutorial, "kickblaze_continue", {320, 110}, {0, -360});
    go->gameObject()->SetActive(false);  // it arrives after the rules have been read
    auto* rules = root->AddComponent<KickblazeTutorialManager>();
    rules->obj_TutorialManager = tutorial;
    rules->anim_btnContinue = go->gameObject()->AddComponent<engine::Animation>();
    go->onClick.AddPersistentListener(rules, [](KickblazeTutorialManager& m) { m.OnContinueButtonClick(); });

    auto* logic = Stretch(GameObject::CreateUI("Logic", root));
    // The components below are added first and wired afterwards, and WinManager::Awake reads
    // winPlate, so the wiring relies on this object staying inactive until the tutorial shows it.
    logic->SetActive(false);
    rules->obj_BonusGameLogic = logic;

    auto* header = UI("HeaderPanel", root, {1920, 160}, {0, 460});
    auto* headerAnimation = scene::Clips(header, {"Anim_HeaderPanel_REV"}, 0.5f);
    auto* scoreBox = UI("ScoreBox", header, {300, 120}, {700, 0});
    auto* score = logic->AddComponent<ScoreController>();
    score->scoreText = Words("ScoreText", scoreBox, "0", 56, {300, 120});
    auto* clockBox = UI("Timer", header, {240, 100}, {-700, 0});
    auto* clock = logic->AddComponent<TimeManager>();
    clock->timeText = Words("TimeText", clockBox, "", 48, {240, 100});
    auto* lives = logic->AddComponent<LifeController>();
    for (int i = 0; i < kLives; ++i) {
        const std::string name = "Life_" + std::to_string(i + 1);
        // The icons are added from left to right at x = -420, -330 and so on, 90 pixels apart, so
        // an icon's index is its place in the row.
        lives->icons.emplace_back(
            Picture(name.c_str(), header, "kickblaze_life_live", {70, 70}, {-420.0f + 90 * i, 0}));
    }
    Progress* bar = games_b::BuildProgressBar(root, "kickblaze_bar_fill", {0, 360});
    score->progress = bar;

    auto* balls = Stretch(GameObject::CreateUI("Balls", root));
    auto* controller = logic->AddComponent<BallController>();
    controller->ballParent = balls->transform();
    controller->soccerBall = BallTemplate(logic);
    // The same bar is filled by the score, given its tiers by the controller and read through the
    // controller by WinManager at the end, so all must point to one object.
    controller->progress = bar;
    controller->scoreController = score;
    auto* refs = Stretch(GameObject::CreateUI("ReferencePoints", root));
    for (int i = 0; i < kBallCount; ++i) {
        // Alternating sides, just off the pitch, at a few heights.
        const float x = (i % 2 == 0 ? -1 : 1) * (1050.0f + 20 * (i % 3));
        // Height and distance cycle at different lengths, so the pattern repeats only after twelve
        // balls. Ball 5, for example, stands on the right at x = 1090 and y = -260.
        const float y = -300.0f + 40 * (i % 4);
        const std::string name = "Ref_" + std::to_string(i);
        controller->referenceTransform.emplace_back(UI(name.c_str(), refs, {10, 10}, {x, y})->transform());
    }
    auto* effect = UI("ScoreEffect", root, {160, 80});
    effect->SetActive(false);
    Words("Plus", effect, "+1", 48, {160, 80});
    controller->scoreEffect = effect;

    auto* touchIcon = Picture("TouchIcon", root, "kickblaze_touch", {90, 90});
    // Touch::Update plays this clip by name, so the two strings have to stay the same.
    scene::Clips(touchIcon->gameObject(), {"Anim_Touch"}, 0.4f);
    auto* touch = logic->AddComponent<Touch>();
    touch->touchIcon = touchIcon;

    BonusFinishPopup* plate = BuildBonusFinishPopup(root, FinishPopupVariant::Canvas);
    plate->gameObject()->name = "WinPlate";
    plate->panelName = "winplate";
    plate->buttonIn = "Collect_In";
    plate->buttonLoop = "Collect_Loop";
    plate->buttonOut = "Collect_Out";
    if (engine::SkeletonAnimation* button = plate->popUpButton.get())
        button->clipLengths = {{"Collect_In", 0.5f}, {"Collect_Loop", 1.0f}, {"Collect_Out", 0.5f}};
    // The variants are the three results of PopUpName; a new result there needs its clip lengths
    // here as well.
    if (engine::SkeletonAnimation* body = plate->popUpBody.get())
        for (const char* variant : {"Time_Up", "Amazing", "Game_Over"}) {
            body->clipLengths[std::string(variant) + "_In"] = 0.5f;
            body->clipLengths[std::string(variant) + "_Loop"] = 1.0f;
            body->clipLengths[std::string(variant) + "_Out"] = 0.5f;
        }
    scene::Clips(plate->gameObject(), {"Anim_WinPanel", "Anim_WinPanel_REV"}, 0.5f);
    auto* win = logic->AddComponent<WinManager>();
    win->bonusKit = kit;
    win->winPlate = plate;
    win->anim_HeaderPanel = headerAnimation;
    win->lifeController = lives;
    win->scoreController = score;
    win->ballController = controller;
    touch->winManager = win;
    games_b::SetUpKit(*win, win->bonusKit, BONUS_TYPE::SKILL_BASED, plate->gameObject(), 0.5f,
                      BonusKit::FinishScore::OptionView);
    return root;
}

void RegisterKickblaze() {
    engine::Resources::Register(kKickblazeTemplate, BuildKickblazeBonus);
}

}  // namespace client::kickblaze
