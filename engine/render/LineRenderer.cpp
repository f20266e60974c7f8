/*
 * Bounds-checked access to a line's points: a write outside the range is logged and dropped, while
 * a read outside it quietly gives the origin.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(size_t(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer {}: no point {} of {}",
                     gameObject() ? gameObject()->Path() : "?", index, positionCount());
        return;
    }
    positions_[size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    // An origin returned here may also be a real point, so callers that must tell the two apart
    // check positionCount first.
    return index >= 0 && index < positionCount() ? positions_[size_t(index)] : Vec3{};
}

}  // namespace engine
