/*
 * Fills a popup, wires its buttons and takes it off the screen again. Each Show method starts with
 * Reset, which ends an earlier count-down, and then sets the texts and, except for WebGL, the
 * buttons. A button press and the end of the count-down both run the caller's action and then meet
 * in OnDestroyDialogBox, where closing_ lets the first call through and turns later ones away.
 * Labels and buttons are tested for null before use, so a template may lack some of them.
 */
#include "client/core/DialogBox.h"

#include <cmath>
#include <cstdio>

#include "client/core/AnimationManager.h"
#include "client/core/GlobalUtils.h"
#include "engine/Transcript.h"
#include "engine/ui/Graphic.h"

namespace client {

using engine::Button;

namespace {
// Minutes are not wrapped into hours: 125 gives "02:05" and 3725 gives "62:05".
std::string Clock(int seconds) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}
}  // namespace

void DialogBox::Awake() {
    if (dialogBoxReff) AnimationManager::OpenPopup(dialogBoxReff.get(), true);
}

void DialogBox::OnEnable() {
    GlobalUtils::OnChangeCanvasRes(canvasScaler.get());
}

void DialogBox::OnDestroy() {
    // The callback is moved into a local first, so it stays alive while it runs even if it assigns
    // onGone.
    if (auto gone = std::move(onGone)) gone();
}

void DialogBox::Reset() {
    // A count-down or delayed close left from an earlier use would otherwise close the newly
    // filled dialog.
    StopAllRoutines();
    CancelInvoke();
    gameObject()->SetActive(true);
}

void DialogBox::ShowDialogBox(const std::string& header, const std::string& description,
                              std::function<void()> actionPositive, bool,
                              const std::string& btnTitle) {
    Reset();
    if (txtTitle) txtTitle->SetText(header);
    if (txtMessage) txtMessage->SetText(description);
    if (btnOk) btnOk->gameObject()->SetActive(true);
    if (btnPositive) btnPositive->gameObject()->SetActive(false);
    if (btnNegative) btnNegative->gameObject()->SetActive(false);
    SetTextIntoButton(btnOk.get(), btnTitle);
    SetActionOnButton(btnOk.get(), std::move(actionPositive));
}

void DialogBox::ShowConfirmationDialogBox(
    const std::string& title, const std::string& message, const std::string& positiveButtonText,
    const std::string& negativeButtonText, std::function<void()> actionPositive,
    std::function<void()> actionNegative, float autoCloseTimer,
    const std::string& positiveButtonTheme, const std::string& negativeButtonTheme) {
    Reset();
    SetTitleAndMessage(title, message);
    if (btnOk) btnOk->gameObject()->SetActive(false);
    if (btnPositive) btnPositive->gameObject()->SetActive(true);
    if (btnNegative) btnNegative->gameObject()->SetActive(true);
    SetTextIntoButton(btnPositive.get(), positiveButtonText);
    SetTextIntoButton(btnNegative.get(), negativeButtonText);
    SetActionOnButton(btnPositive.get(), std::move(actionPositive));
    // Copied, not moved, because the count-down below needs the same action.
    SetActionOnButton(btnNegative.get(), actionNegative);
    // The buttons' row is laid out anew for the buttons now shown.
    if (btnOk && btnOk->gameObject()->parent()) {
        engine::GameObject* row = btnOk->gameObject()->parent();
        row->SetActive(false);
        row->SetActive(true);
    }
    // Zero or a negative time means the dialog waits for a press; so does a template without the
    // timer label.
    if (autoCloseTimer > 0 && txtAutoCloseTimer)
        EnableAutoCloseTimer(actionNegative, autoCloseTimer);
    SetButtonTheme(btnPositive.get(), positiveButtonTheme);
    SetButtonTheme(btnNegative.get(), negativeButtonTheme);
}

// Leaves the buttons' visibility, labels and actions as they were.
void DialogBox::ShowDialogBoxForWebGL(const std::string& header, const std::string& description) {
    Reset();
    if (txtTitle) txtTitle->SetText(header);
    if (txtMessage) txtMessage->SetText(description);
}

void DialogBox::SetTitleAndMessage(const std::string& title, const std::string& message) {
    if (txtTitle) {
        // An empty title hides its whole object, whereas ShowDialogBox sets the header without
        // touching visibility.
        txtTitle->gameObject()->SetActive(!title.empty());
        txtTitle->SetText(title);
    }
    if (txtMessage) txtMessage->SetText(message);
}

void DialogBox::SetTextIntoButton(Button* button, const std::string& text) {
    // The label is looked for on the button's first child, so the order of children in the
    // template matters.
    if (!button || button->gameObject()->childCount() == 0) return;
    if (auto* label = button->gameObject()->GetChild(0)->GetComponent<engine::Text>())
        label->SetText(text);
}

std::string DialogBox::ButtonText(const Button* button) {
    if (!button || button->gameObject()->childCount() == 0) return {};
    auto* label = button->gameObject()->GetChild(0)->GetComponent<engine::Text>();
    return label ? label->text() : std::string{};
}

void DialogBox::SetActionOnButton(Button* button, std::function<void()> action) {
    // An empty action leaves the button's present listeners in place and does not make it close
    // the dialog.
    if (!button || !action) return;
    // Without this, a second Show on the same dialog would add its action to the earlier one.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, [this, action = std::move(action)] {
        // The buttons are turned off before any callback runs, so no further press is taken while
        // the action works or the popup shrinks. The dialog closes last, after the action has
        // returned.
        TurnOffButtonInteraction();
        if (onAnswered) onAnswered();
        action();
        OnDestroyDialogBox();
    });
}

// The first entry with the name wins; an empty or unknown name keeps the sprite the button has.
void DialogBox::SetButtonTheme(Button* button, const std::string& themeName) {
    if (!button || themeName.empty()) return;
    for (const auto& theme : buttonThemeDataList) {
        if (theme.themeName != themeName) continue;
        if (auto* image = button->GetComponent<engine::Image>()) image->sprite = theme.sprite;
        return;
    }
}

void DialogBox::EnableAutoCloseTimer(std::function<void()> actionNegative, float autoCloseTimer) {
    StartRoutine(CountDown(std::move(actionNegative), int(autoCloseTimer)));
    // A fallback close, due after the count-down's own. With 10 the count-down ends after 0.5 + 9
    // = 9.5 seconds and this fires at 11, where closing_ makes it do nothing if the dialog is
    // already on its way out.
    Invoke("OnDestroyDialogBox", autoCloseTimer + 1, [this] { OnDestroyDialogBox(); });
}

// Ends both the count-down and the fallback close; the label keeps the last time written.
void DialogBox::DisableAutoCloseTimer() {
    StopAllRoutines();
    CancelInvoke();
}

// The action is taken by value so that the coroutine owns it across its waits.
engine::Routine DialogBox::CountDown(std::function<void()> actionNegative, int seconds) {
    if (txtAutoCloseTimer) txtAutoCloseTimer->SetText(Clock(seconds));
    // The first figure stands for half a second, the others for one. From 3 the label shows 00:03
    // at 0, 00:02 at 0.5, 00:01 at 1.5 and 00:00 at 2.5 seconds, when the action runs. From 0 the
    // loop is skipped and the action runs after half a second.
    co_await engine::WaitSeconds(0.5);
    for (int i = seconds - 1; i >= 1; --i) {
        if (txtAutoCloseTimer) txtAutoCloseTimer->SetText(Clock(i));
        co_await engine::WaitSeconds(1.0);
    }
    if (txtAutoCloseTimer) txtAutoCloseTimer->SetText(Clock(0));
    if (actionNegative) actionNegative();
    OnDestroyDialogBox();
}

void DialogBox::OnDestroyDialogBox() {
    // The button, the count-down and the delayed close can each get here; a second pass would
    // start another closing animation.
    if (closing_) return;
    closing_ = true;
    engine::Ref<engine::GameObject> self(gameObject());
    // Handed to the animation as its completion callback, so the reference is tested when it runs
    // and not when it is made.
    auto destroy = [self] {
        if (self) engine::Destroy(self.get());
    };
    if (dialogBoxReff)
        AnimationManager::ScaleOutPopup(dialogBoxReff.get(), destroy);
    else
        destroy();
}

void DialogBox::TurnOffButtonInteraction() {
    for (auto* b : {btnNegative.get(), btnOk.get(), btnPositive.get()})
        if (b) b->interactable = false;
}

void DialogBox::NotePress(Button* button) {
    // A null button or one without a label is still recorded, with an empty text.
    engine::Transcript::Emit("dialog press",
                             {{"button", engine::TranscriptValue::Quoted(ButtonText(button))}});
}

}  // namespace client
