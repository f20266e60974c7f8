/*
 * Opens the quit panel when the Escape key goes down, and either ends the app or scales the panel
 * away again.
 */
#include "client/lobby/QuitGameControl.h"

#include "client/core/AnimationManager.h"
#include "engine/Application.h"
#include "engine/Transcript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"

namespace client {

void QuitGameControl::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (canvasRef) canvasRef->SetEnabled(true);
    AnimationManager::OpenPopup(gameQuitPanel.get(), true);
    engine::Transcript::Emit("quit panel open");
}

void QuitGameControl::On_QuickBtnClicked() {
    engine::Application::Quit(0);
}

void QuitGameControl::On_QuitCancel() {
    engine::Canvas* own = gameObject()->GetComponentInParent<engine::Canvas>();
    // The canvas is disabled only after the animation, which would otherwise not be seen; the Ref
    // covers a canvas destroyed meanwhile.
    AnimationManager::ScaleOutPopup(gameQuitPanel.get(), [c = engine::Ref<engine::Canvas>(own)] {
        if (c) c->SetEnabled(false);
    });
}

}  // namespace client
