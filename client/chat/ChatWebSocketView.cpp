#include "client/chat/ChatWebSocketView.h"

#include "client/core/WebApiUrls.h"
#include "engine/Transcript.h"

namespace client {

void ChatWebSocketView::OpenWebSocket() {
    // The access token travels in the connection request, never in this line.
    engine::Transcript::Emit("chat socket open", {{"url", WebApiUrls::BaseURLWebSocket}});
}

}  // namespace client
