#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

// The bonus API's records. Each request kind is a namespace of records named as the server
// names them.
namespace client {

// Every bonus request kind's error body, declared for completeness: the bonus views report
// failures by status code alone and never read it.
struct FieldErrorDetails {};
struct BonusGameError {
    std::string timestamp, status;
    int32_t code = 0;
    engine::Json error;
    std::string message;
    FieldErrorDetails fieldErrorDetails;
};
CASINO_RECORD(FieldErrorDetails)
CASINO_RECORD(BonusGameError, timestamp, status, code, error, message, fieldErrorDetails)

namespace LuckBasedGameInfo {
struct Response {
    std::string featureName;
    bool sessionBased = false;
    int32_t sessionCounter = 0;  // chances: taps, picks or spins
    std::optional<bool> timeBased;
    std::string duration;  // "mm:ss"
    int32_t featureOptionCount = 0;
};
using FieldErrorDetails = client::FieldErrorDetails;
using Error = BonusGameError;
CASINO_RECORD(Response, featureName, sessionBased, sessionCounter, timeBased, duration,
              featureOptionCount)
}  // namespace LuckBasedGameInfo

namespace LuckBasedFeatureOption {
struct FeatureOption {
    std::string code, title, rewardType;
    double tokens = 0;  // featureOptions[0].tokens: the total the bonus game distributes
    engine::Json freeSpins;
    float multiplier = 0;
    engine::Json symbol;
};
struct Response {
    std::vector<FeatureOption> featureOptions;
};
using FieldErrorDetails = client::FieldErrorDetails;
using Error = BonusGameError;
CASINO_RECORD(FeatureOption, code, title, rewardType, tokens, freeSpins, multiplier, symbol)
CASINO_RECORD(Response, featureOptions)
}  // namespace LuckBasedFeatureOption

// The skill-based option: as the luck-based one, but the multiplier may be any value.
struct FeatureOption {
    std::string code, title, rewardType;
    double tokens = 0;
    engine::Json freeSpins, multiplier, symbol;
};
CASINO_RECORD(FeatureOption, code, title, rewardType, tokens, freeSpins, multiplier, symbol)

namespace SkillBasedGameInfo {
struct Response {
    std::string featureName;
    std::optional<bool> sessionBased;
    int32_t sessionCounter = 0;
    std::optional<bool> timeBased;
    std::string duration;  // "mm:ss"
    int32_t featureOptionCount = 0;

    // minutes × 60 + seconds; parts after the second are ignored. -1 when the first two
    // parts are not whole numbers, so a caller can fall back to its own time.
    int32_t GetDurationInSeconds() const;
};
using Error = BonusGameError;
CASINO_RECORD(Response, featureName, sessionBased, sessionCounter, timeBased, duration,
              featureOptionCount)
}  // namespace SkillBasedGameInfo

// The option-id request is answered by a bare array of ids, read as a list of strings; this
// record names the list and is not used for reading.
namespace SkillBonusGameFeatureOption {
struct Response {
    std::vector<std::string> featureOptionId;
};
using Error = BonusGameError;
CASINO_RECORD(Response, featureOptionId)
}  // namespace SkillBonusGameFeatureOption

namespace SkillBonusGameOptionView {
struct Response {
    std::vector<FeatureOption> featureOptions;  // [0].tokens: the win of the option reached
};
using Error = BonusGameError;
CASINO_RECORD(Response, featureOptions)
}  // namespace SkillBonusGameOptionView

namespace CloseBonusGame {
struct Token {
    double gameTokens = 0, sweepTokens = 0;
};
struct Response {
    int32_t freeSpin = 0;
    double totalWin = 0;
    Token token;  // the balances after the bonus
    double bigWin = 0, megaWin = 0;
};
using FieldErrorDetails = client::FieldErrorDetails;
using Error = BonusGameError;
CASINO_RECORD(Token, gameTokens, sweepTokens)
CASINO_RECORD(Response, freeSpin, totalWin, token, bigWin, megaWin)
}  // namespace CloseBonusGame

}  // namespace client
