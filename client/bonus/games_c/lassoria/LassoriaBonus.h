#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class LineRenderer;
class SkeletonAnimation;
class Image;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class SlotCamera;
class Timer;
}  // namespace client

namespace client::lassoria {

inline constexpr const char* kLassoriaTemplate = "BonusGames/Lassoria";
// The track's world unit in pixels: distances, speeds and the finger's reach are in units.
inline constexpr float kUnit = 100;
// The stored index of the path the last opening showed.
inline constexpr const char* kPathKey = "pIndex";

// The prize table of the check points.
struct LassoriaData {
    std::vector<int> gameTokenRewardsList;
    int tapChances = 0;
};
// Parses the scene's prize table; an unreadable text gives no prizes.
LassoriaData ParseLassoriaData(const std::string& json);

class PrizeItemScript : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> onCheckPoint, offCheckPoint;

    void InitPrize(int prize);
    void ShowCollectedPrize();
};

class PathScript : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> trackBorders;
    engine::Ref<engine::Transform> start;

    void ShowBorder();
};

class HorseScript : public engine::Behaviour {
  public:
    float speed = 1;  // units a second
    float rotationSpeed = 2;
    int stopHorseSeed = 20;
    engine::Ref<engine::SkeletonAnimation> skeletonHorseAnim;
    engine::Ref<engine::GameObject> dustParticle;
    int pointIndex = 0;
    engine::Vec3 myPoint;
    float tempSpeed = 0;
    bool follow = true;
    engine::Vec3 startPos;

    void initHorsePos();
    void RotateHorse(engine::Vec3 point);
    void MoveHorseToFinalPoint(engine::Vec3 pos);

  protected:
    void LateUpdate() override;
};

class DrawLine : public engine::Behaviour {
  public:
    float startWidth = 1, endWidth = 1;
    float threshold = 0.001f;  // units
    float zPos = 0;
    engine::Ref<SlotCamera> thisCamera, miniMapCamera;
    engine::Ref<engine::Transform> touchPoint;
    engine::Ref<engine::LineRenderer> line;
    std::vector<engine::Vec3> linePoints;
    bool isDraw = true;
    int lineCount = 0;
    engine::Vec3 lastPos{3.4e38f, 3.4e38f, 3.4e38f};

    void initLinePoint();
    // Takes a candidate point of the finger: false when it is too near or too far.
    bool AddPoint(engine::Vec3 candidate);
    void UpdateLine();
    void ZoomInMinimapCamera();
    void StopDrawing(bool zoomInMinimap);

  protected:
    void Update() override;

  private:
    void FollowWithMiniMap(engine::Vec3 at);
};

class CheckPointScript : public engine::Behaviour, public engine::ITriggerHandler2D {
  public:
    int checkPointIndex = 0;
    engine::Ref<engine::GameObject> on, off;
    bool isLast = false;
    engine::Ref<engine::GameObject> checkPointParticle;
    engine::Ref<engine::Text> prize;
    bool cleared = false;
    bool collected = false;

    void OnTriggerEnter2D(const engine::Contact2D& other) override;
    void RewardCollected();
    void PrizeTextAnimation(int pAmount);

  protected:
    void Update() override;
};

// The finger's cursor: touching a border, or staying in a "Finish" area, is a crash.
class PointColliderScript : public engine::Behaviour,
                            public engine::ITriggerHandler2D,
                            public engine::ICollisionHandler2D {
  public:
    engine::Ref<engine::Image> cursorCircle;
    engine::Color blinkColor{1, 0, 0, 1}, defaultColor{1, 1, 1, 1};
    bool isCollided = false;

    void OnCollisionEnter2D(const engine::Contact2D& other) override;
    void OnTriggerStay2D(const engine::Contact2D& other) override;
    void OnTriggerEnter2D(const engine::Contact2D& other) override { OnTriggerStay2D(other); }

  private:
    void Crash();
    engine::Routine Blink();
};

class BarrelRaceController : public engine::Behaviour {
  public:
    static inline engine::Ref<BarrelRaceController> Instance;

    bool gameStarted = false;
    engine::Ref<HorseScript> horse;
    engine::Ref<DrawLine> drawLine;
    engine::Ref<Timer> timerObj;
    std::vector<engine::Ref<PathScript>> Paths;
    int clearedCheckPoint = 0;
    std::string bonusJSON;
    int consolationPrize = 50;
    engine::Ref<engine::GameObject> prizeContent, finalPrizeContent;
    engine::Ref<engine::GameObject> winPanels, consolationPanel, timeUpPanel, tutorialPanel,
        finalParticle;
    LassoriaData bonusData;
    std::vector<engine::Ref<PrizeItemScript>> rewardList;
    float GT = 0;
    engine::Ref<BonusKit> bonusKit;

    // The longest wait for the horse at the end of a run before the result goes out.
    static constexpr float kHorseWait = 3;

    static int CurrentPath();
    static void SetCurrentPath(int index);
    // The path the next opening shows, after `current`, of `count` paths.
    static int NextPath(int current, int count);

    void DisableTutorial();
    void CollectGameToken();
    void StopGameAt(bool zoomInMinimap);
    PathScript* GetActivePath() const;
    int GetPrizeByIndex(int pIndex) const;
    static float GetServerScore();
    void CollectCheckPoint(const CheckPointScript& chkPoint);
    // The finish panel a run's end shows, by its clock and prizes.
    engine::GameObject* FinishPanel();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void ReloadNextPath();
    void GenerateRewardListPanel();
    engine::Routine GameFinish();
    bool finishStarted_ = false;
};

engine::GameObject* BuildLassoriaBonus();
void RegisterLassoria();

}  // namespace client::lassoria
