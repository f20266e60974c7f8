#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Accounts.h"

namespace devserver {

// The currency a game session plays in; the wire names them "GAME_TOKEN" and "SWEEP_TOKEN".
enum class Currency { GameToken, SweepToken };

const char* CurrencyName(Currency currency);
std::optional<Currency> CurrencyFromName(std::string_view name);
// "GT" or "ST": the suffix that makes a jackpot's code per currency ("STSJGT").
const char* CurrencySuffix(Currency currency);
int64_t& BalanceOf(TokenAmounts& amounts, Currency currency);

// What a symbol does in the math; the wire only ever sees its code and icon type.
enum class SymbolRole {
    Regular,         // pays in lines
    Wild,            // stands in for any regular symbol and pays on its own
    WildMultiplier,  // a wild that also opens the multiplier feature on a winning spin
    Scatter,         // counts anywhere for free spins
    Bonus,           // counts anywhere for a bonus game
    Jackpot,         // collected over a game session for a jackpot
};

struct SlotSymbol {
    std::string id;  // the server's symbol id; jackpot symbol counts are keyed by it
    std::string code;
    SymbolRole role = SymbolRole::Regular;
    std::string iconType;  // iconType.type: "REGULAR" or "SPECIAL"
    std::string iconName;  // iconType.name: "NORMAL", "WILD", "SCATTERFS", "BONUS", ...
};

// One row of the pay table: payouts[i] multiplies the line bet for i + 1 symbols in a row.
struct PayTableRow {
    int symbol = 0;
    std::vector<int64_t> payouts;
};

struct SymbolRule {
    int symbol = 0;
    std::string description;
};

// Scatters anywhere on the reels award free spins: awards[n] for n scatters.
struct FreeSpinFeature {
    std::string id, code, name;
    int symbol = 0;
    std::vector<int> awards;
};

// A bonus game that opens when enough of its symbol land anywhere on the reels.
struct BonusFeature {
    std::string id, code, name;
    int symbol = 0;
    int minCount = 3;
    bool needsLineWin = false;  // only a spin that wins in lines opens it
};

// A progressive pot per currency, won when a game session has collected enough of its
// symbol; its code is the type followed by the currency's suffix.
struct JackpotTier {
    std::string type;  // "STSJ", "GRDJ", ...
    int symbol = 0;
    std::string op = "GREATER_THAN";  // collected count must be strictly above iconAppears
    int iconAppears = 0;
    int64_t seedGameTokenCents = 0;
    int64_t seedSweepTokenCents = 0;
    int contributionPerMille = 0;  // of every paid bet, into the pot of the bet's currency

    std::string Code(Currency currency) const { return type + CurrencySuffix(currency); }
    int64_t SeedCents(Currency currency) const {
        return currency == Currency::GameToken ? seedGameTokenCents : seedSweepTokenCents;
    }
};

struct SlotGame {
    std::string id, code;  // as the lobby lists them
    int rows = 0, columns = 0;
    std::vector<SlotSymbol> symbols;
    std::vector<std::vector<int>> reels;  // one strip of symbol indexes per column
    std::vector<std::vector<int>> payLines;
    std::vector<PayTableRow> payTable;
    std::vector<SymbolRule> rules;
    std::vector<int64_t> gameTokenBetCents, sweepTokenBetCents;  // per pay line, lowest first
    FreeSpinFeature freeSpins;
    std::vector<BonusFeature> bonuses;
    std::vector<JackpotTier> jackpots;
    std::string generalRules, bonusGameRules, jackpotRules;
    // A line win of at least this many times the total bet is big, or mega.
    int bigWinRatio = 10;
    int megaWinRatio = 25;

    // -1 when the code is not one of this game's symbols.
    int SymbolIndex(std::string_view code) const;
    const std::vector<int64_t>& BetLadder(Currency currency) const;
    int64_t LinePayout(int symbol, int count) const;  // 0 when the pay table has none
    const BonusFeature* FindBonus(std::string_view code) const;
    const JackpotTier* FindJackpot(std::string_view type) const;
};

// The slot games of the lobby's list, in its order.
std::span<const SlotGame> SlotGames();
// By the game's id, as the client asks for it; nullptr for a keno game or an unknown id.
const SlotGame* FindSlotGame(std::string_view id);
const SlotGame* FindSlotGameByCode(std::string_view code);

}  // namespace devserver
