#pragma once

#include <optional>
#include <string>

#include "client/records/chat/ChatRecords.h"

namespace client {

// The picture the player uploaded to go with the next message, if any.
std::optional<ChatAttachment> PendingUpload();
// Its sprite, for the own bubble that shows it.
std::string PendingUploadSprite();
// Sent or abandoned: the next message goes without it.
void DropPendingUpload();

}  // namespace client
