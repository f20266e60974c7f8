/*
 * Links a single-sign-on identity to an account: an id and its type go out, and the player's
 * record comes back without tokens or balances. Failures carry a status, a numeric code and a
 * text.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"

namespace client {

// Merges the account with a single-sign-on identity.
struct MergeWithSsoModule {
    struct Request {
        // The lowercase "t" in ssotype is part of the field name and recurs in the CASINO_RECORD
        // list, so spell it the same in both.
        std::string ssoId, ssotype;
    };
    // Has the same fields as Login::Lobby but is a separate type, so a value must be copied field
    // by field.
    struct Lobby {
        std::string id, code, name;
        engine::Json lobbyType;
    };
    struct Response {
        int64_t createdAt = 0, updatedAt = 0;
        engine::Json createdBy, updatedBy;
        bool deleted = false;
        std::string id, playerId, firstName, lastName, displayName, email;
        MergeWithSsoModule::Lobby lobby;
        engine::Json phone, dialCode, city, state, stateId, country, countryId, photoId;
        bool active = false, emailVerified = false, phoneVerified = false;
        engine::Json zipCode;
        std::string playerReputations;
        engine::Json gender;
        bool deleteRequested = false;
        engine::Json accountDeletionScheduledAt;
        // A string, while twitterId and googleId beside it are raw Json, so the three need
        // different checks for "not linked".
        std::string facebookId;
        engine::Json twitterId, googleId;
        std::string playerRegistrationType;
    };
    struct Error {
        std::string timestamp, status;
        int code = 0;
        engine::Json error;
        std::string message;
        // Raw Json, so there are no named per-field texts as in Login::Error.
        engine::Json fieldErrorDetails;
    };
};

CASINO_RECORD(MergeWithSsoModule::Request, ssoId, ssotype)
CASINO_RECORD(MergeWithSsoModule::Lobby, id, code, name, lobbyType)
CASINO_RECORD(MergeWithSsoModule::Response, createdAt, updatedAt, createdBy, updatedBy, deleted, id,
              playerId, firstName, lastName, displayName, email, lobby, phone, dialCode, city,
              state, stateId, country, countryId, photoId, active, emailVerified, phoneVerified,
              zipCode, playerReputations, gender, deleteRequested, accountDeletionScheduledAt,
              facebookId, twitterId, googleId, playerRegistrationType)
CASINO_RECORD(MergeWithSsoModule::Error, timestamp, status, code, error, message, fieldErrorDetails)

}  // namespace client
