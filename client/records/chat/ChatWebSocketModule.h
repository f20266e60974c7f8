/*
 * Describes the three kinds of frame the chat socket pushes: a new message, a change of the unread
 * counts and a read-all update. Their Response records share one envelope of messageObj, topic and
 * templateId, and only the type of messageObj differs, so the kind must be known before a frame is
 * read into a record. The attachment and count records are declared once at the top and reused by
 * the nested modules.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace client {

// The frames the chat socket pushes, once Base64-decoded: JSON objects named by a marker.
struct ChatWebSocketModule {
    // Same four fields in the same order as ChatAttachment, yet a distinct type; moving one into
    // the other takes a copy of each field.
    struct Attachment {
        std::string id, name, originalName, contentType;
    };
    struct GlobalUnreadMessageCount {
        std::string reqId;
        // A plain integer cannot show whether a count was sent: 0 may be a real zero or just the
        // starting value.
        int32_t unreadCount = 0;
    };
    struct UnreadMessageCountById {
        std::string reqId;
        int32_t unreadCount = 0;
    };

    struct ChatMessageModule {
        // Has no message id, unlike ChatMessageRecord, so a pushed message cannot be matched by id
        // with one already loaded. chatRequestId names the conversation it belongs to.
        struct Message {
            std::string name, firstName, lastName;
            int64_t createdAt = 0;
            std::string requesterId, messageStr, requesterType, chatRequestId, userId;
            std::vector<Attachment> attachments;
        };
        // Brings both counts along with the message, in the same records as the count-only frame,
        // so one routine can apply either.
        struct MessageObj {
            Message message;
            GlobalUnreadMessageCount globalUnreadMessageCount;
            UnreadMessageCountById unreadMessageCountById;
        };
        struct Response {
            MessageObj messageObj;
            std::string topic, templateId;
        };
    };

    struct UnreadCountChatModule {
        struct MessageObj {
            GlobalUnreadMessageCount globalUnreadMessageCount;
            UnreadMessageCountById unreadMessageCountById;
        };
        struct Response {
            MessageObj messageObj;
            std::string topic, templateId;
        };
    };

    struct ReadAllUpdateModule {
        // Names a reader, one time and one conversation, and lists no single messages.
        struct MessageObj {
            std::string readById;
            int64_t highestTimeStamp = 0;
            std::string chatRequestId;
        };
        struct Response {
            MessageObj messageObj;
            std::string topic, templateId;
        };
    };
};

CASINO_RECORD(ChatWebSocketModule::Attachment, id, name, originalName, contentType)
CASINO_RECORD(ChatWebSocketModule::GlobalUnreadMessageCount, reqId, unreadCount)
CASINO_RECORD(ChatWebSocketModule::UnreadMessageCountById, reqId, unreadCount)
CASINO_RECORD(ChatWebSocketModule::ChatMessageModule::Message, name, firstName, lastName, createdAt,
              requesterId, messageStr, requesterType, chatRequestId, userId, attachments)
CASINO_RECORD(ChatWebSocketModule::ChatMessageModule::MessageObj, message, globalUnreadMessageCount,
              unreadMessageCountById)
CASINO_RECORD(ChatWebSocketModule::ChatMessageModule::Response, messageObj, topic, templateId)
CASINO_RECORD(ChatWebSocketModule::UnreadCountChatModule::MessageObj, globalUnreadMessageCount,
              unreadMessageCountById)
CASINO_RECORD(ChatWebSocketModule::UnreadCountChatModule::Response, messageObj, topic, templateId)
CASINO_RECORD(ChatWebSocketModule::ReadAllUpdateModule::MessageObj, readById, highestTimeStamp,
              chatRequestId)
CASINO_RECORD(ChatWebSocketModule::ReadAllUpdateModule::Response, messageObj, topic, templateId)

}  // namespace client
