#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animation;
class Animator;
class Rigidbody;
class SkeletonAnimation;
}  // namespace engine

namespace client {

class ForceFinishButtonTimer;

// The play button of a rules banner: a tap plays the banner out, opens the game's tap
// targets, shows the count-down and clears the claim timer. Tapped once (its collider goes).
class RuleButtonPress : public engine::Behaviour, public engine::IPointerDownHandler {
  public:
    std::vector<engine::Ref<engine::Behaviour>> colliders;  // the game's tap targets
    engine::Ref<engine::Animation> chanceRemain;
    engine::Ref<engine::SkeletonAnimation> ruleBtnPlay;
    engine::Ref<engine::SkeletonAnimation> parentGraphic;
    engine::Ref<ForceFinishButtonTimer> forceFinishTimer;
    engine::Ref<engine::GameObject> forceTimer;

    static constexpr float kDeactivateDelay = 1;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPlayButtonClick();
    void CollidersOn();
    void PlayButtonDeactivate();

  protected:
    void OnEnable() override;
    void Start() override;

  private:
    void SetOwnCollider(bool enabled);
};

// A collect button on a result panel: the first tap plays the panel out and, 1 s later,
// leaves the bonus through its kit (or the loader when it has none). Later taps do nothing.
class CollectButtonHandling : public engine::Behaviour, public engine::IPointerDownHandler {
  public:
    bool isClicked = false;
    engine::Ref<engine::SkeletonAnimation> buttonAnimation;  // its own when not set
    engine::Ref<engine::SkeletonAnimation> congoPlate;
    engine::Ref<engine::Animation> anim_BonusCongoPanel;
    engine::Ref<engine::Animation> anim_scoreText;
    std::string collectOut = "Collect Out";
    std::string bannerOut = "Banner Out";
    std::string congoPanelOutAnim = "Anim_CongoPanel_Out";
    std::string scoreTextAnimName = "Anim_ScoreText_Out";

    static constexpr float kStepDelay = 0.5f;

    void OnPointerDown(engine::PointerEventData&) override { OnTap(); }
    void OnTap();

  protected:
    void OnEnable() override;

  private:
    void PlayPanelOut();
    void Leave();
};

// The replay button of a stand-alone bonus scene; never bound in a slot scene, where the
// scene load would restart the slot mid-bonus.
class Relay : public engine::Behaviour {
  public:
    static constexpr const char* kReplayScene = "Cloverkin Bonus";
    void OnReplayClick();
};

// The touch gate of the gift box bonus.
class YulemarkBonusLauncher : public engine::Behaviour {
  public:
    static inline engine::Ref<YulemarkBonusLauncher> instance;

    engine::Ref<engine::GameObject> touchPad, touchPadRestriction;

    void EnableTouch();
    void DisableTouch();
    // Reloads the active scene 2 s later: for a stand-alone scene only, as Relay.
    void ResetGame();

  protected:
    void Start() override { instance = this; }
};

// The rules screen of the football bonus.
class KickblazeTutorialManager : public engine::Behaviour {
  public:
    static inline engine::Ref<KickblazeTutorialManager> instance;

    engine::Ref<engine::GameObject> obj_TutorialManager, obj_BonusGameLogic;
    engine::Ref<engine::Animation> anim_btnContinue, anim_HeaderPanel, txt_GameRule,
        obj_GamePlateWithRuleText;
    bool isTutorialStarted = false;

    static constexpr float kContinueDelay = 8;

    void TutorialContinueButtonArrival();
    void OnContinueButtonClick();

  protected:
    void Awake() override { instance = this; }
    void Start() override;
};

// A finger that loops along its points.
class TutorialScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> fingure;
    std::vector<engine::Ref<engine::Transform>> points;

  protected:
    void Start() override;
};

// The wheel animators of the wheel-and-ball bonus.
class AnimatorController : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> wheel, inwheel, ballAnim;

    // The clip event, with the stop index as its argument, that ends a spin.
    static constexpr const char* kFinishEvent = "FinishGame";

    void SpinButton();
    void SpinWheel(int target);
    // Run by the clips' end event.
    void FinishGame(int winIndex);
    void SpeedChange(float) {}

  protected:
    void Start() override;
};

// Shows the artefacts revealed so far in the treasure room's result display.
class ArtefactImageHandler : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> arteFactModel;

    void ArteFactModelActivator();
    void ArteFactDisable();

  protected:
    void OnEnable() override { ArteFactModelActivator(); }

  private:
    // The revealed entries that name a model of this display.
    std::vector<engine::GameObject*> Revealed() const;
};

// A physics die and the face it shows.
class Dice : public engine::Behaviour {
  public:
    static inline engine::Ref<Dice> Instance;

    int diceCount = 0;
    engine::Vec3 initPos;

    static constexpr float kFaceUp = 0.6f;

    // The face pointing up, 0 when the die rests on an edge.
    int GetDiceCount();

  protected:
    void Start() override;
    void OnEnable() override;
};

class DiceController : public engine::Behaviour {
  public:
    engine::Ref<engine::Rigidbody> dice;
    engine::Ref<engine::Transform> diceTrans;
    engine::Ref<engine::Animator> anim;
    bool canDiceThrow = false;
    float speed = 0;

    void DiceThrow();
    void OnDiceThrowClick() { canDiceThrow = true; }
    void OnParticularClick(int i);

  protected:
    void Awake() override;
    void Start() override { canDiceThrow = true; }
    void Update() override { DiceThrow(); }
};

// Sounds for animation events of an instruction panel.
class InstructionPanelSound : public engine::Behaviour {
  public:
    void InstructionSound_Comes();
    void InstructionSound_Goes();
    void ScoreText_Comes();
    void ScoreText_Adding();
};

// Holders without behaviour that bonus scenes carry.
class BrimvaleSpinAction : public engine::Behaviour {
  public:
    engine::Ref<engine::Behaviour> wheelSpin;
};

class NewBehaviourScript : public engine::Behaviour {
  public:
    int i = 0;
};

}  // namespace client
