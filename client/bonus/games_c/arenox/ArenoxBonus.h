#pragma once

#include <string>
#include <vector>

#include "client/bonus/frame/ChanceCounter.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class Animator;
class Button;
class Collider2D;
class Image;
class Joystick;
class ParticleSystem;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class ForceFinishButtonTimer;
class Progress;
}  // namespace client

namespace client::arenox {

inline constexpr const char* kArenoxTemplate = "BonusGames/Arenox";
// The arena's world unit in pixels: distances, speeds and radii are in units.
inline constexpr float kUnit = 60;
// The bar's full score: the level it reaches picks the option.
inline constexpr int kMaxScore = 5000;

enum class ArrowTutorialState { idle = 0, pause = 1, move = 2, hit = 3 };

// The match clock: whole minutes and two-digit seconds left; at 0 the match is over.
class TimerScript : public engine::Behaviour {
  public:
    float totalTime = 180;
    float tempTime = 0;
    bool isTimeUp = false;
    bool stopped = false;
    engine::Ref<engine::Text> timerTxt;

    // "m:ss", the seconds cut down to whole ones: 125.7 s reads 2:05.
    static std::string Format(float seconds);

  protected:
    void Start() override;
    void Update() override;
};

class GameManager : public engine::Behaviour {
  public:
    static inline engine::Ref<GameManager> instance;

    bool isGameOver = false;
    // No volley is fired and a paused tutorial arrow waits.
    bool pauseGame = false;
    // Tutorial arrows still to come; -1 and below after the tutorial.
    int tutorialCount = 3;
    engine::Ref<TimerScript> timer;
    engine::Ref<Progress> progress;
    engine::Ref<engine::Transform> arenoxCharacter;
    engine::Ref<BonusKit> bonusKit;

    void GameOver();
    void OnPopUpClick();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnCloseSkillBasedGame();
};

class ArrowScript : public engine::Behaviour, public engine::ICollisionHandler2D {
  public:
    bool isSpecialArrow = false;
    float speed = 4;  // units a second
    engine::Ref<engine::GameObject> bloodPars, steelHitPars;
    engine::Ref<engine::ParticleSystem> parSystem;
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<engine::Collider2D> arrowCollider;
    engine::Ref<engine::Image> spriteRenderer;
    engine::Ref<engine::GameObject> trail;
    bool isInAir = true;
    ArrowTutorialState arrowState = ArrowTutorialState::move;
    engine::Vec3 arrowDefaultScale;

    // The world direction the arrow flies in.
    engine::Vec2 Up() const;
    void OnCollisionEnter2D(const engine::Contact2D& other) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    bool paused_ = false;
    void Pulse();
    void Burst(const engine::GameObject* templ, engine::GameObject* parent);
};

class ProjectileSpawner : public engine::Behaviour {
  public:
    int numObjects = 2;
    engine::Ref<engine::GameObject> normalArrow, fastArrow;
    bool stoppedSpawning = false;
    engine::Ref<engine::GameObject> lastArrow;

    void SpawnWeapon();

  protected:
    void Start() override;
    void Update() override;
};

class HealthManager : public ChanceCounter {
  public:
    static inline engine::Ref<HealthManager> instance;

    engine::Ref<engine::Image> healthRedblink;

    HealthManager() {
        maxCount = count = 5;
        lostSprite = "arenox_life_lost";
    }
    void ReduceHealth(int healthToReduce);

  protected:
    void Awake() override;
    void Start() override;
};

class ScoreManager : public engine::Behaviour {
  public:
    static inline engine::Ref<ScoreManager> instance;

    int curScore = 0;

    void UpdateScore(int scoreToAdd);

  protected:
    void Awake() override;
    void Start() override;
};

class UIManager : public engine::Behaviour {
  public:
    static inline engine::Ref<UIManager> instance;

    engine::Ref<engine::Text> scoreTxt, gameoverText, tutorialText, startText, scoreTextAnim;
    engine::Ref<engine::GameObject> gameOverPanel, timeUpPopUp, consolationPopUp,
        congratulationPopUp, joystick, tochPad;
    engine::Ref<engine::Button> restartBtn;
    engine::Ref<ForceFinishButtonTimer> forceButtonTimer;

    void StartAnimation();
    void PlayScoreTextAnimation(engine::Vec3 position, int score);
    void RestartGame();

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine CountDown();
};

// The shield under the player's stick: the fighter's animator plays the pose that turns it.
class ControllerManager : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> handle, handleCenter;
    bool isIdle = true;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Rest();
    engine::Ref<engine::Joystick> stick_;
};

// The fighter's animator content: at rest the shield is held up; the states "DownLeft" and
// "DownRight" turn it up to a quarter turn to that side by their normalised time.
class ShieldPose : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> pivot;
    float quarterTurn = 90;

  protected:
    void LateUpdate() override;
};

// A cheer that shows on every fifth call.
class CheerfulTextsScript : public engine::Behaviour {
  public:
    static inline engine::Ref<CheerfulTextsScript> instance;

    engine::Ref<engine::Image> cheerfulImg;
    std::vector<std::string> cheerfulTextSpr;
    int showTextCount = 4;
    int showTextCountTemp = 0;

    // The index of the sprite a cheer shows: any but the last.
    static int DrawIndex(int spriteCount);
    void ShowText();

  protected:
    void Awake() override;
};

void RegisterArenoxBonus();
engine::GameObject* BuildArenoxBonus();

}  // namespace client::arenox
