#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiState.h"

namespace engine {

namespace {

constexpr float kSlack = 0.001f;  // below this, edges count as aligned

float& On(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float On(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float Clamp01OrZero(float v) {
    return std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
}

// The part of the parent rectangle a pointer measures against.
RectTransform* AreaOf(const Ref<RectTransform>& handle, GameObject* own) {
    if (RectTransform* h = handle.get())
        if (auto* area = dynamic_cast<RectTransform*>(h->parent())) return area;
    return own->rectTransform();
}

// Layouts pending from this frame's changes, so sizes read are current.
void BringLayoutsUpToDate() {
    ui_detail::UiState& s = ui_detail::UiState::Get();
    ui_detail::RefreshCanvases(s, true);
    ui_detail::FlushLayouts(s);
}

}  // namespace

// ---- Scrollbar ----

bool Scrollbar::Horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
}

bool Scrollbar::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Scrollbar::SetValue(float v) {
    Set(v, true);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::Set(float v, bool notify) {
    const float before = value_;
    value_ = Clamp01OrZero(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = Clamp01OrZero(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int axis = Horizontal() ? 0 : 1;
    const float at = Reversed() ? 1 - value_ : value_;
    Vec2 lo{0, 0}, hi{1, 1};
    On(lo, axis) = at * (1 - size_);
    On(hi, axis) = On(lo, axis) + size_;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // the handle follows from the first move
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    RectTransform* area = AreaOf(handleRect, gameObject());
    Vec2 now, before;
    if (!area ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, now) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(
            area, eventData.position - eventData.delta, before))
        return;
    const RectTransform::Rect r = area->rect();
    const int axis = Horizontal() ? 0 : 1;
    // The handle travels the part of the area it does not cover.
    const float travel = (axis == 0 ? r.width : r.height) * (1 - size_);
    if (travel <= 0) return;
    const float moved = (On(now, axis) - On(before, axis)) / travel;
    SetValue(value_ + (Reversed() ? -moved : moved));
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// ---- ScrollRect ----

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject()->rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform::Rect r = View()->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content.get();
    const RectTransform* view = View();
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vec3& corner : RectTransformUtility::GetWorldCorners(c)) {
        const Vec3 p = view->InverseTransformPoint(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    const Bounds v = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess =
            (On(v.max, axis) - On(v.min, axis)) - (On(b.max, axis) - On(b.min, axis));
        if (excess <= 0) continue;
        const float pivot = On(c->pivot, axis);
        On(b.min, axis) -= excess * pivot;
        On(b.max, axis) += excess * (1 - pivot);
    }
    return b;
}

float ScrollRect::Normalized(int axis, const Bounds& view, const Bounds& c) const {
    const float viewSize = On(view.max, axis) - On(view.min, axis);
    const float hidden = (On(c.max, axis) - On(c.min, axis)) - viewSize;
    if (hidden <= kSlack) {
        if (!Elastic() || viewSize <= 0) return 0;
        // Nothing hidden: a pull reads past the ends by how far it went.
        const float above = On(view.max, axis) - On(c.max, axis);
        const float below = On(c.min, axis) - On(view.min, axis);
        if (above > kSlack) return 1 + above / viewSize;
        if (below > kSlack) return -below / viewSize;
        return 0;
    }
    const float position = (On(view.min, axis) - On(c.min, axis)) / hidden;
    return Elastic() ? position : Mathf::Clamp01(position);
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content) return {};
    BringLayoutsUpToDate();
    const Bounds view = ViewBounds(), c = ContentBounds();
    return {Normalized(0, view, c), Normalized(1, view, c)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetAxis(0, position.x);
    SetAxis(1, position.y);
}

void ScrollRect::SetAxis(int axis, float value) {
    if (!content) return;
    BringLayoutsUpToDate();
    const Bounds view = ViewBounds(), c = ContentBounds();
    const float hidden =
        (On(c.max, axis) - On(c.min, axis)) - (On(view.max, axis) - On(view.min, axis));
    if (hidden <= kSlack) return;
    Vec2 delta;
    On(delta, axis) = On(view.min, axis) - Clamp01OrZero(value) * hidden - On(c.min, axis);
    MoveContent(delta);
    UpdateScrollbars();
}

void ScrollRect::MoveContent(Vec2 viewDelta) {
    RectTransform* c = content.get();
    const RectTransform* view = View();
    // anchoredPosition is in the content's parent's space.
    const Vec3 from = view->TransformPoint(Vec3()), to = view->TransformPoint(viewDelta);
    Vec2 d = (to - from).xy();
    if (const Transform* parent = c->parent())
        d = (parent->InverseTransformPoint(to) - parent->InverseTransformPoint(from)).xy();
    c->anchoredPosition += d;
}

Vec2 ScrollRect::ClampOffset() const {
    const Bounds view = ViewBounds(), c = ContentBounds();
    Vec2 offset;
    if (horizontal) {
        const float toMin = view.min.x - c.min.x, toMax = view.max.x - c.max.x;
        if (toMin < -kSlack)
            offset.x = toMin;
        else if (toMax > kSlack)
            offset.x = toMax;
    }
    if (vertical) {
        const float toMin = view.min.y - c.min.y, toMax = view.max.y - c.max.y;
        if (toMax > kSlack)
            offset.y = toMax;
        else if (toMin < -kSlack)
            offset.y = toMin;
    }
    return offset;
}

void ScrollRect::UpdateScrollbars() {
    if (!content) return;
    const Bounds view = ViewBounds(), c = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = axis == 0 ? bars_.horizontal.get() : bars_.vertical.get();
        if (!bar) continue;
        const float contentSize = On(c.max, axis) - On(c.min, axis);
        const float viewSize = On(view.max, axis) - On(view.min, axis);
        bar->SetSize(contentSize > 0 ? viewSize / contentSize : 1);
        bar->SetValueWithoutNotify(Normalized(axis, view, c));
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != 0 || !isActiveAndEnabled() || !content) return;
    // From the press, so the content stays under the finger across the drag threshold.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), eventData.pressPosition,
                                                                  pointerStart_))
        return;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != 0 || !isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), eventData.position,
                                                                  local))
        return;
    Vec2 moved = local - pointerStart_;
    if (!horizontal) moved.x = 0;
    if (!vertical) moved.y = 0;
    content->anchoredPosition = contentStart_;
    MoveContent(moved);
    const Vec2 back = ClampOffset();
    if (Elastic()) {
        // Past a limit the content follows less and less: a rubber band.
        const Bounds view = ViewBounds();
        Vec2 keep;
        for (int axis = 0; axis < 2; ++axis) {
            const float over = -On(back, axis);
            const float size = On(view.max, axis) - On(view.min, axis);
            if (over == 0 || size <= 0) continue;
            const float band = (1 - 1 / (std::fabs(over) * 0.55f / size + 1)) * size;
            On(keep, axis) = over > 0 ? band : -band;
        }
        MoveContent(back + keep);
    } else {
        MoveContent(back);
    }
    UpdateScrollbars();
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == 0) dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // This frame's layout pass has run: the sizes are current.
    const Vec2 back = ClampOffset();
    if (!Elastic()) {
        MoveContent(back);
    } else if (!dragging_ && (back.x != 0 || back.y != 0)) {
        // Springs back, the same share of the way each moment, the last bit at once.
        const float dt = float(Time::deltaTime());
        const float share = elasticity > 0 ? std::min(1.0f, dt / elasticity) : 1.0f;
        const Vec2 step = std::fabs(back.x) + std::fabs(back.y) < 0.5f ? back : back * share;
        MoveContent(step);
    }
    UpdateScrollbars();
    const Bounds view = ViewBounds(), c = ContentBounds();
    const Vec2 position{Normalized(0, view, c), Normalized(1, view, c)};
    if (haveLast_ && position == lastPosition_) return;
    const bool announce = haveLast_;
    haveLast_ = true;
    lastPosition_ = position;
    if (announce) onValueChanged.Invoke(position);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    Unsubscribe();
    bars_.horizontal = bar;
    if (isActiveAndEnabled()) Subscribe();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    Unsubscribe();
    bars_.vertical = bar;
    if (isActiveAndEnabled()) Subscribe();
}

void ScrollRect::Subscribe() {
    if (bars_.subscribed) return;
    bars_.subscribed = true;
    if (Scrollbar* bar = bars_.horizontal.get())
        bars_.horizontalId =
            bar->onValueChanged.AddListener(this, [this](float v) { SetAxis(0, v); });
    if (Scrollbar* bar = bars_.vertical.get())
        bars_.verticalId =
            bar->onValueChanged.AddListener(this, [this](float v) { SetAxis(1, v); });
    UpdateScrollbars();
}

void ScrollRect::Unsubscribe() {
    if (!bars_.subscribed) return;
    bars_.subscribed = false;
    if (Scrollbar* bar = bars_.horizontal.get())
        bar->onValueChanged.RemoveListener(bars_.horizontalId);
    if (Scrollbar* bar = bars_.vertical.get()) bar->onValueChanged.RemoveListener(bars_.verticalId);
}

void ScrollRect::OnEnable() {
    haveLast_ = false;
    Subscribe();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    Unsubscribe();
}

}  // namespace engine
