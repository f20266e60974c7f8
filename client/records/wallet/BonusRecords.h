#pragma once

#include <optional>
#include <string>

#include "client/records/account/AccountRecords.h"
#include "client/records/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// The display names of the bonus actions.
struct BonusListNameModule {
    struct Data {
        std::string PLAYER_REGISTER, FIRST_TIME_RECHARGE, CUSTOM_DAILY_LOGIN_BONUS,
            DAILY_PURCHASE_BONUS, WEEKLY_BONUS, DAILY_LOGIN_BONUS, PROFILE_VERIFY,
            LEVEL_WISE_REF_BONUS, FACEBOOK_BINDING;
        // The name of the action `key`; none when no field has that name.
        std::optional<std::string> GetValueByKey(const std::string& key) const;
    };
    struct Response {
        Data data;
    };
};

CASINO_RECORD(BonusListNameModule::Data, PLAYER_REGISTER, FIRST_TIME_RECHARGE,
              CUSTOM_DAILY_LOGIN_BONUS, DAILY_PURCHASE_BONUS, WEEKLY_BONUS, DAILY_LOGIN_BONUS,
              PROFILE_VERIFY, LEVEL_WISE_REF_BONUS, FACEBOOK_BINDING)
CASINO_RECORD(BonusListNameModule::Response, data)

// A bonus's reward, in both currencies.
struct BonusTokens {
    double gameTokens = 0, sweepTokens = 0;
};

CASINO_RECORD(BonusTokens, gameTokens, sweepTokens)

// One bonus of the player's list.
struct BonusListModule {
    using Token = BonusTokens;
    struct Response {
        std::string id;
        Token token;
        std::string action;
        bool isEligible = false, isClaimed = false;
        std::string playerId, name, description;
    };
};

CASINO_RECORD(BonusListModule::Response, id, token, action, isEligible, isClaimed, playerId, name,
              description)

// The daily login bonus's details and every bonus claim.
struct DailyBonusModule {
    static constexpr const char* kDailyLoginBonus = "DAILY_LOGIN_BONUS";
    static constexpr const char* kCustomDailyLoginBonus = "CUSTOM_DAILY_LOGIN_BONUS";

    struct Request {
        std::string action;
    };
    struct DailyBonusDetails {
        using Token = BonusTokens;
        struct Response {
            std::string id;
            Token token;
            std::string name, action, description;
            bool active = false;
            engine::Json recurringBonus, validUpTo, isExpirable;
            bool isClaimed = false, parentActive = false;
        };
        struct Error {
            std::string message;
        };
    };
    struct DailyBonusClaim {
        using Token = BonusTokens;
        struct Bonus {
            int64_t createdAt = 0, updatedAt = 0;
            engine::Json createdBy, updatedBy;
            bool deleted = false;
            std::string id, action;
            Token token;
            std::string name;
            bool parentActive = false;
        };
        struct Response {
            std::string message;
            Bonus bonus;
            bool isClaimed = false;
        };
        using Error = ServerError<NoFieldDetails>;
    };
};

CASINO_RECORD(DailyBonusModule::Request, action)
CASINO_RECORD(DailyBonusModule::DailyBonusDetails::Response, id, token, name, action, description,
              active, recurringBonus, validUpTo, isExpirable, isClaimed, parentActive)
CASINO_RECORD(DailyBonusModule::DailyBonusDetails::Error, message)
CASINO_RECORD(DailyBonusModule::DailyBonusClaim::Bonus, createdAt, updatedAt, createdBy, updatedBy,
              deleted, id, action, token, name, parentActive)
CASINO_RECORD(DailyBonusModule::DailyBonusClaim::Response, message, bonus, isClaimed)

}  // namespace client
