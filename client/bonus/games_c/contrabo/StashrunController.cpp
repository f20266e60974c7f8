/*
 * Runs the sorting game: items ride a belt, and the left and right buttons send the oldest one to
 * the bucket on that side. Update times the spawns and watches for the end, while each item moves
 * itself by tweens and reports back through StashrunController::Instance when it lands or is lost.
 * A round goes from the plane's intro through three tutorial items and a count-down to free play.
 * It ends when the chances or the time run out. The flags gameStarted and pauseGame are shared:
 * the first halts everything on the belt, the second only the spawn timer.
 */
#include "client/bonus/games_c/contrabo/StashrunController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/core/AudioManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::contrabo {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kPopupDelay = 2;
// Has to match the length of the plane_intro clip set up in the scene.
constexpr float kIntroSeconds = 3.33f;
constexpr float kItemScale = 0.4f;
constexpr float kGrownScale = 2;
constexpr int kTutorialDraws[] = {8, 4, 8};
constexpr int kTutorialItems = 3;

void PlaySound(const char* name) {
    games_b::PlaySfx(name);
}

void StopSound(const char* name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopSound(name);
}

void Show(const engine::Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

void WriteBoth(const engine::Ref<engine::Text>& a, const engine::Ref<engine::Text>& b,
               const std::string& words) {
    if (engine::Text* t = a.get()) t->SetText(words);
    if (engine::Text* t = b.get()) t->SetText(words);
}

}  // namespace

// The words also serve as the name of a spawned item and in the hint text. None gives an empty
// string.
const char* TresureWord(TresureType type) {
    return type == TresureType::Gold ? "Gold" : type == TresureType::Diamond ? "Diamond" : "";
}

// ---- items ----

engine::Image* GoldDiamondScript::Picture() const {
    GameObject* first = gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
    return first ? first->GetComponent<engine::Image>() : nullptr;
}

// The speed is a duration in seconds, so a smaller value makes a faster item. The path and the
// growth from kItemScale to kGrownScale share it, so an item that is not held up is largest at the
// belt's end. The pulse runs on the child picture, which keeps it from fighting the growth on the
// item's own transform.
void GoldDiamondScript::Move(engine::Transform* point, float speed) {
    const std::string id = std::to_string(gameObject()->GetInstanceID());
    moveTweenId = "move" + id;
    jumpTweenId = "jump" + id;
    animTweenId = "anim" + id;
    scaleTweenId = "scl" + id;
    isOnBelt = true;
    if (engine::Image* picture = Picture())
        engine::Tween::Scale(picture->transform(), 1.1f, 0.2f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(animTweenId);
    // World positions are taken once, here; moving the spawn point later does not bend the path of
    // an item already on the belt.
    std::vector<Vec3> way;
    if (point)
        for (int i = 0; i < point->gameObject()->childCount(); ++i)
            way.push_back(point->gameObject()->GetChild(i)->transform()->position());
    path_ = engine::Tween::Path(transform(), way, speed)
                .SetEase(engine::Ease::Linear)
                .SetId(moveTweenId)
                .OnUpdate([this] { OnPathStep(); })
                .OnComplete([this] {
                    // JumpTo clears isOnBelt, so an item sent to a bucket does not also count as
                    // lost.
                    if (isOnBelt) Lost();
                });
    engine::Tween::Scale(transform(), kGrownScale, speed).SetId(scaleTweenId);
}

// Runs on each step of the path tween and does two jobs: it stops a tutorial item once its pause
// time is used up, and it halts the item when the game ends. An item already jumping has had its
// path killed, so this does not stop its jump.
void GoldDiamondScript::OnPathStep() {
    StashrunController* c = StashrunController::Instance.get();
    if (!c) return;
    if (c->hasTutorial && !isTweenPaused) {
        tweenPauseTime -= float(engine::Time::deltaTime());
        if (tweenPauseTime < 0) {
            // Only the path stops: the item keeps growing while the hint shows.
            isTweenPaused = true;
            path_.Pause();
            // Holds back the next spawn until the hinted button is pressed.
            c->pauseGame = true;
            c->ShowHint(*this);
        }
    }
    if (!c->gameStarted) {
        engine::Tween::Kill(moveTweenId);
        engine::Tween::Kill(animTweenId);
        engine::Tween::Kill(scaleTweenId);
    }
}

void GoldDiamondScript::Lost() {
    StashrunController* c = StashrunController::Instance.get();
    // The item leaves the queue before it starts to fall, so a button press during the fall takes
    // the next item instead.
    if (c) c->ItemLost(this);
    engine::Tween::MoveY(transform(), transform()->position().y - 3.5f * StashrunController::kUnit,
                         0.3f)
        .OnComplete([this] {
            // Looked up again because this runs 0.3 seconds later, when the controller may be
            // gone.
            StashrunController* controller = StashrunController::Instance.get();
            if (controller && controller->splatParticle) {
                GameObject* splash =
                    engine::Instantiate(controller->splatParticle.get(), controller->gameObject());
                splash->transform()->SetPosition(transform()->position());
                splash->transform()->localEulerAngles = {0, 0, 0};
                splash->transform()->localScale = {2, 2, 2};
                splash->SetActive(true);
                engine::Destroy(splash, 1);
            }
            engine::Tween::Scale(transform(), 1.0f, 0.4f);
            FadeOut();
        });
}

// Collected lets an item jump once only; a second call, or one without a bucket, changes nothing.
// The result is worked out on landing, not at the press, so score and chances change only after
// the flight time given by speed.
void GoldDiamondScript::JumpTo(TresureBucket* bucket, float speed) {
    if (Collected || !bucket) return;
    Collected = true;
    PlaySound("SWEEP");
    isOnBelt = false;
    engine::Tween::Kill(moveTweenId);
    // The growth must end before the shrink to 0.5 starts, since both tweens write the scale of
    // the same transform.
    engine::Tween::Kill(scaleTweenId);
    engine::Tween::Kill(animTweenId);
    engine::Tween::Scale(transform(), 0.5f, speed);
    const Vec3 to =
        bucket->bucketPoint ? bucket->bucketPoint->position() : bucket->transform()->position();
    // The flight outlasts this call, so the callback holds a Ref and checks it on landing. With
    // the bucket or the controller gone, nothing is scored and the item just fades.
    engine::Ref<TresureBucket> target = bucket;
    engine::Tween::Jump(transform(), to, 3 * StashrunController::kUnit, 1, speed)
        .SetEase(engine::Ease::Linear)
        .SetId(jumpTweenId)
        .OnComplete([this, target] {
            TresureBucket* b = target.get();
            StashrunController* c = StashrunController::Instance.get();
            const int result = c && b ? c->CheckItemScore(b, this) : 0;
            FadeOut();
            if (b) {
                b->Consume();
                b->ScoreIncrementEffect(result);
            }
        });
}

void GoldDiamondScript::FadeOut() {
    if (engine::Image* picture = Picture()) engine::Tween::Fade(picture, 0.0f, 1).SetDelay(1);
    engine::Destroy(gameObject(), 2.1f);
}

// ---- buckets ----

void TresureBucket::Start() {
    // Both defaults are read before any effect runs, because the effects below change the colour
    // and the scale and return to these values.
    if (engine::Text* text = scoreIncrementText.get()) defaultColor = text->color;
    if (engine::Transform* t = sclAnimation.get()) defalultScale = t->localScale;
}

void TresureBucket::Consume() {
    if (engine::Transform* t = sclAnimation.get()) {
        // A second catch can come during the 0.4 seconds of a bump. Without the kill and the
        // reset, the new bump would start from a half-swollen body and return to that size.
        engine::Tween::Kill(engine::TweenId("bump", this));
        t->localScale = defalultScale;
        engine::Tween::Scale(t, defalultScale + Vec3{0.05f, 0.05f, 0.05f}, 0.2f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetId(engine::TweenId("bump", this));
    }
    if (engine::ParticleSystem* p = consumeItemParticle.get()) p->Play();
    engine::Log::Info("Consume Particle");
}

// Zero or less means a miss and shows a red "Oops!"; a positive result clears the text, so a right
// drop shows no words.
void TresureBucket::ScoreIncrementEffect(int result) {
    engine::Text* text = scoreIncrementText.get();
    if (!text) return;
    engine::Transform* t = text->transform();
    // The rise runs on the transform and the fade on the text, so both targets are cleared before
    // the label is used again.
    engine::Tween::KillTarget(t);
    engine::Tween::KillTarget(text);
    t->localPosition = {0, 0, 0};
    if (result <= 0) {
        text->color = {1, 0, 0, 1};
        text->SetText("Oops!");
    } else {
        text->color = defaultColor;
        text->SetText("");
    }
    text->color.a = 1;
    engine::Tween::LocalMoveY(t, 2 * StashrunController::kUnit, 1);
    engine::Tween::Fade(text, 0.0f, 1).SetDelay(0.1f);
}

// ---- chances and score ----

void ContraboChanceModule::OnLose(int by) {
    // The icon is found by the current count. When no icon has that number, as with 0, the burst
    // is skipped but the sound still plays.
    if (by <= 0) return;
    engine::Log::Info("Chance:{}", count);
    GameObject* parent = healthUiParentT ? healthUiParentT->gameObject() : nullptr;
    GameObject* icon = parent ? parent->Find(std::to_string(count)) : nullptr;
    if (icon && heartBreakParticle) {
        GameObject* effect = engine::Instantiate(heartBreakParticle.get(), gameObject());
        effect->transform()->SetPosition(icon->transform()->position());
        effect->transform()->localEulerAngles = {-90, 0, 0};
        effect->transform()->localScale = {2, 2, 2};
        effect->SetActive(true);
        engine::Destroy(effect, 1);
    }
    PlaySound("LIFE_DECREASE");
}

void ContraboChanceModule::UpdateUI() {
    GameObject* parent = healthUiParentT ? healthUiParentT->gameObject() : nullptr;
    if (!parent) return;
    // Icon k is lit while at least k chances are left: with count 2 of 3, icons 1 and 2 are lit
    // and 3 is dark.
    for (int k = 1; k <= maxCount; ++k)
        if (GameObject* on = parent->Find(std::to_string(k) + "/on")) on->SetActive(count >= k);
}

void ContraboScoreModule::UpdateScoreUI() {
    engine::Log::Info("update score");
    WriteBoth(scoreText, scoreTextOutLine, fmt::format("{}", score));
}

void ContraboScoreModule::ScoreAnimation() {
    if (engine::Text* text = scoreText.get()) {
        // Right drops can follow each other quickly, so the scale goes back to 1 before each punch
        // and does not drift.
        engine::Tween::Kill(engine::TweenId("punch", this));
        text->transform()->localScale = {1, 1, 1};
        engine::Tween::PunchScale(text->transform(), {0.1f, 0.1f, 0.1f}, 0.1f, 0)
            .SetId(engine::TweenId("punch", this));
    }
}

void ContraboScoreModule::IncreaseScore(float by) {
    score += by;
    UpdateScoreUI();
}

void ContraboScoreModule::DecreaseScore(float by) {
    // The score stops at zero: 5 less 10 gives 0, not -5.
    score = std::max(score - by, 0.0f);
    UpdateScoreUI();
}

void ContraboScoreModule::ResetScore() {
    score = 0;
    UpdateScoreUI();
}

// ---- start count-down ----

void IntroductionPanel::OnEnable() {
    StartRoutine(CountDown());
}

// One line of the count-down: it stays for a second while the outline swells and shrinks in the
// first 0.4 seconds. The words are taken by value so that the coroutine keeps its own copy.
engine::Routine IntroductionPanel::Step(std::string words) {
    WriteBoth(text, textOutline, words);
    if (engine::Text* outline = textOutline.get())
        engine::Tween::Sequence(this)
            .Append(engine::Tween::Scale(outline->transform(), 1.5f, 0.2f)
                        .SetEase(engine::Ease::Linear))
            .Append(engine::Tween::Scale(outline->transform(), 1.0f, 0.2f)
                        .SetEase(engine::Ease::Linear));
    co_await engine::WaitSeconds(1);
}

// Five steps of one second each, started whenever the panel is enabled. Spawning stays paused
// meanwhile, and the clock starts only after the last step, so the tutorial and the count-down use
// up no playing time.
engine::Routine IntroductionPanel::CountDown() {
    StashrunController* c = StashrunController::Instance.get();
    if (c && c->forceFinishTimer) c->forceFinishTimer->CleareTimer();
    co_await Step("Yay! You are all set.");
    PlaySound("COUNT_DOWN_MUSIC");
    co_await Step("3");
    co_await Step("2");
    co_await Step("1");
    co_await Step("Let's Go!");
    // The pointer read at the top may be stale after about five seconds of waiting, so it is
    // fetched again.
    if ((c = StashrunController::Instance.get())) {
        c->pauseGame = false;
        if (Timer* timer = c->timerModule.get()) {
            timer->gameObject()->SetActive(true);
            // The time text is a child that was built hidden; activating the clock alone would not
            // show it.
            for (int i = 0; i < timer->gameObject()->childCount(); ++i)
                timer->gameObject()->GetChild(i)->SetActive(true);
            timer->PlayTimer();
        }
    }
    gameObject()->SetActive(false);
}

// ---- controller ----

void StashrunController::Awake() {
    // Items and the count-down panel reach the game through this static, so it is set before any
    // of them can be spawned or shown.
    Instance = this;
    BonusKit* kit = games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::SKILL_BASED, finishPopup,
                                      kPopupDelay, BonusKit::FinishScore::OptionView);
    kit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response&) {
        engine::Log::Info("Bonus Game Close");
        ChooseFinishPanel();
    });
    // The kit's pop-up collects; the game's own steps go first.
    kit->onCollect.Add(this, [this] { MoveToBaseGame(); });
}

void StashrunController::Start() {
    if (BonusKit* kit = bonusKit.get()) kit->ReadServerData(0);
    // Saved here because StartSequence later overwrites spawningTime with -1; Update reloads the
    // timer from this copy.
    defaultSpawnTime = spawningTime;
    DrawBuckets();
    StartRoutine(StartSequence());
}

GameObject* StashrunController::Child(const engine::Ref<GameObject>& button,
                                      const char* name) const {
    GameObject* b = button.get();
    return b ? b->Find(name) : nullptr;
}

// Decides by an even draw whether the two buckets trade places. In both cases the bucket that ends
// up on the right is mirrored with an x scale of -1. The button pictures are chosen afterwards,
// because GetBucket reads the final positions.
void StashrunController::DrawBuckets() {
    TresureBucket* b0 = buckets[0].get();
    TresureBucket* b1 = buckets[1].get();
    if (!b0 || !b1) return;
    if (engine::Random::RangeExclusive(0, 2) == 1) {
        b0->transform()->localScale = {1, 1, 1};
        b1->transform()->localScale = {-1, 1, 1};
    } else {
        std::swap(b0->transform()->localPosition, b1->transform()->localPosition);
        b0->transform()->localScale = {-1, 1, 1};
        b1->transform()->localScale = {1, 1, 1};
    }
    TresureBucket* left = GetBucket(true);
    const bool leftDiamond = left && left->tresureType == TresureType::Diamond;
    if (GameObject* g = Child(leftButton, leftDiamond ? "Diamond" : "Gold")) g->SetActive(true);
    if (GameObject* g = Child(rightButton, leftDiamond ? "Gold" : "Diamond")) g->SetActive(true);
    if (!leftDiamond)
        for (TresureBucket* b : {b0, b1})
            if (engine::Text* text = b->scoreIncrementText.get())
                text->transform()->localScale.x = -text->transform()->localScale.x;
    engine::Transcript::Emit("stash buckets",
                             {{"left", TresureWord(left ? left->tresureType : TresureType::None)}});
}

// Finds the side from the current positions, so it stays right after the buckets have been
// swapped. With only one bucket present that one is returned for both sides, and with none the
// result is null.
TresureBucket* StashrunController::GetBucket(bool isLeft) const {
    TresureBucket* b0 = buckets[0].get();
    TresureBucket* b1 = buckets[1].get();
    if (!b0 || !b1) return b1 ? b1 : b0;
    auto x = [](TresureBucket* b) {
        return b->bucketPoint ? b->bucketPoint->position().x : b->transform()->position().x;
    };
    if (x(b0) == x(b1)) return b1;
    const bool zeroLeft = x(b0) < x(b1);
    // With bucket 0 on the left, asking for left compares true with true and gives bucket 0;
    // asking for right gives bucket 1.
    return isLeft == zeroLeft ? b0 : b1;
}

// Plays the plane's arrival, shows the belt and sets up the progress bar before play begins.
// Update does nothing until gameInitialized is set on the last line, although gameStarted is
// already true during the intro.
engine::Routine StashrunController::StartSequence() {
    BonusKit::StartBonusMusic();
    BonusKit::StartBonusMusic("BONUS_BG_BEACH_AMBIENCE");
    co_await engine::NextFrame();
    gameStarted = true;
    PlaySound("BONUS_BG_PLANE_FLY");
    if (engine::SkeletonAnimation* plane = aeroPlaneSkeletonAnim.get())
        plane->state.SetAnimation(0, "plane_intro", false);
    co_await engine::WaitSeconds(kIntroSeconds);
    if (engine::SkeletonAnimation* plane = aeroPlaneSkeletonAnim.get())
        plane->state.SetAnimation(0, "plane_Loop", true);
    co_await engine::WaitSeconds(0.01);
    if (engine::SkeletonAnimation* belt = conveyorBeltSkeletonAnim.get())
        belt->gameObject()->SetActive(true);
    PlaySound("PLANE_DOOR_OPEN");
    if (Progress* bar = progress.get()) {
        bar->ShowServerTiers(kMaxScore);
        engine::Log::Info("MAX_SCORE:{}", kMaxScore);
    }
    co_await engine::WaitSeconds(1);
    co_await engine::WaitUntil([this] { return gameStarted; });
    // A negative timer makes the next Update spawn the first item without a wait.
    spawningTime = -1;
    gameInitialized = true;
}

void StashrunController::Update() {
    if (!gameStarted || !gameInitialized) return;
    // A pause stops the timer but not the checks below, so lost chances or a finished clock still
    // end the game.
    if (!pauseGame) spawningTime -= float(engine::Time::deltaTime());
    if (spawningTime < 0) {
        spawningTime = defaultSpawnTime;
        SpawnGoldDiamond();
    }
    ContraboChanceModule* health = healthModule.get();
    Timer* timer = timerModule.get();
    if (health && !health->hasChance) {
        // Clearing gameStarted also makes the buttons dead and halts the items on the belt at
        // their next path step. If the time runs out in the same frame, FinishGame ignores the
        // second call.
        gameStarted = false;
        if (timer) timer->PauseTimer();
        FinishGame(0.1f);
    }
    if (timer && timer->TimeUp()) {
        engine::Log::Info("Timer");
        gameStarted = false;
        FinishGame(0.1f);
    }
}

void StashrunController::SpawnGoldDiamond() {
    // With a threshold of 5, the speed rises on every sixth call, since the count has to pass 5
    // and restarts at 1. Tutorial spawns count too.
    if (float(incSpeedCount) > incSpeedEveryCount) {
        incSpeedCount = 0;
        // No floor: a belt time of 0 or less loses the item at once.
        moveSpeed -= incSpeedBy;
        // Update has already reloaded the timer, so the shorter gap first applies after the next
        // spawn. The gap shrinks only while it is above 0.7.
        if (defaultSpawnTime > 0.7f) defaultSpawnTime -= 0.1f;
    }
    ++incSpeedCount;
    int draw = engine::Random::RangeExclusive(0, 10);
    engine::Transform* spawns = points.get();
    const int spawnCount = spawns ? spawns->gameObject()->childCount() : 0;
    const int at = engine::Random::RangeExclusive(0, spawnCount);
    if (hasTutorial) {
        // The call after the third tutorial item spawns nothing; it ends the tutorial and starts
        // the count-down.
        if (tutorialCount >= kTutorialItems) {
            EndTutorial();
            return;
        }
        draw = kTutorialDraws[tutorialCount++];
    }
    if (spawnCount == 0) return;
    // Draws run from 0 to 9, so 6 to 9 give a diamond and 0 to 5 gold: four in ten against six in
    // ten.
    const bool diamond = draw > 5;
    GameObject* templ = diamond ? diamondTemplate.get() : goldTemplate.get();
    if (!templ) return;
    engine::Transform* point = spawns->gameObject()->GetChild(at)->transform();
    GameObject* go = engine::Instantiate(templ, gameObject());
    go->name = diamond ? "Diamond" : "Gold";
    go->transform()->SetPosition(point->position());
    // The copy comes from an inactive template, so it has to be switched on, and it is put in
    // place first so that it does not show elsewhere.
    go->SetActive(true);
    go->transform()->localScale = {kItemScale, kItemScale, kItemScale};
    auto* item = go->GetComponent<GoldDiamondScript>();
    if (!item) return;
    item->Move(point, moveSpeed);
    // New items go to the back, which keeps the oldest at the front for OnButtonClick.
    tresureItems.emplace_back(item);
    engine::Transcript::Emit("stash item", {{"kind", TresureWord(item->tresureType)}});
}

void StashrunController::EndTutorial() {
    hasTutorial = false;
    // Enabling the panel starts its count-down, and the count-down clears the pause set on the
    // next line.
    Show(introPanelUI, true);
    pauseGame = true;
    if (engine::Text* hint = tutorialText.get())
        if (GameObject* panel = hint->gameObject()->parent()) panel->SetActive(false);
    for (const auto* button : {&leftButton, &rightButton})
        if (GameObject* hand = Child(*button, "hand")) hand->SetActive(false);
}

// Both hands are cleared first, so just the one on the matching side is left showing.
// OnButtonClick relies on that to tell which button is allowed.
void StashrunController::ShowHint(const GoldDiamondScript& item) {
    GameObject* leftHand = Child(leftButton, "hand");
    GameObject* rightHand = Child(rightButton, "hand");
    if (leftHand) leftHand->SetActive(false);
    if (rightHand) rightHand->SetActive(false);
    TresureBucket* left = GetBucket(true);
    const bool isLeft = left && left->tresureType == item.tresureType;
    if (GameObject* hand = isLeft ? leftHand : rightHand) hand->SetActive(true);
    const char* word = TresureWord(item.tresureType);
    if (engine::Text* hint = tutorialText.get()) {
        // A gold item whose bucket is on the left reads: Press LEFT BUTTON To Put Gold Into Golds'
        // Bucket, with the button, the item and the bucket in bold.
        hint->SetText(fmt::format("Press <b>{0}</b> To Put <b>{1}</b> Into <b>{2}s' Bucket</b>",
                                  isLeft ? "LEFT BUTTON" : "RIGHT BUTTON", word, word));
        if (GameObject* panel = hint->gameObject()->parent()) panel->SetActive(true);
    }
}

// Sends the oldest queued item to the chosen side, right or wrong; the match is checked when it
// lands. In the tutorial a press counts only while that button's hand shows, so presses before the
// hint are ignored.
void StashrunController::OnButtonClick(bool isLeft) {
    if (!gameStarted) return;
    if (hasTutorial) {
        // Only the hinted button plays on.
        GameObject* hand = Child(isLeft ? leftButton : rightButton, "hand");
        if (!hand || !hand->activeSelf()) return;
        hand->SetActive(false);
        pauseGame = false;
    }
    if (tresureItems.empty()) return;
    // The entry is taken out before it is checked, so an item that has been destroyed cannot block
    // the front of the queue.
    engine::Ref<GoldDiamondScript> oldest = tresureItems.front();
    tresureItems.erase(tresureItems.begin());
    GoldDiamondScript* item = oldest.get();
    if (!item || item->Collected) return;
    item->JumpTo(GetBucket(isLeft), jumpSpeed);
    PlaySound("LR_CLICK");
}

// The return value only picks the label on the bucket. A miss costs a chance and takes nothing off
// the score: with scoreSeed 10 it returns -5, and with 1 integer division gives 0, which still
// reads as a miss.
int StashrunController::CheckItemScore(TresureBucket* bucket, GoldDiamondScript* item) {
    if (bucket->tresureType == item->tresureType) {
        PlaySound("CORRECT_DROP");
        if (ContraboScoreModule* score = scoreModule.get()) {
            score->ScoreAnimation();
            score->IncreaseScore(float(scoreSeed));
        }
        if (Progress* bar = progress.get()) bar->IncreaseProgress(scoreSeed);
        return scoreSeed;
    }
    PlaySound("MISS_DROP");
    if (ContraboChanceModule* health = healthModule.get()) health->Decrease(1);
    return scoreSeed / -2;
}

void StashrunController::ItemLost(GoldDiamondScript* item) {
    if (ContraboChanceModule* health = healthModule.get()) health->Decrease(1);
    // The item is searched for rather than taken from the front, and nothing happens if it is no
    // longer queued.
    tresureItems.erase(std::remove_if(tresureItems.begin(), tresureItems.end(),
                                      [item](const auto& ref) { return ref.get() == item; }),
                       tresureItems.end());
}

void StashrunController::FinishGame(float waitTime) {
    // Chances and clock can both ask for the finish; only the first request starts the sequence.
    if (finishStarted_) return;
    finishStarted_ = true;
    StartRoutine(FinishSequence(waitTime));
}

engine::Routine StashrunController::FinishSequence(float waitTime) {
    if (!apiCalled) {
        apiCalled = true;
        const float score = scoreModule ? scoreModule->score : 0;
        // The score goes to the kit before the wait, cut to a whole number.
        BonusKit::FinishAtBar(bonusKit.get(), progress.get(), int(score));
        if (engine::SkeletonAnimation* belt = conveyorBeltSkeletonAnim.get()) belt->timeScale = 0;
    }
    co_await engine::WaitSeconds(waitTime);
    if (engine::ParticleSystem* p = gameFinishParticle.get()) {
        p->gameObject()->SetActive(true);
        p->Play();
    }
    co_await engine::WaitSeconds(1);
}

// A stopped timer decides first, whatever the score. Otherwise the score of exactly three right
// drops gives the consolation: with scoreSeed 10, 30 does, while 20 or 40 gives congratulation.
const char* StashrunController::FinishPanelOf(bool timerRunning, float score, int scoreSeed) {
    if (!timerRunning) return "timeup";
    return int(score) == 3 * scoreSeed ? "consolation" : "congratulation";
}

void StashrunController::ChooseFinishPanel() {
    const Timer* timer = timerModule.get();
    // A missing timer counts as stopped, and a missing score module as a score of 0.
    finishPanel = FinishPanelOf(timer && timer->timerIsRunning,
                                scoreModule ? scoreModule->score : 0, scoreSeed);
    GameObject* popup = finishPopup.get();
    if (!popup) return;
    if (auto* finish = popup->GetComponentInChildren<BonusFinishPopup>(true))
        finish->panelName = finishPanel;
    for (const char* face : {"Congratulation", "Consolation", "TimeUp"})
        if (GameObject* title = popup->Find(face)) {
            std::string lower = face;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char ch) { return char(std::tolower(ch)); });
            title->SetActive(lower == finishPanel);
        }
}

// Runs on collect and stops the plane and beach sounds that StartSequence began, along with the
// tweens under the game's object.
void StashrunController::MoveToBaseGame() {
    BonusKit::KillTweensOf(gameObject());
    engine::Log::Info("Move To Base Game");
    StopSound("BONUS_BG_PLANE_FLY");
    StopSound("BONUS_BG_BEACH_AMBIENCE");
}

}  // namespace client::contrabo
