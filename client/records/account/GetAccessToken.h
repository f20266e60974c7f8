/*
 * Trades a refresh token for a new pair of tokens, or reports why that failed, with a separate
 * text for the refresh token itself.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"

namespace client {

// The access-token refresh: a refresh token buys a new token pair.
struct GetAccessToken {
    struct Request {
        std::string refreshToken;
    };
    struct Response {
        std::string accessToken;
        // Replaces the token that was sent; a caller that stores just accessToken keeps holding
        // the old one.
        std::string refreshToken;
        std::string tokenType;
        // One lifetime and one creation time for the whole answer, whereas Login::Token has them
        // per token.
        int64_t expiredIn = 0;
        int64_t createdAt = 0;
    };
    struct FieldErrorDetails {
        std::string refreshToken;
    };
    struct Error {
        std::string timestamp;
        std::string status;
        int code = 0;
        engine::Json error;
        std::string message;
        FieldErrorDetails fieldErrorDetails;
    };
};

CASINO_RECORD(GetAccessToken::Request, refreshToken)
CASINO_RECORD(GetAccessToken::Response, accessToken, refreshToken, tokenType, expiredIn, createdAt)
CASINO_RECORD(GetAccessToken::FieldErrorDetails, refreshToken)
CASINO_RECORD(GetAccessToken::Error, timestamp, status, code, error, message, fieldErrorDetails)

}  // namespace client
