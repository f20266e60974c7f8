/*
 * Plays a bow-and-arrow bonus round and builds its scene in code. BowScript turns mouse input into
 * arrows; an arrow's trigger hit adds to UIManager's score and catches the animal, whose last
 * tween asks TuskanManager for the next one. The first animal belongs to the tutorial, and its
 * catch starts arrow counting and brings up the clock. The round ends when the arrow count reaches
 * 0 or the timer fires, both through BowScript::GameOver, and the kit's close response then picks
 * the finish face. BuildTuskanBonus wires these references, so the child order and names it sets
 * are relied on by the code above it.
 */
#include "client/bonus/games_c/tuskan/TuskanBonus.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "client/bonus/frame/BonusEffects.h"
#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/core/AudioManager.h"
#include "client/core/SceneBuilding.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::tuskan {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kTuskanTag = "Tuskan";
constexpr const char* kMusic = "TUSKAN_BG";
constexpr float kPopupDelay = 2;
// An arrow grows from kFlightScale to this size on the bow and shrinks back to kFlightScale in
// flight.
constexpr float kArrowScale = 1.47f;
constexpr float kFlightScale = 0.4f;
constexpr float kPi = 3.14159265358979f;
constexpr int kCongratulationScore = 100;

void PlaySfx(const char* name) {
    games_b::PlaySfx(name);
}

// The animal's address is part of the id, so killing one run leaves other animals' runs and this
// animal's scale tweens alone.
engine::TweenId MoveId(const TuskanController* animal) {
    return engine::TweenId("TuskanMove", animal);
}

}  // namespace

// ---- score ----

void UIManager::Awake() {
    // Arrows are copied from a template at run time and reach the score through this instance.
    instance = this;
}

void UIManager::ShowScore() {
    if (engine::Text* text = scoreText.get())
        text->SetText("Score : " + std::to_string(currentScore));
}

void UIManager::UpdateScore(int newScore) {
    // Two quick hits show why the target is kept apart: after the first it is 10 while
    // currentScore is still 0, so the second aims at 20 and not at 10 again. The max picks up a
    // currentScore that was raised from outside, as the field is public.
    scoreTarget_ = std::max(scoreTarget_, currentScore) + newScore;
    engine::Tween::To(
        this, [this] { return currentScore; },
        [this](int v) {
            currentScore = v;
            ShowScore();
        },
        scoreTarget_, 1)
        .SetDelay(1.5f);
    if (Progress* bar = progress.get()) bar->IncreaseProgress(newScore);
    PlaySfx("TUSKAN_COIN_ADD");
}

void UIManager::UpdateArrowCount(int arrowCount) {
    if (engine::Text* text = arrowText.get())
        text->SetText("Arrows Left :" + std::to_string(arrowCount));
}

// ---- arrow ----

void ArrowScript::OnTriggerEnter2D(const engine::Contact2D& other) {
    // The tag check drops other colliders cheaply before the component lookup. The caught check
    // keeps a second arrow from scoring on an animal that has already been hit.
    if (spent_ || other.tag != kTuskanTag || !other.gameObject) return;
    TuskanController* animal = other.gameObject->GetComponentInParent<TuskanController>();
    if (!animal || animal->caught) return;
    // A spent arrow stays where it struck and scores nothing more.
    spent_ = true;
    if (engine::Rigidbody2D* body = rb.get()) {
        // A Static body no longer falls or flies on, which holds the arrow at the point of impact.
        body->bodyType = engine::RigidbodyType2D::Static;
        body->Sleep();
    }
    // Ends the shrinking that Release started, so the stuck arrow keeps the size it had at the
    // hit.
    engine::Tween::KillTarget(transform());
    if (auto* image = GetComponent<engine::Image>()) engine::Tween::Fade(image, 0.0f, 1);
    // The score goes first: in the tutorial TuskanCaught leads straight into OnTutComplete, which
    // fills the bar from a score that must already hold this hit.
    if (UIManager* ui = UIManager::instance.get()) ui->UpdateScore(10);
    animal->TuskanCaught();
}

void ArrowScript::OnBecameInvisible() {
    // The shrink tween from Release can still be running when the arrow leaves the view, so it is
    // ended before its transform goes away.
    engine::Tween::KillTarget(transform());
    engine::Destroy(gameObject());
}

// ---- animals ----

void TuskanController::StartTutorial(TuskanManager* tuskanMan, float destination,
                                     std::function<void()> onComplete) {
    // The callback is only stored here. It is called by TuskanCaught and not when the run ends, so
    // the tutorial lasts until the animal is hit, whether still running or already standing.
    tuskanManager = tuskanMan;
    onTutorialComplete = std::move(onComplete);
    engine::Tween::LocalMoveX(transform(), float(moveDir) * destination * kUnit, 4)
        .SetId(MoveId(this))
        .OnComplete([this] {
            // It stands still, and its clips stay frozen from here on.
            if (engine::SkeletonAnimation* skeleton = skeletonAnimation.get())
                skeleton->timeScale = 0;
        });
}

void TuskanController::StartMoving(TuskanManager* tuskanMan, float destination) {
    tuskanManager = tuskanMan;
    // The target is a local x and not a distance: with destination 20 and moveDir 1 the animal
    // goes from its start at -1100 to 2000 in 4 seconds, well past the other edge.
    engine::Tween::LocalMoveX(transform(), float(moveDir) * destination * kUnit, 4)
        .SetId(MoveId(this))
        .OnComplete([this] {
            // An animal that gets away brings in its successor, just as a caught one does at the
            // end of CreateRewardBox. Each animal must do this once, or the field would run empty
            // or fill up.
            if (TuskanManager* manager = tuskanManager.get()) manager->CreateTuskan();
            engine::Destroy(gameObject());
        });
}

void TuskanController::TuskanCaught() {
    if (caught) return;
    caught = true;
    // The collider goes off so that the box, which is the same object, takes no further hits.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    // Stops the animal where it was hit and keeps the run's end from creating a successor as well
    // as the box's end.
    engine::Tween::Kill(MoveId(this));
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.get()) {
        skeleton->loop = false;
        skeleton->state.ClearTracks();
        skeleton->state.SetAnimation(0, "Tuskan kill", false);
    }
    PlaySfx("TUSKAN_SCREECH");
    // Only the tutorial animal has a callback. The exchange empties the member before the call, so
    // it can run once at most.
    if (onTutorialComplete) std::exchange(onTutorialComplete, nullptr)();
    Invoke("PlayGrassParticle", 0.25, [this] { PlayGrassParticle(); });
    // The next animal appears 2 seconds after the hit: 0.5 here, then 1 of delay and 0.5 of
    // shrinking in CreateRewardBox.
    Invoke("CreateRewardBox", 0.5, [this] { CreateRewardBox(); });
}

void TuskanController::PlayGrassParticle() {
    TuskanManager* manager = tuskanManager.get();
    GameObject* templ = manager ? manager->grassParticle.get() : nullptr;
    if (!templ) return;
    // The copy hangs under the manager and not under the animal, so it does not shake and shrink
    // along with the box.
    GameObject* grass = engine::Instantiate(templ, manager->gameObject());
    // Two units down is 200 pixels below the animal's centre.
    grass->transform()->SetPosition(transform()->position() - Vec3{0, 2 * kUnit, 0});
    grass->SetActive(true);
    if (auto* particles = grass->GetComponent<engine::ParticleSystem>()) particles->Play();
}

void TuskanController::CreateRewardBox() {
    engine::Transform* t = transform();
    // The shake lasts 0.5 seconds and the shrink below waits for 1, so the two never drive the
    // same scale at once.
    engine::Tween::ShakeScale(t, 0.5f, 1, 10, 90, true);
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.get())
        skeleton->state.SetAnimation(0, "T box loop", true);
    // The last sibling is drawn in front, so the box covers the rest of the herd. Without a parent
    // the index falls back to 0.
    gameObject()->SetSiblingIndex(gameObject()->parent() ? gameObject()->parent()->childCount() - 1
                                                         : 0);
    PlaySfx("TUSKAN_TREASURE");
    if (TuskanManager* manager = tuskanManager.get())
        if (TuskanCoinsEffectScript* coins = manager->coinEffect.get()) coins->PlayCoinAnimation(t);
    engine::Tween::Scale(t, 0.0f, 0.5f)
        .SetEase(engine::Ease::InBack)
        .SetDelay(1)
        .OnComplete([this] {
            if (TuskanManager* manager = tuskanManager.get()) manager->CreateTuskan();
            engine::Destroy(gameObject());
        });
}

void TuskanManager::Start() {
    BonusKit::StartBonusMusic(kMusic);
}

// Stops the track that Start began, under the same name, so the music does not outlast the scene.
void TuskanManager::OnDisable() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopSound(kMusic);
}

void TuskanManager::CreateTuskan() {
    // This check ends the chain of animals: once the game is over, the last one leaves or shrinks
    // away without a successor.
    if (BowScript* bow = bowScript.get(); bow && bow->isGameOver) return;
    const int lane = engine::Random::Range(0, 1);
    const int direction = engine::Random::Range(0, 1);
    SpawnTuskan(lane, direction);
}

// Here moveDir names the starting side, 1 for the right edge and anything else for the left,
// unlike the animal's own moveDir, which is the sign of its travel. Returns null, with a warning
// in the log, when the template or the lane's start point is absent.
TuskanController* TuskanManager::SpawnTuskan(int laneNum, int moveDir) {
    GameObject* templ = tuskanObj.get();
    const auto& spawns = moveDir == 1 ? rightSpawns : leftSpawns;
    if (!templ || laneNum < 0 || laneNum >= int(spawns.size()) || !spawns[size_t(laneNum)]) {
        engine::Log::Warning("Tuskan lane {} has no start point", laneNum);
        return nullptr;
    }
    GameObject* go = engine::Instantiate(templ, gameObject());
    go->name = "Tuskan";
    auto* animal = go->GetComponent<TuskanController>();
    engine::Transform* t = go->transform();
    t->SetLocalPosition(spawns[size_t(laneNum)]->LocalPosition());
    if (moveDir == 1) {
        // Starting at the right edge means running left, the way the unflipped picture is used.
        animal->moveDir = -1;
    } else {
        animal->moveDir = 1;
        // An animal from the left edge runs right, so its picture is mirrored. Negating the scale
        // keeps whatever size the template has.
        t->localScale.x = -t->localScale.x;
    }
    // The near lane runs in front of the far one.
    if (laneNum == 0)
        go->SetSiblingIndex(gameObject()->childCount() - 1);
    else
        go->SetSiblingIndex(0);
    // The template is inactive and so is its copy, which is placed, turned and sorted before it
    // shows.
    go->SetActive(true);
    animal->StartMoving(this, 20);
    return animal;
}

// ---- tutorial ----

void TuskanTutorial::Start() {
    // The animal halts at a random x within 7 units, or 700 pixels, of the middle, so the first
    // shot has to be aimed.
    if (TuskanController* animal = tuskanController.get())
        animal->StartTutorial(tuskanManager.get(), engine::Random::Range(-7.0f, 7.0f),
                              [this] { OnTutComplete(); });
    if (engine::Transform* aim = aimToShootTrans.get())
        engine::Tween::Scale(aim, 1.2f, 2).SetLoops(-1, engine::LoopType::Yoyo);
}

// Runs inside TuskanCaught on the first hit. It hides the hints, shows the clock and lets the
// arrows count from the next one made.
void TuskanTutorial::OnTutComplete() {
    if (engine::Transform* aim = aimToShootTrans.get())
        if (engine::Transform* hint = aim->parent()) hint->gameObject()->SetActive(false);
    if (GameObject* finger = fingerObj.get()) finger->SetActive(false);
    if (auto* forceFinish = GetComponent<ForceFinishButtonTimer>()) forceFinish->CleareTimer();
    if (GameObject* clock = forceFinishTimer.get()) clock->SetActive(true);
    if (Progress* bar = progress.get()) {
        // The fill below divides by at least 1, so a maxScore of 0 cannot cause a division by
        // zero. A score of 10 against a maxScore of 100 would fill a tenth.
        bar->ShowServerTiers(100);
        // The bar shows the score it keeps, the tutorial's hit included.
        if (engine::Image* fill = bar->progress.get())
            fill->SetFillAmount(float(bar->score) / float(std::max(bar->maxScore, 1)));
    }
    TuskanManager* manager = tuskanManager.get();
    // CreateArrow reads this flag. If the first hit lands before the next arrow is made, that
    // arrow is already counted.
    if (BowScript* bow = manager ? manager->bowScript.get() : nullptr) bow->isTutOnGoing = false;
}

// ---- bow ----

float BowScript::SignedAngle(float degrees) {
    // An infinite or NaN angle would pass through fmod as NaN and spoil the rotation, so it reads
    // as 0.
    if (!std::isfinite(degrees)) return 0;
    float a = std::fmod(degrees, 360.0f);
    // The result lies above -180 and up to 180: 350 becomes -10, -190 becomes 170, and -180
    // becomes 180.
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

float BowScript::AimAngle(Vec2 start, Vec2 pointer, float rotZ, float clamp) {
    // Only the distance from the corner counts, not the direction of the drag. A press at (600,
    // 800) is 1000 away; dragging to (576, 768) makes it 960, so the bow leans 40 degrees from a
    // rotZ of 0. Dragging to (540, 720) would give 100 and is held at the clamp of 60.
    const float moved = std::hypot(start.x, start.y) - std::hypot(pointer.x, pointer.y);
    const float limit = std::abs(clamp);
    return std::clamp(moved + rotZ, -limit, limit);
}

void BowScript::Awake() {
    // The kit opens the pop-up and collects through it; the game picks its body first.
    BonusFinishPopup* popup = finishPopup.get();
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::SKILL_BASED,
                      popup ? popup->gameObject() : nullptr, kPopupDelay,
                      BonusKit::FinishScore::OptionView);
    // The close response leads through OnBonusGameClosed to ChooseFinishBody. bonusKit is used
    // without a check, so it has to be set by this point.
    bonusKit->onBonusClosed.Add(
        this, [this](const CloseBonusGame::Response& r) { OnBonusGameClosed(r); });
}

void BowScript::OnEnable() {
    // The returned id is kept so that OnDisable can remove this very handler; switching the bow
    // off and on then leaves one subscription and not two.
    if (TimerScript* clock = timer.get())
        timeUp_ = clock->timeUpAction.Add(this, [this] { GameOver(); });
}

void BowScript::OnDisable() {
    if (TimerScript* clock = timer.get()) clock->timeUpAction.Remove(timeUp_);
    timeUp_ = 0;
}

void BowScript::Start() {
    isGameOver = false;
    // Must be set before CreateArrow below, or the first arrow would be taken off the count.
    isTutOnGoing = true;
    if (BonusKit* kit = bonusKit.get()) kit->ReadServerData(0);
    CreateArrow();
}

void BowScript::Update() {
    if (engine::LineRenderer* rope = bowRope.get()) {
        engine::Transform* t = rope->transform();
        // The rope needs its three child points and three line positions; with fewer it is left as
        // it is.
        if (t->childCount() >= 3 && rope->positionCount() >= 3) {
            rope->SetPosition(0, t->GetChild(0)->position());
            rope->SetPosition(2, t->GetChild(2)->position());
            // While the bow is drawn, Hold puts the middle of the string on the arrow, so it
            // returns to its resting point only when the button is up.
            if (!isMouseDown) rope->SetPosition(1, t->GetChild(1)->position());
        }
    }
    // No input is taken during the reload after a shot or once the game is over. A button pressed
    // in that time has to be pressed again, since Hold and Release need the isMouseDown that Press
    // sets.
    if (isLastArrowInProgress || isGameOver) return;
    if (engine::Input::GetMouseButtonDown(0)) Press();
    if (isMouseDown && engine::Input::GetMouseButton(0)) Hold();
    if (isMouseDown && engine::Input::GetMouseButtonUp(0)) Release();
}

void BowScript::Press() {
    engine::Rigidbody2D* body = arrow.get();
    if (!body) return;
    isMouseDown = true;
    // The pointer and the angle at the press are the fixed base that Hold measures from for the
    // whole drag.
    startPos = engine::Input::mousePosition();
    curRotZ = SignedAngle(transform()->localEulerAngles.z);
    // Pulls the arrow back from y 180, where CreateArrow puts it, to 60 in the bow's own space.
    engine::Tween::LocalMoveY(body->transform(), 0.6f * kUnit, 1);
    if (!isStreached) {
        isStreached = true;
        PlaySfx("BOW_STREACH");
    }
}

void BowScript::Hold() {
    // The angle is worked out afresh from the press each frame and not added to the last one, so
    // it does not drift while the pointer rests.
    transform()->localEulerAngles.z =
        AimAngle(startPos, engine::Input::mousePosition(), curRotZ, arrowAngleClamp);
    engine::Rigidbody2D* body = arrow.get();
    engine::LineRenderer* rope = bowRope.get();
    // Child 1 is the arrow's Nock, where the string sits.
    if (body && rope && body->transform()->childCount() > 1 && rope->positionCount() >= 3)
        rope->SetPosition(1, body->transform()->GetChild(1)->position());
}

void BowScript::Release() {
    isMouseDown = false;
    endPos = engine::Input::mousePosition();
    engine::Tween::LocalRotate(transform(), {0, 0, 0}, 1);
    engine::Rigidbody2D* body = arrow.get();
    if (!body) return;
    engine::Transform* t = body->transform();
    // Ends the pull from Press and any growth left from CreateArrow. The full scale is then set by
    // hand, so a shot taken early still starts at the same size.
    engine::Tween::KillTarget(t);
    t->localScale = Vec3::One() * kArrowScale;
    engine::Tween::Scale(t, kFlightScale, 1);
    // The flight leaves the bow but stays on the field.
    GameObject* field = flights ? flights.get() : gameObject()->parent();
    // The bow swings back to 0 over the next second and would turn the arrow with it if the arrow
    // stayed its child.
    body->gameObject()->SetParent(field ? field : gameObject(), true);
    // Arrows wait on the bow as Kinematic bodies, which forces do not move, so the switch has to
    // come before the impulse.
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    const float angle = transform()->worldRotationZ() * kPi / 180;
    // Angle 0 gives (0, 1), straight up. At 30 degrees the direction is (-0.5, 0.866), and with
    // arrowSpeed 2400 the impulse is about (-1200, 2078), up and to the left.
    body->AddForce(Vec2{-std::sin(angle), std::cos(angle)} * arrowSpeed,
                   engine::ForceMode2D::Impulse);
    // The bow lets go of the flying arrow, so a later press cannot pull it back.
    arrow = nullptr;
    // Set after every shot, whatever the name says; it blocks input until CreateArrow clears it a
    // second later.
    isLastArrowInProgress = true;
    Invoke("CreateArrow", 1, [this] { CreateArrow(); });
    PlaySfx("BOW_RELEASE");
    isStreached = false;
}

void BowScript::CreateArrow() {
    GameObject* templ = arrowTemplate.get();
    if (!templ) return;
    GameObject* made = engine::Instantiate(templ, gameObject());
    made->name = "Arrow";
    made->SetActive(true);
    engine::Tween::Scale(made->transform(), kArrowScale, 1);
    // Tutorial arrows are free, so a player can miss any number of times before the first hit.
    // After that the count drops when an arrow is made and not when it is shot: from 10, the first
    // counted arrow shows 9.
    if (!isTutOnGoing) {
        --arrowCount;
        if (UIManager* ui = uiManager.get()) ui->UpdateArrowCount(arrowCount);
        // The last arrow is made, and the game ends before it can be shot.
        if (arrowCount <= 0) GameOver();
    }
    made->transform()->SetLocalPosition({0, 1.8f * kUnit, 0});
    // Release aims by the bow's rotation, so this turn of the arrow does not change where it
    // flies.
    made->transform()->localEulerAngles = {0, 0, 45};
    arrow = made->GetComponent<engine::Rigidbody2D>();
    isLastArrowInProgress = false;
}

int BowScript::Tier() const {
    return progress ? progress->GetAchievedFeatureCount() : 0;
}

void BowScript::GameOver() {
    // The timer and the arrow count can both end the game; the first one wins and the finish is
    // sent once. The flag also stops Update's input and new animals.
    if (isGameOver) return;
    isGameOver = true;
    BonusKit::FinishAtBar(bonusKit.get(), progress.get(), uiManager ? uiManager->currentScore : 0);
}

void BowScript::OnBonusGameClosed(const CloseBonusGame::Response&) {
    engine::Log::Info("Bonus Game Close");
    ChooseFinishBody();
}

void BowScript::ChooseFinishBody() {
    BonusFinishPopup* popup = finishPopup.get();
    UIManager* ui = uiManager.get();
    if (!popup || !ui) return;
    // Hits give 10 each, so 100 takes ten of them, the tutorial's included.
    const bool congratulation = ui->currentScore >= kCongratulationScore;
    GameObject* shown =
        (congratulation ? ui->congratulationPrizePopup : ui->consolationPrizePopup).get();
    GameObject* hidden =
        (congratulation ? ui->consolationPrizePopup : ui->congratulationPrizePopup).get();
    if (hidden) hidden->SetActive(false);
    if (shown) {
        shown->SetActive(true);
        // The pop-up's body has to be the face now showing, so it is taken from that object's own
        // skeleton.
        popup->popUpBody = shown->GetComponent<engine::SkeletonAnimation>();
    }
    popup->panelName = congratulation ? "congratulation" : "consolation";
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::UI;
using scene::Words;

constexpr int kMarkers = 9;

// Serves both as the template for the running animals and as the tutorial animal itself. It is
// returned active, so the caller switches the template off.
GameObject* AnimalTemplate(GameObject* parent, const char* name) {
    auto* go = UI(name, parent, {240, 170});
    // ArrowScript ignores colliders without this tag.
    go->tag = kTuskanTag;
    go->AddComponent<engine::Collider2D>()->size = {200, 150};
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    // These names must match the clips that TuskanCaught and CreateRewardBox ask for.
    skeleton->clipLengths = {{"Tuskan run", 0.6f}, {"Tuskan kill", 0.8f}, {"T box loop", 1.0f}};
    skeleton->SetAnimationName("Tuskan run");
    skeleton->loop = true;
    auto* animal = go->AddComponent<TuskanController>();
    animal->skeletonAnimation = skeleton;
    return go;
}

GameObject* ArrowTemplate(GameObject* parent) {
    auto* go = UI("ArrowTemplate", parent, {40, 170});
    go->SetActive(false);
    go->transform()->localScale = Vec3::One() * kFlightScale;
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = "tuskan_arrow";
    image->raycastTarget = false;
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    // Lengths are in pixels, at 100 to the unit, so gravity is scaled by kUnit too and comes to
    // 50.
    body->gravityScale = 0.5f * kUnit;
    auto* collider = go->AddComponent<engine::Collider2D>();
    collider->size = {30, 160};
    // As a trigger the arrow reports the overlap to OnTriggerEnter2D and is not bounced off the
    // animal.
    collider->isTrigger = true;
    go->AddComponent<engine::CameraViewWatch>()->size = {40, 170};
    go->AddComponent<ArrowScript>()->rb = body;
    // Tip must stay child 0 and Nock child 1, because Hold finds the nock by its index.
    UI("Tip", go, {10, 10}, {0, 80});
    UI("Nock", go, {10, 10}, {0, -80});
    return go;
}

Progress* ProgressBar(GameObject* root) {
    Progress* bar = games_b::BuildProgressBar(root, "tuskan_bar_fill", {0, 470});
    bar->defaultColor = {1, 1, 1, 1};
    bar->collectedColor = {1, 0.85f, 0.2f, 1};
    // Markers join progressImage from left to right in number, each hidden and with its reached
    // picture off.
    for (int i = 0; i < kMarkers; ++i) {
        auto* marker = Picture(("Marker_" + std::to_string(i + 1)).c_str(), bar->gameObject(),
                               "tuskan_marker", {60, 60});
        Words("Label", marker->gameObject(), "", 28, {60, 60});
        Picture("Reached", marker->gameObject(), "tuskan_marker_reached", {60, 60})
            ->gameObject()
            ->SetActive(false);
        marker->gameObject()->SetActive(false);
        bar->progressImage.emplace_back(marker);
    }
    return bar;
}

}  // namespace

GameObject* BuildTuskanBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("TuskanBonus", "tuskan_field", &kit, "Field");

    // Animals run in two lanes, from start points off either edge.
    auto* herd = UI("Tuskans", root, {1920, 1080});
    auto* manager = herd->AddComponent<TuskanManager>();
    // Lane 0 is the near one, lower on the field, and SpawnTuskan draws it in front.
    const float lanes[] = {80, 280};
    // The index in both lists is the lane number. At 1100 from the middle, an animal 240 wide has
    // its inner edge at 980, just outside the field's half width of 960.
    for (int lane = 0; lane < 2; ++lane) {
        manager->leftSpawns.emplace_back(
            UI(("LeftSpawn_" + std::to_string(lane)).c_str(), herd, {10, 10}, {-1100, lanes[lane]})
                ->transform());
        manager->rightSpawns.emplace_back(
            UI(("RightSpawn_" + std::to_string(lane)).c_str(), herd, {10, 10}, {1100, lanes[lane]})
                ->transform());
    }
    GameObject* animal = AnimalTemplate(herd, "TuskanTemplate");
    animal->SetActive(false);
    manager->tuskanObj = animal;
    auto* grass = UI("GrassTemplate", herd, {200, 80});
    grass->SetActive(false);
    // Each copy made by PlayGrassParticle removes itself when its particles stop, so nothing else
    // has to track it.
    grass->AddComponent<engine::ParticleSystem>()->stopAction =
        engine::ParticleSystem::StopAction::Destroy;
    manager->grassParticle = grass;

    auto* coinsGo = UI("CoinEffect", root, {10, 10});
    auto* coins = coinsGo->AddComponent<TuskanCoinsEffectScript>();
    coins->sphereRad = 1.5f * kUnit;
    auto* coin = UI("CoinTemplate", coinsGo, {40, 40});
    coin->SetActive(false);
    coin->AddComponent<engine::Image>()->sprite = "tuskan_coin";
    coin->AddComponent<engine::ParticleSystem>();
    coins->coinParObj = coin;
    manager->coinEffect = coins;

    // The bow at the bottom, its string through three points, an arrow made on it at a time.
    auto* bowGo = UI("Bow", root, {260, 200}, {0, -430});
    bowGo->AddComponent<engine::Image>()->sprite = "tuskan_bow";
    auto* rope = UI("Rope", bowGo, {260, 10});
    auto* line = rope->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(3);
    // The order of these three matters: Update reads children 0 and 2 as the string's ends and
    // child 1 as its resting middle.
    UI("Point_0", rope, {4, 4}, {-120, 0});
    UI("Point_1", rope, {4, 4}, {0, 0});
    UI("Point_2", rope, {4, 4}, {120, 0});

    // Shot arrows fly over the field, under the texts and the finish.
    GameObject* flights = UI("Flights", root, {1920, 1080});

    auto* ui = UI("UI", root, {1920, 1080})->AddComponent<UIManager>();
    // The starting text agrees with BowScript's arrowCount of 10, as nothing rewrites it until the
    // first counted arrow.
    ui->arrowText =
        Words("ArrowText", ui->gameObject(), "Arrows Left :10", 44, {420, 80}, {-700, 470});
    ui->scoreText = Words("ScoreText", ui->gameObject(), "Score : 0", 44, {420, 80}, {700, 470});
    Progress* bar = ProgressBar(root);
    ui->progress = bar;

    auto* clockGo = UI("Timer", root, {240, 80}, {700, 380});
    // The clock stays off during the tutorial; OnTutComplete switches it on.
    clockGo->SetActive(false);
    auto* clock = clockGo->AddComponent<TimerScript>();
    clock->timerTxt = Words("TimeText", clockGo, "", 44, {240, 80});

    // The finish pop-up shows one of its two faces.
    BonusFinishPopup* popup = BuildBonusFinishPopup(root, FinishPopupVariant::Canvas);
    GameObject* popupGo = popup->gameObject();
    // The pop-up's own body becomes the congratulation face, and the consolation is added right
    // after it, so both sit at the same depth.
    GameObject* congratulation = popupGo->Find("Body");
    congratulation->name = "Congratulation";
    auto* consolation = UI("Consolation", popupGo, {1100, 700});
    consolation->SetSiblingIndex(congratulation->GetSiblingIndex() + 1);
    consolation->AddComponent<engine::SkeletonAnimation>()->clipLengths = {
        {"In", 0.5f}, {"Loop", 1.0f}, {"Out", 0.5f}};
    consolation->SetActive(false);
    ui->congratulationPrizePopup = congratulation;
    ui->consolationPrizePopup = consolation;

    // The bow is made last among the field's players: its kit is the root's.
    auto* bow = bowGo->AddComponent<BowScript>();
    bow->bonusKit = kit;
    bow->arrowTemplate = ArrowTemplate(root);
    bow->flights = flights;
    bow->uiManager = ui;
    bow->timer = clock;
    bow->progress = bar;
    bow->bowRope = line;
    bow->finishPopup = popup;
    // CreateTuskan looks at the bow's isGameOver through this reference; without it animals would
    // keep coming after the end.
    manager->bowScript = bow;

    // The tutorial animal stops on the field; its hit starts the play.
    auto* tutorialGo = UI("Tutorial", root, {1920, 1080});
    tutorialGo->AddComponent<ForceFinishButtonTimer>();
    auto* tutorial = tutorialGo->AddComponent<TuskanTutorial>();
    // This animal is used directly and not copied, so it stays active. It keeps the default
    // moveDir of 1 and runs right from the near lane's left start.
    GameObject* first = AnimalTemplate(herd, "TutorialTuskan");
    first->transform()->SetLocalPosition(manager->leftSpawns[0]->LocalPosition());
    // Mirrored like the other animals that run right.
    first->transform()->localScale.x = -1;
    tutorial->tuskanController = first->GetComponent<TuskanController>();
    tutorial->tuskanManager = manager;
    auto* hint = UI("Hint", tutorialGo, {600, 120}, {0, -150});
    Words("HintText", hint, "DRAG TO AIM, RELEASE TO SHOOT", 44, {600, 80});
    // The aim picture has to be a child of the hint, since OnTutComplete hides the aim's parent to
    // clear the text along with it.
    tutorial->aimToShootTrans =
        Picture("AimToShoot", hint, "tuskan_aim", {120, 120}, {0, -90})->transform();
    tutorial->fingerObj =
        Picture("Finger", tutorialGo, "tuskan_finger", {100, 100}, {60, -330})->gameObject();
    tutorial->progress = bar;
    tutorial->forceFinishTimer = clockGo;

    // Over the field and its flights.
    popupGo->SetSiblingIndex(root->childCount() - 1);
    return root;
}

// Ties the builder to its resource name, so it has to run before the scene is requested under that
// name.
void RegisterTuskanBonus() {
    engine::Resources::Register(kTuskanTemplate, BuildTuskanBonus);
}

}  // namespace client::tuskan
