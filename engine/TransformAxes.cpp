/*
 * Turns directions from a transform's local space into world space using only Euler angles, so
 * position and scale play no part. RightOf, UpOf and ForwardOf each pass a unit axis to
 * RotateDirection.
 */
#include "engine/TransformAxes.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec3 RotateX(Vec3 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

Vec3 RotateY(Vec3 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

Vec3 RotateZ(Vec3 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

}  // namespace

Vec3 RotateDirection(const Transform* t, Vec3 local) {
    Vec3 v = local;
    // Works from the transform outwards to its root; turns don't commute, so the order matters. A
    // null transform returns the direction unchanged. With z at 90 and no parent, (1, 0, 0)
    // becomes (0, 1, 0).
    for (; t; t = t->parent()) {
        const Vec3 e = t->localEulerAngles;
        v = RotateY(RotateX(RotateZ(v, e.z), e.x), e.y);
    }
    return v;
}

Vec3 RightOf(const Transform* t) {
    return RotateDirection(t, {1, 0, 0});
}

Vec3 UpOf(const Transform* t) {
    return RotateDirection(t, {0, 1, 0});
}

Vec3 ForwardOf(const Transform* t) {
    return RotateDirection(t, {0, 0, 1});
}

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace engine
