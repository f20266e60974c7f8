#include "client/core/ServerMaintenanceController.h"

#include "engine/Transcript.h"

namespace client {

void ServerMaintenanceController::OpenServerMaintenancePanel(
    const std::string& maintenanceMessage) {
    if (shown_) return;
    shown_ = true;
    const std::string& text =
        maintenanceMessage.empty() ? defaultMaintenanceServerMsg : maintenanceMessage;
    engine::Transcript::Emit("screen maintenance",
                             {{"message", engine::TranscriptValue::Quoted(text)}});
}

}  // namespace client
