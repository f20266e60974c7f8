/*
 * Serves the requests with which a player plays out a bonus opened by a slot spin, and the control
 * call that scripts such a bonus in advance. The first request to reach a play draws its whole
 * outcome and stores it in a book the routes share; later requests read that entry, so what is
 * shown and what is paid agree. Luck-based bonuses pay a total fixed at the draw, skill-based ones
 * the option the player chose. Closing credits the win and blocks further choices. A forced result
 * is consumed at the first draw, so it has to be queued before the play is first asked about.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/ForcedBonus.h"
#include "devserver/RequestBody.h"
#include "devserver/Routes.h"
#include "devserver/SlotMath.h"

namespace devserver {

namespace {

constexpr const char* kFeaturePrefix = "engine/v1/game/feature/play/";

// The kind decides which routes answer for a play and where Close finds the win: in the outcome's
// total for LuckBased, in the chosen option for SkillBased.
enum class BonusKind { LuckBased, SkillBased };

// How the server plays a bonus code of the slots. Amounts are whole multiples of the total
// bet of the spin that opened the bonus: the luck-based total, or each skill-based option.
struct BonusSetup {
    const char* code;
    BonusKind kind;
    // Both ends of this range and the next can be drawn; equal ends fix the value.
    int minChances, maxChances;
    int minTimesBet, maxTimesBet;
    // Used only when neither multipliers nor optionPerChance sets the count, and a forced list
    // overrides it.
    int options = 1;
    // One luck-based option per feature symbol of the spin, each with a multiplier from 1
    // to 3; the total is the spin's line win times their sum, for slots that multiply
    // rather than reveal.
    bool multipliers = false;
    // Passed on to the client as text; nothing here parses it or measures time by it.
    const char* duration = "02:00";
    // Skill-based: the options' tokens rise with their index, as the player's tiers do.
    bool rising = false;
    // One option per chance, each its own amount of minTimesBet to maxTimesBet times the
    // bet; the total is their sum (a wheel that pays every spin).
    bool optionPerChance = false;
    // The drawn total is cut down to whole tokens (at least one), for a wheel that shows it as
    // a value times a multiplier; its range is wide enough that the smallest bet still draws
    // several tokens.
    bool wholeTokens = false;
    // Above 0: the first option's code names the winning kind, "KIND_<1..kinds>", drawn
    // unless a forced play gives it.
    int kinds = 0;
};

// Entries are filled by position in the order of BonusSetup's fields, so a field added in the
// middle would shift the values of the longer entries. In OPLZ_WHEEL, for instance, the amounts
// run from 10 to 60 times the bet, the 1 after them is options, and the last true is wholeTokens.
constexpr BonusSetup kSetups[] = {
    {"WILD_MULTIPLIER", BonusKind::LuckBased, 1, 1, 0, 0, 0, true},
    // A reward per spin, one spin per option; the total is their sum.
    {"RJMR_WHEEL", BonusKind::LuckBased, 3, 5, 1, 3, 1, false, "02:00", false, true},
    // Three spins a side.
    {"RJMR_DUEL", BonusKind::LuckBased, 6, 6, 1, 5},
    {"RJMR_PICK", BonusKind::LuckBased, 3, 5, 2, 5},
    {"PLOV_BONUS", BonusKind::LuckBased, 3, 5, 2, 5},
    {"DWQ_BONUS", BonusKind::LuckBased, 3, 5, 2, 5},
    {"VLTX_LOCKER", BonusKind::LuckBased, 3, 6, 2, 5},
    // The first collection.
    {"BRMV_WHEEL", BonusKind::LuckBased, 3, 5, 1, 3, 1, false, "02:00", false, true},
    {"SLTR_BUCKET", BonusKind::LuckBased, 3, 6, 2, 5},
    {"RNGM_CARDS", BonusKind::LuckBased, 1, 1, 2, 5},
    {"MDWK_HENS", BonusKind::LuckBased, 3, 5, 2, 5},
    {"DPMW_SHELLS", BonusKind::LuckBased, 2, 5, 2, 5},
    {"HVRA_COMB", BonusKind::LuckBased, 1, 4, 2, 5},
    {"QLLN_DOORS", BonusKind::LuckBased, 2, 5, 2, 5},
    {"GRVL_BOXES", BonusKind::LuckBased, 1, 1, 2, 5},
    {"LMFS_DRINKS", BonusKind::LuckBased, 1, 1, 2, 5},
    // The second collection.
    {"PWMT_DIG", BonusKind::LuckBased, 3, 5, 2, 5},
    {"FRZL_KNIFE", BonusKind::SkillBased, 1, 1, 1, 5, 5, false, "00:30", true},
    {"HWLR_CATCH", BonusKind::SkillBased, 1, 1, 1, 5, 4, false, "00:30", true},
    {"RLCN_PATTERN", BonusKind::SkillBased, 1, 1, 1, 5, 4, false, "00:30", true},
    {"GLNT_DIG", BonusKind::LuckBased, 3, 6, 2, 5},
    {"FNGM_COFFIN", BonusKind::LuckBased, 3, 5, 2, 5},
    {"LNTR_ENVELOPE", BonusKind::LuckBased, 3, 5, 2, 5},
    {"ORCL_CARD", BonusKind::LuckBased, 3, 5, 2, 5},
    {"SMBR_PINATA", BonusKind::LuckBased, 3, 6, 2, 5},
    {"SNDG_ARTEFACT", BonusKind::LuckBased, 3, 6, 2, 5},
    {"OPLZ_WHEEL", BonusKind::LuckBased, 1, 1, 10, 60, 1, false, "02:00", false, false, true},
    {"YLMK_GIFT", BonusKind::LuckBased, 3, 5, 2, 5},
    // The third collection.
    {"LSSR_RACE", BonusKind::SkillBased, 1, 1, 1, 5, 5, false, "00:45", true},
    {"KCKB_FOOTBALL", BonusKind::SkillBased, 1, 1, 1, 5, 4, false, "00:45", true},
    {"ANDR_STONES", BonusKind::LuckBased, 9, 9, 2, 5, 1, false, "02:00", false, false, false, 4},
    {"ARNX_ARENA", BonusKind::SkillBased, 1, 1, 1, 5, 4, false, "00:45", true},
    {"TZLK_DICE", BonusKind::LuckBased, 3, 6, 2, 5},
    {"CNTB_STASH", BonusKind::SkillBased, 1, 1, 1, 5, 4, false, "00:45", true},
    {"CLVK_BAGS", BonusKind::LuckBased, 3, 3, 2, 5},
    {"CLVR_BOX", BonusKind::LuckBased, 1, 5, 2, 5},
    {"TSKN_BOW", BonusKind::SkillBased, 1, 1, 1, 5, 4, false, "00:45", true},
};

// Three chances at one of four options, each 1 to 5 times the bet.
constexpr BonusSetup kSkillSetup = {"", BonusKind::SkillBased, 3, 3, 1, 5, 4, false, "01:30"};

// Codes configured as skill-based come first, so one that is also in the table is played by
// kSkillSetup. The result points at constants with static lifetime, which is why an outcome can
// keep the pointer.
const BonusSetup* FindSetup(const State& state, const std::string& code) {
    const auto& skill = state.options.skillBasedBonuses;
    if (std::find(skill.begin(), skill.end(), code) != skill.end()) return &kSkillSetup;
    for (const BonusSetup& setup : kSetups) {
        if (code == setup.code) return &setup;
    }
    return nullptr;
}

struct BonusOption {
    // What the client sends back to choose an option; ChooseOption compares this, not code.
    std::string id;
    std::string code;  // the option's kind, when a forced play names one; else the id
    int64_t tokensCents = 0;
    int multiplier = 1;
};

// What the server decided for one bonus play, drawn when the play is first asked about.
struct BonusOutcome {
    // Set by Decide and then relied on without a null check by RequireKind, InfoRecord and Close.
    const BonusSetup* setup = nullptr;
    std::string featureName;
    std::string duration;
    int chances = 0;
    // Stays 0 for a skill-based play, whose win is the chosen option's amount.
    int64_t totalCents = 0;  // luck-based
    std::vector<BonusOption> options;
    // -1 means nothing chosen yet; closing in that state pays 0.
    int chosen = -1;  // skill-based: the option the player reached
};

// Per server: the routes share it and the server's lock guards it.
using OutcomeBook = std::map<std::string, BonusOutcome>;

// The +1 brings high itself into the range, so 1 and 3 give 1, 2 or 3. low must not exceed high,
// because the difference is converted to an unsigned number.
int Between(Rng& rng, int low, int high) {
    return low + int(DrawBelow(rng, uint64_t(high - low) + 1));
}

// Any cent in the range can come up: for a bet of 50 and a range of 2 to 5 times the bet, the
// result lies anywhere from 100 to 250.
int64_t CentsBetween(Rng& rng, int64_t low, int64_t high) {
    return low + int64_t(DrawBelow(rng, uint64_t(high - low) + 1));
}

// Fixes everything random about a play in one go: chances, then each option, then the total if it
// is not derived from the options. The draws share the slots' generator, so adding, removing or
// moving one changes what is drawn afterwards. The play's game code must name an existing game,
// since the lookup is dereferenced directly.
BonusOutcome Decide(State& state, const BonusPlay& play, const BonusSetup& setup) {
    const SlotGame& game = *FindSlotGameByCode(play.gameCode);
    const int64_t bet = TotalBetCents(game, play.betPerLineCents);
    Rng& rng = state.slots.rng;
    std::optional<ForcedBonus> forced;
    // Queues are kept per bonus code, not per player. Each newly decided play of the code takes
    // one entry from the front, so two queued results serve the next two plays in that order.
    if (auto queue = state.forcedBonuses.find(play.featureCode);
        queue != state.forcedBonuses.end() && !queue->second.empty()) {
        forced = std::move(queue->second.front());
        queue->second.pop_front();
    }
    BonusOutcome outcome;
    outcome.setup = &setup;
    const BonusFeature* feature = game.FindBonus(play.featureCode);
    // A code the game does not list as a bonus is shown under the code itself.
    outcome.featureName = feature ? feature->name : play.featureCode;
    outcome.duration = forced && forced->duration ? *forced->duration : setup.duration;
    // The test is whether a value was given, not whether it is non-zero, so a forced 0 chances is
    // kept.
    outcome.chances = forced && forced->chances ? *forced->chances
                                                : Between(rng, setup.minChances, setup.maxChances);
    // A forced multiplier play without its symbol still has one option to close with.
    size_t optionCount = size_t(setup.multipliers       ? std::max(play.symbolCount, 1)
                                : setup.optionPerChance ? outcome.chances
                                                        : setup.options);
    // A forced list replaces the option count, even where the count would have followed the
    // chances. ForceBonusControl accepts only lists of equal length, so the maximum simply finds
    // the length of whichever lists were given.
    if (forced) {
        const size_t listed = std::max(
            {forced->optionCents.size(), forced->multipliers.size(), forced->optionCodes.size()});
        if (listed > 0) optionCount = listed;
    }
    for (size_t i = 0; i < optionCount; ++i) {
        BonusOption option;
        option.id = state.accounts.NewRecordId();
        // With a line win of 200 and three symbols drawing 1, 3 and 2, the options are worth 200,
        // 600 and 400, which adds up to 1200, or 200 times 6.
        if (setup.multipliers) {
            option.multiplier = Between(rng, 1, 3);
            option.tokensCents = play.lineWinCents * option.multiplier;
        } else if (setup.kind == BonusKind::SkillBased || setup.optionPerChance) {
            option.tokensCents =
                CentsBetween(rng, bet * setup.minTimesBet, bet * setup.maxTimesBet);
        }
        // Forced values replace the drawn ones field by field, after the draws have been made.
        // Amounts are applied after multipliers, so when both are given the amount decides the pay
        // and the multiplier is only displayed.
        if (forced) {
            if (i < forced->multipliers.size()) {
                option.multiplier = forced->multipliers[i];
                // A forced multiplier works on the total bet, not on the line win: 3 on a bet of
                // 100 gives 300. For other setups it changes the displayed number alone.
                if (setup.multipliers) option.tokensCents = bet * option.multiplier;
            }
            if (i < forced->optionCents.size()) option.tokensCents = forced->optionCents[i];
            if (i < forced->optionCodes.size()) option.code = forced->optionCodes[i];
        }
        // Only the first option carries a kind, and a non-empty forced code takes precedence over
        // the draw. With kinds at 4 the result is KIND_1 to KIND_4.
        if (i == 0 && setup.kinds > 0 && option.code.empty())
            option.code = "KIND_" + std::to_string(Between(rng, 1, setup.kinds));
        outcome.options.push_back(std::move(option));
    }
    // Draws of 400, 150 and 300 are put in the order 150, 300, 400, each keeping its own id.
    // Forced amounts are left in the order they were given.
    if (setup.rising && !(forced && !forced->optionCents.empty()))
        std::sort(outcome.options.begin(), outcome.options.end(),
                  [](const BonusOption& a, const BonusOption& b) {
                      return a.tokensCents < b.tokensCents;
                  });
    if (setup.kind == BonusKind::LuckBased) {
        const bool forcedOptions = forced && !forced->optionCents.empty();
        // A forced total over a wheel's spins: even shares, the odd cents on the first.
        if (setup.optionPerChance && !forcedOptions && forced && forced->totalCents &&
            !outcome.options.empty()) {
            // A forced total of 1000 over three options gives 333 each, and the remainder of 1
            // makes the first 334. The emptiness check above keeps n from being 0, which would
            // otherwise happen when 0 chances are forced on such a wheel.
            const int64_t n = int64_t(outcome.options.size());
            for (BonusOption& option : outcome.options)
                option.tokensCents = *forced->totalCents / n;
            outcome.options.front().tokensCents += *forced->totalCents % n;
        }
        // A forced total wins over the sum of the options, even when their amounts were forced
        // too. Without one, the total is the sum where the options carry real amounts, and a
        // separate draw otherwise.
        if (forced && forced->totalCents) {
            outcome.totalCents = *forced->totalCents;
        } else if (setup.multipliers || setup.optionPerChance || forcedOptions) {
            // The sum has to be taken before the first option is overwritten with the total
            // further down. In a multiplier play with options of 200, 600 and 400, the first then
            // shows 1200 while the others keep their amounts.
            for (const BonusOption& option : outcome.options)
                outcome.totalCents += option.tokensCents;
        } else {
            outcome.totalCents =
                CentsBetween(rng, bet * setup.minTimesBet, bet * setup.maxTimesBet);
            // A token is 100 cents: integer division turns 1234 into 1200, and the lower limit
            // lifts 60 to 100.
            if (setup.wholeTokens)
                outcome.totalCents = std::max<int64_t>(100, outcome.totalCents / 100 * 100);
        }
        // Whatever else the options say, the first carries the total the game distributes,
        // unless the forced play gave each option its own amount.
        if (!forcedOptions && !setup.optionPerChance && !outcome.options.empty())
            outcome.options.front().tokensCents = outcome.totalCents;
    }
    return outcome;
}

Reply NotFound(State& state) {
    return ErrorReply(404, "Bonus game not found", state.Now());
}

// Borrowed pointers into the slot state and the outcome book. Resolve fills both when it returns
// no reply; after a refusal they are still null and must not be used.
struct Target {
    BonusPlay* play = nullptr;
    BonusOutcome* outcome = nullptr;
};

// The player's own bonus play with its outcome, or the reply that refuses it.
std::optional<Reply> Resolve(State& state, OutcomeBook& book, const std::string& id,
                             const Player& player, Target& out) {
    if (IsBlank(id)) {
        return ErrorReply(
            400, "VALIDATION ERROR", state.Now(),
            {{"gameFeaturePlaySessionId", "Bonus play session id must not be blank"}});
    }
    // Another player's play gets the same 404 as a missing one, so the reply does not reveal that
    // the id exists.
    auto it = state.slots.bonusPlays.find(Trimmed(id));
    if (it == state.slots.bonusPlays.end() || it->second.playerKey != player.id) {
        return NotFound(state);
    }
    const BonusSetup* setup = FindSetup(state, it->second.featureCode);
    if (!setup) return NotFound(state);
    // The outcome is stored under the play's id and drawn only when absent. Drawing again on each
    // request would change the amounts between the display and the close, and would use up a
    // further forced result each time.
    auto known = book.find(it->first);
    if (known == book.end())
        known = book.emplace(it->first, Decide(state, it->second, *setup)).first;
    out.play = &it->second;
    out.outcome = &known->second;
    return std::nullopt;
}

// An empty result means the kind fits. The check runs after Resolve, so even a request refused
// here has already caused the play's outcome to be drawn.
std::optional<Reply> RequireKind(State& state, const Target& target, BonusKind kind) {
    if (target.outcome->setup->kind == kind) return std::nullopt;
    return ErrorReply(400,
                      kind == BonusKind::LuckBased ? "Not a luck-based bonus game"
                                                   : "Not a skill-based bonus game",
                      state.Now());
}

// Describes the play without giving away any amount. Only skill-based plays are marked as timed,
// though the duration is sent for both kinds.
Json InfoRecord(const BonusOutcome& outcome) {
    const bool skill = outcome.setup->kind == BonusKind::SkillBased;
    return {{"featureName", outcome.featureName}, {"sessionBased", true},
            {"sessionCounter", outcome.chances},  {"timeBased", skill},
            {"duration", outcome.duration},       {"featureOptionCount", outcome.options.size()}};
}

Json OptionRecord(const BonusOption& option, size_t index) {
    // The index counts from 0 and the title from 1, so index 0 reads "Option 1". An option without
    // a kind shows its id as its code.
    return {{"code", option.code.empty() ? option.id : option.code},
            {"title", "Option " + std::to_string(index + 1)},
            {"rewardType", "TOKENS"},
            {"tokens", Tokens(option.tokensCents)},
            {"freeSpins", 0},
            {"multiplier", option.multiplier},
            {"symbol", nullptr}};
}

Reply FeatureOptions(const BonusOutcome& outcome) {
    Json list = Json::array();
    for (size_t i = 0; i < outcome.options.size(); ++i)
        list.push_back(OptionRecord(outcome.options[i], i));
    return JsonReply(200, {{"featureOptions", std::move(list)}});
}

// Only ids are listed, in the outcome's order, so amounts stay hidden until an option is chosen.
// For rising setups with drawn amounts, a later id is worth at least as much as an earlier one.
Reply OptionIds(const BonusOutcome& outcome) {
    Json ids = Json::array();
    for (const BonusOption& option : outcome.options) ids.push_back(option.id);
    return JsonReply(200, ids);
}

// The option the player reached; the first answered choice holds until the close.
Reply ChooseOption(State& state, const Target& target, const std::string& optionId) {
    // Refused first, so that the recorded choice cannot change after the win has been paid.
    if (target.play->closed) return ErrorReply(400, "Bonus game is closed", state.Now());
    if (IsBlank(optionId)) {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                          {{"option", "Option must not be blank"}});
    }
    BonusOutcome& outcome = *target.outcome;
    int index = -1;
    for (size_t i = 0; i < outcome.options.size(); ++i) {
        if (outcome.options[i].id == optionId) index = int(i);
    }
    if (index < 0) return ErrorReply(400, "Unknown option", state.Now());
    // Repeating the same choice gets the same answer, so a client may retry. A different one is
    // refused; otherwise a player could look at every amount and keep the largest.
    if (outcome.chosen >= 0 && outcome.chosen != index) {
        return ErrorReply(400, "An option is already chosen", state.Now());
    }
    outcome.chosen = index;
    const BonusOption& option = outcome.options[size_t(index)];
    return JsonReply(200, {{"featureOptions", Json::array({OptionRecord(option, size_t(index))})}});
}

// Credits the win once into the balance of the play's currency.
Reply Close(State& state, const Target& target, Player& player) {
    BonusPlay& play = *target.play;
    // The closed flag is what keeps the win from being credited twice: a repeated close stops
    // here, before the balance is touched.
    if (play.closed) return ErrorReply(400, "Bonus game is already closed", state.Now());
    const BonusOutcome& outcome = *target.outcome;
    int64_t winCents = outcome.totalCents;
    // A skill-based play may be closed without a choice; it then pays 0 and is closed all the
    // same.
    if (outcome.setup->kind == BonusKind::SkillBased) {
        winCents = outcome.chosen >= 0 ? outcome.options[size_t(outcome.chosen)].tokensCents : 0;
    }
    play.closed = true;
    BalanceOf(player.current, play.currency) += winCents;
    NoteWin(state, player, play.currency, winCents);
    player.updatedAt = state.Now();
    const SlotGame& game = *FindSlotGameByCode(play.gameCode);
    // The win is measured against the total bet of the opening spin. It has a single size, so at
    // most one of bigWin and megaWin in the reply is non-zero.
    const WinSize size = SizeOfWin(game, winCents, TotalBetCents(game, play.betPerLineCents));
    return JsonReply(200, {{"freeSpin", 0},
                           {"totalWin", Tokens(winCents)},
                           {"token",
                            {{"gameTokens", Tokens(player.current.gameTokenCents)},
                             {"sweepTokens", Tokens(player.current.sweepTokenCents)}}},
                           {"bigWin", size == WinSize::Big ? Tokens(winCents) : 0.0},
                           {"megaWin", size == WinSize::Mega ? Tokens(winCents) : 0.0}});
}

using PlayRoute = std::function<Reply(const ApiRequest&, Player&, const Target&)>;

// A route on the bonus play named by the path's {id} or, without one, the query's
// gameFeaturePlaySessionId.
RouteHandler BonusRoute(State& state, std::shared_ptr<OutcomeBook> book, PlayRoute route) {
    // The handler outlives this call. It holds its own share of the book, while state is captured
    // by reference and must live as long as the router.
    return WithPlayer(state, [&state, book = std::move(book), route = std::move(route)](
                                 const ApiRequest& request, Player& player) {
        // An id in the path takes precedence; the query value is read only when the route has no
        // such parameter.
        auto path = request.pathParams.find("id");
        const std::string id = path != request.pathParams.end()
                                   ? path->second
                                   : QueryValue(request, "gameFeaturePlaySessionId");
        Target target;
        // The route body runs only with a resolved target, so the handlers need no ownership or
        // null checks of their own.
        if (auto refused = Resolve(state, *book, id, player, target)) return *refused;
        return route(request, player, target);
    });
}

// Small enough for the later conversion to int. The error messages in ForceBonusControl spell out
// this limit and the next as text, so they have to change together.
constexpr int64_t kMaxForcedChances = 1000;
// In cents, so 1000000000.00 in tokens. Even the largest permitted list of such amounts sums to
// 10^13, well within int64_t.
constexpr int64_t kMaxForcedCents = 100'000'000'000;
constexpr size_t kMaxForcedOptions = 100;
constexpr size_t kMaxDurationLength = 16;

// A list of integers in [low, high]; absent or null reads as empty.
bool ReadIntegers(const RequestJson& body, const char* name, int64_t low, int64_t high,
                  std::vector<int64_t>& out) {
    // Values are appended to out, and a failure part way leaves the earlier ones there; the caller
    // then rejects the whole request.
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) return true;
    if (!it->is_array() || it->size() > kMaxForcedOptions) return false;
    for (const RequestJson& item : *it) {
        if (!item.is_number_integer()) return false;
        const int64_t value = item.get<int64_t>();
        if (value < low || value > high) return false;
        out.push_back(value);
    }
    return true;
}

// Follows the rules of ReadIntegers for absent, null and overlong lists. An empty text is
// accepted, and Decide treats it as no code given.
bool ReadTexts(const RequestJson& body, const char* name, std::vector<std::string>& out) {
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) return true;
    if (!it->is_array() || it->size() > kMaxForcedOptions) return false;
    for (const RequestJson& item : *it) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

}  // namespace

// Checks the entire body before touching the queue, so a rejected request leaves the queued
// results as they were. The kinds of the single fields are checked up front, the lists while they
// are read.
Reply ForceBonusControl(State& state, const std::string& text) {
    auto body = ParseObject(text);
    if (!body || !FieldsHaveKinds(*body, {{"code", Kind::Text},
                                          {"chances", Kind::Integer},
                                          {"totalCents", Kind::Integer},
                                          {"duration", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    const std::string code = Trimmed(TextField(*body, "code"));
    if (code.empty()) return Rejected(state, "code", "Bonus code must not be blank");
    // The same lookup that Resolve uses, so a result can be queued only for a code with a setup
    // behind it.
    if (!FindSetup(state, code)) return ErrorReply(400, "Unknown bonus code " + code, state.Now());
    ForcedBonus forced;
    // Null counts as absent and leaves the value to be drawn, while 0 is a real setting. The same
    // holds for totalCents below.
    if (body->contains("chances") && !(*body)["chances"].is_null()) {
        const int64_t chances = IntegerField(*body, "chances", 0);
        if (chances < 0 || chances > kMaxForcedChances)
            return Rejected(state, "chances", "Chances must be from 0 to 1000");
        forced.chances = int(chances);
    }
    if (body->contains("totalCents") && !(*body)["totalCents"].is_null()) {
        const int64_t total = IntegerField(*body, "totalCents", 0);
        if (total < 0 || total > kMaxForcedCents)
            return Rejected(state, "totalCents", "Total must be from 0 to 1000000000.00");
        forced.totalCents = total;
    }
    std::vector<int64_t> multipliers;
    if (!ReadIntegers(*body, "optionCents", 0, kMaxForcedCents, forced.optionCents))
        return Rejected(state, "optionCents", "Option amounts must be whole cents from 0");
    if (!ReadIntegers(*body, "multipliers", 0, 1000, multipliers))
        return Rejected(state, "multipliers", "Multipliers must be whole numbers from 0 to 1000");
    // The range check has already limited these to 1000, so narrowing to int loses nothing.
    for (int64_t m : multipliers) forced.multipliers.push_back(int(m));
    if (!ReadTexts(*body, "optionCodes", forced.optionCodes))
        return Rejected(state, "optionCodes", "Option codes must be texts");
    const size_t sizes[] = {forced.optionCents.size(), forced.multipliers.size(),
                            forced.optionCodes.size()};
    size_t listed = 0;
    // Empty lists are passed over and the others must agree: three amounts with three codes and no
    // multipliers is accepted, three amounts with two codes is refused.
    for (size_t n : sizes) {
        if (n == 0) continue;
        if (listed != 0 && n != listed)
            return Rejected(state, "optionCents", "Option lists must have one entry per option");
        listed = n;
    }
    // An absent or null duration leaves the setup's own in force; an empty text counts as given
    // and replaces it.
    if (body->contains("duration") && !(*body)["duration"].is_null()) {
        const std::string duration = TextField(*body, "duration");
        if (duration.size() > kMaxDurationLength)
            return Rejected(state, "duration", "Duration is too long");
        forced.duration = duration;
    }
    // The first use of a code creates its queue. The count in the reply includes the result just
    // added.
    auto& queue = state.forcedBonuses[code];
    queue.push_back(std::move(forced));
    return JsonReply(200, {{"queued", queue.size()}});
}

void AddBonusRoutes(Router& router, State& state) {
    // One book for all the routes below: with separate books, the amounts shown by one route could
    // differ from those paid by close.
    auto book = std::make_shared<OutcomeBook>();
    const std::string prefix = kFeaturePrefix;
    router.Add("GET", prefix + "meta/{id}",
               BonusRoute(state, book, [](const ApiRequest&, Player&, const Target& target) {
                   return JsonReply(200, InfoRecord(*target.outcome));
               }));
    router.Add("GET", prefix + "action/{id}",
               BonusRoute(state, book, [&state](const ApiRequest&, Player&, const Target& target) {
                   if (auto refused = RequireKind(state, target, BonusKind::LuckBased))
                       return *refused;
                   return FeatureOptions(*target.outcome);
               }));
    router.Add("GET", prefix + "action/options/all/{id}",
               BonusRoute(state, book, [&state](const ApiRequest&, Player&, const Target& target) {
                   if (auto refused = RequireKind(state, target, BonusKind::SkillBased))
                       return *refused;
                   return OptionIds(*target.outcome);
               }));
    // The path has no {id}, so BonusRoute takes the play from the query. This is the request that
    // records the player's choice, even though it is a GET.
    router.Add(
        "GET", prefix + "action/option/value",
        BonusRoute(state, book, [&state](const ApiRequest& request, Player&, const Target& target) {
            if (auto refused = RequireKind(state, target, BonusKind::SkillBased)) return *refused;
            return ChooseOption(state, target, QueryValue(request, "option"));
        }));
    // Open to both kinds, as Close itself works out which amount to pay.
    router.Add(
        "PUT", prefix + "close/{id}",
        BonusRoute(state, book, [&state](const ApiRequest&, Player& player, const Target& target) {
            return Close(state, target, player);
        }));
}

}  // namespace devserver
