/*
 * Defines the bodies for support tickets: the type and status texts, creating a ticket, listing
 * tickets, opening a conversation and replying. List entries, an opened conversation and the
 * answer to a reply all use SupportTicketRecord, so a screen can replace the ticket it holds with
 * any of them. The attachment record and the error template come from the shared chat and core
 * headers. Creating a ticket is the exception, as its answer stays raw JSON.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/records/chat/ChatRecords.h"
#include "client/records/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// The support-ticket types: one display text per upper-case key.
struct TicketTypeEnumModule {
    struct Data {
        // Upper-case because the member names are themselves the JSON keys; renaming one would
        // lose its text.
        std::string ISSUE, REVIEW, TRANSACTION, FEEDBACK;
    };
    struct Response {
        Data data;
    };
};

// A new support ticket; the answer is the created ticket, kept as it came.
struct CreateSupportTicketModule {
    // Matches ChatAttachment field for field but is its own type, so an uploaded file's record is
    // copied into it member by member.
    struct AttachmentRequest {
        std::string id, name, originalName, contentType;
    };
    struct Request {
        std::vector<AttachmentRequest> attachments;
        std::string description, ticketType, title;
    };
    using Response = engine::Json;
    // Mirrors the text fields of the request, so each message can be shown beside its input.
    // ServerError visits this record as fieldErrorDetails, which is why it has a CASINO_RECORD
    // line of its own.
    struct FieldErrorDetails {
        std::string description, title, ticketType;
    };
    using Error = ServerError<FieldErrorDetails>;
};

// The ticket states: open tab "OPEN", "IN_PROGRESS"; closed tab "WONT_DO", "RESOLVED".
struct TicketStatusEnumModule {
    struct Data {
        std::string IN_PROGRESS, WONT_DO, RESOLVED, OPEN;
    };
    struct Response {
        Data data;
    };
};

// One message of a ticket's conversation.
struct TicketChatHistory {
    std::string name, requesterId, chat;
    // Raw JSON, while ChatMessageRecord holds its time as int64_t; the two cannot be compared
    // directly.
    engine::Json createdAt;
    std::string requesterType;  // "PLAYER", or "USER" for the support staff
    std::vector<ChatAttachment> attachments;
};

struct TicketPlayerInfo {
    struct Parent {
        std::string userId, username;
    };
    std::string primaryId, playerId, fullName, displayName;
    Parent parent;
    int unreadCount = 0;  // staff messages the player has not read
};

// A ticket as the list, the conversation and a reply return it.
struct SupportTicketRecord {
    engine::Json createdAt, updatedAt;
    std::string createdBy;
    engine::Json updatedBy;
    bool deleted = false;
    std::string id;        // the record id: opens the ticket
    std::string ticketId;  // the number the player sees
    std::string ticketOwnerId, ticketOwnerType;
    // Raw JSON, like the other fields about assignment and resolution, so a reader has to check
    // the kind before using a value as text.
    engine::Json assignedId;
    std::string ticketType, status, priority, title;
    std::vector<TicketChatHistory> chatHistories;
    engine::Json resolvedDate, assignedTo, resolvedBy;
    std::string ownerName, playerName, playerId;
    engine::Json tags;
    // Test it before use: an opened conversation or a reply leaves it empty, and dereferencing an
    // empty optional is undefined behaviour. The unread count is therefore to be had from list
    // entries alone.
    std::optional<TicketPlayerInfo> playerInfo;  // list entries only
};

struct TicketListOpenClosedModule {
    // By default asks for page 0 with fifty entries, ascending by updatedAt. ticketStatus starts
    // empty, so each tab fills in its own states, for example "OPEN" and "IN_PROGRESS".
    struct Request {
        std::string directionId = "ASC";
        int pageNumber = 0;
        int pageSize = 50;
        std::string sortById = "updatedAt";
        std::vector<std::string> ticketStatus;
    };
    using Datum = SupportTicketRecord;
    struct MetaData {
        int64_t totalElements = 0, totalPages = 0;
    };
    struct Response {
        std::vector<Datum> data;
        MetaData metaData;
    };
};

// Declares no new record: its names are aliases, so the conversation is read by the same field
// lists as the ticket list.
struct ShowChatHistoryByTicketIdModule {
    using Response = SupportTicketRecord;
    using ChatHistory = TicketChatHistory;
    using Error = ServerError<engine::Json>;
};

struct ChatUpdateTicketModule {
    using Attachment = ChatAttachment;
    // The text goes under chat, the name TicketChatHistory also uses, and not under messageStr as
    // in the chat requests.
    struct Request {
        std::vector<Attachment> attachments;
        std::string chat, supportTicketId;
    };
    using Response = SupportTicketRecord;
    using Error = ServerError<engine::Json>;
};

// The enum texts, tickets and requests are listed here under their member names. A new member has
// to be added to its list as well, as nothing ties the two together by itself.
CASINO_RECORD(TicketTypeEnumModule::Data, ISSUE, REVIEW, TRANSACTION, FEEDBACK)
CASINO_RECORD(TicketStatusEnumModule::Data, IN_PROGRESS, WONT_DO, RESOLVED, OPEN)
CASINO_RECORD(TicketStatusEnumModule::Response, data)
CASINO_RECORD(TicketChatHistory, name, requesterId, chat, createdAt, requesterType, attachments)
CASINO_RECORD(TicketPlayerInfo::Parent, userId, username)
CASINO_RECORD(TicketPlayerInfo, primaryId, playerId, fullName, displayName, parent, unreadCount)
CASINO_RECORD(SupportTicketRecord, createdAt, updatedAt, createdBy, updatedBy, deleted, id, ticketId,
              ticketOwnerId, ticketOwnerType, assignedId, ticketType, status, priority, title,
              chatHistories, resolvedDate, assignedTo, resolvedBy, ownerName, playerName, playerId,
              tags, playerInfo)
CASINO_RECORD(TicketListOpenClosedModule::Request, directionId, pageNumber, pageSize, sortById,
              ticketStatus)
CASINO_RECORD(TicketListOpenClosedModule::MetaData, totalElements, totalPages)
CASINO_RECORD(TicketListOpenClosedModule::Response, data, metaData)
CASINO_RECORD(ChatUpdateTicketModule::Request, attachments, chat, supportTicketId)
CASINO_RECORD(TicketTypeEnumModule::Response, data)
CASINO_RECORD(CreateSupportTicketModule::AttachmentRequest, id, name, originalName, contentType)
CASINO_RECORD(CreateSupportTicketModule::Request, attachments, description, ticketType, title)
CASINO_RECORD(CreateSupportTicketModule::FieldErrorDetails, description, title, ticketType)

}  // namespace client
