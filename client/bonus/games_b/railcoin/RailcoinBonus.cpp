/*
 * Runs a memory game in which the player watches a path of cells light up and taps it back in
 * order, and builds the scene for it. InitGame creates the grid and draws the patterns, StartGame
 * opens play, then NextPattern and ShowPattern serve one pattern at a time until FinishGame passes
 * points and tier to the kit. Taps go through PatternButton into the controller's shared state,
 * reached by its static Instance, and the last tap of a pattern schedules the following one.
 * InitGame has to come before StartGame, because it fills the pattern lists and stores the
 * camera's resting place. A separate transition component drives a shutter when bonus games start
 * and end.
 */
#include "client/bonus/games_b/railcoin/RailcoinBonus.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/core/SceneBuilding.h"
#include "client/core/SlotCamera.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::railcoin {

namespace {

using engine::GameObject;
using engine::Random;
using engine::Vec3;

// Steps in each drawn pattern. Each fuse is built with four segments and loses one per counted
// tap, so the two numbers have to change together.
constexpr int kSteps = 4;
// The slot's force close, re-armed at each pattern so it never claims an option mid-play.
constexpr float kPatternForceClose = 45;
constexpr float kPopupDelay = 1;

}  // namespace

// Consecutive steps must differ in both column and row. A grid one cell wide or high has no such
// move, and in a 2 x 2 grid a cell can reach just its diagonal partner, so a path stops at two
// cells. From 2 x 3 up, a four-step path exists, for example 0, 4, 2, 3 with height 3.
bool GridHoldsPattern(int width, int height) {
    return width >= 2 && height >= 2 && !(width == 2 && height == 2);
}

// Builds a random path of distinct cell ids, or returns an empty one for a grid it can't serve.
// The loop ends once a path of the full length is found, so steps must be a length the grid can
// hold; a 2 x 3 grid has six cells and could not satisfy seven.
std::vector<uint8_t> DrawPattern(int width, int height, int steps) {
    const int cells = width * height;
    std::vector<uint8_t> pattern;
    // Ids are stored in a uint8_t, so 256 cells (ids 0 to 255) is the ceiling.
    if (!GridHoldsPattern(width, height) || cells > 256) return pattern;
    while (int(pattern.size()) < steps) {
        if (pattern.empty()) {
            pattern.push_back(uint8_t(Random::Range(0, cells - 1)));
            continue;
        }
        // Dividing an id by height gives its column and the remainder its row, matching the order
        // in which CreateGrid adds cells. With height 3 and last 4 (column 1, row 1) in a 4 x 3
        // grid, the candidates are 0, 2, 6, 8, 9 and 11, less those already used.
        const int last = pattern.back();
        std::vector<int> free;
        for (int id = 0; id < cells; ++id)
            if (id / height != last / height && id % height != last % height &&
                std::find(pattern.begin(), pattern.end(), uint8_t(id)) == pattern.end())
                free.push_back(id);
        if (free.empty()) {
            pattern.clear();  // a dead end: the pattern starts over
            continue;
        }
        pattern.push_back(uint8_t(free[size_t(Random::Range(0, int(free.size()) - 1))]));
    }
    return pattern;
}

// ---- buttons ----

void PatternButton::HighLight(int index) {
    // The index counts from 0 while the label counts from 1, so the first step of a pattern shows
    // "1".
    if (engine::Text* t = patternNoText.get()) {
        t->SetText(std::to_string(index + 1));
        t->gameObject()->SetActive(true);
    }
    SetOn();
    games_b::PlaySfx("NUMBER_HILIGHT");
}

// Shows the number that HighLight wrote earlier. Reset hides the label without clearing its text,
// which is what lets ReDrawPattern bring the order back after the last tap.
void PatternButton::ShowNumber() {
    if (engine::Text* t = patternNoText.get()) t->gameObject()->SetActive(true);
}

void PatternButton::SetOn() {
    if (GameObject* o = On.get()) o->SetActive(true);
    if (GameObject* o = Off.get()) o->SetActive(false);
    // Each loop adds another 60 degrees in half a second, so the glow keeps turning at 120 degrees
    // per second until Reset kills the tween.
    if (GameObject* g = glow.get()) {
        g->SetActive(true);
        engine::Tween::LocalRotate(g->transform(), {0, 0, 60}, 0.5f)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    // The ripple grows to double size while it fades out, and stays invisible afterwards until
    // Reset restores its colour and scale for the next use.
    if (engine::Image* ripple = rippleImage.get()) {
        engine::Tween::Scale(ripple->transform(), 2.0f, 0.3f);
        engine::Tween::Fade(ripple, 0.0f, 0.5f);
    }
}

// Swaps the two pictures back and leaves the glow and ripple alone; those are stopped by Reset.
void PatternButton::SetOff() {
    if (GameObject* o = On.get()) o->SetActive(false);
    if (GameObject* o = Off.get()) o->SetActive(true);
}

void PatternButton::SetResult(bool isTrue) {
    if (engine::Image* r = ring.get()) {
        r->gameObject()->SetActive(true);
        r->color = isTrue ? RightColor : WrongColor;
    }
}

// Returns the cell to its unlit, untapped state. ShowPattern calls it on the whole grid before a
// pattern and again on the pattern's cells after showing it, so the player sees no trace of the
// order.
void PatternButton::Reset() {
    SetOff();
    if (engine::Image* r = ring.get()) r->gameObject()->SetActive(false);
    if (engine::Text* t = patternNoText.get()) t->gameObject()->SetActive(false);
    // The endless rotation is killed before the glow is hidden, since hiding alone is not relied
    // on to stop it.
    if (GameObject* g = glow.get()) {
        engine::Tween::KillTarget(g->transform());
        g->SetActive(false);
    }
    // Makes the cell tappable again; without this a cell used in one pattern would ignore taps in
    // the next.
    collected = false;
    // Both tweens have to go before the values are written, or a ripple still running would
    // overwrite the restored scale and colour.
    if (engine::Image* ripple = rippleImage.get()) {
        engine::Tween::KillTarget(ripple->transform());
        engine::Tween::KillTarget(ripple);
        ripple->transform()->localScale = {0, 0, 0};
        ripple->color = {1, 1, 1, 1};
    }
}

// Pops a short text out of the cell: it grows and fades in together, drifts to a random spot, then
// fades away, 2.2 seconds in all (0.5 + 0.1 + 0.5 + 0.1 + 1).
void PatternButton::AnimateScore(const std::string& text, engine::Color color) {
    engine::Text* t = rewardText.get();
    if (!t) return;
    // Earlier tweens on the text are stopped before its colour, scale and position go back to the
    // starting values, so they don't pull against the new animation.
    engine::Tween::KillTarget(t);
    engine::Tween::KillTarget(t->transform());
    t->SetText(text);
    t->color = {color.r, color.g, color.b, 0};
    t->transform()->localScale = {0, 0, 0};
    t->transform()->SetLocalPosition({0, 0, 0});
    // The drift is up to 40 units either way on each axis (2 * 20).
    const Vec3 to{Random::Range(-2.0f, 2.0f) * 20, Random::Range(-2.0f, 2.0f) * 20, 0};
    engine::Tween::Sequence(this)
        .Append(engine::Tween::Scale(t->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack))
        .Join(engine::Tween::Fade(t, 1.0f, 0.5f))
        .AppendInterval(0.1f)
        .Append(engine::Tween::LocalMove(t->transform(), to, 0.5f))
        .AppendInterval(0.1f)
        .Append(engine::Tween::Fade(t, 0.0f, 1));
}

// Accepts a tap while play is open and this cell has not been used in the current pattern. It
// reserves the tap's place in the order first, then lets UserInput judge it.
void PatternButton::OnTap() {
    RailcoinController* c = RailcoinController::Instance.get();
    if (!c || !c->canTap || !c->gameStarted || collected) return;
    collected = true;
    engine::Log::Info("PatternButtonId:{}", int(buttonId));
    // The old index is kept because UserInput needs the step this tap answers, while the counter
    // already stands for the number of taps made. On the first tap of four, t is 0 and the text
    // reads 3 remaining.
    const int t = c->tapIndex;
    // The cap at kSteps keeps the counter from running on when more cells are tapped after the
    // pattern is complete. Such a tap arrives in UserInput as step 4 and is dropped there.
    c->tapIndex = uint8_t(std::min(c->tapIndex + 1, kSteps));
    if (engine::Text* text = c->stageTutorialText.get()) text->SetText("");
    const auto& pattern = c->PatternList[c->curPatternIndex];
    if (engine::Text* text = c->remainTapText.get())
        text->SetText(fmt::format("Remain Tap:{}", int(pattern.size()) - c->tapIndex));
    UserInput(t);
    games_b::PlaySfx("SELECT_NUMBER");
}

// Compares this cell with step t of the current pattern, gives the feedback and records the
// result. On the last step it also settles the whole pattern and schedules the next one.
void PatternButton::UserInput(int t) {
    RailcoinController* c = RailcoinController::Instance.get();
    if (!c) return;
    const int p = c->curPatternIndex;
    const auto& pattern = c->PatternList[size_t(p)];
    // Taps stay open until the next ShowPattern closes them, so a tap beyond the last step can get
    // here; it must neither score nor index past the vector.
    if (t >= int(pattern.size())) return;
    const bool correct = pattern[size_t(t)] == buttonId;
    // Extra delay before the camera returns, set to one second when the tap is wrong. It matters
    // on the last step, where it is passed to CameraReset.
    float d = 0;
    if (correct) {
        c->IncrementScoreAndUpdateUI(c->buttonValue, 0.1f);
        AnimateScore("+" + std::to_string(c->buttonValue), RightColor);
        games_b::PlaySfx("GREEN_LIGHT");
        c->BlinkMachineLight("green", 0.2f);
    } else {
        c->CameraShake(0.3f);
        AnimateScore("Oops!", WrongColor);
        games_b::PlaySfx("RED_LIGHT");
        c->BlinkMachineLight("red", 0.2f);
        d = 1;
    }
    SetResult(correct);
    // The entries start as false, so a step that is not tapped counts as wrong. FinishGame
    // computes the final points from this table.
    c->UserInputs[size_t(p)][size_t(t)] = correct;
    // A segment is spent on each judged tap, right or wrong; the fuse counts taps, not mistakes.
    if (p < int(c->chances.size()))
        if (ChanceScript* fuse = c->chances[size_t(p)].get()) fuse->DecreaseFueseLevel();
    // Everything below runs once per pattern, on its last step.
    if (t != int(pattern.size()) - 1) return;
    c->ReDrawPattern();
    if (engine::Text* text = c->remainTapText.get()) text->SetText("");
    if (engine::Text* text = c->stageTutorialText.get()) text->SetText("");
    const auto& inputs = c->UserInputs[size_t(p)];
    const bool full = std::find(inputs.begin(), inputs.end(), false) == inputs.end();
    engine::Log::Info("Is Full Pattern Correct:{}", full ? "True" : "False");
    // The controller is held by reference and looked up again when the delay is over, so a scene
    // closed in the meantime is simply skipped.
    engine::Ref<RailcoinController> ref = c;
    auto next = [ref] {
        if (RailcoinController* rc = ref.get()) rc->NextPattern();
    };
    // A full pattern waits 5 seconds because the locker needs the time: its shake starts at 1.2 s,
    // ends at 2.7 s, and the score and progress then count up until 4.7 s. After the last pattern
    // NextPattern finishes the game and reads the tier from that progress, so a shorter wait could
    // miss the locker's share.
    if (full) {
        c->OpenRandomLoker(1.2f);
        Invoke("NextPattern", 5, next);
        c->BlinkMachineLight("green", 3);
        games_b::PlaySfx("GREEN_LIGHT_BLINKING");
    } else {
        c->CameraReset(1, d);
        Invoke("NextPattern", 2, next);
        c->BlinkMachineLight("red", 3);
        games_b::PlaySfx("RED_LIGHT_BLINKING");
    }
}

// ---- grid ----

void GridCreation::CreateGrid() {
    // Sized even when there is no parent or template, so NodeOf still indexes valid entries,
    // though they hold no cell.
    nodes.assign(width, std::vector<Node>(height));
    engine::Transform* parent = gridParent.get();
    if (!parent || !cellTemplate) return;
    int n = 0;
    // The row loop is the inner one, so a cell's child index is x * height + y. InitGame uses that
    // index as buttonId, and DrawPattern and NodeOf reverse the same formula; swapping the loops
    // would break them.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            GameObject* cell = engine::Instantiate(cellTemplate.get(), parent->gameObject());
            // Named by its place in the grid's order, from 1.
            cell->name = cellNamePrefix + std::to_string(++n);
            const Vec3 at{cellSize.x * float(x), cellSize.y * float(y), 0};
            cell->transform()->SetLocalPosition(at);
            cell->SetActive(true);
            nodes[size_t(x)][size_t(y)] = {true, at, cell->transform(), x, y};
        }
    // Centred on the children's average.
    Vec3 sum;
    // The average covers every child of the parent, and InitGame numbers by child index, so
    // nothing but cells should sit under it.
    const int count = parent->childCount();
    for (int i = 0; i < count; ++i) sum = sum + parent->GetChild(i)->position();
    if (count > 0) {
        // Shifts the parent by the distance from the cells' centre to its own place, so the centre
        // lands where the parent was. With 4 x 3 cells spaced 180 apart at unit scale, the centre
        // is 270 right and 180 up, and the parent moves by the same amounts left and down.
        Vec3 centre = sum / float(count);
        centre.z = 0;
        const Vec3 at = parent->position();
        parent->SetPosition(at + (at - centre));
    }
}

// Turns an id back into its column and row: with height 3, id 7 is nodes[2][1]. Gives null for an
// id outside the grid, and expects CreateGrid to have run.
const Node* GridCreation::NodeOf(int id) const {
    // The height test comes first because the lookup below divides by it.
    if (height == 0 || id < 0 || id >= width * height) return nullptr;
    return &nodes[size_t(id / height)][size_t(id % height)];
}

// ---- lockers and fuses ----

void LockerScript::Start() {
    // The light swings to green and back without end. The random delay of up to a second keeps the
    // lockers from pulsing in step, and the instance id in the tween's name lets OnDisable stop
    // just this one.
    if (engine::Image* light = lockerLight.get())
        engine::Tween::To(
            this, [light] { return light->color; }, [light](engine::Color c) { light->color = c; },
            engine::Color{0, 1, 0, 1}, 1)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(Random::Range(0.0f, 1.0f))
            .SetId("Locker-" + std::to_string(GetInstanceID()));
}

void LockerScript::OnDisable() {
    // The pulse has no end of its own and its callbacks hold a plain pointer to the light, so it
    // has to be stopped here.
    engine::Tween::Kill("Locker-" + std::to_string(GetInstanceID()));
}

// Zooms in on the locker, shakes it after the delay, then opens it, pays the score and sends the
// camera back. The payout hangs on the end of the shake, so the points arrive about 1.5 seconds
// after the delay has passed.
void LockerScript::OpenLoacker(int lockerScore, engine::Color color, float delay) {
    // A locker pays once; later calls do nothing.
    if (isOpened) return;
    isOpened = true;
    RailcoinController* c = RailcoinController::Instance.get();
    // Starts a second from now, whatever the delay argument is. With the 1.2 s delay used by
    // UserInput, the camera is already moving when the shake begins.
    if (c) c->CameraZoomIn(transform()->position(), 4, 2, 1);
    engine::Text* text = rewardText.get();
    if (text) {
        text->SetText("+" + std::to_string(lockerScore));
        text->color = {color.r, color.g, color.b, 0};
        text->transform()->localScale = {0, 0, 0};
    }
    // Chosen up front and captured: up to 20 units sideways and 20 to 28 units down.
    const Vec3 target{Random::Range(-0.5f, 0.5f) * 40, Random::Range(-0.7f, -0.5f) * 40, 0};
    ++RailcoinController::OpenLockerCnt;
    engine::Transform* shaken = lockerAnimation ? lockerAnimation->transform() : transform();
    engine::Ref<LockerScript> ref = this;
    engine::Tween::ShakeScale(shaken, 1.5f, 0.2f, 10, 90, true)
        .SetDelay(delay)
        .OnComplete([ref, lockerScore, target] {
            LockerScript* l = ref.get();
            if (!l) return;
            if (engine::SkeletonAnimation* anim = l->lockerAnimation.get())
                anim->state.SetAnimation(0, "RedLocker_Open", false);
            if (GameObject* coins = l->coinEffectParticle.get()) coins->SetActive(true);
            games_b::PlaySfx("SAFE_OPEN_COIN");
            if (engine::Text* t = l->rewardText.get())
                engine::Tween::Sequence(l)
                    .AppendInterval(1.15f)
                    .Append(engine::Tween::Scale(t->transform(), 1.0f, 0.5f)
                                .SetEase(engine::Ease::OutBack))
                    .Join(engine::Tween::Fade(t, 1.0f, 0.5f))
                    .AppendInterval(0.2f)
                    .Append(engine::Tween::LocalMove(t->transform(), target, 0.5f))
                    .AppendInterval(0.1f)
                    .Append(engine::Tween::Fade(t, 0.0f, 1));
            if (RailcoinController* rc = RailcoinController::Instance.get()) {
                // The score counts up over 2 seconds, while the camera waits 3 seconds before
                // returning, so the locker stays in view until the count is finished.
                rc->IncrementScoreAndUpdateUI(lockerScore, 2);
                rc->CameraReset(1, 3);
            }
        });
}

void ChanceScript::DecreaseFueseLevel() {
    // Hides segments in child order, starting from chanceIndex. Once past the last child the index
    // still advances but nothing more is hidden.
    engine::Transform* parent = chancesParent.get();
    if (parent && chanceIndex < parent->childCount())
        parent->GetChild(chanceIndex)->gameObject()->SetActive(false);
    ++chanceIndex;
}

// ---- controller ----

void RailcoinController::Awake() {
    // Buttons and lockers reach the controller through this, so it has to be set before any of
    // them is used.
    Instance = this;
    BonusKit* kit = games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::SKILL_BASED, congratulationPopUp,
                                      kPopupDelay, BonusKit::FinishScore::OptionView);
    // A forced close claims what the player has scored so far.
    kit->reachedOption = [game = engine::Ref<RailcoinController>(this), kit = bonusKit] {
        const RailcoinController* g = game.get();
        const BonusKit* k = kit.get();
        return g && k ? k->OptionIdForTier(g->ReachedTier()) : std::string();
    };
}

int RailcoinController::ReachedTier() const {
    // The tier is the number of features the bar reports as achieved; without a bar it is 0.
    return ScoreProgress ? ScoreProgress->GetAchievedFeatureCount() : 0;
}

// Prepares a round up to the tutorial panel; play itself waits for StartGame. The order inside
// matters: cells exist before they are numbered, and maxProgress is complete before the bar is set
// up.
void RailcoinController::InitGame() {
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->ReadServerData(0);
    GridCreation* g = grid.get();
    if (!g) return;
    g->CreateGrid();
    gridPoints.clear();
    if (engine::Transform* parent = g->gridParent.get())
        for (int k = 0; k < parent->childCount(); ++k)
            if (auto* button = parent->GetChild(k)->gameObject()->GetComponent<PatternButton>()) {
                // gridPoints is later indexed by pattern id, which works because each child of the
                // grid parent carries a PatternButton and so its list position equals its id.
                button->buttonId = uint8_t(k);
                gridPoints.emplace_back(button);
            }
    // One pattern is played per fuse, three at most. Fuses beyond that are disabled.
    totalPattern = uint8_t(std::min<size_t>(3, chances.size()));
    for (size_t i = totalPattern; i < chances.size(); ++i)
        if (ChanceScript* c = chances[i].get()) c->DisableChance();
    // The best possible score: a locker for each pattern plus a button's value for each step.
    // Three patterns of four steps give 3 * lockerValue + 12 * buttonValue.
    maxProgress = totalPattern * lockerValue;
    PatternList.clear();
    UserInputs.clear();
    for (int p = 0; p < totalPattern; ++p) {
        PatternList.push_back(DrawPattern(g->width, g->height, kSteps));
        UserInputs.emplace_back(PatternList.back().size(), false);
        maxProgress += int(PatternList.back().size()) * buttonValue;
    }
    // Saved before any zoom has moved the camera, because CameraReset returns to these values.
    if (SlotCamera* cam = camera_railcoin.get()) {
        camPosition = cam->transform()->position();
        camOrthoSize = cam->orthographicSize;
    }
    engine::Log::Info("MaxProgress:{}", maxProgress);
    // The bar's goal is two points below the best score, so a flawless run passes it rather than
    // having to match it exactly.
    if (Progress* progress = ScoreProgress.get())
        progress->InitProgress(Progress::ServerTiers(), maxProgress - 2);
    if (engine::Text* t = patternText.get())
        t->SetText(std::to_string(curPatternIndex + 1) + "/" + std::to_string(totalPattern));
    // An increment of zero leaves the score as it is and just writes it to the text.
    IncrementScoreAndUpdateUI(0, 0.1f);
    if (GameObject* panel = tutorialPanel.get(); panel && !panel->activeSelf()) panel->SetActive(true);
    lockerList.clear();
    if (engine::Transform* parent = lockerParent.get())
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* locker = parent->GetChild(i)->gameObject()->GetComponent<LockerScript>())
                lockerList.emplace_back(locker);
    BonusKit::StartBonusMusic();
}

// Starts play once; a second press on the play button has no effect.
void RailcoinController::StartGame() {
    if (isInitialized) return;
    isInitialized = true;
    NextPattern();
    curPatternIndex = 0;
    gameStarted = true;
    // Taps stay shut until ShowPattern has finished showing the first sequence and opens them.
    canTap = false;
    if (Progress* progress = ScoreProgress.get()) progress->gameObject()->SetActive(true);
    games_b::PlaySfx("FEATURE_CLICK");
}

void RailcoinController::RearmForceClose() {
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->RegisterForceCloseTimer(true, kPatternForceClose);
}

// Moves to the next pattern, or finishes the game when none is left. With three patterns the
// fourth call sees i = 3 and ends it.
void RailcoinController::NextPattern() {
    if (engine::Text* t = stageTutorialText.get()) t->SetText("");
    const int i = patternCnt;
    tapIndex = 0;
    ++patternCnt;
    if (i >= int(PatternList.size())) {
        FinishGame(0);
        return;
    }
    curPatternIndex = uint8_t(i);
    // The time limit covers the showing too: a four-step pattern takes 6 seconds before taps open,
    // which leaves roughly 39 of the 45 for playing.
    RearmForceClose();
    StartRoutine(ShowPattern(i));
    if (engine::Text* t = patternText.get())
        t->SetText(std::to_string(curPatternIndex + 1) + "/" + std::to_string(totalPattern));
}

// Hiding just disables the renderer; lPoints keeps the path, so the line can be shown again by the
// blink and by ReDrawPattern.
void RailcoinController::DrawLine(bool shown) {
    engine::LineRenderer* line = linerenderer.get();
    if (!line) return;
    line->SetEnabled(shown);
    if (shown) {
        line->SetPositionCount(int(lPoints.size()));
        for (size_t i = 0; i < lPoints.size(); ++i) line->SetPosition(int(i), lPoints[i]);
    }
}

// Plays one pattern: clears the grid, lights the cells in order, blinks the connecting line three
// times, wipes everything and zooms in before taps open. The index must be valid, which
// NextPattern checks before starting it.
engine::Routine RailcoinController::ShowPattern(int index) {
    if (engine::LineRenderer* line = linerenderer.get()) line->SetPositionCount(0);
    if (engine::Text* t = remainTapText.get()) t->SetText("");
    canTap = false;
    for (auto& b : gridPoints)
        if (PatternButton* button = b.get()) button->Reset();
    co_await engine::WaitSeconds(1);
    if (engine::Text* t = stageTutorialText.get()) t->SetText("Watch the sequence and repeat");
    lPoints.clear();
    // A copy, so the steps stay the same across the waits whatever happens to PatternList.
    const std::vector<uint8_t> pattern = PatternList[size_t(index)];
    for (size_t i = 0; i < pattern.size(); ++i) {
        PatternButton* button =
            pattern[i] < gridPoints.size() ? gridPoints[pattern[i]].get() : nullptr;
        // The button is looked up again after the wait, as it may have been destroyed while the
        // routine was paused.
        if (button) lPoints.push_back(button->transform()->position());
        co_await engine::WaitSeconds(0.55);
        if ((button = pattern[i] < gridPoints.size() ? gridPoints[pattern[i]].get() : nullptr))
            button->HighLight(int(i));
    }
    co_await engine::WaitSeconds(0.1);
    DrawLine(true);
    for (int blink = 0; blink < 3; ++blink) {
        games_b::PlaySfx("PATTERN_DRAW");
        DrawLine(true);
        co_await engine::WaitSeconds(0.2);
        DrawLine(false);
        co_await engine::WaitSeconds(0.2);
    }
    co_await engine::WaitSeconds(0.4);  // 1.6 s after the line was drawn
    // Removes the lights and numbers so the player has to repeat the order from memory.
    for (uint8_t id : pattern)
        if (id < gridPoints.size())
            if (PatternButton* button = gridPoints[id].get()) button->Reset();
    co_await engine::WaitSeconds(0.1);
    // The zoom lasts as long as the wait below, so taps open when the camera has settled.
    CameraZoomIn(camZoomPos ? camZoomPos->position() : camPosition, 8, 1, 0);
    co_await engine::WaitSeconds(1);
    canTap = true;
    if (engine::Text* t = stageTutorialText.get()) t->SetText("Let's get down!!");
}

// Reveals the path and its numbers after the last tap. It relies on the points and labels left by
// ShowPattern for the same pattern.
void RailcoinController::ReDrawPattern() {
    DrawLine(true);
    if (curPatternIndex >= PatternList.size()) return;
    for (uint8_t id : PatternList[curPatternIndex])
        if (id < gridPoints.size())
            if (PatternButton* button = gridPoints[id].get()) button->ShowNumber();
}

void RailcoinController::OpenRandomLoker(float delay) {
    if (lockerList.empty()) return;
    const size_t index = size_t(Random::Range(0, int(lockerList.size()) - 1));
    if (LockerScript* locker = lockerList[index].get())
        locker->OpenLoacker(lockerValue, {0, 1, 0, 1}, delay);
    // Taken off the list so that the next full pattern picks a different locker.
    lockerList.erase(lockerList.begin() + std::ptrdiff_t(index));
}

// Counts the text up from the current score and adds the increment at the end, while the progress
// bar gets it straight away.
void RailcoinController::IncrementScoreAndUpdateUI(int increment, float tm) {
    engine::Ref<engine::Text> text = scoreText;
    const int from = score;
    engine::Tween::Float(this, float(from), float(from + increment), tm, [text](float v) {
        if (engine::Text* t = text.get()) t->SetText(std::to_string(int(v)));
    }).OnComplete([this, increment] {
        // Added to the live score instead of setting it to the tween's target, so overlapping
        // calls don't lose points. From 10, two calls of +5 both count to 15 on screen, but the
        // score ends at 20.
        score += increment;
        if (engine::Text* t = scoreText.get()) t->SetText(std::to_string(score));
    });
    if (Progress* progress = ScoreProgress.get()) progress->IncreaseProgress(increment, tm);
}

void RailcoinController::CameraZoomIn(Vec3 pos, float toSize, float duration, float delay) {
    SlotCamera* cam = camera_railcoin.get();
    if (!cam) return;
    // The camera keeps its own depth; pos supplies x and y.
    const Vec3 at = cam->transform()->position();
    // The move ends 0.1 s before the size change, and the max keeps very short durations from
    // going negative.
    engine::Tween::Move(cam->transform(), {pos.x, pos.y, at.z}, std::max(duration - 0.1f, 0.0f))
        .SetDelay(delay);
    engine::Tween::Field<&SlotCamera::orthographicSize>(cam, toSize, duration)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay);
}

void RailcoinController::CameraReset(float duration, float dealy) {
    SlotCamera* cam = camera_railcoin.get();
    if (!cam) return;
    engine::Tween::Move(cam->transform(), camPosition, duration).SetDelay(dealy);
    engine::Tween::Field<&SlotCamera::orthographicSize>(cam, camOrthoSize, duration)
        .SetDelay(dealy);
}

void RailcoinController::CameraShake(float duration) {
    engine::Log::Info("Shake Camera");
    SlotCamera* cam = camera_railcoin.get();
    engine::Transform* parent = cam ? cam->transform()->parent() : nullptr;
    if (!parent) return;
    engine::Ref<engine::Transform> ref = parent;
    // Shakes the holder above the camera, leaving zoom and reset tweens free to move the camera
    // itself. The holder goes back to its local origin afterwards, so that must be its resting
    // place.
    engine::Tween::ShakePosition(parent, duration, 0.2f, 10, 90, true).OnComplete([ref] {
        if (engine::Transform* p = ref.get()) p->SetLocalPosition({0, 0, 0});
    });
}

void RailcoinController::BlinkMachineLight(const std::string& animState, float blinkTime) {
    // Cancels the pending return to the idle light. The last tap starts a 0.2 s blink and then a 3
    // s one; without this the first timer would end the second blink early.
    StopRoutine(light_);
    engine::SkeletonAnimation* light = machineSideLight.get();
    if (!light) return;
    if (animState == "idle") {
        light->state.SetAnimation(0, "Door_NoBlink", true);
        return;
    }
    // Any state other than "idle" and "red" is shown as green.
    light->state.SetAnimation(0, animState == "red" ? "Door_RedBlink" : "Door_GreenBlink", true);
    engine::Ref<engine::SkeletonAnimation> ref = light;
    // The lambda captures nothing and takes its data as parameters, because it is a temporary that
    // is gone before the routine resumes; parameters live on in the routine's own frame.
    light_ = StartRoutine([](engine::Ref<engine::SkeletonAnimation> l, float t) -> engine::Routine {
        co_await engine::WaitSeconds(t);
        if (engine::SkeletonAnimation* s = l.get()) s->state.SetAnimation(0, "Door_NoBlink", true);
    }(ref, blinkTime));
}

void RailcoinController::FinishGame(float) {
    // Lets the game finish once, and ignores a call made before play has started.
    if (!gameStarted) return;
    gameStarted = false;
    canTap = false;
    const int tier = ReachedTier();
    // Recounted from the recorded taps instead of taken from score, which lags behind while its
    // tween runs. With 4, 3 and 0 right out of four, the points are 7 * buttonValue + lockerValue.
    int points = 0;
    for (size_t p = 0; p < UserInputs.size(); ++p) {
        const auto& inputs = UserInputs[p];
        const int right = int(std::count(inputs.begin(), inputs.end(), true));
        points += right * buttonValue + (right == int(inputs.size()) ? lockerValue : 0);
    }
    BonusKit::FinishAtTier(bonusKit.get(), points, tier);
}

void RailcoinController::CollectGameToken() {
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

// ---- transition shutter ----

void RailcoinTransition::Awake() {
    // These events are static and outlive this component, so OnDestroy removes its handlers by
    // owner.
    BonusGameLoader::OnBonusGameStarted.Add(this, [this] { OnStarted(); });
    BonusGameLoader::OnBonusGameEnd.Add(this, [this] { OnEnded(); });
}

void RailcoinTransition::OnDestroy() {
    BonusGameLoader::OnBonusGameStarted.RemoveOwner(this);
    BonusGameLoader::OnBonusGameEnd.RemoveOwner(this);
}

void RailcoinTransition::OnStarted() {
    if (BonusGameLoader* loader = BonusGameLoader::Instance())
        if (GameObject* cam = loader->transitionCamera.get()) cam->SetActive(true);
    engine::SkeletonAnimation* s = shutter.get();
    if (!s) return;
    s->gameObject()->SetActive(true);
    s->state.SetAnimation(0, "rc_shutterin", false);
    // The closing clip is one second long, so the shutter stays on screen for another second and a
    // half before it is hidden.
    Invoke("ShutterHide", 2.5, [this] {
        if (engine::SkeletonAnimation* sh = shutter.get()) sh->gameObject()->SetActive(false);
    });
}

void RailcoinTransition::OnEnded() {
    if (BonusGameLoader* loader = BonusGameLoader::Instance())
        if (GameObject* cam = loader->transitionCamera.get()) cam->SetActive(true);
    Invoke("ShutterShow", 1, [this] {
        if (engine::SkeletonAnimation* s = shutter.get()) s->gameObject()->SetActive(true);
    });
    // The second delay counts from this moment, so the shutter appears at 1 s, opens at 2 s and is
    // hidden at 3 s, when its one-second clip is over.
    Invoke("ShutterOut", 2, [this] {
        if (engine::SkeletonAnimation* s = shutter.get()) s->state.SetAnimation(0, "rc_shutterout", false);
        Invoke("ShutterHide", 1, [this] {
            if (engine::SkeletonAnimation* s = shutter.get()) s->gameObject()->SetActive(false);
        });
    });
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

constexpr engine::Vec2 kCell{150, 150};

// Builds the cell that CreateGrid copies. It sits under the root, not under the grid, where it
// would be numbered and averaged as a cell, and it stays inactive while its copies are switched
// on.
GameObject* CellTemplate(GameObject* root) {
    engine::Button* press = Press("CellTemplate", root, "railcoin_button", kCell, {0, 0});
    GameObject* cell = press->gameObject();
    cell->SetActive(false);
    auto* button = cell->AddComponent<PatternButton>();
    button->Off = Picture("Off", cell, "railcoin_button_off", kCell)->gameObject();
    auto* on = Picture("On", cell, "railcoin_button_on", kCell);
    on->gameObject()->SetActive(false);
    button->On = on->gameObject();
    auto* glow = Picture("Glow", cell, "railcoin_glow", {180, 180});
    glow->gameObject()->SetActive(false);
    button->glow = glow->gameObject();
    auto* ring = Picture("Ring", cell, "railcoin_ring", kCell);
    ring->gameObject()->SetActive(false);
    button->ring = ring;
    button->rippleImage = Picture("Ripple", cell, "railcoin_ripple", kCell);
    auto* number = Words("Number", cell, "", 56, kCell);
    number->gameObject()->SetActive(false);
    button->patternNoText = number;
    button->rewardText = Words("Reward", cell, "", 40, {200, 60}, {0, 60});
    press->onClick.AddPersistentListener(button, [](PatternButton& b) { b.OnTap(); });
    return cell;
}

}  // namespace

// Builds the scene and wires the controller to it, but starts nothing. Returns null for a grid
// that can't hold a pattern or has more than 256 cells; within those limits neither side exceeds
// 128, so both fit the uint8_t fields.
GameObject* BuildRailcoinBonusGrid(int width, int height) {
    if (!GridHoldsPattern(width, height) || width * height > 256) {
        engine::Log::Error("Railcoin grid {} x {} can't hold a pattern", width, height);
        return nullptr;
    }
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("RailcoinBonus", "railcoin_car", &kit, "Car");
    auto* game = scene::AddBonusGame<RailcoinController>(root);

    // The camera gets a holder of its own because CameraShake moves the parent.
    auto* camHolder = GameObject::Create("CameraHolder", root);
    auto* cam = GameObject::Create("Camera", camHolder)->AddComponent<SlotCamera>();
    cam->isMainCamera = false;
    game->camera_railcoin = cam;
    game->camZoomPos = UI("CamZoomPos", root, {10, 10}, {-200, 0})->transform();

    auto* gridGo = UI("Grid", root, {800, 600}, {-200, -40});
    // The component goes on the root so that the grid object has cells as its sole children.
    auto* grid = root->AddComponent<GridCreation>();
    grid->gridParent = gridGo->transform();
    grid->width = uint8_t(width);
    grid->height = uint8_t(height);
    grid->cellSize = {180, 180};
    grid->cellTemplate = CellTemplate(root);
    game->grid = grid;
    auto* lineGo = GameObject::Create("PatternLine", root);
    game->linerenderer = lineGo->AddComponent<engine::LineRenderer>();

    auto* lockers = UI("Lockers", root, {400, 700}, {700, 0});
    // Three lockers match the three patterns at most, so each full pattern finds one to open. They
    // stack at heights 220, 0 and -220.
    for (int i = 0; i < 3; ++i) {
        auto* lockerGo = UI(("Locker_" + std::to_string(i + 1)).c_str(), lockers, {200, 180},
                            {0, float(1 - i) * 220});
        auto* locker = lockerGo->AddComponent<LockerScript>();
        auto* anim = Stretch(GameObject::CreateUI("Animation", lockerGo))
                         ->AddComponent<engine::SkeletonAnimation>();
        anim->clipLengths = {{"RedLocker_Open", 1.0f}};
        locker->lockerAnimation = anim;
        locker->lockerLight = Picture("Light", lockerGo, "railcoin_locker_light", {40, 40}, {80, 70});
        auto* coins = UI("Coins", lockerGo, {200, 180});
        coins->SetActive(false);
        locker->coinEffectParticle = coins;
        locker->rewardText = Words("Reward", lockerGo, "", 44, {200, 60});
    }
    game->lockerParent = lockers->transform();

    auto* fuses = UI("Fuses", root, {600, 80}, {-200, 440});
    // The number of fuses sets the number of patterns in InitGame. Segments sit at -66, -22, 22
    // and 66, centred on the fuse, and are its direct children, as DecreaseFueseLevel expects.
    for (int p = 0; p < 3; ++p) {
        auto* fuseGo = UI(("Fuse_" + std::to_string(p + 1)).c_str(), fuses, {180, 60},
                          {float(p - 1) * 200, 0});
        auto* fuse = fuseGo->AddComponent<ChanceScript>();
        for (int s = 0; s < 4; ++s)
            Picture(("Segment_" + std::to_string(s + 1)).c_str(), fuseGo, "railcoin_fuse",
                    {40, 40}, {float(s) * 44 - 66, 0});
        fuse->chancesParent = fuseGo->transform();
        game->chances.emplace_back(fuse);
    }

    auto* light = UI("MachineLight", root, {200, 100}, {700, 440})->AddComponent<engine::SkeletonAnimation>();
    light->clipLengths = {{"Door_NoBlink", 1.0f}, {"Door_RedBlink", 0.4f}, {"Door_GreenBlink", 0.4f}};
    game->machineSideLight = light;
    game->scoreText = Words("ScoreText", root, "0", 56, {240, 80}, {-760, 440});
    game->patternText = Words("PatternText", root, "", 44, {200, 60}, {-760, 360});
    game->stageTutorialText = Words("StageText", root, "", 44, {900, 60}, {-200, -470});
    game->remainTapText = Words("RemainText", root, "", 40, {400, 60}, {-760, 280});

    game->ScoreProgress = games_b::BuildProgressBar(root, "railcoin_bar_fill", {-200, 360});

    auto* tutorial = Stretch(GameObject::CreateUI("TutorialPanel", root));
    tutorial->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    Words("Rules", tutorial, "WATCH THE LIGHTS, THEN TAP THEM IN THE SAME ORDER", 48,
          {1400, 120}, {0, 100});
    engine::Button* play = Press("PlayButton", tutorial, "railcoin_play", {300, 110}, {0, -140});
    // The panel is hidden before play starts, so the first pattern isn't shown behind it.
    play->onClick.AddPersistentListener(game, [](RailcoinController& g) {
        if (GameObject* panel = g.tutorialPanel.get()) panel->SetActive(false);
        g.StartGame();
    });
    game->tutorialPanel = tutorial;

    game->congratulationPopUp = scene::KitFinishPopup(root, *kit)->gameObject();
    return root;
}

GameObject* BuildRailcoinBonus() {
    // Four columns of three cells give ids 0 to 11.
    return BuildRailcoinBonusGrid(4, 3);
}

void BuildRailcoinSlotExtras(GameObject* root) {
    auto* shutterGo = UI("Shutter", root, {1920, 1080});
    auto* shutter = shutterGo->AddComponent<engine::SkeletonAnimation>();
    shutter->clipLengths = {{"rc_shutterin", 1.0f}, {"rc_shutterout", 1.0f}};
    shutterGo->SetActive(false);
    // The component sits on the root, not on the shutter, so its timers and handlers don't depend
    // on an object that it keeps switching off.
    root->AddComponent<RailcoinTransition>()->shutter = shutter;
}

}  // namespace client::railcoin
