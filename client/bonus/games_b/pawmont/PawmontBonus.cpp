/*
 * Runs a digging bonus in which a dog digs at the spots the player taps and turns up either an
 * amount or junk. TapController reads the chances and total, splits the total into pieces and
 * gives them to the kit in dig order; CrossTap::OnTap then starts DogStateChange, which takes one
 * piece and plays the dig. A shared gate, HelpPanelHandler's isGameStarted, opens when the help
 * panel closes, shuts on a tap and reopens once the result shows. Using up the taps or running out
 * of time ends the bonus through FinishBonus.
 */
#include "client/bonus/games_b/pawmont/PawmontBonus.h"

#include <algorithm>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/frame/PawmontCoinEffect.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::pawmont {

namespace {

using engine::GameObject;
using engine::Vec3;

// The last dig shows its result 4.5 seconds after the tap (0.5 + 0.5 + 3 + 0.5), and the bonus is
// finished while that dig still plays, so a delay much shorter than this would cut into it.
constexpr float kPopupDelay = 5;
constexpr float kLift = 90;  // pixels above a spot where the dog pops out

Vec3 Up(Vec3 v, float y) {
    return {v.x, v.y + y, v.z};
}

// The gate lets one dig run at a time. It lives on the help panel handler, which keeps serving as
// its holder after the panel has been hidden.
void SetGate(bool open) {
    if (HelpPanelHandler* help = HelpPanelHandler::instance.get()) help->isGameStarted = open;
}

// Without a help panel handler the gate counts as closed, so taps are refused.
bool GateOpen() {
    HelpPanelHandler* help = HelpPanelHandler::instance.get();
    return help && help->isGameStarted;
}

}  // namespace

// ---- help panel and score ----

void HelpPanelHandler::OnEnable() {
    games_b::PlaySfx("INSTRUCTION_IN");
}

// Taps need both the controller's gameStarted and the gate, and this sets both. The count-down's
// object is inactive until here, so reading the rules does not use up play time.
void HelpPanelHandler::OnCloseButtonClick() {
    if (TapController* c = TapController::instance.get()) c->gameStarted = true;
    games_b::PlaySfx("INSTRUCTION_OUT");
    if (GameObject* timer = closeTimer.get()) timer->SetActive(true);
    isGameStarted = true;
    gameObject()->SetActive(false);
}

// Shows a floating "+amount" at the dig and reopens the gate for the next tap.
void ScoreController::ScoreAnimationHandler(float score, Vec3 position, engine::Transform* parent) {
    if (GameObject* templ = obj_ScoreText.get()) {
        GameObject* copy = engine::Instantiate(templ, parent ? parent->gameObject() : nullptr);
        copy->transform()->SetPosition(position);
        copy->SetActive(true);
        // The text is a child of the copied template, hence the search through children. It starts
        // fully transparent and fades in over 2 seconds.
        if (auto* text = copy->GetComponentInChildren<engine::Text>(true)) {
            text->SetText("+" + GlobalUtils::F2(score));
            text->color.a = 0;
            engine::Tween::Fade(text, 1.0f, 2);
        }
    }
    // Stays outside the template check so that the gate reopens even when there is no score text
    // to show. After the last dig this also opens the gate, but OnTap still refuses because
    // gameStarted is false and the taps are used up.
    Invoke("DelayInScorebox", 0.7, [] { SetGate(true); });
}

// ---- spots ----

Row CrossTap::row() const {
    if (isDistanceFar) return Row::Far;
    if (isDistanceMid) return Row::Mid;
    if (isDistanceNear) return Row::Near;
    return Row::None;
}

void CrossTap::OnTap() {
    TapController* c = TapController::instance.get();
    if (!c || !c->gameStarted || isTapped || !GateOpen() || c->tapCount >= c->maximumTapCount)
        return;
    // The part of the routine before its first wait does not touch the gate, so closing the gate
    // after starting it still holds for the whole dig.
    StartRoutine(DogStateChange());
    SetGate(false);
    isTapped = true;
}

// Plays one dig from tap to result. The counters and the reward are settled before the first wait,
// so Update may finish the bonus on the last tap without losing this dig's piece; the rest is
// timed animation, with the result at 4.5 seconds and the dog seated again at 5.1.
engine::Routine CrossTap::DogStateChange() {
    TapController* c = TapController::instance.get();
    if (!c) co_return;
    c->tapCount += 1;
    // The reward is taken with the tap: the close goes out while the last dig still plays.
    const std::optional<float> revealed = c->bonusKit ? c->bonusKit->RevealNext() : std::nullopt;
    // No piece from the kit is treated like a zero piece and plays as an empty dig.
    const float reward = revealed.value_or(0.0f);
    c->decreasingTapCount -= 1;
    c->ShowTextInChanceBox(c->decreasingTapCount);
    if (auto* image = GetComponent<engine::Image>()) {
        engine::Tween::Fade(image, 0.0f, 0.4f);
        // The faded cross stays in the scene, so it must stop catching pointer input as well.
        image->raycastTarget = false;
    }
    if (auto* button = GetComponent<engine::Button>()) button->interactable = false;
    co_await engine::WaitSeconds(0.5);

    engine::SkeletonAnimation* dog = c->dog.get();
    // Together with the wait above, this moves the dog 1 second after the tap. An empty dig
    // reopens the gate 0.6 seconds before its dog is seated again, so a quick next tap still
    // places the dog after the earlier routine has finished with it.
    co_await engine::WaitSeconds(0.5);

    const Row r = row();
    const Vec3 at = transform()->position();
    if (dog && r != Row::None) {
        // The scale follows the row so that the dog's size fits the spot's depth in the yard.
        dog->transform()->localScale = r == Row::Far   ? c->dog_diggingFarScale
                                       : r == Row::Mid ? c->dog_diggingMidScale
                                                       : c->dog_diggingScale;
        dog->transform()->SetPosition(Up(at, c->RowOffset(r)));
    }
    // The looping clip is 1 second long and the wait below is 3 seconds, so it plays about three
    // times.
    if (dog) dog->state.SetAnimation(0, "digging_dog", true);
    Invoke("DogDigSound", 0.7, [] { games_b::PlaySfx("DOG_DIG"); });
    DiggedSoilHandle();
    co_await engine::WaitSeconds(3);

    // The dog is fetched again after the wait, because its object may have gone in the meantime.
    if ((dog = c->dog.get())) {
        dog->state.SetAnimation(0, "dog_effect", false);
        dog->transform()->SetPosition(Up(at, kLift));
    }
    games_b::PlaySfx("PUFF");
    co_await engine::WaitSeconds(0.5);

    // The drop is in hundredths of the pixel offset: a far spot gives -0.3 * 100 = -30, so the
    // result appears at the spot's y plus offsetFarY minus 30. Mid gives -50 and near -57; a spot
    // without a row uses its own position.
    const float drop = r == Row::Far ? -0.3f : r == Row::Mid ? -0.5f : -0.57f;
    const Vec3 offset = r == Row::None ? at : Up(at, c->RowOffset(r) + drop * 100);
    engine::Transform* parent = c->parentObject ? c->parentObject->transform() : nullptr;
    // The exact comparison works because an empty dig is stored as a literal 0 in RewardManagement
    // or comes from value_or above, not from arithmetic.
    if (reward == 0) {
        offsetOfDust = offset;
        if (GameObject* junk = c->garbageObj.get()) {
            GameObject* copy = engine::Instantiate(junk, parent ? parent->gameObject() : nullptr);
            copy->transform()->SetPosition(offsetOfDust);
            copy->SetActive(true);
            if (auto* image = copy->GetComponent<engine::Image>()) engine::Tween::Fade(image, 1.0f, 0.5f);
        }
        if (GameObject* dust = c->dustObj.get()) {
            GameObject* copy = engine::Instantiate(dust, parent ? parent->gameObject() : nullptr);
            copy->transform()->SetPosition(at);
            copy->SetActive(true);
        }
        // An empty dig has no score animation to wait for, so the gate opens at once.
        SetGate(true);
        games_b::PlaySfx("NEGATIVE_DIG");
    } else {
        // Must precede CoinParticleHandle, which writes scoreInBox to the score box; otherwise the
        // box would lag one dig behind.
        c->scoreInBox += reward;
        if (GameObject* trail = c->trailObj.get()) {
            GameObject* copy = engine::Instantiate(trail, parent ? parent->gameObject() : nullptr);
            copy->transform()->SetPosition(at);
            copy->SetActive(true);
            if (c->endPos) engine::Tween::Move(copy->transform(), c->endPos->position(), 0.5f);
        }
        offsetOfDig = offset;
        // On a paying dig this call is what reopens the gate, 0.7 seconds later.
        if (ScoreController* score = ScoreController::instance.get())
            score->ScoreAnimationHandler(reward, offsetOfDig, parent);
        CoinParticleHandle(reward);
        games_b::PlaySfx("POSITIVE_DIG");
    }
    co_await engine::WaitSeconds(0.5);

    if ((dog = c->dog.get())) dog->state.SetAnimation(0, "sitting_dog", true);
    // Gives the sitting pose a moment to take hold before the dog jumps back to its seat and size.
    co_await engine::WaitSeconds(0.1);
    if ((dog = c->dog.get()) && c->dogSittingPos) {
        dog->transform()->SetPosition(c->dogSittingPos->position());
        dog->transform()->localScale = c->dog_SittingScale;
    }
}

// Leaves a patch of soil at the spot as the digging starts. The copy is placed before it is
// activated, so it does not show at the template's position first.
void CrossTap::DiggedSoilHandle() {
    TapController* c = TapController::instance.get();
    GameObject* soil = c ? c->diggedSoil.get() : nullptr;
    if (!soil) return;
    GameObject* copy = engine::Instantiate(soil, c->parentObject.get());
    copy->transform()->localScale = {1, 1, 1};
    const Row r = row();
    // The same scheme as for the result position, but a near spot drops 60 pixels instead of 57. A
    // spot without a row leaves the copy where the template put it.
    const float drop = r == Row::Far ? -0.3f : r == Row::Mid ? -0.5f : -0.6f;
    if (r != Row::None) copy->transform()->SetPosition(Up(transform()->position(), c->RowOffset(r) + drop * 100));
    copy->SetActive(true);
}

// Sends coins from the spot to the score box and shows the new total. The total is written even
// when the coin effect is missing.
void CrossTap::CoinParticleHandle(float reward) {
    TapController* c = TapController::instance.get();
    if (!c) return;
    if (ScoreController* score = ScoreController::instance.get())
        if (PawmontCoinEffect* coins = score->coinEffect.get())
            coins->SpawnCoinEffect(transform(), c->endPos.get(), reward, 100);
    c->UpdateScoreUI(c->scoreInBox);
    games_b::PlaySfx(GlobalAudio::coinSound);
}

// ---- controller ----

void TapController::Awake() {
    instance = this;
    // Keeps taps off until the help panel is closed.
    gameStarted = false;
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, bonusFinishPopUp, kPopupDelay,
                      BonusKit::FinishScore::ServerTotal);
    // The count-down's run-out ends the digs.
    if (BonusForceFinishTimer* timer = closeTimer.get())
        timer->onTimeRunOut.Add(this, [this] {
            // The flag is shared with Update, so whichever comes first, the run-out or the last
            // tap, finishes the bonus and the other does nothing.
            if (isBonusFinished) return;
            isBonusFinished = true;
            FinishBonus();
        });
}

// Vertical offset that places the dog, the soil and the results relative to a spot of the given
// row; 0 when the spot has no row.
float TapController::RowOffset(Row row) const {
    switch (row) {
        case Row::Far: return offsetFarY;
        case Row::Mid: return offsetMidY;
        case Row::Near: return offsetInY;
        case Row::None: break;
    }
    return 0;
}

// The order matters: the chances and the total feed RewardManagement, whose list must be filled
// before it is reordered for the kit.
void TapController::Start() {
    BonusKit* kit = bonusKit.get();
    const int spotCount = spots ? spots->childCount() : 0;
    maximumTapCount = decreasingTapCount = kit ? kit->ReadServerData(spotCount).chances : 0;
    totalTokens = kit ? float(kit->data().total) : 0;
    RewardManagement();
    ShowTextInScorebox(0);
    ShowTextInChanceBox(maximumTapCount);
    tapCountList = getRandomUniq(maximumTapCount);
    // The kit hands the pieces out in dig order.
    std::vector<float> byDig;
    // tapCountList names the piece each dig gets. With pieces {5, 3, 0} and slots {2, 0, 1} the
    // digs yield 0, 5 and 3, so the empty dig can fall on any turn although it is stored last.
    for (int slot : tapCountList) byDig.push_back(gameTokenRewardList[size_t(slot)]);
    if (kit) kit->SetPieces(byDig);
    BonusKit::StartBonusMusic();
}

void TapController::RewardManagement() {
    gameTokenRewardList.clear();
    // One bonus in two has an empty dig, even with a single chance.
    const bool full = engine::Random::Range(0, 1) == 1;
    // The list must end up with one entry per tap, since Start indexes it with slots up to
    // maximumTapCount - 1. With 4 taps, a full bonus splits the total into 4 pieces; otherwise it
    // splits into 3 and the zero below makes the fourth.
    const int pieces = full ? maximumTapCount : maximumTapCount - 1;
    for (double piece : BonusKit::RandomSplit(totalTokens, pieces))
        gameTokenRewardList.push_back(float(piece));
    if (!full && maximumTapCount > 0) gameTokenRewardList.push_back(0);
}

// Returns the numbers 0 to range - 1 in random order by drawing again whenever a number repeats:
// for range 3, draws of 1, 1, 0, 2 give {1, 0, 2}. It relies on Range being able to return its
// upper bound; if it could not, the loop would never end. A range of 0 or less gives an empty
// list.
std::vector<int> TapController::getRandomUniq(int range) {
    std::vector<int> out;
    while (int(out.size()) < range) {
        const int n = engine::Random::Range(0, range - 1);
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    return out;
}

void TapController::Update() {
    // Becomes true on the last tap, not at the end of its dig, so the finish overlaps the
    // animation. The flag is set first so that later frames skip this block.
    if (tapCount == maximumTapCount && !isBonusFinished) {
        isBonusFinished = true;
        FinishBonus();
        SetGate(false);
    }
}

void TapController::FinishBonus() {
    // Stops further taps before the kit is told, which also covers a run-out while taps remain.
    gameStarted = false;
    SetGate(false);
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void TapController::CollectGameToken() {
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

void TapController::UpdateScoreUI(float score) {
    if (engine::Text* text = txt_TokenToShow.get()) text->SetText(GlobalUtils::F2(score));
    ShowTextInScorebox(score);
}

// Only makes the score text bounce; the amount is written by UpdateScoreUI, which is why the
// parameter has no name.
void TapController::ShowTextInScorebox(float) {
    if (engine::Text* text = txt_TokenToShow.get())
        engine::Tween::PunchScale(text->transform(), {0.7f, 0.7f, 1}, 0.5f, 1, 1);
}

void TapController::ShowTextInChanceBox(int chance) {
    if (engine::Text* text = txt_ChancesToShow.get()) text->SetText(std::to_string(chance));
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

// Creates a hidden picture to copy from. Copies are activated by the code that instantiates them,
// once they are in position.
GameObject* Template(GameObject* root, const char* name, const char* sprite, engine::Vec2 size) {
    auto* image = Picture(name, root, sprite, size);
    image->gameObject()->SetActive(false);
    return image->gameObject();
}

}  // namespace

GameObject* BuildPawmontBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("PawmontBonus", "pawmont_yard", &kit, "Yard");
    auto* game = scene::AddBonusGame<TapController>(root);

    // Three rows of spots: far at the back, near at the front.
    auto* spots = UI("Spots", root, {1600, 700}, {-100, -120});
    const struct {
        Row row;
        int count;
        float y;
    } rows[] = {{Row::Far, 2, 220}, {Row::Mid, 3, 0}, {Row::Near, 3, -220}};
    int n = 0;
    for (const auto& r : rows) {
        for (int i = 0; i < r.count; ++i) {
            // Subtracting half of count - 1 centres each row: two spots land at x = -210 and 210,
            // three at -420, 0 and 420. n runs on across the rows, so the names go from Cross_1 to
            // Cross_8.
            engine::Button* cross = Press(("Cross_" + std::to_string(++n)).c_str(), spots,
                                          "pawmont_cross", {150, 100},
                                          {(float(i) - float(r.count - 1) / 2) * 420, r.y});
            auto* tap = cross->gameObject()->AddComponent<CrossTap>();
            tap->isDistanceFar = r.row == Row::Far;
            tap->isDistanceMid = r.row == Row::Mid;
            tap->isDistanceNear = r.row == Row::Near;
            cross->onClick.AddPersistentListener(tap, [](CrossTap& t) { t.OnTap(); });
        }
    }
    game->spots = spots->transform();
    // Parent for the soil, junk, dust, trail and score text copies, which keeps them out of the
    // spot count.
    auto* spawned = UI("Spawned", root, {10, 10});
    game->parentObject = spawned;

    auto* sitting = UI("DogSittingPos", root, {10, 10}, {-800, -380});
    game->dogSittingPos = sitting->transform();
    auto* dogGo = UI("Dog", root, {220, 180}, {-800, -380});
    auto* dog = dogGo->AddComponent<engine::SkeletonAnimation>();
    // The lengths go with the waits in DogStateChange: the 0.5 second dog_effect fills the pause
    // before the result is shown.
    dog->clipLengths = {{"digging_dog", 1.0f}, {"dog_effect", 0.5f}, {"sitting_dog", 1.0f}};
    dog->SetAnimationName("sitting_dog");
    game->dog = dog;

    game->diggedSoil = Template(root, "SoilTemplate", "pawmont_soil", {160, 80});
    game->garbageObj = Template(root, "JunkTemplate", "pawmont_junk", {100, 80});
    game->dustObj = Template(root, "DustTemplate", "pawmont_dust", {160, 120});
    game->trailObj = Template(root, "TrailTemplate", "pawmont_trail", {60, 60});

    auto* box = UI("ScoreBox", root, {360, 200}, {760, 420});
    box->AddComponent<engine::Image>()->sprite = "pawmont_score_box";
    game->txt_TokenToShow = Words("TokenText", box, "0.00", 56, {340, 80}, {0, -20});
    game->txt_ChancesToShow = Words("ChancesText", box, "0", 44, {340, 60}, {0, 60});
    // A child of the score box, so trails and coins fly to the box wherever it is placed.
    game->endPos = UI("EndPos", box, {10, 10})->transform();

    auto* scoreGo = GameObject::Create("ScoreController", root);
    auto* score = scoreGo->AddComponent<ScoreController>();
    auto* coins = scoreGo->AddComponent<PawmontCoinEffect>();
    coins->coinTemplate = Template(root, "CoinTemplate", "pawmont_coin", {48, 48});
    score->coinEffect = coins;
    // The text sits in a child of this holder because ScoreAnimationHandler moves the holder and
    // looks for the text below it.
    auto* floating = UI("ScoreTextTemplate", root, {240, 60});
    floating->SetActive(false);
    Words("Text", floating, "", 44, {240, 60});
    score->obj_ScoreText = floating;

    // The bonus count-down: its run-out finishes the game.
    auto* timerGo = UI("CloseTimer", root, {240, 80}, {-760, 460});
    // Inactive until the help panel's close button activates it through handler->closeTimer;
    // game->closeTimer refers to the timer component on the same object.
    timerGo->SetActive(false);
    auto* timer = timerGo->AddComponent<BonusForceFinishTimer>();
    timer->timeText = Words("TimeText", timerGo, "", 44, {240, 80});
    game->closeTimer = timer;

    auto* help = Stretch(GameObject::CreateUI("HelpPanel", root));
    help->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    Words("Rules", help, "TAP A CROSS: THE DOG DIGS THERE", 52, {1200, 100}, {0, 80});
    auto* handler = help->AddComponent<HelpPanelHandler>();
    handler->closeTimer = timerGo;
    engine::Button* close = Press("CloseButton", help, "pawmont_close", {300, 110}, {0, -120});
    close->onClick.AddPersistentListener(handler,
                                         [](HelpPanelHandler& h) { h.OnCloseButtonClick(); });

    game->bonusFinishPopUp = scene::KitFinishPopup(root, *kit)->gameObject();
    return root;
}

}  // namespace client::pawmont
