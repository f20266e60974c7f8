/*
 * Turns presses and drags into a stick value within the unit circle and offsets the handle to
 * match; release or disabling zeroes both.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Joystick::OnPointerDown(PointerEventData& e) {
    MoveTo(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
    MoveTo(e.position);
}

void Joystick::OnPointerUp(PointerEventData&) {
    Release();
}

void Joystick::OnDisable() {
    Release();
}

void Joystick::MoveTo(Vec2 screenPoint) {
    RectTransform* rt = gameObject()->rectTransform();
    Vec2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, local))
        return;
    const RectTransform::Rect r = rt->rect();
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const Vec2 half{r.width / 2, r.height / 2};
    // An empty rectangle would divide by zero below; the last value stays.
    if (half.x <= 0 || half.y <= 0) return;
    Vec2 v{(local.x - centre.x) / half.x, (local.y - centre.y) / half.y};
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Scaling both axes keeps the direction: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (len > 1) v = v / len;
    // Tested per axis after the clamp, without rescaling: at 0.2, (0.1, 0.9) becomes (0, 0.9), and
    // the handle snaps likewise.
    if (std::abs(v.x) < deadZone) v.x = 0;
    if (std::abs(v.y) < deadZone) v.y = 0;
    value_ = v;
    if (RectTransform* h = handle.get())
        h->anchoredPosition = {v.x * half.x, v.y * half.y};
}

void Joystick::Release() {
    value_ = {};
    if (RectTransform* h = handle.get()) h->anchoredPosition = {0, 0};
}

}  // namespace engine
