#pragma once

#include <cstdint>
#include <string>

#include "engine/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace client {

// The looping hint over the two currency buttons: the caption typed with a green caret, then
// a hand tapping the sweep-token and the game-token button in turn, with a longer pause every
// third time. Its owner starts and stops it.
class PlayWithTutorial : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> GTButton, STButton, handIcon;
    engine::Ref<engine::Image> HandImage, rippleEffectImage;
    engine::Ref<engine::Text> playWithText;
    float timePlayWithText = 1;
    float delayAfterTextAnim = 0.5f;
    std::string defaultText;
    bool isStAnimation = true;
    // Never cleared: a start after a stop types the caption once and stops short of the hand.
    bool isDisableTutorial = false;
    bool isTutorialActive = false;
    uint8_t tutorialCount = 0;
    float delayTime = 0;

    void EnableTutorial();
    void DisableTutorial(bool immediateDisable);

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    engine::Routine PlayAnimation();
    engine::RoutineHandle cycle_;
};

}  // namespace client
