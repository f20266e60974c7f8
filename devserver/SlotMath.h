#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "devserver/SlotGames.h"

namespace devserver {

// Its output sequence is fixed by the standard, so a seed replays the same spins anywhere.
using Rng = std::mt19937_64;

// Uniform in [0, n), n > 0, without modulo bias.
uint64_t DrawBelow(Rng& rng, uint64_t n);

// grid[reel][row] holds a symbol index; rows top first, as the spin answer lists them.
using Grid = std::vector<std::vector<int>>;

std::vector<int> DrawStops(const SlotGame& game, Rng& rng);
// Row r of reel c shows strip position stops[c] + r, wrapping round.
Grid GridAt(const SlotGame& game, const std::vector<int>& stops);
// nullopt when the shape is not the game's or a code is none of its symbols.
std::optional<Grid> GridOfCodes(const SlotGame& game,
                                const std::vector<std::vector<std::string>>& codes);

struct LineWin {
    int index = 0;             // pay line
    int symbol = 0;            // the symbol paid; a run of wilds alone pays as the game's WILD
    int count = 0;             // symbols in a row from the leftmost reel
    std::vector<int> payLine;  // row per reel, -1 for the reels outside the run
    int64_t winCents = 0;
};

// Wilds stand in for regular symbols only; the line pays the higher of its leading wilds
// alone and the regular symbol they lead into.
std::optional<LineWin> EvaluateLine(const SlotGame& game, const Grid& grid, int lineIndex,
                                    int64_t betPerLineCents);
std::vector<LineWin> EvaluateLines(const SlotGame& game, const Grid& grid, int64_t betPerLineCents);

int CountSymbol(const Grid& grid, int symbol);
// The award for the scatters on the grid; more scatters than the table lists earn its last.
int FreeSpinsFor(const SlotGame& game, const Grid& grid);
std::vector<const BonusFeature*> TriggeredBonuses(const SlotGame& game, const Grid& grid,
                                                  int64_t lineWinCents);
bool JackpotReached(const JackpotTier& tier, int collected);

enum class WinSize { Normal, Big, Mega };
WinSize SizeOfWin(const SlotGame& game, int64_t winCents, int64_t totalBetCents);

int64_t TotalBetCents(const SlotGame& game, int64_t betPerLineCents);

// The next spin's outcome as a test wants it.
struct ForcedSpin {
    std::vector<std::vector<std::string>> grid;  // [reel][row] symbol codes; empty: drawn
    int freeSpins = 0;                           // above 0: awards this many
    // With bonus set (or bonusGiven, for false) the spin opens exactly these, in this order:
    // the game's first without codes, none for false. Else the grid decides, and a drawn one
    // has no feature symbols.
    bool bonusGiven = false;
    bool bonus = false;
    std::vector<std::string> bonusCodes;  // empty: the game's first bonus
    bool jackpot = false;
    std::string jackpotType;  // "STSJ"; empty: the game's first jackpot
};

// A drawn grid for a forced spin: the stops' symbols with every scatter, bonus, jackpot and
// multiplier symbol replaced by the next regular one along its strip, then the forced bonuses'
// symbols placed (each on its own reels, enough to open it), so the reels show what opens.
Grid ForcedGrid(const SlotGame& game, const std::vector<int>& stops, const ForcedSpin& spin);

// "" when the forced spin fits the game, else why not.
std::string CheckForcedSpin(const SlotGame& game, const ForcedSpin& spin);

// Pot amounts by jackpot code ("STSJGT"), both currencies.
using PotBook = std::map<std::string, int64_t>;
PotBook SeededPots(const SlotGame& game);

struct SlotSession {
    std::string id, playerKey, gameCode;
    Currency currency = Currency::GameToken;
    int64_t expiryAtMs = 0;
    bool closed = false;
    int freeSpinsLeft = 0;
    int64_t freeSpinBetCents = 0;           // the line bet of the spin that won them
    std::map<std::string, int> iconCounts;  // jackpot symbol id → collected so far
};

struct FeatureWin {
    const BonusFeature* bonus = nullptr;  // nullptr: the game's free spins
    int freeSpins = 0;
    std::string playSessionId;  // a bonus game's play session; "" for free spins
};

struct JackpotWin {
    const JackpotTier* tier = nullptr;
    std::string code;
    int64_t winCents = 0;
};

struct SpinOutcome {
    Grid grid;
    bool freeSpin = false;  // played from an award: nothing charged
    int64_t betPerLineCents = 0;
    int64_t totalBetCents = 0;
    int64_t chargedCents = 0;
    std::vector<LineWin> lines;
    int64_t lineWinCents = 0;
    std::vector<JackpotWin> jackpots;
    std::vector<FeatureWin> features;
    int64_t totalWinCents = 0;
    int64_t balanceCents = 0;  // after the bet was taken and the win paid
    int remainingFreeSpins = 0;
    WinSize size = WinSize::Normal;
};

// One spin of a session: takes the bet (none during free spins, which play at the bet that
// won them), pays the win and moves the session's free spins, jackpot counts and the pots.
// nullopt when the balance cannot cover the bet; then nothing has changed.
std::optional<SpinOutcome> PlaySpin(const SlotGame& game, SlotSession& session, PotBook& pots,
                                    int64_t balanceCents, int64_t betPerLineCents, Rng& rng,
                                    const ForcedSpin* forced,
                                    const std::function<std::string()>& newPlaySessionId);

// A bonus game a spin opened; its play session id is the feature's gameFeaturePlaySessionId.
struct BonusPlay {
    std::string id, sessionId, playerKey, gameCode, featureCode;
    Currency currency = Currency::GameToken;
    int64_t betPerLineCents = 0;
    int64_t createdAtMs = 0;
    bool closed = false;
    // The spin's count of the feature's symbol and its line win: a multiplier play has one
    // option per symbol and multiplies that win.
    int symbolCount = 0;
    int64_t lineWinCents = 0;
};

// The server's slot state. Not thread-safe: the server serialises calls.
struct SlotPlay {
    explicit SlotPlay(uint64_t seed);  // 0 draws the seed from the OS

    // Queues a forced outcome for the next spin of the game; "" or why it does not fit.
    std::string Force(const std::string& gameCode, ForcedSpin spin);
    PotBook& PotsOf(const SlotGame& game);

    Rng rng;
    std::unordered_map<std::string, SlotSession> sessions;  // by id
    std::unordered_map<std::string, BonusPlay> bonusPlays;  // by play session id
    std::map<std::string, PotBook> pots;                    // by game code
    std::map<std::string, std::deque<ForcedSpin>> forced;   // by game code, next first
};

}  // namespace devserver
