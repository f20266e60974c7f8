#include "devserver/RequestBody.h"

namespace devserver {

namespace {

constexpr const char* kBlanks = " \t\r\n";

bool HasKind(const RequestJson& value, Kind kind) {
    switch (kind) {
        case Kind::Text:
            return value.is_string();
        case Kind::Bool:
            return value.is_boolean();
        case Kind::Integer:
            return value.is_number_integer();
        case Kind::Object:
            return value.is_object();
    }
    return false;
}

}  // namespace

std::optional<RequestJson> ParseObject(const std::string& text) {
    RequestJson body = RequestJson::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    return body;
}

bool FieldsHaveKinds(const RequestJson& body,
                     std::initializer_list<std::pair<const char*, Kind>> fields) {
    for (const auto& [name, kind] : fields) {
        auto it = body.find(name);
        if (it != body.end() && !it->is_null() && !HasKind(*it, kind)) return false;
    }
    return true;
}

std::string TextField(const RequestJson& body, const char* name) {
    auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool BoolField(const RequestJson& body, const char* name, bool fallback) {
    auto it = body.find(name);
    return it != body.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

int64_t IntegerField(const RequestJson& body, const char* name, int64_t fallback) {
    auto it = body.find(name);
    return it != body.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(kBlanks) == std::string::npos;
}

std::string Trimmed(const std::string& text) {
    const size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(kBlanks) + 1 - start);
}

Reply MalformedReply(int64_t nowMs) {
    return ErrorReply(400, "Malformed JSON request", nowMs);
}

}  // namespace devserver
