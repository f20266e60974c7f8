#pragma once

#include <optional>

#include "engine/GameObject.h"

namespace client {

// The headless stand-in of a scene's orthographic camera. Nothing is drawn; it maps screen
// pixels to world points for the objects that pin themselves to the screen. By default one
// world unit is one screen pixel, so scenes laid out in pixels need no camera set-up; with
// worldInPixels off the camera shows 2 × orthographicSize world units of height, centred on
// its position, as a scene sized in world units expects. The main camera is also the one
// through which taps reach the scene's 2D colliders.
class SlotCamera : public engine::Behaviour {
  public:
    float orthographicSize = 5;
    bool worldInPixels = true;
    // The camera the scene's own objects use, unless they name another.
    bool isMainCamera = true;

    // The enabled main camera that was enabled last; empty when there is none.
    static SlotCamera* main();

    // Width over height of the screen.
    static float aspect();
    // Its object's position: a shake of the transform moves what the camera shows.
    engine::Vec3 position() const;
    // A screen point (pixels, origin bottom-left) at a depth in front of the camera. The
    // world z is the camera's z plus the depth.
    engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen) const;
    engine::Vec2 WorldToScreenPoint(engine::Vec3 world) const;
    // Without a camera, world units are screen pixels.
    static engine::Vec3 ScreenToWorldPoint(const SlotCamera* camera, engine::Vec3 screen);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace client
