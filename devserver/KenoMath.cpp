/*
 * Turns a ticket, a bet and a random source into a keno result, from a catalogue built in code. A
 * caller finds a game by id or code and passes it to PlayDraw, which picks the numbers, reads the
 * multiplier from the game's table and derives wins and features from the hits. A forced draw can
 * replace the random parts, so it must have passed CheckForcedDraw first. Amounts are whole cents.
 */
#include "devserver/KenoMath.h"

#include <algorithm>
#include <random>
#include <set>

namespace devserver {

namespace {

KenoGame MakeAloha() {
    KenoGame game;
    game.id = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e06";
    game.code = "KNOA";
    game.name = "Keno Aloha";
    game.ticket.id = "7d2e9f40-1a3b-4c5d-8e6f-0a1b2c3d4e51";
    game.ticket.name = "Classic";
    game.ticket.code = "CLASSIC";
    game.ticket.gameTokenBetCents = {500, 100, 1000, 200, 2000};
    game.ticket.sweepTokenBetCents = {50, 10, 100, 20};
    // Eleven entries let a table be indexed by its spot count; 0 and 1 stay empty. Position k is
    // for k + 1 hits: on 5 spots, 4 hits read index 3 and pay 15 times the bet.
    game.payouts.resize(11);
    game.payouts[2] = {0, 15};
    game.payouts[3] = {0, 2, 40};
    game.payouts[4] = {0, 1, 5, 50};
    game.payouts[5] = {0, 0, 3, 15, 300};
    game.payouts[6] = {0, 0, 1, 10, 70, 1600};
    game.payouts[7] = {0, 0, 1, 4, 20, 100, 5000};
    game.payouts[8] = {0, 0, 0, 2, 10, 50, 500, 10000};
    game.payouts[9] = {0, 0, 0, 1, 5, 25, 200, 2000, 10000};
    game.payouts[10] = {0, 0, 0, 0, 2, 20, 100, 500, 2000, 10000};
    game.extraPayouts = {0, 1, 5, 20};
    return game;
}

// Built on the first call and kept for the life of the program, so the pointers the finders return
// stay valid.
const std::vector<KenoGame>& KenoGames() {
    static const std::vector<KenoGame> games = {MakeAloha()};
    return games;
}

// Multiplies up one factor at a time, each step being a binomial itself: Choose(5, 2) goes 1, 4,
// 10. An impossible k gives 0.
double Choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    double result = 1;
    for (int i = 1; i <= k; ++i) result = result * double(n - k + i) / double(i);
    return result;
}

// n distinct numbers from 1 to range, in draw order.
std::vector<int> DrawDistinct(Rng& rng, int range, int n) {
    std::vector<int> pool(static_cast<size_t>(range));
    for (int i = 0; i < range; ++i) pool[size_t(i)] = i + 1;
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        // A partial shuffle: the pick comes from position i onwards and the swap puts it out of
        // reach of later picks, so no number repeats. n must not exceed range.
        const size_t pick = size_t(i) + size_t(DrawBelow(rng, uint64_t(range - i)));
        std::swap(pool[size_t(i)], pool[pick]);
        out.push_back(pool[size_t(i)]);
    }
    return out;
}

bool DistinctWithin(const std::vector<int>& numbers, int range) {
    std::set<int> seen;
    for (int n : numbers)
        if (n < 1 || n > range || !seen.insert(n).second) return false;
    return true;
}

int64_t Times(int64_t cents, double multiplier) {
    return int64_t(double(cents) * multiplier + 0.5);
}

}  // namespace

const std::vector<int64_t>& KenoTicket::BetLadder(Currency currency) const {
    return currency == Currency::GameToken ? gameTokenBetCents : sweepTokenBetCents;
}

const KenoGame* FindKenoGame(const std::string& id) {
    for (const KenoGame& game : KenoGames())
        if (game.id == id) return &game;
    return nullptr;
}

const KenoGame* FindKenoGameByCode(const std::string& code) {
    for (const KenoGame& game : KenoGames())
        if (game.code == code) return &game;
    return nullptr;
}

// On 2 spots just the pair pays: its chance is about 0.0601, times 15 gives a return near 0.90.
double KenoReturn(const KenoGame& game, int spots) {
    if (spots < 2 || spots >= int(game.payouts.size())) return 0;
    const double all = Choose(kKenoNumbers, kKenoDrawn);
    double sum = 0;
    const auto& table = game.payouts[size_t(spots)];
    for (size_t k = 0; k < table.size(); ++k) {
        const int hits = int(k) + 1;
        const double p =
            Choose(spots, hits) * Choose(kKenoNumbers - spots, kKenoDrawn - hits) / all;
        sum += p * table[k];
    }
    return sum;
}

std::string CheckForcedDraw(const ForcedDraw& draw) {
    if (!draw.drawn.empty() &&
        (draw.drawn.size() != size_t(kKenoDrawn) || !DistinctWithin(draw.drawn, kKenoNumbers)))
        return "drawn must be 20 distinct numbers from 1 to 80";
    if (draw.extraSize != 0 && draw.extraSize != 10 && draw.extraSize != 15 && draw.extraSize != 20)
        return "extraSize must be 10, 15 or 20";
    // Without a forced size the grid is picked later from 10, 15 and 20, so the numbers must fit
    // the smallest.
    const int extraRange = draw.extraSize ? draw.extraSize : 10;
    if (!draw.extraDrawn.empty() && (draw.extraDrawn.size() != size_t(kKenoExtraPicks) ||
                                     !DistinctWithin(draw.extraDrawn, extraRange)))
        return "extraDrawn must be 3 distinct numbers within the extra grid";
    for (const std::string& code : draw.features)
        if (code != "EB" && code != "CW") return "features are EB or CW";
    return "";
}

KenoDrawOutcome PlayDraw(const KenoGame& game, const std::vector<int>& spots, int64_t betCents,
                         Rng& rng, const ForcedDraw* forced,
                         const std::function<std::string()>& newPlaySessionId) {
    KenoDrawOutcome out;
    out.betCents = betCents;
    out.drawn = forced && !forced->drawn.empty() ? forced->drawn
                                                 : DrawDistinct(rng, kKenoNumbers, kKenoDrawn);
    const std::set<int> ticket(spots.begin(), spots.end());
    for (int n : out.drawn)
        if (ticket.count(n)) out.matching.push_back(n);
    const auto& table = game.payouts[spots.size()];
    const size_t hits = out.matching.size();
    // Zero hits have no table entry, hence the test before hits - 1.
    if (hits > 0 && hits <= table.size()) out.spotWinCents = Times(betCents, table[hits - 1]);
    out.totalWinCents = out.spotWinCents;

    std::vector<std::string> codes;
    // A forced draw opens what it names; its own numbers, when it gives them, may open more.
    if (forced && (!forced->features.empty() || forced->drawn.empty())) {
        codes = forced->features;
    } else {
        if (hits == 10) codes.push_back("CW");
        // matching keeps draw order, so a hit on the fireball has to be its last entry.
        const bool fireballHit = !out.matching.empty() && out.matching.back() == out.drawn.back();
        if (fireballHit && out.totalWinCents > 0) codes.push_back("EB");
    }
    const bool veloric = std::find(codes.begin(), codes.end(), "CW") != codes.end();
    if (!veloric) {
        // The forced flags change how the win is reported, not its amount; mega beats big when
        // both are set. Unforced, 1500 cents on a bet of 100 is a big win, and 2500 a mega win.
        const bool mega = forced && forced->megaWin;
        const bool big = forced && forced->bigWin;
        if (mega || (!big && out.totalWinCents >= 25 * betCents))
            out.megaWinCents = out.totalWinCents;
        else if (big || out.totalWinCents >= 10 * betCents)
            out.bigWinCents = out.totalWinCents;
    }
    for (const std::string& code : codes) {
        KenoFeatureWin feature;
        feature.code = code;
        if (code == "EB") {
            feature.id = "kf-extra-ball";
            feature.name = "Extra Ball";
            feature.playSessionId = newPlaySessionId();
        } else {
            feature.id = "kf-clean-win";
            feature.name = "Veloric Win";
        }
        out.features.push_back(std::move(feature));
    }
    return out;
}

std::vector<int> DrawExtra(int gridSize, Rng& rng, const std::vector<int>& forced) {
    return forced.empty() ? DrawDistinct(rng, gridSize, kKenoExtraPicks) : forced;
}

// A nonzero seed gives a repeatable sequence. The cast to 64 bits comes before the shift so that
// two 32-bit values can be joined.
KenoPlay::KenoPlay(uint64_t seed)
    : rng(seed ? seed ^ 0x6a09e667f3bcc909ull
               : uint64_t(std::random_device{}()) << 32 | std::random_device{}()) {}

}  // namespace devserver
