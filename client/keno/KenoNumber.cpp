/*
 * Draws one keno ball and moves it between its looks. A tap goes to the grid panel, which decides
 * on the pick and calls back into ChangeUI; the label passed there selects a fade, a swell, a turn
 * or a plain swap. Fades use two images: the overlay brings the new sprite in, then the base takes
 * it over. The animations are routines holding Refs, which they test again after each frame
 * because the object may be gone by then.
 */
#include "client/keno/KenoNumber.h"

#include <algorithm>
#include <cmath>

#include "client/core/AudioManager.h"
#include "client/keno/KenoGridNumberPanel.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"

namespace client {

namespace {

// Up and back down once over the animation: the shape the scene's curves give the swells.
float Bump(float t) {
    // Half a sine wave: the scale is 1 at t = 0, 1.2 at t = 0.5 and 1 again at t = 1. The clamp
    // keeps a late frame from dipping below 1.
    return 1.0f + 0.2f * std::sin(std::clamp(t, 0.0f, 1.0f) * 3.14159265f);
}

}  // namespace

void KenoNumber::SetData(int numberValue) {
    number_ = numberValue;
    SetTextValue(numberValue);
}

void KenoNumber::SetTextValue(int value) {
    if (_textObj) _textObj->SetText(std::to_string(value));
}

// The panel may refuse the pick, but the ball bounces either way.
void KenoNumber::TapOnButton() {
    if (KenoGridNumberPanel::instance) KenoGridNumberPanel::instance->SelectNumberManually(number_);
    if (selectionBallAnimation) selectionBallAnimation->OnBallTapAnimation(transform());
}

void KenoNumber::ChangeUI(const std::string& sprite, engine::Color color,
                          const std::string& callFrom) {
    // The overlay gets the new sprite before a fade starts, because CrossFadeIn shows whatever
    // sprite it already holds. The colour goes to the number's text, not to the ball.
    if (_numberImgObj) _numberImgObj->sprite = sprite;
    if (_textObj) _textObj->color = color;
    if (callFrom == "Select") {
        ColorChangeWithAlpha();
    } else if (callFrom == "Revel") {
        ColorChangeWithAlpha();
        if (selectionBallAnimation && _numberImgObj)
            selectionBallAnimation->OnBallScaleInOutAnimation(_numberImgObj->transform());
    } else if (callFrom == "Match") {
        if (selectionBallAnimation && _numberImgObjParent)
            selectionBallAnimation->OnBallScaleAndRotateAnimation(
                _numberImgObjParent->transform(), [self = engine::Ref<KenoNumber>(this)] {
                    if (self) self->ColorChangeWithAlpha();
                });
        else
            ColorChangeWithAlpha();
    } else if (_numberImgObjParent) {
        _numberImgObjParent->sprite = sprite;
    }
}

void KenoNumber::ColorChangeWithAlpha() {
    StartRoutine(PlayColorChangeWithAlpha());
}

engine::Routine KenoNumber::PlayColorChangeWithAlpha() {
    // The first fade after a fireball removes the canvas that SetFireBallActive uses to lift the
    // cell, so the cell draws in its parent's order again.
    if (isFireBall) {
        isFireBall = false;
        if (auto* canvas = GetComponent<engine::Canvas>()) engine::Destroy(canvas);
    }
    co_await CrossFadeIn(_numberImgObj, _numberImgObjParent, _colorChangeSpeed);
}

engine::Routine CrossFadeIn(engine::Ref<engine::Image> overlay, engine::Ref<engine::Image> base,
                            float speed) {
    if (!overlay) co_return;
    overlay->color = {1, 1, 1, 0};
    float t = 0;
    while (t < 1) {
        // At speed 8 the fade lasts an eighth of a second. At 60 frames a second t grows by about
        // 0.133, so the eighth step overshoots to 1.07 and the clamp holds the opacity at 1. The
        // speed must be above zero, or the loop would not end.
        t += float(engine::Time::deltaTime()) * speed;
        if (overlay) overlay->color.a = std::clamp(t, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    if (!overlay) co_return;
    // The base takes the sprite before the overlay turns clear, so the old look does not flash
    // through.
    if (base) base->sprite = overlay->sprite;
    overlay->color.a = 0;
}

void KenoNumber::SetFireBallActive(engine::GameObject* fireBall) {
    isFireBall = true;
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<engine::Canvas>();
    // A nested canvas draws in its parent's order unless it overrides it.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 7;
    if (fireBall) {
        fireBall->SetParent(gameObject(), false);
        // Set after the new parent, since a local position is relative to it: zero puts the
        // fireball on this cell's origin.
        fireBall->transform()->localPosition = {};
        engine::Tween::Scale(fireBall->transform(), 0.87f, 0.2f);
        fireBall->SetActive(true);
    }
    if (AudioManager::instance) AudioManager::instance->PlaySound("FIRE_BALL");
}

void SelectionBallAnimation::OnBallTapAnimation(engine::Transform* ball) {
    if (ball) StartRoutine(Tap(ball));
}

void SelectionBallAnimation::OnBallScaleInOutAnimation(engine::Transform* ball) {
    if (ball) StartRoutine(InOut(ball));
}

void SelectionBallAnimation::OnBallScaleAndRotateAnimation(engine::Transform* ball,
                                                           std::function<void()> action) {
    if (action) action();
    if (ball) StartRoutine(Rotate(ball));
}

engine::Routine SelectionBallAnimation::Tap(engine::Ref<engine::Transform> ball) {
    for (float t = 0; t < 1 && ball; t += float(engine::Time::deltaTime()) * speed) {
        ball->localScale = engine::Vec3::One() * Bump(t);
        co_await engine::NextFrame();
    }
    // The last frame in the loop can stop short of t = 1, so the exact scale is set here.
    if (ball) ball->localScale = engine::Vec3::One();
}

engine::Routine SelectionBallAnimation::InOut(engine::Ref<engine::Transform> ball) {
    // The swell is relative to the scale found at the start: a ball at 0.5 peaks at 0.6 and
    // returns to 0.5.
    const engine::Vec3 base = ball->localScale;
    for (float t = 0; t < 1 && ball; t += float(engine::Time::deltaTime()) * inOutScaleSpeed) {
        ball->localScale = base * Bump(t);
        co_await engine::NextFrame();
    }
    if (ball) ball->localScale = base;
}

engine::Routine SelectionBallAnimation::Rotate(engine::Ref<engine::Transform> ball) {
    for (float t = 0; t < 1 && ball; t += float(engine::Time::deltaTime()) * rotationSpeed) {
        ball->localEulerAngles = {0, 0, 360.0f * std::clamp(t, 0.0f, 1.0f)};
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

}  // namespace client
