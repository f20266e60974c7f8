#pragma once

#include <cstdint>

namespace engine {

// Robert Penner's easing equations over normalised time.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress at normalised time t in [0, 1], with Penner's defaults: overshoot 1.70158
// for Back eases; amplitude 1 and period 0.3 (0.45 for InOutElastic) for Elastic ones.
float EaseValue(Ease ease, float t);
// param is the overshoot of Back eases or the amplitude of Elastic ones; period applies to
// Elastic eases, 0 meaning the default. Other eases ignore both.
float EaseValue(Ease ease, float t, float param, float period);
// The param EaseValue(ease, t) uses.
float DefaultEaseParam(Ease ease);

}  // namespace engine
