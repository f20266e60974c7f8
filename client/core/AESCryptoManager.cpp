/*
 * Turns text into Base64 of its AES-256-CBC ciphertext and back again. The methods of both classes
 * hand their own static key and IV to Encrypt or Decrypt, which share one cipher routine and
 * differ in the direction they ask of it. A step that fails comes back as an empty optional.
 */
#include "client/core/AESCryptoManager.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "client/core/GlobalUtils.h"

namespace client {

namespace {

// Text to bytes and back as ASCII: anything outside it becomes '?'.
std::string Ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) > 0x7F) c = '?';
    return out;
}

std::optional<std::string> Crypt(std::string_view input, const std::string& key,
                                 const std::string& iv, bool encrypt) {
    // OpenSSL reads 32 key bytes and 16 IV bytes through bare pointers, so shorter strings must be
    // turned away before the call. Keys that were not set end here too.
    if (key.size() != 32 || iv.size() != 16) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx || !EVP_CipherInit_ex2(ctx.get(), EVP_aes_256_cbc(),
                                    reinterpret_cast<const unsigned char*>(key.data()),
                                    reinterpret_cast<const unsigned char*>(iv.data()),
                                    encrypt ? 1 : 0, nullptr))
        return std::nullopt;
    // Padding adds 1 to 16 bytes: 5 bytes of text become 16, and 16 become 32.
    std::string out(input.size() + 16, '\0');
    int n = 0, tail = 0;
    if (!EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                          reinterpret_cast<const unsigned char*>(input.data()), int(input.size())))
        return std::nullopt;
    // The last block goes right behind the n bytes already written. When decrypting, bad padding
    // shows up only in this call.
    if (!EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail))
        return std::nullopt;
    out.resize(size_t(n + tail));
    return out;
}

std::optional<std::string> Encrypt(std::string_view text, const std::string& key,
                                   const std::string& iv) {
    auto bytes = Crypt(Ascii(text), key, iv, true);
    if (!bytes) return std::nullopt;
    return GlobalUtils::Base64Encode(*bytes);
}

std::optional<std::string> Decrypt(std::string_view base64, const std::string& key,
                                   const std::string& iv) {
    std::string bytes = GlobalUtils::Base64Decode(base64);
    // Even an empty text encrypts to one 16-byte block, so no bytes here means there was no usable
    // ciphertext.
    if (bytes.empty()) return std::nullopt;
    auto plain = Crypt(bytes, key, iv, false);
    if (!plain) return std::nullopt;
    return Ascii(*plain);
}

}  // namespace

std::optional<std::string> AESCryptoManager::AESEncryption(std::string_view inputData) {
    return Encrypt(inputData, key, iv);
}

std::optional<std::string> AESCryptoManager::AESDecryption(std::string_view inputData) {
    return Decrypt(inputData, key, iv);
}

std::optional<std::string> AESEncriptionDescription::AesEncryption(std::string_view inputData) {
    return Encrypt(inputData, key, iv);
}

std::optional<std::string> AESEncriptionDescription::AesDecryption(std::string_view inputData) {
    return Decrypt(inputData, key, iv);
}

}  // namespace client
