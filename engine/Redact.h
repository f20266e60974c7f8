#pragma once

#include <string>
#include <string_view>

namespace engine {

// Blanks secret and personal values in any text bound for a log or the transcript: JSON
// members, query strings and form bodies, header lines and `key: value` / `key=value` in free
// text, and every e-mail address, plain or percent-encoded, wherever it stands.
// A key is secret when, ignoring case, it ends in "password", "otp", "token",
// "authorization", "accountNumber", "routingNumber", "accountHolderName", "bankName",
// "email", "emailId", "phone", "phoneNumber", "firstName", "lastName", "address", "zipCode",
// "dob", "dateOfBirth" or "documentNumber" ("fcmToken" and "newPassword" are blanked,
// "tokenType" and "emailVerified" are not).
std::string Redact(std::string_view text);

// True when the key names a secret under the rule above.
bool IsSecretKey(std::string_view key);

}  // namespace engine
