#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/records/bonus/BonusGameRecords.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class ButtonScript;
class FadeInFadeOut;
}  // namespace client

namespace client::calavra {

inline constexpr const char* kCalavraTemplate = "BonusGames/Calavra";
inline constexpr int kBoxes = 5;

// The boxes' labels before they open, from a text of the scene.
struct RewardsObj {
    std::vector<int32_t> GameTokenRewardsList;
};
// The amounts the boxes hold until the server's split replaces them.
struct WinRewardsObj {
    std::vector<int32_t> WinGameTokenRewardsList;
};
CASINO_RECORD(RewardsObj, GameTokenRewardsList)
CASINO_RECORD(WinRewardsObj, WinGameTokenRewardsList)

class BoxScript : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> boxOpenAnimation;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::GameObject> raysObject;
    float currentCoinValue = 0;
    engine::Ref<engine::GameObject> blastParticleObject;
    bool isOpen = false;
    engine::Ref<ButtonScript> button;

    // One pick.
    void RewardsBoxClick();
    // The box takes no more picks.
    void Lock();

  protected:
    void Update() override;
};

// The box pick: a pick per chance, each showing its piece of the server's total and adding it
// to the counter; after the last the round closes and the pop-up shows the server's win.
class ClvBonusDataHelper : public engine::Behaviour {
  public:
    static inline engine::Ref<ClvBonusDataHelper> instance;

    int currentRewardsCounter = 0;
    std::vector<engine::Ref<engine::GameObject>> boxCounterList;  // chance markers
    std::vector<float> winTokenRewardsList;
    std::vector<engine::Ref<BoxScript>> rewardsbuttonList;  // boxes not yet opened
    engine::Ref<engine::GameObject> confettiObject;
    engine::Ref<engine::GameObject> pickupPopupObject;
    engine::Ref<engine::Text> winGameTokentext;
    engine::Ref<engine::GameObject> winPopupObject;
    float mainGameTokens = 0;
    std::string gameTokenRewardsJsonData, winGameTokenRewardsJsonData;
    RewardsObj rewardsObj;
    WinRewardsObj winrewardsObj;
    engine::Ref<engine::Text> pickText;
    std::vector<std::string> convertTextValueList = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE"};
    bool gameStarted = true;
    engine::Ref<BonusKit> bonusKit;

    // "PICK ANY ", the count in words, " OF FIVE".
    std::string PickText(int amounts) const;
    // The counter's plain number: no trailing zeros.
    static std::string PlainNumber(double amount);

    void UpdateGameTokens(float gameTokens);
    void GameFinish();
    void UpdateChancesCounter(int counter);
    void FinalResponseFromServer(const CloseBonusGame::Response& resObj);
    void OpenWinPanel();
    void ActiveConfettiObject();
    // The hint fades out at the first press, on a box or anywhere else.
    void FadeOutHint();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine FillRewards();
    engine::Ref<FadeInFadeOut> hint_;
};

engine::GameObject* BuildCalavraBonus();
void RegisterCalavraBonus();

}  // namespace client::calavra
