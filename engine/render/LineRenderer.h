#pragma once

#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A line through points, its width and colour running from the first point to the last.
// Points are world positions, or positions in the object's space without useWorldSpace.
class LineRenderer final : public Renderer {
  public:
    float startWidth = 1;
    float endWidth = 1;
    Color startColor;
    Color endColor;
    bool useWorldSpace = true;

    int positionCount() const { return int(positions_.size()); }
    // New points are at the origin; below 0 counts as 0.
    void SetPositionCount(int count);
    // An index outside [0, positionCount) logs a warning and changes nothing.
    void SetPosition(int index, Vec3 position);
    // The origin for an index outside [0, positionCount).
    Vec3 GetPosition(int index) const;
    // Replaces every point; positionCount becomes their number.
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    const std::vector<Vec3>& GetPositions() const { return positions_; }

  private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
