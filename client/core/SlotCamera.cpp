/*
 * Converts between screen pixels and world points for an orthographic camera. The enabled main
 * camera is held in one shared reference, and OnEnable also hands its conversions to Physics2D.
 */
#include "client/core/SlotCamera.h"

#include <algorithm>

#include "engine/Screen.h"
#include "engine/physics/Collider2D.h"

namespace client {

namespace {

engine::Ref<SlotCamera>& MainCamera() {
    static engine::Ref<SlotCamera> camera;
    return camera;
}

}  // namespace

SlotCamera* SlotCamera::main() {
    return MainCamera().get();
}

float SlotCamera::aspect() {
    // A height of 0 counts as 1, so the division holds.
    const int height = std::max(engine::Screen::height(), 1);
    return float(engine::Screen::width()) / float(height);
}

engine::Vec3 SlotCamera::position() const {
    return transform()->position();
}

engine::Vec3 SlotCamera::ScreenToWorldPoint(engine::Vec3 screen) const {
    const engine::Vec3 at = position();
    // In this mode a pixel is one world unit and the camera's position is the screen's origin, not
    // its centre.
    if (worldInPixels) return {at.x + screen.x, at.y + screen.y, at.z + screen.z};
    const float width = float(engine::Screen::width());
    const float height = float(std::max(engine::Screen::height(), 1));
    // orthographicSize is half the visible height. At size 5 on 1920 x 1080 with the camera at the
    // origin, the pixel (1920, 1080) maps to about (8.89, 5).
    const float unitsPerPixel = 2 * orthographicSize / height;
    return {at.x + (screen.x - width / 2) * unitsPerPixel,
            at.y + (screen.y - height / 2) * unitsPerPixel, at.z + screen.z};
}

engine::Vec2 SlotCamera::WorldToScreenPoint(engine::Vec3 world) const {
    const engine::Vec3 at = position();
    if (worldInPixels) return {world.x - at.x, world.y - at.y};
    const float width = float(engine::Screen::width());
    const float height = float(std::max(engine::Screen::height(), 1));
    const float unitsPerPixel = 2 * orthographicSize / height;
    // A size of 0 would divide by zero below, so each point maps to the screen's centre.
    if (unitsPerPixel == 0) return {width / 2, height / 2};
    return {width / 2 + (world.x - at.x) / unitsPerPixel,
            height / 2 + (world.y - at.y) / unitsPerPixel};
}

engine::Vec3 SlotCamera::ScreenToWorldPoint(const SlotCamera* camera, engine::Vec3 screen) {
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void SlotCamera::OnEnable() {
    if (!isMainCamera) return;
    MainCamera() = this;
    // The callbacks hold a reference and test it: once the camera is gone, points pass through
    // unconverted.
    engine::Ref<SlotCamera> self = this;
    engine::Physics2D::SetCamera(
        [self](engine::Vec2 screen) {
            return ScreenToWorldPoint(self.get(), {screen.x, screen.y, 0});
        },
        [self](engine::Vec3 world) {
            const SlotCamera* camera = self.get();
            return camera ? camera->WorldToScreenPoint(world) : world.xy();
        });
}

void SlotCamera::OnDisable() {
    // If another main camera was enabled since, it now holds the reference, and disabling this one
    // must not remove it.
    if (MainCamera().get() != this) return;
    MainCamera() = nullptr;
    engine::Physics2D::ResetCamera();
}

}  // namespace client
