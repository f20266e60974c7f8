/*
 * Holds the start-up decisions that need no scene: size and progress texts, the version check and
 * the reading of handed-over player data. ReadPlayerData works in stages, each of which can end in
 * an empty result: key pair, length, parsing, lookup, decryption and form. ProgressTenths is the
 * one part that keeps state between calls.
 */
#include "client/core/StartupRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "client/core/AESCryptoManager.h"
#include "client/core/GlobalUtils.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace client {

std::string SizeToString(int64_t size) {
    static const char* kUnits[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
    // Zero has no logarithm; the conversion of minus infinity to int below would be undefined.
    if (size == 0) return "0B";
    // Converted to double before the sign is dropped, since the lowest int64_t has no positive
    // counterpart.
    const double magnitude = std::fabs(double(size));
    // For 1536 the quotient is about 1.06, so the index is 1 and the value 1.5, which gives
    // "1.5KB".
    int index = int(std::floor(std::log(magnitude) / std::log(1024.0)));
    index = std::clamp(index, 0, 6);
    double value = magnitude / std::pow(1024.0, index);
    // One decimal is kept: 1280 bytes are 1.25 KB, the tie 12.5 goes to 12, and the text is
    // "1.2KB".
    value = std::nearbyint(value * 10) / 10;  // ties to even under the default rounding mode
    if (size < 0) value = -value;
    char buf[32];
    // %g drops a trailing ".0", so 3 megabytes read "3MB".
    std::snprintf(buf, sizeof buf, "%g%s", value, kUnits[index]);
    return buf;
}

bool VersionAccepted(const std::string& buildVersion, const UpdateModule::Response& published) {
    const auto& android = published.android;
    // Without the empty tests an empty build version would match a field the server left out.
    return (!android.production.empty() && buildVersion == android.production) ||
           (!android.review.empty() && buildVersion == android.review);
}

namespace {

constexpr size_t kMaxHandOverBytes = 16 * 1024;

bool IsGameId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    // The cast matters because isalnum is undefined for negative char values.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

std::optional<PlayerDataHandOver> ReadPlayerData(const std::string& jsonData, bool withGameId) {
    if (AESCryptoManager::key.empty() || AESCryptoManager::iv.empty()) {
        engine::Log::Warning("player data ignored: the cipher's key pair is not set");
        return std::nullopt;
    }
    if (withGameId && jsonData.size() > kMaxHandOverBytes) {
        engine::Log::Warning("player data ignored: the text is too long");
        return std::nullopt;
    }
    // The JSON's key names are ciphertexts too. Looking them up works only while encrypting the
    // same name yields the same text each time.
    auto tokenKey = AESCryptoManager::AESEncryption("refreshToken");
    auto lobbyKey = AESCryptoManager::AESEncryption("lobbyCode");
    auto gameKey = AESCryptoManager::AESEncryption("gameId");
    auto parsed = engine::ReadJson<std::map<std::string, std::string>>(jsonData);
    if (!tokenKey || !lobbyKey || !gameKey || !parsed) {
        engine::Log::Warning("player data ignored: not a flat object of texts");
        return std::nullopt;
    }
    auto token = parsed->find(*tokenKey);
    auto lobby = parsed->find(*lobbyKey);
    // Without a game id this stays at end() and is never dereferenced below.
    auto game = withGameId ? parsed->find(*gameKey) : parsed->end();
    if (token == parsed->end() || lobby == parsed->end() || (withGameId && game == parsed->end())) {
        // In the plain mode a missing key gives an empty result without a warning.
        if (withGameId) engine::Log::Warning("player data ignored: a key is missing");
        return std::nullopt;
    }
    auto refreshToken = AESCryptoManager::AESDecryption(token->second);
    auto lobbyCode = AESCryptoManager::AESDecryption(lobby->second);
    std::optional<std::string> gameId;
    if (withGameId) gameId = AESCryptoManager::AESDecryption(game->second);
    if (!refreshToken || !lobbyCode || (withGameId && !gameId)) {
        engine::Log::Warning("player data ignored: a value does not decrypt");
        return std::nullopt;
    }
    const bool lobbyOk = GlobalUtils::IsLobbyCode(*lobbyCode);
    bool tokenOk = !refreshToken->empty();
    // Accepts 0x21 to 0x7E, so spaces, control characters and line breaks are refused; bytes from
    // 0x80 fail one of the two tests whether char is signed or not.
    for (char c : *refreshToken) tokenOk = tokenOk && c > 0x20 && c < 0x7F;
    if (!lobbyOk || !tokenOk || (withGameId && !IsGameId(*gameId))) {
        engine::Log::Warning("player data ignored: a value is not of the expected form");
        return std::nullopt;
    }
    return PlayerDataHandOver{*refreshToken, *lobbyCode, gameId.value_or("")};
}

std::string ProgressText(const char* doing, const char* done, float fraction) {
    const float percent = fraction * 100;
    // Exactly 100 still shows a percentage; 0.07 gives "07%" after the leading text.
    if (percent > 100) return done;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%02d%%", doing, int(std::lround(percent)));
    return buf;
}

// A first call with 0.35 returns 0, 10, 20 and 30, a following 0.3 returns nothing, and 1.0 then
// returns 40 to 100. After that the next mark is 110 and every call returns an empty list.
std::vector<int> ProgressTenths::Reached(float fraction) {
    std::vector<int> reached;
    // Below 0 or NaN reaches nothing; the small allowance keeps 0.3f from reading 29.99 %.
    const double percent = std::min(double(fraction), 1.0) * 100 + 1e-3;
    while (nextPercent_ <= 100 && percent >= nextPercent_) {
        reached.push_back(nextPercent_);
        nextPercent_ += 10;
    }
    return reached;
}

}  // namespace client
