#pragma once

#include <memory>
#include <optional>
#include <string>

namespace app {

// A desktop window (SDL2) showing the screen as the player would see it. The mouse is the
// finger (press, drag, release through the input queue), Escape the back key, typed text goes
// to the focused input field; closing the window asks the run to stop.
class Window {
  public:
    // Null and the reason when no window can be opened (no display).
    static std::unique_ptr<Window> Open(std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands the window's events to the engine's input; false once the window was closed.
    bool PumpEvents();
    // Draws the current frame into the window.
    void Present();

  private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
