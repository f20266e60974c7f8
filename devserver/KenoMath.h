#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "devserver/SlotMath.h"

namespace devserver {

// The keno board: numbers 1 to 80, twenty drawn a round, the last of them the fireball.
inline constexpr int kKenoNumbers = 80;
inline constexpr int kKenoDrawn = 20;
inline constexpr int kKenoExtraPicks = 3;

// The one ticket configuration a keno game offers.
struct KenoTicket {
    std::string id, name, code;
    int minimumSpots = 2, maximumSpots = 10;
    // In the order the server lists them: not sorted.
    std::vector<int64_t> gameTokenBetCents, sweepTokenBetCents;

    const std::vector<int64_t>& BetLadder(Currency currency) const;
};

struct KenoGame {
    std::string id, code, name;
    KenoTicket ticket;
    // payouts[spots][k]: the multiplier of the bet for k + 1 hits on a ticket of that many
    // spots; entries 2 to 10. The same table for both currencies.
    std::vector<std::vector<double>> payouts;
    // The extra ball's multipliers by hits (0 to 3).
    std::vector<double> extraPayouts;
};

// nullptr when no keno game has that id (or code).
const KenoGame* FindKenoGame(const std::string& id);
const KenoGame* FindKenoGameByCode(const std::string& code);

// The expected return of a ticket of `spots` spots: the sum over the hit counts of their
// probability times their multiplier.
double KenoReturn(const KenoGame& game, int spots);

// The next draw as a test wants it.
struct ForcedDraw {
    std::vector<int> drawn;             // 20 distinct numbers; empty: drawn
    std::vector<std::string> features;  // feature codes to report ("EB", "CW")
    bool bigWin = false, megaWin = false;
    std::vector<int> extraDrawn;  // the extra ball's 3 numbers; empty: drawn
    int extraSize = 0;            // the extra ball's grid (10, 15, 20); 0: drawn
};

// "" when the forced draw is usable, else why not.
std::string CheckForcedDraw(const ForcedDraw& draw);

struct KenoSession {
    std::string id, playerKey, gameId;
    Currency currency = Currency::GameToken;
    int64_t expiryAtMs = 0;
    bool closed = false;
};

struct KenoFeatureWin {
    std::string id, name, code, playSessionId;
};

struct KenoDrawOutcome {
    std::vector<int> drawn, matching;
    int64_t betCents = 0, spotWinCents = 0, totalWinCents = 0, bigWinCents = 0, megaWinCents = 0;
    std::vector<KenoFeatureWin> features;
};

// One draw for a ticket that has been checked: 20 numbers (or the forced ones), the hits in
// draw order and what they pay.
// "CW" for ten of ten (then no big or mega win); "EB", with a new play session id, when the
// fireball hits and the round pays.
KenoDrawOutcome PlayDraw(const KenoGame& game, const std::vector<int>& spots, int64_t betCents,
                         Rng& rng, const ForcedDraw* forced,
                         const std::function<std::string()>& newPlaySessionId);
// The extra ball's numbers: 3 distinct ones from 1 to gridSize (or the forced ones).
std::vector<int> DrawExtra(int gridSize, Rng& rng, const std::vector<int>& forced);

// An extra-ball round a draw opened; it pays once.
struct KenoExtraPlay {
    std::string id, sessionId, playerKey, gameId;
    Currency currency = Currency::GameToken;
    int64_t betCents = 0;
    int gridSize = 20;
    std::vector<int> forcedDrawn;
    bool played = false;
};

// The server's keno state. Not thread-safe: the server serialises calls.
struct KenoPlay {
    explicit KenoPlay(uint64_t seed);  // 0 draws the seed from the OS

    Rng rng;
    std::unordered_map<std::string, KenoSession> sessions;      // by id
    std::unordered_map<std::string, KenoExtraPlay> extraPlays;  // by play session id
    std::deque<ForcedDraw> forced;                              // next first
};

}  // namespace devserver
