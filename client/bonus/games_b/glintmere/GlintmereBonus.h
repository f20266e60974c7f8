#pragma once

#include <string>
#include <vector>

#include "client/bonus/frame/ChanceCounter.h"
#include "client/bonus/frame/LabelCountUp.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}

namespace client::glintmere {

inline constexpr const char* kGlintmereTemplate = "BonusGames/Glintmere";

// The amounts of the digs, filled at the start from the server's total.
struct DigJSON {
    std::vector<float> gameTokenRewardsList;
    int tapChances = 0;
};

class DigChanceModule : public ChanceCounter {
  public:
    engine::Ref<engine::Text> chanceText;

    void UpdateUI() override;
};

class DigScoreModule : public engine::Behaviour {
  public:
    float score = 0;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> scoreTextOutLine;  // optional
    engine::Ref<engine::GameObject> gemsSprite;  // with an Image
    engine::Ref<engine::ParticleSystem> shinyStar;

    // Counts the shown score up by the amount, after a short wait.
    void IncreaseScore(float increasedBy);
    void DecreaseScore(float decresedBy);
    void ResetScore();
    void UpdateScoreUI();
    void ScoreAnimation();
    int getGTByGems() const { return int(score) * 10; }

  protected:
    void Start() override { UpdateScoreUI(); }
};

// Gems that spread from a box and jump into the score.
class DigCoinEffect : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Gemprefab;  // each child one look
    engine::Ref<DigScoreModule> scoreModule;

    void SpawnCoinEffect(engine::Transform* spawnPoint, engine::Transform* toPoint,
                         int coinAmount, float spreadRadius);
};

// The winch's rope: shoots its hook down to a dig in a wave that straightens, then winds back.
class Rope : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;  // the hook end; its first child swings
    engine::Ref<engine::Transform> from;    // the winch
    engine::Ref<engine::Transform> Hook;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::SkeletonAnimation> pullyAnimation;
    int resolution = 20;
    int waveCount = 2;
    int wobbleCount = 3;
    float animSpeed = 2;
    engine::Vec3 defaultToPos;
    bool hasCreatedRope = false;
    engine::Ref<engine::Transform> swingPoint;

    void CreateRope(engine::Vec3 position);
    void SetPoints(engine::Vec3 position, float percent, float angle);
    static engine::Vec3 RotatePoint(engine::Vec3 point, engine::Vec3 pivot, float angle);
    static float LookAtAngle(engine::Vec3 v);
    void IdleHook();
    void swingHook();
    void UpdateHookTransform(int index1, int index2);

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Routine AnimateRope(engine::Vec3 position);
    engine::Routine DestructRope(float delay);
};

class DigController;

// One dig spot: a box that cracks open and shows its amount.
class DigItem : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> gtAmountText;
    engine::Ref<engine::SkeletonAnimation> boxAnim;
    std::string idle = "idle", open = "open", collect = "collect", openIdle = "openIdle";
    bool itemClaimed = false;
    engine::Ref<DigController> controller;

    void OpenGemTresure();
    void GTAnimation(float gt);
    // The tap: one dig at a time.
    void OnTap();

  protected:
    void Start() override;

  private:
    engine::Routine ClaimRewardCoroutine();
};

class DigWinPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::Text> tokenText;
    engine::Ref<DigController> controller;

    void OnCollectButtonClick();

  protected:
    void OnEnable() override;
};

// The gem dig bonus: a dig per chance, each taking one piece of the server's total from the
// end of the split, then one close and the win panel with the server's total.
class DigController : public engine::Behaviour {
  public:
    static inline engine::Ref<DigController> Instance;

    bool gameStarted = true;
    bool digInitialized = false;
    engine::Ref<engine::Transform> points;
    engine::Ref<engine::GameObject> itemPrefab;
    engine::Ref<DigScoreModule> scoreModule;
    engine::Ref<DigChanceModule> chanceModule;
    engine::Ref<Rope> rope;
    engine::Ref<DigCoinEffect> gemEffect;
    engine::Ref<engine::GameObject> winPanels;
    engine::Ref<engine::GameObject> tutorialPanels;
    engine::Ref<engine::GameObject> crackLockParticle;
    engine::Ref<BonusKit> bonusKit;
    DigJSON bonusData;

    void InitGame();
    void ParseJsonData();
    void ClaimReward(DigItem* bItem);
    void gameFinish();
    void CollectGameToken();
    void PlayCrackLockParticle(engine::Vec3 position);
    // The server's total, as the win panel shows it.
    float ServerTotal() const;

  protected:
    void Awake() override;
    void Start() override;
};

engine::GameObject* BuildGlintmereBonus();

}  // namespace client::glintmere
