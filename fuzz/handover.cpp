// The player data a hosting page hands over: the JSON, the ciphertexts and what they decrypt
// to. No input may crash the reader, and what it accepts must be safe to store and send.
#include <cstdlib>

#include "client/core/AESCryptoManager.h"
#include "client/core/GlobalUtils.h"
#include "client/core/StartupRules.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace {

void Check(const std::string& jsonData) {
    auto data = client::ReadPlayerData(jsonData);
    if (!data) return;
    if (!client::GlobalUtils::IsLobbyCode(data->lobbyCode) || data->refreshToken.empty())
        std::abort();
    for (char c : data->refreshToken)
        if (c <= 0x20 || c >= 0x7f) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    client::AESCryptoManager::key = "0123456789abcdef0123456789abcdef";
    client::AESCryptoManager::iv = "fedcba9876543210";
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using client::AESCryptoManager;
    const std::string input(reinterpret_cast<const char*>(data), size);
    Check(input);
    AESCryptoManager::AESDecryption(input);
    // The two values as ciphertexts under the real keys, and as plaintexts the page encrypted.
    const size_t half = input.size() / 2;
    const std::string first = input.substr(0, half), second = input.substr(half);
    const auto tokenKey = AESCryptoManager::AESEncryption("refreshToken");
    const auto lobbyKey = AESCryptoManager::AESEncryption("lobbyCode");
    if (!tokenKey || !lobbyKey) std::abort();
    engine::Json raw = {{*tokenKey, first}, {*lobbyKey, second}};
    Check(raw.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
    const auto token = AESCryptoManager::AESEncryption(first);
    const auto lobby = AESCryptoManager::AESEncryption(second);
    if (!token || !lobby) std::abort();
    // The cipher's text is ASCII: other bytes read back as '?'.
    std::string ascii = first;
    for (char& c : ascii)
        if (static_cast<unsigned char>(c) > 0x7f) c = '?';
    if (AESCryptoManager::AESDecryption(*token) != ascii) std::abort();
    engine::Json sealed = {{*tokenKey, *token}, {*lobbyKey, *lobby}};
    Check(sealed.dump());
    return 0;
}
