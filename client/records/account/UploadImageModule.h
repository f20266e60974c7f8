#pragma once

#include <string>

#include "engine/Json.h"

namespace client {

// The file store's answer to an attachment upload. A pending attachment is a record with a
// non-empty id; the module has no error record.
struct UploadImageModule {
    struct Response {
        std::string id, name, originalName, contentType;
    };
};

CASINO_RECORD(UploadImageModule::Response, id, name, originalName, contentType)

}  // namespace client
