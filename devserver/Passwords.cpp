#include "devserver/Passwords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace devserver {

namespace {

constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;
// Every sign-in pays this under the server's lock; enough to make the stored value costly
// to reverse, small enough for test suites that sign in hundreds of times.
constexpr int kIterations = 10'000;

}  // namespace

PasswordHash HashPassword(std::string_view password) {
    std::string salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), int(salt.size())) != 1) {
        throw std::runtime_error("devserver: no random bytes for a password salt");
    }
    return HashPassword(password, std::move(salt));
}

PasswordHash HashPassword(std::string_view password, std::string salt) {
    PasswordHash stored{std::move(salt), std::string(kHashBytes, '\0')};
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(stored.salt.data()),
                          int(stored.salt.size()), kIterations, EVP_sha256(), int(kHashBytes),
                          reinterpret_cast<unsigned char*>(stored.hash.data())) != 1) {
        throw std::runtime_error("devserver: password hashing failed");
    }
    return stored;
}

bool CheckPassword(const PasswordHash& stored, std::string_view password) {
    if (stored.salt.empty() || stored.hash.size() != kHashBytes) return false;
    const PasswordHash candidate = HashPassword(password, stored.salt);
    return CRYPTO_memcmp(candidate.hash.data(), stored.hash.data(), kHashBytes) == 0;
}

}  // namespace devserver
