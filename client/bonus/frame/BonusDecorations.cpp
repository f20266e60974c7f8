/*
 * Small scene effects that work independently of each other, started by the engine through Start
 * or OnEnable, or by a direct call. Some only set a property; others hand a tween to the engine or
 * run a routine that changes a value and waits. Routines and callbacks that outlive a frame hold
 * Refs and look the target up again after each wait, since it may be destroyed in between.
 */
#include "client/bonus/frame/BonusDecorations.h"

#include "client/core/SlotCamera.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {

float FrameTime() {
    return float(engine::Time::deltaTime());
}

}  // namespace

// ---- fades ----

void FadeInFadeOut::FadeInOutTextMesh(bool status) {
    // The callback keeps a Ref, not a raw pointer, so a label destroyed during the fade is
    // skipped.
    engine::Ref<engine::Text> label = text;
    StartRoutine(Fade(status, [label](float a) {
        if (engine::Text* t = label.get()) t->color.a = a;
    }));
}

void FadeInFadeOut::FadeInOutSprite(bool status) {
    engine::Ref<engine::SpriteRenderer> sprite = spriteRenderer;
    StartRoutine(Fade(status, [sprite](float a) {
        if (engine::SpriteRenderer* s = sprite.get()) s->color.a = a;
    }));
}

engine::Routine FadeInFadeOut::Fade(bool status, std::function<void(float)> setAlpha) {
    // Alpha changes by 1 a second: at 0.02 seconds a frame it moves 0.02 each frame and needs
    // about 50 frames.
    for (float a = status ? 1.0f : 0.0f; status ? a >= 0 : a <= 1;
         a += status ? -FrameTime() : FrameTime()) {
        setAlpha(a);
        co_await engine::NextFrame();
    }
}

// Hides both at once, with no fade. A Fade still running would write its own alpha again on its
// next frame.
void FadeInFadeOut::FadeOutOnStart() {
    if (engine::Text* t = text.get()) t->color.a = 0;
    if (engine::SpriteRenderer* s = spriteRenderer.get()) s->color.a = 0;
}

// ---- transitions ----

void CircleMaskTransition::Start() {
    engine::Transform* mask = maskImage.get();
    if (!mask) return;
    // With the default values the mask shrinks for 0.5 seconds, holds for 0.2 and grows for 0.5,
    // so 1.2 seconds in all.
    engine::Tween::Sequence(this)
        .Append(engine::Tween::Scale(mask, 0.0f, transitionTime / 2))
        .AppendInterval(delay)
        .Append(engine::Tween::Scale(mask, 25.0f, transitionTime / 2))
        .SetEase(engine::Ease::OutSine);
}

void DemoBonusTransition::OnEnable() {
    // A skeleton that is already assigned wins; otherwise the one on this object is found once and
    // kept for later enables.
    if (!transition) transition = GetComponent<engine::SkeletonAnimation>();
    if (engine::SkeletonAnimation* s = transition.get())
        s->state.SetAnimation(0, "transition", false);
}

void ImageGlowState::ImageGlow() {
    gameObject()->SetActive(false);
}

// ---- typewriter ----

void TextAnim::Start() {
    if (!label) label = GetComponent<engine::Text>();
    // The index i selects the string. Out of range, the label keeps its present text and nothing
    // is revealed.
    if (!label || i < 0 || i >= int(stringArray.size())) return;
    label->SetText(stringArray[size_t(i)]);
    // The text must be set before this starts, because Reveal counts the label's characters once
    // at its beginning.
    StartRoutine(Reveal());
}

engine::Routine TextAnim::Reveal() {
    const engine::Ref<engine::Text> text = label;
    const int count = text ? text->characterCount() : 0;
    // The loop goes one step past the last character, which adds a pause before the blinking: 4
    // characters at 0.05 seconds take 5 steps, 0.25 seconds.
    for (int k = 1; k <= count + 1; ++k) {
        if (engine::Text* t = text.get()) t->maxVisibleCharacters = k;
        co_await engine::WaitSeconds(timeBtwnChars);
    }
    // Blinking switches between all characters and all but the last, and ends only when the label
    // is gone. The second lookup covers a label destroyed during the first wait.
    while (text) {
        text->maxVisibleCharacters = count;
        co_await engine::WaitSeconds(blinkDelayTime);
        if (engine::Text* t = text.get()) t->maxVisibleCharacters = count - 1;
        co_await engine::WaitSeconds(blinkDelayTime);
    }
}

// ---- breathing rules text ----

void TutorialTextTweens::Start() {
    if (engine::Text* text = tutorialText.get())
        engine::Tween::Fade(text, 0.4f, tweenTime)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(tweenDelay);
}

// ---- particle pulses ----

void StarParticlesScript::Start() {
    StartRoutine(Pulse());
}

engine::Routine StarParticlesScript::Pulse() {
    // The stand-in has no emission switch: stopping the emission keeps the live stars.
    while (auto* particles = GetComponent<engine::ParticleSystem>()) {
        particles->Stop(false);
        co_await engine::WaitSeconds(float(engine::Random::Range(0, 4)));
        // The component is fetched again because it may have been removed during the random wait;
        // the loop condition then ends the routine.
        if (auto* again = GetComponent<engine::ParticleSystem>()) again->Play(false);
        co_await engine::WaitSeconds(1);
    }
}

// ---- day and night ----

void DayNightAnimationController::Start() {
    // The hour is read once at the start, so the look does not change if 8:00 or 20:00 passes
    // while the scene runs.
    if (engine::SkeletonAnimation* s = animationControl.get())
        s->SetAnimationName(IsNight(engine::Clock::NowLocal().hour) ? "night" : "day");
}

// ---- swings and spins ----

void ScoreBoardAnim::Start() {
    engine::Tween::Rotate(transform(), {0, 0, endValue}, 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void PlayRotation::PlayRotationAnimation() {
    // Stopping first keeps one routine at a time; two would each add their step and double the
    // speed.
    StopRotation();
    rotation_ = StartRoutine(Rotate());
}

void PlayRotation::StopRotation() {
    StopRoutine(rotation_);
    rotation_ = {};
}

engine::Routine PlayRotation::Rotate() {
    while (true) {
        // The step follows the frame time: 90 degrees a second at 0.02 seconds a frame is 1.8
        // degrees.
        if (engine::Transform* t = currentObject.get())
            t->localEulerAngles.z += speed * FrameTime();
        co_await engine::NextFrame();
    }
}

// ---- the Howlridge opening ----

void HowlridgePopUpAnimation::Start() {
    // The pop-up takes 0.3 seconds to reach -0.2, the 0.2 second slides join that step, and 0.05
    // seconds bring it back to 0, so Landed runs after about 0.35 seconds. Without a pop-up, an
    // interval of the same 0.3 seconds takes the place of the first move.
    auto sequence = engine::Tween::Sequence(this);
    if (engine::Transform* p = popUpContainer.get())
        sequence.Append(engine::Tween::LocalMoveY(p, -0.2f, 0.3f).SetEase(engine::Ease::Linear));
    else
        sequence.AppendInterval(0.3f);
    // Adds one panel to the running step; a panel that is not set is left out without changing the
    // others.
    auto slide = [&](engine::Transform* t, bool alongX, float to) {
        if (!t) return;
        auto tween = alongX ? engine::Tween::LocalMoveX(t, to, 0.2f)
                            : engine::Tween::LocalMoveY(t, to, 0.2f);
        sequence.Join(tween.SetEase(engine::Ease::InOutBack));
    };
    slide(timerT.get(), true, -5);
    slide(CoinT.get(), true, 5);
    slide(progressT.get(), false, 500);
    slide(stickT.get(), true, 500);
    if (engine::Transform* p = popUpContainer.get())
        sequence.Append(engine::Tween::LocalMoveY(p, 0.0f, 0.05f).SetEase(engine::Ease::Linear));
    // The shake waits for the end of the sequence, because the slide and the shake would otherwise
    // both write the pop-up's position.
    sequence.OnComplete([this] { Landed(); });
}

void HowlridgePopUpAnimation::Landed() {
    if (SlotCamera* c = cam.get()) engine::Tween::ShakePosition(c->transform(), 0.5f, 0.1f, 10, 90);
    if (engine::Transform* p = popUpContainer.get())
        engine::Tween::ShakePosition(p, 0.4f, 0.2f, 10, 90);
    if (engine::GameObject* dust = dustParticle.get()) dust->SetActive(true);
    if (engine::GameObject* blast = coinBlastParticle.get()) blast->SetActive(true);
    if (engine::GameObject* wolf = wolfObj.get()) wolf->SetActive(false);
}

void StartingAnimationHandler::StartingAnimation() {
    if (engine::Animation* a = anim_HeaderPanel.get()) a->Play();
}

}  // namespace client
