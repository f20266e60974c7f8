#pragma once

#include "engine/GameObject.h"

namespace engine {

// The world directions of a transform's own axes, from its Euler angles and those of its
// parents (applied z, then x, then y, in degrees). A 2D scene turns about z only; a die or
// a shimmer turns in 3D.
Vec3 RightOf(const Transform* t);
Vec3 UpOf(const Transform* t);
Vec3 ForwardOf(const Transform* t);
// A local direction turned by the transform's and its parents' angles.
Vec3 RotateDirection(const Transform* t, Vec3 local);

float Dot(Vec3 a, Vec3 b);

}  // namespace engine
