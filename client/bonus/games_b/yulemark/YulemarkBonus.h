#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class BoxSpriteButton;
}  // namespace client

namespace client::yulemark {

inline constexpr const char* kYulemarkTemplate = "BonusGames/Yulemark";
// The game's world unit in pixels: the extra boxes' hops are in units.
inline constexpr float kUnit = 100;

struct Reward {
    float GameTokens = 0;
    int NoOfGiftBox = 0;
};

// A counter text of the per-pick panel.
class ScoreCounterAnimScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> mainText;
    int score = 0;
};

// The panel of one pick: what it gave, with the touch pad off meanwhile; then the finish
// check.
class WinPanelScript : public engine::Behaviour {
  public:
    engine::Ref<ScoreCounterAnimScript> giftBoxText, gameTokensText;
    engine::Ref<engine::GameObject> giftBoxObject, gameTokensObject;

    engine::Routine AddWinRewardsIEnumerator(float _gameTokens, int _noOfGiftBox);
    void CloseWinPanel();
};

// One gift box.
class RewardGiftItemScript : public engine::Behaviour {
  public:
    bool isClicked = false;
    Reward reward;
    float gameTokens = 0;
    engine::Ref<engine::SkeletonAnimation> boxOpenObject;
    engine::Ref<engine::Text> winTextEffectGt, extraTapWinText;
    engine::Ref<engine::GameObject> rewardObject, tapBoxObjectL, tapBoxObjectR;

    void ClickButton();
    void OpenExtraTapBox(engine::GameObject* box, engine::Vec3 localPosition);
    void OpenBoxClick(const std::string& AnimName);
    void DisableButtonClick();
    void GetBoxAndRewardRefs();

  protected:
    void Start() override;

  private:
    void FloatAmount();
    void FloatExtraChances();
    void Landed(engine::GameObject* box);
};

// The gift box pick: a pick per chance, the amounts in split order; in some rounds one of
// the first three picks also releases two extra boxes that add two chances.
class YulemarkBonusManager : public engine::Behaviour {
  public:
    static inline engine::Ref<YulemarkBonusManager> instance;

    int totalChance = 0;
    float gameTokens = 0;
    std::vector<float> tokenRewardList;
    int counter = 0;
    bool isTwoGiftBoxAvailable = false;
    int rewardCunter = 0;
    int getGiftBox = 0;
    bool isAnimationRunning = false;
    bool gameStarted = true;
    float mainTokenReward = 0;
    // The extra-box draw wins above this, out of [0, 100).
    int extraBoxDrawAbove = 60;
    engine::Ref<engine::Text> chanceText, gameTokensText, messageText;
    engine::Ref<WinPanelScript> winPanel;
    engine::Ref<engine::GameObject> finalWinPanel;
    engine::Ref<engine::GameObject> extraTapGiftBox;
    std::vector<engine::Ref<RewardGiftItemScript>> rewardGiftItemScriptList;
    std::vector<engine::Ref<engine::GameObject>> artifactsObjects;
    engine::Ref<BonusKit> bonusKit;

    void FinishGame();
    void UpdateChances();
    void OpenFinalWin();
    void DisableAllButtons();

    // The extra boxes in the air; a finish check that falls meanwhile waits for the landing.
    void FlightStarted() { ++flightsInAir_; }
    void FlightLanded();
    void SkipFinishCheck() { finishCheckSkipped_ = true; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void PlaceArtefacts();
    engine::Routine StartBoxes();
    int flightsInAir_ = 0;
    bool finishCheckSkipped_ = false;
};

engine::GameObject* BuildYulemarkBonus();

}  // namespace client::yulemark
