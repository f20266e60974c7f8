/*
 * Maps a normalised time to an eased progress value, holding no state between calls. The shorter
 * EaseValue fills in the default param and a period of 0, then goes through the longer one to
 * Evaluate, whose switch picks the formula. Out forms are In forms mirrored in time and value, and
 * InOut forms join two half-size curves at t = 0.5. Input is not clamped, and Back and Elastic
 * results can leave [0, 1] on the way.
 */
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Power(float t, int p) {
    float r = 1;
    for (int i = 0; i < p; ++i) r *= t;
    return r;
}

float InPower(float t, int p) {
    return Power(t, p);
}
float OutPower(float t, int p) {
    return 1 - Power(1 - t, p);
}
// Both halves give 0.5 at the middle. For p = 3, t = 0.25 yields 4 * 0.015625 = 0.0625 and t =
// 0.75 yields 1 - 0.125 / 2 = 0.9375.
float InOutPower(float t, int p) {
    return t < 0.5f ? Power(2, p - 1) * Power(t, p) : 1 - Power(2 - 2 * t, p) / 2;
}

// Four parabolas of equal steepness. Since n equals d * d, the arcs meet at exactly 1: at t = 2 /
// d the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift s of an elastic wave with amplitude a and period p; an amplitude below 1
// is raised to 1, as in Penner's equations.
float ElasticShift(float& a, float p) {
    if (a <= 1) {  // at 1 the general form gives p / 4 too
        a = 1;
        return p / 4;
    }
    // Here a > 1, so asin gets a valid argument. The shift makes the wave -1 / a at time zero, so
    // a * wave is -1 there: a = 2 gives s = p / 12.
    return p / (2 * kPi) * std::asin(1 / a);
}

float InElastic(float t, float a, float p) {
    // The ends are returned outright because the exponential is still 2^-10 at t = 0, not zero.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Must run before a is used below, as it may raise a through the reference.
    const float s = ElasticShift(a, p);
    t -= 1;
    return -(a * std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = ElasticShift(a, p);
    return a * std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = ElasticShift(a, p);
    // Time now runs from -1 to 1, and both branches reach 0.5 at its zero.
    t = 2 * t - 1;
    const float wave = std::sin((t - s) * 2 * kPi / p);
    if (t < 0) return -0.5f * a * std::exp2(10 * t) * wave;
    return 0.5f * a * std::exp2(-10 * t) * wave + 1;
}

float Evaluate(Ease ease, float t, float param, float period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return t <= 0 ? 0 : std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc:
            // Needs t within [-1, 1]; beyond that the root is NaN.
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InElastic:
            // A zero or negative period selects the default.
            return InElastic(t, param, period > 0 ? period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, param, period > 0 ? period : 0.3f);
        case Ease::InOutElastic:
            return InOutElastic(t, param, period > 0 ? period : 0.45f);
        case Ease::InBack:
            // With a positive param this dips below 0 until t = param / (param + 1), about 0.63
            // for the default overshoot.
            return t * t * ((param + 1) * t - param);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((param + 1) * u + param) + 1;
        }
        case Ease::InOutBack: {
            const float s = param * 1.525f;
            const float u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            const float v = u - 2;
            return (v * v * ((s + 1) * v + s) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

}  // namespace

float DefaultEaseParam(Ease ease) {
    switch (ease) {
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return 1;
        default:
            return kDefaultOvershoot;
    }
}

float EaseValue(Ease ease, float t) {
    return EaseValue(ease, t, DefaultEaseParam(ease), 0);
}

// Unlike period, a param of 0 is not replaced by a default: InBack then becomes plain t cubed,
// while Elastic eases raise it to 1.
float EaseValue(Ease ease, float t, float param, float period) {
    return Evaluate(ease, t, param, period);
}

}  // namespace engine
