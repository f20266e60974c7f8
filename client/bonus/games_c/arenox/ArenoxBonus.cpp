/*
 * Runs a timed match in which arrows fly at a fighter and the player turns a shield to stop them.
 * The spawner fires volleys, and each arrow settles its own hit: the body costs a life, the shield
 * earns points. The parts find each other through static instances set in Awake and share the
 * manager's tutorialCount, pauseGame and isGameOver. A tutorial of single arrows comes first, then
 * a countdown, then the clock. The clock or the last life calls GameOver, which passes the score
 * on, and the kit's close event then picks the end pop-up.
 */
#include "client/bonus/games_c/arenox/ArenoxBonus.h"

#include <algorithm>
#include <cmath>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/core/SlotCamera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorTweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::arenox {

namespace {

using engine::GameObject;
using engine::Random;
using engine::Vec2;
using engine::Vec3;

// Degrees in a radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180.0f / engine::Mathf::PI;
constexpr float kTutorialPause = 3;  // units before the fighter
constexpr float kRayAhead = 0.7f;    // units
constexpr float kSinkIn = 0.2f;      // units an arrow goes on into what it hit
constexpr float kArrowLife = 2;      // seconds a spent arrow stays
constexpr float kPopUpDelay = 2;     // after the close answer
constexpr const char* kPulseId = "ArrowPulse";
constexpr const char* kPoseTweenId = "ShieldPose";

// The world up of a transform turned by z degrees.
Vec2 UpOf(const engine::Transform* t) {
    // Positive angles turn counter-clockwise: at 90 degrees the result is (-1, 0), which points
    // left.
    const float r = t->worldRotationZ() / kDegrees;
    return {-std::sin(r), std::cos(r)};
}

// The object hit, or one it belongs to, is named "shield".
bool OnShield(const GameObject* go) {
    // Climbs from the object itself through its parents; null gives false. This test goes by the
    // object name "shield", while OnCollisionEnter2D goes by the tag "Shield", so a shield needs
    // both.
    for (; go; go = go->parent())
        if (go->name == "shield") return true;
    return false;
}

// May be null, so callers test the result before use.
GameManager* Game() {
    return GameManager::instance.get();
}

}  // namespace

// ---- clock ----

std::string TimerScript::Format(float seconds) {
    // The last step of the clock usually goes below zero, so negatives are held at 0. Minutes are
    // neither padded nor capped: 65.9 gives 1:05 and 3600 gives 60:00.
    const int whole = int(std::max(seconds, 0.0f));
    const int s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void TimerScript::Start() {
    // The length is copied once, so a totalTime set after this no longer changes the running
    // clock.
    tempTime = totalTime;
    if (engine::Text* t = timerTxt.get()) t->SetText(Format(totalTime));
}

void TimerScript::Update() {
    if (isTimeUp || stopped) return;
    tempTime -= float(engine::Time::deltaTime());
    if (engine::Text* t = timerTxt.get()) t->SetText(Format(tempTime));
    if (tempTime > 0) return;
    // Set before GameOver, because OnCloseSkillBasedGame reads this flag to tell a timeout from a
    // lost match.
    isTimeUp = true;
    if (GameManager* game = Game()) game->GameOver();
    if (UIManager* ui = UIManager::instance.get())
        if (engine::Text* over = ui->gameoverText.get()) over->SetText("TIME's UP");
    engine::Log::Info("Time's up");
}

// ---- game ----

void GameManager::Awake() {
    // Set in Awake so that the Start of other components can already find the manager.
    instance = this;
    // The kit is used without a null test right after this call, so bonusKit has to be set by the
    // time it returns.
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::SKILL_BASED, {}, kPopUpDelay,
                      BonusKit::FinishScore::OptionView);
    bonusKit->onBonusClosed.Add(
        this, [this](const CloseBonusGame::Response&) { OnCloseSkillBasedGame(); });
}

void GameManager::Start() {
    instance = this;
    isGameOver = false;
    const float play = ServerPlayTime();
    // Replaces the default length; it has to arrive before the clock's own Start copies it.
    if (TimerScript* clock = timer.get()) clock->totalTime = play;
    if (Progress* bar = progress.get()) bar->ShowServerTiers(kMaxScore);
    if (BonusKit* kit = bonusKit.get()) kit->ReadServerData(0);
    BonusKit::StartBonusMusic();
}

void GameManager::GameOver() {
    // Both the clock and the last life can end the match; the guard lets only the first one
    // through, so the score is handed over once.
    if (isGameOver) return;
    isGameOver = true;
    // Stopping the clock also keeps isTimeUp false when the lives ran out first, which decides the
    // pop-up later.
    if (TimerScript* clock = timer.get()) clock->stopped = true;
    if (UIManager* ui = UIManager::instance.get()) {
        if (GameObject* stick = ui->joystick.get()) stick->SetActive(false);
        if (GameObject* pad = ui->tochPad.get()) pad->SetActive(true);
    }
    const ScoreManager* score = ScoreManager::instance.get();
    // Without a score manager the match finishes with 0 points.
    BonusKit::FinishAtBar(bonusKit.get(), progress.get(), score ? score->curScore : 0);
}

// The end pop-up the match earned, opened by the kit after its delay.
void GameManager::OnCloseSkillBasedGame() {
    UIManager* ui = UIManager::instance.get();
    BonusKit* kit = bonusKit.get();
    if (!ui || !kit) return;
    const ScoreManager* score = ScoreManager::instance.get();
    // The order matters: a timeout wins over the score. Time up with 3000 points shows
    // timeUpPopUp; lives lost with 0 points shows consolationPopUp, and with 300 points
    // congratulationPopUp.
    if (timer && timer->isTimeUp)
        kit->finishPopup = ui->timeUpPopUp;
    else if (!score || score->curScore <= 0)
        kit->finishPopup = ui->consolationPopUp;
    else
        kit->finishPopup = ui->congratulationPopUp;
}

void GameManager::OnPopUpClick() {
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

// ---- arrows ----

Vec2 ArrowScript::Up() const {
    return UpOf(transform());
}

void ArrowScript::Start() {
    // Kept before any pulse begins, as the size that Pulse grows from and Update restores.
    arrowDefaultScale = transform()->localScale;
}

void ArrowScript::Pulse() {
    const engine::TweenId id(kPulseId, this);
    // Update calls this on every frame of the pause; without the test endless tweens would pile
    // up. The id includes this arrow, so arrows do not block each other's pulse.
    if (engine::Tween::IsTweening(id)) return;
    engine::Tween::Scale(transform(), arrowDefaultScale + Vec3{0.4f, 0.4f, 0.4f}, 0.2f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(id);
}

void ArrowScript::Update() {
    GameManager* game = Game();
    // After the match ends the arrow is no longer steered here, and its body keeps the velocity it
    // last had.
    if (!isInAir || !game || game->isGameOver) return;
    const bool tutorial = game->tutorialCount > 0;
    const Vec3 at = transform()->position();
    const engine::Transform* fighter = game->arenoxCharacter.get();
    // Distance in units: 150 pixels is 2.5, inside the tutorial pause of 3. Without a fighter the
    // huge value keeps the pause from being reached.
    const float distance = fighter ? (at - fighter->position()).xy().Magnitude() / kUnit : 1e6f;
    engine::Rigidbody2D* rb = body.get();
    if (arrowState == ArrowTutorialState::move) {
        if (tutorial) engine::Log::Debug("DIST{}", distance);
        // Once: an arrow the shield let through flies on.
        if (tutorial && distance < kTutorialPause && !paused_) {
            paused_ = true;
            game->pauseGame = true;
            arrowState = ArrowTutorialState::pause;
        }
        // Also runs on the frame that starts the pause; the next Update sets the velocity to zero.
        if (rb) rb->velocity = Up() * (speed * kUnit);
        const engine::TweenId id(kPulseId, this);
        if (engine::Tween::IsTweening(id)) {
            // Killing the tween leaves the arrow at whatever size it had reached, so the scale is
            // put back by hand.
            engine::Tween::Kill(id);
            transform()->localScale = arrowDefaultScale;
        }
    } else if (arrowState == ArrowTutorialState::pause) {
        engine::Log::Debug("DIST{}", distance);
        if (rb) rb->velocity = {};
        // Along the arrow, from its tail to its tip.
        const engine::Transform* start = transform()->Find("Start");
        const engine::Transform* end = transform()->Find("End");
        const Vec2 along = start && end ? (start->position() - end->position()).xy() : Up();
        // With "Start" and "End" on the same spot the length is 0; Up() is then used instead of
        // dividing by it.
        const float len = along.Magnitude();
        const Vec2 dir = len > 0 ? along / len : Up();
        const engine::RaycastHit2D hit =
            engine::PhysicsWorld2D::Raycast(at.xy() + dir * (kRayAhead * kUnit), dir);
        // Only the first thing on the ray counts. Once that is the shield, the arrow flies on and
        // volleys are allowed again; paused_ stays true, so it does not stop a second time.
        if (hit && OnShield(hit.collider->gameObject())) {
            game->pauseGame = false;
            arrowState = ArrowTutorialState::move;
        } else {
            Pulse();
        }
    }
}

void ArrowScript::Burst(const GameObject* templ, GameObject* parent) {
    if (!templ) return;
    GameObject* copy = engine::Instantiate(templ, parent);
    // Placed and turned before it is switched on, so the particles start where the arrow is. The
    // copy removes itself after kArrowLife seconds.
    copy->transform()->SetPosition(transform()->position());
    copy->transform()->localEulerAngles.z = transform()->localEulerAngles.z;
    copy->SetActive(true);
    if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) particles->Play();
    engine::Destroy(copy, kArrowLife);
}

void ArrowScript::OnCollisionEnter2D(const engine::Contact2D& other) {
    const bool onBody = other.tag == "BodyCollider";
    const bool onShield = other.tag == "Shield";
    // One hit an arrow: touching both sides in a step counts the first.
    if (!isInAir || (!onBody && !onShield)) return;
    GameManager* game = Game();
    arrowState = ArrowTutorialState::hit;
    // The pulse loops without end, so it has to be stopped before the arrow is spent.
    engine::Tween::Kill(engine::TweenId(kPulseId, this));
    if (game) {
        // Hits on body and shield both count. From 3 the tutorial runs 2, 1, 0; at 0 the count
        // jumps to -1 and the countdown starts, which holds pauseGame itself. Later hits go on to
        // -2 and below, so the countdown cannot start again.
        game->tutorialCount -= 1;
        if (game->tutorialCount == 0) {
            game->tutorialCount = -1;
            if (UIManager* ui = UIManager::instance.get()) {
                if (engine::Text* t = ui->tutorialText.get()) t->gameObject()->SetActive(false);
                ui->StartAnimation();
            }
        } else {
            game->pauseGame = false;
        }
    }
    // Parent and direction are read before the arrow is attached to what it hit; the bursts should
    // stay in the field and not follow the shield or the body.
    GameObject* field = gameObject()->parent();
    const Vec2 up = Up();
    transform()->SetPosition(transform()->position() +
                             Vec3{up.x * kSinkIn * kUnit, up.y * kSinkIn * kUnit, 0});
    // Attached after sinking in, with its world placement kept, so the spent arrow moves along
    // with what it struck.
    if (other.gameObject) transform()->SetParent(other.gameObject->transform(), true);
    isInAir = false;
    // Body and collider are both turned off, so a spent arrow can neither push nor block the
    // arrows behind it.
    if (engine::Rigidbody2D* rb = body.get()) {
        rb->Sleep();
        rb->simulated = false;
    }
    if (engine::Collider2D* c = arrowCollider.get()) c->SetEnabled(false);
    if (GameObject* t = trail.get()) t->SetActive(false);
    if (engine::ParticleSystem* p = parSystem.get()) p->Play();
    if (engine::Image* look = spriteRenderer.get()) engine::Tween::Fade(look, 0.0f, 0.2f);
    engine::Destroy(gameObject(), kArrowLife);

    if (onBody) {
        // This may end the match. The shake below tests isGameOver afterwards, so the hit that
        // takes the last life does not shake the camera.
        if (HealthManager* health = HealthManager::instance.get()) health->ReduceHealth(-1);
        Burst(bloodPars.get(), field);
        if (game && !game->isGameOver)
            if (SlotCamera* camera = SlotCamera::main())
                engine::Tween::ShakePosition(camera->transform(), 1, 0.1f * kUnit, 10, 90, true);
        games_b::PlaySfx("ARROW_HIT");
        return;
    }
    Burst(steelHitPars.get(), field);
    games_b::PlaySfx("ARROW_BLOCK");
    const int points = isSpecialArrow ? 200 : 100;
    if (UIManager* ui = UIManager::instance.get())
        ui->PlayScoreTextAnimation(transform()->position(), points);
    if (ScoreManager* score = ScoreManager::instance.get()) score->UpdateScore(points);
}

// ---- volleys ----

void ProjectileSpawner::Start() {
    // First volley after one second, then one every two seconds. Update cancels by the same name,
    // so the two strings must match.
    InvokeRepeating("SpawnWeapon", 1, 2, [this] { SpawnWeapon(); });
}

void ProjectileSpawner::Update() {
    const GameManager* game = Game();
    if (stoppedSpawning || !game || !game->isGameOver) return;
    // Set first, so the cancel runs once and SpawnWeapon refuses to fire from then on.
    stoppedSpawning = true;
    CancelInvoke("SpawnWeapon");
}

void ProjectileSpawner::SpawnWeapon() {
    GameManager* game = Game();
    if (!game || stoppedSpawning) return;
    engine::Log::Debug("PauseGame:{}", game->pauseGame);
    const bool tutorial = game->tutorialCount > 0;
    // A volley that falls in a pause is dropped, not saved up. In the tutorial the previous arrow
    // must be gone too, which takes kArrowLife seconds after its hit.
    if (game->pauseGame || (tutorial && lastArrow)) return;
    // One volley in five is fast, and none in the tutorial. The draw is made once, so all arrows
    // of a volley are of the same kind.
    const bool fast = Random::RangeExclusive(0, 5) == 0 && !tutorial;
    const GameObject* templ = fast ? fastArrow.get() : normalArrow.get();
    if (!templ) return;
    const float radius = (fast ? 20.0f : 10.0f) * kUnit;
    // The tutorial's arrows come one at a time: each waits for the shield.
    const int count = tutorial ? 1 : numObjects;
    const Vec3 centre = transform()->position();
    for (int i = 0; i < count; ++i) {
        // From the left (-90 degrees) over the top to the right (75 degrees).
        const float a = (Random::Value() * 165 - 90) / kDegrees;
        GameObject* arrow = engine::Instantiate(templ, gameObject());
        arrow->name = fast ? "FastArrow" : "Arrow";
        // The angle is measured from straight up. At 0 degrees a normal arrow starts 10 - 1 = 9
        // units, or 540 pixels, above the centre; at -90 degrees 10 units to the left and 1 below.
        const Vec3 from = centre + Vec3{radius * std::sin(a), radius * std::cos(a) - kUnit, 0};
        arrow->transform()->SetPosition(from);
        // Each arrow aims at its own point, from the centre down to 1.5 units below it.
        const Vec3 aim = centre - Vec3{0, Random::Range(0.0f, 1.5f) * kUnit, 0};
        const Vec2 d = (aim - from).xy();
        // The angle that turns "up" onto the flight direction: flying right, d = (1, 0) gives -90.
        // The spawner's own rotation is taken off because the arrow is its child and the angle is
        // local.
        arrow->transform()->localEulerAngles.z =
            std::atan2(-d.x, d.y) * kDegrees - transform()->worldRotationZ();
        // Switched on only when placed and turned, since the arrow's Update flies it along its own
        // up direction.
        arrow->SetActive(true);
        lastArrow = arrow;
    }
}

// ---- lives and points ----

void HealthManager::Awake() {
    instance = this;
}

void HealthManager::Start() {
    instance = this;
    // Starts clear, so the blink at one life rises from nothing.
    if (engine::Image* red = healthRedblink.get()) red->color.a = 0;
}

void HealthManager::ReduceHealth(int healthToReduce) {
    // The amount is negative: -1 takes one life. At 0 lives another hit gives -1 and is ignored,
    // so the count does not go below zero.
    if (count + healthToReduce < 0) return;
    // Uses the count before it drops: the first hit on five lives marks 5. Swapping this with
    // Decrease would mark the wrong one.
    MarkLost(count);
    Decrease(-healthToReduce);
    engine::Transcript::Emit("bonus life", {{"left", count}});
    if (count == 1)
        if (engine::Image* red = healthRedblink.get())
            engine::Tween::Fade(red, 0.6f, 1).SetLoops(-1, engine::LoopType::Yoyo);
    if (count == 0) {
        engine::Log::Info("GAME OVER");
        if (GameManager* game = Game()) game->GameOver();
    }
}

void ScoreManager::Awake() {
    instance = this;
}

void ScoreManager::Start() {
    instance = this;
    if (UIManager* ui = UIManager::instance.get())
        if (engine::Text* t = ui->scoreTxt.get()) t->SetText(std::to_string(curScore));
}

void ScoreManager::UpdateScore(int scoreToAdd) {
    // The bar is given the step and the text the total: 300 points plus 200 sends 200 to the bar
    // and shows 500.
    curScore += scoreToAdd;
    if (GameManager* game = Game())
        if (Progress* bar = game->progress.get()) bar->IncreaseProgress(scoreToAdd);
    if (UIManager* ui = UIManager::instance.get())
        if (engine::Text* t = ui->scoreTxt.get()) t->SetText(std::to_string(curScore));
}

// ---- screens ----

void UIManager::Awake() {
    // Set in Awake because ScoreManager and ControllerManager look for it in their Start.
    instance = this;
}

void UIManager::Start() {
    instance = this;
    if (GameObject* panel = gameOverPanel.get()) panel->SetActive(false);
    if (engine::Button* b = restartBtn.get())
        b->onClick.AddListener(this, [this] { RestartGame(); });
    if (engine::Text* t = tutorialText.get())
        engine::Tween::Fade(t, 0.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

void UIManager::StartAnimation() {
    if (ForceFinishButtonTimer* force = forceButtonTimer.get()) force->CleareTimer();
    StartRoutine(CountDown());
}

engine::Routine UIManager::CountDown() {
    // Holds the volleys back while the words are shown.
    if (GameManager* game = Game()) game->pauseGame = true;
    engine::Text* text = startText.get();
    if (text) text->gameObject()->SetActive(true);
    for (const char* words : {"Yay! You are all set.", "3", "2", "1", "Let's Go!"}) {
        // Fetched again after every wait, as the text may have been destroyed while the routine
        // slept.
        if ((text = startText.get())) {
            text->SetText(words);
            engine::Tween::Sequence(text)
                .Append(engine::Tween::Scale(text->transform(), 1.5f, 0.2f))
                .Append(engine::Tween::Scale(text->transform(), 1.0f, 0.2f));
        }
        // Volleys are released with the last words, before the final one-second wait, so arrows
        // can come before the clock is switched on below.
        if (std::string_view(words) == "Let's Go!")
            if (GameManager* game = Game()) game->pauseGame = false;
        co_await engine::WaitSeconds(1);
    }
    if (GameManager* game = Game())
        if (TimerScript* clock = game->timer.get()) clock->gameObject()->SetActive(true);
    if ((text = startText.get())) text->gameObject()->SetActive(false);
}

void UIManager::PlayScoreTextAnimation(Vec3 position, int score) {
    engine::Text* text = scoreTextAnim.get();
    if (!text) return;
    // One text serves every block. The fade runs on the text and the rise on its transform, so
    // both are killed; otherwise a second block within 0.7 seconds would have two animations
    // pulling at it.
    engine::Tween::KillTarget(text);
    engine::Tween::KillTarget(text->transform());
    text->gameObject()->SetActive(true);
    text->color.a = 1;
    text->SetText("+" + std::to_string(score));
    text->transform()->SetPosition(position);
    engine::Tween::MoveY(text->transform(), position.y + 0.5f * kUnit, 0.5f);
    engine::Tween::Fade(text, 0.0f, 0.7f);
}

// The game-over panel that holds the button never shows in play; a press leaves through
// the loader like every other way out, not by reloading the slot's scene.
void UIManager::RestartGame() {
    if (BonusGameLoader* loader = BonusGameLoader::Instance()) loader->BackToBaseGame(0);
}

// ---- shield ----

void ControllerManager::Start() {
    // Without a joystick stick_ stays empty, and Update treats that as a centred stick.
    if (UIManager* ui = UIManager::instance.get())
        if (GameObject* go = ui->joystick.get()) stick_ = go->GetComponent<engine::Joystick>();
}

void ControllerManager::Rest() {
    if (engine::Animator* a = anim.get()) {
        a->SetBool("isIdle", true);
        // A tilted stick sets the speed to 0, so it must be restored here for the animator to run
        // again.
        a->speed = 1;
        a->SetInteger("transitionId", 0);
    }
}

void ControllerManager::Update() {
    const GameManager* game = Game();
    if (game && game->isGameOver) {
        Rest();
        return;
    }
    const engine::Joystick* stick = stick_.get();
    const Vec2 d = stick ? stick->Direction() : Vec2{};
    engine::Animator* a = anim.get();
    if (d.x == 0 && d.y == 0) {
        Rest();
        isIdle = true;
    } else if (a && d.y > 0 && d.y < 1 && d.x != 0) {
        const std::string state = d.x < 0 ? "DownLeft" : "DownRight";
        // The sideways tilt becomes the normalised time of the state: x = -0.5 plays "DownLeft" at
        // 0.5, which ShieldPose turns into 45 degrees. A stick pointing level or down matches
        // neither branch and leaves the pose as it was.
        const float at = std::abs(d.x);
        a->SetInteger("transitionId", d.x < 0 ? 1 : 2);
        a->SetBool("isIdle", false);
        // The pose holds where the stick puts it.
        a->speed = 0;
        // Leaving rest, the shield glides to the pose in 0.1 seconds instead of jumping. Only when
        // that ends does isIdle turn false, and from then on the pose follows the stick directly.
        const engine::TweenId id(kPoseTweenId, this);
        if (!isIdle) {
            a->Play(state, at);
        } else if (!engine::Tween::IsTweening(id)) {
            engine::Tween::PlayStateAt(a, state, 0, at, 0.1f).SetId(id).OnComplete([this] {
                isIdle = false;
            });
        }
    }
    engine::Transform* h = handle.get();
    const engine::Transform* c = handleCenter.get();
    if (h && c) {
        const Vec2 v = (c->position() - h->position()).xy();
        // Turns the handle so that its up side faces the centre: a handle to the right of it gives
        // v = (-1, 0), 180 - 90 = 90 degrees, which is up turned to the left.
        h->localEulerAngles.z = std::atan2(v.y, v.x) * kDegrees - 90;
    }
}

// Runs in LateUpdate so that it reads the state the controller's Update has set in the same frame.
void ShieldPose::LateUpdate() {
    const engine::Animator* a = anim.get();
    engine::Transform* p = pivot.get();
    if (!a || !p) return;
    float angle = 0;
    if (!a->GetBool("isIdle")) {
        // Clamped, so the turn cannot pass quarterTurn. A time of 0.5 gives 45 degrees in
        // "DownLeft" and -45 in "DownRight"; another state leaves the shield upright.
        const float t = engine::Mathf::Clamp01(a->normalizedTime());
        if (a->currentState() == "DownLeft") angle = quarterTurn * t;
        if (a->currentState() == "DownRight") angle = -quarterTurn * t;
    }
    p->localEulerAngles.z = angle;
}

// ---- cheers ----

void CheerfulTextsScript::Awake() {
    instance = this;
}

int CheerfulTextsScript::DrawIndex(int spriteCount) {
    return Random::RangeExclusive(0, spriteCount - 1);
}

void CheerfulTextsScript::ShowText() {
    // With showTextCount at 4, four calls only count up and the fifth goes on. The count is reset
    // before the image is tested, so a missing image still uses up the turn.
    if (++showTextCountTemp <= showTextCount) return;
    showTextCountTemp = 0;
    engine::Image* image = cheerfulImg.get();
    if (!image || cheerfulTextSpr.empty()) return;
    image->sprite = cheerfulTextSpr[size_t(DrawIndex(int(cheerfulTextSpr.size())))];
    engine::Transform* t = image->transform();
    // Join runs beside the step before it: grow and fade in for 0.5 seconds, shake for 2, then
    // shrink and fade out for 0.5, three seconds in all.
    engine::Tween::Sequence(image)
        .Append(engine::Tween::Scale(t, 1.0f, 0.5f))
        .Join(engine::Tween::Fade(image, 1.0f, 0.5f))
        .Append(engine::Tween::ShakeRotation(t, 2, Vec3{0, 0, 45}, 2, 90, true))
        .Append(engine::Tween::Fade(image, 0.0f, 0.5f))
        .Join(engine::Tween::Scale(t, 0.0f, 0.5f));
}

}  // namespace client::arenox
