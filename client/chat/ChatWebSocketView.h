#pragma once

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "client/chat/ChatWebSocketModule.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/WebSocket.h"

namespace client {

// The chat's one receive-only connection: opened after sign-in, kept up with back-off,
// each frame decoded and stored in the response store as the last of its kind.
class ChatWebSocketView : public engine::Behaviour {
  public:
    static inline engine::Ref<ChatWebSocketView> instance;
    // Frames above this are dropped unread.
    static constexpr size_t kMaxFrameBytes = size_t(1) << 20;

    bool isConnected = false;

    // Closes any previous connection and opens one with the current access token.
    void OpenWebSocket();
    // Signed out: the connection closes, no reconnect follows, the stored frames go.
    void CloseForSessionEnd();

    // A text frame as it came over the socket.
    void OnMessageReceived(const std::string& text);
    void OnBinaryMessageReceived(size_t length);

    bool reconnecting() const { return socket_ && socket_->retryPending(); }
    int attempts() const { return socket_ ? socket_->attempts() : 0; }
    // The last text frame was a message already handled (stored, not shown again).
    bool lastFrameRepeated() const { return lastFrameRepeated_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Drop(const std::string& reason);
    // An agent's message to the chat window; one with several pictures is split over time.
    void Route(const ChatWebSocketModule::ChatMessageModule::Message& message);
    engine::Routine HelperChatCall(ChatWebSocketModule::ChatMessageModule::Message message);
    void OnWebSocketOpen();
    void OnWebSocketClosed(int code, int handshakeStatus, double retrySeconds);

    std::unique_ptr<engine::WebSocketReconnector> socket_;
    // Messages already handled, by chat, time and sender: a frame seen again after a
    // reconnect is stored but not shown twice.
    std::set<std::tuple<std::string, int64_t, std::string>> handled_;
    bool refreshAsked_ = false;
    bool lastFrameRepeated_ = false;
};

}  // namespace client
