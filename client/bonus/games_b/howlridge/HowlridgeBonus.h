#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class CanvasGroup;
class Image;
class Joystick;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class BonusForceFinishTimer;
class Progress;
}  // namespace client

namespace client::howlridge {

inline constexpr const char* kHowlridgeTemplate = "BonusGames/Howlridge";
// The play field's world unit in pixels: speeds, spreads and gravity are in units.
inline constexpr float kUnit = 100;

// A spray of small coins from a caught coin to the score; each one counts a point as it lands.
class HowlridgeCoinEffect : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> smallCoin;  // its children are alternative looks

    void SpawnCoinEffect(engine::Transform* spawnPoint, engine::Transform* toPoint,
                         int coinAmount, float spreadRadius);
};

class HowlridgeBonusDestroyCoin : public engine::Behaviour, public engine::ITriggerHandler2D {
  public:
    engine::Ref<engine::GameObject> coinDestroyParticle;
    bool isCollected = false;

    void OnTriggerEnter2D(const engine::Contact2D& other) override;

  private:
    void BreakUp();
};

class HowlridgeBonusGameManager;

// The wolf under the player's stick; it also drops the coins.
class WolfMovementController : public engine::Behaviour {
  public:
    std::string idleAnimationName = "idle", walkAnimationName = "walk",
                runAnimationName = "run", coinPickAnimationName = "pick";
    engine::Ref<engine::GameObject> coinTemplate;
    engine::Ref<engine::Joystick> stick;
    engine::Ref<engine::Transform> leftBorderTrans, rightBorderTrans;
    engine::Ref<engine::CanvasGroup> stickGroup;
    engine::Ref<HowlridgeBonusGameManager> manager;
    float speed = 7;  // units a second at full stick
    float idleRange = 0.2f;
    float runRange = 0.7f;
    std::string lastPlayedAnimation;
    engine::Vec3 faceScale;
    engine::Vec3 lastCoinPos;
    float alpha = 1;

    // The animation a stick value plays.
    std::string AnimationFor(float h) const;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Play(const std::string& name);
    engine::Routine DropCoins();
};

class HowlridgeBonusGameManager : public engine::Behaviour {
  public:
    static inline engine::Ref<HowlridgeBonusGameManager> instance;

    engine::Ref<engine::Text> scoreText;
    engine::Ref<HowlridgeCoinEffect> coinEffect;  // with a "Point" child
    engine::Ref<engine::Transform> coinSpawnPoint;
    engine::Ref<Progress> progressScript;
    engine::Ref<BonusForceFinishTimer> timer;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::GameObject> congratulationPopUp;
    engine::Ref<BonusKit> bonusKit;
    int currentScore = 0;
    std::vector<engine::Ref<engine::Rigidbody2D>> coins;
    bool gameStarted = false;
    int durationSeconds = 0;

    void StartGame();
    void FinishGame(float waitTime);
    void CoinCollectManage();
    void OnGotItButtonClick();
    int Tier() const;

  protected:
    void Awake() override;
    void Start() override;
};

engine::GameObject* BuildHowlridgeBonus();

}  // namespace client::howlridge
