#include "devserver/Accounts.h"

#include <strings.h>

namespace devserver {

namespace {

uint64_t OsSeed() {
    std::random_device device;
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

Session Accounts::SignIn(Player& player, int64_t nowMs, bool logOutOthers) {
    if (logOutOthers) {
        for (auto& [token, entry] : access_) {
            if (entry.playerKey == player.id) entry.expired = true;
        }
        for (auto& [token, entry] : refresh_) {
            if (entry.playerKey == player.id) entry.revoked = true;
        }
    }
    return Issue(player.id, nowMs);
}

Accounts::RefreshCheck Accounts::Refresh(const std::string& refreshToken, int64_t nowMs,
                                         Session& session) {
    auto it = refresh_.find(refreshToken);
    if (it == refresh_.end()) return RefreshCheck::Unknown;
    if (it->second.revoked) return RefreshCheck::Revoked;
    if (nowMs >= it->second.expiresAtMs) return RefreshCheck::Expired;
    it->second.revoked = true;
    session = Issue(it->second.playerKey, nowMs);
    return RefreshCheck::Ok;
}

Accounts::AccessCheck Accounts::Authenticate(const std::string& accessToken, int64_t nowMs,
                                             Player*& player) {
    auto it = access_.find(accessToken);
    if (it == access_.end()) return AccessCheck::Unknown;
    if (it->second.expired || nowMs >= it->second.expiresAtMs) return AccessCheck::Expired;
    player = FindById(it->second.playerKey);
    return player ? AccessCheck::Ok : AccessCheck::Unknown;
}

void Accounts::ExpireAccessTokens() {
    for (auto& [token, entry] : access_) entry.expired = true;
}

void Accounts::RevokeRefreshTokens() {
    for (auto& [token, entry] : refresh_) entry.revoked = true;
}

Session Accounts::Issue(const std::string& playerKey, int64_t nowMs) {
    Session session;
    session.access = Grant{NewToken(), nowMs, nowMs + accessTtlMs_};
    session.refresh = Grant{NewToken(), nowMs, nowMs + refreshTtlMs_};
    access_[session.access.token] = AccessEntry{playerKey, session.access.expiresAtMs};
    refresh_[session.refresh.token] = RefreshEntry{playerKey, session.refresh.expiresAtMs};
    return session;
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
