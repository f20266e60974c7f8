#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

struct ButtonThemeData {
    std::string themeName;
    std::string sprite;
};

// The behaviour of one dialog: fills its texts, wires its buttons, runs the count-down and
// animates the dialog in and out.
class DialogBox : public engine::Behaviour {
  public:
    engine::Ref<engine::Canvas> canvasReff;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::GameObject> dialogBoxReff;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtMessage;
    engine::Ref<engine::Text> txtAutoCloseTimer;
    engine::Ref<engine::Button> btnOk;
    engine::Ref<engine::Button> btnPositive;
    engine::Ref<engine::Button> btnNegative;
    std::vector<ButtonThemeData> buttonThemeDataList;
    // Told when a button with an action is pressed, and when the dialog object ends.
    std::function<void()> onAnswered;
    std::function<void()> onGone;

    void ShowDialogBox(const std::string& header, const std::string& description,
                       std::function<void()> actionPositive, bool active,
                       const std::string& btnTitle);
    void ShowConfirmationDialogBox(const std::string& title, const std::string& message,
                                   const std::string& positiveButtonText,
                                   const std::string& negativeButtonText,
                                   std::function<void()> actionPositive,
                                   std::function<void()> actionNegative, float autoCloseTimer,
                                   const std::string& positiveButtonTheme,
                                   const std::string& negativeButtonTheme);
    void ShowDialogBoxForWebGL(const std::string& header, const std::string& description);
    void SetTitleAndMessage(const std::string& title, const std::string& message);
    static void SetTextIntoButton(engine::Button* button, const std::string& text);
    static std::string ButtonText(const engine::Button* button);
    void SetActionOnButton(engine::Button* button, std::function<void()> action);
    void SetButtonTheme(engine::Button* button, const std::string& themeName);
    void EnableAutoCloseTimer(std::function<void()> actionNegative, float autoCloseTimer);
    void DisableAutoCloseTimer();
    void OnDestroyDialogBox();
    void TurnOffButtonInteraction();
    // Writes the pressed button to the transcript; the template's buttons call it first.
    void NotePress(engine::Button* button);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::Routine CountDown(std::function<void()> actionNegative, int seconds);
    void Reset();
    bool closing_ = false;
};

// A marker component of the dialog screens; it carries one number and does nothing.
class DialogueboxHandler : public engine::Behaviour {
  public:
    int i = 0;
};

}  // namespace client
