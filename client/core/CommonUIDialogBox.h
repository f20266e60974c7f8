#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/GameObject.h"

namespace client {

class DialogBox;

// The one dialog used everywhere: at most one is on screen, and a new one replaces it at
// once, except that a dialog whose button must run (clearing the store, leaving a game) is
// never lost: a later one of that kind waits until it is answered, an ordinary one is dropped.
// The same must-answer dialog (kind, title, message, buttons) is shown or waits only once.
class CommonUIDialogBox : public engine::Behaviour {
  public:
    static inline engine::Ref<CommonUIDialogBox> instance;
    engine::Ref<engine::GameObject> dialogBoxClone;

    // `active` has no effect. Reaches the one instance.
    static void OnDialogBoxGenerated(const std::string& title, const std::string& msg,
                                     std::function<void()> actionPositive, bool active,
                                     const std::string& btnTitle, bool mustRun = false);
    static void OnConfirmationDialogBoxGenerated(
        const std::string& title, const std::string& message, const std::string& positiveButtonText,
        const std::string& negativeButtonText, std::function<void()> actionPositive,
        std::function<void()> actionNegative, float autoCloseTimer,
        const std::string& positiveButtonTheme = {}, const std::string& negativeButtonTheme = {},
        bool mustRun = false);
    static void OnDialogBoxGeneratedForWebGL(const std::string& title, const std::string& msg);
    static void OnDialogBoxDestroy();

    // What the dialog on screen says, for tests and tools.
    struct Shown {
        std::string title;
        std::string message;
        std::string button;
    };
    static std::optional<Shown> Current();
    static DialogBox* CurrentBox();
    // Taps the dialog's visible (positive) button through the event system.
    static void PressButton();
    static void Close() { OnDialogBoxDestroy(); }

  protected:
    void Awake() override;

  private:
    DialogBox* Spawn(const char* path, bool mustRun, std::string key);
    bool Blocked(bool mustRun, const std::string& key, std::function<void()> later);
    void OnGone(engine::ObjectId box);

    void Answered(engine::ObjectId box);
    void ShowNextWaiting();

    struct Waiting {
        std::string key;
        std::function<void()> show;
    };
    bool currentMustRun_ = false;
    std::string currentKey_;
    engine::ObjectId currentId_;
    std::deque<Waiting> waiting_;
};

}  // namespace client
