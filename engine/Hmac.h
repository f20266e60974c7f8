#pragma once

#include <string>
#include <string_view>

namespace engine {

// HMAC-SHA256 of data keyed with key, as 64 lower-case hexadecimal digits.
std::string HmacSha256Hex(std::string_view key, std::string_view data);

}  // namespace engine
