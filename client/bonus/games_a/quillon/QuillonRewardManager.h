#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusRewardRecords.h"
#include "client/bonus/games_a/quillon/QuillonAnimations.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace client {
class BonusKit;
}

namespace client::quillon {

const char* RewardName(RewardId id);
const char* GetRewardAnimationName(RewardId id);

// The door bonus: one stage per chance, one door a stage. Behind it stands the stage's
// entry of a plan drawn at the start: a reward whose prize flies to its tag in the price
// list and adds to the tokens, or a zombie that pays nothing. The prizes are in proportion
// to the rewards' ids and add up to the server's total.
class RewardManager : public engine::Behaviour {
  public:
    static inline engine::Ref<RewardManager> instance;
    static constexpr int kMaxStages = 10;
    static constexpr float kPopupDelay = 1.5f;

    float totalToken = 0;
    int totalNumberOfStage = 0;
    int CurretStage = 0;
    float currentGt = 0;
    std::array<float, 7> multiplierIndex{0, 1, 2, 3, 4, 5, 6};
    std::vector<int> itemList;
    std::vector<float> dividedTokens;
    std::vector<PossibleRewardData> rewardData;
    bool isTapActive = true;
    bool gameStarted = true;

    std::vector<engine::Ref<engine::GameObject>> sloats;
    // One tag per reward 1 to 6, in that order.
    std::vector<engine::Ref<PriceTagItem>> priceListItems;
    engine::Ref<engine::Text> gtText, chnaceText, tutorialText;
    engine::Ref<RewardFeedBackAnimation> rewardFeedBackAnimation;
    engine::Ref<FeedBackBounceAnimation> feedBackAnimation;
    engine::Ref<StageTextAnimation> stageTextAnimation;
    engine::Ref<UIRedImageAnimation> redImageAnimation;
    engine::Ref<BonusKit> bonusKit;

    // The plan's reward ids for n stages: never only zombies; without a zombie and with two
    // stages or more, one is forced 49 times in 100.
    static std::vector<int> DrawPlan(int stages);
    // The price a tag shows: the first stage's prize of that reward, or a decoy within half
    // and one and a half times the total.
    float IsRewardAreSelected(RewardId id) const;

    void OnSloatTap(engine::GameObject* sloat);
    void gameFinish();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SetUi();
    PriceTagItem* GetPriceItem(RewardId id) const;
    engine::Routine StageChangeWithDelay();
    engine::Routine DoorShake();
};

}  // namespace client::quillon
