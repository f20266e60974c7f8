/*
 * Polls mouse button 0 in Update and invokes action while it is down.
 */
#include "client/keno/ScreenTouchActionHandler.h"

#include "engine/ui/Input.h"

namespace client {

void ScreenTouchActionHandler::Update() {
    if (engine::Input::GetMouseButton(0)) action.Invoke();
}

}  // namespace client
