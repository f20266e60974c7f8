#pragma once

#include <string>
#include <vector>

#include "client/records/bonus/BonusGameRecords.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class BonusTapTarget;
}  // namespace client

namespace client::cloverkin {

inline constexpr const char* kCloverkinTemplate = "BonusGames/Cloverkin";
inline constexpr int kColourSlots = 7;
// The bags a round opens at most, whatever the server grants.
inline constexpr int kBagTaps = 3;

// The introduction: the character on its cloud, the rainbow and the bags; and the colour
// slots' amounts.
class StartingAnimationHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<StartingAnimationHandler> instance;

    std::vector<int> place;  // a random order of the colour slots 0 .. 6
    // The taps played: the server's chances, at most kBagTaps.
    int sessionCounter = 0;
    std::vector<float> devideTokenValueList;  // one piece of the total per tap
    engine::Ref<engine::SkeletonAnimation> cloverkinCharacter;
    engine::Ref<engine::Animation> rainBow, bags;
    engine::Ref<engine::SkeletonAnimation> helpNote, btnPlay;
    std::vector<engine::Ref<engine::Text>> texts;  // one per colour slot
    engine::Ref<BonusKit> bonusKit;

    void RandomPlaceGet();
    void DevideValueGot();
    // Every colour slot shows an amount: the pieces on the colours played, decoys from 100
    // to 300 on the others.
    void TextEnable(bool enable);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine StartAnim();
};

class TapOnBagLogic;

class BagTap : public engine::Behaviour {
  public:
    bool isTapped = false;
    engine::Ref<engine::SkeletonAnimation> skeletonAnim;
    engine::Ref<BonusTapTarget> box;
    engine::Ref<engine::Animation> anim_ScoreText;
    engine::Ref<engine::Text> amountText;
    engine::Ref<TapOnBagLogic> tapOnBagLogic;

    void OnTap();
    void TapOnParticularBag();
    void ChangeAnim();

  protected:
    void Awake() override;
};

class TapOnBagLogic : public engine::Behaviour {
  public:
    static inline engine::Ref<TapOnBagLogic> instance;

    int tapCount = 0;
    int chances = kBagTaps;
    bool gameStarted = true;
    std::vector<std::string> color;         // bag skins, one per colour slot
    std::vector<std::string> rainbow_Anim;  // rainbow clips, one per colour slot
    engine::Ref<engine::Text> txt_ChancesRemain;
    engine::Ref<engine::Animation> chancesRemainAnim;
    engine::Ref<engine::Text> txt_Score;
    engine::Ref<engine::Animation> txt_ScoreAnim;
    engine::Ref<engine::Animation> obj_BonusComplete, obj_FrontCloud, obj_AnimReference,
        obj_Rainbow;
    engine::Ref<StartingAnimationHandler> startingAnimHandle;
    engine::Ref<engine::GameObject> banner;  // the finish banner and its collect button
    engine::Ref<engine::SkeletonAnimation> banner_rewardCollection, btn_RewardCollection;
    engine::Ref<BonusKit> bonusKit;

    // The player's number of taps, as the counter reads.
    static std::string ChancesText(int chances);

    void OnTapOnBag();
    // The rainbow plays the colour slot's clip.
    void AnimCall(int slot);
    void FinishGame();
    void FinalResponseFromServer(const CloseBonusGame::Response& resObj);
    void BonusComplete();
    void OnClose();
    void OnBonusCompleteCloseButtonClick();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine RewardButtonArrivalAnimationHandle();
};

// The collect button on the finish banner: plays the banner out and goes back, once.
class CollectButtonPress : public engine::Behaviour {
  public:
    engine::Ref<engine::Animation> Anim_TextReward;
    engine::Ref<engine::SkeletonAnimation> bannerGraphic, buttonSkeletonGraphic;
    engine::Ref<BonusTapTarget> collider;
    engine::Ref<BonusKit> bonusKit;

    void OnTap();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine CollectionButtonClickHandle();
};

engine::GameObject* BuildCloverkinBonus();
void RegisterCloverkinBonus();

}  // namespace client::cloverkin
