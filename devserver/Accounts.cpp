/*
 * Keeps players and their access and refresh tokens in memory and decides whether a token still
 * works. Signing in opens a numbered session and issues a token pair; a refresh spends the old
 * refresh token and issues another pair under the same number, so ending a session by number
 * reaches all its tokens. Ended tokens are flagged, not erased, so a later lookup can tell them
 * from unknown ones. Tokens, ids and codes share one generator, so with a fixed non-zero seed they
 * depend on the order of calls.
 */
#include "devserver/Accounts.h"

#include <strings.h>

namespace devserver {

namespace {

uint64_t OsSeed() {
    std::random_device device;
    // random_device yields an unsigned int per call, so two draws are joined to fill the 64-bit
    // seed.
    return (uint64_t(device()) << 32) ^ device();
}

}  // namespace

Accounts::Accounts(uint64_t seed, int64_t accessTtlMs, int64_t refreshTtlMs)
    : rng_(seed ? seed : OsSeed()), accessTtlMs_(accessTtlMs), refreshTtlMs_(refreshTtlMs) {}

Player& Accounts::Add(Player player) {
    players_.push_back(std::move(player));
    return players_.back();
}

Player* Accounts::FindByLogin(std::string_view emailOrPlayerId) {
    for (Player& player : players_) {
        // Sizes are compared first because strncasecmp stops after the address's length: without
        // this, a longer login that merely begins with the address would match.
        if (player.email.size() == emailOrPlayerId.size() &&
            strncasecmp(player.email.data(), emailOrPlayerId.data(), player.email.size()) == 0) {
            return &player;
        }
        if (!player.playerId.empty() && player.playerId == emailOrPlayerId) return &player;
    }
    return nullptr;
}

Player* Accounts::FindById(const std::string& id) {
    for (Player& player : players_) {
        if (player.id == id) return &player;
    }
    return nullptr;
}

Player* Accounts::FindByInviteCode(std::string_view inviteCode) {
    for (Player& player : players_) {
        // Players without a code are skipped, otherwise a blank lookup would return the first of
        // them.
        if (!player.inviteCode.empty() && player.inviteCode == inviteCode) return &player;
    }
    return nullptr;
}

Session Accounts::SignIn(Player& player, int64_t nowMs, bool logOutOthers) {
    if (logOutOthers) {
        // The tables are keyed by token, so finding a player's entries takes a full scan. It has
        // to run before Issue, or the new pair would be ended as well.
        for (auto& [token, entry] : access_) {
            if (entry.playerKey == player.id) entry.expired = true;
        }
        for (auto& [token, entry] : refresh_) {
            if (entry.playerKey == player.id) entry.revoked = true;
        }
    }
    return Issue(player.id, ++lastSessionId_, nowMs);
}

Accounts::RefreshCheck Accounts::Refresh(const std::string& refreshToken, int64_t nowMs,
                                         Session& session) {
    auto it = refresh_.find(refreshToken);
    if (it == refresh_.end()) return RefreshCheck::Unknown;
    // Tested before the expiry, so a spent token is still reported as Revoked once its time has
    // passed.
    if (it->second.revoked) return RefreshCheck::Revoked;
    if (nowMs >= it->second.expiresAtMs) return RefreshCheck::Expired;
    // Marked before Issue inserts into refresh_, since a rehash there may invalidate the iterator.
    // The playerKey reference handed to Issue survives, because unordered_map does not move its
    // elements.
    it->second.revoked = true;
    session = Issue(it->second.playerKey, it->second.sessionId, nowMs);
    return RefreshCheck::Ok;
}

Accounts::AccessCheck Accounts::Authenticate(const std::string& accessToken, int64_t nowMs,
                                             Player*& player) {
    auto it = access_.find(accessToken);
    if (it == access_.end()) return AccessCheck::Unknown;
    // The expiry instant itself is already too late: a token issued at 5000 with a lifetime of
    // 1000 works at 5999 and fails at 6000.
    if (it->second.expired || nowMs >= it->second.expiresAtMs) return AccessCheck::Expired;
    player = FindById(it->second.playerKey);
    return player ? AccessCheck::Ok : AccessCheck::Unknown;
}

void Accounts::LogOut(const std::string& accessToken, const std::string& refreshToken) {
    auto access = access_.find(accessToken);
    // Only an unknown access token stops the logout; an expired one still identifies the session
    // to end.
    if (access == access_.end()) return;
    const AccessEntry entry = access->second;
    EndSession(entry.sessionId);
    auto refresh = refresh_.find(refreshToken);
    // The owner check keeps one player's logout from ending another player's session.
    if (refresh != refresh_.end() && refresh->second.playerKey == entry.playerKey) {
        EndSession(refresh->second.sessionId);
    }
}

std::string Accounts::NewRecordId() {
    static constexpr char kHex[] = "0123456789abcdef";
    uint64_t high = rng_(), low = rng_();
    // Version 4, variant 1, as the server's own ids are.
    high = (high & ~0xf000ull) | 0x4000ull;
    low = (low & ~(3ull << 62)) | (2ull << 62);
    std::string id;
    for (int i = 15; i >= 0; --i) id.push_back(kHex[(high >> (4 * i)) & 15]);
    for (int i = 15; i >= 0; --i) id.push_back(kHex[(low >> (4 * i)) & 15]);
    // Inserting from the right leaves the smaller positions valid, which gives groups of
    // 8-4-4-4-12.
    for (size_t dash : {20, 16, 12, 8}) id.insert(dash, 1, '-');
    return id;
}

std::string Accounts::NewCode(size_t length) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // sizeof counts the closing zero byte: 37 bytes for 36 symbols, so the last index is 35.
    std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
    std::string code;
    for (size_t i = 0; i < length; ++i) code.push_back(kAlphabet[pick(rng_)]);
    return code;
}

std::string Accounts::NewDigits(size_t length) {
    std::uniform_int_distribution<int> pick(0, 9);
    std::string code;
    for (size_t i = 0; i < length; ++i) code.push_back(static_cast<char>('0' + pick(rng_)));
    return code;
}

void Accounts::ExpireAccessTokens() {
    for (auto& [token, entry] : access_) entry.expired = true;
}

void Accounts::RevokeRefreshTokens() {
    for (auto& [token, entry] : refresh_) entry.revoked = true;
}

Session Accounts::Issue(const std::string& playerKey, uint64_t sessionId, int64_t nowMs) {
    Session session;
    session.access = Grant{NewToken(), nowMs, nowMs + accessTtlMs_};
    session.refresh = Grant{NewToken(), nowMs, nowMs + refreshTtlMs_};
    access_[session.access.token] = AccessEntry{playerKey, sessionId, session.access.expiresAtMs};
    refresh_[session.refresh.token] =
        RefreshEntry{playerKey, sessionId, session.refresh.expiresAtMs};
    return session;
}

void Accounts::EndSession(uint64_t sessionId) {
    for (auto& [token, entry] : access_) {
        if (entry.sessionId == sessionId) entry.expired = true;
    }
    for (auto& [token, entry] : refresh_) {
        if (entry.sessionId == sessionId) entry.revoked = true;
    }
}

std::string Accounts::NewToken() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    token.reserve(64);
    for (int word = 0; word < 4; ++word) {
        uint64_t bits = rng_();
        for (int i = 0; i < 16; ++i, bits >>= 4) token.push_back(kHex[bits & 15]);
    }
    return token;
}

}  // namespace devserver
