#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/records/slots/SlotRecords.h"

namespace client {

// Sane maxima for the server's numbers that become sizes, loop bounds or indexes in a slot
// game. Every game we run fits well within them; a reply beyond them is unusable.
struct SlotReplyLimits {
    static constexpr int32_t kMaxRows = 10;
    static constexpr int32_t kMaxColumns = 10;
    static constexpr size_t kMaxBetSteps = 100;
    static constexpr size_t kMaxPayLines = 1024;
    static constexpr size_t kMaxSymbols = 256;
    static constexpr size_t kMaxJackpots = 64;
    static constexpr size_t kMaxFeatures = 64;
    static constexpr int32_t kMaxFreeSpins = 10'000;
    // A bet per line above this many cents (100 million tokens) is not a bet.
    static constexpr int64_t kMaxBetCents = 10'000'000'000;
};

// Each returns why the reply cannot be used, or "" when it can. The later ones check against
// the structure the game was opened with.
std::string CheckSlotStructure(const SlotGameStructureDetails& structure);
std::string CheckSlotPayLines(const SlotGamePayLinesData& lines,
                              const SlotGameStructureDetails& structure);
std::string CheckSlotPayTable(const std::vector<SlotGamePayTableData>& table,
                              const SlotGameStructureDetails& structure);
std::string CheckSlotRules(const std::vector<SlotGameRuleData>& rules);
std::string CheckSlotJackpots(size_t count);
std::string CheckSpinResult(const SpinResult& result, const SlotGameStructureDetails& structure);

}  // namespace client
