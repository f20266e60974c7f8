/*
 * Carries the state of an identity check back to the client, with errors that have no per-field
 * part.
 */
#pragma once

#include <cstdint>
#include <string>

#include "client/records/account/AccountRecords.h"
#include "client/records/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// The game server's view of the player's latest identity verification session.
struct CheckKycStatusModule {
    struct Response {
        int64_t createdAt = 0, updatedAt = 0;
        engine::Json createdBy, updatedBy;
        bool deleted = false;
        engine::Json player;
        std::string status, code;
        // Raw Json, like player and the two "By" fields, so check what it holds before using it as
        // text; status, code and the reasons are plain strings.
        engine::Json url;
        std::string reason, reasonCode, sessionId;
    };
    using Error = ServerError<NoFieldDetails>;
};

CASINO_RECORD(CheckKycStatusModule::Response, createdAt, updatedAt, createdBy, updatedBy, deleted,
              player, status, code, url, reason, reasonCode, sessionId)

}  // namespace client
