#pragma once

#include <vector>

#include "engine/GameObject.h"

namespace engine {

// A minimal 3D rigid body: it holds what a game pushes into it and integrates nothing; a
// game that needs its body to settle sets the resting pose itself.
class Rigidbody : public Behaviour {
  public:
    bool isKinematic = false;
    Vec3 velocity;
    Vec3 angularVelocity;
    float mass = 1;
    int solverIterations = 6;

    // Every push, in order, for the game and its tests to read.
    std::vector<Vec3> forces;
    std::vector<Vec3> relativeTorques;

    void AddForce(Vec3 force) { forces.push_back(force); }
    void AddRelativeTorque(Vec3 torque) { relativeTorques.push_back(torque); }
};

}  // namespace engine
