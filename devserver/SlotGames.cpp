/*
 * Builds the fixed catalogue of slot games (symbols, reel strips, pay tables, bonuses, jackpots,
 * bet ladders, rule texts) and answers lookups on it. A game starts in NewGame, gets its symbols,
 * and then the other Add and Set helpers attach reels, pays, rules and features that refer to
 * symbols by index, so the symbols must come first. MakeSlotGames gathers the hand-written games
 * and the table-driven ones made by BonusSlot. AllSlotGames runs it once, on first use, and keeps
 * the result for the life of the program. The public finders hand out pointers into that one
 * constant list.
 */
#include "devserver/SlotGames.h"

#include <stdexcept>
#include <utility>

#include "devserver/SlotMath.h"
#include "devserver/State.h"

namespace devserver {

namespace {

using Counts = std::initializer_list<std::pair<const char*, int>>;
using Lines = std::vector<std::vector<int>>;

// rows 0 (top) to 2, one entry per reel
const Lines kLines5x3 = {
    {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
    {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 1, 1, 1, 0},
    {2, 1, 1, 1, 2}, {1, 0, 1, 0, 1}, {1, 2, 1, 2, 1}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2},
    {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2}, {0, 2, 0, 2, 0},
};

// 25 lines for four-row games: the entries run from 0 to 3, so this table fits only a grid with
// rows = 4.
const Lines kLines5x4 = {
    {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {3, 3, 3, 3, 3}, {0, 1, 2, 1, 0},
    {3, 2, 1, 2, 3}, {1, 2, 3, 2, 1}, {2, 1, 0, 1, 2}, {0, 1, 0, 1, 0}, {3, 2, 3, 2, 3},
    {1, 0, 1, 0, 1}, {2, 3, 2, 3, 2}, {0, 0, 1, 2, 3}, {3, 3, 2, 1, 0}, {1, 2, 2, 2, 1},
    {2, 1, 1, 1, 2}, {0, 1, 1, 1, 0}, {3, 2, 2, 2, 3}, {1, 1, 0, 1, 1}, {2, 2, 3, 2, 2},
    {0, 0, 1, 0, 0}, {3, 3, 2, 3, 3}, {1, 0, 0, 0, 1}, {2, 3, 3, 3, 2}, {1, 2, 1, 2, 1},
};

// Three entries per line, for three-reel games: the three straight rows and the two diagonals.
const Lines kLines3x3 = {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}, {2, 1, 0}};

// Base strip of the five-reel games: 34 stops, with the better-paying symbols rarer. A reel's
// specials come on top, so a strip with one WILD and one SCATTER has 36 stops and each M1 covers 2
// of them. Changing a count here shifts the odds of every five-reel game at once.
constexpr Counts kRegular5 = {{"M1", 2}, {"M2", 3}, {"M3", 3}, {"M4", 4},
                              {"L1", 5}, {"L2", 5}, {"L3", 6}, {"L4", 6}};

// Default line bets in cents, smallest first, copied into each game by NewGame. With 20 lines the
// lowest total bet is 20 * 10 = 200 game token cents, or 20 * 1 = 20 sweep token cents. Games with
// fewer lines replace these ladders.
const std::vector<int64_t> kGameTokenLadder = {10, 20, 50, 100, 200, 500};
const std::vector<int64_t> kSweepTokenLadder = {1, 2, 5, 10, 25};

// Returns string literals, so the pointer outlives the code argument. The code matters only for
// scatters, where SCATTERFS keeps an icon of its own and any other scatter code shares SCATTER.
const char* IconName(SymbolRole role, std::string_view code) {
    switch (role) {
        case SymbolRole::Regular:
            return "NORMAL";
        case SymbolRole::Wild:
            return "WILD";
        case SymbolRole::WildMultiplier:
            return "WILDMULTIPLIER";
        case SymbolRole::Scatter:
            return code == "SCATTERFS" ? "SCATTERFS" : "SCATTER";
        case SymbolRole::Bonus:
            return "BONUS";
        case SymbolRole::Jackpot:
            return "JACKPOT";
    }
    // Reached only by a value outside the listed roles. With no default label in the switch,
    // compilers can warn when a new role has no case.
    return "NORMAL";
}

// Creates the shell of a game: identity, grid, lines, default ladders and general rules. Each pay
// line needs one entry per column, with rows below the given row count; nothing here checks that.
// Symbols, reels and pays are still empty on return.
SlotGame NewGame(std::string_view code, int rows, int columns, const Lines& lines) {
    SlotGame game;
    // The id comes from the lobby's list, so a slot and its lobby entry share one id. The loop
    // doesn't stop at a match: if a code were listed twice, the last entry would win.
    for (const GameInfo& info : Games()) {
        if (info.code == code) game.id = info.id;
    }
    // A slot whose code the lobby doesn't list stops the whole catalogue from being built, so a
    // new slot needs its entry in Games() too.
    if (game.id.empty()) throw std::logic_error("no lobby game " + std::string(code));
    game.code = code;
    game.rows = rows;
    game.columns = columns;
    game.payLines = lines;
    game.gameTokenBetCents = kGameTokenLadder;
    game.sweepTokenBetCents = kSweepTokenLadder;
    game.generalRules =
        "Wins pay left to right on adjacent reels from the leftmost reel. WILD stands in for "
        "every symbol but the special ones. The highest win of each line is paid.";
    return game;
}

// Appends the symbol, and its position in game.symbols becomes the index that strips, pay rows,
// rules, bonuses and jackpots store. Inserting or reordering symbols after those are added would
// make them point at the wrong symbol. The id joins both codes, as in HRNS_WILD.
void AddSymbol(SlotGame& game, std::string code, SymbolRole role) {
    SlotSymbol symbol;
    symbol.id = game.code + "_" + code;
    symbol.role = role;
    symbol.iconType = role == SymbolRole::Regular ? "REGULAR" : "SPECIAL";
    symbol.iconName = IconName(role, code);
    // Moved last, because the id and the icon name above still read the code.
    symbol.code = std::move(code);
    game.symbols.push_back(std::move(symbol));
}

void AddSymbols(SlotGame& game, std::initializer_list<std::pair<const char*, SymbolRole>> list) {
    for (const auto& [code, role] : list) AddSymbol(game, code, role);
}

// "M1".."Mn" pay more than "L1".."Ln"; the info panel groups the pay table by that letter.
void AddRegularSymbols(SlotGame& game, int high, int low) {
    for (int i = 1; i <= high; ++i) AddSymbol(game, "M" + std::to_string(i), SymbolRole::Regular);
    for (int i = 1; i <= low; ++i) AddSymbol(game, "L" + std::to_string(i), SymbolRole::Regular);
}

// Turns a code into its index and throws on an unknown one, so a typo in a reel, pay row, rule,
// bonus or jackpot shows up when the catalogue is built and not as a stray -1 in the data.
int Symbol(const SlotGame& game, std::string_view code) {
    const int index = game.SymbolIndex(code);
    if (index < 0) {
        throw std::logic_error("slot game " + game.code + " has no symbol " + std::string(code));
    }
    return index;
}

// The strip holds each symbol as often as counted, in an order fixed per game and reel so
// that equal symbols rarely stand together.
void AddReel(SlotGame& game, Counts regular, Counts special) {
    std::vector<int> strip;
    // Fills the strip in blocks of equal symbols, regular ones first. This starting order feeds
    // the shuffle below, so reordering the entries of a count list gives a different strip even
    // though the counts stay the same.
    for (Counts counts : {regular, special}) {
        for (const auto& [code, count] : counts)
            strip.insert(strip.end(), size_t(count), Symbol(game, code));
    }
    // The seed starts from the number of reels already added and then mixes in the game code.
    // Reels with equal counts, such as the second and fourth of HRNS, thus start from different
    // seeds, while each run of the program rebuilds the same strips. Changing the order of the
    // AddReel calls or the code changes the strips.
    uint64_t seed = game.reels.size();
    for (char c : game.code) seed = seed * 131 + uint64_t(c);
    Rng rng(seed);
    // Fisher-Yates shuffle from the back: with 35 stops, i runs from 35 down to 2 and each step
    // settles position i - 1. Empty and one-symbol strips skip the loop.
    for (size_t i = strip.size(); i > 1; --i) std::swap(strip[i - 1], strip[DrawBelow(rng, i)]);
    game.reels.push_back(std::move(strip));
}

// The position in a payout list stands for the run length: payouts[n - 1] is the pay for n in a
// row, which is how LinePayout reads it. That is why the lists open with zeros for runs of one and
// two.
void AddPays(SlotGame& game,
             std::initializer_list<std::pair<const char*, std::vector<int64_t>>> rows) {
    for (const auto& [code, payouts] : rows) game.payTable.push_back({Symbol(game, code), payouts});
}

void AddRules(SlotGame& game, std::initializer_list<std::pair<const char*, const char*>> rules) {
    for (const auto& [code, text] : rules) game.rules.push_back({Symbol(game, code), text});
}

// "a, b or c": the words of a rule text.
std::string Alternatives(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        // Puts " or " before the last value and ", " before those between: {8, 12, 20} gives "8,
        // 12 or 20", {5} gives "5", and an empty list gives an empty text.
        if (i > 0) text += i + 1 == values.size() ? " or " : ", ";
        text += std::to_string(values[i]);
    }
    return text;
}

// awards[n]: free spins for n scatters anywhere.
void SetFreeSpins(SlotGame& game, const char* scatter, std::vector<int> awards) {
    // Lists the scatter counts that award something, next to their awards, for the rule text. {0,
    // 0, 0, 8, 12, 20} gives counts {3, 4, 5} and spins {8, 12, 20}, so the text reads "3, 4 or 5
    // anywhere award 8, 12 or 20 free spins." This has to happen before awards is moved into
    // game.freeSpins.
    std::vector<int> counts, spins;
    for (size_t n = 0; n < awards.size(); ++n) {
        if (awards[n] > 0) counts.push_back(int(n)), spins.push_back(awards[n]);
    }
    game.freeSpins = {game.code + "_FS", "FREE_SPINS", "Free Spins", Symbol(game, scatter),
                      std::move(awards)};
    game.rules.push_back({game.freeSpins.symbol, Alternatives(counts) + " anywhere award " +
                                                     Alternatives(spins) + " free spins."});
}

// The id puts the game code in front of the bonus code, so RJMR_WHEEL in game RJMR gets the id
// RJMR_RJMR_WHEEL. FindBonus matches the plain code, not this id. needsLineWin stays false unless
// the bonus also depends on a winning line.
void AddBonus(SlotGame& game, const char* code, const char* name, const char* symbol, int minCount,
              bool needsLineWin = false) {
    game.bonuses.push_back(
        {game.code + "_" + code, code, name, Symbol(game, symbol), minCount, needsLineWin});
}

// Adds the pot together with its rule text. The comparison is strict: iconAppears = 19 means "more
// than 19", so the 20th symbol is the first to meet it. Text and tier are built from the same
// number and can't drift apart.
void AddJackpot(SlotGame& game, const char* type, const char* symbol, int iconAppears,
                int64_t seedGameTokenCents, int64_t seedSweepTokenCents, int contributionPerMille) {
    const int index = Symbol(game, symbol);
    game.jackpots.push_back({type, index, "GREATER_THAN", iconAppears, seedGameTokenCents,
                             seedSweepTokenCents, contributionPerMille});
    game.rules.push_back({index, "Collect more than " + std::to_string(iconAppears) +
                                     " in one game session to win the " + type + " pot."});
    // Set again by each call with the same text, so a game with two pots still shows it once.
    game.jackpotRules =
        "Jackpot symbols collected in one game session win their pots; every bet "
        "adds to the pots of its currency.";
}

// The five-reel games share one pay table, for 3 to 5 in a row, each game at its own scale
// (percent) to make up for how often its strips line up.
void AddFiveReelPays(SlotGame& game, int64_t percent) {
    AddPays(game, {{"WILD", {0, 0, 30, 150, 750}},
                   {"M1", {0, 0, 25, 100, 500}},
                   {"M2", {0, 0, 20, 75, 250}},
                   {"M3", {0, 0, 15, 50, 150}},
                   {"M4", {0, 0, 10, 30, 100}},
                   {"L1", {0, 0, 5, 20, 60}},
                   {"L2", {0, 0, 5, 15, 50}},
                   {"L3", {0, 0, 3, 10, 40}},
                   {"L4", {0, 0, 3, 10, 30}}});
    // Rescales every row in the table, not just the nine added above. Calling this twice, or after
    // adding other rows, would scale those rows as well.
    for (PayTableRow& row : game.payTable) {
        // Adding 50 before the division rounds to the nearest whole number. At 340 percent M1 for
        // three is (25 * 340 + 50) / 100 = 85, and L3 for three is 1070 / 100 = 10. At 450 percent
        // L3's 13.5 becomes 14.
        for (int64_t& payout : row.payouts) payout = (payout * percent + 50) / 100;
    }
}

SlotGame Hornstead() {
    SlotGame game = NewGame("HRNS", 3, 5, kLines5x3);
    AddRegularSymbols(game, 4, 4);
    AddSymbols(game, {{"WILD", SymbolRole::Wild},
                      {"WILDMULTIPLIER", SymbolRole::WildMultiplier},
                      {"SCATTERFS", SymbolRole::Scatter},
                      {"JACKPOT", SymbolRole::Jackpot}});
    AddReel(game, kRegular5, {{"SCATTERFS", 1}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTERFS", 1}, {"JACKPOT", 1}});
    // WILDMULTIPLIER appears on this middle reel only, once in 38 stops, so the feature added
    // below needs a count of just 1.
    AddReel(game, kRegular5,
            {{"WILD", 1}, {"WILDMULTIPLIER", 1}, {"SCATTERFS", 1}, {"JACKPOT", 1}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTERFS", 1}, {"JACKPOT", 1}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTERFS", 1}});
    AddFiveReelPays(game, 340);
    AddRules(game, {{"WILD", "Stands in for every symbol but SCATTERFS and JACKPOT."},
                    {"WILDMULTIPLIER", "A wild that multiplies the win of a winning spin."}});
    SetFreeSpins(game, "SCATTERFS", {0, 0, 0, 8, 12, 20});
    // The one bonus in the catalogue with needsLineWin set: landing the symbol isn't enough, the
    // spin must also win.
    AddBonus(game, "WILD_MULTIPLIER", "Wild Multiplier", "WILDMULTIPLIER", 1, true);
    // The symbol is on reels 2, 3 and 4 only, one per strip.
    AddJackpot(game, "STSJ", "JACKPOT", 19, 1'000, 50, 10);
    game.bonusGameRules = "A winning spin with WILDMULTIPLIER symbols multiplies its win.";
    return game;
}

SlotGame Rajmora() {
    SlotGame game = NewGame("RJMR", 3, 5, kLines5x3);
    AddRegularSymbols(game, 4, 4);
    AddSymbols(game, {{"WILD", SymbolRole::Wild},
                      {"SCATTER", SymbolRole::Scatter},
                      {"B1", SymbolRole::Bonus},
                      {"B2", SymbolRole::Bonus},
                      {"B3", SymbolRole::Bonus}});
    // The three bonus symbols go on reels 1, 3 and 5 only, as the rule texts below say. Moving
    // them to other reels means changing those texts too.
    AddReel(game, kRegular5, {{"SCATTER", 1}, {"B1", 2}, {"B2", 2}, {"B3", 2}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}, {"B1", 2}, {"B2", 2}, {"B3", 2}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}, {"B1", 2}, {"B2", 2}, {"B3", 2}});
    AddFiveReelPays(game, 540);
    AddRules(game, {{"WILD", "Stands in for every symbol but SCATTER and the bonus symbols."},
                    {"B1", "3 on reels 1, 3 and 5 open the wheel bonus."},
                    {"B2", "3 on reels 1, 3 and 5 open the duel bonus."},
                    {"B3", "3 on reels 1, 3 and 5 open the pick bonus."}});
    SetFreeSpins(game, "SCATTER", {0, 0, 0, 8, 12, 20});
    AddBonus(game, "RJMR_WHEEL", "Fortune Wheel", "B1", 3);
    AddBonus(game, "RJMR_DUEL", "Duel", "B2", 3);
    AddBonus(game, "RJMR_PICK", "Pick", "B3", 3);
    game.bonusGameRules = "Each bonus symbol opens its own bonus game.";
    return game;
}

SlotGame Plover() {
    // Four rows need the 5x4 line table. Its 25 lines at the lowest line bet of 10 make a lowest
    // total bet of 250 game token cents.
    SlotGame game = NewGame("PLOV", 4, 5, kLines5x4);
    AddRegularSymbols(game, 4, 4);
    AddSymbols(game, {{"WILD", SymbolRole::Wild},
                      {"SCATTER", SymbolRole::Scatter},
                      {"BONUS", SymbolRole::Bonus}});
    AddReel(game, kRegular5, {{"SCATTER", 1}, {"BONUS", 2}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}, {"BONUS", 2}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}, {"BONUS", 2}});
    AddFiveReelPays(game, 420);
    AddRules(game, {{"WILD", "Stands in for every symbol but SCATTER and BONUS."},
                    {"BONUS", "3 on reels 1, 3 and 5 open the bonus game."}});
    SetFreeSpins(game, "SCATTER", {0, 0, 0, 6, 10, 15});
    AddBonus(game, "PLOV_BONUS", "Plover Bonus", "BONUS", 3);
    game.bonusGameRules = "3 BONUS symbols open the bonus game.";
    return game;
}

SlotGame DragonWheel() {
    // Takes the first ten lines of the shared table, so reordering or inserting among those ten
    // also changes this game.
    SlotGame game = NewGame("DWQ", 3, 5, Lines(kLines5x3.begin(), kLines5x3.begin() + 10));
    AddRegularSymbols(game, 4, 4);
    AddSymbols(game, {{"WILD", SymbolRole::Wild},
                      {"SCATTER", SymbolRole::Scatter},
                      {"BONUS", SymbolRole::Bonus},
                      {"JACKPOT", SymbolRole::Jackpot},
                      {"GRAND", SymbolRole::Jackpot}});
    AddReel(game, kRegular5, {{"SCATTER", 1}, {"BONUS", 2}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}, {"JACKPOT", 1}});
    // GRAND sits on this reel alone, while JACKPOT is on the reels either side of it. The two
    // codes are separate symbols because each one fills its own pot below.
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}, {"BONUS", 2}, {"GRAND", 1}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}, {"JACKPOT", 1}});
    AddReel(game, kRegular5, {{"WILD", 1}, {"SCATTER", 1}, {"BONUS", 2}});
    AddFiveReelPays(game, 450);
    AddRules(game, {{"WILD", "Stands in for every symbol but the special ones."},
                    {"BONUS", "3 on reels 1, 3 and 5 open the bonus game."}});
    SetFreeSpins(game, "SCATTER", {0, 0, 0, 8, 12, 20});
    AddBonus(game, "DWQ_BONUS", "Dragon Bonus", "BONUS", 3);
    AddJackpot(game, "STSJ", "JACKPOT", 14, 500, 25, 10);
    AddJackpot(game, "GRDJ", "GRAND", 9, 1'500, 75, 5);
    game.bonusGameRules = "3 BONUS symbols open the bonus game.";
    // Ten lines only: a higher line bet keeps the lowest total bet near the other games'.
    game.gameTokenBetCents = {20, 50, 100, 200, 500, 1000};
    // 10 lines * 2 = 20 cents as the lowest total, the same as 20 lines at the default 1.
    game.sweepTokenBetCents = {2, 5, 10, 20, 50};
    return game;
}

SlotGame ZenLucky() {
    SlotGame game = NewGame("ZNLU", 3, 3, kLines3x3);
    AddRegularSymbols(game, 3, 3);
    AddSymbols(game, {{"WILD", SymbolRole::Wild}, {"SCATTER", SymbolRole::Scatter}});
    // An initializer_list only refers to its array and doesn't own it. Making it static gives that
    // array static storage, which a constexpr list needs here. The counts add up to 27 stops
    // before specials.
    static constexpr Counts regular = {{"M1", 2}, {"M2", 3}, {"M3", 4},
                                       {"L1", 5}, {"L2", 6}, {"L3", 7}};
    AddReel(game, regular, {{"SCATTER", 1}});
    AddReel(game, regular, {{"WILD", 1}, {"SCATTER", 2}});
    AddReel(game, regular, {{"SCATTER", 1}});
    // Three reels, so three payouts per row. These numbers are final, as this game doesn't go
    // through the percentage scaling of the five-reel games.
    AddPays(game, {{"WILD", {0, 0, 220}},
                   {"M1", {0, 0, 130}},
                   {"M2", {0, 0, 90}},
                   {"M3", {0, 0, 55}},
                   {"L1", {0, 0, 22}},
                   {"L2", {0, 0, 18}},
                   {"L3", {0, 0, 11}}});
    AddRules(game, {{"WILD", "Stands in for every symbol but SCATTER."}});
    SetFreeSpins(game, "SCATTER", {0, 0, 0, 5});
    // Five lines only: a higher line bet keeps the lowest total bet near the other games'.
    game.gameTokenBetCents = {50, 100, 200, 500, 1000};
    // 5 lines * 5 = 25 cents as the lowest total, close to the 20 of the 20-line games.
    game.sweepTokenBetCents = {5, 10, 20, 50};
    return game;
}

// A five-reel slot whose three or more BONUS symbols open its one bonus game.
SlotGame BonusSlot(const char* code, const char* bonusCode, const char* bonusName,
                   const char* symbolRule, const char* rules) {
    SlotGame game = NewGame(code, 3, 5, kLines5x3);
    AddRegularSymbols(game, 4, 4);
    AddSymbols(game, {{"WILD", SymbolRole::Wild}, {"BONUS", SymbolRole::Bonus}});
    AddReel(game, kRegular5, {{"BONUS", 1}});
    // The first reel, added above, has no WILD, as in the other games. A line paid from the left
    // therefore starts with a real symbol, and wilds can only extend it. These slots get no
    // scatter, free spins or jackpot.
    for (int reel = 1; reel < 5; ++reel) AddReel(game, kRegular5, {{"WILD", 1}, {"BONUS", 1}});
    AddFiveReelPays(game, 380);
    AddRules(game, {{"WILD", "Stands in for every symbol but BONUS."}, {"BONUS", symbolRule}});
    AddBonus(game, bonusCode, bonusName, "BONUS", 3);
    game.bonusGameRules = rules;
    return game;
}

std::vector<SlotGame> MakeSlotGames() {
    std::vector<SlotGame> games = {
        Hornstead(),
        Rajmora(),
        Plover(),
        DragonWheel(),
        ZenLucky(),
        BonusSlot("VLTX", "VLTX_LOCKER", "Vaultrix Locker",
                  "3 or more anywhere open the locker bonus.",
                  "3 or more BONUS symbols open the vault: pick lockers to reveal the prize.")};
    // The first collection's slots: code, bonus code, bonus name, what the bonus is.
    const char* const bonusSlots[][4] = {
        {"BRMV", "BRMV_WHEEL", "Brimvale Wheel", "spin the wheel"},
        {"SLTR", "SLTR_BUCKET", "Saltrove Buckets", "toss the rings"},
        {"RNGM", "RNGM_CARDS", "Ringmora Cards", "call the magician"},
        {"MDWK", "MDWK_HENS", "Meadowick Hens", "wake the hens"},
        {"DPMW", "DPMW_SHELLS", "Deepmaw Shells", "open the shells"},
        {"HVRA", "HVRA_COMB", "Hivora Comb", "open the comb"},
        {"QLLN", "QLLN_DOORS", "Quillon Doors", "open the doors"},
        {"GRVL", "GRVL_BOXES", "Grovelin Boxes", "open the boxes"},
        {"LMFS", "LMFS_DRINKS", "Lumfest Drinks", "start the party"},
    };
    // The fourth column here is only a phrase that both texts are built around: "spin the wheel"
    // gives "3 or more anywhere spin the wheel." The texts are named strings so that their c_str()
    // pointers stay valid during the call.
    for (const auto& slot : bonusSlots) {
        const std::string symbolRule = std::string("3 or more anywhere ") + slot[3] + ".";
        const std::string rules = std::string("3 or more BONUS symbols ") + slot[3] + ".";
        games.push_back(BonusSlot(slot[0], slot[1], slot[2], symbolRule.c_str(), rules.c_str()));
    }
    // The second and third collections' slots.
    const char* const laterCollections[][4] = {
        {"PWMT", "PWMT_DIG", "Pawmont Dig", "3 or more BONUS symbols: dig the yard."},
        {"FRZL", "FRZL_KNIFE", "Fruzzle Knife", "3 or more BONUS symbols: slice fruit."},
        {"HWLR", "HWLR_CATCH", "Howlridge Catch",
         "3 or more BONUS symbols: catch the falling coins."},
        {"RLCN", "RLCN_PATTERN", "Railcoin Pattern",
         "3 or more BONUS symbols: repeat the lockers' pattern."},
        {"GLNT", "GLNT_DIG", "Glintmere Dig", "3 or more BONUS symbols: dig for gems."},
        {"FNGM", "FNGM_COFFIN", "Fangmoor Coffins", "3 or more BONUS symbols: open the coffins."},
        {"LNTR", "LNTR_ENVELOPE", "Lanternis Envelopes",
         "3 or more BONUS symbols: pick the red envelopes."},
        {"ORCL", "ORCL_CARD", "Oraclyn Cards", "3 or more BONUS symbols: read the cards."},
        {"SMBR", "SMBR_PINATA", "Sombrita Pinata", "3 or more BONUS symbols: hit the pinata."},
        {"SNDG", "SNDG_ARTEFACT", "Sandglyph Artefacts",
         "3 or more BONUS symbols: dig up the artefacts."},
        {"OPLZ", "OPLZ_WHEEL", "Opulenza Wheel", "3 or more BONUS symbols: spin the wheel."},
        {"YLMK", "YLMK_GIFT", "Yulemark Gifts", "3 or more BONUS symbols: open the gift boxes."},
        // The third collection.
        {"LSSR", "LSSR_RACE", "Lassoria Race", "3 or more BONUS symbols: race round the barrels."},
        {"KCKB", "KCKB_FOOTBALL", "Kickblaze Football", "3 or more BONUS symbols: kick the balls."},
        {"ANDR", "ANDR_STONES", "Andorak Stones", "3 or more BONUS symbols: turn the stones."},
        {"ARNX", "ARNX_ARENA", "Arenox Arena", "3 or more BONUS symbols: block the arrows."},
        {"TZLK", "TZLK_DICE", "Tzolkan Dice", "3 or more BONUS symbols: roll the dice."},
        {"CNTB", "CNTB_STASH", "Contrabo Stash", "3 or more BONUS symbols: sort gold and diamonds."},
        {"CLVK", "CLVK_BAGS", "Cloverkin Bags", "3 or more BONUS symbols: tap the bags."},
        {"CLVR", "CLVR_BOX", "Calavra Boxes", "3 or more BONUS symbols: pick the boxes."},
        {"TSKN", "TSKN_BOW", "Tuskan Bow", "3 or more BONUS symbols: shoot the arrows."},
    };
    // Here the fourth column is already the full bonus rule, and the symbol rule is the same for
    // all of these slots.
    for (const auto& slot : laterCollections)
        games.push_back(
            BonusSlot(slot[0], slot[1], slot[2], "3 or more anywhere open the bonus.", slot[3]));
    return games;
}

// The static is built by the first caller, and concurrent first calls wait for it. If building
// throws, the next call tries again. The first call must come after this file's line tables and
// ladders have been initialised, since NewGame copies them.
const std::vector<SlotGame>& AllSlotGames() {
    static const std::vector<SlotGame> games = MakeSlotGames();
    return games;
}

}  // namespace

const char* CurrencyName(Currency currency) {
    return currency == Currency::GameToken ? "GAME_TOKEN" : "SWEEP_TOKEN";
}

// The reverse of CurrencyName. The match is exact and case-sensitive, and any other text gives
// nullopt, so callers must handle an unknown currency.
std::optional<Currency> CurrencyFromName(std::string_view name) {
    if (name == "GAME_TOKEN") return Currency::GameToken;
    if (name == "SWEEP_TOKEN") return Currency::SweepToken;
    return std::nullopt;
}

const char* CurrencySuffix(Currency currency) {
    return currency == Currency::GameToken ? "GT" : "ST";
}

// Returns a reference into the caller's amounts, so writing through it changes that balance. It is
// valid only as long as the amounts object.
int64_t& BalanceOf(TokenAmounts& amounts, Currency currency) {
    return currency == Currency::GameToken ? amounts.gameTokenCents : amounts.sweepTokenCents;
}

// Returns the first match or -1. Callers must test for -1 before using the result as an index;
// Symbol() does so by throwing.
int SlotGame::SymbolIndex(std::string_view symbolCode) const {
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (symbols[i].code == symbolCode) return int(i);
    }
    return -1;
}

const std::vector<int64_t>& SlotGame::BetLadder(Currency currency) const {
    return currency == Currency::GameToken ? gameTokenBetCents : sweepTokenBetCents;
}

// Pay for count equal symbols in a row. In HRNS, M1 with count 3 reads payouts[2] = 85. A count of
// 0 or below, one beyond the row's length, or a symbol without a pay row gives 0, so callers
// needn't check the range first.
int64_t SlotGame::LinePayout(int symbol, int count) const {
    for (const PayTableRow& row : payTable) {
        if (row.symbol == symbol) {
            return count >= 1 && size_t(count) <= row.payouts.size()
                       ? row.payouts[size_t(count) - 1]
                       : 0;
        }
    }
    return 0;
}

// The pointer refers into this game's own bonuses and is null when none has the code. For games
// from the catalogue it stays valid, since that list doesn't change once built.
const BonusFeature* SlotGame::FindBonus(std::string_view bonusCode) const {
    for (const BonusFeature& bonus : bonuses) {
        if (bonus.code == bonusCode) return &bonus;
    }
    return nullptr;
}

const JackpotTier* SlotGame::FindJackpot(std::string_view type) const {
    for (const JackpotTier& tier : jackpots) {
        if (tier.type == type) return &tier;
    }
    return nullptr;
}

std::span<const SlotGame> SlotGames() {
    return AllSlotGames();
}

// Searches by lobby id, whereas FindSlotGameByCode takes the short code. Both return null for an
// unknown game, which also covers lobby games that aren't slots.
const SlotGame* FindSlotGame(std::string_view id) {
    for (const SlotGame& game : AllSlotGames()) {
        if (game.id == id) return &game;
    }
    return nullptr;
}

const SlotGame* FindSlotGameByCode(std::string_view code) {
    for (const SlotGame& game : AllSlotGames()) {
        if (game.code == code) return &game;
    }
    return nullptr;
}

}  // namespace devserver
