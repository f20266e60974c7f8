/*
 * Sets an orthographic camera's size from a fixed count of world units and derives the visible
 * rectangle's nine points from it. Without a camera the points are centred on the default
 * position.
 */
#include "client/bonus/frame/ViewPortHandler.h"

#include "client/core/SlotCamera.h"

namespace client {

void ViewPortHandler::Awake() {
    if (!camera) camera = GetComponent<SlotCamera>();
    Instance = this;
    ComputeResolution();
}

void ViewPortHandler::ComputeResolution() {
    SlotCamera* cam = camera.get();
    const float aspect = SlotCamera::aspect();
    // The size is half the visible height. Ten units in Portrait give size 5; in Landscape at
    // aspect 2 they give 10 / 2 / 2 = 2.5, so the view is 5 high and 10 wide. An aspect of zero
    // falls back to the Portrait formula.
    const float size = constraint == Constraint::Portrait
                           ? UnitsSize / 2
                           : (aspect > 0 ? UnitsSize / aspect / 2 : UnitsSize / 2);
    _height = 2 * size;
    _width = _height * aspect;
    engine::Vec3 at;
    if (cam) {
        // The camera now shows world units, not pixels.
        cam->worldInPixels = false;
        cam->orthographicSize = size;
        at = cam->position();
    }
    const float left = at.x - _width / 2, right = at.x + _width / 2;
    const float bottom = at.y - _height / 2, top = at.y + _height / 2;
    _bl = {left, bottom, 0};
    _bc = {at.x, bottom, 0};
    _br = {right, bottom, 0};
    _ml = {left, at.y, 0};
    _mc = {at.x, at.y, 0};
    _mr = {right, at.y, 0};
    _tl = {left, top, 0};
    _tc = {at.x, top, 0};
    _tr = {right, top, 0};
}

}  // namespace client
