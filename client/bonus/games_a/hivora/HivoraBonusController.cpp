/*
 * Runs a comb bonus in two stages whose outcome is fixed before the first tap: InitGame splits the
 * server's total into a multiplier and equal bee values, and RewardSequence orders the bees and
 * fires. Taps reach OnCellTap through HookCells and take the next entry of that order, whichever
 * cell was tapped; ClaimReward shows it. The last fire uses up the lives and starts SwitchStage,
 * which brings in the second comb, where one tap leads to FinishGame. The flags gameStarted and
 * switchingStage and the list of claimed cells decide whether a tap counts.
 */
#include "client/bonus/games_a/hivora/HivoraBonusController.h"

#include <algorithm>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/TokenDivisionHandler.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client::hivora {

namespace {

using engine::GameObject;

// Local x positions in world units: -40 becomes -1920 pixels to the left, 40 becomes 1920 to the
// right.
constexpr float kSlideOut = -40, kSlideIn = 0, kParked = 40;
// The scene's stages are laid out in world units of 48 pixels.
constexpr float kUnit = 48;

// Without a stage this returns and never calls done, so a caller that relies on the callback must
// handle the missing stage itself, as SwitchStage does.
void Slide(GameObject* stage, float toX, float delay, std::function<void()> done) {
    if (!stage) return;
    engine::Tween::LocalMoveX(stage->transform(), toX * kUnit, 1)
        .SetDelay(delay)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete(std::move(done));
}

// The name has to match the grid object that the scene builds under each stage.
GameObject* GridOf(GameObject* stage) {
    return stage ? stage->Find("HexaGrid") : nullptr;
}

}  // namespace

const char* RewardName(RewardType type) {
    switch (type) {
        case RewardType::Bee:
            return "Bee";
        case RewardType::Fire:
            return "Fire";
        case RewardType::Multiplier:
            return "Multiplier";
        case RewardType::None:
            break;
    }
    return "None";
}

// ---- the comb's layout ----

engine::Vec2 HexGrid::HexOffset(int i, int j) const {
    // Only odd rows get the half step: cell (1, 0) lies at x = offsetX, cell (1, 1) at 1.5 *
    // offsetX.
    return {offsetX * (float(i) + (j % 2 == 1 ? 0.5f : 0.0f)), offsetY * float(j)};
}

void HexGrid::Layout() {
    GameObject* templ = spawnThis.get();
    GameObject* parent = content ? content.get() : gameObject();
    if (!templ || !parent) return;
    // 0.8660254 is half the square root of 3, the ratio of a hexagon's inner to its outer radius.
    // An inner radius of 0.5 gives r = 0.577, so neighbours in a row are 1 apart and rows 0.866
    // apart.
    const float r = useAsInnerCircleRadius ? radius / 0.8660254f : radius;
    offsetX = r * 1.7320508f;
    offsetY = r * 1.5f;
    int n = 0;
    engine::Vec2 sum;
    std::vector<engine::Vec2> places;
    for (int i = 0; i < x; ++i)
        for (int j = 0; j < y; ++j) {
            // Leaves the rows symmetric: with 5 by 5 they hold 4, 5, 4, 5 and 4 cells, 22 in all.
            if (i == 0 && j % 2 == 0) continue;
            places.push_back(HexOffset(i, j));
            sum = sum + places.back();
        }
    // Centred where the content stands.
    const engine::Vec2 centre =
        places.empty() ? engine::Vec2{} : sum * (1.0f / float(places.size()));
    // A second pass, because the centre is known only after all places have been summed.
    for (const engine::Vec2& place : places) {
        GameObject* cell = engine::Instantiate(templ, parent);
        cell->name = "Cell_" + std::to_string(++n);
        cell->transform()->SetLocalPosition({place.x - centre.x, place.y - centre.y, 0});
        cell->SetActive(true);
    }
}

// ---- the game ----

bool HivoraBonusController::IsPrime(int n) {
    return TokenDivisionHandler::IsPrime(n);
}

// For at least one life the result has lives + bees entries: 3 lives and 4 bees give 4 bees and 2
// fires mixed, then the closing fire. Even zero lives yield one fire, so InitGame does not call
// this when there are no chances.
std::vector<RewardType> HivoraBonusController::RewardSequence(int lives, int bees) {
    std::vector<RewardType> list;
    int beesLeft = bees, firesLeft = std::max(lives - 1, 0);
    while (beesLeft > 0 || firesLeft > 0) {
        // Odd asks for a bee, even for a fire. A draw for a kind that has run out adds nothing and
        // the loop draws again.
        const int draw = engine::Random::Range(1, 19);
        if (draw % 2 == 1 && beesLeft > 0) {
            list.push_back(RewardType::Bee);
            --beesLeft;
        } else if (draw % 2 == 0 && firesLeft > 0) {
            list.push_back(RewardType::Fire);
            --firesLeft;
        }
    }
    // Kept out of the mixing so that the last life cannot be lost while a bee is still hidden.
    list.push_back(RewardType::Fire);
    return list;
}

void HivoraBonusController::Awake() {
    Instance = this;
    BonusKit::Attach(*this, bonusKit, kPopupDelay, BonusKit::FinishScore::ServerTotal);
}

void HivoraBonusController::Start() {
    InitGame();
    // Stage two waits out of view.
    Slide(gameStageList[1].get(), kParked, 1, {});
}

// The order matters: the bee value needs the multiplier and the bee count, and the sequence needs
// the lives. With a total of 100, a multiplier of 4 and 3 bees, stage one is worth 25 and a bee
// about 8.33. Without a kit nothing is set up and no cell is hooked.
void HivoraBonusController::InitGame() {
    BonusKit* kit = bonusKit.get();
    if (!kit) return;
    // A sequence longer than the comb could never end: lives are bounded by its cells.
    chances = kit->ReadServerData(kMaxLives).chances;
    maxChance = chances;
    totalToken = float(kit->data().total);
    if (chances == 0) gameStarted = false;  // the kit has ended the round
    // The multiplier is to be no prime. In the narrower range of the redraw only 4 and 6 qualify,
    // so the loop ends on one of them.
    multiplier = engine::Random::Range(1, 10);
    while (IsPrime(multiplier)) multiplier = engine::Random::Range(2, 7);
    multiplierToken = totalToken / float(multiplier);
    bees_ = engine::Random::Range(1, kMaxBees);
    beeValue = multiplierToken / float(bees_);
    rewardList = chances > 0 ? RewardSequence(chances, bees_) : std::vector<RewardType>{};
    rewardIndex = 0;
    if (engine::Text* t = beeValueText.get()) t->SetText("1 Bee = " + GlobalUtils::F2(beeValue));
    score_.label = scoreText;
    score_.restartFromZero = true;
    score_.format = [](double v) { return GlobalUtils::F2(v); };
    score_.endFormat = [](double v) { return GlobalUtils::F2(v); };
    UpdateHealthUI();
    HookCells(gameStageList[0].get());
}

// A stage's comb is laid out when the stage first shows.
void HivoraBonusController::HookCells(GameObject* stage) {
    // A missing stage or grid leaves the list empty, so nothing is bound.
    GameObject* grid = GridOf(stage);
    std::vector<engine::Ref<GameObject>> cells;
    for (int i = 0; grid && i < grid->childCount(); ++i) cells.emplace_back(grid->GetChild(i));
    BindTaps(cells, [this](GameObject* cell) { OnCellTap(cell); });
}

void HivoraBonusController::OnCellTap(GameObject* cell) {
    // Refused taps return before the cell is recorded, so a cell touched during the change of
    // stages can still be claimed later.
    if (!cell || !gameStarted || switchingStage) return;
    if (std::find(claimed_.begin(), claimed_.end(), engine::Ref<GameObject>(cell)) !=
        claimed_.end())
        return;
    claimed_.emplace_back(cell);
    if (stageIndex == 0) {
        // Past the sequence a cell is taken and shows nothing.
        const RewardType type =
            rewardIndex < rewardList.size() ? rewardList[rewardIndex] : RewardType::None;
        // Advances for each newly claimed cell of stage one, which is what makes the order of
        // taps, not their place, choose the reward.
        ++rewardIndex;
        if (type != RewardType::None) ClaimReward(cell, type);
    } else if (multiplierChance > 0) {
        ClaimReward(cell, RewardType::Multiplier);
    }
}

void HivoraBonusController::ClaimReward(GameObject* cell, RewardType type) {
    if (GameObject* cover = cell->Find("Cover")) cover->SetActive(false);
    if (auto* back = cell->GetComponent<engine::Image>())
        engine::Tween::Property(
            back, 0.5f, 0.5f, [](const engine::Image& i) { return i.color.a; },
            [](engine::Image& i, float a) { i.color.a = a; });
    // The search includes inactive children, since the scene creates the value label switched off.
    auto* label = cell->GetComponentInChildren<engine::Text>(true);
    auto show = [label](const std::string& text) {
        if (!label) return;
        label->SetText(text);
        label->gameObject()->SetActive(true);
    };
    switch (type) {
        case RewardType::Bee: {
            ShakeComb(0);
            // Every bee shows the same value; the last one brings the score to the stage's
            // exact share of the total, whatever the rounding of the others.
            if (++beesFound_ == bees_)
                score_.CountTo(this, TokenDivisionHandler::ToCents(multiplierToken));
            else
                score_.Add(this, beeValue);
            show("+" + GlobalUtils::F2(beeValue));
            engine::Transcript::Emit("comb reveal", {{"stage", 1},
                                                     {"reward", "Bee"},
                                                     {"value", GlobalUtils::F2(beeValue)},
                                                     {"lives", chances}});
            break;
        }
        case RewardType::Fire:
            ShakeComb(0);
            show("Opps!!");
            // Reported before DecreaseHealth runs, hence chances - 1: the entry gives the lives
            // left after this fire.
            engine::Transcript::Emit("comb reveal", {{"stage", 1},
                                                     {"reward", "Fire"},
                                                     {"value", GlobalUtils::F2(0)},
                                                     {"lives", chances - 1}});
            DecreaseHealth();
            break;
        case RewardType::Multiplier:
            ShakeComb(1);
            show(std::to_string(multiplier) + "x");
            engine::Transcript::Emit(
                "comb reveal", {{"stage", 2}, {"reward", "Multiplier"}, {"value", multiplier}});
            // multiplierChance starts at 1, so the first reveal ends the game and OnCellTap shows
            // nothing for further cells.
            if (--multiplierChance <= 0) FinishGame();
            UpdateHealthUI();
            break;
        case RewardType::None:
            break;
    }
}

// The index must be 0 or 1, as the stage list holds two entries. Each cell shakes by 4.8 pixels
// for one second.
void HivoraBonusController::ShakeComb(int stage) {
    GameObject* grid = GridOf(gameStageList[size_t(stage)].get());
    if (!grid) return;
    for (int i = 0; i < grid->childCount(); ++i)
        engine::Tween::ShakePosition(grid->GetChild(i)->transform(), 1, 0.1f * kUnit);
}

void HivoraBonusController::DecreaseHealth() {
    // Reaches zero on the closing fire of the sequence, when every bee has already been scored.
    if (--chances <= 0) StartRoutine(SwitchStage());
    UpdateHealthUI();
}

void HivoraBonusController::UpdateHealthUI() {
    GameObject* parent = healthParent.get();
    if (!parent) return;
    // With 3 lives at the start and 2 left, the first three icons show, two of them lit, and the
    // rest are hidden.
    for (int i = 0; i < parent->childCount(); ++i) {
        GameObject* icon = parent->GetChild(i);
        icon->SetActive(i < maxChance);
        if (auto* image = icon->GetComponent<engine::Image>())
            image->sprite = i < chances ? "hivora_health_on" : "hivora_health_off";
    }
}

engine::Routine HivoraBonusController::SwitchStage() {
    switchingStage = true;
    GameObject* oldStage = gameStageList[0].get();
    stageIndex = 1;
    // The callback runs about 2.5 seconds later, so it holds a reference it can check instead of a
    // bare pointer.
    engine::Ref<GameObject> old = oldStage;
    Slide(oldStage, kSlideOut, 1.5f, [old] {
        if (GameObject* go = old.get()) go->SetActive(false);
    });
    GameObject* next = gameStageList[1].get();
    if (next) {
        // The scene places the score in the gap the blanks leave.
        const std::string s = GlobalUtils::F2(newScore());
        // Two labels share this name, one inside the other: the outer takes the sentence, the
        // inner the score. A score of five characters leaves a gap of 2 + 3 * 5 = 17 spaces.
        if (GameObject* instruction = next->Find("InstructionText")) {
            if (auto* text = instruction->GetComponent<engine::Text>())
                text->SetText("You have" + std::string(2 + 3 * s.size(), ' ') +
                              "points in your hand.\nChoose any Multiplier!");
            if (GameObject* inner = instruction->Find("InstructionText"))
                if (auto* text = inner->GetComponent<engine::Text>()) text->SetText(s);
        }
        // Must come before HookCells: activation wakes the HexGrid, which creates the cells to
        // bind.
        next->SetActive(true);
        HookCells(next);
        Slide(next, kSlideIn, 1.5f, [this] { switchingStage = false; });
    } else {
        // The same time as the slide would take, 1.5 seconds of delay and 1 of movement, so taps
        // are blocked equally long.
        co_await engine::WaitSeconds(2.5);
        switchingStage = false;
    }
}

void HivoraBonusController::FinishGame() {
    // Lets the round finish only once; clearing the flag also stops further taps.
    if (!gameStarted) return;
    gameStarted = false;
    // Shows the whole sum, for example 25 x 4 = 100 in the game's number format.
    if (engine::Text* text = multiAnimation.get()) {
        text->SetText(GlobalUtils::F2(newScore()) + " x " + std::to_string(multiplier) + " = " +
                      GlobalUtils::F2(totalToken));
        text->gameObject()->SetActive(true);
    }
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

}  // namespace client::hivora
