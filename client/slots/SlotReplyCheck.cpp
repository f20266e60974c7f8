/*
 * Checks slot replies against fixed limits and against the game's own grid before their sizes and
 * indexes are relied on. Each check returns an empty string when the data passes, or a short
 * reason for the first failure it meets. CheckSlotStructure belongs first: the other checks take
 * row and column from the structure without testing them again, and a negative column cast to
 * size_t would become a limit that nothing exceeds.
 */
#include "client/slots/SlotReplyCheck.h"

namespace client {

namespace {

using Limits = SlotReplyLimits;

// Builds the shared text for an exceeded count: 12 bets with a limit of 10 give "bets: 12 (at most
// 10)".
std::string TooMany(const char* what, size_t count, size_t most) {
    return std::string(what) + ": " + std::to_string(count) + " (at most " + std::to_string(most) +
           ")";
}

// A winning or pay line: at most one row per reel, each above the last row (negative: the
// reel is not in it).
std::string CheckLine(const char* what, const std::vector<int32_t>& line,
                      const SlotGameStructureDetails& structure) {
    // A line may be shorter than the grid is wide. With 3 rows and 5 columns, {0, 1, 2, -1}
    // passes, while a pay line {0, 3} fails with "pay line: row 3 of 3", since rows count from 0.
    if (line.size() > size_t(structure.column))
        return TooMany(what, line.size(), size_t(structure.column));
    for (int32_t row : line)
        if (row >= structure.row)
            return std::string(what) + ": row " + std::to_string(row) + " of " +
                   std::to_string(structure.row);
    return {};
}

// Shared by the spin's own win lines and those of each jackpot; what names the group in the
// reason.
std::string CheckWinLines(const char* what, const std::vector<WinLineData>& lines,
                          const SlotGameStructureDetails& structure) {
    if (lines.size() > Limits::kMaxPayLines)
        return TooMany(what, lines.size(), Limits::kMaxPayLines);
    for (const WinLineData& line : lines) {
        // The index is held to the general limit, not to the number of pay lines the game has. The
        // sign is tested first because the cast would wrap a negative value.
        if (line.index < 0 || size_t(line.index) >= Limits::kMaxPayLines)
            return std::string(what) + ": index " + std::to_string(line.index);
        if (std::string why = CheckLine(what, line.payLine, structure); !why.empty()) return why;
    }
    return {};
}

}  // namespace

std::string CheckSlotStructure(const SlotGameStructureDetails& structure) {
    // At least one row and one column are required, so a structure that passes never describes an
    // empty grid.
    if (structure.row < 1 || structure.row > Limits::kMaxRows)
        return "rows: " + std::to_string(structure.row);
    if (structure.column < 1 || structure.column > Limits::kMaxColumns)
        return "columns: " + std::to_string(structure.column);
    // Walks pointers to the two bet lists, so neither is copied; an empty list passes.
    for (const auto* bets : {&structure.gameTokenBetValue, &structure.sweepTokenBetValue})
        if (bets->size() > Limits::kMaxBetSteps)
            return TooMany("bets", bets->size(), Limits::kMaxBetSteps);
    return {};
}

std::string CheckSlotPayLines(const SlotGamePayLinesData& lines,
                              const SlotGameStructureDetails& structure) {
    if (lines.payLines.size() > Limits::kMaxPayLines)
        return TooMany("pay lines", lines.payLines.size(), Limits::kMaxPayLines);
    for (const auto& line : lines.payLines)
        if (std::string why = CheckLine("pay line", line, structure); !why.empty()) return why;
    return {};
}

std::string CheckSlotPayTable(const std::vector<SlotGamePayTableData>& table,
                              const SlotGameStructureDetails& structure) {
    if (table.size() > Limits::kMaxSymbols)
        return TooMany("pay-table rows", table.size(), Limits::kMaxSymbols);
    // A row may list fewer payouts than there are reels, but never more.
    for (const SlotGamePayTableData& row : table)
        if (row.winPayout.size() > size_t(structure.column))
            return TooMany("payouts", row.winPayout.size(), size_t(structure.column));
    return {};
}

// Only the number of rules is limited; their content is not looked at.
std::string CheckSlotRules(const std::vector<SlotGameRuleData>& rules) {
    if (rules.size() > Limits::kMaxSymbols)
        return TooMany("rules", rules.size(), Limits::kMaxSymbols);
    return {};
}

// Takes a bare count, so it does not depend on how the caller stores its jackpots.
std::string CheckSlotJackpots(size_t count) {
    return count > Limits::kMaxJackpots ? TooMany("jackpots", count, Limits::kMaxJackpots)
                                        : std::string();
}

std::string CheckSpinResult(const SpinResult& result, const SlotGameStructureDetails& structure) {
    // Unlike the lines, the grid must match exactly: a game of 5 columns and 3 rows needs 5 reels
    // of 3 symbols, and a short reel is refused just like a long one.
    if (result.spin.size() != size_t(structure.column))
        return "reels: " + std::to_string(result.spin.size()) + " of " +
               std::to_string(structure.column);
    for (const auto& reel : result.spin)
        if (reel.size() != size_t(structure.row))
            return "rows: " + std::to_string(reel.size()) + " of " + std::to_string(structure.row);
    if (std::string why = CheckWinLines("win lines", result.winLines, structure); !why.empty())
        return why;
    // The count is tested before the loop, so an oversized list is refused without walking through
    // it.
    if (result.jackpots.size() > Limits::kMaxJackpots)
        return TooMany("jackpots", result.jackpots.size(), Limits::kMaxJackpots);
    for (const JackpotData& jackpot : result.jackpots)
        if (std::string why = CheckWinLines("jackpot lines", jackpot.winLines, structure);
            !why.empty())
            return why;
    if (result.features.size() > Limits::kMaxFeatures)
        return TooMany("features", result.features.size(), Limits::kMaxFeatures);
    // Zero is valid, for a feature that grants no free spins. Each feature is held to the limit
    // separately; their sum is not checked.
    for (const FeatureData& feature : result.features)
        if (feature.freeSpin < 0 || feature.freeSpin > Limits::kMaxFreeSpins)
            return "free spins: " + std::to_string(feature.freeSpin);
    if (result.remainingFreeSpin < 0 || result.remainingFreeSpin > Limits::kMaxFreeSpins)
        return "remaining free spins: " + std::to_string(result.remainingFreeSpin);
    return {};
}

}  // namespace client
