/*
 * Moves pop-ups and buttons with two-step scale tweens, where the completion of the first step
 * starts the second. The completions run later, so they hold a Ref and test it before touching the
 * object. Closing passes the caller's callback along both steps and runs it at the end.
 */
#include "client/core/AnimationManager.h"

#include "client/core/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace client {

using engine::Ease;
using engine::Ref;
using engine::Tween::Scale;

namespace {

// Changes only the alpha of the view's Image; a view without one is scaled with no fade.
void FadeOwnPicture(engine::GameObject* view, float to, float duration) {
    if (auto* image = view->GetComponent<engine::Image>())
        engine::Tween::Property(
            image, to, duration, [](const engine::Image& i) { return i.color.a; },
            [](engine::Image& i, float a) { i.color.a = a; })
            .SetEase(Ease::Linear);
}

void Play(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

}  // namespace

void AnimationManager::OpenPopup(engine::GameObject* targetView, bool _playSound) {
    if (!targetView) return;
    targetView->SetActive(true);
    FadeOwnPicture(targetView, 0.75f, 0.25f);
    engine::Transform* t = targetView->transform();
    // The scale goes to 1.2 in 0.3 s and settles at 1.0 in 0.2 s, from whatever scale the view was
    // left with.
    Scale(t, effectScale, 0.3f).OnComplete([r = Ref<engine::Transform>(t)] {
        if (r) Scale(r.get(), endScale, 0.2f);
    });
    if (_playSound) Play(GlobalAudio::menuOpen);
}

void AnimationManager::ScaleOutPopup(engine::GameObject* targetView,
                                     std::function<void()> callback) {
    // Without a view nothing happens, and the callback does not run either.
    if (!targetView) return;
    FadeOwnPicture(targetView, 0.0f, 0.5f);
    Scale(targetView->transform(), effectScale, 0.15f)
        .OnComplete([r = Ref<engine::GameObject>(targetView), callback] {
            if (r) OnScaledOut(r.get(), callback);
        });
    Play(GlobalAudio::menuClose);
}

void AnimationManager::OnScaledOut(engine::GameObject* targetView, std::function<void()> callback) {
    Scale(targetView->transform(), startScale, 0.2f)
        .OnComplete([r = Ref<engine::GameObject>(targetView), callback] {
            if (r) r->SetActive(false);
            // Runs after the view is switched off, so the callback may open it again.
            if (callback) callback();
        });
}

void AnimationManager::ButtonPressed(engine::Button* btnClicked) {
    if (!btnClicked) return;
    engine::Transform* t = btnClicked->transform();
    Scale(t, effectScaleOut, 0.08f).OnComplete([r = Ref<engine::Transform>(t)] {
        if (r) Scale(r.get(), endScale, 0.08f);
    });
}

}  // namespace client
