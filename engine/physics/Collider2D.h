#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

// A 2D shape in world space: a box of `size` around `offset` in its object's own space
// (its scale and z rotation apply), or a circle when radius is above 0. An enabled collider
// on an active object takes pointer presses where no canvas target lies: the event system
// routes them to its object's pointer handlers as it does for a raycast target.
class Collider2D : public Behaviour {
  public:
    Vec2 offset;
    Vec2 size{1, 1};
    float radius = 0;
    bool isTrigger = false;

    bool OverlapPoint(Vec2 world) const;
    Vec3 worldCenter() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

class Physics2D {
  public:
    // The topmost enabled collider holding the point: the nearest to the camera (lowest z),
    // then the last enabled.
    static Collider2D* OverlapPoint(Vec2 world);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
    // Every enabled collider, in the order enabled.
    static std::vector<Collider2D*> AllColliders();

    // The camera's mapping between screen pixels and the world; world units are pixels until
    // a camera sets its own.
    using ScreenToWorldFn = std::function<Vec3(Vec2 screen)>;
    using WorldToScreenFn = std::function<Vec2(Vec3 world)>;
    static void SetCamera(ScreenToWorldFn toWorld, WorldToScreenFn toScreen);
    static void ResetCamera();
    static Vec3 ScreenToWorld(Vec2 screen);
    static Vec2 WorldToScreen(Vec3 world);

    // The object of the topmost collider under a screen point, or nullptr.
    static GameObject* ScreenHit(Vec2 screen);
};

}  // namespace engine
