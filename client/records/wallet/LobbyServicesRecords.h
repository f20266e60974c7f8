#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/records/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// Today's winnings of the player, per currency.
struct GetDailyWinningsModule {
    struct Response {
        double totalGameTokens = 0, totalSweepTokens = 0;
    };
    using Error = ServerError<engine::Json>;
};

CASINO_RECORD(GetDailyWinningsModule::Response, totalGameTokens, totalSweepTokens)

// The player's referral bonus level with what it needs and what is done.
struct GetReferralLevelBonusDetailsModule {
    struct Response {
        double currentRefBonusLevel = 0, requiredReference = 0, achievedReference = 0,
               requiredRecharge = 0, achievedRecharge = 0;
        bool isRefLevelBonusExist = false;
    };
};

CASINO_RECORD(GetReferralLevelBonusDetailsModule::Response, currentRefBonusLevel, requiredReference,
              achievedReference, requiredRecharge, achievedRecharge, isRefLevelBonusExist)

// An invitation to a friend, by e-mail or by phone.
struct PlayerInviteModule {
    struct Request {
        std::string contactType, dialCode, email, phone, sharableLink;
    };
    struct Response {
        std::string message;
    };
    using Error = ServerError<engine::Json>;
};

CASINO_RECORD(PlayerInviteModule::Request, contactType, dialCode, email, phone, sharableLink)
CASINO_RECORD(PlayerInviteModule::Response, message)

// The public contact request that asks for an invitation code.
struct InviteCodeModule {
    struct Request {
        std::string firstName, lastName, email, phone, message;
        std::string contactType = "INVITE_CODE";
    };
    struct Response {
        std::string message;
    };
    struct FieldErrorDetails {
        std::string email, password, firstName, lastName, message, phone;
    };
    using Error = ServerError<FieldErrorDetails>;
};

CASINO_RECORD(InviteCodeModule::Request, firstName, lastName, email, phone, message, contactType)
CASINO_RECORD(InviteCodeModule::Response, message)
CASINO_RECORD(InviteCodeModule::FieldErrorDetails, email, password, firstName, lastName, message,
              phone)

// The once-a-run note that the player has logged in.
struct ActivityModule {
    struct Request {
        std::string device, deviceId, deviceType = "MOBILE", ip, activity = "Login";
    };
    // An empty object.
    using Response = engine::Json;
};

CASINO_RECORD(ActivityModule::Request, device, deviceId, deviceType, ip, activity)

// The lobby's global settings; the client reads only whether registration needs a code.
struct GlobalSettingsModule {
    struct PrimaryParentAccount {
        std::string userId, userType;
    };
    struct Response {
        int64_t createdAt = 0, updatedAt = 0;
        std::string createdBy, updatedBy;
        bool deleted = false;
        std::string id, lobbyId, primaryLobbyCode;
        engine::Json shopFeature;
        std::vector<std::string> location;
        GlobalSettingsModule::PrimaryParentAccount primaryParentAccount;
        bool inviteCodeRequired = false;
    };
};

CASINO_RECORD(GlobalSettingsModule::PrimaryParentAccount, userId, userType)
CASINO_RECORD(GlobalSettingsModule::Response, createdAt, updatedAt, createdBy, updatedBy, deleted,
              id, lobbyId, primaryLobbyCode, shopFeature, location, primaryParentAccount,
              inviteCodeRequired)

}  // namespace client
