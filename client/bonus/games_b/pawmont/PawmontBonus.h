#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class BonusForceFinishTimer;
class PawmontCoinEffect;
}  // namespace client

namespace client::pawmont {

inline constexpr const char* kPawmontTemplate = "BonusGames/Pawmont";

class HelpPanelHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<HelpPanelHandler> instance;

    // The tap gate: a dig may start only while it is open.
    bool isGameStarted = false;
    engine::Ref<engine::GameObject> closeTimer;

    void OnCloseButtonClick();

  protected:
    void Awake() override { instance = this; }
    void OnEnable() override;
};

class ScoreController : public engine::Behaviour {
  public:
    static inline engine::Ref<ScoreController> instance;

    engine::Ref<PawmontCoinEffect> coinEffect;
    engine::Ref<engine::GameObject> obj_ScoreText;

    void ScoreAnimationHandler(float score, engine::Vec3 position, engine::Transform* parent);

  protected:
    void Awake() override { instance = this; }
};

// The depth row of a dig spot.
enum class Row { None, Near, Mid, Far };

class TapController;

// One dig spot: a press lifted on it sends the dog there.
class CrossTap : public engine::Behaviour {
  public:
    bool isTapped = false;
    bool isDistanceFar = false, isDistanceMid = false, isDistanceNear = false;
    engine::Vec3 offsetOfDig, offsetOfDust;

    Row row() const;
    void OnTap();

  private:
    engine::Routine DogStateChange();
    void DiggedSoilHandle();
    void CoinParticleHandle(float reward);
};

// The dog dig bonus: a dig per chance, the server's total split over the digs, one of them
// empty at most; the finish pop-up shows the server's total.
class TapController : public engine::Behaviour {
  public:
    static inline engine::Ref<TapController> instance;

    int maximumTapCount = 0;
    int tapCount = 0;
    int decreasingTapCount = 0;
    float totalTokens = 0;
    std::vector<float> gameTokenRewardList;
    std::vector<int> tapCountList;
    float scoreInBox = 0;
    float finalScore = 0;
    bool isBonusFinished = false;
    bool gameStarted = false;

    engine::Ref<engine::SkeletonAnimation> dog;
    engine::Ref<engine::GameObject> diggedSoil, garbageObj, dustObj, trailObj;
    engine::Ref<engine::GameObject> parentObject;
    engine::Ref<engine::Transform> endPos, dogSittingPos;
    engine::Ref<engine::GameObject> bonusFinishPopUp;
    engine::Ref<engine::Text> txt_TokenToShow, txt_ChancesToShow;
    engine::Ref<engine::Transform> spots;
    engine::Ref<BonusForceFinishTimer> closeTimer;
    engine::Ref<BonusKit> bonusKit;
    // Pixels above a spot where the dog digs, per row; the dog's scale there.
    float offsetInY = 60, offsetMidY = 50, offsetFarY = 40;
    engine::Vec3 dog_diggingScale{1, 1, 1}, dog_diggingMidScale{0.85f, 0.85f, 1},
        dog_diggingFarScale{0.7f, 0.7f, 1}, dog_SittingScale{1, 1, 1};

    void RewardManagement();
    static std::vector<int> getRandomUniq(int range);
    void FinishBonus();
    void CollectGameToken();
    void UpdateScoreUI(float score);
    void ShowTextInScorebox(float tokens);
    void ShowTextInChanceBox(int chance);
    float RowOffset(Row row) const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

engine::GameObject* BuildPawmontBonus();

}  // namespace client::pawmont
