#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// The server's numbers for the next play of a bonus code, queued by the control endpoint's
// force-bonus. What is left out is drawn as usual.
struct ForcedBonus {
    std::optional<int> chances;            // sessionCounter
    std::optional<int64_t> totalCents;     // the luck-based total; skill-based codes ignore it
    std::vector<int64_t> optionCents;      // one per option
    std::vector<int> multipliers;          // one per option
    std::optional<std::string> duration;   // "mm:ss" for the skill codes, passed on as given
    std::vector<std::string> optionCodes;  // the options' code
};

}  // namespace devserver
