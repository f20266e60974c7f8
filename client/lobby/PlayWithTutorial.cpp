#include "client/lobby/PlayWithTutorial.h"

#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client {

using engine::Ease;
using engine::Vec3;

namespace {
constexpr const char* kTweenId = "play_with_GT_ST";
}  // namespace

void PlayWithTutorial::Start() {
    if (playWithText) defaultText = playWithText->text();
}

void PlayWithTutorial::OnDisable() {
    engine::Tween::Kill(kTweenId);
}

void PlayWithTutorial::EnableTutorial() {
    if (isTutorialActive) return;
    isTutorialActive = true;
    cycle_ = StartRoutine(PlayAnimation());
}

void PlayWithTutorial::DisableTutorial(bool immediateDisable) {
    isTutorialActive = false;
    isDisableTutorial = true;
    if (!immediateDisable) return;
    engine::Tween::Kill(kTweenId);
    if (cycle_) StopRoutine(cycle_);
    for (auto* button : {&GTButton, &STButton})
        if (*button) engine::Tween::Scale((*button)->transform(), 1.0f, 0.01f);
    if (playWithText) playWithText->SetText(defaultText);
    if (handIcon) handIcon->SetActive(false);
}

engine::Routine PlayWithTutorial::PlayAnimation() {
    if (++tutorialCount > 2) {
        co_await engine::WaitSeconds(delayTime);
        tutorialCount = 0;
    }
    delayTime = engine::Random::Range(4.0f, 7.0f);
    const size_t length = defaultText.size();
    std::string typed;
    for (size_t i = 0; i < length; ++i) {
        typed.push_back(defaultText[i]);
        if (playWithText) playWithText->SetText(typed + "<color=green>|</color>");
        co_await engine::WaitSeconds(timePlayWithText / float(length));
    }
    if (playWithText) playWithText->SetText(typed);
    co_await engine::WaitSeconds(delayAfterTextAnim);

    const bool sweep = isStAnimation;
    engine::GameObject* target = (sweep ? STButton : GTButton).get();
    isStAnimation = !isStAnimation;
    if (isDisableTutorial || !target || !handIcon) co_return;
    engine::Transcript::Emit("play-with hint tap", {{"button", sweep ? "sweep" : "game"}});
    handIcon->SetActive(true);
    engine::Transform* hand = handIcon->transform();
    engine::Transform* button = target->transform();
    const Vec3 to = button->localPosition - Vec3{0, 0.2f, 0};
    auto seq = engine::Tween::Sequence(this).SetId(kTweenId);
    seq.Append(engine::Tween::LocalMove(hand, to, 1));
    seq.Join(engine::Tween::LocalRotate(hand, {0, 0, sweep ? 20.0f : -20.0f}, 0.5f));
    if (HandImage) {
        seq.Append(engine::Tween::Scale(HandImage->transform(), 1.0f, 0.2f).SetEase(Ease::Linear));
        seq.Join(engine::Tween::Scale(button, 0.95f, 0.2f).SetDelay(0.1f));
    }
    if (rippleEffectImage) {
        seq.Join(engine::Tween::SizeDelta(rippleEffectImage->rectTransform(), {250, 250}, 0.5f)
                     .SetEase(Ease::Linear));
        seq.Join(engine::Tween::Fade(rippleEffectImage.get(), 0, 0.5f).SetEase(Ease::Linear));
    }
    if (HandImage) {
        seq.Append(engine::Tween::Scale(HandImage->transform(), 1.2f, 0.5f).SetEase(Ease::Linear));
        seq.Join(engine::Tween::Scale(button, 1.0f, 0.2f));
    }
    seq.Append(engine::Tween::LocalMove(hand, {0, -1000, 0}, 1));
    if (rippleEffectImage) {
        seq.Append(engine::Tween::SizeDelta(rippleEffectImage->rectTransform(), {0, 0}, 0.1f)
                       .SetEase(Ease::Linear));
        seq.Append(engine::Tween::Fade(rippleEffectImage.get(), 1, 0.1f).SetEase(Ease::Linear));
    }
    co_await seq.WaitForCompletion();
    if (!isDisableTutorial) cycle_ = StartRoutine(PlayAnimation());
}

}  // namespace client
