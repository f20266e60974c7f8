/*
 * Supplies a wheel's decoy amounts, its sector angles and the eased progress of a turn.
 */
#include "client/bonus/frame/WheelTurn.h"

#include <algorithm>

#include "engine/Random.h"

namespace client {

namespace {

constexpr int kDecoyDraws = 100;
constexpr float kDecoyLow = 105.2f;
constexpr float kDecoyHigh = 1415.6f;

float SmoothStep01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

}  // namespace

// Repeated draws are dropped, not replaced, so the list may be shorter than kDecoyDraws.
std::vector<float> WheelDecoys(int offset) {
    std::vector<float> decoys;
    for (int n = 0; n < kDecoyDraws; ++n) {
        const float decoy = engine::Random::Range(kDecoyLow, kDecoyHigh) + float(offset);
        if (std::find(decoys.begin(), decoys.end(), decoy) == decoys.end()) decoys.push_back(decoy);
    }
    return decoys;
}

// Returns parts + 1 angles: 8 parts give 0, -45, ... -360. With parts at zero or below, the loop
// and its division are skipped and a single 0 remains.
std::vector<float> WheelSectorAngles(int parts) {
    std::vector<float> angles(size_t(std::max(parts, 0)) + 1, 0);
    for (int k = 1; k <= parts; ++k) angles[size_t(k)] = float(-k * (360 / parts));
    return angles;
}

// Smoothing twice flattens both ends further: t = 0.25 gives about 0.156, then about 0.066. Values
// of t past 1 stay at 1.
float WheelTurn::Eased() const {
    return SmoothStep01(SmoothStep01(t));
}

void WheelTurn::Advance(float dt) {
    // A zero speed (a scene with no maxSpeed) would never end the turn.
    t += dt / std::max(Speed(), 1e-3f);
}

}  // namespace client
