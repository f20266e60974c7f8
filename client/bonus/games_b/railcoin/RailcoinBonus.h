#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class LineRenderer;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class Progress;
class SlotCamera;
}  // namespace client

namespace client::railcoin {

inline constexpr const char* kRailcoinTemplate = "BonusGames/Railcoin";

// Draws one pattern of `steps` distinct cells of a width x height grid (ids x * height + y,
// the grid's order), each step in another row and column than the one before. A step with
// nowhere to go starts the pattern over, so the draw always ends on a grid that can hold it.
std::vector<uint8_t> DrawPattern(int width, int height, int steps);
// Whether such a grid holds four steps: at least two rows and columns, and not 2 x 2.
bool GridHoldsPattern(int width, int height);

class RailcoinController;

class PatternButton : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> On, Off, glow;
    engine::Ref<engine::Image> ring, rippleImage;
    engine::Ref<engine::Text> patternNoText, rewardText;
    engine::Color RightColor{0, 1, 0, 1}, WrongColor{1, 0, 0, 1};
    uint8_t buttonId = 0;
    bool collected = false;

    void HighLight(int index);
    void ShowNumber();
    void SetOn();
    void SetOff();
    void SetResult(bool isTrue);
    void Reset();
    void AnimateScore(const std::string& text, engine::Color color);
    void UserInput(int tapIndex);
    void OnTap();
};

struct Node {
    bool isPlaceable = true;
    engine::Vec3 cellPosition;
    engine::Ref<engine::Transform> obj;
    int column = 0, row = 0;
};

class GridCreation : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> cellTemplate;
    engine::Ref<engine::Transform> gridParent;
    uint8_t width = 4, height = 3;
    engine::Vec2 cellSize;
    std::string cellNamePrefix = "Cell_";
    std::vector<std::vector<Node>> nodes;  // [x][y]

    void CreateGrid();
    const Node* NodeOf(int id) const;
};

class LockerScript : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> lockerAnimation;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> lockerLight;
    engine::Ref<engine::GameObject> coinEffectParticle;
    bool isOpened = false;

    void OpenLoacker(int score, engine::Color color, float delay);

  protected:
    void Start() override;
    void OnDisable() override;
};

class ChanceScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> chancesParent;
    uint8_t chanceIndex = 0;

    void DecreaseFueseLevel();
    void DisableChance() { gameObject()->SetActive(false); }
};

// The memory-pattern bonus: up to three patterns of four lit buttons to repeat; each right
// tap and each fully right pattern's locker fill the progress bar, whose tier picks the
// server's option.
class RailcoinController : public engine::Behaviour {
  public:
    static inline engine::Ref<RailcoinController> Instance;

    std::vector<std::vector<uint8_t>> PatternList;
    std::vector<std::vector<bool>> UserInputs;
    uint8_t tapIndex = 0, curPatternIndex = 0, patternCnt = 0;
    bool canTap = false;
    int score = 0;
    engine::Ref<Progress> ScoreProgress;
    engine::Ref<SlotCamera> camera_railcoin;
    engine::Ref<engine::Transform> camZoomPos;
    engine::Ref<GridCreation> grid;
    engine::Ref<engine::LineRenderer> linerenderer;
    engine::Ref<engine::Text> scoreText, patternText, stageTutorialText, remainTapText;
    engine::Ref<engine::GameObject> tutorialPanel;
    engine::Ref<engine::SkeletonAnimation> machineSideLight;
    engine::Ref<engine::Transform> lockerParent;
    std::vector<engine::Ref<ChanceScript>> chances;
    std::vector<engine::Ref<LockerScript>> lockerList;
    std::vector<engine::Ref<PatternButton>> gridPoints;
    engine::Vec3 camPosition;
    float camOrthoSize = 5;
    uint8_t totalPattern = 3, lockerValue = 10, buttonValue = 2;
    static inline uint8_t OpenLockerCnt = 0;
    bool isInitialized = false;
    std::vector<engine::Vec3> lPoints;
    engine::Ref<engine::GameObject> congratulationPopUp;
    bool gameStarted = true;
    engine::Ref<BonusKit> bonusKit;
    int maxProgress = 0;

    void InitGame();
    void StartGame();
    void NextPattern();
    void FinishGame(float waitTime);
    void CollectGameToken();
    void CameraZoomIn(engine::Vec3 pos, float toSize, float duration, float delay);
    void CameraReset(float duration, float dealy);
    void CameraShake(float duration);
    void BlinkMachineLight(const std::string& animState, float blinkTime);
    void IncrementScoreAndUpdateUI(int increment, float tm);
    void ReDrawPattern();
    void OpenRandomLoker(float delay);

  protected:
    void Awake() override;
    void Start() override { InitGame(); }

  private:
    engine::Routine ShowPattern(int index);
    void DrawLine(bool shown);
    void RearmForceClose();
    // The option tier the player's points have reached on the bar.
    int ReachedTier() const;
    engine::RoutineHandle light_;
};

// The shutter over the loader's transitions, placed in the Railcoin slot scene.
class RailcoinTransition : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> shutter;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnStarted();
    void OnEnded();
};

// A null result: the grid can't hold a pattern.
engine::GameObject* BuildRailcoinBonus();
engine::GameObject* BuildRailcoinBonusGrid(int width, int height);
// The Railcoin slot scene's part of the bonus: the shutter over the loader's transitions.
void BuildRailcoinSlotExtras(engine::GameObject* root);

}  // namespace client::railcoin
