#pragma once

#include <string>
#include <string_view>

namespace engine {

// Blanks secret values in any text bound for a log or the transcript: JSON members, query
// strings and form bodies, header lines and `key: value` / `key=value` in free text.
// A key is secret when, ignoring case, it ends in "password", "otp", "token",
// "authorization", "accountNumber" or "routingNumber" ("fcmToken" and "newPassword" are
// blanked, "tokenType" is not).
std::string Redact(std::string_view text);

// True when the key names a secret under the rule above.
bool IsSecretKey(std::string_view key);

}  // namespace engine
