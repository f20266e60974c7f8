/*
 * Puts pointer and key requests into the queues of the shared UiState and answers queries from the
 * state kept there. Queuing changes no answer except queuedEvents until the input phase has
 * applied the event.
 */
#include "engine/ui/Input.h"

#include "engine/Engine.h"
#include "engine/ui/UiState.h"

namespace engine {

using ui_detail::PointerCommand;
using ui_detail::UiState;

void Input::QueuePointerMove(Vec2 p) {
    UiState::Get().inputQueue.push_back({PointerCommand::Kind::Move, p});
}
void Input::QueuePointerDown(Vec2 p) {
    UiState::Get().inputQueue.push_back({PointerCommand::Kind::Down, p});
}
void Input::QueuePointerUp(Vec2 p) {
    UiState::Get().inputQueue.push_back({PointerCommand::Kind::Up, p});
}
void Input::QueueTap(Vec2 p) {
    QueuePointerDown(p);
    QueuePointerUp(p);
}
size_t Input::queuedEvents() {
    return UiState::Get().inputQueue.size();
}

Vec2 Input::mousePosition() {
    return UiState::Get().mousePosition;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && UiState::Get().mouseHeld;
}
bool Input::GetMouseButtonDown(int button) {
    // Compares a stored frame number with the current one, so the answer turns false by itself
    // once the frame counter moves on; nothing has to clear it.
    return button == 0 && UiState::Get().downFrame == int64_t(Time::frameCount());
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && UiState::Get().upFrame == int64_t(Time::frameCount());
}

void Input::QueueKeyPress(KeyCode key) {
    UiState::Get().keyQueue.push_back(int(key));
}
bool Input::GetKeyDown(KeyCode key) {
    // Looked up with find, so a key with no entry reads as not pressed.
    const auto& frames = UiState::Get().keyDownFrame;
    auto it = frames.find(int(key));
    return it != frames.end() && it->second == int64_t(Time::frameCount());
}

}  // namespace engine
