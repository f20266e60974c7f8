#pragma once

#include <string>

#include "engine/Json.h"

namespace client {

// The deletion-status error body; its status says whether a deletion request exists.
struct DeleteAccountRequestStatusModule {
    struct Error {
        std::string timestamp, status;
        int code = 0;
        engine::Json error;
        std::string message;
        engine::Json fieldErrorDetails;
    };
};

CASINO_RECORD(DeleteAccountRequestStatusModule::Error, timestamp, status, code, error, message,
              fieldErrorDetails)

}  // namespace client
