#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace client {

namespace CloseBonusGame {
struct Response;
}

// Which bonus API chain serves a bonus entry.
enum class BONUS_TYPE : int32_t { NONE = 0, LUCK_BASED = 1, SKILL_BASED = 2, OTHER = 3 };

// The bridge between a slot scene and its bonus games: fetches a bonus entry's data, opens
// its game behind a transition, brings the base game back, and ends an abandoned bonus with
// its force-close timer. One per slot scene; the newest one is the scene's Instance().
class BonusGameLoader : public BonusGameLoaderInterface {
  public:
    // One entry of the scene's bonus list. Templates are engine::Resources paths; an empty
    // game template is an entry with no game to open yet.
    struct BonusGameData {
        std::string bonusGameCode;
        std::string bonusGameTemplate;
        BONUS_TYPE bonusType = BONUS_TYPE::NONE;
        std::string transitionTemplate;
    };
    using bonusGameDelegate = engine::Event<>;

    // The scene's loader, or null.
    static BonusGameLoader* Instance();

    // Raised when the data is in and the way in begins, and when the way back begins.
    static inline bonusGameDelegate OnBonusGameStarted;
    static inline bonusGameDelegate OnBonusGameEnd;

    // Scene settings.
    std::vector<BonusGameData> bonusGameList;
    std::vector<engine::Ref<engine::GameObject>> disableOnBonusLoad;
    // The object of the camera that renders the transition; shown only while one plays.
    engine::Ref<engine::GameObject> transitionCamera;
    // Resources path of the return pop-up shown after a forced close that credited a win.
    std::string weGotYouBackPopUp;
    float baseToBonusTime = 1;
    float transitionDestroyTime = 3;
    float bonusToBaseTime = 1;
    float transitionDestroyTime2 = 3;
    float restartBaseAfterSeconds = 20;
    float additionalLoadTimeForBonus = 0;
    bool enableAutoClose = true;

    // Round state.
    int CURRENT_BONUS_INDEX = -1;
    // Set while the entry's data has not arrived; the bonus API views clear it.
    bool waitForResponse = true;
    bool closeBonusWithConsolationPrice = true;
    engine::Ref<engine::GameObject> bonusGameGo;
    engine::Ref<engine::GameObject> transitionObj;
    bool InProgressBonusToBase = false;
    bool InProgressBaseToBonus = false;
    float fTime = 1;

    // The play time the bonus count-downs start from.
    float luckBasedBonusTime() const { return luckBasedBonusTime_; }
    // The force-close time a bonus game registers when its finish pop-up opens.
    float autoBackToBaseAfterTime() const { return autoBackToBaseAfterTime_; }

    int GetBonusGameIndex(const std::string& bonusGameCode) const override;
    void CallBonusGameAPI(int bIndex) override;
    bool BonusDataFailed() const override;
    // The bonus API views report a data request whose repeats are spent.
    void OnBonusDataFailed();
    void LoadBonusGame(int bonusIndex) override;
    int BonusGameCount() const override { return int(bonusGameList.size()); }
    bool HasBonusGameTemplate(int bonusIndex) const override;
    void RegisterForceCloseTimer(bool closeWithConsolationPrice, float forceCloseTime) override;
    void ClearForceCloseTimer() override;
    void StartPlayForceClose(float playSeconds) override;
    // The open game has reported the start of its play.
    bool playStarted() const { return playStarted_; }
    // Leaves the bonus; every bonus game calls it with 0 when the player collects.
    void BackToBaseGame(float additionalTime);

    // Exactly one close request per bonus session: true for the first caller of the current
    // session (GlobalData::gameFeaturePlaySessionId), false for every later one. The bonus
    // games and the forced close both ask before they send the close request.
    bool BeginBonusClose();

    // Steps of the round; the timed ones are also scheduled by these names.
    void ForceCloseBonusGameAfterTime();
    void ForceFinishBonusGame(double scoreVal);
    void LuckBased_BonusCloseResponse(const CloseBonusGame::Response& response);
    void SkillBased_BonusCloseResponse(const CloseBonusGame::Response& response);
    void ResumeBaseGame();
    void DestroyTransition();
    void EnableDisableObjects(bool isEnable);

  protected:
    void Awake() override;

  private:
    const BonusGameData* Entry(int index) const;
    engine::Routine LoadBonusGameRoutine(BonusGameData entry, float transitionTime,
                                         float destroyTime);
    engine::Routine BackToBaseGameRoutine(float transitionTime, float destroyTime);
    // A live transition of the current entry under the loader, replacing an older one.
    void ShowTransition(const std::string& transitionTemplate);
    // A pop-up of the slot that still waits for its start button goes with the forced close.
    static void HideSlotBonusPopups();
    // The option a forced close claims: the one the open game's play has reached, else the
    // first of the stored ids (which the caller has checked are there).
    std::string ForcedCloseOption() const;
    // Out of the bonus with nothing to claim: straight back to the base game.
    void ResumeWithoutReward();

    float luckBasedBonusTime_ = 120;
    float autoBackToBaseAfterTime_ = 20;
    bool playStarted_ = false;
    std::optional<std::string> closedSessionId_;
    std::optional<std::string> failedSessionId_;
    uint64_t luckCloseSubscription_ = 0;
    uint64_t skillCloseSubscription_ = 0;
};

}  // namespace client
