#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace devserver {

struct ChatAttachment {
    std::string id, name, originalName, contentType;
};

struct ChatMessage {
    std::string id;
    int64_t createdAtMs = 0;
    bool fromPlayer = false;  // "PLAYER"; otherwise the agent ("USER")
    std::string requesterId;
    std::string name, firstName, lastName;
    std::string text;
    std::vector<ChatAttachment> attachments;
    bool readByPlayer = false;  // agents' messages: the player has read them
    bool readByAgent = false;   // the player's messages: the agent has read them
};

// One conversation between a player and the lobby's support account.
struct Chat {
    std::string id;
    std::string ticketId;
    std::string playerKey;  // the player's record id
    std::string userId;     // the support account: the player's parent
    int64_t createdAtMs = 0;
    std::vector<ChatMessage> messages;  // oldest first
    bool agentAnswerDue = false;        // the player wrote; the agent answers on the next read-all
};

struct ChatPing {
    std::string kind;  // "online" or "typing"
    std::string requesterId, chatRequestId, requesterType;
};

struct Chats {
    std::map<std::string, Chat> byId;
    std::vector<ChatPing> pings;
    int64_t nextNumber = 1;
    // Sends a text frame to every chat socket of the player (record id); set while the chat
    // socket runs.
    std::function<void(const std::string& playerKey, const std::string& frame)> push;
};

}  // namespace devserver
