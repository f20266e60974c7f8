#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// A component told that its object left the camera's view (see CameraViewWatch).
class IBecameInvisibleHandler {
  public:
    virtual void OnBecameInvisible() = 0;

  protected:
    ~IBecameInvisibleHandler() = default;
};

// Watches its object's box (size around its position, its scale applied) against the
// screen, through the 2D camera's mapping. Once the box has been in view and then lies
// wholly outside it, the object's handlers hear OnBecameInvisible, once per leaving; coming
// back into view arms it again. The check runs after the frame's updates and movement.
class CameraViewWatch : public Behaviour {
  public:
    Vec2 size{1, 1};

    // Whether any part of the box is on the screen now.
    bool InView() const;
    // As seen at the last check.
    bool visible() const { return visible_; }

  protected:
    void LateUpdate() override;

  private:
    bool visible_ = false;
};

}  // namespace engine
