/*
 * Checks the slot engine's line evaluation, spin accounting, features, jackpots and forced spins
 * against small hand-built grids and seeded random draws. Grids are written as symbol codes
 * indexed by reel first and row second; GridOf converts them for the evaluators that take a Grid,
 * while ForcedGrid wraps them for a full spin through PlaySpin. Fixture carries the session, pots,
 * random generator and play id counter from one spin to the next, so the order of spins within a
 * test matters. The balance is not part of that state: each test passes it in and reads the new
 * one from the outcome. Expected amounts are whole cents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/SlotMath.h"
#include "devserver/State.h"

namespace {

using namespace devserver;

using Codes = std::vector<std::vector<std::string>>;

const SlotGame& Game(const char* code) {
    const SlotGame* game = FindSlotGameByCode(code);
    EXPECT_NE(game, nullptr) << code;
    return *game;
}

// Reels alternate between two low symbols, so no line wins on the filler alone.
Codes Filler(const SlotGame& game) {
    // The outer index is the reel and the inner one the row, so codes[c][r] is row r of reel c.
    // Tests that overwrite single cells rely on this order.
    Codes codes;
    for (int c = 0; c < game.columns; ++c) {
        codes.emplace_back(size_t(game.rows), c % 2 ? "L2" : "L1");
    }
    return codes;
}

// The middle row of a three-row game is pay line 0.
Codes MiddleRow(const std::vector<std::string>& middle) {
    // The grid takes its shape from HRNS whatever game it is later played on, so it fits only
    // games with the same number of reels and rows. Rows 0 and 2 keep the filler.
    Codes codes = Filler(*FindSlotGameByCode("HRNS"));
    for (size_t c = 0; c < middle.size(); ++c) codes[c][1] = middle[c];
    return codes;
}

// n copies of the code along the top row from the left, then the next row.
Codes WithSymbols(const SlotGame& game, const std::string& code, int n) {
    Codes codes = Filler(game);
    // The remainder picks the reel and the quotient the row: with five reels, i = 4 is the last
    // reel of row 0 and i = 5 is the first reel of row 1. n must not exceed reels times rows, as
    // the indexing is unchecked.
    for (int i = 0; i < n; ++i) codes[size_t(i) % codes.size()][size_t(i) / codes.size()] = code;
    return codes;
}

// A code list the game can't convert is recorded as a failure and yields an empty grid, so the
// calling test goes on rather than throwing on an empty optional.
Grid GridOf(const SlotGame& game, const Codes& codes) {
    auto grid = GridOfCodes(game, codes);
    EXPECT_TRUE(grid.has_value());
    return grid.value_or(Grid());
}

// State that has to survive between spins: free spins and collected symbols in the session, grown
// pots, and the generator's position. The fixed seed makes undirected spins repeatable, and a new
// Fixture starts all of it afresh.
struct Fixture {
    SlotSession session;
    PotBook pots;
    Rng rng{5};
    int ids = 0;

    explicit Fixture(const SlotGame& game, Currency currency = Currency::GameToken)
        : pots(SeededPots(game)) {
        session.currency = currency;
    }

    // Returns an empty optional when the spin is refused, for example when the balance doesn't
    // cover the total bet. The callback numbers play sessions from the pre-incremented counter, so
    // the first one opened on a fresh fixture is "play-1".
    std::optional<SpinOutcome> Spin(const SlotGame& game, int64_t balance, int64_t bet,
                                    const ForcedSpin* forced = nullptr) {
        return PlaySpin(game, session, pots, balance, bet, rng, forced,
                        [this] { return "play-" + std::to_string(++ids); });
    }
};

// The other fields keep their defaults. In particular bonusGiven stays unset, which lets the
// grid's own symbols decide which bonus opens.
ForcedSpin ForcedGrid(Codes grid) {
    ForcedSpin spin;
    spin.grid = std::move(grid);
    return spin;
}

TEST(SlotMath, LinesPayLeftToRightWithWildsStandingInForRegularSymbols) {
    const SlotGame& game = Game("HRNS");
    struct Case {
        std::vector<std::string> middle;
        const char* paid;  // nullptr: the line wins nothing
        int count;
    };
    // A line counts from the first reel and stops at the first symbol that doesn't match, so a
    // scatter in the middle leaves only two M1 and no win. Wilds take the identity of the first
    // regular symbol after them, unless the wilds alone pay more. They do not stand in for
    // JACKPOT.
    const Case cases[] = {
        {{"M1", "M1", "M1", "L2", "L3"}, "M1", 3},
        {{"M1", "WILD", "M1", "M1", "L3"}, "M1", 4},
        {{"WILD", "WILD", "M2", "M2", "M2"}, "M2", 5},
        {{"WILDMULTIPLIER", "M3", "M3", "L1", "L1"}, "M3", 3},
        {{"WILD", "WILDMULTIPLIER", "WILD", "L1", "L1"}, "L1", 5},
        // Three wilds alone pay more than four of the low symbol they lead into.
        {{"WILD", "WILD", "WILD", "L4", "L3"}, "WILD", 3},
        // Five of the top symbol pay more than the four wilds leading into it.
        {{"WILD", "WILD", "WILD", "WILD", "M1"}, "M1", 5},
        {{"M4", "M4", "M4", "M4", "M4"}, "M4", 5},
        {{"M1", "M1", "SCATTERFS", "M1", "M1"}, nullptr, 0},
        {{"SCATTERFS", "M1", "M1", "M1", "M1"}, nullptr, 0},
        {{"WILD", "WILD", "JACKPOT", "M1", "M1"}, nullptr, 0},
        {{"L1", "L1", "L2", "L2", "L2"}, nullptr, 0},
        {{"L2", "M1", "M1", "M1", "M1"}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.middle[0] + " " + c.middle[1] + " " + c.middle[2] + " " + c.middle[3] + " " +
                     c.middle[4]);
        auto win = EvaluateLine(game, GridOf(game, MiddleRow(c.middle)), 0, 10);
        if (!c.paid) {
            EXPECT_FALSE(win.has_value());
            continue;
        }
        ASSERT_TRUE(win.has_value());
        EXPECT_EQ(game.symbols[size_t(win->symbol)].code, c.paid);
        EXPECT_EQ(win->count, c.count);
        EXPECT_EQ(win->winCents, game.LinePayout(win->symbol, c.count) * 10);
        // The winning line holds a row index for each paying reel and -1 for the rest: a count of
        // 3 on the middle row gives 1, 1, 1, -1, -1.
        std::vector<int> payLine(5, -1);
        for (int i = 0; i < c.count; ++i) payLine[size_t(i)] = 1;
        EXPECT_EQ(win->payLine, payLine);
    }
}

TEST(SlotMath, EveryPayLineOfAFullGridWins) {
    const SlotGame& game = Game("PLOV");
    // Five reels of four rows, all one symbol, so each pay line runs the full five reels. The
    // reported payLine must then equal the table's line without any -1, and the wins must come in
    // table order.
    const Codes codes(5, std::vector<std::string>(4, "M2"));
    const auto wins = EvaluateLines(game, GridOf(game, codes), 5);
    ASSERT_EQ(wins.size(), game.payLines.size());
    for (size_t i = 0; i < wins.size(); ++i) {
        EXPECT_EQ(wins[i].index, int(i));
        EXPECT_EQ(wins[i].payLine, game.payLines[i]);
        EXPECT_EQ(wins[i].winCents, game.LinePayout(game.SymbolIndex("M2"), 5) * 5);
    }
}

TEST(SlotMath, ScattersAnywhereAwardFreeSpinsByCount) {
    const SlotGame& game = Game("HRNS");
    // Indexed by the number of scatters shown. The sixth scatter wraps to the second row of the
    // first reel, so this also covers two scatters on one reel, and the award stays at 20 beyond
    // five.
    const int expected[] = {0, 0, 0, 8, 12, 20, 20};
    for (int n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(FreeSpinsFor(game, GridOf(game, WithSymbols(game, "SCATTERFS", n))), expected[n]);
    }
}

TEST(SlotMath, PaidSpinTakesTheBetAndPaysTheWinInOneStep) {
    const SlotGame& game = Game("RJMR");
    Fixture fixture(game);
    const ForcedSpin forced = ForcedGrid(MiddleRow({"M1", "M1", "M1", "M1", "L2"}));
    // The stake is per line: 20 cents on 20 lines charges 400 in total.
    const int64_t bet = 20, totalBet = bet * 20;

    auto outcome = fixture.Spin(game, 10'000, bet, &forced);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->freeSpin);
    EXPECT_EQ(outcome->chargedCents, totalBet);
    EXPECT_GT(outcome->totalWinCents, 0);
    // Other pay lines may cross the same M1 symbols, so the total is compared with the sum of the
    // reported lines instead of one payout.
    int64_t lines = 0;
    for (const LineWin& line : outcome->lines) lines += line.winCents;
    EXPECT_EQ(outcome->totalWinCents, lines);
    EXPECT_EQ(outcome->balanceCents, 10'000 - totalBet + outcome->totalWinCents);

    // Exactly the total bet is enough; a cent less refuses and changes nothing.
    EXPECT_TRUE(fixture.Spin(game, totalBet, bet).has_value());
    // Copied after the accepted spin, which moves the generator on. Equality afterwards shows that
    // 399 cents against a 400 bet is refused before anything is drawn, so a refused request
    // doesn't shift later results.
    const Rng before = fixture.rng;
    EXPECT_FALSE(fixture.Spin(game, totalBet - 1, bet).has_value());
    EXPECT_EQ(fixture.rng, before);
}

TEST(SlotMath, FreeSpinsChargeNothingAndPlayAtTheBetThatWonThem) {
    const SlotGame& game = Game("HRNS");
    Fixture fixture(game);
    // Three scatters award 8 free spins. The triggering spin is itself paid, 50 cents on 20 lines,
    // and doesn't use up any of the 8.
    const ForcedSpin trigger = ForcedGrid(WithSymbols(game, "SCATTERFS", 3));
    auto won = fixture.Spin(game, 5'000, 50, &trigger);
    ASSERT_TRUE(won.has_value());
    ASSERT_EQ(won->features.size(), 1u);
    EXPECT_EQ(won->features[0].bonus, nullptr);
    EXPECT_EQ(won->features[0].freeSpins, 8);
    EXPECT_EQ(won->remainingFreeSpins, 8);
    EXPECT_EQ(won->chargedCents, 1'000);

    int64_t balance = won->balanceCents;
    int remaining = 8;
    // These spins are drawn, not forced, so more scatters can extend the run. The limit of 100
    // keeps the loop finite, and the assertion after it requires the free spins to have run out by
    // then.
    for (int spin = 0; spin < 100 && remaining > 0; ++spin) {
        // Neither an empty balance nor another line bet matters during free spins.
        const int64_t before = spin == 0 ? 0 : balance;
        auto free = fixture.Spin(game, before, 10);
        ASSERT_TRUE(free.has_value());
        EXPECT_TRUE(free->freeSpin);
        EXPECT_EQ(free->chargedCents, 0);
        EXPECT_EQ(free->betPerLineCents, 50);
        EXPECT_EQ(free->balanceCents, before + free->totalWinCents);
        // Each free spin uses one and adds what it wins: from 8 left, a spin without an award
        // leaves 7, and one that awards 8 more leaves 15.
        int awarded = 0;
        for (const FeatureWin& feature : free->features) awarded += feature.freeSpins;
        EXPECT_EQ(free->remainingFreeSpins, remaining - 1 + awarded);
        remaining = free->remainingFreeSpins;
        balance = free->balanceCents;
    }
    ASSERT_EQ(remaining, 0);
    // With none left, the requested line bet counts again: 10 cents on 20 lines charges 200, not
    // the 1'000 of the triggering bet.
    auto paid = fixture.Spin(game, balance, 10);
    ASSERT_TRUE(paid.has_value());
    EXPECT_FALSE(paid->freeSpin);
    EXPECT_EQ(paid->chargedCents, 200);
}

TEST(SlotMath, BonusSymbolsOpenABonusPlaySession) {
    struct Case {
        const char* game;
        Codes grid;
        const char* bonus;  // nullptr: none opens
    };
    const SlotGame& plover = Game("PLOV");
    const SlotGame& rajmora = Game("RJMR");
    const SlotGame& hornstead = Game("HRNS");
    // The multiplier wild opens its bonus only as part of a winning line. Here it completes three
    // M1 from the left.
    const Codes multiplierWin = MiddleRow({"M1", "M1", "WILDMULTIPLIER", "L2", "L3"});
    // The second reel shows nothing but L2 while the first shows only L1 and M1, so no line can
    // win whatever its path, and the multiplier wild on the third reel opens nothing.
    const Codes multiplierLoss = MiddleRow({"M1", "L2", "WILDMULTIPLIER", "L3", "M2"});
    const Case cases[] = {
        {"PLOV", WithSymbols(plover, "BONUS", 3), "PLOV_BONUS"},
        {"PLOV", WithSymbols(plover, "BONUS", 2), nullptr},
        {"RJMR", WithSymbols(rajmora, "B2", 3), "RJMR_DUEL"},
        {"HRNS", multiplierWin, "WILD_MULTIPLIER"},
        {"HRNS", multiplierLoss, nullptr},
        {"HRNS", WithSymbols(hornstead, "M1", 0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + (c.bonus ? c.bonus : "none"));
        const SlotGame& game = Game(c.game);
        Fixture fixture(game);
        const ForcedSpin forced = ForcedGrid(c.grid);
        auto outcome = fixture.Spin(game, 100'000, 10, &forced);
        ASSERT_TRUE(outcome.has_value());
        // The feature list mixes free spin awards, whose bonus pointer is null, with bonus games,
        // so only the latter are collected before counting. The pointers refer into
        // outcome->features, which outlives them here.
        std::vector<const FeatureWin*> bonuses;
        for (const FeatureWin& feature : outcome->features) {
            if (feature.bonus) bonuses.push_back(&feature);
        }
        if (!c.bonus) {
            EXPECT_TRUE(bonuses.empty());
            continue;
        }
        ASSERT_EQ(bonuses.size(), 1u);
        EXPECT_EQ(bonuses[0]->bonus->code, c.bonus);
        EXPECT_EQ(bonuses[0]->playSessionId, "play-1");
    }
}

TEST(SlotMath, WinSizeFollowsTheRatioToTheTotalBet) {
    const SlotGame& game = Game("RJMR");  // big from 10, mega from 25 times the bet
    struct Case {
        int64_t win, bet;
        WinSize size;
    };
    // Both thresholds are inclusive. On a bet of 200, 1'999 is 9.995 times and still Normal, 2'000
    // is exactly 10 and Big, and 5'000 is exactly 25 and Mega. A bet of zero has no ratio and must
    // come out as Normal.
    const Case cases[] = {{0, 200, WinSize::Normal},   {1'999, 200, WinSize::Normal},
                          {2'000, 200, WinSize::Big},  {4'999, 200, WinSize::Big},
                          {5'000, 200, WinSize::Mega}, {90'000, 200, WinSize::Mega},
                          {5'000, 0, WinSize::Normal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.win) + " on " + std::to_string(c.bet));
        EXPECT_EQ(SizeOfWin(game, c.win, c.bet), c.size);
    }
}

TEST(SlotMath, CollectedJackpotSymbolsWinTheGrownPotOnce) {
    const SlotGame& game = Game("HRNS");  // STSJ: more than 19 JACKPOT symbols
    Fixture fixture(game, Currency::SweepToken);
    // The session counts collected symbols by symbol id, not by the code used to write grids, so
    // the id has to be looked up first.
    const std::string symbolId = game.symbols[size_t(game.SymbolIndex("JACKPOT"))].id;
    const ForcedSpin three = ForcedGrid(WithSymbols(game, "JACKPOT", 3));
    int64_t balance = 100'000;
    // Six spins of three symbols collect 18, which is still short of the more than 19 required.
    // The seventh brings the count to 21 and triggers the win.
    for (int spin = 1; spin <= 6; ++spin) {
        auto outcome = fixture.Spin(game, balance, 5, &three);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_TRUE(outcome->jackpots.empty());
        EXPECT_EQ(fixture.session.iconCounts[symbolId], 3 * spin);
        balance = outcome->balanceCents;
    }
    // Every paid spin adds 1 % of its 1.00 bet to the pot of its own currency only.
    EXPECT_EQ(fixture.pots["STSJST"], 50 + 6);
    EXPECT_EQ(fixture.pots["STSJGT"], 1'000);

    // The winning spin adds its own cent before the pot is paid, hence 50 + 7 instead of 50 + 6.
    // Afterwards the pot returns to its seed of 50 and the count to zero, so the surplus over the
    // threshold isn't carried into the next round.
    auto win = fixture.Spin(game, balance, 5, &three);
    ASSERT_TRUE(win.has_value());
    ASSERT_EQ(win->jackpots.size(), 1u);
    EXPECT_EQ(win->jackpots[0].code, "STSJST");
    EXPECT_EQ(win->jackpots[0].winCents, 50 + 7);
    EXPECT_EQ(win->totalWinCents, 57);
    EXPECT_EQ(win->balanceCents, balance - 100 + win->totalWinCents);
    EXPECT_EQ(fixture.session.iconCounts[symbolId], 0);
    EXPECT_EQ(fixture.pots["STSJST"], 50);
}

TEST(SlotMath, ForcedOutcomesOverrideTheDraw) {
    const SlotGame& game = Game("DWQ");
    Fixture fixture(game);
    ForcedSpin forced;
    forced.freeSpins = 5;
    forced.bonus = true;
    forced.jackpot = true;
    // The type is named without a currency. The session's currency picks the actual pot, so a
    // GameToken session wins GRDJGT.
    forced.jackpotType = "GRDJ";
    auto outcome = fixture.Spin(game, 100'000, 20, &forced);
    ASSERT_TRUE(outcome.has_value());
    // Free spins come before the bonus in the list. No bonus code was named, so the game's
    // DWQ_BONUS is chosen.
    ASSERT_EQ(outcome->features.size(), 2u);
    EXPECT_EQ(outcome->features[0].freeSpins, 5);
    EXPECT_EQ(outcome->features[1].bonus->code, "DWQ_BONUS");
    EXPECT_EQ(outcome->remainingFreeSpins, 5);
    ASSERT_EQ(outcome->jackpots.size(), 1u);
    EXPECT_EQ(outcome->jackpots[0].code, "GRDJGT");
    // The total bet is 200, and its share of 5 per thousand adds 1 cent to the seed of 1'500
    // before the payout, making 1'501.
    EXPECT_EQ(outcome->jackpots[0].winCents, 1'500 + 200 * 5 / 1000);
}

TEST(SlotMath, ForcedSpinsThatDoNotFitTheGameAreRefused) {
    const SlotGame& hornstead = Game("HRNS");
    const SlotGame& zen = Game("ZNLU");
    // One reel short for HRNS, though each reel has the right number of rows.
    ForcedSpin shortGrid = ForcedGrid(Codes(4, std::vector<std::string>(3, "M1")));
    ForcedSpin unknownSymbol = ForcedGrid(MiddleRow({"M1", "M1", "B1", "M1", "M1"}));
    ForcedSpin negative;
    negative.freeSpins = -1;
    ForcedSpin unknownBonus;
    unknownBonus.bonus = true;
    // The first code belongs to HRNS and the second doesn't. One foreign code is enough to refuse
    // the whole request.
    unknownBonus.bonusCodes = {"WILD_MULTIPLIER", "PLOV_BONUS"};
    ForcedSpin noBonus;
    noBonus.bonus = true;
    ForcedSpin noJackpot;
    noJackpot.jackpot = true;
    ForcedSpin fits = ForcedGrid(MiddleRow({"M1", "M1", "WILD", "M1", "M1"}));
    fits.jackpot = true;
    fits.bonus = true;
    fits.bonusCodes = {"WILD_MULTIPLIER"};
    // The cases hold references, so the forced spins have to be named locals that live until the
    // loop is done.
    struct Case {
        const SlotGame& game;
        const ForcedSpin& spin;
        bool fits;
    };
    const Case cases[] = {{hornstead, shortGrid, false}, {hornstead, unknownSymbol, false},
                          {hornstead, negative, false},  {hornstead, unknownBonus, false},
                          {zen, noBonus, false},         {zen, noJackpot, false},
                          {hornstead, fits, true}};
    // The check reports a problem as a non-empty result, so empty means the spin fits.
    for (const Case& c : cases) EXPECT_EQ(CheckForcedSpin(c.game, c.spin).empty(), c.fits);

    // Force applies the same convention and also refuses an unknown game code. An accepted spin is
    // queued under its game's code, leaving exactly one entry for HRNS.
    SlotPlay play(1);
    EXPECT_FALSE(play.Force("NOPE", fits).empty());
    EXPECT_TRUE(play.Force("HRNS", fits).empty());
    EXPECT_EQ(play.forced["HRNS"].size(), 1u);
}

TEST(SlotMath, TheSameSeedPlaysTheSameReels) {
    const SlotGame& game = Game("HRNS");
    // The first two generators must each be drawn from once per round to stay in step. The third
    // may match them by chance on a single draw, so one difference within the 50 rounds is enough.
    Rng first(77), second(77), other(78);
    bool differs = false;
    for (int spin = 0; spin < 50; ++spin) {
        const std::vector<int> stops = DrawStops(game, first);
        EXPECT_EQ(stops, DrawStops(game, second));
        differs = differs || stops != DrawStops(game, other);
        const Grid grid = GridAt(game, stops);
        for (size_t c = 0; c < grid.size(); ++c) {
            ASSERT_EQ(grid[c].size(), 3u);
            const auto& strip = game.reels[c];
            // Rows follow the stop downwards and wrap at the end of the strip. On a strip of 40,
            // for instance, stop 39 puts index 41 % 40 = 1 in the third row.
            EXPECT_EQ(grid[c][2], strip[(size_t(stops[c]) + 2) % strip.size()]);
        }
    }
    EXPECT_TRUE(differs);
}

TEST(SlotMath, EveryLobbySlotHasConsistentTablesAndAPlayableReturn) {
    for (const GameInfo& info : Games()) {
        if (std::string(info.category) != "SLOT") continue;
        SCOPED_TRACE(info.code);
        const SlotGame* found = FindSlotGame(info.id);
        ASSERT_NE(found, nullptr);
        const SlotGame& game = *found;
        EXPECT_EQ(game.code, info.code);
        // The lobby's jackpot flag and the slot table are separate data and have to agree when
        // either is edited.
        EXPECT_EQ(!game.jackpots.empty(), info.containsJackPot);
        ASSERT_EQ(game.reels.size(), size_t(game.columns));
        // A pay line holds one row index per reel, so its length must equal the column count and
        // each entry must lie within the grid.
        for (const auto& line : game.payLines) {
            ASSERT_EQ(line.size(), size_t(game.columns));
            for (int row : line) EXPECT_TRUE(row >= 0 && row < game.rows);
        }

        // A long seeded session returns most of what it takes, and not more.
        Fixture fixture(game);
        const int64_t bet = game.gameTokenBetCents[2];
        // Free spins add nothing to the stake but their wins count, so the ratio includes the
        // value of the feature. The balance passed in is the same large amount each time, so no
        // spin is refused for lack of funds. As the seed is fixed, the ratio changes only when the
        // tables or the engine do.
        int64_t staked = 0, won = 0;
        for (int spin = 0; spin < 10'000; ++spin) {
            auto outcome = fixture.Spin(game, 1'000'000'000, bet);
            ASSERT_TRUE(outcome.has_value());
            staked += outcome->chargedCents;
            won += outcome->totalWinCents;
        }
        EXPECT_GT(double(won) / double(staked), 0.75);
        EXPECT_LT(double(won) / double(staked), 1.1);
    }
}

}  // namespace

namespace {

// Counts matching cells over the whole grid, regardless of pay lines.
int Count(const SlotGame& game, const Grid& grid, SymbolRole role) {
    int n = 0;
    for (const auto& reel : grid)
        for (int symbol : reel) n += game.symbols[size_t(symbol)].role == role;
    return n;
}

}  // namespace

// A forced spin on a drawn grid opens what it names and nothing the draw happens to add,
// whatever the seed: the demo's waits for a named bonus depend on it.
TEST(SlotMath, AForcedSpinOpensExactlyWhatItNamesWhateverTheDraw) {
    struct Case {
        const char* game;
        std::vector<std::string> bonuses;  // empty with bonus: the game's first
        bool bonus;
        int freeSpins;
        bool jackpot;
    };
    // The first two cases name the same bonuses in opposite order, because they must open in the
    // order given. The cases without a bonus check that drawn symbols can't open one.
    const Case cases[] = {
        {"RJMR", {"RJMR_WHEEL", "RJMR_DUEL"}, true, 0, false},
        {"RJMR", {"RJMR_DUEL", "RJMR_WHEEL"}, true, 0, false},
        {"RJMR", {}, true, 0, false},
        {"RJMR", {}, false, 0, false},
        {"HRNS", {}, false, 0, false},
        {"DWQ", {}, true, 5, true},
        {"DWQ", {}, false, 7, false},
    };
    for (const Case& c : cases) {
        const SlotGame& game = Game(c.game);
        // An empty list with bonus set stands for the game's first bonus, while bonus unset means
        // none may open.
        std::vector<std::string> expected = c.bonuses;
        if (c.bonus && expected.empty()) expected.push_back(game.bonuses.front().code);
        if (!c.bonus) expected.clear();
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            // A new fixture per seed keeps free spins and collected symbols left by one seed from
            // affecting the next. Reseeding replaces the fixture's default seed before anything is
            // drawn.
            Fixture fixture(game);
            fixture.rng.seed(seed);
            ForcedSpin forced;
            // Set even when bonus is false, which turns "no bonus" into an explicit request
            // instead of leaving the decision to the symbols.
            forced.bonusGiven = true;
            forced.bonus = c.bonus;
            forced.bonusCodes = c.bonuses;
            forced.freeSpins = c.freeSpins;
            forced.jackpot = c.jackpot;
            auto outcome = fixture.Spin(game, 1'000'000, 20, &forced);
            ASSERT_TRUE(outcome.has_value());
            std::vector<std::string> opened;
            int freeSpins = 0;
            for (const FeatureWin& feature : outcome->features) {
                if (feature.bonus)
                    opened.push_back(feature.bonus->code);
                else
                    freeSpins += feature.freeSpins;
            }
            ASSERT_EQ(opened, expected) << c.game << " seed " << seed;
            ASSERT_EQ(freeSpins, c.freeSpins) << c.game << " seed " << seed;
            ASSERT_EQ(outcome->jackpots.size(), c.jackpot ? 1u : 0u) << c.game << " seed " << seed;
            // The reels show the named bonuses' symbols and no other feature's.
            for (const BonusFeature& bonus : game.bonuses) {
                const bool named =
                    std::find(expected.begin(), expected.end(), bonus.code) != expected.end();
                // A named bonus must show at least its minimum number of symbols so that the
                // picture matches what opens. For the others even one symbol is too many.
                const int shown = CountSymbol(outcome->grid, bonus.symbol);
                if (named)
                    ASSERT_GE(shown, bonus.minCount) << bonus.code << " seed " << seed;
                else
                    ASSERT_EQ(shown, 0) << bonus.code << " seed " << seed;
            }
            // This holds even in the cases that force free spins or a jackpot: those awards come
            // from the request's fields and aren't drawn on the reels.
            ASSERT_EQ(Count(game, outcome->grid, SymbolRole::Scatter), 0) << c.game;
            ASSERT_EQ(Count(game, outcome->grid, SymbolRole::Jackpot), 0) << c.game;
        }
    }
}

TEST(SlotMath, AForcedGridStillDecidesItsOwnFeaturesUnlessTheBonusIsNamed) {
    const SlotGame& game = Game("RJMR");
    Fixture fixture(game);
    ForcedSpin byGrid = ForcedGrid(WithSymbols(game, "B2", 3));
    auto outcome = fixture.Spin(game, 1'000'000, 20, &byGrid);
    ASSERT_TRUE(outcome.has_value());
    ASSERT_EQ(outcome->features.size(), 1u);
    EXPECT_EQ(outcome->features[0].bonus->code, "RJMR_DUEL");

    ForcedSpin none = ForcedGrid(WithSymbols(game, "B2", 3));
    // The same three B2 symbols opened RJMR_DUEL above. Marking the bonus as given while leaving
    // it false overrides the grid, so nothing opens although the symbols are still there.
    none.bonusGiven = true;
    outcome = fixture.Spin(game, 1'000'000, 20, &none);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->features.empty());
}
