#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>

#include "devserver/Passwords.h"

namespace devserver {

// Amounts of both currencies in integer cents; the wire shows them as decimal tokens.
struct TokenAmounts {
    int64_t gameTokenCents = 0;   // GAME_TOKEN
    int64_t sweepTokenCents = 0;  // SWEEP_TOKEN
};

struct Player {
    std::string id;        // the server's record id
    std::string playerId;  // the short id a player may sign in with
    std::string email;
    PasswordHash password;  // never the plain text
    std::string firstName, lastName, displayName;
    std::string phone, dialCode, city, state, stateId, country, countryId, zipCode, gender;
    std::string address, inviteCode;
    std::string skrillEmailId, cashAppId;
    std::string photoId;  // a built-in avatar's index or an uploaded file's id; "" for none
    std::string registrationType = "APP_REGISTRATION";
    int64_t dob = 0;
    std::string lobbyId, lobbyCode, lobbyName;
    std::string parentUserId, parentUsername;
    int64_t createdAt = 0, updatedAt = 0;
    bool active = true, emailVerified = true, phoneVerified = false, kycVerified = false;

    TokenAmounts current, purchased, winning, accumulated;
    int64_t withdrawableWinningsCents = 0;
    int64_t deletionScheduledAtMs = 0;  // epoch ms of a pending deletion; 0 for none
};

struct Grant {
    std::string token;
    int64_t createdAtMs = 0;
    int64_t expiresAtMs = 0;
};

struct Session {
    Grant access;
    Grant refresh;
};

// Players and their tokens. Not thread-safe: the server serialises calls.
class Accounts {
  public:
    enum class AccessCheck { Ok, Unknown, Expired };
    enum class RefreshCheck { Ok, Unknown, Revoked, Expired };

    // seed 0 draws the token generator's seed from the OS.
    Accounts(uint64_t seed, int64_t accessTtlMs, int64_t refreshTtlMs);

    Player& Add(Player player);
    // Matches the e-mail address ignoring case, or the player id exactly.
    Player* FindByLogin(std::string_view emailOrPlayerId);
    Player* FindById(const std::string& id);
    Player* FindByInviteCode(std::string_view inviteCode);

    // Signing in with logOutOthers ends every earlier session of the player.
    Session SignIn(Player& player, int64_t nowMs, bool logOutOthers);
    // Trades a refresh token for a new pair; the old refresh token is spent.
    RefreshCheck Refresh(const std::string& refreshToken, int64_t nowMs, Session& session);
    AccessCheck Authenticate(const std::string& accessToken, int64_t nowMs, Player*& player);
    // Ends the session of the access token and the one the refresh token belongs to, when
    // that is the same player's: every token either session ever issued stops working.
    void LogOut(const std::string& accessToken, const std::string& refreshToken);

    // A fresh record id in the server's UUID form.
    std::string NewRecordId();
    // length characters of upper-case letters and digits, e.g. for invitation codes.
    std::string NewCode(size_t length);
    // length decimal digits, e.g. for one-time codes.
    std::string NewDigits(size_t length);

    void ExpireAccessTokens();
    void RevokeRefreshTokens();

  private:
    // A session is one sign-in and every pair its refreshes traded it for.
    struct AccessEntry {
        std::string playerKey;
        uint64_t sessionId = 0;
        int64_t expiresAtMs = 0;
        bool expired = false;
    };
    struct RefreshEntry {
        std::string playerKey;
        uint64_t sessionId = 0;
        int64_t expiresAtMs = 0;
        bool revoked = false;
    };

    Session Issue(const std::string& playerKey, uint64_t sessionId, int64_t nowMs);
    void EndSession(uint64_t sessionId);
    std::string NewToken();

    std::mt19937_64 rng_;
    int64_t accessTtlMs_;
    int64_t refreshTtlMs_;
    uint64_t lastSessionId_ = 0;
    std::deque<Player> players_;  // keeps references to players stable
    std::unordered_map<std::string, AccessEntry> access_;
    std::unordered_map<std::string, RefreshEntry> refresh_;
};

}  // namespace devserver
