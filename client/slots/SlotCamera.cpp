/*
 * Converts screen pixels to world positions for an orthographic view and keeps one shared
 * reference to the main camera, set on enable and cleared on disable.
 */
#include "client/slots/SlotCamera.h"

#include <algorithm>

#include "engine/Screen.h"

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
    if (worldInPixels) return {at.x + screen.x, at.y + screen.y, at.z + screen.z};
    const float width = float(engine::Screen::width());
    const float height = float(std::max(engine::Screen::height(), 1));
    // The view is twice orthographicSize tall: with size 5 and height 1000 a pixel is 0.01 units,
    // so y 750 lies 2.5 above the camera.
    const float unitsPerPixel = 2 * orthographicSize / height;
    return {at.x + (screen.x - width / 2) * unitsPerPixel,
            at.y + (screen.y - height / 2) * unitsPerPixel, at.z + screen.z};
}

engine::Vec3 SlotCamera::ScreenToWorldPoint(const SlotCamera* camera, engine::Vec3 screen) {
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void SlotCamera::OnEnable() {
    if (isMainCamera) MainCamera() = this;
}

void SlotCamera::OnDisable() {
    // Another main camera may have been enabled since; its entry must stay.
    if (MainCamera().get() == this) MainCamera() = nullptr;
}

}  // namespace client
