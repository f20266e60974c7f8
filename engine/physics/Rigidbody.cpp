/*
 * Collects the pushes given to a body and, when simulated, moves its object in fixed steps. Update
 * banks frame time and spends it in whole steps; Step integrates the velocity, moves the transform
 * and pushes the body's sphere out of the solids it overlaps. The contacts found are compared with
 * those of the previous step, so handlers hear only of new ones, after the motion is finished.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

bool Within(const GameObject* go, const GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}

// Of a sphere's centre against a collider's world shape: the push out, when they overlap.
std::optional<Vec2> PushOut(Vec2 centre, float radius, const Collider2D* c) {
    const Vec3 scale = c->transform()->lossyScale();
    const Vec2 other = c->worldCenter().xy();
    if (c->radius > 0) {
        // The larger axis scale keeps the circle round: radius 0.5 at scale (2, 3) counts as 1.5.
        const float reach = radius + c->radius * std::max(std::abs(scale.x), std::abs(scale.y));
        const Vec2 d = centre - other;
        const float dist = d.Magnitude();
        if (dist > reach) return std::nullopt;
        return dist > 0 ? d / dist * (reach - dist) : Vec2{0, reach};
    }
    const Vec2 half{c->size.x * std::abs(scale.x) / 2, c->size.y * std::abs(scale.y) / 2};
    // The box point closest to the centre gives the way out. A sphere of radius 0.5 at x 1.3,
    // level with a box ending at x 1, is 0.3 away and moves 0.2 to the right.
    const Vec2 nearest{std::clamp(centre.x, other.x - half.x, other.x + half.x),
                       std::clamp(centre.y, other.y - half.y, other.y + half.y)};
    const Vec2 d = centre - nearest;
    const float dist = d.Magnitude();
    if (dist > radius) return std::nullopt;
    if (dist > 0) return d / dist * (radius - dist);
    return Vec2{0, radius + (other.y + half.y - centre.y)};  // centre inside: out the top
}

}  // namespace

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    forces.push_back(force);
    // The floor keeps a zero or negative mass from dividing by zero or turning the push around.
    const float m = std::max(mass, 1e-6f);
    switch (mode) {
        // A force of 10 on mass 2 waits as acceleration 5 and adds 0.1 to the velocity over a 0.02
        // step; as an Impulse it adds 5 at once.
        case ForceMode::Force: pendingAcceleration_ += force / m; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: velocity += force / m; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    const float m = std::max(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force: pendingAngular_ += torque / m; break;
        case ForceMode::Acceleration: pendingAngular_ += torque; break;
        case ForceMode::Impulse: angularVelocity += torque / m; break;
        case ForceMode::VelocityChange: angularVelocity += torque; break;
    }
}

void Rigidbody::OnEnable() {
    // Time left from before is dropped, and a solid still touched is reported as a new contact.
    accumulated_ = 0;
    touching_.clear();
}

void Rigidbody::Update() {
    if (!simulated) return;
    accumulated_ += Time::deltaTime();
    // A frame of 0.05 seconds runs two steps and carries about 0.01 over. The active check is
    // repeated because a handler may switch the body off between steps.
    while (accumulated_ >= kFixedDeltaTime && isActiveAndEnabled()) {
        accumulated_ -= kFixedDeltaTime;
        onPhysicsStep.Invoke();
        Step(kFixedDeltaTime);
    }
}

bool Rigidbody::Solid(const Collider2D* c) const {
    if (c->isTrigger || Within(c->gameObject(), gameObject())) return false;
    // A collider with a body anywhere above it is not solid here, even if that body is disabled.
    for (const GameObject* go = c->gameObject(); go; go = go->parent())
        if (go->GetComponent<Rigidbody>() || go->GetComponent<Rigidbody2D>()) return false;
    return true;
}

void Rigidbody::Step(float dt) {
    if (isKinematic) {
        // Pending pushes are discarded, so they do not all land when the body stops being
        // kinematic.
        pendingAcceleration_ = pendingAngular_ = {};
        return;
    }
    velocity += (pendingAcceleration_ + (useGravity ? gravity : Vec3{})) * dt;
    angularVelocity += pendingAngular_ * dt;
    pendingAcceleration_ = pendingAngular_ = {};
    Transform* t = transform();
    t->SetPosition(t->position() + velocity * dt);
    t->localEulerAngles += angularVelocity * dt;

    std::vector<Ref<Collider2D>> now;
    std::vector<Collision> started;
    for (Collider2D* c : Physics2D::AllColliders()) {
        if (!Solid(c)) continue;
        // Read again for each collider, since an earlier push may have moved the body.
        const Vec3 at = t->position();
        const auto push = PushOut(at.xy(), radius, c);
        if (!push) continue;
        t->SetPosition(at + Vec3{push->x, push->y, 0});
        if (const float len = push->Magnitude(); len > 0) {
            const Vec2 n = *push / len;
            // Only the speed into the surface goes, so the body slides: (3, -2) on a floor with
            // normal (0, 1) becomes (3, 0).
            const float into = velocity.x * n.x + velocity.y * n.y;
            if (into < 0) velocity = velocity - Vec3{n.x, n.y, 0} * into;
        }
        now.emplace_back(c);
        const bool known = std::any_of(touching_.begin(), touching_.end(),
                                       [c](const Ref<Collider2D>& r) { return r.get() == c; });
        if (!known) started.push_back({c->gameObject(), c->gameObject()->name, c->gameObject()->tag});
    }
    touching_ = std::move(now);
    for (const Collision& contact : started) {
        std::vector<Ref<Component>> parts;
        // A handler may add or remove components, so the loop runs over its own list of references
        // and checks each one when its turn comes.
        for (const auto& part : gameObject()->components()) parts.emplace_back(part.get());
        for (const Ref<Component>& part : parts) {
            auto* handler = part ? dynamic_cast<ICollisionHandler*>(part.get()) : nullptr;
            auto* behaviour = dynamic_cast<Behaviour*>(part.get());
            if (handler && (!behaviour || behaviour->isActiveAndEnabled()))
                handler->OnCollisionEnter(contact);
        }
    }
}

}  // namespace engine
