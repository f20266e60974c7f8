/*
 * Runs the panda bonus through its stages. Start reads the server's total and fixes the number of
 * stars for the stages in advance, so a tap on a box decides when a stage plays out but not what
 * it yields. OnBoxSelected closes the taps and starts Reveal, which brings out the item, waits for
 * the panda's reaction, sends the stars off and then either opens the next stage or finishes the
 * round. currentStage, isTapPossible and itemArrived_ tie these steps together, so the order in
 * which they change matters.
 */
#include "client/bonus/games_a/grovelin/GrovelinGamePlayManager.h"

#include <algorithm>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/core/GlobalUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client::grovelin {

namespace {

using engine::GameObject;

constexpr engine::Color kDimmed{0.5f, 0.5f, 0.5f, 1};

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

const char* BoxItemName(BoxItemID id) {
    // The names stand in the order of the enum's values, with None last; an id outside that range
    // also yields "None".
    static constexpr const char* kNames[] = {"Grass", "Hat",   "Umbrella", "Cannon",      "Flute",
                                             "Leaf",  "Salad", "Juice",    "WaterBottle", "None"};
    const int i = int(id);
    return i >= 0 && i <= int(BoxItemID::None) ? kNames[i] : "None";
}

// The stages first get one star apiece, then the rest falls at random on stages with fewer than
// three. With 3 stages a total of 7 starts as 1, 1, 1, and the 4 left over may make it 3, 1, 3. A
// total below the number of stages gives a shorter plan, and 0 gives an empty one.
std::vector<int> GamePlayManager::DivideTokenAmount(int total) {
    std::vector<int> plan;
    int left = total;
    for (int s = 0; s < kStages && left > 0; ++s, --left) plan.push_back(1);
    // Never more than the stages can hold: 3 stars each.
    left = std::min(left, kStages * 3 - int(plan.size()));
    while (left > 0) {
        const int i = engine::Random::Range(0, int(plan.size()) - 1);
        if (plan[size_t(i)] < 3) {
            ++plan[size_t(i)];
            --left;
        }
    }
    return plan;
}

BoxItemID GamePlayManager::ItemFor(const Stage& stage, int count) {
    // The star count picks the item: 1 takes the first entry and 3 the last. The clamp keeps other
    // counts inside the list.
    return stage.items[size_t(std::clamp(count, 1, 3) - 1)];
}

std::string GamePlayManager::PandaClip(BoxItemID id) const {
    // Clip and item names do not match one to one: Grass plays the leaf clip, while Leaf plays
    // sleeping_Leaf. None falls through to idle.
    const PandaAnimationData& a = animationData;
    switch (id) {
        case BoxItemID::Grass:
            return a.leaf;
        case BoxItemID::Hat:
            return a.hat;
        case BoxItemID::Umbrella:
            return a.umbrella;
        case BoxItemID::Cannon:
            return a.sleeping_To_Wakeup;
        case BoxItemID::Flute:
            return a.sleeping_Fluet;
        case BoxItemID::Leaf:
            return a.sleeping_Leaf;
        case BoxItemID::Salad:
            return a.fruits;
        case BoxItemID::Juice:
            return a.juice;
        case BoxItemID::WaterBottle:
            return a.bottle;
        case BoxItemID::None:
            break;
    }
    return a.idle;
}

void GamePlayManager::Awake() {
    instance = this;
    BonusKit::Attach(*this, bonusKit, kPopupDelay, BonusKit::FinishScore::ServerTotal);
    BindTaps(boxes, [this](GameObject* tapped) { OnBoxSelected(tapped); });
    if (StarFeedBackAnimation* row = starFeedBackAnimation.get())
        row->onStarArrived = [this](int count) { SetStarText(count); };
}

void GamePlayManager::Start() {
    BonusKit* kit = bonusKit.get();
    if (!kit) return;
    totalToken = float(kit->ReadTotal());
    currentStage = 0;
    // The number of stars is drawn here and does not change the win, which stays the server's
    // total. At 3 or more it is also a valid divisor for the star value below: a total of 10 over
    // 4 stars shows 2.50.
    totalStar = engine::Random::Range(3, 9);
    stars = DivideTokenAmount(totalStar);
    StageBanner();
    StartRoutine(SetStageInstruction());
    SetText(starValuePlateText, "Star = " + GlobalUtils::F2(totalToken / float(totalStar)));
    SetPandaOnStageChange(0);
    SetText(stageText, ":  1");
    SetText(starText, ":  0");
}

void GamePlayManager::StageBanner() {
    engine::Text* banner = stageBanner.get();
    if (!banner) return;
    banner->SetText("Stage  : " + std::to_string(currentStage + 1));
    banner->gameObject()->SetActive(true);
    // The delayed call checks this reference, since the banner may be gone after 3 seconds.
    engine::Ref<GameObject> shown = banner->gameObject();
    Invoke("StageBannerOff", 3, [shown] {
        if (GameObject* go = shown.get()) go->SetActive(false);
    });
}

// The instruction types itself out, a character at a time.
engine::Routine GamePlayManager::SetStageInstruction() {
    // currentStage is read after this wait, so the stage must be advanced before the routine is
    // started, as Reveal does.
    co_await engine::WaitSeconds(2);
    engine::Text* text = instructionText.get();
    if (!text) co_return;
    text->color.a = 1;
    text->SetText(stages[size_t(currentStage)].stageInstruction);
    text->gameObject()->SetActive(true);
    if (TextInstructionAnimation* reveal = instructionAnimation.get())
        reveal->OnPlayText(text->text(), text);
}

void GamePlayManager::SetPandaOnStageChange(int stage) {
    // Stages count from 0 here, so it is the second one that opens with the panda asleep.
    currentPandaAnim = stage == 1 ? animationData.sleeping_Idle : animationData.idle;
    if (engine::SkeletonAnimation* p = panda.get())
        p->state.SetAnimation(0, currentPandaAnim, true);
}

void GamePlayManager::OnBoxSelected(GameObject* box) {
    // The last test keeps a plan with fewer entries than stages from being read past its end.
    if (!isTapPossible || !gameStarted || !box || currentStage >= int(stars.size())) return;
    // Closed before Reveal starts, so a second box cannot be opened during the sequence; Reveal
    // opens taps again when the next stage is ready.
    isTapPossible = false;
    if (GameObject* closed = box->Find("Closed")) closed->SetActive(false);
    if (GameObject* open = box->Find("Open")) open->SetActive(true);
    const int count = stars[size_t(currentStage)];
    const BoxItemID item = ItemFor(stages[size_t(currentStage)], count);
    engine::Transcript::Emit(
        "grovelin stage",
        {{"stage", currentStage + 1}, {"stars", count}, {"item", BoxItemName(item)}});
    if (engine::Text* text = instructionText.get()) text->gameObject()->SetActive(false);
    for (auto& other : boxes)
        if (GameObject* b = other.get(); b && b != box)
            if (auto* art = b->GetComponent<engine::Image>()) art->color = kDimmed;
    StartRoutine(Reveal(box));
}

engine::Routine GamePlayManager::Reveal(engine::Ref<GameObject> box) {
    const int count = stars[size_t(currentStage)];
    // Bound to the current stage's entry, so the lines below keep using it while the routine
    // waits.
    const Stage& stage = stages[size_t(currentStage)];
    const BoxItemID item = ItemFor(stage, count);
    // Starts out true so that the wait below passes at once when there is no template or no item
    // animation to report an arrival.
    itemArrived_ = true;
    if (GameObject* templ = itemTemplate.get(); templ && box) {
        GameObject* copy = engine::Instantiate(templ, gameObject());
        copy->name = BoxItemName(item);
        copy->SetActive(true);
        // Set before the motion starts, because PlayPandaAnimation reads the item's kind from it
        // to choose the clip.
        currentSelectedItem_ = copy;
        auto* boxItem = copy->AddComponent<BoxItem>();
        boxItem->currentId = item;
        boxItem->itemStarValue = count;
        boxItem->outScale = itemEndPose;
        boxItem->feedbackLine = stage.feedbackLines[size_t(count - 1)];
        if (ItemAnimation* motion = itemAnimation.get()) {
            // Cleared before the motion is started; PlayPandaAnimation sets it again when the item
            // has reached its end pose.
            itemArrived_ = false;
            motion->OnItemBoxOutAnimation(boxItem, box->transform());
        }
    }
    // The item's way ends with the panda's reaction.
    co_await engine::WaitUntil([this] { return itemArrived_; });
    co_await engine::WaitSeconds(2);
    if (PandaFeedBackText* bubble = FeedBackText.get()) {
        bubble->SetText(stage.feedbackLines[size_t(count - 1)]);
        bubble->PlayAnimation();
    }
    co_await engine::WaitSeconds(3);
    if (StarFeedBackAnimation* row = starFeedBackAnimation.get())
        row->PlayStarAnimation(count);
    else
        SetStarText(count);
    co_await engine::WaitSeconds(2);
    for (auto& ref : boxes) {
        GameObject* b = ref.get();
        if (!b) continue;
        if (GameObject* closed = b->Find("Closed")) closed->SetActive(true);
        if (GameObject* open = b->Find("Open")) open->SetActive(false);
        if (auto* art = b->GetComponent<engine::Image>()) art->color = {1, 1, 1, 1};
    }
    co_await engine::WaitSeconds(1);
    // About 8 seconds after the item's arrival, so at the default pandaDelay of 6 its own
    // animation has already hidden it.
    if (GameObject* go = currentSelectedItem_.get()) engine::Destroy(go);
    if (currentStage < kStages - 1) {
        // Advanced first, since the banner and the instruction both take their text from
        // currentStage.
        ++currentStage;
        StageBanner();
        StartRoutine(SetStageInstruction());
        co_await engine::WaitSeconds(2);
        // Taps come back 2 seconds after the new banner, when the instruction is due as well.
        // After the last stage they stay closed.
        isTapPossible = true;
        SetText(stageText, ":  " + std::to_string(currentStage + 1));
        SetPandaOnStageChange(currentStage);
    } else {
        engine::Log::Info("GameOver");
        FinishGame();
    }
}

void GamePlayManager::PlayPandaAnimation(bool loop) {
    const BoxItem* item =
        currentSelectedItem_ ? currentSelectedItem_->GetComponent<BoxItem>() : nullptr;
    currentPandaAnim = PandaClip(item ? item->currentId : BoxItemID::None);
    if (engine::SkeletonAnimation* p = panda.get())
        p->state.SetAnimation(0, currentPandaAnim, loop);
    // Set even if there is no panda to animate, since Reveal would otherwise wait forever.
    itemArrived_ = true;
}

void GamePlayManager::SetStarText(int stars) {
    star += stars;
    SetText(starText, ":  " + std::to_string(star));
}

void GamePlayManager::FinishGame() {
    if (!gameStarted) return;
    // Cleared before the kit is called, so a repeated call returns above and the round finishes
    // once.
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

}  // namespace client::grovelin
