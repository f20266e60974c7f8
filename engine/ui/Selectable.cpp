/*
 * Turns pointer events into widget state, button clicks and slider values. The base records only
 * two flags, pressed and inside, and the selection state is computed from them on request, so
 * nothing has to be refreshed when interactability changes. Slider input runs from screen point to
 * a point local to the track, then to a fraction, then to a value. Values set by code or pointer
 * all end in Set, which clamps, stores, moves the anchors and only then notifies.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// ---- Selectable ----

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order ranks the states: Disabled hides a press. A press dragged off the widget reads
    // Normal, and Pressed again on return, because leaving does not clear pointerDown_.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button == 0 && IsInteractable()) pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Not gated by IsInteractable: a widget disabled during a press must still see the release, or
    // it would come back as Pressed.
    if (eventData.button == 0) pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnEnable() {
    pointerDown_ = false;
    pointerInside_ = false;
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Slider ----

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN fails both comparisons in std::clamp and would come out unchanged, so it becomes the low
    // end first.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return Clamp(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // The old value is read through the current range. If value_ is 8 and maxValue drops to 5,
    // SetValue(5) stores 5 but raises no event, since value() already read 5.
    const float before = value();
    value_ = Clamp(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    // Also holds for a range given backwards: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(minValue, maxValue, Mathf::Clamp01(t)));
}

void Slider::UpdateVisuals() {
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const float t = normalizedValue();
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.get()) {
        // Only the slider's axis is changed; the other keeps its full 0 to 1 span. At t = 0.25,
        // RightToLeft fills from 0.75 to 1 and puts the handle at 0.75.
        Vec2 lo{0, 0}, hi{1, 1};
        if (reverse)
            set(lo, 1 - t);
        else
            set(hi, t);
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        const float at = reverse ? 1 - t : t;
        set(lo, at);
        set(hi, at);
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fillRect.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) area = gameObject()->rectTransform();
    Vec2 local;
    if (!area ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, local))
        return;
    const RectTransform::Rect r = area->rect();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float size = horizontal ? r.width : r.height;
    if (size <= 0) return;
    // Measured from the rectangle's own edge: with r.x = -50 and width 200, local.x = 0 gives
    // 0.25, or 0.75 when reversed. Points beyond the ends are clamped by SetNormalizedValue.
    float t = horizontal ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == 0 && isActiveAndEnabled() && IsInteractable())
        SetFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // the value follows from the first move
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == 0 && isActiveAndEnabled() && IsInteractable())
        SetFromPointer(eventData);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Range and direction are plain fields, so changing them moves no anchors; enabling brings the
    // visuals up to date.
    UpdateVisuals();
}

}  // namespace engine
