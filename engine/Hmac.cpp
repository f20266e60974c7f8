/*
 * Runs OpenSSL's one-shot MAC call on the key and data, then spells the raw digest as hex text.
 */
#include "engine/Hmac.h"

#include <openssl/evp.h>

namespace engine {

std::string HmacSha256Hex(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    size_t length = 0;
    // A null return means failure, which callers see as an empty string.
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.data(), key.size(),
                   reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest,
                   sizeof digest, &length))
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        // High four bits first: byte 0x3f becomes "3f".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

}  // namespace engine
