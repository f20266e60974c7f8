/*
 * Sends a push token with its session type and takes back the stored entry, or an error with a
 * text and a numeric code.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"

namespace client {

struct FirebasePushNotificationModule {
    struct Request {
        std::string token;
        std::string sessionType;
    };
    struct Response {
        int64_t createdAt = 0, updatedAt = 0;
        // Raw Json although updatedBy is a string, so the two can't be read the same way.
        engine::Json createdBy;
        std::string updatedBy;
        bool deleted = false;
        std::string id, fcmToken, sentId;
    };
    struct Error {
        std::string timestamp, status;
        // Stays 0 until filled in; status is separate text, not this number.
        int32_t code = 0;
        engine::Json error;
        std::string message;
    };
};

CASINO_RECORD(FirebasePushNotificationModule::Request, token, sessionType)
CASINO_RECORD(FirebasePushNotificationModule::Response, createdAt, updatedAt, createdBy, updatedBy,
              deleted, id, fcmToken, sentId)
CASINO_RECORD(FirebasePushNotificationModule::Error, timestamp, status, code, error, message)

}  // namespace client
