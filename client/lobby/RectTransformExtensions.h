/*
 * Declares named layout presets and a stateless helper that turns a preset into anchor corners or
 * a pivot point and applies it to a RectTransform. Anchors are a min and max pair, so they have
 * stretching presets; a pivot is a single point and has none.
 */
#pragma once

#include "engine/Ease.h"
#include "engine/GameObject.h"

namespace client {

// The enumerator BottonCenter is spelled differently from PivotPresets::BottomCenter, so code
// cannot swap one enum's names for the other's.
enum class AnchorPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottonCenter,
    BottomRight,
    BottomStretch,
    VertStretchLeft,
    VertStretchRight,
    VertStretchCenter,
    HorStretchTop,
    HorStretchMiddle,
    HorStretchBottom,
    StretchAll,
};

enum class PivotPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// Anchor and pivot presets, set at once (duration 0) or tweened.
struct RectTransformExtensions {
    static void AnchorsOf(AnchorPresets preset, engine::Vec2& min, engine::Vec2& max);
    static engine::Vec2 PivotOf(PivotPresets preset);
    static void SetAnchor(engine::RectTransform* rect, AnchorPresets preset, float x = 0,
                          float y = 0, float duration = 0,
                          engine::Ease ease = engine::Ease::Linear);
    static void SetPivot(engine::RectTransform* rect, PivotPresets preset, float duration = 0,
                         engine::Ease ease = engine::Ease::Linear);
};

}  // namespace client
