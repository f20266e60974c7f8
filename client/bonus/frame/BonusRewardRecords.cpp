/*
 * Turns a number into a short text by dividing it by the largest unit size it reaches.
 */
#include "client/bonus/frame/BonusRewardRecords.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

namespace client {

std::string AbbrevationUtility::AbbreviateNumber(float number) {
    static const std::map<float, const char*> abbreviations = {
        {1000.0f, "K"}, {1000000.0f, "M"}, {1000000000.0f, "B"}};
    // Walking the ordered map backwards tries the largest unit first: 2500000 stops at 1000000 and
    // gives 2M, not 2500K.
    for (auto it = abbreviations.rbegin(); it != abbreviations.rend(); ++it) {
        if (std::fabs(number) >= it->first)
            return fmt::format("{}{}", int64_t(std::floor(double(number) / double(it->first))),
                               it->second);
    }
    return fmt::format("{}", number);
}

}  // namespace client
