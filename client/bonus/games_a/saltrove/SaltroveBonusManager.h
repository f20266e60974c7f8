#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/bonus/frame/LabelCountUp.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace client {
class BonusKit;
class RingObjectScript;
}  // namespace client

namespace client::saltrove {

// The ring-toss bonus: a tap on a bucket throws the ring onto it, the bucket dissolves into
// a beach item with its share of the server's total, five stars fly to the score and the
// total counts up. The shares follow fixed weights of the items drawn, all different. When
// the tosses are used the untouched buckets turn grey and the round closes on the server.
class SaltroveBonusManager : public engine::Behaviour {
  public:
    static inline engine::Ref<SaltroveBonusManager> instance;
    static constexpr int kItemKinds = 6;
    static constexpr int kFrontGroup = 3;
    static constexpr float kPopupDelay = 2;
    static constexpr int kStarsPerToss = 5;

    engine::Ref<engine::Text> chancesText, tokensText;
    engine::Ref<RingObjectScript> ringObject;
    engine::Ref<engine::GameObject> starObject, starTargetPoint;
    std::vector<engine::Vec3> transPositionList;
    std::vector<engine::Ref<engine::GameObject>> bucketItemList;
    std::array<int, 3> rotationArray{0, -5, -10};
    std::array<float, kItemKinds> multiplierIndex{3.5f, 3.2f, 3.0f, 2.5f, 2.0f, 1.0f};
    std::array<const char*, kItemKinds> itemAnimName{"Win Coins", "Win Bangles", "Win necklesh",
                                                     "Win Tin",   "Win spects",  "Win Sail"};
    std::vector<int> itemList;
    std::vector<float> dividedTokens;
    float totalToken = 0;
    int tapChnaces = 0, tapCounter = 0;
    bool isAnimRunning = false;
    bool gameStarted = true;
    engine::Ref<engine::GameObject> msgText, blackBg;
    engine::Ref<BonusKit> bonusKit;

    // Bound to every bucket's collider with the bucket.
    void OnBucketTap(engine::GameObject* bucket);
    void FinishGame();
    bool IsClicked(const engine::GameObject* bucket) const;
    bool IsGreyed(const engine::GameObject* bucket) const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SuffleList();
    engine::Routine Toss(engine::Ref<engine::GameObject> bucket, int n, float amount);
    void StarFlight(engine::GameObject* bucket, float amount);
    void GreyUntapped();
    void ScheduleShake(engine::Ref<engine::GameObject> bucket);

    std::vector<engine::Ref<engine::GameObject>> clicked_;
    std::vector<engine::Ref<engine::GameObject>> greyed_;
    LabelCountUp total_;
};

}  // namespace client::saltrove
