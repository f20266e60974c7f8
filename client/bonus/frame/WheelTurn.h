#pragma once

#include <vector>

namespace client {

// What the fortune wheels share: the decoy values among the server's rewards, the sector
// angle table and the eased turn onto a sector.

// 100 draws from 105.2 to 1415.6 plus offset, in draw order, repeats dropped.
std::vector<float> WheelDecoys(int offset);
// parts + 1 entries: 0, then -k * (360 / parts) in whole degrees for k = 1 .. parts.
std::vector<float> WheelSectorAngles(int parts);

// One turn of a wheel from its angle to the final one: a smooth step applied twice, whose
// speed falls as the turn nears its end. Step it once a frame until done.
struct WheelTurn {
    float startAngle = 0;
    float finalAngle = 0;
    float maxSpeed = 0.1f;
    float offset = 1;
    int fullCircles = 10;
    float t = 0;

    float Eased() const;
    float Angle() const { return startAngle + (finalAngle - startAngle) * Eased(); }
    // The divisor of the frame time: maxSpeed at the start, maxSpeed + offset * fullCircles
    // at the end.
    float Speed() const { return maxSpeed + offset * Eased() * float(fullCircles); }
    void Advance(float dt);
    bool done() const { return t >= 1; }
};

}  // namespace client
