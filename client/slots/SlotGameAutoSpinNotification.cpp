/*
 * Tells the player that auto spin was switched on or off by fading a notice in and out.
 * CallAutoSpinNotification picks the notice from the flag, hides the opposite one at once and
 * passes the choice to PlayAnimation, which runs fade, hold and fade as one sequence. Both notices
 * share sequence_, so a quick second toggle replaces the running animation.
 */
#include "client/slots/SlotGameAutoSpinNotification.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {

constexpr float kShownAlpha = 0.9f;
constexpr float kFadeTime = 1;
constexpr float kHoldTime = 0.5f;

}  // namespace

void SlotGameAutoSpinNotification::CallAutoSpinNotification(bool isAutoSpinActivated) {
    engine::CanvasGroup* shown = isAutoSpinActivated
                                     ? canvasGroupAutoSpinActivatedNotification.get()
                                     : canvasGroupAutoSpinDeactivatedNotification.get();
    engine::CanvasGroup* hidden = isAutoSpinActivated
                                      ? canvasGroupAutoSpinDeactivatedNotification.get()
                                      : canvasGroupAutoSpinActivatedNotification.get();
    if (hidden) hidden->gameObject()->SetActive(false);
    if (shown) PlayAnimation(shown, 0, kShownAlpha, kFadeTime, kFadeTime, kHoldTime);
}

void SlotGameAutoSpinNotification::PlayAnimation(engine::CanvasGroup* canvasGroup, float fromAlpha,
                                                 float toAlpha, float fadeInDuration,
                                                 float fadeOutDuration, float delayTime) {
    if (!canvasGroup) return;
    // A notice still fading from the last call would hide the new one early.
    sequence_.Kill();
    engine::GameObject* notice = canvasGroup->gameObject();
    // The last sibling is drawn over the others on a canvas, so they do not cover the notice. The
    // alpha is set before the object is activated, or the notice could flash at its old strength.
    notice->transform()->SetAsLastSibling();
    canvasGroup->alpha = fromAlpha;
    notice->SetActive(true);
    sequence_ = engine::Tween::Sequence(this)
                    .Append(engine::Tween::Fade(canvasGroup, toAlpha, fadeInDuration))
                    .AppendInterval(delayTime)
                    .Append(engine::Tween::Fade(canvasGroup, 0, fadeOutDuration))
                    .SetId(engine::TweenId(kTweenId, this))
                    .OnComplete([group = engine::Ref<engine::CanvasGroup>(canvasGroup)] {
                        if (group) group->gameObject()->SetActive(false);
                    });
}

}  // namespace client
