/*
 * Plays slot spins in whole cents, from the drawn reel stops to the paid win. PlaySpin is the path
 * through it: it checks the balance, draws the grid or takes a forced one, pays the lines, settles
 * the jackpots, lists the features opened and moves the session's free spins. The session and the
 * pot book are changed in place, while the balance is only passed in and handed back in the
 * outcome for the caller to store. SlotPlay keeps what lasts between spins: the generator, the
 * pots per game and the queued forced spins, which Force checks before it queues them.
 */
#include "devserver/SlotMath.h"

#include <algorithm>
#include <limits>

namespace devserver {

namespace {

bool IsWild(const SlotGame& game, int symbol) {
    const SymbolRole role = game.symbols[size_t(symbol)].role;
    return role == SymbolRole::Wild || role == SymbolRole::WildMultiplier;
}

bool IsRegular(const SlotGame& game, int symbol) {
    return game.symbols[size_t(symbol)].role == SymbolRole::Regular;
}

// The symbol whose pay table row pays a run of wilds alone. A multiplier wild does not qualify,
// and with -1 EvaluateLine pays nothing for wilds on their own.
int PlainWild(const SlotGame& game) {
    for (size_t i = 0; i < game.symbols.size(); ++i) {
        if (game.symbols[i].role == SymbolRole::Wild) return int(i);
    }
    return -1;
}

// random_device gives 32 bits a call, so two calls fill the 64-bit seed.
uint64_t OsSeed() {
    std::random_device device;
    return (uint64_t(device()) << 32) ^ device();
}

// Pots grow by their share of every paid bet, then a tier whose symbols the session has
// collected (or that a test forces) pays its pot and starts again from the seed.
std::vector<JackpotWin> SettleJackpots(const SlotGame& game, SlotSession& session, PotBook& pots,
                                       const Grid& grid, int64_t chargedCents,
                                       const ForcedSpin* forced) {
    // Points into game.jackpots, so the loop below can tell the forced tier by its address; it
    // stays null when no tier is forced.
    const JackpotTier* forcedTier = nullptr;
    if (forced && forced->jackpot && !game.jackpots.empty()) {
        forcedTier = forced->jackpotType.empty() ? &game.jackpots.front()
                                                 : game.FindJackpot(forced->jackpotType);
    }
    std::vector<JackpotWin> wins;
    for (const JackpotTier& tier : game.jackpots) {
        const std::string code = tier.Code(session.currency);
        int64_t& pot = pots[code];
        // Integer division drops the fraction: 250 cents at 10 per mille add 2 cents. A free spin
        // charges 0 and so adds nothing.
        pot += chargedCents * tier.contributionPerMille / 1000;
        // The count starts at 0 the first time the session meets the symbol. Free spins collect as
        // well, since this does not depend on the charge.
        int& collected = session.iconCounts[game.symbols[size_t(tier.symbol)].id];
        collected += CountSymbol(grid, tier.symbol);
        if (&tier != forcedTier && !JackpotReached(tier, collected)) continue;
        // The win must be recorded before the reset: pot refers to the book's entry, so the other
        // order would pay the seed. The amount paid includes this spin's own contribution.
        wins.push_back({&tier, code, pot});
        pot = tier.SeedCents(session.currency);
        collected = 0;
    }
    return wins;
}

// The bonuses a forced spin names, in its order.
std::vector<const BonusFeature*> ForcedBonuses(const SlotGame& game, const ForcedSpin& spin) {
    std::vector<const BonusFeature*> named;
    // An explicit "bonus false" ends here with an empty list, which is how a forced spin opens no
    // bonus.
    if (!spin.bonus || game.bonuses.empty()) return named;
    if (spin.bonusCodes.empty()) named.push_back(&game.bonuses.front());
    for (const std::string& code : spin.bonusCodes) {
        const BonusFeature* bonus = game.FindBonus(code);
        // A bonus opens once however often it is named: codes A, B, A give A, B.
        if (bonus && std::find(named.begin(), named.end(), bonus) == named.end())
            named.push_back(bonus);
    }
    return named;
}

// True for the symbols ForcedGrid has to clear away. A plain wild may stay because it only pays in
// lines.
bool OpensFeature(const SlotGame& game, int symbol) {
    const SymbolRole role = game.symbols[size_t(symbol)].role;
    return role != SymbolRole::Regular && role != SymbolRole::Wild;
}

// Free spins come first, then the bonuses. A forced count above 0 replaces the grid's award, while
// 0 leaves it to the scatters; the bonuses are forced separately. Each bonus takes one new play
// session id.
std::vector<FeatureWin> Features(const SlotGame& game, const Grid& grid, int64_t lineWinCents,
                                 const ForcedSpin* forced,
                                 const std::function<std::string()>& newPlaySessionId) {
    std::vector<FeatureWin> features;
    const int freeSpins =
        forced && forced->freeSpins > 0 ? forced->freeSpins : FreeSpinsFor(game, grid);
    if (freeSpins > 0) features.push_back({nullptr, freeSpins, {}});
    const std::vector<const BonusFeature*> bonuses =
        forced && (forced->bonus || forced->bonusGiven)
            ? ForcedBonuses(game, *forced)
            : TriggeredBonuses(game, grid, lineWinCents);
    for (const BonusFeature* bonus : bonuses) features.push_back({bonus, 0, newPlaySessionId()});
    return features;
}

}  // namespace

uint64_t DrawBelow(Rng& rng, uint64_t n) {
    // The largest multiple of n that the range allows; draws from there up are thrown away so that
    // each remainder is equally likely. For n = 10 the maximum ends in 5, so the limit lies 5
    // below it and the top six values are redrawn.
    const uint64_t limit =
        std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % n;
    uint64_t value = rng();
    while (value >= limit) value = rng();
    return value % n;
}

// Draws reel by reel from the first, so a change to this order changes what a given seed replays.
// A strip must not be empty, as its length is the divisor in DrawBelow.
std::vector<int> DrawStops(const SlotGame& game, Rng& rng) {
    std::vector<int> stops;
    for (const auto& strip : game.reels) stops.push_back(int(DrawBelow(rng, strip.size())));
    return stops;
}

Grid GridAt(const SlotGame& game, const std::vector<int>& stops) {
    Grid grid(size_t(game.columns));
    for (size_t c = 0; c < grid.size(); ++c) {
        const auto& strip = game.reels[c];
        for (int r = 0; r < game.rows; ++r) {
            // With a strip of 30 symbols, stop 29 and three rows, the reel shows positions 29, 0
            // and 1.
            grid[c].push_back(strip[(size_t(stops[c]) + size_t(r)) % strip.size()]);
        }
    }
    return grid;
}

std::optional<Grid> GridOfCodes(const SlotGame& game,
                                const std::vector<std::vector<std::string>>& codes) {
    if (codes.size() != size_t(game.columns)) return std::nullopt;
    Grid grid;
    for (const auto& reel : codes) {
        if (reel.size() != size_t(game.rows)) return std::nullopt;
        std::vector<int>& column = grid.emplace_back();
        for (const std::string& code : reel) {
            const int symbol = game.SymbolIndex(code);
            if (symbol < 0) return std::nullopt;
            column.push_back(symbol);
        }
    }
    return grid;
}

std::optional<LineWin> EvaluateLine(const SlotGame& game, const Grid& grid, int lineIndex,
                                    int64_t betPerLineCents) {
    const std::vector<int>& line = game.payLines[size_t(lineIndex)];
    const int columns = int(line.size());
    auto at = [&](int c) { return grid[size_t(c)][size_t(line[size_t(c)])]; };

    int wilds = 0;
    while (wilds < columns && IsWild(game, at(wilds))) ++wilds;
    const int wild = PlainWild(game);
    // The whole leading run is looked up under the plain wild, even if some of its symbols are
    // multiplier wilds.
    const int64_t wildPayout = wilds > 0 && wild >= 0 ? game.LinePayout(wild, wilds) : 0;

    int symbol = -1;
    int run = 0;
    // If the line is all wilds, or its first other symbol is a scatter, bonus or jackpot symbol,
    // there is no regular symbol to pay and only the wilds can win.
    if (wilds < columns && IsRegular(game, at(wilds))) {
        symbol = at(wilds);
        // The leading wilds count towards the regular run: wild, wild, A, A, B gives wilds = 2 and
        // run = 4.
        run = wilds;
        while (run < columns && (at(run) == symbol || IsWild(game, at(run)))) ++run;
    }
    const int64_t symbolPayout = symbol >= 0 ? game.LinePayout(symbol, run) : 0;

    LineWin win;
    win.index = lineIndex;
    // A tie goes to the regular symbol. If two wilds pay 50 and the run of four A pays 40, the
    // line pays the wilds with count 2; at 50 each it pays A with count 4.
    if (symbolPayout > 0 && symbolPayout >= wildPayout) {
        win.symbol = symbol;
        win.count = run;
        win.winCents = symbolPayout * betPerLineCents;
    } else if (wildPayout > 0) {
        win.symbol = wild;
        win.count = wilds;
        win.winCents = wildPayout * betPerLineCents;
    } else {
        return std::nullopt;
    }
    // A line of rows 1, 1, 0, 1, 2 won with count 3 becomes 1, 1, 0, -1, -1.
    for (int c = 0; c < columns; ++c) win.payLine.push_back(c < win.count ? line[size_t(c)] : -1);
    return win;
}

std::vector<LineWin> EvaluateLines(const SlotGame& game, const Grid& grid,
                                   int64_t betPerLineCents) {
    std::vector<LineWin> wins;
    for (size_t i = 0; i < game.payLines.size(); ++i) {
        if (auto win = EvaluateLine(game, grid, int(i), betPerLineCents)) {
            wins.push_back(std::move(*win));
        }
    }
    return wins;
}

int CountSymbol(const Grid& grid, int symbol) {
    int count = 0;
    for (const auto& reel : grid) count += int(std::count(reel.begin(), reel.end(), symbol));
    return count;
}

int FreeSpinsFor(const SlotGame& game, const Grid& grid) {
    const auto& awards = game.freeSpins.awards;
    // Must come before the lookup: size() - 1 on an empty table would wrap round to a huge index.
    if (awards.empty()) return 0;
    const size_t scatters = size_t(CountSymbol(grid, game.freeSpins.symbol));
    // With awards 0, 0, 0, 10, 15, three scatters earn 10, and six are cut to index 4 and earn 15.
    return awards[std::min(scatters, awards.size() - 1)];
}

// The pointers lead into game.bonuses, so the game must outlive the result.
std::vector<const BonusFeature*> TriggeredBonuses(const SlotGame& game, const Grid& grid,
                                                  int64_t lineWinCents) {
    std::vector<const BonusFeature*> triggered;
    for (const BonusFeature& bonus : game.bonuses) {
        if (CountSymbol(grid, bonus.symbol) >= bonus.minCount &&
            (!bonus.needsLineWin || lineWinCents > 0)) {
            triggered.push_back(&bonus);
        }
    }
    return triggered;
}

bool JackpotReached(const JackpotTier& tier, int collected) {
    // Any other operator means "at least". With iconAppears 5, GREATER_THAN needs 6 symbols and
    // the others need 5.
    return tier.op == "GREATER_THAN" ? collected > tier.iconAppears : collected >= tier.iconAppears;
}

WinSize SizeOfWin(const SlotGame& game, int64_t winCents, int64_t totalBetCents) {
    // Without this, a zero bet would make both thresholds 0 and rate even a win of 0 as mega.
    if (totalBetCents <= 0) return WinSize::Normal;
    // Mega is tested first because such a win passes the big test too. At the default ratios a bet
    // of 100 cents is big from 1000 and mega from 2500.
    if (winCents >= totalBetCents * game.megaWinRatio) return WinSize::Mega;
    if (winCents >= totalBetCents * game.bigWinRatio) return WinSize::Big;
    return WinSize::Normal;
}

int64_t TotalBetCents(const SlotGame& game, int64_t betPerLineCents) {
    // Each pay line is always played: 20 lines at 5 cents cost 100.
    return betPerLineCents * int64_t(game.payLines.size());
}

Grid ForcedGrid(const SlotGame& game, const std::vector<int>& stops, const ForcedSpin& spin) {
    Grid grid = GridAt(game, stops);
    for (size_t c = 0; c < grid.size(); ++c) {
        const auto& strip = game.reels[c];
        for (size_t r = 0; r < grid[c].size(); ++r) {
            if (!OpensFeature(game, grid[c][r])) continue;
            // A strip without a plain symbol keeps what it shows.
            for (size_t k = 1; k < strip.size(); ++k) {
                // Looks ahead from the cell's own strip position, wrapping round; k stops short of
                // the strip's length, so the search visits each other position once.
                const int next = strip[(size_t(stops[c]) + r + k) % strip.size()];
                if (game.symbols[size_t(next)].role == SymbolRole::Regular) {
                    grid[c][r] = next;
                    break;
                }
            }
        }
    }
    // Each bonus's symbols on the first reels, a row below the previous bonus's, so two never
    // take one cell while the grid has room.
    std::vector<std::vector<bool>> taken(grid.size());
    for (size_t c = 0; c < grid.size(); ++c) taken[c].assign(grid[c].size(), false);
    for (const BonusFeature* bonus : ForcedBonuses(game, spin)) {
        int placed = 0;
        for (size_t c = 0; c < grid.size() && placed < bonus->minCount; ++c) {
            for (size_t r = 0; r < grid[c].size(); ++r) {
                if (taken[c][r]) continue;
                grid[c][r] = bonus->symbol;
                taken[c][r] = true;
                ++placed;
                // One symbol per reel for each bonus: after the first free row it moves on to the
                // next reel, and a full reel is passed over without counting.
                break;
            }
        }
    }
    return grid;
}

// Force runs this before queuing, so that the names in a queued spin can be found when PlaySpin
// uses it.
std::string CheckForcedSpin(const SlotGame& game, const ForcedSpin& spin) {
    if (!spin.grid.empty() && !GridOfCodes(game, spin.grid)) {
        return "The grid must be " + std::to_string(game.columns) + " reels of " +
               std::to_string(game.rows) + " symbols of " + game.code;
    }
    if (spin.freeSpins < 0) return "Free spins must not be negative";
    if (spin.bonus && game.bonuses.empty()) return game.code + " has no bonus";
    for (const std::string& code : spin.bonusCodes) {
        if (!game.FindBonus(code)) return game.code + " has no bonus " + code;
    }
    if (spin.jackpot && (game.jackpots.empty() ||
                         (!spin.jackpotType.empty() && !game.FindJackpot(spin.jackpotType)))) {
        return game.code + " has no jackpot " + spin.jackpotType;
    }
    return {};
}

PotBook SeededPots(const SlotGame& game) {
    PotBook pots;
    for (const JackpotTier& tier : game.jackpots) {
        for (Currency currency : {Currency::GameToken, Currency::SweepToken}) {
            pots[tier.Code(currency)] = tier.SeedCents(currency);
        }
    }
    return pots;
}

std::optional<SpinOutcome> PlaySpin(const SlotGame& game, SlotSession& session, PotBook& pots,
                                    int64_t balanceCents, int64_t betPerLineCents, Rng& rng,
                                    const ForcedSpin* forced,
                                    const std::function<std::string()>& newPlaySessionId) {
    SpinOutcome outcome;
    // Read before anything changes the session, because the count is lowered and raised further
    // down.
    outcome.freeSpin = session.freeSpinsLeft > 0;
    outcome.betPerLineCents = outcome.freeSpin ? session.freeSpinBetCents : betPerLineCents;
    outcome.totalBetCents = TotalBetCents(game, outcome.betPerLineCents);
    outcome.chargedCents = outcome.freeSpin ? 0 : outcome.totalBetCents;
    // Leaves before the first draw and the first write, so a refused spin does not advance the
    // generator either.
    if (balanceCents < outcome.chargedCents) return std::nullopt;

    std::optional<Grid> forcedGrid;
    if (forced && !forced->grid.empty()) forcedGrid = GridOfCodes(game, forced->grid);
    if (forcedGrid)
        outcome.grid = std::move(*forcedGrid);
    else if (forced)
        outcome.grid = ForcedGrid(game, DrawStops(game, rng), *forced);
    else
        outcome.grid = GridAt(game, DrawStops(game, rng));

    // Lines come before features, since a bonus with needsLineWin depends on the line win.
    outcome.lines = EvaluateLines(game, outcome.grid, outcome.betPerLineCents);
    for (const LineWin& line : outcome.lines) outcome.lineWinCents += line.winCents;
    outcome.jackpots =
        SettleJackpots(game, session, pots, outcome.grid, outcome.chargedCents, forced);
    outcome.features = Features(game, outcome.grid, outcome.lineWinCents, forced, newPlaySessionId);

    // The spin being played is used up before new awards are added: with 3 left, an award of 10
    // leaves 12.
    if (outcome.freeSpin) --session.freeSpinsLeft;
    for (const FeatureWin& feature : outcome.features) {
        if (feature.freeSpins <= 0) continue;
        // Free spins won during free spins keep the bet of the paid spin that started them.
        if (!outcome.freeSpin) session.freeSpinBetCents = outcome.betPerLineCents;
        session.freeSpinsLeft += feature.freeSpins;
    }
    outcome.remainingFreeSpins = session.freeSpinsLeft;

    outcome.totalWinCents = outcome.lineWinCents;
    for (const JackpotWin& jackpot : outcome.jackpots) outcome.totalWinCents += jackpot.winCents;
    outcome.balanceCents = balanceCents - outcome.chargedCents + outcome.totalWinCents;
    // Rated on the line win alone, so a jackpot does not make a spin big or mega.
    outcome.size = SizeOfWin(game, outcome.lineWinCents, outcome.totalBetCents);
    return outcome;
}

// The XOR maps different seeds to different starting values, so nonzero seeds stay distinct.
SlotPlay::SlotPlay(uint64_t seed) : rng(seed ? seed ^ 0x9e3779b97f4a7c15ull : OsSeed()) {}

std::string SlotPlay::Force(const std::string& gameCode, ForcedSpin spin) {
    const SlotGame* game = FindSlotGameByCode(gameCode);
    if (!game) return "No slot game " + gameCode;
    std::string problem = CheckForcedSpin(*game, spin);
    if (problem.empty()) forced[gameCode].push_back(std::move(spin));
    return problem;
}

// Seeds a game's pots on first use and returns the same book from then on. The reference stays
// valid when other games are added, because map entries do not move.
PotBook& SlotPlay::PotsOf(const SlotGame& game) {
    auto it = pots.find(game.code);
    if (it == pots.end()) it = pots.emplace(game.code, SeededPots(game)).first;
    return it->second;
}

}  // namespace devserver
