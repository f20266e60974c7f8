#pragma once

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// An on-screen stick fixed in place: a press inside its rectangle and the drag that follows
// move the handle, and the stick reads -1 to 1 per axis, the distance from its centre over
// its half size (beyond the rim it stays at the rim). Let go, it springs back to 0.
class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
  public:
    Ref<RectTransform> handle;  // moved with the pointer, if set
    // Below this share of the rim an axis reads 0.
    float deadZone = 0;

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    Vec2 Direction() const { return value_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

  protected:
    void OnDisable() override;

  private:
    void MoveTo(Vec2 screenPoint);
    void Release();
    Vec2 value_;
};

}  // namespace engine
