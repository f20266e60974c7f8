#pragma once

#include <vector>

#include "client/bonus/frame/ChanceCounter.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}

namespace client::fangmoor {

inline constexpr const char* kFangmoorTemplate = "BonusGames/Fangmoor";

struct NocturnBonusJSON {
    std::vector<float> gameTokenRewardsList;
    int tapChances = 0;
};

class NocturnBonusChanceModule : public ChanceCounter {
  public:
    engine::Ref<engine::Text> chanceText;

    // No chance left hides the counter.
    void UpdateUI() override;
    // The counter's words for a number of chances.
    static std::string ChanceWords(int chances);
};

class NocturnBonusScoreModule : public engine::Behaviour {
  public:
    float score = 0;
    engine::Ref<engine::Text> scoreText, scoreTextOutLine;

    void UpdateScoreUI();

  protected:
    void Start() override { UpdateScoreUI(); }
};

class NocturnBonusItem : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> closeCoffin, openCoffin, openCoffinParticle;
    engine::Ref<engine::ParticleSystem> smoke;
    engine::Ref<engine::Text> gtAmountText;
    bool itemClaimed = false;

    void OpenCoffin();
    void GTAnimation(float gt);
    void CoffinAnimation();

  private:
    engine::Routine OpenCoffinCoroutine(int chIndex);
};

// The coffin pick bonus: a pick per chance, each revealing a piece of the server's total
// from the end of the split, counted at the tap and shown 0.7 s later.
class NocturnBonusController : public engine::Behaviour {
  public:
    static inline engine::Ref<NocturnBonusController> Instance;

    std::vector<engine::Ref<NocturnBonusItem>> coffinList;
    bool gameStarted = false;
    bool bonusInitialized = false;
    engine::Ref<engine::Transform> points;
    engine::Ref<engine::GameObject> itemPrefab;
    engine::Ref<NocturnBonusScoreModule> scoreModule;
    engine::Ref<NocturnBonusChanceModule> chanceModule;
    engine::Ref<engine::GameObject> winPanels;
    engine::Ref<BonusKit> bonusKit;
    NocturnBonusJSON bonusData;

    void InitGame();
    void ClaimReward(NocturnBonusItem* bItem, int Ch_Index);
    void gameFinish();
    void CollectGameToken();

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine RandomCoffinAnimation();
    engine::RoutineHandle shaking_;
};

engine::GameObject* BuildFangmoorBonus();

}  // namespace client::fangmoor
