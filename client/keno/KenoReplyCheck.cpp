/*
 * Tests parsed keno replies field by field against KenoReplyLimits and stops at the first failure,
 * so a caller gets one reason per call. Nothing is clamped or repaired: a reply passes whole or is
 * refused. Bets, wins and multipliers share one amount test, and the draw's two number lists share
 * another.
 */
#include "client/keno/KenoReplyCheck.h"

#include <cmath>

namespace client {

namespace {

// NaN and both infinities fail. Zero passes, so a caller for whom zero is wrong has to rule it out
// itself.
bool Amount(double v) {
    return std::isfinite(v) && v >= 0 && v <= KenoReplyLimits::kMaxAmount;
}

// An empty ladder passes. The name goes into the reason, which tells the two ladders of a ticket
// apart.
std::string CheckLadder(const std::vector<double>& ladder, const char* name) {
    if (ladder.size() > KenoReplyLimits::kMaxBetSteps) return std::string(name) + " too long";
    for (double bet : ladder)
        if (!Amount(bet) || bet <= 0) return std::string(name) + " holds a bet that is none";
    return "";
}

// Both ends count: 1 and 80 pass, 0 and 81 fail. An empty list passes.
bool Numbers(const std::vector<int32_t>& list, size_t most) {
    if (list.size() > most) return false;
    for (int32_t n : list)
        if (n < 1 || n > KenoReplyLimits::kMaxNumber) return false;
    return true;
}

}  // namespace

std::string CheckKenoTickets(const std::vector<GetTicketListByGameIdModule::Response>& tickets) {
    if (tickets.size() > KenoReplyLimits::kMaxTickets) return "too many tickets";
    for (const auto& ticket : tickets) {
        // Together the three tests give 1 <= minimum <= maximum <= 80: limits of 2 and 10 pass, 5
        // and 4 do not.
        if (ticket.minimumSpots < 1 || ticket.maximumSpots > KenoReplyLimits::kMaxNumber ||
            ticket.minimumSpots > ticket.maximumSpots)
            return "spot limits out of range";
        if (auto why = CheckLadder(ticket.gameTokenBetValue, "gameTokenBetValue"); !why.empty())
            return why;
        if (auto why = CheckLadder(ticket.sweepTokenBetValue, "sweepTokenBetValue"); !why.empty())
            return why;
    }
    return "";
}

std::string CheckKenoPayTable(const std::vector<PayTableByGameIdModule::Response>& table) {
    if (table.size() > KenoReplyLimits::kMaxPayTableEntries) return "pay table too long";
    for (const auto& entry : table) {
        if (entry.spot < 0 || entry.spot > KenoReplyLimits::kMaxNumber ||
            entry.winPayout.size() > size_t(KenoReplyLimits::kMaxNumber))
            return "pay table entry out of range";
        for (double m : entry.winPayout)
            if (!Amount(m)) return "pay table multiplier out of range";
    }
    return "";
}

std::string CheckKenoDraw(const KenoSpotsDrawnModule::Response& draw) {
    if (!Numbers(draw.randomGeneratedSpots, size_t(KenoReplyLimits::kMaxNumber)))
        return "drawn numbers out of range";
    // There cannot be more hits than balls drawn: with 20 drawn, a list of 21 hits is refused.
    if (!Numbers(draw.matchingSpots, draw.randomGeneratedSpots.size())) return "hits out of range";
    if (draw.features.size() > KenoReplyLimits::kMaxFeatures) return "too many features";
    for (double v : {draw.spotWin, draw.bigWin, draw.megaWin, draw.totalWin})
        if (!Amount(v)) return "win out of range";
    if (!std::isfinite(draw.gameSessionExpiryAt)) return "expiry out of range";
    return "";
}

std::string CheckKenoFeatureDetail(const GetFeatureDetailByFeatureIdModule::Response& detail) {
    // Has to come before the dereference below.
    if (!detail.kenoGameConfig) return "no kenoGameConfig";
    const auto& config = *detail.kenoGameConfig;
    // Tested before the picks, because endingNumber is their upper bound: on a grid of 20, 21
    // picks are refused.
    if (config.endingNumber < 1 || config.endingNumber > KenoReplyLimits::kMaxNumber)
        return "grid size out of range";
    if (config.spotSelection < 1 || config.spotSelection > config.endingNumber)
        return "picks out of range";
    return "";
}

std::string CheckKenoExtraPlay(const PlayExtraKenoGameAsFeatureModule::Response& play) {
    const size_t most = size_t(KenoReplyLimits::kMaxNumber);
    if (play.randomGeneratedSpots.size() > most || play.matchingSpots.size() > most)
        return "too many numbers";
    if (!Amount(play.totalWin)) return "win out of range";
    return "";
}

}  // namespace client
