#include "client/chat/ChatWebSocketView.h"

#include <cmath>

#include "client/account/GenerateNewAccessToken.h"
#include "client/account/SignInHooks.h"
#include "client/chat/ChatCountViews.h"
#include "client/chat/ChatViews.h"
#include "client/chat/LiveChatOrSupportView.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/SafeUrl.h"
#include "engine/Transcript.h"

namespace client {

namespace {

// Searched over the whole decoded text, first match wins.
constexpr const char* kChatMessage = "CHAT_MESSAGE";
constexpr const char* kUnreadCount = "UNREAD_COUNT_CHAT_REQ";
constexpr const char* kReadAll = "READ_ALL_UPDATE";

std::string RetryText(double seconds) {
    if (seconds < 0) return "none";
    return std::to_string(std::lround(seconds * 1000)) + "ms";
}

}  // namespace

void ChatWebSocketView::Awake() {
    instance = this;
    SignInHooks::OpenChatWebSocket = [] {
        if (instance) instance->OpenWebSocket();
    };
}

void ChatWebSocketView::OnDestroy() {
    if (socket_) socket_->Stop();
}

void ChatWebSocketView::OpenWebSocket() {
    // One connection: a second sign-in's socket replaces the first, whose frames stop here.
    if (socket_) socket_->Stop();
    isConnected = false;
    refreshAsked_ = false;
    // The token goes in the address: only over TLS, or to this machine.
    if (auto error =
            engine::CheckSecureUrl(WebApiUrls::BaseURLWebSocket, engine::UrlKind::WebSocket)) {
        socket_.reset();
        engine::Log::Error("chat socket not opened: {}", *error);
        return;
    }
    socket_ = std::make_unique<engine::WebSocketReconnector>([] {
        // The token current at each attempt; it travels in the address, never in a line.
        return engine::WebSocketOptions{
            .url = WebApiUrls::BaseURLWebSocket +
                   "?auth-token=" + WebRequest::EscapeURL(WebRequest::accessToken),
            .caBundleFile = engine::Http::Get().settings().caBundleFile};
    });
    socket_->onError = [](const std::string& error) {
        engine::Log::Warning("chat socket failed: {}", error);
    };
    socket_->onAttempt = [](engine::WebSocket&, int attempt) {
        engine::Transcript::Emit("chat socket open", {{"url", WebApiUrls::BaseURLWebSocket},
                                                      {"attempt", std::to_string(attempt)}});
    };
    socket_->onOpen = [this] { OnWebSocketOpen(); };
    socket_->onMessage = [this](const std::string& data, bool binary) {
        if (binary)
            OnBinaryMessageReceived(data.size());
        else
            OnMessageReceived(data);
    };
    socket_->onClose = [this](int code, const std::string&, int status, double retry) {
        OnWebSocketClosed(code, status, retry);
    };
    socket_->shouldRetry = [] {
        return !WebRequest::accessToken.empty() && !GenerateNewAccessToken::SessionEnded();
    };
    socket_->Start();
}

void ChatWebSocketView::CloseForSessionEnd() {
    if (socket_) socket_->Stop();
    socket_.reset();
    isConnected = false;
    handled_.clear();
    handledOrder_.clear();
    if (Classes::instance) {
        Classes::instance->chatMessageModuleRes = {};
        Classes::instance->unreadCountChatModuleWSRes = {};
        Classes::instance->readAllUpdateModuleRes = {};
    }
}

void ChatWebSocketView::OnWebSocketOpen() {
    isConnected = true;
    refreshAsked_ = false;
    engine::Transcript::Emit("chat socket connected");
    // Frames pushed while the socket was down are gone: ask for the count again.
    if (attempts() > 1 && UnreadCountChatView::instance)
        UnreadCountChatView::instance->Btn_UnreadCountChat();
}

void ChatWebSocketView::OnWebSocketClosed(int code, int handshakeStatus, double retrySeconds) {
    isConnected = false;
    engine::Transcript::Emit("chat socket closed",
                             {{"code", std::to_string(code)}, {"retry", RetryText(retrySeconds)}});
    // A refused token: renew it through the shared refresh, once until a connection opens;
    // the next attempt then carries the new one.
    if (handshakeStatus == 401 && !refreshAsked_ && GenerateNewAccessToken::instance) {
        refreshAsked_ = true;
        GenerateNewAccessToken::instance->RegenerateAccessTokenWhenUserUnathorized();
    }
}

void ChatWebSocketView::Drop(const std::string& reason) {
    engine::Log::Warning("chat frame dropped: {}", reason);
    engine::Transcript::Emit("chat frame dropped", {{"reason", reason}});
}

void ChatWebSocketView::OnBinaryMessageReceived(size_t length) {
    engine::Log::Info("Binary Message received from server. Length: {}", length);
    Drop("binary");
}

void ChatWebSocketView::OnMessageReceived(const std::string& text) {
    lastFrameRepeated_ = false;
    if (text.size() > kMaxFrameBytes) return Drop("too large");
    const std::string decoded = GlobalUtils::Base64Decode(text);
    if (decoded.empty()) return Drop("not base64");
    Classes* store = Classes::instance.get();
    if (decoded.find(kChatMessage) != std::string::npos) {
        auto frame = engine::ReadJson<ChatWebSocketModule::ChatMessageModule::Response>(decoded);
        if (!frame) return Drop("bad json");
        const auto& obj = frame.value->messageObj;
        const auto& message = obj.message;
        const bool seen =
            !FirstTime({message.chatRequestId, message.createdAt, message.requesterId});
        engine::Transcript::Emit(
            "chat frame", {{"kind", kChatMessage},
                           {"chat", message.chatRequestId},
                           {"unread", std::to_string(obj.globalUnreadMessageCount.unreadCount)}});
        lastFrameRepeated_ = seen;
        const auto routed = message;
        if (store) store->chatMessageModuleRes = std::move(*frame.value);
        if (!seen && FindByIdWithMessagesView::instance) Route(routed);
        return;
    }
    if (decoded.find(kUnreadCount) != std::string::npos) {
        auto frame =
            engine::ReadJson<ChatWebSocketModule::UnreadCountChatModule::Response>(decoded);
        if (!frame) return Drop("bad json");
        const auto& obj = frame.value->messageObj;
        engine::Transcript::Emit(
            "chat frame", {{"kind", kUnreadCount},
                           {"chat", obj.unreadMessageCountById.reqId},
                           {"unread", std::to_string(obj.globalUnreadMessageCount.unreadCount)}});
        if (store) store->unreadCountChatModuleWSRes = std::move(*frame.value);
        return;
    }
    if (decoded.find(kReadAll) != std::string::npos) {
        auto frame = engine::ReadJson<ChatWebSocketModule::ReadAllUpdateModule::Response>(decoded);
        if (!frame) return Drop("bad json");
        engine::Transcript::Emit(
            "chat frame", {{"kind", kReadAll}, {"chat", frame.value->messageObj.chatRequestId}});
        // Only the open chat's own bubbles take the read mark.
        const std::string chat = frame.value->messageObj.chatRequestId;
        if (store) store->readAllUpdateModuleRes = std::move(*frame.value);
        if (FindByIdWithMessagesView::instance && !chat.empty() &&
            chat == GlobalData::chatTicketID())
            FindByIdWithMessagesView::instance->OnMessageReadOrUnread();
        return;
    }
    Drop("no marker");
}

bool ChatWebSocketView::FirstTime(MessageKey key) {
    auto [it, added] = handled_.insert(std::move(key));
    if (!added) return false;
    handledOrder_.push_back(it);
    if (handledOrder_.size() > kHandledKept) {
        handled_.erase(handledOrder_.front());
        handledOrder_.pop_front();
    }
    return true;
}

void ChatWebSocketView::Route(const ChatWebSocketModule::ChatMessageModule::Message& message) {
    FindByIdWithMessagesView* window = FindByIdWithMessagesView::instance.get();
    if (window->AcceptsLive(true, message.chatRequestId))
        if (LiveChatOrSupportView::instance) ++LiveChatOrSupportView::instance->loadedMessageCount;
    if (message.attachments.size() <= 1) {
        window->On_ChatMsgGeneratedClone(
            message.messageStr, message.createdAt, true, message.chatRequestId,
            message.attachments.empty() ? std::string() : message.attachments[0].id);
        return;
    }
    StartRoutine(HelperChatCall(message));
}

engine::Routine ChatWebSocketView::HelperChatCall(
    ChatWebSocketModule::ChatMessageModule::Message message) {
    if (!message.messageStr.empty() && FindByIdWithMessagesView::instance)
        FindByIdWithMessagesView::instance->On_ChatMsgGeneratedClone(
            message.messageStr, message.createdAt, true, message.chatRequestId, "");
    for (size_t i = 0; i < message.attachments.size(); ++i) {
        co_await engine::WaitSeconds(0.2);
        // The window may have gone while waiting.
        if (!FindByIdWithMessagesView::instance) co_return;
        FindByIdWithMessagesView::instance->On_ChatMsgGeneratedClone(
            "", message.createdAt + int64_t(i) + 1, true, message.chatRequestId,
            message.attachments[i].id);
    }
}

}  // namespace client
