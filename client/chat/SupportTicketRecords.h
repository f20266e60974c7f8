#pragma once

#include <string>
#include <vector>

#include "client/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// The support-ticket types: one display text per upper-case key.
struct TicketTypeEnumModule {
    struct Data {
        std::string ISSUE, REVIEW, TRANSACTION, FEEDBACK;
    };
    struct Response {
        Data data;
    };
};

// A new support ticket; the answer is the created ticket, kept as it came.
struct CreateSupportTicketModule {
    struct AttachmentRequest {
        std::string id, name, originalName, contentType;
    };
    struct Request {
        std::vector<AttachmentRequest> attachments;
        std::string description, ticketType, title;
    };
    using Response = engine::Json;
    struct FieldErrorDetails {
        std::string description, title, ticketType;
    };
    using Error = ServerError<FieldErrorDetails>;
};

CASINO_RECORD(TicketTypeEnumModule::Data, ISSUE, REVIEW, TRANSACTION, FEEDBACK)
CASINO_RECORD(TicketTypeEnumModule::Response, data)
CASINO_RECORD(CreateSupportTicketModule::AttachmentRequest, id, name, originalName, contentType)
CASINO_RECORD(CreateSupportTicketModule::Request, attachments, description, ticketType, title)
CASINO_RECORD(CreateSupportTicketModule::FieldErrorDetails, description, title, ticketType)

}  // namespace client
