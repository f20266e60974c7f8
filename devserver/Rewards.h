#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

inline constexpr const char* kDailyLoginBonus = "DAILY_LOGIN_BONUS";
inline constexpr const char* kCustomDailyLoginBonus = "CUSTOM_DAILY_LOGIN_BONUS";

// One bonus of the lobby's list. A row with the custom daily key is the daily login bonus
// itself: its rewards and claims are the daily bonus's.
struct BonusOffer {
    std::string id, action, name, description;
    int64_t gameTokenCents = 0, sweepTokenCents = 0;
    bool eligible = true;
    bool claimed = false;  // claimed by every player from the start
};

// The daily login bonus and the bonus list, with every player's claims by server day.
struct Rewards {
    Rewards();

    bool dailyToday = true;  // false: no daily bonus today (details 404)
    bool dailyActive = true, dailyParentActive = true;
    int64_t dailyGameTokenCents = 50'000;  // 500.00
    int64_t dailySweepTokenCents = 100;    // 1.00
    std::vector<BonusOffer> offers;        // in the server's order, the daily bonus last
    // (player record id, action) -> the server days it was claimed on.
    std::map<std::pair<std::string, std::string>, std::set<int64_t>> claims;
};

// A withdraw request as the server keeps it; amounts in cents.
struct Withdrawal {
    std::string id, requestId, playerKey, provider;
    std::string accountHolderName, bankName;  // account and routing numbers are not kept
    int64_t amountCents = 0, tipCents = 0;
    std::string withdrawStatus, paymentStatus;
    int64_t createdAt = 0, updatedAt = 0;
};

}  // namespace devserver
