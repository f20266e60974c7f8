#pragma once

#include <string>
#include <string_view>

namespace devserver {

// A password as the server keeps it: PBKDF2-HMAC-SHA256 over the password with a salt of
// its own per player, so equal passwords never share a stored value.
struct PasswordHash {
    std::string salt;  // raw bytes
    std::string hash;  // raw bytes
};

// Draws a fresh salt from the OS.
PasswordHash HashPassword(std::string_view password);
PasswordHash HashPassword(std::string_view password, std::string salt);
// Constant-time: a wrong guess takes as long as a near miss.
bool CheckPassword(const PasswordHash& stored, std::string_view password);

}  // namespace devserver
