/*
 * Opens the maintenance screen once and fills in its message. The controller creates the canvas
 * under its own object and keeps it in dialogBoxClone, which also marks the screen as open; the
 * canvas then pops in and mutes the sound from its own Start.
 */
#include "client/core/ServerMaintenanceController.h"

#include "client/core/AnimationManager.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Resources.h"

namespace client {

void ServerMaintenanceController::Awake() {
    engine::Singleton::KeepFirst(instance, this);
}

void ServerMaintenanceController::OpenServerMaintenancePanel(
    const std::string& maintenanceMessage) {
    ServerMaintenanceController* self = instance.get();
    // While the screen is open, a later message is dropped and the first one stays.
    if (!self || self->dialogBoxClone) return;
    engine::GameObject* clone = engine::Resources::Instantiate(
        "CommonScreens/UI_ServerMaintenanceCanvas", self->gameObject());
    // dialogBoxClone is still empty here, so a later call can try again.
    if (!clone) return;
    self->dialogBoxClone = clone;
    if (auto* view = clone->GetComponent<ViewServerMaintenanceCanvas>()) {
        view->SetMaintenanceMessage(maintenanceMessage);
        // Records the text on the label, so an empty message appears as the default text.
        engine::Transcript::Emit(
            "screen maintenance",
            {{"message", engine::TranscriptValue::Quoted(view->txtMaintenanceMessage
                                                             ? view->txtMaintenanceMessage->text()
                                                             : maintenanceMessage)}});
    }
}

void ViewServerMaintenanceCanvas::SetMaintenanceMessage(const std::string& maintenanceMessage) {
    if (!txtMaintenanceMessage) return;
    // The body is the server's text: shown as it came, never read as markup.
    txtMaintenanceMessage->SetText(maintenanceMessage.empty()
                                       ? defaultMaintenanceServerMsg
                                       : engine::RichText::Escape(maintenanceMessage));
}

void ViewServerMaintenanceCanvas::PlayAnimationEffect() {
    if (serverMaintenanceCanvas) AnimationManager::OpenPopup(serverMaintenanceCanvas.get(), true);
}

void ViewServerMaintenanceCanvas::Start() {
    PlayAnimationEffect();
    // Set on the listener, not on a single source, and nothing in this class raises it again.
    engine::AudioListener::SetVolume(0);
}

}  // namespace client
