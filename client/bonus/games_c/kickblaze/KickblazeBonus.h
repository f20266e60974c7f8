#pragma once

#include <string>
#include <vector>

#include "client/bonus/frame/ChanceCounter.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animation;
class Image;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class BonusFinishPopup;
class Progress;
}  // namespace client

namespace client::kickblaze {

inline constexpr const char* kKickblazeTemplate = "BonusGames/Kickblaze";
// The pitch's world unit in pixels: forces, speeds and gravity are in units.
inline constexpr float kUnit = 100;
inline constexpr int kBallCount = 13;
inline constexpr int kLives = 3;

class ScoreController : public engine::Behaviour {
  public:
    static inline engine::Ref<ScoreController> instance;

    int score = 0;
    engine::Ref<engine::Text> scoreText;
    int scoreCounter = 0;  // balls tapped in this game
    engine::Ref<Progress> progress;

    void ScoreUpdate();

  protected:
    void Awake() override { instance = this; }
};

// The life images; the balls lost are counted by the WinManager.
class LifeController : public ChanceCounter {
  public:
    static inline engine::Ref<LifeController> instance;

    LifeController() {
        lostSprite = "kickblaze_life_fail";
        liveSprite = "kickblaze_life_live";
    }
    // Marks the life image of the balls lost so far, from the last image to the first; a
    // count past the images marks nothing.
    void LifeDecrease(int counter) { MarkLost(int(icons.size()) - counter); }

  protected:
    void Awake() override { instance = this; }
};

// Shakes the pitch when a ball lands untapped.
class CameraShake : public engine::Behaviour {
  public:
    static inline engine::Ref<CameraShake> instance;

    void ShakeEffect();
    void Shake(float duration, float magnitude);

  protected:
    void Awake() override { instance = this; }

  private:
    engine::Routine ShakeRoutine(float duration, float magnitude);
};

class BallController;

class WinManager : public engine::Behaviour {
  public:
    static inline engine::Ref<WinManager> instance;

    engine::Ref<LifeController> lifeController;
    engine::Ref<BonusFinishPopup> winPlate;
    // The plate's animation, taken at start, and the header's: in as the plate opens, both
    // out after the collect.
    engine::Ref<engine::Animation> anim_WinPopUp, anim_HeaderPanel;
    engine::Ref<ScoreController> scoreController;
    engine::Ref<BallController> ballController;
    engine::Ref<BonusKit> bonusKit;
    int fallCounter = 0;  // balls lost
    bool isBonusOver = false;
    bool apiCalled = false;
    std::string popUpNm;

    // Ends the game once: the option of the bar's reward step goes to the server.
    void BonusGameOver();
    // The pop-up variant of a finished game.
    static std::string PopUpName(float timeRemaining, int scoreCounter);
    void ReloadGame();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void OnBonusGameClosed();
    void OnCollected();
};

// One football: kicked in from its side when shown, sent away by a tap, a life lost when it
// lands untapped.
class BallThrow : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::ICollisionHandler {
  public:
    bool isKicked = false;
    bool isTapped = false;
    engine::Vec3 startPos;
    bool isOnce = false;
    bool canTap = false;
    std::vector<std::string> tappedMaterial{"kickblaze_ball_red", "kickblaze_ball_blue",
                                            "kickblaze_ball_gold"};
    std::string groundedMaterial = "kickblaze_ball_grounded";
    std::string actualMaterial = "kickblaze_ball";
    bool firstTimeFall = false;

    static constexpr float kResetDelay = 3;

    void OnPointerDown(engine::PointerEventData&) override { Tap(); }
    void Tap();
    void OnCollisionEnter(const engine::Collision& other) override;
    // One physics step of the ball (the body runs it before it moves).
    void PhysicsStep();
    void ResetPosition();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void SetLook(const std::string& sprite);
    engine::Ref<engine::Rigidbody> body_;
};

class BallController : public engine::Behaviour {
  public:
    static inline engine::Ref<BallController> instance;

    engine::Ref<engine::GameObject> soccerBall;
    std::vector<engine::Ref<engine::Transform>> referenceTransform;
    std::vector<float> minMaxTime{1.6f, 2.4f, 1.1f, 1.8f, 0.7f, 1.3f};
    int firstInterval = 5, secondInterval = 12;
    engine::Ref<engine::Transform> ballParent;
    engine::Ref<Progress> progress;
    int counter = 0;  // next ball to kick
    engine::Ref<engine::GameObject> scoreEffect;
    engine::Ref<ScoreController> scoreController;
    float minTime = 0, maxTime = 0;
    std::vector<engine::Ref<engine::GameObject>> ballList;
    float leftPosX = -10, rightPosX = 10;  // units

    void LoadBalls();
    void BallDisappear();
    void InstantiateEffect(engine::Vec3 postion);
    // The delay pair index (0, 1, 2) for a count of tapped balls; -1 keeps the one in use.
    int IntervalFor(int tapped) const;

  protected:
    void Awake() override { instance = this; }
    void OnEnable() override;
    void Start() override;

  private:
    engine::Routine ChangeTime();
};

// Moves the touch icon to the finger while the game runs.
class Touch : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> touchIcon;
    engine::Ref<WinManager> winManager;

  protected:
    void Update() override;
};

engine::GameObject* BuildKickblazeBonus();
void RegisterKickblaze();

}  // namespace client::kickblaze
