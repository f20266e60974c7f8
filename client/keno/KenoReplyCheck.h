#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/records/keno/KenoRecords.h"

namespace client {

// Sane maxima for the server's numbers that become sizes, loop bounds or indexes in keno.
struct KenoReplyLimits {
    static constexpr int32_t kMaxNumber = 80;
    static constexpr size_t kMaxTickets = 100;
    static constexpr size_t kMaxBetSteps = 100;
    static constexpr size_t kMaxPayTableEntries = 1000;
    static constexpr size_t kMaxFeatures = 64;
    // A bet or win above this (100 million tokens) is not an amount.
    static constexpr double kMaxAmount = 1e8;
};

// Each returns why the reply cannot be used, or "" when it can.
std::string CheckKenoTickets(const std::vector<GetTicketListByGameIdModule::Response>& tickets);
std::string CheckKenoPayTable(const std::vector<PayTableByGameIdModule::Response>& table);
std::string CheckKenoDraw(const KenoSpotsDrawnModule::Response& draw);
// The extra ball's set-up: a grid of 1 to kMaxNumber cells and 1 to that many picks.
std::string CheckKenoFeatureDetail(const GetFeatureDetailByFeatureIdModule::Response& detail);
std::string CheckKenoExtraPlay(const PlayExtraKenoGameAsFeatureModule::Response& play);

}  // namespace client
