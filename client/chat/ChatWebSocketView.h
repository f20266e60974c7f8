#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "client/records/chat/ChatWebSocketModule.h"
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
    // Messages remembered as handled; a repeat comes soon after its first, if ever.
    static constexpr size_t kHandledKept = 500;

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
    size_t handledCount() const { return handled_.size(); }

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
    using MessageKey = std::tuple<std::string, int64_t, std::string>;
    // True the first time; the oldest key is forgotten past kHandledKept.
    bool FirstTime(MessageKey key);

    // The last messages handled, by chat, time and sender: a frame seen again after a
    // reconnect is stored but not shown twice.
    std::set<MessageKey> handled_;
    std::deque<std::set<MessageKey>::iterator> handledOrder_;
    bool refreshAsked_ = false;
    bool lastFrameRepeated_ = false;
};

}  // namespace client
