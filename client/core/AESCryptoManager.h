#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace client {

// AES-256-CBC with PKCS7 padding, a fixed IV and Base64 text: equal plaintexts give equal
// ciphertexts, which the hosting page's hand-over relies on to find its keys. Key and IV are
// deployment settings shared with the page, never texts of the program.
class AESCryptoManager {
  public:
    static inline std::string key;  // 32 ASCII characters
    static inline std::string iv;   // 16 ASCII characters

    // Empty when the key pair is not set up.
    static std::optional<std::string> AESEncryption(std::string_view inputData);
    // Empty for text that is not Base64, a wrong key or bad padding; outside input must
    // not stop the client.
    static std::optional<std::string> AESDecryption(std::string_view inputData);
};

// The same cipher with a second key pair; nothing in the client calls it.
class AESEncriptionDescription {
  public:
    static inline std::string key;
    static inline std::string iv;
    static std::optional<std::string> AesEncryption(std::string_view inputData);
    static std::optional<std::string> AesDecryption(std::string_view inputData);
};

}  // namespace client
