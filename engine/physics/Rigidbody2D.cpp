/*
 * Runs one 2D physics world shared by the bodies: the first Rigidbody2D to update in a frame steps
 * it, and the rest find the frame already done. A step moves the bodies, tests pairs of enabled
 * colliders, pushes dynamic bodies out of solids, and compares the touching pairs with those
 * remembered from the step before. That comparison yields the enter, stay and exit calls, which
 * are held back until motion and pair tests are finished. Raycast works on the same unrotated
 * shapes and needs no step to have run.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"

namespace engine {

namespace {

// A collider's shape in world space: a circle, or a box along the world axes (rotation is
// not taken into account).
struct Shape {
    Vec2 centre;
    Vec2 half;     // box
    float radius;  // circle, when above 0
};

// The absolute scale keeps mirrored objects at positive extents: size (2, 1) at scale (-3, 2)
// gives half extents (3, 1). A circle takes the larger axis scale and stays round.
Shape ShapeOf(const Collider2D* c) {
    const Vec3 scale = c->transform()->lossyScale();
    const Vec2 centre = c->worldCenter().xy();
    if (c->radius > 0)
        return {centre, {}, c->radius * std::max(std::abs(scale.x), std::abs(scale.y))};
    return {centre, {c->size.x * std::abs(scale.x) / 2, c->size.y * std::abs(scale.y) / 2}, 0};
}

// If lo exceeds hi, as for a box of negative size, the result is lo; std::clamp leaves that case
// undefined.
float Clamp(float v, float lo, float hi) {
    return std::max(lo, std::min(hi, v));
}

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// How far a must move to leave b, when they overlap (touching edges count).
std::optional<Vec2> Penetration(const Shape& a, const Shape& b) {
    if (a.radius > 0 && b.radius > 0) {
        const Vec2 d = a.centre - b.centre;
        const float dist = Length(d), reach = a.radius + b.radius;
        if (dist > reach) return std::nullopt;
        // Circles of radius 1 and 0.5 with centres 1.2 apart give a push of 0.3 along the line
        // between them. Coinciding centres have no such line, so up is chosen.
        const Vec2 n = dist > 0 ? d / dist : Vec2{0, 1};
        return n * (reach - dist);
    }
    if (a.radius > 0 || b.radius > 0) {
        const Shape& circle = a.radius > 0 ? a : b;
        const Shape& box = a.radius > 0 ? b : a;
        const Vec2 nearest{Clamp(circle.centre.x, box.centre.x - box.half.x, box.centre.x + box.half.x),
                           Clamp(circle.centre.y, box.centre.y - box.half.y, box.centre.y + box.half.y)};
        const Vec2 d = circle.centre - nearest;
        const float dist = Length(d);
        if (dist > circle.radius) return std::nullopt;
        Vec2 out = dist > 0 ? d / dist * (circle.radius - dist) : Vec2{0, circle.radius};
        // The vector found moves the circle, but callers expect the one that moves a, so it is
        // turned round when a is the box.
        return a.radius > 0 ? out : out * -1.0f;
    }
    // Overlap on each axis; a negative one means a gap, and zero means the edges just touch.
    const float ox = a.half.x + b.half.x - std::abs(a.centre.x - b.centre.x);
    const float oy = a.half.y + b.half.y - std::abs(a.centre.y - b.centre.y);
    if (ox < 0 || oy < 0) return std::nullopt;
    // The shorter way out wins. Two boxes of half size 1, apart by 1.5 in x and 0.2 in y, overlap
    // by 0.5 and 1.8, so a moves 0.5 sideways. Equal overlaps go vertical.
    if (ox < oy) return Vec2{a.centre.x < b.centre.x ? -ox : ox, 0};
    return Vec2{0, a.centre.y < b.centre.y ? -oy : oy};
}

// The distance along a unit ray to the shape, if it meets it within maxDistance.
std::optional<float> RayDistance(const Shape& s, Vec2 o, Vec2 d, float maxDistance) {
    if (s.radius > 0) {
        // Solves for the point where the ray meets the circle, which relies on d having length 1.
        // From 5 units left of a circle of radius 1, heading right, b is -5, c is 24 and disc is
        // 1, so the distance is 4. An origin inside or on the circle gives 0.
        const Vec2 m = o - s.centre;
        const float b = m.x * d.x + m.y * d.y;
        const float c = m.x * m.x + m.y * m.y - s.radius * s.radius;
        if (c <= 0) return 0.0f;
        const float disc = b * b - c;
        if (b > 0 || disc < 0) return std::nullopt;
        const float t = -b - std::sqrt(disc);
        return t <= maxDistance ? std::optional<float>(t) : std::nullopt;
    }
    // tMin to tMax is the stretch of the ray that lies within the box on the axes tested so far;
    // once it is empty the ray misses. For a box spanning x 2 to 4 and a level ray from 0 at its
    // height, x leaves 2 to 4 and the result is 2. An origin inside the box gives 0.
    float tMin = 0, tMax = maxDistance;
    const float origin[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
    const float lo[2] = {s.centre.x - s.half.x, s.centre.y - s.half.y};
    const float hi[2] = {s.centre.x + s.half.x, s.centre.y + s.half.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this axis's sides would divide by almost zero; it only has to start
        // between them.
        if (std::abs(dir[axis]) < 1e-9f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lo[axis] - origin[axis]) / dir[axis], t2 = (hi[axis] - origin[axis]) / dir[axis];
        // A ray heading in the negative direction meets the high side first.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

struct Touch {
    Ref<Collider2D> a, b;  // a enabled before b
    // Set when the contact begins and kept, so the later stay and exit calls are of the same kind
    // as the enter, even if isTrigger changes meanwhile.
    bool trigger;
    bool seen;  // in this step
};

// A call owed to handlers, queued while pairs are tested. It holds references so that a side
// destroyed by an earlier handler can be noticed before delivery.
struct Report {
    Ref<Collider2D> a, b;
    bool trigger;
    bool enter;  // else a trigger's stay
};

struct World {
    const Engine* engine = nullptr;
    // The largest value stands for no frame stepped yet, so that frame 0 is not mistaken for a
    // done one.
    uint64_t steppedFrame = std::numeric_limits<uint64_t>::max();
    std::vector<Touch> touching;
    std::vector<Ref<Rigidbody2D>> bodies;
};

World& TheWorld() {
    static World world;
    return world;
}

// A body that takes part: simulated, on an active object.
Rigidbody2D* LiveBody(const Collider2D* c) {
    // Only the nearest body counts: if it is switched off, the search does not go on to one higher
    // up.
    Rigidbody2D* body = PhysicsWorld2D::BodyOf(c);
    return body && body->isActiveAndEnabled() && body->simulated ? body : nullptr;
}

Contact2D ContactWith(Collider2D* other) {
    GameObject* go = other->gameObject();
    return {other, go, go->name, go->tag};
}

// Tells the collider's object (and its body's, if another) of the other side.
template <class Handler, class Fn>
void Tell(Collider2D* self, Collider2D* other, Fn fn) {
    if (!self->IsAlive() || !other->IsAlive()) return;
    const Contact2D contact = ContactWith(other);
    std::vector<GameObject*> targets{self->gameObject()};
    if (Rigidbody2D* body = PhysicsWorld2D::BodyOf(self); body && body->gameObject() != targets[0])
        targets.push_back(body->gameObject());
    for (GameObject* go : targets) {
        // Handlers may change the component list, so references are gathered first and each is
        // checked before its call. Disabled behaviours are passed over; a handler that is not a
        // Behaviour has no such switch.
        std::vector<Ref<Component>> parts;
        for (const auto& c : go->components()) parts.emplace_back(c.get());
        for (const Ref<Component>& part : parts) {
            auto* handler = part ? dynamic_cast<Handler*>(part.get()) : nullptr;
            auto* behaviour = dynamic_cast<Behaviour*>(part.get());
            if (handler && (!behaviour || behaviour->isActiveAndEnabled())) fn(*handler, contact);
        }
    }
}

// Both sides are told, a first, and a is the collider that was enabled earlier.
void Enter(Collider2D* a, Collider2D* b, bool trigger) {
    if (trigger) {
        Tell<ITriggerHandler2D>(a, b, [](auto& h, const Contact2D& c) { h.OnTriggerEnter2D(c); });
        Tell<ITriggerHandler2D>(b, a, [](auto& h, const Contact2D& c) { h.OnTriggerEnter2D(c); });
    } else {
        Tell<ICollisionHandler2D>(a, b, [](auto& h, const Contact2D& c) { h.OnCollisionEnter2D(c); });
        Tell<ICollisionHandler2D>(b, a, [](auto& h, const Contact2D& c) { h.OnCollisionEnter2D(c); });
    }
}

void Stay(Collider2D* a, Collider2D* b) {
    Tell<ITriggerHandler2D>(a, b, [](auto& h, const Contact2D& c) { h.OnTriggerStay2D(c); });
    Tell<ITriggerHandler2D>(b, a, [](auto& h, const Contact2D& c) { h.OnTriggerStay2D(c); });
}

void Exit(Collider2D* a, Collider2D* b, bool trigger) {
    if (!a || !b) return;  // a side is gone: nothing to tell it, nor of it
    if (trigger) {
        Tell<ITriggerHandler2D>(a, b, [](auto& h, const Contact2D& c) { h.OnTriggerExit2D(c); });
        Tell<ITriggerHandler2D>(b, a, [](auto& h, const Contact2D& c) { h.OnTriggerExit2D(c); });
    } else {
        Tell<ICollisionHandler2D>(a, b, [](auto& h, const Contact2D& c) { h.OnCollisionExit2D(c); });
        Tell<ICollisionHandler2D>(b, a, [](auto& h, const Contact2D& c) { h.OnCollisionExit2D(c); });
    }
}

// A dynamic body pushed out of a solid it ran into, its speed into it taken away.
void Separate(Rigidbody2D* body, Vec2 push) {
    Transform* t = body->transform();
    t->SetPosition(t->position() + Vec3{push.x, push.y, 0});
    const float len = Length(push);
    // Shapes that just touch give a zero push, which has no direction to take speed from.
    if (len <= 0) return;
    const Vec2 n = push / len;
    // Negative when the body moves against the push. With velocity (2, -5) and a push straight up
    // it is -5, and the velocity becomes (2, 0); a body already moving away keeps its speed.
    const float into = body->velocity.x * n.x + body->velocity.y * n.y;
    if (into < 0) body->velocity = body->velocity - n * into;
}

}  // namespace

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // An impulse of 3 on mass 2 adds 1.5 to the velocity at once. Other forces add up until the
    // next step, which applies the mass and the step time.
    if (mode == ForceMode2D::Impulse)
        velocity += force / std::max(mass, 1e-6f);
    else
        pendingForce_ += force;
}

void Rigidbody2D::Update() {
    World& w = TheWorld();
    const Engine* engine = &Engine::Get();
    if (w.engine != engine) {
        // Contacts remembered from another engine must not produce exits in this one. Reset also
        // clears the engine pointer, so the new one is stored after it.
        PhysicsWorld2D::Reset();
        w.engine = engine;
    }
    if (w.steppedFrame == Time::frameCount()) return;
    // Marked before stepping, so an Update reached from a handler during the step does not step
    // the same frame again.
    w.steppedFrame = Time::frameCount();
    PhysicsWorld2D::Step(Time::deltaTime());
}

Rigidbody2D* PhysicsWorld2D::BodyOf(const Collider2D* collider) {
    for (GameObject* go = collider ? collider->gameObject() : nullptr; go; go = go->parent())
        if (auto* body = go->GetComponent<Rigidbody2D>()) return body;
    return nullptr;
}

void PhysicsWorld2D::Reset() {
    World& w = TheWorld();
    w.touching.clear();
    w.steppedFrame = std::numeric_limits<uint64_t>::max();
    w.engine = nullptr;
}

void PhysicsWorld2D::Step(double dt) {
    const float step = float(dt);
    const std::vector<Collider2D*> colliders = Physics2D::AllColliders();

    // Motion: every simulated body of a collider, once.
    std::vector<Rigidbody2D*> moved;
    // Bodies are reached through their colliders, so one without an enabled collider is not moved
    // here.
    for (Collider2D* c : colliders) {
        Rigidbody2D* body = LiveBody(c);
        // A body with several colliders turns up several times and would otherwise move once for
        // each.
        if (!body || std::find(moved.begin(), moved.end(), body) != moved.end()) continue;
        moved.push_back(body);
        if (body->bodyType == RigidbodyType2D::Static) continue;
        // Gravity and forces act on dynamic bodies only; a kinematic one moves by the velocity it
        // was given. With no gravity, a force of 10 on mass 2 over a step of 0.1 adds 0.5.
        if (body->bodyType == RigidbodyType2D::Dynamic) {
            body->velocity += (gravity * body->gravityScale +
                               body->pendingForce_ / std::max(body->mass, 1e-6f)) * step;
        }
        body->pendingForce_ = {};
        Transform* t = body->transform();
        t->SetPosition(t->position() + Vec3{body->velocity.x * step, body->velocity.y * step, 0});
        t->localEulerAngles.z += body->angularVelocity * step;
    }

    // Contacts, in the order the colliders were enabled.
    World& w = TheWorld();
    // Pairs still unmarked after the tests below have parted.
    for (Touch& touch : w.touching) touch.seen = false;
    std::vector<Report> reports;
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            Collider2D *a = colliders[i], *b = colliders[j];
            Rigidbody2D *ba = LiveBody(a), *bb = LiveBody(b);
            // Bodies of their own need one moving side; a collider on no body never touches
            // another such.
            const bool aMoves = ba && ba->bodyType != RigidbodyType2D::Static;
            const bool bMoves = bb && bb->bodyType != RigidbodyType2D::Static;
            // Two colliders of the same body do not collide with each other.
            if ((!aMoves && !bMoves) || (ba && ba == bb)) continue;
            // A collider whose body is switched off or not simulated is left out altogether, not
            // treated as fixed scenery.
            if ((PhysicsWorld2D::BodyOf(a) && !ba) || (PhysicsWorld2D::BodyOf(b) && !bb)) continue;
            // Shapes are worked out anew for each pair, because separating an earlier pair may
            // have moved either body.
            const auto push = Penetration(ShapeOf(a), ShapeOf(b));
            if (!push) continue;
            const bool trigger = a->isTrigger || b->isTrigger;
            if (!trigger) {
                const bool aDynamic = ba && ba->bodyType == RigidbodyType2D::Dynamic;
                const bool bDynamic = bb && bb->bodyType == RigidbodyType2D::Dynamic;
                // Two dynamic bodies share the push equally, whatever their masses. The push is
                // the way out for a, so b takes it negated. A kinematic body is not moved, yet its
                // contacts are still reported.
                if (aDynamic && bDynamic) {
                    Separate(ba, *push * 0.5f);
                    Separate(bb, *push * -0.5f);
                } else if (aDynamic) {
                    Separate(ba, *push);
                } else if (bDynamic) {
                    Separate(bb, *push * -1.0f);
                }
            }
            auto known = std::find_if(w.touching.begin(), w.touching.end(), [&](const Touch& t) {
                return t.a.get() == a && t.b.get() == b;
            });
            if (known != w.touching.end()) {
                known->seen = true;
                // A trigger pair gets its enter call in the first step and a stay call in each
                // later one; solid pairs get no stay.
                if (known->trigger) reports.push_back({a, b, true, false});
            } else {
                w.touching.push_back({a, b, trigger, true});
                reports.push_back({a, b, trigger, true});
            }
        }
    }
    // Parted pairs are copied out and removed before any handler runs. The loops below read local
    // lists, so a handler that resets the world does not disturb them.
    std::vector<Touch> left;
    for (const Touch& t : w.touching)
        if (!t.seen) left.push_back(t);
    w.touching.erase(std::remove_if(w.touching.begin(), w.touching.end(),
                                    [](const Touch& t) { return !t.seen; }),
                     w.touching.end());
    // Handlers may destroy or disable anything: every side is checked as it comes.
    for (const Report& t : reports) {
        if (!t.a || !t.b) continue;
        if (t.enter)
            Enter(t.a.get(), t.b.get(), t.trigger);
        else
            Stay(t.a.get(), t.b.get());
    }
    // Exits follow the enters and stays of the step. A pair also parts when a collider is disabled
    // or its body stops taking part.
    for (const Touch& t : left) Exit(t.a.get(), t.b.get(), t.trigger);
}

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                     bool hitTriggers) {
    RaycastHit2D best;
    const float len = Length(direction);
    // Without a direction there is nothing to hit. Otherwise it is scaled to length 1, so
    // distances come out in world units: direction (0, 5) with distance 3 reaches 3 units.
    if (len <= 0) return best;
    const Vec2 d = direction / len;
    float nearest = distance;
    for (Collider2D* c : Physics2D::AllColliders()) {
        if (c->isTrigger && !hitTriggers) continue;
        const auto t = RayDistance(ShapeOf(c), origin, d, nearest);
        // The reach shrinks to the best hit so far. On a tie the collider enabled first stays, and
        // testing for an empty best lets a first hit at exactly the full distance count.
        if (t && (!best || *t < nearest)) {
            nearest = *t;
            best = {c, origin + d * *t, *t};
        }
    }
    return best;
}

}  // namespace engine
