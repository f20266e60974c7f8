#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client {

class SelectionBallAnimation;

// Fades the overlay's sprite in over the base image, then the base takes it and the overlay
// clears again; `speed` is the opacity gained a second. Both keno grids' cells use it.
engine::Routine CrossFadeIn(engine::Ref<engine::Image> overlay, engine::Ref<engine::Image> base,
                            float speed);

// One number of the keno grid: its label on a ball, the picked flag, and the look of each
// state, a new sprite fading in over the old one.
class KenoNumber : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _textObj;
    engine::Ref<engine::Image> _numberImgObj;        // the overlay that fades a sprite in
    engine::Ref<engine::Image> _numberImgObjParent;  // the base image under it
    float _colorChangeSpeed = 8.0f;
    engine::Ref<SelectionBallAnimation> selectionBallAnimation;
    bool isFireBall = false;

    int Number() const { return number_; }
    bool NumberSelected() const { return _numberSelected; }
    void SetNumberSelected(bool v) { _numberSelected = v; }

    void SetData(int numberValue);
    void SetTextValue(int value);
    void TapOnButton();
    // "Select" and "Revel" fade the sprite in (a miss also swells); "Match" turns the ball;
    // any other label only swaps sprite and colour.
    void ChangeUI(const std::string& sprite, engine::Color color, const std::string& callFrom);
    void ColorChangeWithAlpha();
    engine::Routine PlayColorChangeWithAlpha();
    void SetFireBallActive(engine::GameObject* fireBall);

  private:
    int number_ = 0;
    bool _numberSelected = false;
};

// The cell animations: a tap bounce, the swell of a miss and the turn of a hit.
class SelectionBallAnimation : public engine::Behaviour {
  public:
    float speed = 4.0f, inOutScaleSpeed = 4.0f, rotationSpeed = 2.0f;

    void OnBallTapAnimation(engine::Transform* ball);
    void OnBallScaleInOutAnimation(engine::Transform* ball);
    // `action` runs once before the first frame, so a hit's fade-in runs during the turn.
    void OnBallScaleAndRotateAnimation(engine::Transform* ball, std::function<void()> action);

  private:
    engine::Routine Tap(engine::Ref<engine::Transform> ball);
    engine::Routine InOut(engine::Ref<engine::Transform> ball);
    engine::Routine Rotate(engine::Ref<engine::Transform> ball);
};

}  // namespace client
