#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class Timer;
}  // namespace client

namespace client::fruzzle {

inline constexpr const char* kFruzzleTemplate = "BonusGames/Fruzzle";

class FruzzleBonusController;

class JarScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> JarPoint;
    engine::Ref<engine::Image> JarfillImage;
    engine::Ref<engine::Text> percentText;
    float tofill = 0;

    void Fill(float val);
};

// A fruit on a turning holder: the knife's collider slices it once.
class Fruit : public engine::Behaviour, public engine::ITriggerHandler2D {
  public:
    engine::Ref<engine::GameObject> fruitAnimation;
    engine::Ref<engine::GameObject> SliceObjectsT;
    engine::Ref<engine::Transform> FruitSpriteT;
    float sliceAnimTime = 0.2f;
    float percentage = 0.2f;
    engine::Color clr{1, 1, 1, 1};
    engine::Vec3 initialRotation;
    bool sliced = false;

    void Slice();
    void EnableSliceParts();
    void OnTriggerEnter2D(const engine::Contact2D& other) override { Touched(other); }
    void OnTriggerStay2D(const engine::Contact2D& other) override { Touched(other); }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Touched(const engine::Contact2D& other);
};

class FruitHolderScript : public engine::Behaviour {
  public:
    float fruitRotaionSpeed = 90;

    void InitRotation();

  protected:
    void Start() override { InitRotation(); }
    void OnDisable() override;
};

class KnifeScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> knifeModel;
    engine::Ref<engine::GameObject> trail;
    // Screen pixels here: the throw crosses the fruit in one second.
    float throwDistance = 1400;
    float throwSpeed = 1400;
    float knifeRotationSpeed = 20;
    bool readyForThrow = false;

    void Throw();
    std::string IdleId() const;
};

// The knife and fruit bonus: three knives, a count-down, and the share of fruit sliced picks
// the server's option.
class FruzzleBonusController : public engine::Behaviour {
  public:
    static inline engine::Ref<FruzzleBonusController> Instance;

    engine::Ref<JarScript> JarObject;
    engine::Ref<engine::Transform> KnifeSpawnPoint;
    engine::Ref<engine::GameObject> knifePrefab;
    engine::Ref<engine::GameObject> congratulationPopUp;
    bool gameStarted = true;
    engine::Ref<engine::GameObject> PercentageIncrementText;
    engine::Ref<engine::GameObject> tutorialText;
    float remainFruitPercent = 100;
    engine::Ref<engine::Text> chanceText;
    engine::Ref<engine::Text> chanceDecrementText;
    engine::Ref<Timer> timerModule;
    engine::Ref<KnifeScript> currentKnife;
    int chances = 3;
    engine::Ref<BonusKit> bonusKit;

    // The option index of a share of fruit sliced: floor(sliced% x options / 100), within
    // the options.
    static int OptionIndex(float remainFruitPercent, int optionCount);

    void InitGame();
    void SpawnKnife();
    void ThrowKnife();
    void UpdateChanceUI();
    void ChanceAnimation();
    void SpawnAnimationText(engine::Vec3 position, float percent, engine::Color clr);
    void FinishGame();
    void CollectGameToken();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

engine::GameObject* BuildFruzzleBonus();

}  // namespace client::fruzzle
