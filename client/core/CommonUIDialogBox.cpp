/*
 * Shows one message or confirmation box at a time and queues those that must not be lost. Each
 * static show call finds the instance, asks Blocked whether the current box keeps its place, and
 * if not lets Spawn replace it. The call then fills the new box, records it in the transcript and
 * plays the opening sound. Spawn ties the box's callbacks to Answered, which ends its hold on the
 * screen, and OnGone, which schedules the next waiting dialog. The current* fields describe the
 * box spawned last.
 */
#include "client/core/CommonUIDialogBox.h"

#include "client/core/AudioManager.h"
#include "client/core/DialogBox.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Resources.h"

namespace client {

using engine::Transcript;
using engine::TranscriptValue;

void CommonUIDialogBox::Awake() {
    engine::Singleton::KeepFirstDestroyLater(instance, this);
}

namespace {

// The kind is part of the key, so a single-button box and a confirmation with equal texts stay
// distinct. The actions are not part of it: must-run dialogs with equal texts but different
// actions count as the same one.
std::string DialogKey(const char* kind, const std::string& title, const std::string& message,
                      const std::string& buttons) {
    return std::string(kind) + '\n' + title + '\n' + message + '\n' + buttons;
}

}  // namespace

// Returns true when the caller must not show its dialog now, whether it was dropped or queued.
// With must-run A on screen, an ordinary dialog is dropped, a second A is dropped, must-run B is
// queued, and a second B is dropped because its key is already in waiting_.
bool CommonUIDialogBox::Blocked(bool mustRun, const std::string& key, std::function<void()> later) {
    if (!dialogBoxClone || !currentMustRun_) return false;
    if (!mustRun) {
        engine::Log::Info("a dialog was dropped: one that must be answered is on screen");
        return true;
    }
    // One answer serves every copy: a second equal dialog would run its action twice.
    bool duplicate = key == currentKey_;
    for (const auto& w : waiting_) duplicate = duplicate || w.key == key;
    if (duplicate)
        engine::Log::Info("a dialog was dropped: the same one is already waiting for an answer");
    else
        waiting_.push_back({key, std::move(later)});
    return true;
}

// Returns null if no object was made or it carries no DialogBox; the show methods then skip the
// filling, the transcript entry and the sound.
DialogBox* CommonUIDialogBox::Spawn(const char* path, bool mustRun, std::string key) {
    if (dialogBoxClone) engine::Destroy(dialogBoxClone.get());
    // A dialog that must be answered lives with this service, so no scene load takes it away.
    engine::GameObject* clone =
        engine::Resources::Instantiate(path, mustRun ? gameObject() : nullptr);
    if (!clone) return nullptr;
    dialogBoxClone = clone;
    currentMustRun_ = mustRun;
    currentKey_ = std::move(key);
    currentId_ = clone->id();
    auto* box = clone->GetComponent<DialogBox>();
    if (box) {
        // Each callback carries the id of its own box, so a late call from a replaced box can be
        // told from one made by the box now tracked.
        box->onAnswered = [this, id = clone->id()] { Answered(id); };
        box->onGone = [this, id = clone->id()] { OnGone(id); };
    }
    return box;
}

// Once its button is pressed, a must-run dialog no longer holds others back: its action may
// show the next one.
void CommonUIDialogBox::Answered(engine::ObjectId box) {
    // Without the id check, a press on a replaced box would end the hold of its successor.
    if (box == currentId_) currentMustRun_ = false;
}

void CommonUIDialogBox::OnGone(engine::ObjectId box) {
    // Only the dialog on screen counts; a replaced one's end changes nothing.
    if (box != currentId_) return;
    currentId_ = {};
    currentMustRun_ = false;
    currentKey_.clear();
    // The next dialog is shown from an Invoke rather than inside this callback, so another one may
    // come up in between. ShowNextWaiting therefore checks the state again.
    if (!waiting_.empty()) Invoke("ShowWaitingDialog", 0, [this] { ShowNextWaiting(); });
}

void CommonUIDialogBox::ShowNextWaiting() {
    // If a must-run dialog came up meanwhile, the queue stays as it is and that dialog's OnGone
    // schedules another try. An ordinary one is simply replaced.
    if (waiting_.empty() || (dialogBoxClone && currentMustRun_)) return;
    // The function is moved out first because pop_front destroys the entry that holds it. The
    // entry leaves the queue before the call, since next() runs the whole show path again.
    auto next = std::move(waiting_.front().show);
    waiting_.pop_front();
    next();
}

void CommonUIDialogBox::OnDialogBoxGenerated(const std::string& title, const std::string& msg,
                                             std::function<void()> actionPositive, bool active,
                                             const std::string& btnTitle, bool mustRun) {
    CommonUIDialogBox* self = instance.get();
    if (!self) {
        engine::Log::Error("no dialog service for: " + title);
        return;
    }
    const std::string key = DialogKey("single", title, msg, btnTitle);
    // The lambda copies the texts and the action, because the referenced strings may be gone when
    // a queued dialog is finally shown. It calls the static method again, which looks up the
    // instance afresh.
    if (self->Blocked(mustRun, key, [=] {
            OnDialogBoxGenerated(title, msg, actionPositive, active, btnTitle, mustRun);
        }))
        return;
    DialogBox* box = self->Spawn("CommonScreens/UI_DialogCanvas", mustRun, key);
    if (!box) return;
    box->ShowDialogBox(title, msg, std::move(actionPositive), false, btnTitle);
    Transcript::Emit("dialog", {{"title", TranscriptValue::Quoted(title)},
                                {"message", TranscriptValue::Quoted(msg)},
                                {"buttons", TranscriptValue::Quoted(btnTitle)}});
    if (AudioManager::instance) AudioManager::instance->PlaySound("MENU_OPEN");
}

void CommonUIDialogBox::OnConfirmationDialogBoxGenerated(
    const std::string& title, const std::string& message, const std::string& positiveButtonText,
    const std::string& negativeButtonText, std::function<void()> actionPositive,
    std::function<void()> actionNegative, float autoCloseTimer,
    const std::string& positiveButtonTheme, const std::string& negativeButtonTheme, bool mustRun) {
    CommonUIDialogBox* self = instance.get();
    if (!self) return;
    // Both labels go into the key, joined as in "Yes|No", so a different negative label alone
    // makes a different dialog.
    const std::string key =
        DialogKey("confirmation", title, message, positiveButtonText + "|" + negativeButtonText);
    if (self->Blocked(mustRun, key, [=] {
            OnConfirmationDialogBoxGenerated(title, message, positiveButtonText, negativeButtonText,
                                             actionPositive, actionNegative, autoCloseTimer,
                                             positiveButtonTheme, negativeButtonTheme, mustRun);
        }))
        return;
    DialogBox* box = self->Spawn("CommonScreens/UI_DialogConfirmationCanvas", mustRun, key);
    if (!box) return;
    box->ShowConfirmationDialogBox(title, message, positiveButtonText, negativeButtonText,
                                   std::move(actionPositive), std::move(actionNegative),
                                   autoCloseTimer, positiveButtonTheme, negativeButtonTheme);
    Transcript::Emit(
        "dialog",
        {{"title", TranscriptValue::Quoted(title)},
         {"message", TranscriptValue::Quoted(message)},
         {"buttons", TranscriptValue::Quoted(positiveButtonText + "|" + negativeButtonText)}});
    if (AudioManager::instance) AudioManager::instance->PlaySound("MENU_OPEN");
}

void CommonUIDialogBox::OnDialogBoxGeneratedForWebGL(const std::string& title,
                                                     const std::string& msg) {
    CommonUIDialogBox* self = instance.get();
    // This kind is never must-run, so Blocked returns before it would use the key or the function,
    // and both can be empty.
    if (!self || self->Blocked(false, {}, {})) return;
    DialogBox* box = self->Spawn("CommonScreens/UI_DialogForWebGLCanvas", false, {});
    if (!box) return;
    box->ShowDialogBoxForWebGL(title, msg);
    Transcript::Emit("dialog", {{"title", TranscriptValue::Quoted(title)},
                                {"message", TranscriptValue::Quoted(msg)}});
    if (AudioManager::instance) AudioManager::instance->PlaySound("MENU_OPEN");
}

// Blocked is not asked, so this closes a must-run box too. The waiting dialogs are kept, and the
// next one follows through OnGone.
void CommonUIDialogBox::OnDialogBoxDestroy() {
    CommonUIDialogBox* self = instance.get();
    if (self && self->dialogBoxClone) engine::Destroy(self->dialogBoxClone.get());
}

DialogBox* CommonUIDialogBox::CurrentBox() {
    CommonUIDialogBox* self = instance.get();
    if (!self || !self->dialogBoxClone) return nullptr;
    return self->dialogBoxClone->GetComponent<DialogBox>();
}

// Gives no value when there is no box or its object has no DialogBox; a missing title or message
// field reads as an empty string.
std::optional<CommonUIDialogBox::Shown> CommonUIDialogBox::Current() {
    DialogBox* box = CurrentBox();
    if (!box) return std::nullopt;
    engine::Button* button = box->btnOk && box->btnOk->gameObject()->activeSelf()
                                 ? box->btnOk.get()
                                 : box->btnPositive.get();
    return Shown{box->txtTitle ? box->txtTitle->text() : "",
                 box->txtMessage ? box->txtMessage->text() : "", DialogBox::ButtonText(button)};
}

void CommonUIDialogBox::PressButton() {
    DialogBox* box = CurrentBox();
    if (!box) return;
    // The single-button choice needs btnOk active in the hierarchy, so a btnOk under an inactive
    // parent gives way to btnPositive. The negative button is never pressed.
    engine::Button* button = box->btnOk && box->btnOk->gameObject()->activeInHierarchy()
                                 ? box->btnOk.get()
                                 : box->btnPositive.get();
    if (button) engine::EventSystem::ClickObject(button->gameObject());
}

}  // namespace client
