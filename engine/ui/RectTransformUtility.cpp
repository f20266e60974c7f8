#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine::RectTransformUtility {

namespace {
bool Invertible(const RectTransform* rt) {
    for (const Transform* t = rt; t; t = t->parent())
        if (t->localScale.x == 0 || t->localScale.y == 0) return false;
    return true;
}

Vec2 ParentSize(const RectTransform* rt) {
    auto* parent = dynamic_cast<RectTransform*>(rt->parent());
    if (!parent) return {};
    RectTransform::Rect r = parent->rect();
    return {r.width, r.height};
}
}  // namespace

std::array<Vec3, 4> GetWorldCorners(const RectTransform* rt) {
    const RectTransform::Rect r = rt->rect();
    return {rt->TransformPoint({r.x, r.y}), rt->TransformPoint({r.x, r.y + r.height}),
            rt->TransformPoint({r.x + r.width, r.y + r.height}),
            rt->TransformPoint({r.x + r.width, r.y})};
}

RectTransform::Rect GetWorldRect(const RectTransform* rt) {
    const auto corners = GetWorldCorners(rt);
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 WorldCenter(const RectTransform* rt) {
    const RectTransform::Rect r = rt->rect();
    return rt->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f}).xy();
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screenPoint,
                                        Vec2& localPoint) {
    if (!rt || !Invertible(rt)) return false;
    localPoint = rt->InverseTransformPoint(screenPoint).xy();
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screenPoint) {
    Vec2 p;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, p)) return false;
    const RectTransform::Rect r = rt->rect();
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

void SetSizeWithCurrentAnchors(RectTransform* rt, RectAxis axis, float size) {
    const Vec2 parent = ParentSize(rt);
    if (axis == RectAxis::Horizontal)
        rt->sizeDelta.x = size - parent.x * (rt->anchorMax.x - rt->anchorMin.x);
    else
        rt->sizeDelta.y = size - parent.y * (rt->anchorMax.y - rt->anchorMin.y);
}

void SetInsetAndSizeFromParentEdge(RectTransform* rt, RectEdge edge, float inset, float size) {
    const bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
    const bool farEdge = edge == RectEdge::Right || edge == RectEdge::Top;
    const float anchor = farEdge ? 1.0f : 0.0f;
    if (horizontal) {
        rt->anchorMin.x = rt->anchorMax.x = anchor;
        rt->sizeDelta.x = size;
        rt->anchoredPosition.x =
            farEdge ? -inset - size * (1 - rt->pivot.x) : inset + size * rt->pivot.x;
    } else {
        rt->anchorMin.y = rt->anchorMax.y = anchor;
        rt->sizeDelta.y = size;
        rt->anchoredPosition.y =
            farEdge ? -inset - size * (1 - rt->pivot.y) : inset + size * rt->pivot.y;
    }
}

}  // namespace engine::RectTransformUtility
