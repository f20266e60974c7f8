/*
 * Turns named presets into anchor and pivot values and applies them to a rect, at once or as
 * tweens. SetAnchor and SetPivot look the values up through AnchorsOf and PivotOf, and a duration
 * of zero or less writes them directly. The values are fractions of a rect, with x from left to
 * right and y from bottom to top, so {0, 1} is the top left corner.
 */
#include "client/lobby/RectTransformExtensions.h"

#include "engine/Tween.h"

namespace client {

using engine::Vec2;

// Equal min and max pin the rect to one point of its parent; where they differ, the rect stretches
// with the parent along that axis. HorStretchTop gives min {0, 1} and max {1, 1}: full width, held
// at the top edge. A preset without a case would leave both outputs untouched, so a new one needs
// its own entry.
void RectTransformExtensions::AnchorsOf(AnchorPresets preset, Vec2& min, Vec2& max) {
    switch (preset) {
        case AnchorPresets::TopLeft:
            min = max = {0, 1};
            return;
        case AnchorPresets::TopCenter:
            min = max = {0.5f, 1};
            return;
        case AnchorPresets::TopRight:
            min = max = {1, 1};
            return;
        case AnchorPresets::MiddleLeft:
            min = max = {0, 0.5f};
            return;
        case AnchorPresets::MiddleCenter:
            min = max = {0.5f, 0.5f};
            return;
        case AnchorPresets::MiddleRight:
            min = max = {1, 0.5f};
            return;
        case AnchorPresets::BottomLeft:
            min = max = {0, 0};
            return;
        case AnchorPresets::BottonCenter:
            min = max = {0.5f, 0};
            return;
        case AnchorPresets::BottomRight:
            min = max = {1, 0};
            return;
        case AnchorPresets::BottomStretch:
            min = max = {0, 0};
            return;
        case AnchorPresets::VertStretchLeft:
            min = {0, 0};
            max = {0, 1};
            return;
        case AnchorPresets::VertStretchRight:
            min = {1, 0};
            max = {1, 1};
            return;
        case AnchorPresets::VertStretchCenter:
            min = {0.5f, 0};
            max = {0.5f, 1};
            return;
        case AnchorPresets::HorStretchTop:
            min = {0, 1};
            max = {1, 1};
            return;
        case AnchorPresets::HorStretchMiddle:
            min = {0, 0.5f};
            max = {1, 0.5f};
            return;
        case AnchorPresets::HorStretchBottom:
            min = {0, 0};
            max = {1, 0};
            return;
        case AnchorPresets::StretchAll:
            min = {0, 0};
            max = {1, 1};
            return;
    }
}

Vec2 RectTransformExtensions::PivotOf(PivotPresets preset) {
    switch (preset) {
        case PivotPresets::TopLeft:
            return {0, 1};
        case PivotPresets::TopCenter:
            return {0.5f, 1};
        case PivotPresets::TopRight:
            return {1, 1};
        case PivotPresets::MiddleLeft:
            return {0, 0.5f};
        case PivotPresets::MiddleCenter:
            return {0.5f, 0.5f};
        case PivotPresets::MiddleRight:
            return {1, 0.5f};
        case PivotPresets::BottomLeft:
            return {0, 0};
        case PivotPresets::BottomCenter:
            return {0.5f, 0};
        case PivotPresets::BottomRight:
            return {1, 0};
    }
    // Reached only for a value outside the listed presets; the centre is the fallback.
    return {0.5f, 0.5f};
}

// The point (x, y) becomes anchoredPosition, so it is an offset from the anchors chosen here. A
// null rect is ignored.
void RectTransformExtensions::SetAnchor(engine::RectTransform* rect, AnchorPresets preset, float x,
                                        float y, float duration, engine::Ease ease) {
    if (!rect) return;
    Vec2 min, max;
    AnchorsOf(preset, min, max);
    if (duration <= 0) {
        rect->anchorMin = min;
        rect->anchorMax = max;
        rect->anchoredPosition = {x, y};
        return;
    }
    using engine::RectTransform;
    // Three tweens with the same duration and ease run side by side, so both anchors and the
    // position arrive together.
    engine::Tween::Property(
        rect, min, duration, [](const RectTransform& r) { return r.anchorMin; },
        [](RectTransform& r, Vec2 v) { r.anchorMin = v; })
        .SetEase(ease);
    engine::Tween::Property(
        rect, max, duration, [](const RectTransform& r) { return r.anchorMax; },
        [](RectTransform& r, Vec2 v) { r.anchorMax = v; })
        .SetEase(ease);
    engine::Tween::AnchorPos(rect, {x, y}, duration).SetEase(ease);
}

// Writes the pivot only: anchoredPosition keeps its value, so a caller that wants another offset
// sets it separately.
void RectTransformExtensions::SetPivot(engine::RectTransform* rect, PivotPresets preset,
                                       float duration, engine::Ease ease) {
    if (!rect) return;
    const Vec2 to = PivotOf(preset);
    if (duration <= 0) {
        rect->pivot = to;
        return;
    }
    using engine::RectTransform;
    engine::Tween::Property(
        rect, to, duration, [](const RectTransform& r) { return r.pivot; },
        [](RectTransform& r, Vec2 v) { r.pivot = v; })
        .SetEase(ease);
}

}  // namespace client
