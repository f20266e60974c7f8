#pragma once

#include "engine/GameObject.h"

namespace client {

class SlotCamera;

// Sizes a bonus scene's camera so that a fixed number of world units fills the screen's
// width or height, and keeps the nine points of the visible area for objects placed at an
// edge. Computed once, when it is created; a new screen size needs a new component.
class ViewPortHandler : public engine::Behaviour {
  public:
    enum class Constraint { Landscape = 0, Portrait = 1 };

    static inline engine::Ref<ViewPortHandler> Instance;

    engine::Color wireColor;
    float UnitsSize = 1;
    Constraint constraint = Constraint::Portrait;
    engine::Ref<SlotCamera> camera;

    float Width() const { return _width; }
    float Height() const { return _height; }
    engine::Vec3 BottomLeft() const { return _bl; }
    engine::Vec3 BottomCenter() const { return _bc; }
    engine::Vec3 BottomRight() const { return _br; }
    engine::Vec3 MiddleLeft() const { return _ml; }
    engine::Vec3 MiddleCenter() const { return _mc; }
    engine::Vec3 MiddleRight() const { return _mr; }
    engine::Vec3 TopLeft() const { return _tl; }
    engine::Vec3 TopCenter() const { return _tc; }
    engine::Vec3 TopRight() const { return _tr; }

    void ComputeResolution();

  protected:
    void Awake() override;

  private:
    float _width = 0, _height = 0;
    engine::Vec3 _bl, _bc, _br, _ml, _mc, _mr, _tl, _tc, _tr;
};

}  // namespace client
