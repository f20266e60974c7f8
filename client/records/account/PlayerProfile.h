/*
 * Models the full player profile with its balances: a Response pairs a Player, who carries a lobby
 * and a parent, with Statistics made of four token pairs. It is wider than the player in Login,
 * adding identity-check state, deposit limits and referral progress, and more of its fields have
 * fixed types. A default-built record shows zero balances and nothing verified, so an empty player
 * id is what hints that nothing was loaded. The CASINO_RECORD lists must follow any change to the
 * fields.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace client {

// The server's description of the signed-in player; kept as Classes::playerProfRes.
struct PlayerProfile {
    struct Lobby {
        std::string id, code, name, description;
        // A list, so it may be empty; check before taking the first entry.
        std::vector<std::string> location;
        engine::Json lobbyType;
        engine::Json url;
    };
    struct Parent {
        std::string userId, userType, username, roleCode, roleName;
    };
    struct Player {
        int64_t createdAt = 0, updatedAt = 0;
        engine::Json createdBy, updatedBy;
        bool deleted = false;
        std::string id, playerId, firstName, lastName, displayName, email, skrillEmailId, cashAppId;
        PlayerProfile::Lobby lobby;
        std::string phone, dialCode, city, state, stateId, country, countryId, photoId;
        bool active = false, emailVerified = false, phoneVerified = false, kycVerified = false;
        std::string zipCode, playerReputations, gender;
        bool deleteRequested = false;
        // Kept as text, whereas DeleteAccountModule::Response gives its time as a number.
        std::string accountDeletionScheduledAt, facebookId, twitterId, googleId,
            playerRegistrationType;
        std::vector<std::string> tags;
        std::string address;
        int64_t dob = 0;
        bool isPromoted = false;
        double depositLimit = 0;
        int32_t depositLimitDays = 0;
        bool profileVerified = false, photoVerified = false;
        std::string inviteCode;
        bool isRefLevelBonusExist = false;
        // The required amounts start at 0, so test them before working out a share: 3 achieved of
        // 12 required gives 0.25, but 0 required would divide by zero. achievedReference is a
        // double, so that division keeps its fraction.
        int32_t currentRefBonusLevel = 0, requiredReference = 0;
        double achievedReference = 0, requiredRecharge = 0, achievedRecharge = 0;
        PlayerProfile::Parent parent;
    };
    // Doubles, so a balance such as 2.5 is kept whole. The four aliases below are this same type,
    // and the compiler won't notice if, say, winning tokens are assigned to purchased ones.
    struct Tokens {
        double gameTokens = 0;
        double sweepTokens = 0;
    };
    using CurrentTokens = Tokens;
    using PurchasedTokens = Tokens;
    using WinningTokens = Tokens;
    using AccumulatedTokens = Tokens;
    struct Statistics {
        CurrentTokens currentTokens;
        PurchasedTokens purchasedTokens;
        WinningTokens winningTokens;
        AccumulatedTokens accumulatedTokens;
        double totalPurchaseAmount = 0, totalDailyPurchaseAmount = 0, withdrawableWinnings = 0;
    };
    struct Response {
        PlayerProfile::Statistics statistics;
        PlayerProfile::Player player;
    };
};

CASINO_RECORD(PlayerProfile::Lobby, id, code, name, description, location, lobbyType, url)
CASINO_RECORD(PlayerProfile::Parent, userId, userType, username, roleCode, roleName)
CASINO_RECORD(PlayerProfile::Player, createdAt, updatedAt, createdBy, updatedBy, deleted, id,
              playerId, firstName, lastName, displayName, email, skrillEmailId, cashAppId, lobby,
              phone, dialCode, city, state, stateId, country, countryId, photoId, active,
              emailVerified, phoneVerified, kycVerified, zipCode, playerReputations, gender,
              deleteRequested, accountDeletionScheduledAt, facebookId, twitterId, googleId,
              playerRegistrationType, tags, address, dob, isPromoted, depositLimit,
              depositLimitDays, profileVerified, photoVerified, inviteCode, isRefLevelBonusExist,
              currentRefBonusLevel, requiredReference, achievedReference, requiredRecharge,
              achievedRecharge, parent)
CASINO_RECORD(PlayerProfile::Tokens, gameTokens, sweepTokens)
CASINO_RECORD(PlayerProfile::Statistics, currentTokens, purchasedTokens, winningTokens,
              accumulatedTokens, totalPurchaseAmount, totalDailyPurchaseAmount,
              withdrawableWinnings)
CASINO_RECORD(PlayerProfile::Response, statistics, player)

}  // namespace client
