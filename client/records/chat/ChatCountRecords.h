/*
 * Shapes the answers of the unread-count and read-all requests, with one pair for the chat and one
 * for support. Each module is just a scope, so the name Response can serve four different answers
 * without a clash.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace client {

struct UnreadCountChatModule {
    struct Response {
        int32_t unreadCount = 0;
    };
};
struct UnreadCountSupportModule {
    struct Response {
        int32_t unreadCount = 0;
    };
};
struct ReadAllMessagesModule {
    struct Attachment {
        std::string id, name, originalName, contentType;
    };
    // Carries no creation time, unlike ChatMessageRecord, so these entries cannot be put in time
    // order by themselves.
    struct Response {
        std::string id, name, firstName, lastName, requesterId, messageStr, requesterType;
        std::vector<std::string> readBy;
        std::vector<Attachment> attachments;
    };
};
struct ReadAllSupportMessagesModule {
    struct Response {
        std::string id, chat;
    };
};

CASINO_RECORD(UnreadCountChatModule::Response, unreadCount)
CASINO_RECORD(UnreadCountSupportModule::Response, unreadCount)
CASINO_RECORD(ReadAllMessagesModule::Attachment, id, name, originalName, contentType)
CASINO_RECORD(ReadAllMessagesModule::Response, id, name, firstName, lastName, requesterId,
              messageStr, requesterType, readBy, attachments)
CASINO_RECORD(ReadAllSupportMessagesModule::Response, id, chat)

}  // namespace client
