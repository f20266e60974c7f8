#pragma once

#include <string>
#include <vector>

#include "client/bonus/frame/ChanceCounter.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class Image;
class ParticleSystem;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class ForceFinishButtonTimer;
class Progress;
class Timer;
}  // namespace client

// The Contrabo slot's timed sorting game: gold bars and diamonds ride a belt and the player
// throws the oldest into the left or the right bucket. Correct throws fill the progress
// bar, whose tier picks the option sent to the server; three misses or the server's time
// end the round.
namespace client::contrabo {

enum class TresureType { None = 0, Gold = 1, Diamond = 2 };

// "Gold", "Diamond", or empty.
const char* TresureWord(TresureType type);

class TresureBucket;

class GoldDiamondScript : public engine::Behaviour {
  public:
    TresureType tresureType = TresureType::None;
    bool Collected = false;
    bool isOnBelt = false;
    std::string moveTweenId, jumpTweenId, animTweenId, scaleTweenId;
    bool isTweenPaused = false;
    float tweenPauseTime = 0.5f;

    // Along the spawn point's way points in `speed` seconds, growing as it comes.
    void Move(engine::Transform* point, float speed);
    void JumpTo(TresureBucket* bucket, float speed);
    void FadeOut();
    bool PathPaused() const { return isTweenPaused; }

  private:
    void OnPathStep();
    void Lost();
    engine::Image* Picture() const;

    engine::TweenHandle path_;
};

class TresureBucket : public engine::Behaviour {
  public:
    TresureType tresureType = TresureType::Gold;
    engine::Ref<engine::Transform> bucketPoint;
    engine::Ref<engine::ParticleSystem> consumeItemParticle;
    engine::Ref<engine::Text> scoreIncrementText;
    engine::Ref<engine::GameObject> tresureGold, tresureDiamond;
    engine::Ref<engine::Transform> sclAnimation;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Vec3 defalultScale{1, 1, 1};

    void Consume();
    void ScoreIncrementEffect(int result);

  protected:
    void Start() override;
};

// The hearts: "k/on" under healthUiParentT lights while k lives are left.
class ContraboChanceModule : public ChanceCounter {
  public:
    engine::Ref<engine::Transform> healthUiParentT;
    engine::Ref<engine::GameObject> heartBreakParticle;

    ContraboChanceModule() { count = maxCount; }
    void UpdateUI() override;

  protected:
    // The lost heart breaks.
    void OnLose(int by) override;
};

class ContraboScoreModule : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> scoreText, scoreTextOutLine;
    float score = 0;

    void UpdateScoreUI();
    void ScoreAnimation();
    void IncreaseScore(float by);
    void DecreaseScore(float by);
    void ResetScore();
};

// The start count-down after the tutorial: clears the rules force close, counts 3, 2, 1,
// then starts the clock and the belt.
class IntroductionPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text, textOutline;

  protected:
    void OnEnable() override;

  private:
    engine::Routine CountDown();
    engine::Routine Step(std::string words);
};

class StashrunController : public engine::Behaviour {
  public:
    static inline engine::Ref<StashrunController> Instance;

    engine::Ref<engine::SkeletonAnimation> aeroPlaneSkeletonAnim, conveyorBeltSkeletonAnim;
    engine::Ref<engine::GameObject> diamondTemplate, goldTemplate;
    engine::Ref<engine::Transform> points;
    engine::Ref<ContraboChanceModule> healthModule;
    engine::Ref<ContraboScoreModule> scoreModule;
    engine::Ref<Timer> timerModule;
    engine::Ref<Progress> progress;
    engine::Ref<engine::GameObject> introPanelUI;
    engine::Ref<engine::GameObject> finishPopup;
    engine::Ref<engine::Text> tutorialText;
    engine::Ref<engine::GameObject> splatParticle;
    engine::Ref<engine::ParticleSystem> gameFinishParticle;
    engine::Ref<engine::GameObject> leftButton, rightButton;
    engine::Ref<TresureBucket> buckets[2];
    engine::Ref<ForceFinishButtonTimer> forceFinishTimer;
    engine::Ref<BonusKit> bonusKit;

    float spawningTime = 5;
    float jumpSpeed = 0.5f;
    float moveSpeed = 2;
    float incSpeedEveryCount = 5;
    float incSpeedBy = 0.1f;
    int scoreSeed = 500;
    bool hasTutorial = true;
    int tutorialCount = 0;

    bool gameStarted = false;
    bool pauseGame = false;
    bool gameInitialized = false;
    float defaultSpawnTime = 5;
    int incSpeedCount = 0;
    std::vector<engine::Ref<GoldDiamondScript>> tresureItems;
    bool apiCalled = false;
    // What the finish shows: "congratulation", "consolation" or "timeup".
    std::string finishPanel;

    static constexpr int kMaxScore = 5000;
    // World units of the game's motions, in canvas pixels.
    static constexpr float kUnit = 100;

    void OnLeftButtonClick() { OnButtonClick(true); }
    void OnRightButtonClick() { OnButtonClick(false); }
    void MoveToBaseGame();
    TresureBucket* GetBucket(bool isLeft) const;
    int CheckItemScore(TresureBucket* bucket, GoldDiamondScript* item);
    void ItemLost(GoldDiamondScript* item);
    // The item's path paused in the tutorial: the hint for it.
    void ShowHint(const GoldDiamondScript& item);
    void SpawnGoldDiamond();
    void FinishGame(float waitTime);
    // The finish screen: the chances ran out with the clock running, or the time ran out.
    // The consolation shows only at exactly three correct throws' worth.
    static const char* FinishPanelOf(bool timerRunning, float score, int scoreSeed);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void OnButtonClick(bool isLeft);
    void DrawBuckets();
    void EndTutorial();
    void ChooseFinishPanel();
    engine::GameObject* Child(const engine::Ref<engine::GameObject>& button,
                              const char* name) const;
    engine::Routine StartSequence();
    engine::Routine FinishSequence(float waitTime);

    bool finishStarted_ = false;
};

}  // namespace client::contrabo
