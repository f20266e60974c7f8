#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "devserver/Reply.h"

namespace devserver {

// Request bodies are read loosely: key order is free and unknown keys are ignored.
using RequestJson = nlohmann::json;

enum class Kind { Text, Bool, Integer, Object };

// A JSON object, or nothing when the text is not one.
std::optional<RequestJson> ParseObject(const std::string& text);

// A declared field of the wrong type makes the body unreadable as the record, as it would
// for a typed reader; null counts as absent.
bool FieldsHaveKinds(const RequestJson& body,
                     std::initializer_list<std::pair<const char*, Kind>> fields);

std::string TextField(const RequestJson& body, const char* name);
bool BoolField(const RequestJson& body, const char* name, bool fallback);
int64_t IntegerField(const RequestJson& body, const char* name, int64_t fallback);
bool IsBlank(const std::string& text);
std::string Trimmed(const std::string& text);

// 400 "Malformed JSON request", as for a body that does not parse.
Reply MalformedReply(int64_t nowMs);

}  // namespace devserver
