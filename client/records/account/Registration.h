/*
 * Describes sign-up: the new player's details and device go out, and the player, statistics,
 * tokens and a bonus come back in one answer. The layout resembles Login's, but the types are
 * separate and several fields differ, so code written for one answer can't simply take the other.
 * Failures carry a general text plus texts for some of the request's fields. Each struct's fields
 * are named again in the CASINO_RECORD lines, which need the same edits.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"

namespace client {

// A new player's account; the answer signs the player in like a login.
struct Registration {
    struct DeviceInfo {
        std::string browser, device, deviceId, deviceType, ip, userAgent;
    };
    struct Request {
        Registration::DeviceInfo deviceInfo;
        // Both passwords travel in the request, and nothing in this record compares them. The
        // names go out as firstName and lastName; there is no displayName to send, though the
        // returned Player has one.
        std::string confirmPassword, email, firstName, lastName, password, playerRegistrationType;
        bool isEncrypt = false;
        std::string inviteCode;
    };
    struct Lobby {
        // lobbyType is a string here but raw Json in Login::Lobby.
        std::string id, code, name, lobbyType;
    };
    struct Player {
        int64_t createdAt = 0, updatedAt = 0;
        engine::Json createdBy, updatedBy;
        bool deleted = false;
        std::string id, playerId, firstName, lastName, displayName, email;
        Registration::Lobby lobby;
        engine::Json phone, dialCode, city, state, stateId, country, countryId, photoId;
        bool active = false, emailVerified = false, phoneVerified = false;
        engine::Json zipCode;
        std::string playerReputations;
        // deleteRequested is raw Json here and a bool in Login::Player, so it can't be tested
        // directly as a flag.
        engine::Json gender, deleteRequested, accountDeletionScheduledAt, facebookId, twitterId,
            googleId;
        std::string playerRegistrationType;
    };
    // Whole numbers, unlike the doubles in Login and PlayerProfile: 2.5 converted to these fields
    // becomes 2.
    struct Tokens {
        int64_t gameTokens = 0, sweepTokens = 0;
    };
    using CurrentTokens = Tokens;
    using PurchasedTokens = Tokens;
    using WinningTokens = Tokens;
    using AccumulatedTokens = Tokens;
    struct Statistics {
        Registration::CurrentTokens currentTokens;
        Registration::PurchasedTokens purchasedTokens;
        Registration::WinningTokens winningTokens;
        Registration::AccumulatedTokens accumulatedTokens;
        double totalPurchaseAmount = 0, totalDailyPurchaseAmount = 0;
        int32_t megaWin = 0, bigWin = 0;
        double totalWithdrawAmount = 0;
    };
    // Has no lifetime or creation time, unlike Login::Token, so expiry can't be worked out from
    // this answer.
    struct Token {
        std::string token, tokenType;
    };
    using AccessToken = Token;
    using RefreshToken = Token;
    // As in Login, both members are one type, and only their names keep the refresh and access
    // tokens apart.
    struct Authorization {
        Registration::RefreshToken refreshToken;
        Registration::AccessToken accessToken;
    };
    // Separate from Tokens because its amounts are doubles; adding one to a Tokens balance and
    // storing the sum there drops the fraction, so 10 plus 0.5 stays 10.
    struct BonusToken {
        double gameTokens = 0, sweepTokens = 0;
    };
    // Held by value, so a Response has a Bonus even if none was filled in; then its id is empty
    // and both amounts are 0.
    struct Bonus {
        int64_t createdAt = 0, updatedAt = 0;
        engine::Json createdBy, updatedBy;
        bool deleted = false;
        std::string id, action;
        Registration::BonusToken token;
        std::string name;
    };
    struct Response {
        Registration::Player player;
        Registration::Statistics statistics;
        Registration::Authorization authorization;
        Registration::Bonus bonus;
    };
    // Has no slot for confirmPassword or inviteCode, so for those the general message is the one
    // text to show.
    struct FieldErrorDetails {
        std::string email, password, firstName, lastName;
    };
    struct Error {
        std::string timestamp, status;
        int code = 0;
        engine::Json error;
        std::string message;
        Registration::FieldErrorDetails fieldErrorDetails;
    };
};

CASINO_RECORD(Registration::DeviceInfo, browser, device, deviceId, deviceType, ip, userAgent)
CASINO_RECORD(Registration::Request, deviceInfo, confirmPassword, email, firstName, lastName,
              password, playerRegistrationType, isEncrypt, inviteCode)
CASINO_RECORD(Registration::Lobby, id, code, name, lobbyType)
CASINO_RECORD(Registration::Player, createdAt, updatedAt, createdBy, updatedBy, deleted, id,
              playerId, firstName, lastName, displayName, email, lobby, phone, dialCode, city,
              state, stateId, country, countryId, photoId, active, emailVerified, phoneVerified,
              zipCode, playerReputations, gender, deleteRequested, accountDeletionScheduledAt,
              facebookId, twitterId, googleId, playerRegistrationType)
CASINO_RECORD(Registration::Tokens, gameTokens, sweepTokens)
CASINO_RECORD(Registration::Statistics, currentTokens, purchasedTokens, winningTokens,
              accumulatedTokens, totalPurchaseAmount, totalDailyPurchaseAmount, megaWin, bigWin,
              totalWithdrawAmount)
CASINO_RECORD(Registration::Token, token, tokenType)
CASINO_RECORD(Registration::Authorization, refreshToken, accessToken)
CASINO_RECORD(Registration::BonusToken, gameTokens, sweepTokens)
CASINO_RECORD(Registration::Bonus, createdAt, updatedAt, createdBy, updatedBy, deleted, id, action,
              token, name)
CASINO_RECORD(Registration::Response, player, statistics, authorization, bonus)
CASINO_RECORD(Registration::FieldErrorDetails, email, password, firstName, lastName)
CASINO_RECORD(Registration::Error, timestamp, status, code, error, message, fieldErrorDetails)

}  // namespace client
