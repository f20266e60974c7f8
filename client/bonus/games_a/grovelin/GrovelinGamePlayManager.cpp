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
constexpr float kItemTime = 0.5f + 0.5f;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

const char* BoxItemName(BoxItemID id) {
    static constexpr const char* kNames[] = {"Grass", "Hat",   "Umbrella", "Cannon",      "Flute",
                                             "Leaf",  "Salad", "Juice",    "WaterBottle", "None"};
    const int i = int(id);
    return i >= 0 && i <= int(BoxItemID::None) ? kNames[i] : "None";
}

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
    return stage.items[size_t(std::clamp(count, 1, 3) - 1)];
}

std::string GamePlayManager::PandaClip(BoxItemID id) const {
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

void GamePlayManager::OnRemap(const engine::RefRemap& remap) {
    for (auto& box : boxes) remap.Apply(box);
    remap.Apply(panda);
    remap.Apply(stageText);
    remap.Apply(starText);
    remap.Apply(starValuePlateText);
    remap.Apply(instructionText);
    remap.Apply(feedbackText);
    remap.Apply(stageBanner);
    remap.Apply(itemTemplate);
    remap.Apply(starTemplate);
    remap.Apply(starTarget);
    remap.Apply(bonusKit);
}

void GamePlayManager::Awake() {
    instance = this;
    BonusKit::Attach(*this, bonusKit, kPopupDelay, BonusKit::FinishScore::ServerTotal);
    BindTaps(boxes, [this](GameObject* tapped) { OnBoxSelected(tapped); });
}

void GamePlayManager::Start() {
    BonusKit* kit = bonusKit.get();
    if (!kit) return;
    totalToken = float(kit->ReadTotal());
    currentStage = 0;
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
    engine::Ref<GameObject> shown = banner->gameObject();
    Invoke("StageBannerOff", 3, [shown] {
        if (GameObject* go = shown.get()) go->SetActive(false);
    });
}

// The instruction types itself out, a character at a time.
engine::Routine GamePlayManager::SetStageInstruction() {
    co_await engine::WaitSeconds(2);
    engine::Text* text = instructionText.get();
    if (!text) co_return;
    text->color.a = 1;
    text->SetText(stages[size_t(currentStage)].stageInstruction);
    text->gameObject()->SetActive(true);
    text->maxVisibleCharacters = 0;
    const int n = text->characterCount();
    for (int k = 1; k <= n + 1; ++k) {
        if ((text = instructionText.get())) text->maxVisibleCharacters = k;
        co_await engine::WaitSeconds(textSpeed);
    }
}

void GamePlayManager::SetPandaOnStageChange(int stage) {
    currentPandaAnim = stage == 1 ? animationData.sleeping_Idle : animationData.idle;
    if (engine::SkeletonAnimation* p = panda.get())
        p->state.SetAnimation(0, currentPandaAnim, true);
}

void GamePlayManager::OnBoxSelected(GameObject* box) {
    if (!isTapPossible || !gameStarted || !box || currentStage >= int(stars.size())) return;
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
    const Stage& stage = stages[size_t(currentStage)];
    const BoxItemID item = ItemFor(stage, count);
    if (GameObject* templ = itemTemplate.get(); templ && box) {
        GameObject* copy = engine::Instantiate(templ, gameObject());
        copy->name = BoxItemName(item);
        copy->transform()->SetPosition(box->transform()->position());
        copy->SetActive(true);
        currentSelectedItem_ = copy;
    }
    co_await engine::WaitSeconds(kItemTime);
    // The panda reacts to the item.
    currentPandaAnim = PandaClip(item);
    if (engine::SkeletonAnimation* p = panda.get())
        p->state.SetAnimation(0, currentPandaAnim, true);
    co_await engine::WaitSeconds(2);
    SetText(feedbackText, stage.feedbackLines[size_t(count - 1)]);
    co_await engine::WaitSeconds(3);
    // The stars fly while the stage goes on: its timing does not wait for them.
    StartRoutine(PlayStarAnimation(count));
    co_await engine::WaitSeconds(2);
    for (auto& ref : boxes) {
        GameObject* b = ref.get();
        if (!b) continue;
        if (GameObject* closed = b->Find("Closed")) closed->SetActive(true);
        if (GameObject* open = b->Find("Open")) open->SetActive(false);
        if (auto* art = b->GetComponent<engine::Image>()) art->color = {1, 1, 1, 1};
    }
    co_await engine::WaitSeconds(1);
    if (GameObject* go = currentSelectedItem_.get()) engine::Destroy(go);
    if (currentStage < kStages - 1) {
        ++currentStage;
        StageBanner();
        StartRoutine(SetStageInstruction());
        co_await engine::WaitSeconds(2);
        isTapPossible = true;
        SetText(stageText, ":  " + std::to_string(currentStage + 1));
        SetPandaOnStageChange(currentStage);
    } else {
        engine::Log::Info("GameOver");
        FinishGame();
    }
}

engine::Routine GamePlayManager::PlayStarAnimation(int count) {
    GameObject* templ = starTemplate.get();
    if (!templ) {
        star += count;
        SetText(starText, ":  " + std::to_string(star));
        co_return;
    }
    std::vector<engine::Ref<GameObject>> made;
    for (int i = 0; i < count; ++i) {
        GameObject* copy = engine::Instantiate(templ, gameObject());
        copy->transform()->SetPosition(templ->transform()->position() +
                                       engine::Vec3{float(i - (count - 1) / 2.0f) * 80, 0, 0});
        copy->transform()->localScale = {0, 0, 0};
        copy->SetActive(true);
        made.emplace_back(copy);
        engine::Tween::Scale(copy->transform(), 1.0f, 1 / scaleInSpeed);
        co_await engine::WaitSeconds(1 / scaleInSpeed);
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        StartRoutine(StarFlight(*it));
        co_await engine::WaitSeconds(starSpeed);
    }
    co_await engine::WaitSeconds(0.5);
    for (auto& ref : made)
        if (GameObject* go = ref.get()) engine::Destroy(go);
}

engine::Routine GamePlayManager::StarFlight(engine::Ref<GameObject> starObject) {
    GameObject* go = starObject.get();
    if (!go) co_return;
    const engine::Vec3 from = go->transform()->position();
    for (float t = 0; t < 1;) {
        t += float(engine::Time::deltaTime()) * starMoveSpeed;
        const engine::Vec3 to = starTarget ? starTarget->transform()->position() : from;
        if ((go = starObject.get()))
            go->transform()->SetPosition(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    if (!starObject) co_return;
    star += 1;
    SetText(starText, ":  " + std::to_string(star));
    if ((go = starObject.get())) go->SetActive(false);
}

void GamePlayManager::FinishGame() {
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

}  // namespace client::grovelin
