/*
 * Runs the locker round from set-up to collect. Awake fills in the BonusKit and binds the pop-up,
 * then Start draws a kind for each pick and clones the lockers. A tap enters SelectedContent,
 * which takes the next amount from the kit and starts an OpenLocker routine without waiting for
 * it, so several lockers can be opening at once. numberOfChances and currentChance decide when
 * EndPicking closes the round, while the total grows later, as each routine reaches AddToTotal.
 */
#include "client/bonus/games_a/vaultrix/Vaultrix_BonusGame.h"

#include <fmt/format.h>
#include <algorithm>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::vaultrix {

namespace {

using engine::GameObject;
using engine::SkeletonAnimation;

constexpr const char* kGreyOut = "GreyOutLockers";
constexpr float kReferenceHeight = 1620;
constexpr float kRewardFadeTime = 0.5f;
constexpr int kFewCoins = 10;
constexpr int kManyCoins = 40;
constexpr float kCoinSpread = 60;
// The amount label starts to grow half a second after the locker has opened and reaches its size
// at 0.5 + 0.7 = 1.2 seconds.
constexpr float kAmountDelay = 0.5f;
constexpr float kAmountGrowTime = 0.7f;
constexpr float kAmountScale = 0.9f;
constexpr float kCountDelay = 0.5f;
constexpr float kCountTime = 1;

// Each locker gets its own name, so ShowIdle can cancel the waiting call of one locker and leave
// the rest of the wave running.
std::string IdleInvokeName(int id) {
    return "LockerIdle_" + std::to_string(id);
}

// Together with the setter below, this lets Tween::Property in OpenLocker drive the alpha of a
// whole skeleton.
float SkeletonAlpha(const SkeletonAnimation& s) {
    return s.skeleton.color.a;
}

void SetSkeletonAlpha(SkeletonAnimation& s, float a) {
    s.skeleton.color.a = a;
}

}  // namespace

void Vaultrix_BonusGame::Awake() {
    // A kit that is already set wins, then one on the same object; a new one is added as the last
    // resort.
    if (!bonusKit) bonusKit = GetComponent<BonusKit>();
    if (!bonusKit) bonusKit = gameObject()->AddComponent<BonusKit>();
    bonusKit->bonusType = BONUS_TYPE::LUCK_BASED;
    bonusKit->finishPopup = collectRewardPopupObj;
    bonusKit->finishPopupDelay = kCollectPopupDelay;
    bonusKit->finishScore = BonusKit::FinishScore::CloseWin;
    BindCollectPopup();
}

void Vaultrix_BonusGame::BindCollectPopup() {
    GameObject* popupObject = collectRewardPopupObj.get();
    auto* popup =
        popupObject ? popupObject->GetComponentInChildren<BonusFinishPopup>(true) : nullptr;
    if (!popup) return;
    // One press does both steps in this order: the pop-up is hidden first, then the kit collects.
    popup->OnButtonClick.Add(this, [this](engine::Object*) {
        OnCollectButtonPressed();
        CollectGameToken();
    });
}

void Vaultrix_BonusGame::Start() {
    InitGame();
    GenerateLocker();
    ScaleBackground();
    // With zero chances no tap gets past the guard in SelectedContent, so the round has to end
    // here. InitGame must have run before, as it sets numberOfChances.
    if (numberOfChances == 0) EndPicking();
}

// ---- set-up ----

void Vaultrix_BonusGame::InitGame() {
    BonusKit* kit = bonusKit.get();
    if (!kit) return;
    numberOfChances = kit->ReadServerData(kLockerCount).chances;
    itemList.clear();
    rewardSelectionEnumList.clear();
    std::vector<float> weights;
    for (int k = 0; k < numberOfChances; ++k) {
        const int index = engine::Random::Range(0, int(multiplierIndex.size()) - 1);
        itemList.push_back(index);
        // Kind and weight come from the same entry: index 0 gives weight 3.0 and Diamond, index 2
        // gives 1.0 and Notes. The cast drops fractions, so weights must stay whole numbers that
        // the enum knows.
        rewardSelectionEnumList.push_back(
            Vaultrix_Reward_Enum(int(multiplierIndex[size_t(index)])));
        weights.push_back(multiplierIndex[size_t(index)]);
    }
    // The weights are passed in pick order, the same order as rewardSelectionEnumList, so that a
    // pick's kind fits its share.
    rewardValueList = kit->DivideByWeights(weights);
    currentChance = 0;
    sum = 0;
    totalCount_.label = tokenValueText;
    totalCount_.delay = kCountDelay;
    totalCount_.duration = kCountTime;
    totalCount_.Reset();
    if (engine::Text* text = tokenValueText.get()) text->SetText(fmt::format("{}", sum));
    if (engine::Text* text = chancesValueText.get())
        text->SetText(std::to_string(numberOfChances - currentChance));
}

void Vaultrix_BonusGame::GenerateLocker() {
    GameObject* lockerObject = lockerTemplate.get();
    GameObject* container = containerRect ? containerRect->gameObject() : nullptr;
    if (!lockerObject || !container) {
        engine::Log::Error("Vaultrix bonus without a locker template or container");
        return;
    }
    lockers_.clear();
    for (int n = 1; n <= kLockerCount; ++n) {
        GameObject* locker = engine::Instantiate(lockerObject, container);
        locker->name = kLockerPrefix + std::to_string(n);
        locker->SetActive(true);
        engine::Ref<GameObject> ref = locker;
        lockers_.push_back(ref);
        const int id = n - 1;
        // Row plus column sets the delay, so lockers on one diagonal turn together. Locker id 5 is
        // in row 1, column 2 and waits 3 * 0.5 = 1.5 seconds; the last, id 11, waits 2.5.
        const float delay = float(id / kColumns + id % kColumns) * kIdleStep;
        Invoke(IdleInvokeName(id), delay, [this, ref, id] { ShowIdle(ref.get(), id); });
        if (auto* button = locker->GetComponent<engine::Button>())
            button->onClick.AddListener(this, [this, ref] {
                if (GameObject* go = ref.get()) SelectedContent(go->transform());
            });
    }
}

void Vaultrix_BonusGame::ScaleBackground() {
    engine::RectTransform* bg = bgRect.get();
    engine::RectTransform* game = gameObject()->rectTransform();
    if (!bg || !game) return;
    // The background grows on tall screens but never shrinks: a height of 1944 gives 1.2, while
    // 1080 would give 0.67 and is held at 1.
    const float scale = std::max(1.0f, game->rect().height / kReferenceHeight);
    bg->localScale = {scale, scale, scale};
}

void Vaultrix_BonusGame::ShowIdle(GameObject* locker, int id) {
    // Runs both from the timed wave and from OpenLocker. Cancelling first keeps a late wave call
    // from switching the idle look on again; an id of -1 has no call to cancel.
    if (id >= 0) CancelInvoke(IdleInvokeName(id));
    if (!locker) return;
    if (GameObject* idleDefault = locker->Find("Default")) idleDefault->SetActive(false);
    if (GameObject* idle = locker->Find("Idle")) idle->SetActive(true);
}

// ---- picks ----

void Vaultrix_BonusGame::SelectedContent(engine::Transform* selectedTrans) {
    engine::Log::Info("Select Content:{}>{}", numberOfChances, currentChance);
    // The second bound matters when InitGame found no kit: numberOfChances then keeps its default
    // while the list of kinds is empty.
    if (!selectedTrans || currentChance >= numberOfChances ||
        currentChance >= int(rewardSelectionEnumList.size()))
        return;
    BonusKit* kit = bonusKit.get();
    const std::optional<float> amount = kit ? kit->RevealNext() : std::nullopt;
    if (!amount) return;  // the round is already ending
    GameObject* locker = selectedTrans->gameObject();
    // The button goes dead as soon as the pick counts, so a second tap on the same locker cannot
    // use up another chance.
    if (auto* button = locker->GetComponent<engine::Button>()) button->interactable = false;
    if (GameObject* tutorial = tutorialText.get()) tutorial->SetActive(false);
    // The position in lockers_ is the id that GenerateLocker used for the idle call; a locker that
    // is not in the list gets -1.
    const auto found = std::find(lockers_.begin(), lockers_.end(), engine::Ref<GameObject>(locker));
    const int id = found == lockers_.end() ? -1 : int(found - lockers_.begin());
    // The kind is read before currentChance moves on. With three chances the last pick reads index
    // 2; counting first would read index 3, past the end.
    StartRoutine(OpenLocker(locker, id, rewardSelectionEnumList[size_t(currentChance)], *amount));
    ++currentChance;
    if (engine::Text* text = chancesValueText.get())
        text->SetText(std::to_string(numberOfChances - currentChance));
    // The round closes on the tap itself, while the last locker is still playing its opening clip.
    if (currentChance == numberOfChances) EndPicking();
}

void Vaultrix_BonusGame::EndPicking() {
    FinishGame();
    // The grey layer is switched on a second after the last pick, then fades in.
    Invoke(kGreyOut, kGreyOutDelay, [this] {
        GameObject* grey = greayOutLocker.get();
        if (!grey) return;
        grey->SetActive(true);
        if (auto* group = grey->GetComponent<engine::CanvasGroup>())
            engine::Tween::Fade(group, 1.0f, 1.0f);
    });
}

const LockerAnimation* Vaultrix_BonusGame::AnimationsOf(Vaultrix_Reward_Enum kind) const {
    // The result points into LockerAnimationsData, and OpenLocker keeps it across a wait, so that
    // vector must not change while a locker is opening. The first entry of a kind wins.
    for (const LockerAnimation& entry : LockerAnimationsData)
        if (entry.rewardType == kind) return &entry;
    return nullptr;
}

engine::Routine Vaultrix_BonusGame::OpenLocker(engine::Ref<GameObject> locker, int id,
                                               Vaultrix_Reward_Enum kind, float amount) {
    // A locker picked before the idle wave reached it opens from its idle look at once.
    ShowIdle(locker.get(), id);
    GameObject* lockerObject = locker.get();
    if (!lockerObject) co_return;
    GameObject* idleObject = lockerObject->Find("Idle");
    GameObject* rewardHolder = lockerObject->Find("Reward");
    // These are held as Refs because they are used again after the wait, when the objects behind
    // them may be gone.
    engine::Ref<SkeletonAnimation> idle =
        idleObject ? idleObject->GetComponent<SkeletonAnimation>() : nullptr;
    engine::Ref<SkeletonAnimation> reward =
        rewardHolder ? rewardHolder->GetComponentInChildren<SkeletonAnimation>(true) : nullptr;
    const LockerAnimation* clips = AnimationsOf(kind);
    if (!clips) engine::Log::Warning("No locker clips for reward kind {}", int(kind));

    // Without an idle skeleton or clips there is nothing to wait for, and the reward is shown at
    // once.
    if (idle && clips) {
        const engine::TrackEntry opening =
            idle->state.SetAnimation(0, clips->animationNM[0], false);
        co_await engine::WaitUntil([opening] { return !opening || opening.isComplete(); });
    }
    // The raw pointer from before the wait may be stale, so it is fetched again and the routine
    // stops if the locker is gone.
    lockerObject = locker.get();
    if (!lockerObject) co_return;

    GameObject* rewardParent = reward ? reward->gameObject()->parent() : rewardHolder;
    if (rewardParent) rewardParent->SetActive(true);
    if (clips) {
        // Clip 0 played once as the opening; clip 1 now loops on the locker and clip 2 on the
        // reward.
        if (idle) idle->state.SetAnimation(0, clips->animationNM[1], true);
        if (reward) reward->state.SetAnimation(0, clips->animationNM[2], true);
    }
    if (SkeletonAnimation* r = reward.get())
        engine::Tween::Property(r, 0.0f, kRewardFadeTime, SkeletonAlpha, SetSkeletonAlpha);

    // The coins start at the reward's skeleton if there is one, else at its holder, else at the
    // locker.
    engine::Transform* from = reward         ? reward->transform()
                              : rewardParent ? rewardParent->transform()
                                             : lockerObject->transform();
    // Kinds start at 1 and templates at 0, so Diamond, 3, asks for 40 coins from template 2.
    if (Vaultrix_CoinEffect* coins = coinEffect.get())
        coins->SpawnCoinEffect(from, coins->transform(),
                               kind == Vaultrix_Reward_Enum::Diamond ? kManyCoins : kFewCoins,
                               kCoinSpread, int(kind) - 1);

    if (GameObject* amountTemplate = rewardTemplate.get()) {
        GameObject* label =
            engine::Instantiate(amountTemplate, rewardParent ? rewardParent : lockerObject);
        // The label is active but has scale zero, which hides it until the delayed tween below
        // makes it grow, with a slight overshoot from OutBack.
        label->transform()->SetLocalPosition({0, 0, 0});
        label->transform()->localScale = {0, 0, 0};
        label->SetActive(true);
        if (auto* text = label->GetComponentInChildren<engine::Text>(true))
            text->SetText("+" + GlobalUtils::F2(amount));
        engine::Tween::Scale(label->transform(), kAmountScale, kAmountGrowTime)
            .SetDelay(kAmountDelay)
            .SetEase(engine::Ease::OutBack);
    }
    AddToTotal(amount);
}

void Vaultrix_BonusGame::AddToTotal(float amount) {
    totalCount_.Add(this, amount);
    // The running total is kept in totalCount_ and sum is a copy overwritten on each add, so a
    // change made to sum alone would be lost.
    sum = float(totalCount_.total());
}

// ---- finish and collect ----

void Vaultrix_BonusGame::FinishGame() {
    engine::Log::Info("Time Cleared");
    if (!gameStarted) return;
    // The flag drops before the kit is called, so a repeated or nested call returns above and
    // Finish is not asked twice.
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void Vaultrix_BonusGame::OnCollectButtonPressed() {
    if (GameObject* popup = collectRewardPopupObj.get()) popup->SetActive(false);
}

void Vaultrix_BonusGame::CollectGameToken() {
    engine::Log::Info("Collect Game Token");
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

}  // namespace client::vaultrix
