#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace client {

class SlotCamera;

// Fades a label and a sprite in or out over about a second.
class FadeInFadeOut : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool isTapped = false;

    // true fades out from 1, false fades in from 0, by the frame time each frame.
    void FadeInOutTextMesh(bool status);
    void FadeInOutSprite(bool status);
    void FadeOutOnStart();
    void IsTapped() { isTapped = true; }

  private:
    engine::Routine Fade(bool status, std::function<void(float)> setAlpha);
};

// A circular mask that closes and opens again when its scene starts.
class CircleMaskTransition : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> maskImage;
    float transitionTime = 1;
    float delay = 0.2f;

  protected:
    void Start() override;
};

// Plays its transition clip once each time it is enabled.
class DemoBonusTransition : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> transition;

  protected:
    void OnEnable() override;
};

class ImageGlowState : public engine::Behaviour {
  public:
    // Hides the glow; bound to the end of its animation.
    void ImageGlow();
};

// A typewriter: reveals one of its strings a character at a time, then blinks the last one.
class TextAnim : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> label;  // its own label when not set
    std::vector<std::string> stringArray;
    int i = 0;
    float timeBtwnChars = 0.05f;
    float blinkDelayTime = 0.5f;
    float timeBtwnWords = 0;

  protected:
    void Start() override;

  private:
    engine::Routine Reveal();
};

// The rules' text breathes: down to 0.4 opacity and back, without end.
class TutorialTextTweens : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> tutorialText;
    float tweenTime = 1;
    float tweenDelay = 0;

  protected:
    void Start() override;
};

// Random pulses of its particle effect: off for 0 to 4 whole seconds, on for 1.
class StarParticlesScript : public engine::Behaviour {
  protected:
    void Start() override;

  private:
    engine::Routine Pulse();
};

// A day or night look from the device's local time (the engine's clock): 20:00 to 07:59 is
// night.
class DayNightAnimationController : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> animationControl;

    static bool IsNight(int hour) { return hour < 8 || hour >= 20; }

  protected:
    void Start() override;
};

// A score panel that swings back and forth forever.
class ScoreBoardAnim : public engine::Behaviour {
  public:
    float endValue = 0;
    float startValue = 0;

  protected:
    void Start() override;
};

// Spins an object about z at speed degrees a second while started.
class PlayRotation : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> currentObject;
    float speed = 90;

    void PlayRotationAnimation();
    void StopRotation();

  private:
    engine::Routine Rotate();
    engine::RoutineHandle rotation_;
};

// The opening of the Howlridge wolf coin bonus: the panels slide in, the camera and the
// pop-up shake, dust and a coin blast appear and the wolf goes.
class HowlridgePopUpAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> popUpContainer, timerT, CoinT, progressT, stickT;
    engine::Ref<SlotCamera> cam;
    engine::Ref<engine::GameObject> dustParticle, wolfObj, coinBlastParticle;

  protected:
    void Start() override;

  private:
    void Landed();
};

class StartingAnimationHandler : public engine::Behaviour {
  public:
    engine::Ref<engine::Animation> anim_HeaderPanel;
    engine::Ref<engine::Animation> anim_HelpPanel;

    void StartingAnimation();
};

}  // namespace client
