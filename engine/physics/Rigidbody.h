#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine {

class Collider2D;

enum class ForceMode {
    Force,           // divided by the mass, over one physics step
    Acceleration,    // over one physics step, whatever the mass
    Impulse,         // at once, divided by the mass
    VelocityChange,  // at once
};

// What a body is told of the solid it ran into.
struct Collision {
    GameObject* gameObject = nullptr;
    std::string name;
    std::string tag;
};

// On a body's object: the start of a contact with a solid.
class ICollisionHandler {
  public:
    virtual void OnCollisionEnter(const Collision&) = 0;

  protected:
    ~ICollisionHandler() = default;
};

// A minimal 3D rigid body. It records what a game pushes into it; with `simulated` set it
// also moves its object: fixed physics steps of kFixedDeltaTime, gravity when useGravity,
// the pushes of the step before, and contacts of its sphere (radius, in x and y) with every
// enabled solid 2D collider outside its own object and outside other bodies. A body that runs
// into a solid stops its speed into it and tells its object's handlers when the contact
// starts. Off `simulated` (the default) nothing moves: a game that needs the body to settle
// sets the pose itself.
class Rigidbody : public Behaviour {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;

    bool isKinematic = false;
    bool simulated = false;
    bool useGravity = true;
    Vec3 gravity{0, -9.81f, 0};
    Vec3 velocity;
    Vec3 angularVelocity;  // degrees a second
    float mass = 1;
    float radius = 0.5f;
    int solverIterations = 6;

    // Every push, in order, for the game and its tests to read.
    std::vector<Vec3> forces;
    std::vector<Vec3> relativeTorques;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque) { relativeTorques.push_back(torque); }
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // Run each fixed step before the body moves, so pushes made there apply to that step.
    Event<> onPhysicsStep;

    // One fixed step now (what Update runs as time passes).
    void Step(float dt);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    bool Solid(const Collider2D* c) const;
    Vec3 pendingAcceleration_;
    Vec3 pendingAngular_;
    double accumulated_ = 0;
    std::vector<Ref<Collider2D>> touching_;
};

}  // namespace engine
