#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace client {

// A grid layout as the standard grid lays it out, except that an incomplete last row sits
// in the middle instead of at its start.
class CustomLayout : public engine::Behaviour {
  public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    engine::Vec2 cellSize{100, 100};
    engine::Vec2 spacing;
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Places and sizes the active children, from the top-left corner of this rectangle.
    void SetLayoutVertical();

  protected:
    void Start() override { SetLayoutVertical(); }
};

}  // namespace client
