#include "client/core/CommonUIDialogBox.h"

#include "engine/Transcript.h"

namespace client {

using engine::Transcript;
using engine::TranscriptValue;

void CommonUIDialogBox::OnDialogBoxGenerated(const std::string& title, const std::string& msg,
                                             std::function<void()> actionPositive, bool,
                                             const std::string& btnTitle) {
    current_ = Shown{title, msg, btnTitle, std::move(actionPositive)};
    Transcript::Emit("dialog", {{"title", TranscriptValue::Quoted(title)},
                                {"message", TranscriptValue::Quoted(msg)},
                                {"buttons", TranscriptValue::Quoted(btnTitle)}});
}

void CommonUIDialogBox::PressButton() {
    if (!current_) return;
    auto action = std::move(current_->action);
    Transcript::Emit("dialog press", {{"button", TranscriptValue::Quoted(current_->button)}});
    current_.reset();
    if (action) action();
}

void CommonUIDialogBox::Close() {
    current_.reset();
}

}  // namespace client
