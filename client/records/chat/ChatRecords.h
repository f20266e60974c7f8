/*
 * Defines the bodies of the chat requests: finding a conversation with its messages, opening one,
 * listing them, paging through one's messages and sending a message. Each module groups the
 * Request, Response and Error of one call, while attachments, messages and the error body are
 * shared through aliases, so a change to a shared record reaches several calls at once. Fields
 * whose form is left open stay as raw JSON. The error type needs no CASINO_RECORD line, because
 * the template in ServerError.h already visits the fields of every ServerError.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/records/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// A file of the file service attached to a message or ticket.
struct ChatAttachment {
    std::string id, name, originalName, contentType;
};
CASINO_RECORD(ChatAttachment, id, name, originalName, contentType)

// One message of a conversation, as the chat requests return it.
struct ChatMessageRecord {
    // Needs 64 bits: a present-day time in milliseconds, such as 1,700,000,000,000, is far above
    // the int32_t limit of 2,147,483,647.
    int64_t createdAt = 0;  // ms since the epoch, UTC
    // Kept as raw JSON although createdAt is a number, so test its kind before comparing the two.
    engine::Json updatedAt;
    std::string createdBy, updatedBy;
    bool deleted = false;
    std::string id, name, firstName, lastName, requesterId, messageStr;
    std::string requesterType;  // "PLAYER" for the player's own
    std::vector<ChatAttachment> attachments;
    std::vector<std::string> readBy;
};
CASINO_RECORD(ChatMessageRecord, createdAt, updatedAt, createdBy, updatedBy, deleted, id, name,
              firstName, lastName, requesterId, messageStr, requesterType, attachments, readBy)

using ChatRequestError = ServerError<engine::Json>;

// Read and unread messages arrive in two lists of the same element type. The compiler therefore
// cannot tell them apart, and code that passes one on must keep track of which it is.
struct FindByIdWithMessagesModule {
    using Attachment = ChatAttachment;
    using Message = ChatMessageRecord;
    using UnreadMessage = ChatMessageRecord;
    using Error = ChatRequestError;
    struct Participants {
        std::string playerId, userId;
    };
    struct Response {
        int64_t createdAt = 0, updatedAt = 0;
        std::string createdBy, updatedBy;
        bool deleted = false;
        std::string id, ticketId;
        Participants participants;
        std::vector<Message> messages;
        std::vector<UnreadMessage> unreadMessages;
        // Held as sent; unlike lastMessageAt, lastModifiedAt is not converted to a number.
        engine::Json tags, notes, lastModifiedAt;
        int64_t lastMessageAt = 0;
    };
};
CASINO_RECORD(FindByIdWithMessagesModule::Participants, playerId, userId)
CASINO_RECORD(FindByIdWithMessagesModule::Response, createdAt, updatedAt, createdBy, updatedBy,
              deleted, id, ticketId, participants, messages, unreadMessages, tags, notes,
              lastModifiedAt, lastMessageAt)

struct CreateAChatRequestModule {
    using Error = ChatRequestError;
    struct Request {
        std::string messageStr;
    };
    // An opened chat has two ids. Both are plain strings, so a mix-up compiles without complaint.
    struct ChatRequest {
        std::string id, ticketId;
    };
    struct Response {
        // A list even for a single opened chat, so check that it is not empty before taking the
        // first entry.
        std::vector<ChatRequest> chatRequests;
    };
};
CASINO_RECORD(CreateAChatRequestModule::Request, messageStr)
CASINO_RECORD(CreateAChatRequestModule::ChatRequest, id, ticketId)
CASINO_RECORD(CreateAChatRequestModule::Response, chatRequests)

struct FindAllChatRequestsModule {
    using Error = ChatRequestError;
    // A default request asks for page 0 with ten entries, sorted by lastMessageAt. directionId
    // starts empty, so the sort direction is left to the caller.
    struct Request {
        std::string directionId;
        int pageNumber = 0;
        int pageSize = 10;
        std::string sortById = "lastMessageAt";
    };
    struct Participants {
        std::string playerId, userId;
    };
    struct PlayerInfo {
        std::string fullName;
        int unreadCount = 0;
    };
    struct UserInfo {
        std::string userId, userType, username, roleCode, roleName;
        // Both sides of the chat have an unreadCount, here and in playerInfo; choose by whose
        // messages are being counted.
        int unreadCount = 0;
    };
    struct Datum {
        // Raw JSON in list entries, whereas the conversation records hold these two times as
        // int64_t. Code that serves both has to convert these first.
        engine::Json createdAt, updatedAt;
        std::string createdBy, updatedBy;
        bool deleted = false;
        std::string id, ticketId;
        Participants participants;
        PlayerInfo playerInfo;
        UserInfo userInfo;
    };
    struct MetaData {
        int64_t totalElements = 0, totalPages = 0;
    };
    struct Response {
        std::vector<Datum> data;
        MetaData metaData;
    };
};
CASINO_RECORD(FindAllChatRequestsModule::Request, directionId, pageNumber, pageSize, sortById)
CASINO_RECORD(FindAllChatRequestsModule::Participants, playerId, userId)
CASINO_RECORD(FindAllChatRequestsModule::PlayerInfo, fullName, unreadCount)
CASINO_RECORD(FindAllChatRequestsModule::UserInfo, userId, userType, username, roleCode, roleName,
              unreadCount)
CASINO_RECORD(FindAllChatRequestsModule::Datum, createdAt, updatedAt, createdBy, updatedBy,
              deleted, id, ticketId, participants, playerInfo, userInfo)
CASINO_RECORD(FindAllChatRequestsModule::MetaData, totalElements, totalPages)
CASINO_RECORD(FindAllChatRequestsModule::Response, data, metaData)

struct AllMessageByChatModule {
    using Attachment = ChatAttachment;
    using Message = ChatMessageRecord;
    using Error = ChatRequestError;
    using MetaData = FindAllChatRequestsModule::MetaData;
    // Pages by a count to skip, not by a page number as the list request does, so the two kinds of
    // paging values are not interchangeable.
    struct Paging {
        int pageSize = 10;
        int skipCount = 0;
    };
    struct Request {
        std::string chatRequestId;
        Paging paging;
    };
    struct Data {
        int64_t createdAt = 0, updatedAt = 0;
        std::string createdBy, updatedBy;
        bool deleted = false;
        std::string id, ticketId;
        // Element type shared with FindByIdWithMessagesModule, so one routine can show messages
        // from either answer.
        std::vector<Message> messages;
        engine::Json unreadMessages;  // not used
    };
    struct Response {
        Data data;
        MetaData metaData;
    };
};
CASINO_RECORD(AllMessageByChatModule::Paging, pageSize, skipCount)
CASINO_RECORD(AllMessageByChatModule::Request, chatRequestId, paging)
CASINO_RECORD(AllMessageByChatModule::Data, createdAt, updatedAt, createdBy, updatedBy, deleted,
              id, ticketId, messages, unreadMessages)
CASINO_RECORD(AllMessageByChatModule::Response, data, metaData)

struct SendMessageModule {
    using Error = ChatRequestError;
    // The body lists an attachment's fields in this order.
    struct Attachment {
        // This order differs from ChatAttachment, which begins with id. Copy by member name:
        // filling it by position from a ChatAttachment would put the id into contentType and still
        // compile, as all four are strings.
        std::string contentType, id, name, originalName;
    };
    struct Request {
        std::vector<Attachment> attachments;
        std::string chatTicketId;
        std::string messageStr;
    };
    // Nearly the fields of ChatMessageRecord but a separate type, so a sent message must be copied
    // over field by field before it can join a message list.
    struct Response {
        int64_t createdAt = 0, updatedAt = 0;
        std::string createdBy, updatedBy;
        bool deleted = false;
        std::string id, name, firstName, lastName, requesterId, messageStr, requesterType;
        std::vector<ChatAttachment> attachments;
        // Raw JSON here, while ChatMessageRecord reads the same key as a list of strings.
        engine::Json readBy;
    };
};
CASINO_RECORD(SendMessageModule::Attachment, contentType, id, name, originalName)
CASINO_RECORD(SendMessageModule::Request, attachments, chatTicketId, messageStr)
CASINO_RECORD(SendMessageModule::Response, createdAt, updatedAt, createdBy, updatedBy, deleted, id,
              name, firstName, lastName, requesterId, messageStr, requesterType, attachments,
              readBy)

}  // namespace client
