#pragma once

#include <array>
#include <cstdint>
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
}

namespace client::hivora {

enum class RewardType : int32_t { None = 0, Bee = 1, Fire = 2, Multiplier = 3 };
const char* RewardName(RewardType type);

// Lays out a comb of hexagonal cells: x columns, y rows, odd rows shifted by half a cell, the
// first column's even rows left out; then centres the comb where its content stood.
class HexGrid : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> spawnThis;
    engine::Ref<engine::GameObject> content;
    int x = 5, y = 5;
    float radius = 0.5f;
    bool useAsInnerCircleRadius = true;
    float offsetX = 0, offsetY = 0;

    engine::Vec2 HexOffset(int i, int j) const;
    // The cells, named Cell_1 .. in layout order; with the defaults 22 of them.
    void Layout();

  protected:
    void Awake() override { Layout(); }
};

// The two-stage comb: each tap in stage one shows the next of a hidden sequence of bees
// (their value adds to the score) and fires (a life is lost); the last fire moves the game
// to the second comb, where one tap shows the multiplier. Every bee comes before the last
// fire, so the score times the multiplier is always the server's total.
class HivoraBonusController : public engine::Behaviour {
  public:
    static inline engine::Ref<HivoraBonusController> Instance;
    static constexpr int kMaxBees = 9;
    // Lives beside the most bees that the 22 cells of the first comb hold.
    static constexpr int kMaxLives = 22 - kMaxBees;
    static constexpr float kPopupDelay = 4;

    int chances = 3;
    int maxChance = 0;
    int multiplier = 1;
    float beeValue = 0;
    float multiplierToken = 0;
    int multiplierChance = 1;
    float totalToken = 0;
    size_t rewardIndex = 0;
    std::vector<RewardType> rewardList;
    std::array<engine::Ref<engine::GameObject>, 2> gameStageList;
    int stageIndex = 0;
    bool switchingStage = false;
    bool gameStarted = true;

    engine::Ref<engine::GameObject> healthParent;
    engine::Ref<engine::Text> scoreText, beeValueText, multiAnimation;
    engine::Ref<BonusKit> bonusKit;

    static bool IsPrime(int n);
    // The hidden contents of stage one for the given lives and bees: the bees and all fires
    // but one in a random order, then the last fire.
    static std::vector<RewardType> RewardSequence(int lives, int bees);

    void OnCellTap(engine::GameObject* cell);
    void FinishGame();
    double newScore() const { return score_.total(); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void InitGame();
    void HookCells(engine::GameObject* stage);
    void ClaimReward(engine::GameObject* cell, RewardType type);
    void DecreaseHealth();
    void UpdateHealthUI();
    void ShakeComb(int stage);
    engine::Routine SwitchStage();

    std::vector<engine::Ref<engine::GameObject>> claimed_;
    int bees_ = 0, beesFound_ = 0;
    LabelCountUp score_;
};

}  // namespace client::hivora
