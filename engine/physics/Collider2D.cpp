/*
 * Keeps one registry of enabled colliders for the process and finds which of them hold a point.
 * Colliders enter and leave it through OnEnable and OnDisable, and point queries filter that list
 * and sort the hits by depth. ScreenHit first maps the screen point through the camera functions
 * held in the same registry.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

namespace engine {

namespace {

struct Registry {
    std::vector<Ref<Collider2D>> live;  // in the order enabled
    Physics2D::ScreenToWorldFn toWorld;
    Physics2D::WorldToScreenFn toScreen;
};

Registry& Colliders() {
    static Registry registry;
    return registry;
}

}  // namespace

bool Collider2D::OverlapPoint(Vec2 world) const {
    // Testing in the object's own space lets its scale and rotation apply without altering the
    // shape. At scale 2 a world distance of 0.9 becomes 0.45, inside a box of size 1. Points on
    // the edge count as inside.
    const Vec3 local = transform()->InverseTransformPoint({world.x, world.y, 0});
    const float dx = local.x - offset.x, dy = local.y - offset.y;
    if (radius > 0) return dx * dx + dy * dy <= radius * radius;
    return std::abs(dx) <= size.x / 2 && std::abs(dy) <= size.y / 2;
}

Vec3 Collider2D::worldCenter() const {
    return transform()->TransformPoint({offset.x, offset.y, 0});
}

void Collider2D::OnEnable() {
    Colliders().live.push_back(this);
}

void Collider2D::OnDisable() {
    auto& live = Colliders().live;
    // References to colliders already gone are swept out along with this one.
    live.erase(std::remove_if(live.begin(), live.end(),
                              [this](const Ref<Collider2D>& c) { return !c || c.get() == this; }),
               live.end());
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
    struct Hit {
        float z;
        size_t order;  // later enabled first
        Collider2D* collider;
    };
    std::vector<Hit> hits;
    const auto& live = Colliders().live;
    // Walking back from the last enabled gives the newest hit order 0. The sort needs that number
    // to break ties in z, as std::sort does not keep equal elements in order.
    for (size_t i = live.size(); i-- > 0;) {
        Collider2D* c = live[i].get();
        if (c && c->isActiveAndEnabled() && c->OverlapPoint(world))
            hits.push_back({c->transform()->position().z, hits.size(), c});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.z != b.z ? a.z < b.z : a.order < b.order;
    });
    std::vector<Collider2D*> out;
    for (const Hit& hit : hits) out.push_back(hit.collider);
    return out;
}

std::vector<Collider2D*> Physics2D::AllColliders() {
    std::vector<Collider2D*> out;
    for (const Ref<Collider2D>& c : Colliders().live)
        if (c && c->isActiveAndEnabled()) out.push_back(c.get());
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    const auto hits = OverlapPointAll(world);
    return hits.empty() ? nullptr : hits.front();
}

void Physics2D::SetCamera(ScreenToWorldFn toWorld, WorldToScreenFn toScreen) {
    Colliders().toWorld = std::move(toWorld);
    Colliders().toScreen = std::move(toScreen);
}

void Physics2D::ResetCamera() {
    SetCamera({}, {});
}

Vec3 Physics2D::ScreenToWorld(Vec2 screen) {
    const auto& fn = Colliders().toWorld;
    return fn ? fn(screen) : Vec3(screen);
}

Vec2 Physics2D::WorldToScreen(Vec3 world) {
    const auto& fn = Colliders().toScreen;
    return fn ? fn(world) : world.xy();
}

GameObject* Physics2D::ScreenHit(Vec2 screen) {
    if (Colliders().live.empty()) return nullptr;
    Collider2D* hit = OverlapPoint(ScreenToWorld(screen).xy());
    return hit ? hit->gameObject() : nullptr;
}

}  // namespace engine
