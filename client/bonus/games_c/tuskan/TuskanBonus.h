#pragma once

#include <functional>
#include <vector>

#include "client/records/bonus/BonusGameRecords.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CameraView.h"

namespace engine {
class Image;
class LineRenderer;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class BonusFinishPopup;
class Progress;
class TimerScript;
class TuskanCoinsEffectScript;
}  // namespace client

namespace client::tuskan {

inline constexpr const char* kTuskanTemplate = "BonusGames/Tuskan";
// The field's world unit in pixels: positions, spreads and speeds are in units.
inline constexpr float kUnit = 100;

class BowScript;
class TuskanManager;

// The score, the arrows left and the two finishes.
class UIManager : public engine::Behaviour {
  public:
    static inline engine::Ref<UIManager> instance;

    engine::Ref<Progress> progress;
    engine::Ref<engine::Text> arrowText, scoreText;
    // The finish pop-up's two faces: the congratulation from a score of 100, else the
    // consolation.
    engine::Ref<engine::GameObject> consolationPrizePopup, congratulationPrizePopup;
    int currentScore = 0;

    // Counts newScore into the shown score after 1.5 s, over 1 s; the bar takes it at once.
    void UpdateScore(int newScore);
    void UpdateArrowCount(int arrowCount);

  protected:
    void Awake() override;

  private:
    void ShowScore();
    // Every hit so far: a count that starts while an earlier one still waits adds to it.
    int scoreTarget_ = 0;
};

class ArrowScript : public engine::Behaviour,
                    public engine::ITriggerHandler2D,
                    public engine::IBecameInvisibleHandler {
  public:
    engine::Ref<engine::Rigidbody2D> rb;

    void OnTriggerEnter2D(const engine::Contact2D& other) override;
    void OnBecameInvisible() override;

  private:
    bool spent_ = false;
};

// One animal running across its lane; a hit turns it into a treasure box.
class TuskanController : public engine::Behaviour {
  public:
    int moveDir = 1;  // +1 runs right, -1 left
    engine::Ref<TuskanManager> tuskanManager;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::function<void()> onTutorialComplete;
    bool caught = false;

    void StartTutorial(TuskanManager* tuskanMan, float destination,
                       std::function<void()> onComplete);
    void StartMoving(TuskanManager* tuskanMan, float destination);
    void TuskanCaught();
    void PlayGrassParticle();
    void CreateRewardBox();
};

class TuskanManager : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> tuskanObj;
    std::vector<engine::Ref<engine::Transform>> leftSpawns, rightSpawns;  // by lane
    engine::Ref<BowScript> bowScript;
    engine::Ref<engine::GameObject> grassParticle;
    engine::Ref<TuskanCoinsEffectScript> coinEffect;

    void CreateTuskan();
    TuskanController* SpawnTuskan(int laneNum, int moveDir);

  protected:
    void Start() override;
    void OnDisable() override;
};

// The first animal: it stops on the field and waits for the first hit, which starts play.
class TuskanTutorial : public engine::Behaviour {
  public:
    engine::Ref<TuskanController> tuskanController;
    engine::Ref<engine::Transform> aimToShootTrans;
    engine::Ref<engine::GameObject> fingerObj, timerObj;
    engine::Ref<Progress> progress;
    engine::Ref<engine::GameObject> forceFinishTimer;
    engine::Ref<TuskanManager> tuskanManager;

    void OnTutComplete();

  protected:
    void Start() override;
};

class BowScript : public engine::Behaviour {
  public:
    float arrowSpeed = 24 * kUnit;
    float arrowAngleClamp = 60;
    int arrowCount = 10;
    engine::Ref<engine::GameObject> arrowTemplate;
    // Where a shot arrow flies, off the bow; the bow's parent without one.
    engine::Ref<engine::GameObject> flights;
    engine::Ref<UIManager> uiManager;
    engine::Ref<TimerScript> timer;
    engine::Ref<Progress> progress;
    engine::Ref<BonusFinishPopup> finishPopup;
    engine::Ref<BonusKit> bonusKit;
    bool isGameOver = false;
    bool isTutOnGoing = true;
    bool isMouseDown = false;
    bool isLastArrowInProgress = false;
    float curRotZ = 0;
    engine::Ref<engine::Rigidbody2D> arrow;
    engine::Vec2 startPos, endPos;
    engine::Ref<engine::LineRenderer> bowRope;
    bool isStreached = false;

    // An angle in degrees as -180 .. 180, so a bow leaning a little left reads as a little
    // below 0 and not as nearly 360.
    static float SignedAngle(float degrees);
    // The bow's angle while drawn: the pointer's change of distance from the screen's lower
    // left corner, in pixels taken as degrees, on top of the angle at the press, within the
    // clamp either way.
    static float AimAngle(engine::Vec2 startPos, engine::Vec2 pointer, float curRotZ, float clamp);

    void GameOver();
    void CreateArrow();
    void OnBonusGameClosed(const CloseBonusGame::Response& res);
    // The pop-up's body for the score, before the kit opens it.
    void ChooseFinishBody();
    // The progress bar's reward step, the option the finish sends.
    int Tier() const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Press();
    void Hold();
    void Release();
    uint64_t timeUp_ = 0;
};

engine::GameObject* BuildTuskanBonus();
void RegisterTuskanBonus();

}  // namespace client::tuskan
