#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

// Replies keep their keys in the order the records declare them.
using Json = nlohmann::ordered_json;

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = {};  // empty: JSON
    std::vector<std::pair<std::string, std::string>> headers = {};
};

Reply JsonReply(int status, const Json& body);

// The common error record: timestamp, status, code, error, message, fieldErrorDetails.
// fieldErrorDetails stays null unless the request had rejected fields.
Reply ErrorReply(int status, const std::string& message, int64_t nowMs,
                 Json fieldErrorDetails = nullptr);

// "BAD_REQUEST" for 400, as the server names its status codes.
std::string StatusName(int status);
// "Bad Request" for 400.
std::string ReasonPhrase(int status);
// "2024-05-01T12:00:00.123Z"
std::string IsoTimestamp(int64_t utcMs);

}  // namespace devserver
