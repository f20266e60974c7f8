/*
 * Runs the door bonus from a plan fixed at the start: Start draws one reward id per stage, lets
 * the kit split the total by those ids and prices the tags from the result. A tap uncovers the
 * plan's next entry, whichever door was touched, and locks further taps. The zombie screen or the
 * prize's flight leads on to StageChangeWithDelay, which closes the doors and unlocks them; the
 * last tap also calls gameFinish. CurretStage counts the doors opened so far.
 */
#include "client/bonus/games_a/quillon/QuillonRewardManager.h"

#include <algorithm>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Text.h"

namespace client::quillon {

namespace {

using engine::GameObject;

// Seconds from the tap, not from the end of the flight, so a change to the flight's speed does not
// move the tag's bounce with it.
constexpr float kTagFeedbackDelay = 1.2f;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

const char* RewardName(RewardId id) {
    switch (id) {
        case RewardId::Zombie:
            return "zombie";
        case RewardId::waterbottel:
            return "waterbottle";
        case RewardId::bat:
            return "bat";
        case RewardId::toiletPaper:
            return "toiletpaper";
        case RewardId::can:
            return "can";
        case RewardId::axe:
            return "axe";
        case RewardId::firehydrant:
            return "firehydrant";
    }
    return "zombie";
}

// The scene registers its clip lengths through this same function, so the clip played on a tap has
// a matching entry.
const char* GetRewardAnimationName(RewardId id) {
    switch (id) {
        case RewardId::Zombie:
            return "Quillon_feature_zombie_idle";
        case RewardId::waterbottel:
            return "Quillon_feature_waterbottle";
        case RewardId::bat:
            return "Quillon_feature_bat";
        case RewardId::toiletPaper:
            return "Quillon_feature_toiletpaper";
        case RewardId::can:
            return "Quillon_feature_can";
        case RewardId::axe:
            return "Quillon_feature_axe";
        case RewardId::firehydrant:
            return "Quillon_feature_firehydrant";
    }
    return "";
}

// The zombies are counted once, before either correction, and the two cannot both apply: one needs
// a plan full of zombies, the other a plan without any. With a single stage a drawn zombie is
// replaced, so that door pays.
std::vector<int> RewardManager::DrawPlan(int stages) {
    std::vector<int> plan;
    for (int k = 0; k < stages; ++k) plan.push_back(engine::Random::Range(0, 6));
    const long zombies = std::count(plan.begin(), plan.end(), 0);
    if (stages > 0 && zombies == stages)
        plan[size_t(engine::Random::Range(0, stages - 1))] = engine::Random::Range(1, 6);
    if (zombies == 0 && stages >= 2 && engine::Random::Range(0, 99) > 50)
        plan[size_t(engine::Random::Range(0, stages - 1))] = 0;
    return plan;
}

// The first match wins when a reward comes up twice. A decoy is drawn afresh on each call, so a
// second call could give the same tag another price. With a total of 100 the offset lies between
// -50 and 50, and an offset of -30 puts the price between 70 and 100.
float RewardManager::IsRewardAreSelected(RewardId id) const {
    for (const PossibleRewardData& entry : rewardData)
        if (entry.rewardId == id) return entry.count;
    const float t = totalToken;
    return engine::Random::Range(t, t + engine::Random::Range(-t / 2, t / 2));
}

// Attach has to come first, as bonusKit is used right after it.
void RewardManager::Awake() {
    instance = this;
    BonusKit::Attach(*this, bonusKit, kPopupDelay, BonusKit::FinishScore::ServerTotal);
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response&) {
        if (engine::Text* hint = tutorialText.get()) hint->gameObject()->SetActive(false);
    });
    BindTaps(sloats, [this](GameObject* tapped) { OnSloatTap(tapped); });
}

void RewardManager::Start() {
    BonusKit* kit = bonusKit.get();
    if (!kit) return;
    totalNumberOfStage = kit->ReadServerData(kMaxStages).chances;
    totalToken = float(kit->data().total);
    if (totalNumberOfStage == 0) gameStarted = false;  // the kit has ended the round
    itemList = DrawPlan(totalNumberOfStage);
    // With the default multiplierIndex each id is its own weight, and a zombie's is 0. Plan {2, 0,
    // 4} with a total of 60 gives prizes of 20, 0 and 40.
    std::vector<float> weights;
    for (int id : itemList) weights.push_back(multiplierIndex[size_t(id)]);
    dividedTokens = kit->DivideByWeights(weights);
    rewardData.clear();
    for (size_t k = 0; k < itemList.size(); ++k)
        rewardData.push_back({RewardId(itemList[k]), dividedTokens[k]});
    // Needs rewardData filled, because a reward not found there gets a decoy price.
    for (const auto& ref : priceListItems)
        if (PriceTagItem* tag = ref.get()) tag->setPrice(IsRewardAreSelected(tag->rewardId));
    SetUi();
    if (engine::Text* hint = tutorialText.get()) hint->gameObject()->SetActive(true);
    if (StageTextAnimation* title = stageTextAnimation.get()) title->PlayStageTextAnimation(1);
    StartRoutine(DoorShake());
}

PriceTagItem* RewardManager::GetPriceItem(RewardId id) const {
    for (const auto& ref : priceListItems)
        if (PriceTagItem* tag = ref.get(); tag && tag->rewardId == id) return tag;
    return nullptr;
}

void RewardManager::SetUi() {
    SetText(gtText, "TOKENS: " + GlobalUtils::F2(currentGt));
    // Shows the stage about to be played, so CurretStage 0 of 3 reads 1/3; the minimum keeps it
    // from passing the total.
    SetText(chnaceText, "STAGE: " + std::to_string(std::min(CurretStage + 1, totalNumberOfStage)) +
                            "/" + std::to_string(totalNumberOfStage));
}

void RewardManager::OnSloatTap(GameObject* sloat) {
    // isTapActive stays false from one tap until StageChangeWithDelay has run, so a stage opens
    // one door. The kit is asked after these checks, so a tap refused here does not reach it.
    if (!sloat || CurretStage >= totalNumberOfStage || !gameStarted || !isTapActive) return;
    BonusKit* kit = bonusKit.get();
    if (!kit || !kit->RevealNext()) return;
    if (auto* door = sloat->GetComponent<engine::SkeletonAnimation>())
        door->state.SetAnimation(0, "Door_Open", false);
    if (auto* target = sloat->GetComponent<BonusTapTarget>()) target->SetTappable(false);
    isTapActive = false;
    if (engine::Text* hint = tutorialText.get()) hint->gameObject()->SetActive(false);
    // Read before CurretStage moves on; the guard above keeps the index inside rewardData, which
    // has one entry per stage.
    const PossibleRewardData entry = rewardData[size_t(CurretStage)];
    const bool zombie = entry.rewardId == RewardId::Zombie;
    if (GameObject* reward = sloat->Find("Reward")) {
        reward->SetActive(true);
        if (auto* skeleton = reward->GetComponent<engine::SkeletonAnimation>())
            skeleton->state.SetAnimation(0, GetRewardAnimationName(entry.rewardId), true);
        if (auto* reveal = sloat->GetComponent<TextAnimationController>()) {
            if (engine::Text* label = reveal->text.get())
                label->SetText(zombie ? "Oppss.." : "+" + GlobalUtils::F2(entry.count));
            reveal->PlayAnimation();
        }
    }
    ++CurretStage;
    currentGt += entry.count;
    engine::Transcript::Emit("door open", {{"stage", CurretStage},
                                           {"left", totalNumberOfStage - CurretStage},
                                           {"reward", RewardName(entry.rewardId)},
                                           {"prize", GlobalUtils::F2(entry.count)}});
    if (zombie) {
        if (UIRedImageAnimation* red = redImageAnimation.get()) red->PlayRedScreen();
        StartRoutine(StageChangeWithDelay());
    } else {
        // The tag bounces and its mark wipes away as the prize lands.
        const RewardId id = entry.rewardId;
        Invoke("TagFeedback", kTagFeedbackDelay, [this, id] {
            PriceTagItem* tag = GetPriceItem(id);
            if (!tag) return;
            if (FeedBackBounceAnimation* bounce = feedBackAnimation.get())
                bounce->PlayFeedBackAnimation(tag->rewardSprite.get());
            tag->OnRewardCollected();
        });
        // Each way out of this branch must start StageChangeWithDelay, since it alone makes
        // isTapActive true again. Without a flight, a tag or a reward object it starts directly.
        const PriceTagItem* tag = GetPriceItem(id);
        const GameObject* from = sloat->Find("Reward");
        if (RewardFeedBackAnimation* flight = rewardFeedBackAnimation.get(); flight && tag && from)
            flight->OnRewardMoveAnimation(from->transform()->position(),
                                          tag->transform()->position(),
                                          [this] { StartRoutine(StageChangeWithDelay()); });
        else
            StartRoutine(StageChangeWithDelay());
    }
    // Runs at the last tap, not when the last prize lands, so gameStarted is already false when
    // StageChangeWithDelay resumes.
    if (CurretStage >= totalNumberOfStage) gameFinish();
}

engine::Routine RewardManager::StageChangeWithDelay() {
    co_await engine::WaitSeconds(0.8);
    if (CurretStage < totalNumberOfStage) {
        SetUi();
        if (StageTextAnimation* title = stageTextAnimation.get())
            title->PlayStageTextAnimation(CurretStage + 1);
    }
    co_await engine::WaitSeconds(1.5);
    // After the last stage too: the doors close and the hint shows until the pop-up.
    isTapActive = true;
    for (auto& ref : sloats) {
        GameObject* sloat = ref.get();
        if (!sloat) continue;
        if (auto* door = sloat->GetComponent<engine::SkeletonAnimation>())
            door->state.SetAnimation(0, "Door_Close", true);
        if (GameObject* reward = sloat->Find("Reward")) reward->SetActive(false);
        if (auto* target = sloat->GetComponent<BonusTapTarget>()) target->SetTappable(true);
    }
    // gameFinish has cleared gameStarted before the last stage gets here, so the hint comes back
    // between stages and stays hidden after the last.
    if (engine::Text* hint = tutorialText.get()) hint->gameObject()->SetActive(gameStarted);
}

// Whether a door may shake is settled when it is picked, not when its delay ends. The wait sits
// outside that test so that the loop still pauses when the picked door cannot be tapped. A new
// pick comes 3 to 9 seconds after the previous one.
engine::Routine RewardManager::DoorShake() {
    while (!sloats.empty()) {
        GameObject* door = sloats[size_t(engine::Random::Range(0, int(sloats.size()) - 1))].get();
        const float delay = float(engine::Random::Range(1, 4));
        const auto* target = door ? door->GetComponent<BonusTapTarget>() : nullptr;
        if (target && target->tappable())
            engine::Tween::ShakePosition(door->transform(), 1, 4.8f).SetDelay(delay);
        co_await engine::WaitSeconds(delay + engine::Random::Range(2.0f, 5.0f));
    }
}

// A second call does nothing, so the kit gets one Finish. Setting currentGt to the total removes
// any rounding left from adding up the shares.
void RewardManager::gameFinish() {
    if (!gameStarted) return;
    gameStarted = false;
    currentGt = totalToken;
    SetText(gtText, "TOKENS: " + GlobalUtils::F2(currentGt));
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
    if (engine::Text* hint = tutorialText.get()) hint->gameObject()->SetActive(false);
}

}  // namespace client::quillon
