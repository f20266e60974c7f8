#pragma once

#include <array>
#include <cstdint>

#include "engine/GameObject.h"

namespace engine {

enum class RectAxis : uint8_t { Horizontal, Vertical };
enum class RectEdge : uint8_t { Left, Right, Top, Bottom };

// Rectangles in world space, which under a screen-space canvas is screen pixels.
namespace RectTransformUtility {

// Lower left, upper left, upper right, lower right.
std::array<Vec3, 4> GetWorldCorners(const RectTransform* rt);
// The bounds of the world corners.
RectTransform::Rect GetWorldRect(const RectTransform* rt);
Vec2 WorldCenter(const RectTransform* rt);
// Lower and left edges inside, upper and right outside, so neighbours never share a point.
// A rectangle scaled to nothing on an axis holds no point.
bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screenPoint);
// The point in the rectangle's local space; false when the transform cannot be inverted.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screenPoint,
                                        Vec2& localPoint);

// Sizes along an axis keeping the anchors: sizeDelta absorbs what they don't give.
void SetSizeWithCurrentAnchors(RectTransform* rt, RectAxis axis, float size);
// Anchors to one edge of the parent and places the rectangle inset from it.
void SetInsetAndSizeFromParentEdge(RectTransform* rt, RectEdge edge, float inset, float size);

}  // namespace RectTransformUtility
}  // namespace engine
