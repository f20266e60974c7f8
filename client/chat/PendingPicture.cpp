#include "client/chat/PendingPicture.h"

namespace client {

// No picture upload is built into this client yet: messages go as text.
std::optional<ChatAttachment> PendingUpload() {
    return std::nullopt;
}

std::string PendingUploadSprite() {
    return {};
}

void DropPendingUpload() {}

}  // namespace client
