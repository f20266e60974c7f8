#include <openssl/evp.h>

#include <algorithm>
#include <string>

#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

constexpr const char* kBase = "chat/v1/chat-request";
constexpr const char* kAgentName = "Support";
constexpr int64_t kMinuteMs = 60'000;

std::string Base64(const std::string& text) {
    std::string out(4 * ((text.size() + 2) / 3), '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    out.resize(size_t(std::max(n, 0)));
    return out;
}

std::string NumberedId(State& state, const char* prefix) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s-%08lld", prefix,
                  static_cast<long long>(state.chats.nextNumber++));
    return buffer;
}

ChatMessage AgentMessage(State& state, const Chat& chat, std::string text, int64_t atMs) {
    ChatMessage m;
    m.id = NumberedId(state, "msg");
    m.createdAtMs = atMs;
    m.requesterId = chat.userId;
    m.name = kAgentName;
    m.firstName = kAgentName;
    m.text = std::move(text);
    return m;
}

// The demo player's conversation so far: 14 read messages, the recent one from the agent
// with two pictures, then 2 the player has not read.
void SeedDemoChat(State& state, Chat& chat, const Player& player, int64_t nowMs) {
    const char* lines[] = {"Hi, I need help with my account.",
                           "Hello! Happy to help. What seems to be the problem?",
                           "My last purchase doesn't show up.",
                           "Let me check that for you.",
                           "Thanks.",
                           "I can see it now; it was still processing.",
                           "Great, it's there now.",
                           "Anything else I can do for you?",
                           "How do I redeem my prize?",
                           "Open the redeem page from your profile.",
                           "Found it, thanks!",
                           "You're welcome.",
                           "Can you send me the steps again?",
                           "Here are the screens:",
                           "One more thing: the weekly bonus is live.",
                           "Have a look at the new games too!"};
    const int count = int(std::size(lines));
    for (int i = 0; i < count; ++i) {
        const bool fromPlayer = i < 14 && (i % 2 == 0 || i == 6);
        ChatMessage m;
        if (fromPlayer) {
            m.id = NumberedId(state, "msg");
            m.createdAtMs = nowMs - (count - i) * 10 * kMinuteMs;
            m.fromPlayer = true;
            m.requesterId = player.id;
            m.name = player.displayName;
            m.firstName = player.firstName;
            m.lastName = player.lastName;
            m.text = lines[i];
            m.readByAgent = true;
        } else {
            m = AgentMessage(state, chat, lines[i], nowMs - (count - i) * 10 * kMinuteMs);
            m.readByPlayer = i < 14;
        }
        if (i == 13) {
            m.attachments.push_back({kSamplePictureId, "step-1.png", "step-1.png", "image/png"});
            m.attachments.push_back({kSamplePictureId, "step-2.png", "step-2.png", "image/png"});
        }
        chat.messages.push_back(std::move(m));
    }
}

// The player's one chat with the parent account, made on first use.
Chat& ChatOf(State& state, const Player& player) {
    for (auto& [id, chat] : state.chats.byId)
        if (chat.playerKey == player.id) return chat;
    Chat chat;
    chat.id = NumberedId(state, "chat");
    chat.ticketId = NumberedId(state, "CT");
    chat.playerKey = player.id;
    chat.userId = player.parentUserId;
    chat.createdAtMs = state.Now() - 24 * 60 * kMinuteMs;
    if (player.playerId == kDemoPlayerId) SeedDemoChat(state, chat, player, state.Now());
    const std::string id = chat.id;
    return state.chats.byId.emplace(id, std::move(chat)).first->second;
}

// Another player's chat is "not found": a 403 would end the asking client's session.
Chat* OwnChat(State& state, const Player& player, const std::string& id) {
    ChatOf(state, player);
    auto it = state.chats.byId.find(id);
    if (it == state.chats.byId.end() || it->second.playerKey != player.id) return nullptr;
    return &it->second;
}

int UnreadOf(const Chat& chat) {
    return int(std::count_if(chat.messages.begin(), chat.messages.end(), [](const ChatMessage& m) {
        return !m.fromPlayer && !m.readByPlayer;
    }));
}

int UnreadOfPlayer(const State& state, const std::string& playerKey) {
    int total = 0;
    for (const auto& [id, chat] : state.chats.byId)
        if (chat.playerKey == playerKey) total += UnreadOf(chat);
    return total;
}

Json AttachmentRecord(const ChatAttachment& a) {
    return {{"id", a.id},
            {"name", a.name},
            {"originalName", a.originalName},
            {"contentType", a.contentType}};
}

Json MessageRecord(const Chat& chat, const ChatMessage& m) {
    Json attachments = Json::array();
    for (const auto& a : m.attachments) attachments.push_back(AttachmentRecord(a));
    Json readBy = Json::array();
    if (m.fromPlayer && m.readByAgent) readBy.push_back(chat.userId);
    if (!m.fromPlayer && m.readByPlayer) readBy.push_back(chat.playerKey);
    Json record;
    record["createdAt"] = m.createdAtMs;
    record["updatedAt"] = m.createdAtMs;
    record["createdBy"] = m.requesterId;
    record["updatedBy"] = m.requesterId;
    record["deleted"] = false;
    record["id"] = m.id;
    record["name"] = m.name;
    record["firstName"] = m.firstName;
    record["lastName"] = m.lastName;
    record["requesterId"] = m.requesterId;
    record["messageStr"] = m.text;
    record["requesterType"] = m.fromPlayer ? "PLAYER" : "USER";
    record["attachments"] = attachments;
    record["readBy"] = readBy;
    return record;
}

bool IsRead(const ChatMessage& m) {
    return m.fromPlayer || m.readByPlayer;
}

// Read messages newest first, skipping the newest `skip`.
Json ReadMessages(const Chat& chat, size_t skip, size_t limit) {
    Json list = Json::array();
    size_t seen = 0;
    for (auto it = chat.messages.rbegin(); it != chat.messages.rend() && list.size() < limit;
         ++it) {
        if (!IsRead(*it)) continue;
        if (seen++ < skip) continue;
        list.push_back(MessageRecord(chat, *it));
    }
    return list;
}

Json UnreadMessages(const Chat& chat) {
    Json list = Json::array();
    for (const auto& m : chat.messages)
        if (!IsRead(m)) list.push_back(MessageRecord(chat, m));
    return list;
}

int64_t LastMessageAt(const Chat& chat) {
    return chat.messages.empty() ? chat.createdAtMs : chat.messages.back().createdAtMs;
}

Json ChatHead(const Chat& chat) {
    Json record;
    record["createdAt"] = chat.createdAtMs;
    record["updatedAt"] = LastMessageAt(chat);
    record["createdBy"] = chat.playerKey;
    record["updatedBy"] = chat.playerKey;
    record["deleted"] = false;
    record["id"] = chat.id;
    record["ticketId"] = chat.ticketId;
    return record;
}

Json Counters(const State& state, const Chat& chat) {
    return {{"globalUnreadMessageCount",
             {{"reqId", chat.playerKey}, {"unreadCount", UnreadOfPlayer(state, chat.playerKey)}}},
            {"unreadMessageCountById", {{"reqId", chat.id}, {"unreadCount", UnreadOf(chat)}}}};
}

std::string Frame(const char* topic, Json messageObj) {
    Json frame;
    frame["messageObj"] = std::move(messageObj);
    frame["topic"] = topic;
    frame["templateId"] = std::string("chat-") + topic;
    return Base64(frame.dump());
}

void Push(State& state, const Chat& chat, const std::string& frame) {
    if (state.chats.push) state.chats.push(chat.playerKey, frame);
}

Reply Create(State& state, const Player& player) {
    const Chat& chat = ChatOf(state, player);
    return JsonReply(
        200, {{"chatRequests", Json::array({{{"id", chat.id}, {"ticketId", chat.ticketId}}})}});
}

Reply Search(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"directionId", Kind::Text},
                                          {"pageNumber", Kind::Integer},
                                          {"pageSize", Kind::Integer},
                                          {"sortById", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    ChatOf(state, player);
    const int64_t pageNumber = std::max<int64_t>(IntegerField(*body, "pageNumber", 0), 0);
    const int64_t pageSize = std::clamp<int64_t>(IntegerField(*body, "pageSize", 10), 1, 100);
    std::vector<const Chat*> own;
    for (const auto& [id, chat] : state.chats.byId)
        if (chat.playerKey == player.id) own.push_back(&chat);
    std::sort(own.begin(), own.end(),
              [](const Chat* a, const Chat* b) { return LastMessageAt(*a) > LastMessageAt(*b); });
    Json data = Json::array();
    for (size_t i = size_t(pageNumber * pageSize); i < own.size() && data.size() < size_t(pageSize);
         ++i) {
        const Chat& chat = *own[i];
        Json record = ChatHead(chat);
        record["participants"] = {{"playerId", chat.playerKey}, {"userId", chat.userId}};
        record["playerInfo"] = {{"fullName", player.firstName + " " + player.lastName},
                                {"unreadCount", UnreadOf(chat)}};
        record["userInfo"] = {
            {"userId", chat.userId}, {"userType", "USER"},     {"username", player.parentUsername},
            {"roleCode", "SUPPORT"}, {"roleName", kAgentName}, {"unreadCount", 0}};
        data.push_back(record);
    }
    const int64_t total = int64_t(own.size());
    return JsonReply(
        200, {{"data", data},
              {"metaData",
               {{"totalElements", total}, {"totalPages", (total + pageSize - 1) / pageSize}}}});
}

Reply NotFound(State& state) {
    return ErrorReply(404, "Chat request not found", state.Now());
}

Reply ById(State& state, const ApiRequest& request, const Player& player) {
    Chat* chat = OwnChat(state, player, request.pathParams.at("id"));
    if (!chat) return NotFound(state);
    Json record = ChatHead(*chat);
    record["participants"] = {{"playerId", chat->playerKey}, {"userId", chat->userId}};
    record["messages"] = ReadMessages(*chat, 0, 10);
    record["unreadMessages"] = UnreadMessages(*chat);
    record["tags"] = Json::array();
    record["notes"] = nullptr;
    record["lastModifiedAt"] = LastMessageAt(*chat);
    record["lastMessageAt"] = LastMessageAt(*chat);
    return JsonReply(200, record);
}

Reply Send(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body ||
        !FieldsHaveKinds(*body, {{"chatTicketId", Kind::Text}, {"messageStr", Kind::Text}}))
        return MalformedReply(state.Now());
    Chat* chat = OwnChat(state, player, TextField(*body, "chatTicketId"));
    if (!chat) return NotFound(state);
    ChatMessage m;
    m.id = NumberedId(state, "msg");
    m.createdAtMs = std::max(state.Now(), LastMessageAt(*chat) + 1);
    m.fromPlayer = true;
    m.requesterId = player.id;
    m.name = player.displayName;
    m.firstName = player.firstName;
    m.lastName = player.lastName;
    m.text = TextField(*body, "messageStr");
    if (auto it = body->find("attachments"); it != body->end() && it->is_array()) {
        for (const auto& a : *it) {
            if (!a.is_object()) return MalformedReply(state.Now());
            m.attachments.push_back({TextField(a, "id"), TextField(a, "name"),
                                     TextField(a, "originalName"), TextField(a, "contentType")});
        }
    }
    chat->messages.push_back(m);
    chat->agentAnswerDue = true;
    return JsonReply(200, MessageRecord(*chat, m));
}

Reply MessageSearch(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"chatRequestId", Kind::Text}, {"paging", Kind::Object}}))
        return MalformedReply(state.Now());
    Chat* chat = OwnChat(state, player, TextField(*body, "chatRequestId"));
    if (!chat) return NotFound(state);
    RequestJson paging = body->contains("paging") && (*body)["paging"].is_object()
                             ? (*body)["paging"]
                             : RequestJson::object();
    const int64_t skip = std::max<int64_t>(IntegerField(paging, "skipCount", 0), 0);
    const int64_t size = std::clamp<int64_t>(IntegerField(paging, "pageSize", 10), 1, 100);
    Json data = ChatHead(*chat);
    data["messages"] = ReadMessages(*chat, size_t(skip), size_t(size));
    data["unreadMessages"] = Json::array();
    const int64_t read =
        int64_t(std::count_if(chat->messages.begin(), chat->messages.end(), IsRead));
    return JsonReply(
        200, {{"data", data},
              {"metaData", {{"totalElements", read}, {"totalPages", (read + size - 1) / size}}}});
}

Reply ReadAll(State& state, const ApiRequest& request, const Player& player) {
    auto it = request.query.find("chatRequestId");
    Chat* chat = it == request.query.end() ? nullptr : OwnChat(state, player, it->second);
    if (!chat) return NotFound(state);
    Json list = Json::array();
    for (auto& m : chat->messages) {
        if (IsRead(m)) continue;
        m.readByPlayer = true;
        Json record = MessageRecord(*chat, m);
        record.erase("createdAt");
        record.erase("updatedAt");
        record.erase("createdBy");
        record.erase("updatedBy");
        record.erase("deleted");
        list.push_back(record);
    }
    if (chat->agentAnswerDue) {
        // The agent stand-in reads what the player wrote, then answers.
        chat->agentAnswerDue = false;
        for (auto& m : chat->messages)
            if (m.fromPlayer) m.readByAgent = true;
        Push(state, *chat, ReadAllUpdateFrame(state, *chat));
        ChatMessage answer = AgentMessage(state, *chat, "Thanks for your message! How can I help?",
                                          std::max(state.Now(), LastMessageAt(*chat) + 1));
        chat->messages.push_back(answer);
        Push(state, *chat, ChatMessageFrame(state, *chat, answer));
    }
    return JsonReply(200, list);
}

Reply Ping(State& state, const ApiRequest& request, const char* kind) {
    auto value = [&](const char* name) {
        auto it = request.query.find(name);
        return it == request.query.end() ? std::string() : it->second;
    };
    state.chats.pings.push_back(
        {kind, value("requesterId"), value("chatRequestId"), value("requesterType")});
    return Reply{200, "true"};
}

}  // namespace

std::string ChatMessageFrame(State& state, const Chat& chat, const ChatMessage& message) {
    Json obj;
    Json record = MessageRecord(chat, message);
    record["chatRequestId"] = chat.id;
    record["userId"] = chat.userId;
    obj["message"] = record;
    const Json counters = Counters(state, chat);
    for (const auto& [key, value] : counters.items()) obj[key] = value;
    return Frame("CHAT_MESSAGE", obj);
}

std::string ReadAllUpdateFrame(State& state, const Chat& chat) {
    (void)state;
    return Frame("READ_ALL_UPDATE", {{"readById", chat.userId},
                                     {"highestTimeStamp", LastMessageAt(chat)},
                                     {"chatRequestId", chat.id}});
}

std::string UnreadCountFrame(State& state, const Chat& chat) {
    return Frame("UNREAD_COUNT_CHAT_REQ", Counters(state, chat));
}

Reply ChatPushControl(State& state, const std::string& text) {
    auto body = ParseObject(text);
    if (!body || !FieldsHaveKinds(*body, {{"kind", Kind::Text},
                                          {"player", Kind::Text},
                                          {"text", Kind::Text},
                                          {"attachments", Kind::Integer},
                                          {"frame", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    const std::string who = TextField(*body, "player");
    Player* player = state.accounts.FindByLogin(who.empty() ? kDemoPlayerId : who);
    if (!player) return ErrorReply(404, "No such player", state.Now());
    Chat& chat = ChatOf(state, *player);
    const std::string kind = TextField(*body, "kind");
    std::string frame;
    if (kind == "message") {
        ChatMessage m = AgentMessage(state, chat, TextField(*body, "text"),
                                     std::max(state.Now(), LastMessageAt(chat) + 1));
        const int64_t pictures = std::clamp<int64_t>(IntegerField(*body, "attachments", 0), 0, 10);
        for (int64_t i = 0; i < pictures; ++i) {
            const std::string name = "picture-" + std::to_string(i + 1) + ".png";
            m.attachments.push_back({kSamplePictureId, name, name, "image/png"});
        }
        chat.messages.push_back(m);
        frame = ChatMessageFrame(state, chat, m);
    } else if (kind == "read") {
        for (auto& m : chat.messages)
            if (m.fromPlayer) m.readByAgent = true;
        frame = ReadAllUpdateFrame(state, chat);
    } else if (kind == "unread") {
        frame = UnreadCountFrame(state, chat);
    } else if (kind == "raw") {
        frame = TextField(*body, "frame");
    } else {
        return ErrorReply(400, "kind must be message, read, unread or raw", state.Now());
    }
    Push(state, chat, frame);
    return JsonReply(200, {{"chat", chat.id}});
}

void AddChatRoutes(Router& router, State& state) {
    const std::string base = kBase;
    auto route = [&](const char* method, const std::string& path,
                     std::function<Reply(const ApiRequest&, Player&)> handler) {
        router.Add(method, path, WithPlayer(state, std::move(handler)));
    };
    route("POST", base + "/", [&state](const ApiRequest&, Player& p) { return Create(state, p); });
    route("POST", base + "/search",
          [&state](const ApiRequest& r, Player& p) { return Search(state, r, p); });
    route("POST", base + "/chat",
          [&state](const ApiRequest& r, Player& p) { return Send(state, r, p); });
    route("POST", base + "/message/search",
          [&state](const ApiRequest& r, Player& p) { return MessageSearch(state, r, p); });
    route("GET", base + "/message/read-all",
          [&state](const ApiRequest& r, Player& p) { return ReadAll(state, r, p); });
    route("GET", base + "/message/unread-count", [&state](const ApiRequest&, Player& p) {
        ChatOf(state, p);
        return JsonReply(200, {{"unreadCount", UnreadOfPlayer(state, p.id)}});
    });
    route("GET", base + "/{id}",
          [&state](const ApiRequest& r, Player& p) { return ById(state, r, p); });
    router.Add("GET", base + "/public/v2/ping-online",
               [&state](const ApiRequest& r) { return Ping(state, r, "online"); });
    router.Add("GET", base + "/public/ping-typing",
               [&state](const ApiRequest& r) { return Ping(state, r, "typing"); });
}

}  // namespace devserver
