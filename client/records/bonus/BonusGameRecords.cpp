/*
 * Turns a "mm:ss" duration text into seconds, with -1 for text it cannot read.
 */
#include "client/records/bonus/BonusGameRecords.h"

#include <charconv>
#include <string_view>

namespace client {

namespace {

// A whole number of digits only, small enough that minutes × 60 cannot overflow.
bool ReadPart(std::string_view text, int32_t& out) {
    // Six digits give at most 999999 × 60 + 999999 = 60,999,939, well inside int32_t; eight digits
    // could overflow it.
    if (text.empty() || text.size() > 6) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    std::from_chars(text.data(), text.data() + text.size(), out);
    return true;
}

}  // namespace

int32_t SkillBasedGameInfo::Response::GetDurationInSeconds() const {
    const std::string_view text = duration;
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return -1;
    std::string_view seconds = text.substr(colon + 1);
    // Drops a third part, so "01:02:03" reads as 62 seconds.
    seconds = seconds.substr(0, seconds.find(':'));
    int32_t m = 0, s = 0;
    if (!ReadPart(text.substr(0, colon), m) || !ReadPart(seconds, s)) return -1;
    // Seconds are not held below 60: "1:90" gives 150.
    return m * 60 + s;
}

}  // namespace client
