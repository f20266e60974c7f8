#pragma once

namespace engine {

// The on-screen keyboard as the client sees it. The desktop stand-in shows one while an
// input field is focused, or while a test holds it shown, covering heightRatio of the
// screen. The values a test sets belong to the current engine and end with it.
class Keyboard {
  public:
    static constexpr float kDefaultHeightRatio = 0.4f;  // a phone keyboard in portrait

    static bool visible();
    // Holds the keyboard shown (or stops holding it) whether or not a field is focused.
    static void SetVisible(bool shown);
    // The share of the screen height the keyboard covers now: 0 while it is hidden.
    static float visibleHeightRatio();
    // What it covers while shown; clamped to [0, 1], NaN reads as 0.
    static void SetVisibleHeightRatio(float ratio);
    // visibleHeightRatio in screen pixels.
    static float visibleHeight();
};

}  // namespace engine
