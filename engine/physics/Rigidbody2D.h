#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A 2D body moving its object in world units. Dynamic bodies fall by the world's gravity
// times gravityScale and take forces and impulses; kinematic ones move only by their own
// velocity; static ones stay. Off `simulated`, the body neither moves nor touches anything.
// Bodies move once a frame, before contacts are worked out between the colliders of the
// body's object and its children and every other enabled collider.
class Rigidbody2D : public Behaviour {
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 1;
    bool simulated = true;
    Vec2 velocity;
    float angularVelocity = 0;  // degrees a second, about z

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Stops it where it is.
    void Sleep() { velocity = {}, angularVelocity = 0, pendingForce_ = {}; }

  protected:
    void Update() override;

  private:
    friend class PhysicsWorld2D;
    Vec2 pendingForce_;
};

// What a collider's object is told of the other side of a contact.
struct Contact2D {
    Collider2D* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    std::string name;
    std::string tag;
};

// On a collider's object: triggers and collisions of that collider, with the other side.
// Within a frame the contacts come in the order the colliders were enabled, the earlier
// collider's side first.
class ITriggerHandler2D {
  public:
    virtual void OnTriggerEnter2D(const Contact2D&) {}
    virtual void OnTriggerStay2D(const Contact2D&) {}
    virtual void OnTriggerExit2D(const Contact2D&) {}

  protected:
    ~ITriggerHandler2D() = default;
};

class ICollisionHandler2D {
  public:
    virtual void OnCollisionEnter2D(const Contact2D&) {}
    virtual void OnCollisionExit2D(const Contact2D&) {}

  protected:
    ~ICollisionHandler2D() = default;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld2D {
  public:
    // World units a second squared.
    static inline Vec2 gravity{0, -9.81f};

    // Moves the bodies by dt and reports the contacts; the bodies run it once a frame.
    static void Step(double dt);
    // The nearest enabled, non-trigger collider the ray meets within distance.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e6f,
                                bool hitTriggers = false);
    // The body a collider belongs to: on its object or the nearest above it.
    static Rigidbody2D* BodyOf(const Collider2D* collider);
    // Every contact seen so far is forgotten (a new engine).
    static void Reset();
};

}  // namespace engine
