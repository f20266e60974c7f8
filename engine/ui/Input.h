#pragma once

#include <cstddef>

#include "engine/Math.h"

namespace engine {

// The keys the client reads; Escape is the device's back key.
enum class KeyCode { Escape, Return, Space };

// The pointer stand-in. Tests and the script driver queue pointer events; the engine's input
// phase applies them in order, each through the event system. Positions are screen pixels,
// (0, 0) at the lower left. One pointer, button 0.
class Input {
  public:
    static void QueuePointerMove(Vec2 screenPoint);
    static void QueuePointerDown(Vec2 screenPoint);
    static void QueuePointerUp(Vec2 screenPoint);
    // Down and up in the same frame.
    static void QueueTap(Vec2 screenPoint);
    static size_t queuedEvents();

    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    // In the frame whose input phase applied a down (an up).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // A key press (down and up) applied in the next input phase.
    static void QueueKeyPress(KeyCode key);
    // In the frame whose input phase applied the press.
    static bool GetKeyDown(KeyCode key);
};

}  // namespace engine
