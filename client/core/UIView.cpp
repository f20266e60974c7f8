/*
 * Shows and hides a view by switching its canvas, and opens popups at once but closes them after a
 * delay.
 */
#include "client/core/UIView.h"

#include "engine/Transcript.h"
#include "engine/anim/Animator.h"

namespace client {

void UIView::Awake() {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
}

void UIView::Show() {
    if (!canvas) return;
    // Only the change from hidden to shown is reported, so the second Show in ShowAnimated adds no
    // entry.
    if (!canvas->enabled()) engine::Transcript::Emit("view show", {{"name", gameObject()->name}});
    canvas->SetEnabled(true);
}

void UIView::Hide() {
    if (canvas) canvas->SetEnabled(false);
}

void UIView::ShowAnimated() {
    Show();
    engine::Canvas::ForceUpdateCanvases();
    Show();
}

void UIView::HideAnimated() {
    Hide();
    engine::Canvas::ForceUpdateCanvases();
}

void UIView::ShowPopAnimation(engine::GameObject* popup) {
    if (popup) popup->SetActive(true);
}

void UIView::closePopAnimation(engine::GameObject* popup) {
    if (!popup) return;
    if (auto* animator = popup->GetComponent<engine::Animator>()) animator->Play("PopupClose");
    engine::Ref<engine::GameObject> ref(popup);
    // The popup stays active for 0.2 seconds so its closing clip can be seen; the Ref is tested
    // because the popup may be gone by then.
    Invoke("closePopAnimation", 0.2, [ref] {
        if (ref) ref->SetActive(false);
    });
}

engine::GameObject* UIView::Panel() const {
    return gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
}

}  // namespace client
