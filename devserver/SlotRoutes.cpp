/*
 * Serves the slot games over HTTP: it checks each request, runs it against the state in
 * state.slots and shapes the JSON reply. A client first creates a session, which fixes the game
 * and the currency, and then spins with that session's id. Spin hands the work to PlaySpin, stores
 * the new balance, records a play for each bonus opened and only then builds the reply from the
 * updated player and session. ForceSpinControl queues an outcome that the next successful spin of
 * the game uses up, whichever session plays it. AddSlotRoutes ties the handlers to their paths.
 */
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/RequestBody.h"
#include "devserver/Routes.h"
#include "devserver/SlotMath.h"

namespace devserver {

namespace {

constexpr const char* kGamePrefix = "engine/v1/game/";

// The one shape in which a symbol goes out, shared by pay table, rules, jackpots, features and
// grid, so a change here reaches them all. The symbol must be a valid index, as nothing checks it.
Json IconRecord(const SlotGame& game, int symbol) {
    const SlotSymbol& icon = game.symbols[size_t(symbol)];
    return {{"id", icon.id},
            {"code", icon.code},
            {"iconType", {{"type", icon.iconType}, {"name", icon.iconName}}}};
}

// Carries the bet ladders of both currencies, because its route does not ask for one.
Json StructureRecord(const SlotGame& game) {
    Json record;
    record["gameTokenBetValue"] = Ladder(game.gameTokenBetCents);
    record["sweepTokenBetValue"] = Ladder(game.sweepTokenBetCents);
    record["row"] = game.rows;
    record["column"] = game.columns;
    record["generalRules"] = game.generalRules;
    record["code"] = game.code;
    record["bonusGameRules"] = game.bonusGameRules;
    record["jackpotRules"] = game.jackpotRules;
    record["containsJackPot"] = !game.jackpots.empty();
    return record;
}

Json PayTableRecord(const SlotGame& game) {
    Json list = Json::array();
    for (const PayTableRow& row : game.payTable) {
        // The payouts go out as plain multipliers of the line bet, not as token amounts: a row of
        // 0, 0, 5 pays five times the line bet for three in a row.
        list.push_back({{"icon", IconRecord(game, row.symbol)}, {"winPayout", row.payouts}});
    }
    return list;
}

Json RuleRecord(const SlotGame& game) {
    Json list = Json::array();
    for (const SymbolRule& rule : game.rules) {
        list.push_back(
            {{"gameIcon", IconRecord(game, rule.symbol)}, {"description", rule.description}});
    }
    return list;
}

// The game's code in front keeps the pots of two games apart when their tiers share a type: game
// "G" and code "STSJGT" give "G_POT_STSJGT".
std::string PotId(const SlotGame& game, const std::string& code) {
    return game.code + "_POT_" + code;
}

Json PotRecord(const SlotGame& game, const PotBook& pots, Currency currency) {
    Json list = Json::array();
    for (const JackpotTier& tier : game.jackpots) {
        const std::string code = tier.Code(currency);
        list.push_back({{"id", PotId(game, code)},
                        {"gameTokenType", CurrencyName(currency)},
                        {"tokens", Tokens(pots.at(code))},
                        {"gameJackpot", {{"code", code}}}});
    }
    return list;
}

// Gives the rule for winning each tier but not its amount; PotRecord gives the amount, and the
// tier code joins the two.
Json JackpotDetailRecord(const SlotGame& game, Currency currency) {
    Json list = Json::array();
    for (const JackpotTier& tier : game.jackpots) {
        list.push_back({{"code", tier.Code(currency)},
                        {"jackpotType", "PROGRESSIVE"},
                        {"icon", IconRecord(game, tier.symbol)},
                        {"operator", tier.op},
                        {"iconAppears", tier.iconAppears}});
    }
    return list;
}

Json WinLineRecord(const LineWin& line) {
    return {{"index", line.index}, {"payLine", line.payLine}, {"win", Tokens(line.winCents)}};
}

// Bonus games and free spins share this shape, told apart by whether feature.bonus is set.
// eventType says what kind of spin won the feature, featureType what it opens. A bonus carries 0
// free spins, and free spins carry an empty play session id.
Json FeatureRecord(const SlotGame& game, const FeatureWin& feature, const char* eventType) {
    Json record;
    if (feature.bonus) {
        record["id"] = feature.bonus->id;
        record["name"] = feature.bonus->name;
        record["code"] = feature.bonus->code;
    } else {
        record["id"] = game.freeSpins.id;
        record["name"] = game.freeSpins.name;
        record["code"] = game.freeSpins.code;
    }
    record["eventType"] = eventType;
    record["featureType"] = feature.bonus ? "BONUS_GAME_INITIATOR" : "FREE_SPIN_INITIATOR";
    record["freeSpin"] = feature.freeSpins;
    record["gameFeaturePlaySessionId"] = feature.playSessionId;
    record["icon"] =
        IconRecord(game, feature.bonus ? feature.bonus->symbol : game.freeSpins.symbol);
    return record;
}

// Each symbol's icon record as JSON text, made once per game: a spin's grid repeats them.
const std::vector<std::string>& IconTexts(const SlotGame& game) {
    static std::mutex mutex;
    static std::map<const SlotGame*, std::vector<std::string>> texts;  // the games are static
    // The lock covers the lookup and the filling. The list can be read after the lock is released
    // because it does not change once filled, and adding another game's entry does not move it.
    std::lock_guard lock(mutex);
    std::vector<std::string>& list = texts[&game];
    if (list.empty())
        for (size_t symbol = 0; symbol < game.symbols.size(); ++symbol)
            list.push_back(IconRecord(game, int(symbol)).dump());
    return list;
}

// The grid as the text of an array of reels, each an array of icon records.
std::string GridText(const SlotGame& game, const SpinOutcome& outcome) {
    const std::vector<std::string>& icons = IconTexts(game);
    std::string text = "[";
    for (size_t r = 0; r < outcome.grid.size(); ++r) {
        // The comma goes before each reel but the first, as it does for the icons within a reel,
        // so two reels of two rows give [[a,b],[c,d]].
        text += r == 0 ? "[" : ",[";
        for (size_t i = 0; i < outcome.grid[r].size(); ++i) {
            if (i > 0) text += ',';
            text += icons[size_t(outcome.grid[r][i])];
        }
        text += ']';
    }
    text += ']';
    return text;
}

// The spin's reply without its first field, "spin" (see SpinReplyText).
Json SpinResultRest(const SlotGame& game, const SlotSession& session, const SpinOutcome& outcome,
                    const Player& player, const PotBook& pots) {
    const char* eventType = outcome.freeSpin ? "FREE_SPIN" : "BASE_GAME";
    Json winLines = Json::array();
    for (const LineWin& line : outcome.lines) winLines.push_back(WinLineRecord(line));
    Json jackpots = Json::array();
    for (const JackpotWin& jackpot : outcome.jackpots) {
        jackpots.push_back({{"code", jackpot.code},
                            {"eventType", eventType},
                            {"icon", IconRecord(game, jackpot.tier->symbol)},
                            {"win", Tokens(jackpot.winCents)},
                            {"winLines", Json::array()}});
    }
    Json features = Json::array();
    for (const FeatureWin& feature : outcome.features) {
        features.push_back(FeatureRecord(game, feature, eventType));
    }
    Json piggyPots = Json::object();
    // Lists the game's pots in both currencies, whichever one the session plays in. The amounts
    // are those after the spin, so a pot just won shows its seed.
    for (const auto& [code, cents] : pots) piggyPots[code] = Tokens(cents);

    Json record;
    record["winLines"] = std::move(winLines);
    record["totalWin"] = Tokens(outcome.totalWinCents);
    // Read from the player, not from the outcome, so Spin has to store the new balance before it
    // asks for this record.
    record["token"] = {{"gameTokens", Tokens(player.current.gameTokenCents)},
                       {"sweepTokens", Tokens(player.current.sweepTokenCents)}};
    record["remainingFreeSpin"] = outcome.remainingFreeSpins;
    record["jackpots"] = std::move(jackpots);
    record["features"] = std::move(features);
    // At most one of bigWin and megaWin is above zero, and both leave out jackpot money, which
    // totalWin includes.
    record["bigWin"] = outcome.size == WinSize::Big ? Tokens(outcome.lineWinCents) : 0.0;
    record["megaWin"] = outcome.size == WinSize::Mega ? Tokens(outcome.lineWinCents) : 0.0;
    record["piggyPots"] = std::move(piggyPots);
    record["gameSessionExpiryAt"] = session.expiryAtMs;
    if (!game.jackpots.empty()) {
        Json counts = Json::object();
        for (const JackpotTier& tier : game.jackpots) {
            const std::string& id = game.symbols[size_t(tier.symbol)].id;
            // The session is const here, so a symbol without an entry is reported as 0 instead of
            // being added. A jackpot just won also shows 0, since settling it clears the count.
            auto it = session.iconCounts.find(id);
            counts[id] = it == session.iconCounts.end() ? 0 : it->second;
        }
        record["sessionIconCount"] = std::move(counts);
    }
    return record;
}

// The spin's reply: the grid's text, spliced from the icons' cached texts, leads the rest's.
// Byte for byte what dumping the whole record would give, without building a record per cell.
std::string SpinReplyText(const SlotGame& game, const SlotSession& session,
                          const SpinOutcome& outcome, const Player& player, const PotBook& pots) {
    const std::string rest = SpinResultRest(game, session, outcome, player, pots).dump();
    // substr(1) drops the rest's opening brace. A rest of {"a":1} and a grid of [[x]] give
    // {"spin":[[x]],"a":1}. The rest must hold at least one field, or the comma would stand before
    // the closing brace.
    return "{\"spin\":" + GridText(game, outcome) + "," + rest.substr(1);
}

// The routes that name their game and currency in the query or the body share these.
struct GameAndCurrency {
    const SlotGame* game = nullptr;
    Currency currency = Currency::GameToken;
};

// Returns the refusal to send, or nullopt once out is filled in. The checks run in a fixed order
// (blank id, currency, unknown game), so a request with several mistakes is told of the first.
// currencyField is the name the client used, which differs between query and body. Without
// needsCurrency the currency name is ignored and out keeps GameToken.
std::optional<Reply> Resolve(State& state, const std::string& gameId,
                             const std::string& currencyName, bool needsCurrency,
                             GameAndCurrency& out, const char* currencyField) {
    if (IsBlank(gameId)) return Rejected(state, "gameId", "Game id must not be blank");
    if (needsCurrency) {
        auto currency = CurrencyFromName(currencyName);
        if (!currency) {
            return Rejected(state, currencyField, "Token type must be GAME_TOKEN or SWEEP_TOKEN");
        }
        out.currency = *currency;
    }
    out.game = FindSlotGame(Trimmed(gameId));
    if (!out.game) return GameNotFound(state);
    return std::nullopt;
}

using GameRoute = std::function<Reply(const GameAndCurrency&)>;

// GET routes with "?gameId=" and, where needsCurrency, "&tokenType=".
RouteHandler QueryRoute(State& state, bool needsCurrency, GameRoute route) {
    // The handler keeps a reference to state, which must therefore outlive it, and its own copy of
    // the route function.
    return WithPlayer(state, [&state, needsCurrency, route = std::move(route)](
                                 const ApiRequest& request, Player&) {
        GameAndCurrency target;
        if (auto refused =
                Resolve(state, QueryValue(request, "gameId"), QueryValue(request, "tokenType"),
                        needsCurrency, target, "tokenType")) {
            return *refused;
        }
        return route(target);
    });
}

// POST routes with the body {"gameId", "gameTokenType"}.
std::optional<Reply> ResolveBody(State& state, const ApiRequest& request, GameAndCurrency& target) {
    // Text that is not an object or has fields of the wrong kind is malformed; blank or unknown
    // values are left to Resolve, which names the field. The currency is required even where the
    // route makes no use of it, as for the pay table.
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"gameId", Kind::Text}, {"gameTokenType", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    return Resolve(state, TextField(*body, "gameId"), TextField(*body, "gameTokenType"), true,
                   target, "gameTokenType");
}

Reply CreateSession(State& state, const ApiRequest& request, const Player& player) {
    GameAndCurrency target;
    if (auto refused = ResolveBody(state, request, target)) return *refused;
    SlotSession session;
    session.id = state.accounts.NewRecordId();
    session.playerKey = player.id;
    session.gameCode = target.game->code;
    session.currency = target.currency;
    // The lifetime is set in seconds and the clock counts milliseconds: 60 becomes 60000.
    session.expiryAtMs = state.Now() + state.options.gameSessionTtlSeconds * 1000;
    // Built before the session is moved into the map, because the move leaves its strings
    // unspecified.
    Json reply = {{"id", session.id}, {"expiryAt", session.expiryAtMs}};
    state.slots.sessions.emplace(session.id, std::move(session));
    return JsonReply(200, reply);
}

// Another player's session gives nullptr just like an unknown id, so the caller's answer does not
// reveal that it exists. The pointer stays valid while other sessions are added, but not once this
// one is erased.
SlotSession* FindSession(State& state, const std::string& id, const Player& player) {
    auto it = state.slots.sessions.find(id);
    return it == state.slots.sessions.end() || it->second.playerKey != player.id ? nullptr
                                                                                 : &it->second;
}

Reply CloseSession(State& state, const ApiRequest& request, const Player& player) {
    SlotSession* session = FindSession(state, request.pathParams.at("id"), player);
    if (!session) return ErrorReply(404, "Game session not found", state.Now());
    // The session is only marked and stays in the map, so a later spin is told that it is closed,
    // not that it was not found. Closing it twice succeeds both times.
    session->closed = true;
    return JsonReply(200, Json::object());
}

// A bet on the wire is a decimal token amount; it must be an entry of the ladder exactly.
std::optional<int64_t> LadderBetCents(const SlotGame& game, Currency currency, double bet) {
    // Must come before the rounding, since llround has no defined result for values that are not
    // finite or do not fit. The upper bound leaves at most 1e14 cents, well within 64 bits.
    if (!std::isfinite(bet) || bet <= 0 || bet > 1e12) return std::nullopt;
    const double scaled = bet * 100.0;
    const int64_t cents = std::llround(scaled);
    // Allows for binary fractions: 0.29 * 100 comes out just under 29 and is accepted as 29 cents,
    // while 0.295 is half a cent off and is refused.
    if (std::fabs(scaled - double(cents)) > 1e-6) return std::nullopt;
    for (int64_t entry : game.BetLadder(currency)) {
        if (entry == cents) return cents;
    }
    return std::nullopt;
}

Reply Spin(State& state, const ApiRequest& request, Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"gameSessionId", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    auto bet = body->find("betToken");
    // A bet of the wrong type is malformed, while a missing or null one gets a field message
    // below, so the two cases are tested apart.
    if (bet != body->end() && !bet->is_null() && !bet->is_number()) {
        return MalformedReply(state.Now());
    }
    if (bet == body->end() || bet->is_null()) {
        return Rejected(state, "betToken", "Bet must not be empty");
    }
    const std::string sessionId = TextField(*body, "gameSessionId");
    if (IsBlank(sessionId)) {
        return Rejected(state, "gameSessionId", "Game session id must not be blank");
    }
    SlotSession* session = FindSession(state, sessionId, player);
    if (!session) return ErrorReply(404, "Game session not found", state.Now());
    if (session->closed) return ErrorReply(400, "Game session is closed", state.Now());
    // The session is already expired at the very millisecond of expiryAtMs.
    if (state.Now() >= session->expiryAtMs) {
        return ErrorReply(408, "Game session expired", state.Now());
    }
    // Dereferenced without a check because CreateSession took the code from a game it had found.
    const SlotGame& game = *FindSlotGameByCode(session->gameCode);
    // The bet must be on the ladder even when a free spin is due, although PlaySpin then ignores
    // it and plays at the bet that won the free spins.
    const auto betCents = LadderBetCents(game, session->currency, bet->get<double>());
    if (!betCents) return ErrorReply(400, "Invalid bet amount", state.Now());

    std::deque<ForcedSpin>& forced = state.slots.forced[game.code];
    PotBook& pots = state.slots.PotsOf(game);
    // A reference into the player's amounts, so the assignment after the spin updates the player
    // directly.
    int64_t& balance = BalanceOf(player.current, session->currency);
    // PlaySpin reads the forced spin in place at the front of the queue, so it may be popped only
    // after the call. If the balance is too low, the forced spin stays queued for the next try.
    auto outcome = PlaySpin(game, *session, pots, balance, *betCents, state.slots.rng,
                            forced.empty() ? nullptr : &forced.front(),
                            [&state] { return state.accounts.NewRecordId(); });
    if (!outcome) return ErrorReply(400, "Insufficient balance", state.Now());
    if (!forced.empty()) forced.pop_front();

    balance = outcome->balanceCents;
    NoteWin(state, player, session->currency, outcome->totalWinCents);
    player.updatedAt = state.Now();
    // Each successful spin starts the session's lifetime again; a refused one does not. It is set
    // before the reply is built, which reports it.
    session->expiryAtMs = state.Now() + state.options.gameSessionTtlSeconds * 1000;
    for (const FeatureWin& feature : outcome->features) {
        // Free spins need no record of their own, since PlaySpin has already added them to the
        // session's count.
        if (!feature.bonus) continue;
        BonusPlay& play = state.slots.bonusPlays[feature.playSessionId];
        play.id = feature.playSessionId;
        play.sessionId = session->id;
        play.playerKey = player.id;
        play.gameCode = game.code;
        play.featureCode = feature.bonus->code;
        play.currency = session->currency;
        // Taken from the outcome, not the request, so a bonus won on a free spin carries the bet
        // that spin was really played at.
        play.betPerLineCents = outcome->betPerLineCents;
        play.createdAtMs = state.Now();
        // Counted on the grid, so symbols beyond minCount are included. A bonus forced together
        // with a given grid can have fewer, even 0.
        play.symbolCount = CountSymbol(outcome->grid, feature.bonus->symbol);
        play.lineWinCents = outcome->lineWinCents;
    }
    return Reply{200, SpinReplyText(game, *session, *outcome, player, pots)};
}

// "bonus" and "jackpot" take true (the game's first) or the code or type to force.
bool ReadFlagOrName(const RequestJson& body, const char* key, bool& flag, std::string& name) {
    auto it = body.find(key);
    // The result says whether the field is well formed, not whether it was set: a missing or null
    // field is fine and leaves flag and name as they were.
    if (it == body.end() || it->is_null()) return true;
    if (it->is_boolean()) {
        flag = it->get<bool>();
        return true;
    }
    if (!it->is_string()) return false;
    // A name turns the flag on by itself. An empty string acts like true, because an empty name
    // means the game's first.
    flag = true;
    name = it->get<std::string>();
    return true;
}

// "bonus" also takes a list of codes, all opened by the one spin.
bool ReadBonusCodes(const RequestJson& body, ForcedSpin& spin) {
    auto it = body.find("bonus");
    // Sets an explicit false apart from a missing field: false opens no bonus, while a missing
    // field leaves it to the grid.
    spin.bonusGiven = it != body.end() && !it->is_null();
    if (it == body.end() || !it->is_array()) {
        std::string code;
        if (!ReadFlagOrName(body, "bonus", spin.bonus, code)) return false;
        if (!code.empty()) spin.bonusCodes.push_back(std::move(code));
        return true;
    }
    // An empty list is refused because bonus set without codes would open the game's first bonus.
    if (it->empty()) return false;
    for (const RequestJson& code : *it) {
        if (!code.is_string()) return false;
        spin.bonusCodes.push_back(code.get<std::string>());
    }
    spin.bonus = true;
    return true;
}

// Checks only that this is an array of arrays of strings; Force checks the shape and the codes
// against the game. An empty or missing grid means the reels are drawn. On false the grid may be
// partly filled, so the caller has to drop it.
bool ReadGrid(const RequestJson& body, std::vector<std::vector<std::string>>& grid) {
    auto it = body.find("grid");
    if (it == body.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    for (const RequestJson& reel : *it) {
        if (!reel.is_array()) return false;
        std::vector<std::string>& codes = grid.emplace_back();
        for (const RequestJson& code : reel) {
            if (!code.is_string()) return false;
            codes.push_back(code.get<std::string>());
        }
    }
    return true;
}

}  // namespace

Reply ForceSpinControl(State& state, const std::string& text) {
    auto body = ParseObject(text);
    ForcedSpin spin;
    // The test for a body comes first, as the readers after it dereference it. They fill spin as
    // they go, and a failure discards it whole.
    if (!body || !FieldsHaveKinds(*body, {{"game", Kind::Text}, {"freeSpins", Kind::Integer}}) ||
        !ReadGrid(*body, spin.grid) || !ReadBonusCodes(*body, spin) ||
        !ReadFlagOrName(*body, "jackpot", spin.jackpot, spin.jackpotType)) {
        return MalformedReply(state.Now());
    }
    const int64_t freeSpins = IntegerField(*body, "freeSpins", 0);
    // Checked while still 64 bits wide, so the narrowing to int below cannot change the value. A
    // missing field reads as 0, which forces no free spins.
    if (freeSpins < 0 || freeSpins > 1000) {
        return Rejected(state, "freeSpins", "Free spins must be from 0 to 1000");
    }
    spin.freeSpins = int(freeSpins);
    const std::string game = TextField(*body, "game");
    const std::string problem = state.slots.Force(game, std::move(spin));
    if (!problem.empty()) return ErrorReply(400, problem, state.Now());
    // The count includes the spin just queued, so 1 means that it comes next.
    return JsonReply(200, {{"queued", state.slots.forced[game].size()}});
}

void AddSlotRoutes(Router& router, State& state) {
    const std::string prefix = kGamePrefix;
    // Before "game/{gameId}", which would take "paylines" for an id.
    router.Add("GET", prefix + "paylines",
               QueryRoute(state, false, [](const GameAndCurrency& target) {
                   return JsonReply(200, {{"payLines", target.game->payLines}});
               }));
    router.Add("GET", prefix + "{gameId}",
               WithPlayer(state, [&state](const ApiRequest& request, Player&) {
                   // The path's id is looked up as it stands, whereas Resolve trims the one it
                   // gets from a query or body.
                   const SlotGame* game = FindSlotGame(request.pathParams.at("gameId"));
                   return game ? JsonReply(200, StructureRecord(*game)) : GameNotFound(state);
               }));
    router.Add("POST", prefix + "paytable/list",
               WithPlayer(state, [&state](const ApiRequest& request, Player&) {
                   GameAndCurrency target;
                   if (auto refused = ResolveBody(state, request, target)) return *refused;
                   return JsonReply(200, PayTableRecord(*target.game));
               }));
    router.Add("GET", prefix + "rule/list",
               QueryRoute(state, false, [](const GameAndCurrency& target) {
                   return JsonReply(200, RuleRecord(*target.game));
               }));
    router.Add("GET", prefix + "jackpot/piggy",
               QueryRoute(state, true, [&state](const GameAndCurrency& target) {
                   // Asking for the pots before any spin is enough to create them at their seeds.
                   const PotBook& pots = state.slots.PotsOf(*target.game);
                   return JsonReply(200, PotRecord(*target.game, pots, target.currency));
               }));
    router.Add("GET", prefix + "jackpot/jackpot-detail",
               QueryRoute(state, true, [](const GameAndCurrency& target) {
                   return JsonReply(200, JackpotDetailRecord(*target.game, target.currency));
               }));
    router.Add("POST", prefix + "session",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return CreateSession(state, request, player);
               }));
    // A POST with an id closes that session, while the same path without one, above, opens a new
    // session.
    router.Add("POST", prefix + "session/{id}",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return CloseSession(state, request, player);
               }));
    // Lies outside the game prefix and names no game, since the session id in the body settles
    // both game and currency.
    router.Add("POST", "engine/v1/spin",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Spin(state, request, player);
               }));
}

}  // namespace devserver
