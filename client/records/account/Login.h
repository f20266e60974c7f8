/*
 * Describes the sign-in exchange: credentials and device data go out, and the player, balances and
 * tokens come back together. The answer nests, so the access token's text sits at
 * authorization.accessToken.token. Values without a fixed type here stay as engine::Json and need
 * a look at their content before use. The CASINO_RECORD lines repeat the field names, inner
 * records ahead of those that hold them, and must be kept in step with the structs.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"

namespace client {

// Sign-in with an e-mail address or player id and a password.
struct Login {
    struct DeviceInfo {
        std::string browser, device, deviceId, deviceType, ip, userAgent;
    };
    struct Request {
        Login::DeviceInfo deviceInfo;
        // Takes the player id as well, as there is no separate field for it.
        std::string email;
        std::string password;
        // Just a flag: setting it does not change the password string, so the two must be made to
        // agree by the caller.
        bool isEncrypt = false;
        // Starts true, unlike isEncrypt, so a request left at its defaults asks for the other
        // sessions to end; set it to false to keep them.
        bool logOutFromOtherSession = true;
    };
    struct Lobby {
        std::string id, code, name;
        engine::Json lobbyType;
    };
    struct Parent {
        std::string userId, userType, username, roleCode, roleName;
    };
    struct Player {
        int64_t createdAt = 0, updatedAt = 0;
        engine::Json createdBy, updatedBy;
        bool deleted = false;
        std::string id, playerId, firstName, lastName, displayName, email;
        Login::Lobby lobby;
        std::string phone, dialCode, city, state, stateId, country, countryId;
        engine::Json photoId;
        bool active = false, emailVerified = false, phoneVerified = false;
        engine::Json zipCode, playerReputations, gender;
        bool deleteRequested = false;
        engine::Json accountDeletionScheduledAt, facebookId, twitterId, googleId,
            playerRegistrationType;
        Login::Parent parent;
    };
    struct CurrentTokens {
        double gameTokens = 0, sweepTokens = 0;
    };
    // Only the current balances are typed; the other totals are raw Json here, while
    // PlayerProfile::Statistics has them as token pairs and numbers.
    struct Statistics {
        Login::CurrentTokens currentTokens;
        engine::Json purchasedTokens, winningTokens, accumulatedTokens, totalPurchaseAmount,
            totalDailyPurchaseAmount;
    };
    // Serves both token kinds through the aliases below, which is why a single CASINO_RECORD line
    // covers them.
    struct Token {
        std::string token, tokenType;
        int64_t expiredIn = 0, createdAt = 0;
    };
    using AccessToken = Token;
    using RefreshToken = Token;
    // Both members have the same type, so swapping them still compiles; the member name alone
    // tells them apart.
    struct Authorization {
        Login::RefreshToken refreshToken;
        Login::AccessToken accessToken;
    };
    struct Response {
        Login::Player player;
        Login::Statistics statistics;
        Login::Authorization authorization;
    };
    // newPassword has no counterpart in Request, so its text can't be matched to a field that was
    // sent.
    struct FieldErrorDetails {
        std::string email, password, newPassword;
    };
    struct Error {
        std::string timestamp, status;
        int code = 0;
        engine::Json error;
        std::string message;
        Login::FieldErrorDetails fieldErrorDetails;
    };
};

CASINO_RECORD(Login::DeviceInfo, browser, device, deviceId, deviceType, ip, userAgent)
CASINO_RECORD(Login::Request, deviceInfo, email, password, isEncrypt, logOutFromOtherSession)
CASINO_RECORD(Login::Lobby, id, code, name, lobbyType)
CASINO_RECORD(Login::Parent, userId, userType, username, roleCode, roleName)
CASINO_RECORD(Login::Player, createdAt, updatedAt, createdBy, updatedBy, deleted, id, playerId,
              firstName, lastName, displayName, email, lobby, phone, dialCode, city, state, stateId,
              country, countryId, photoId, active, emailVerified, phoneVerified, zipCode,
              playerReputations, gender, deleteRequested, accountDeletionScheduledAt, facebookId,
              twitterId, googleId, playerRegistrationType, parent)
CASINO_RECORD(Login::CurrentTokens, gameTokens, sweepTokens)
CASINO_RECORD(Login::Statistics, currentTokens, purchasedTokens, winningTokens, accumulatedTokens,
              totalPurchaseAmount, totalDailyPurchaseAmount)
CASINO_RECORD(Login::Token, token, tokenType, expiredIn, createdAt)
CASINO_RECORD(Login::Authorization, refreshToken, accessToken)
CASINO_RECORD(Login::Response, player, statistics, authorization)
CASINO_RECORD(Login::FieldErrorDetails, email, password, newPassword)
CASINO_RECORD(Login::Error, timestamp, status, code, error, message, fieldErrorDetails)

}  // namespace client
