#pragma once

#include <functional>
#include <optional>
#include <string>

namespace client {

// The one dialog used everywhere. For now it reaches the player through the transcript;
// the dialog screen itself comes with the UI templates.
class CommonUIDialogBox {
  public:
    struct Shown {
        std::string title;
        std::string message;
        std::string button;
        std::function<void()> action;
    };

    // Replaces the dialog shown before. `active` has no effect.
    static void OnDialogBoxGenerated(const std::string& title, const std::string& msg,
                                     std::function<void()> actionPositive, bool active,
                                     const std::string& btnTitle);
    static const std::optional<Shown>& Current() { return current_; }
    // What the dialog's button does: runs the action, if any, and closes the dialog.
    static void PressButton();
    static void Close();

  private:
    static inline std::optional<Shown> current_;
};

}  // namespace client
