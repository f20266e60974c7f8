#pragma once

namespace client {

// The lobby's live chat: its canvas "LiveChatCanvas" with the chat button, the options
// panel, the chat window (chat list, conversation, input line), the picture viewer, the
// bubble templates and the chat's request views.
void BuildLiveChatPanel();

}  // namespace client
