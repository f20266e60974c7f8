/*
 * Projects the object's box onto the screen and tells the object's components when it has just
 * gone out of view. InView works from the current transform, while LateUpdate compares its answer
 * with visible_ from the check before, so a box that starts off screen reports nothing.
 */
#include "engine/render/CameraView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Screen.h"
#include "engine/physics/Collider2D.h"

namespace engine {

bool CameraViewWatch::InView() const {
    const Vec3 centre = transform()->position();
    const Vec3 scale = transform()->lossyScale();
    const float hx = size.x * std::abs(scale.x) / 2, hy = size.y * std::abs(scale.y) / 2;
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (const Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
        const Vec2 at =
            Physics2D::WorldToScreen({centre.x + corner.x, centre.y + corner.y, centre.z});
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        bottom = std::min(bottom, at.y);
        top = std::max(top, at.y);
    }
    // Touching counts as in view: a box whose right edge lies exactly at 0 is still visible.
    return right >= 0 && left <= float(Screen::width()) && top >= 0 &&
           bottom <= float(Screen::height());
}

void CameraViewWatch::LateUpdate() {
    const bool now = InView();
    const bool left = visible_ && !now;
    visible_ = now;
    if (!left) return;
    // Handlers may destroy anything: the parts are held by handle.
    std::vector<Ref<Component>> parts;
    for (const auto& c : gameObject()->components()) parts.emplace_back(c.get());
    for (const Ref<Component>& part : parts) {
        auto* handler = part ? dynamic_cast<IBecameInvisibleHandler*>(part.get()) : nullptr;
        auto* behaviour = dynamic_cast<Behaviour*>(part.get());
        // A component that is no Behaviour has no enabled state and is told regardless; a
        // Behaviour switched off by an earlier handler is passed over.
        if (handler && (!behaviour || behaviour->isActiveAndEnabled()))
            handler->OnBecameInvisible();
    }
}

}  // namespace engine
