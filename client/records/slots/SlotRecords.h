#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Json.h"

namespace client {

// What a triggered feature starts; FeatureData.featureType carries the name as text, and any
// other text triggers nothing.
enum class SlotGameFeatureType { FREE_SPIN_INITIATOR = 0, BONUS_GAME_INITIATOR = 1 };

inline std::string ToString(SlotGameFeatureType t) {
    return t == SlotGameFeatureType::BONUS_GAME_INITIATOR ? "BONUS_GAME_INITIATOR"
                                                          : "FREE_SPIN_INITIATOR";
}

// Kind of a symbol; `name` is compared upper-cased with the special symbol codes.
struct IconType {
    std::string type, name;
};

// One symbol of the game; sprites, animations and rules are keyed by `code`.
struct SlotIconData {
    std::string id, code;
    IconType iconType;
};

CASINO_RECORD(IconType, type, name)
CASINO_RECORD(SlotIconData, id, code, iconType)

// The game's structure: bet ladders (bet per pay line, lowest first), grid size and rule texts.
struct SlotGameStructureDetails {
    std::vector<double> gameTokenBetValue, sweepTokenBetValue;
    int32_t row = 0, column = 0;
    std::string generalRules, code, bonusGameRules, jackpotRules;
    bool containsJackPot = false;
};

// Entry i is pay line i: one row index per reel, left to right.
struct SlotGamePayLinesData {
    std::vector<std::vector<int32_t>> payLines;
};

// One pay-table row; winPayout[i] pays for i + 1 matching symbols.
struct SlotGamePayTableData {
    SlotIconData icon;
    std::vector<double> winPayout;
};

struct SlotGameRuleData {
    SlotIconData gameIcon;
    std::string description;
};

CASINO_RECORD(SlotGameStructureDetails, gameTokenBetValue, sweepTokenBetValue, row, column,
              generalRules, code, bonusGameRules, jackpotRules, containsJackPot)
CASINO_RECORD(SlotGamePayLinesData, payLines)
CASINO_RECORD(SlotGamePayTableData, icon, winPayout)
CASINO_RECORD(SlotGameRuleData, gameIcon, description)

struct SlotGameJackpotCode {
    std::string code;
};

// One jackpot pot in the session's currency; the pot labels pick theirs by gameJackpot.code.
struct SlotGameJackpotBalance {
    std::string id, gameTokenType;
    double tokens = 0;
    SlotGameJackpotCode gameJackpot;
};

// How a jackpot is won: `icon` appears `iconAppears` times, compared by the server's `operator`.
struct SlotGameJackpotDetailCodeData {
    std::string code, jackpotType;
    SlotIconData icon;
    std::string operator_;  // the key is "operator", a keyword here
    int32_t iconAppears = 0;
};

CASINO_RECORD(SlotGameJackpotCode, code)
CASINO_RECORD(SlotGameJackpotBalance, id, gameTokenType, tokens, gameJackpot)

// Listed by hand because one key cannot be a member name.
template <typename Self, typename Visit>
requires std::same_as<std::remove_const_t<Self>, SlotGameJackpotDetailCodeData>
void CasinoRecordFields(Self& self, Visit&& visit) {
    visit("code", self.code);
    visit("jackpotType", self.jackpotType);
    visit("icon", self.icon);
    visit("operator", self.operator_);
    visit("iconAppears", self.iconAppears);
}

// Body of the pay-table and game-session requests; gameTokenType is a SlotGameTokenType name.
struct SlotGameIdAndTokenTypeRequestData {
    std::string gameId, gameTokenType;
};

// The game-session answer (the server's name for it): the id every spin and the close carry.
struct SlotCreateGameSessionRequestData {
    std::string id;
    double expiryAt = 0;  // milliseconds since the epoch, UTC
};

CASINO_RECORD(SlotGameIdAndTokenTypeRequestData, gameId, gameTokenType)
CASINO_RECORD(SlotCreateGameSessionRequestData, id, expiryAt)

// Body of a spin: the bet per pay line and the game session.
struct SlotGameSpinRequestData {
    double betToken = 0;
    std::string gameSessionId;
};

// The session-close answer; nothing reads it.
struct SlotGameCloseSpinSessionRequestData {};

CASINO_RECORD(SlotGameSpinRequestData, betToken, gameSessionId)
CASINO_RECORD(SlotGameCloseSpinSessionRequestData)

struct SlotTokenValues {
    double gameTokens = 0, sweepTokens = 0;
};

struct AllPiggyPotValues {
    double STSJST = 0, STSJGT = 0;
};

// One winning line; payLine holds the winning row per reel, negative where a reel is not in it.
struct WinLineData {
    int32_t index = 0;
    std::vector<int32_t> payLine;
    double win = 0;
};

struct FeatureData {
    std::string id, name, code, eventType, featureType;
    int32_t freeSpin = 0;
    std::string gameFeaturePlaySessionId;
    SlotIconData icon;
};

struct JackpotData {
    std::string code, eventType;
    SlotIconData icon;
    double win = 0;
    std::vector<WinLineData> winLines;
};

// The answer of a spin; spin[reel][row] with reels left to right and rows top to bottom.
struct SpinResult {
    std::vector<std::vector<SlotIconData>> spin;
    std::vector<WinLineData> winLines;
    double totalWin = 0;
    SlotTokenValues token;
    int32_t remainingFreeSpin = 0;
    std::vector<JackpotData> jackpots;
    std::vector<FeatureData> features;
    double bigWin = 0, megaWin = 0;
    AllPiggyPotValues piggyPots;
    double gameSessionExpiryAt = 0;  // milliseconds since the epoch, UTC
};

CASINO_RECORD(SlotTokenValues, gameTokens, sweepTokens)
CASINO_RECORD(AllPiggyPotValues, STSJST, STSJGT)
CASINO_RECORD(WinLineData, index, payLine, win)
CASINO_RECORD(FeatureData, id, name, code, eventType, featureType, freeSpin,
              gameFeaturePlaySessionId, icon)
CASINO_RECORD(JackpotData, code, eventType, icon, win, winLines)
CASINO_RECORD(SpinResult, spin, winLines, totalWin, token, remainingFreeSpin, jackpots, features,
              bigWin, megaWin, piggyPots, gameSessionExpiryAt)

}  // namespace client
