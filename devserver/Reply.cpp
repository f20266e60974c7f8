#include "devserver/Reply.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace devserver {

namespace {

struct StatusText {
    int status;
    const char* name;
    const char* phrase;
};

constexpr StatusText kStatusTexts[] = {
    {200, "OK", "OK"},
    {201, "CREATED", "Created"},
    {204, "NO_CONTENT", "No Content"},
    {400, "BAD_REQUEST", "Bad Request"},
    {401, "UNAUTHORIZED", "Unauthorized"},
    {403, "FORBIDDEN", "Forbidden"},
    {404, "NOT_FOUND", "Not Found"},
    {405, "METHOD_NOT_ALLOWED", "Method Not Allowed"},
    {408, "REQUEST_TIMEOUT", "Request Timeout"},
    {409, "CONFLICT", "Conflict"},
    {429, "TOO_MANY_REQUESTS", "Too Many Requests"},
    {500, "INTERNAL_SERVER_ERROR", "Internal Server Error"},
    {502, "BAD_GATEWAY", "Bad Gateway"},
    {503, "SERVICE_UNAVAILABLE", "Service Unavailable"},
    {504, "GATEWAY_TIMEOUT", "Gateway Timeout"},
};

const StatusText* FindStatus(int status) {
    for (const auto& text : kStatusTexts) {
        if (text.status == status) return &text;
    }
    return nullptr;
}

}  // namespace

Reply JsonReply(int status, const Json& body) {
    return Reply{status, body.dump()};
}

Reply ErrorReply(int status, const std::string& message, int64_t nowMs, Json fieldErrorDetails) {
    Json body;
    body["timestamp"] = IsoTimestamp(nowMs);
    body["status"] = StatusName(status);
    body["code"] = status;
    body["error"] = ReasonPhrase(status);
    body["message"] = message;
    body["fieldErrorDetails"] = std::move(fieldErrorDetails);
    return JsonReply(status, body);
}

std::string StatusName(int status) {
    const StatusText* text = FindStatus(status);
    return text ? text->name : "HTTP_" + std::to_string(status);
}

std::string ReasonPhrase(int status) {
    const StatusText* text = FindStatus(status);
    return text ? text->phrase : "HTTP " + std::to_string(status);
}

std::string IsoTimestamp(int64_t utcMs) {
    int64_t seconds = utcMs / 1000;
    int64_t millis = utcMs % 1000;
    if (millis < 0) millis += 1000, seconds -= 1;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03" PRId64 "Z",
                  tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  millis);
    return buffer;
}

}  // namespace devserver
