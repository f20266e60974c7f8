/*
 * Serves the keno endpoints and the control call that queues forced draws. Play follows a fixed
 * order: a session is created, draws are made in it, and a draw that opens the extra ball leaves a
 * record which one later call can cash in. Sessions, extra plays and the forced queue live in
 * state.keno, while wins and stakes go straight to the player's current balances. Handlers finish
 * their checks before changing anything, so a refused request costs no money and uses up no forced
 * draw. The read-only routes share one query check and answer from the game catalogue.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "devserver/KenoMath.h"
#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

Json NumberInformation() {
    return {{"startingNumber", 1},
            {"endingNumber", kKenoNumbers},
            {"randomNumberGenerate", kKenoDrawn}};
}

// The rule texts state the spot limits and the number of balls in prose, so a change to the
// ticket's limits or to kKenoDrawn must be repeated here by hand.
Json GameRecord(const KenoGame& game) {
    return {{"deleted", false},
            {"id", game.id},
            {"code", game.code},
            {"name", game.name},
            {"gameCategory", "KENO"},
            {"gameSubCategory", "CLASSIC"},
            {"description", "Pick 2 to 10 spots; twenty balls are drawn."},
            {"publish", true},
            {"verify", true},
            {"numberInformation", NumberInformation()},
            {"basicRules",
             "Mark 2 to 10 spots, choose a bet and play. The last ball drawn is "
             "the fireball."},
            {"bonusGameRules", "A fireball hit on a paying ticket opens the extra ball."},
            {"jackpotRules", "Ten of ten is a Veloric win."},
            {"sortOrder", 1},
            {"containsJackPot", true}};
}

// The limits sent here are the ones Draw enforces, and the bet lists keep the ticket's own
// unsorted order.
Json TicketRecord(const KenoTicket& ticket) {
    return {{"id", ticket.id},
            {"ticketName", ticket.name},
            {"ticketCode", ticket.code},
            {"status", true},
            {"ticketCategory", "CLASSIC"},
            {"ticketSubCategory", "NONE"},
            {"minimumSpots", ticket.minimumSpots},
            {"maximumSpots", ticket.maximumSpots},
            {"gameTokenBetValue", Ladder(ticket.gameTokenBetCents)},
            {"sweepTokenBetValue", Ladder(ticket.sweepTokenBetCents)},
            {"ticketRuleDescription", "Match the drawn numbers to win."}};
}

// Yields one record per currency and spot count: with tables for 2 to 10 spots that is 2 * 9 = 18.
// The currency and the spot count are both part of the id, which keeps ids distinct although the
// two currencies share their multipliers.
Json PayTableRecord(const KenoGame& game) {
    Json list = Json::array();
    for (Currency currency : {Currency::GameToken, Currency::SweepToken}) {
        // Starts at 2 because entries 0 and 1 of payouts are empty placeholders.
        for (int spots = 2; spots < int(game.payouts.size()); ++spots) {
            list.push_back(
                {{"id", game.code + "_PAY_" + CurrencyName(currency) + "_" + std::to_string(spots)},
                 {"gameTokenType", CurrencyName(currency)},
                 {"spot", spots},
                 {"winPayout", game.payouts[size_t(spots)]},
                 {"spotType", "NONE"}});
        }
    }
    return list;
}

// Once ResolveQuery has returned nullopt, game is not null, so handlers may dereference it.
// currency keeps its default on routes that don't ask for a token type.
struct GameQuery {
    const KenoGame* game = nullptr;
    Currency currency = Currency::GameToken;
};

// GET routes with "?gameId=" and, where asked, "&tokenType=".
std::optional<Reply> ResolveQuery(State& state, const ApiRequest& request, bool needsCurrency,
                                  GameQuery& out) {
    // An empty result means the request may go on; otherwise it holds the reply to send. The game
    // is looked up last, so a bad token type is reported even when the game id is unknown too.
    const std::string gameId = QueryValue(request, "gameId");
    if (gameId.empty()) return Rejected(state, "gameId", "Game id must not be blank");
    if (needsCurrency) {
        auto currency = CurrencyFromName(QueryValue(request, "tokenType"));
        if (!currency)
            return Rejected(state, "tokenType", "Token type must be GAME_TOKEN or SWEEP_TOKEN");
        out.currency = *currency;
    }
    out.game = FindKenoGame(gameId);
    if (!out.game) return GameNotFound(state);
    return std::nullopt;
}

using QueryHandler = std::function<Reply(const GameQuery&)>;

// Wraps a handler so that it runs after both the player check and the query check have passed. The
// lambda owns the handler but refers to state, which must therefore outlive the route.
RouteHandler QueryRoute(State& state, bool needsCurrency, QueryHandler handler) {
    return WithPlayer(state, [&state, needsCurrency, handler = std::move(handler)](
                                 const ApiRequest& request, Player&) {
        GameQuery target;
        if (auto refused = ResolveQuery(state, request, needsCurrency, target)) return *refused;
        return handler(target);
    });
}

// Opens a session tied to one player, game and currency. Draw later takes the game and the
// currency from the session, not from its own request, so they can't change between draws.
Reply CreateSession(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body ||
        !FieldsHaveKinds(*body, {{"gameTokenType", Kind::Text}, {"kenoGameId", Kind::Text}}))
        return MalformedReply(state.Now());
    auto currency = CurrencyFromName(TextField(*body, "gameTokenType"));
    if (!currency)
        return Rejected(state, "gameTokenType", "Token type must be GAME_TOKEN or SWEEP_TOKEN");
    const KenoGame* game = FindKenoGame(Trimmed(TextField(*body, "kenoGameId")));
    if (!game) return GameNotFound(state);
    KenoSession session;
    session.id = state.accounts.NewRecordId();
    session.playerKey = player.id;
    session.gameId = game->id;
    session.currency = *currency;
    // The lifetime is set in seconds and the clock runs in milliseconds: a setting of 600 adds
    // 600000.
    session.expiryAtMs = state.Now() + state.options.gameSessionTtlSeconds * 1000;
    // The reply is built before the session is moved into the map, since its id can't be relied on
    // afterwards.
    Json reply = {{"id", session.id},
                  {"gameTokenType", CurrencyName(*currency)},
                  {"expiryAt", session.expiryAtMs},
                  {"ipAddress", "127.0.0.1"}};
    state.keno.sessions.emplace(session.id, std::move(session));
    return JsonReply(200, reply);
}

// Another player's session looks the same as an unknown id, so callers answer 404 for both. The
// pointer leads into the map and stays good when other sessions are added, but not if this one is
// erased.
KenoSession* FindSession(State& state, const std::string& id, const Player& player) {
    auto it = state.keno.sessions.find(id);
    return it == state.keno.sessions.end() || it->second.playerKey != player.id ? nullptr
                                                                                : &it->second;
}

// The session a play names, or the error reply: unknown 404, closed 400, expired 408.
std::optional<Reply> OpenSession(State& state, const std::string& id, const Player& player,
                                 KenoSession*& session) {
    // On success session points at the stored entry, so the caller can renew or change it
    // directly. The closed test precedes the expiry test: a session that is both closed and
    // expired answers 400, not 408.
    session = FindSession(state, id, player);
    if (!session) return ErrorReply(404, "Game session not found", state.Now());
    if (session->closed) return ErrorReply(400, "Game session is closed", state.Now());
    // The session is already expired at the exact millisecond of expiryAtMs.
    if (state.Now() >= session->expiryAtMs)
        return ErrorReply(408, "Game session expired", state.Now());
    return std::nullopt;
}

// Converts a bet in tokens to cents and accepts it if the ticket lists that amount: 0.5 becomes 50
// and is on the sweep ladder, while 0.3 becomes 30 and is refused. The upper bound keeps the
// product well inside the range of llround.
std::optional<int64_t> LadderBetCents(const KenoTicket& ticket, Currency currency, double bet) {
    if (!std::isfinite(bet) || bet <= 0 || bet > 1e12) return std::nullopt;
    const double scaled = bet * 100.0;
    const int64_t cents = std::llround(scaled);
    // A product such as 0.29 * 100 lands a hair off a whole number, which the tolerance forgives.
    // A real fraction of a cent is refused: 0.505 gives 50.5, half a cent from the nearest whole.
    if (std::fabs(scaled - double(cents)) > 1e-6) return std::nullopt;
    for (int64_t entry : ticket.BetLadder(currency))
        if (entry == cents) return cents;
    return std::nullopt;
}

// A list of whole numbers, or nothing when the value is not one.
std::optional<std::vector<int>> IntegerList(const RequestJson& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_array()) return std::nullopt;
    std::vector<int> out;
    for (const RequestJson& n : *it) {
        // One unsuitable entry refuses the whole list; nothing is skipped or rounded.
        if (!n.is_number_integer()) return std::nullopt;
        const int64_t value = n.get<int64_t>();
        // Keeps the cast to int lossless. The limits of the board or grid are left to the callers.
        if (value < -1'000'000 || value > 1'000'000) return std::nullopt;
        out.push_back(int(value));
    }
    return out;
}

Json TokenRecord(const Player& player) {
    return {{"gameTokens", Tokens(player.current.gameTokenCents)},
            {"sweepTokens", Tokens(player.current.sweepTokenCents)}};
}

// Reads the balance and expiry as they stand, so Draw must update both before calling it. bigWin
// and megaWin repeat the total under another label and are not to be added to it.
Json DrawRecord(const KenoDrawOutcome& outcome, const KenoSession& session, const Player& player) {
    Json features = Json::array();
    for (const KenoFeatureWin& feature : outcome.features) {
        features.push_back({{"id", feature.id},
                            {"name", feature.name},
                            {"code", feature.code},
                            {"gameFeaturePlaySessionId", feature.playSessionId}});
    }
    Json record;
    record["addOnSpot"] = {{"extraSpot", 0},
                           {"randomGeneratedSelectedExtraSpots", Json::array()},
                           {"matchingSpots", Json::array()},
                           {"multiplier", 1},
                           {"addOnWin", 0}};
    record["randomGeneratedSpots"] = outcome.drawn;
    record["matchingSpots"] = outcome.matching;
    record["generatedColors"] = nullptr;
    record["colorMatchCount"] = Json::object();
    record["evenOddMatchGeneratedSpots"] = nullptr;
    record["spotWin"] = Tokens(outcome.spotWinCents);
    record["bigWin"] = Tokens(outcome.bigWinCents);
    record["megaWin"] = Tokens(outcome.megaWinCents);
    record["totalWin"] = Tokens(outcome.totalWinCents);
    record["token"] = TokenRecord(player);
    record["gameSessionExpiryAt"] = session.expiryAtMs;
    record["sessionSpotCount"] = nullptr;
    record["jackpots"] = Json::array();
    record["piggyPots"] = {{"NN", 0}};
    record["features"] = std::move(features);
    record["remainingFreeRounds"] = 0;
    return record;
}

// Plays one round: validates, draws, opens an extra ball if one was won, then settles the balance
// and renews the session. Every refusal comes before PlayDraw, so a rejected bet leaves the random
// sequence and the forced queue as they were.
Reply Draw(State& state, const ApiRequest& request, Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"kenoGameSessionId", Kind::Text},
                                          {"kenoTicketId", Kind::Text},
                                          {"spots", Kind::Integer},
                                          {"spotType", Kind::Text}}))
        return MalformedReply(state.Now());
    // Checked apart from the other fields because a bet may be whole or fractional, and because a
    // bad one is reported by field name instead of as a malformed body.
    auto bet = body->find("betToken");
    if (bet == body->end() || !bet->is_number())
        return Rejected(state, "betToken", "Bet must be a number");
    KenoSession* session = nullptr;
    if (auto refused = OpenSession(state, TextField(*body, "kenoGameSessionId"), player, session))
        return *refused;
    // The lookup can't fail: CreateSession stored the id of a game it had found, and the catalogue
    // doesn't change while the program runs.
    const KenoGame& game = *FindKenoGame(session->gameId);
    if (Trimmed(TextField(*body, "kenoTicketId")) != game.ticket.id)
        return Rejected(state, "kenoTicketId", "Unknown ticket");
    auto spots = IntegerList(*body, "selectedSpots");
    if (!spots) return Rejected(state, "selectedSpots", "Spots must be a list of numbers");
    // A set smaller than the list reveals duplicates, and its first and last elements are the
    // lowest and highest spot. The length tests must stay in front, since an empty set has no
    // first element to read.
    const std::set<int> distinct(spots->begin(), spots->end());
    if (int(spots->size()) < game.ticket.minimumSpots ||
        int(spots->size()) > game.ticket.maximumSpots || distinct.size() != spots->size() ||
        *distinct.begin() < 1 || *distinct.rbegin() > kKenoNumbers)
        return Rejected(state, "selectedSpots", "Spots must be 2 to 10 distinct numbers 1-80");
    // The fallback of -1 can't equal a list's length.
    if (IntegerField(*body, "spots", -1) != int64_t(spots->size()))
        return Rejected(state, "spots", "Spots must count the selected spots");
    const auto betCents = LadderBetCents(game.ticket, session->currency, bet->get<double>());
    if (!betCents) return ErrorReply(400, "Invalid bet amount", state.Now());
    // A reference into the player's record, in the session's currency, so the assignment further
    // down changes the real balance.
    int64_t& balance = BalanceOf(player.current, session->currency);
    if (balance < *betCents) return ErrorReply(400, "Insufficient balance", state.Now());

    std::deque<ForcedDraw>& forced = state.keno.forced;
    // Points at the front of the queue without removing it. The loop below still reads the
    // extra-ball settings through it, so the entry may be popped only after that.
    const ForcedDraw* next = forced.empty() ? nullptr : &forced.front();
    KenoDrawOutcome outcome = PlayDraw(game, *spots, *betCents, state.keno.rng, next,
                                       [&state] { return state.accounts.NewRecordId(); });
    for (const KenoFeatureWin& feature : outcome.features) {
        if (feature.code != "EB") continue;
        // Creates the record under the id the draw just reported to the client. The bet and
        // currency are stored with it because the extra ball pays on this round's stake.
        KenoExtraPlay& play = state.keno.extraPlays[feature.playSessionId];
        play.id = feature.playSessionId;
        play.sessionId = session->id;
        play.playerKey = player.id;
        play.gameId = game.id;
        play.currency = session->currency;
        play.betCents = *betCents;
        // DrawBelow picks 0, 1 or 2 here, which gives a grid of 10, 15 or 20 numbers unless a size
        // is forced.
        play.gridSize =
            next && next->extraSize ? next->extraSize : 10 + 5 * int(DrawBelow(state.keno.rng, 3));
        if (next) play.forcedDrawn = next->extraDrawn;
    }
    // One queued entry is used per accepted draw, whichever player or ticket it was for.
    if (!forced.empty()) forced.pop_front();
    // Stake and win are settled in one step: a balance of 1000 cents with a bet of 100 and a win
    // of 1500 ends at 2400.
    balance = balance - *betCents + outcome.totalWinCents;
    player.updatedAt = state.Now();
    // Each accepted draw starts the session's lifetime afresh.
    session->expiryAtMs = state.Now() + state.options.gameSessionTtlSeconds * 1000;
    return JsonReply(200, DrawRecord(outcome, *session, player));
}

// Follows FindSession: an extra play of another player counts as not found.
KenoExtraPlay* FindExtraPlay(State& state, const std::string& id, const Player& player) {
    auto it = state.keno.extraPlays.find(id);
    return it == state.keno.extraPlays.end() || it->second.playerKey != player.id ? nullptr
                                                                                  : &it->second;
}

// Tells the client how large the grid is before it picks. The numbers themselves are not revealed,
// and reading the set-up does not use up the play.
Reply FeatureDetail(State& state, const std::string& id, const Player& player) {
    KenoExtraPlay* play = FindExtraPlay(state, id, player);
    if (!play) return ErrorReply(404, "Feature play session not found", state.Now());
    const KenoGame& game = *FindKenoGame(play->gameId);
    return JsonReply(200, {{"featureOptions", {{"code", "EB"}, {"name", "Extra Ball"}}},
                           {"kenoGameConfig",
                            {{"startingNumber", 1},
                             {"endingNumber", play->gridSize},
                             {"spotSelection", kKenoExtraPicks},
                             {"randomNumberGenerate", kKenoExtraPicks},
                             {"featurePaytables", game.extraPayouts}}}});
}

// The entry stays in the map and is just marked, so later plays get "closed" instead of "not
// found", and closing twice succeeds. An extra ball not yet played is lost with it, because
// ExtraPlay needs an open session.
Reply CloseSession(State& state, const std::string& id, const Player& player) {
    KenoSession* session = FindSession(state, id, player);
    if (!session) return ErrorReply(404, "Game session not found", state.Now());
    session->closed = true;
    return JsonReply(200, Json::object());
}

// Plays an extra ball won earlier in the same session. No stake is taken, and unlike Draw it does
// not extend the session.
Reply ExtraPlay(State& state, const ApiRequest& request, Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(
                     *body, {{"gamePlaySessionId", Kind::Text}, {"kenoGameSessionId", Kind::Text}}))
        return MalformedReply(state.Now());
    KenoSession* session = nullptr;
    if (auto refused = OpenSession(state, TextField(*body, "kenoGameSessionId"), player, session))
        return *refused;
    KenoExtraPlay* play = FindExtraPlay(state, TextField(*body, "gamePlaySessionId"), player);
    // The play must come from the session named in the request; another session of the same player
    // won't do.
    if (!play || play->sessionId != session->id)
        return ErrorReply(404, "Feature play session not found", state.Now());
    if (play->played) return ErrorReply(400, "Feature already played", state.Now());
    auto picks = IntegerList(*body, "selectedSpots");
    if (!picks) return Rejected(state, "selectedSpots", "Spots must be a list of numbers");
    // The set serves twice, to validate the picks and to look up hits. Its ends are read after the
    // count is known to be 3, so it can't be empty there.
    const std::set<int> distinct(picks->begin(), picks->end());
    if (picks->size() != size_t(kKenoExtraPicks) || distinct.size() != picks->size() ||
        *distinct.begin() < 1 || *distinct.rbegin() > play->gridSize)
        return Rejected(state, "selectedSpots", "Pick 3 distinct numbers of the extra grid");
    const KenoGame& game = *FindKenoGame(play->gameId);
    // Forced numbers were checked when queued, against the forced grid or the smallest one, so
    // they fit this grid.
    const std::vector<int> drawn = DrawExtra(play->gridSize, state.keno.rng, play->forcedDrawn);
    std::vector<int> matching;
    for (int n : drawn)
        if (distinct.count(n)) matching.push_back(n);
    // Three picks give 0 to 3 hits, which index the four multipliers directly: a bet of 100 cents
    // with 2 hits pays 5 times, 500 cents. The 0.5 rounds to the nearest cent as in the main draw.
    const int64_t win = int64_t(double(play->betCents) * game.extraPayouts[matching.size()] + 0.5);
    // Set once the picks are accepted, so a request with bad picks can be repeated but a win is
    // credited a single time.
    play->played = true;
    BalanceOf(player.current, play->currency) += win;
    player.updatedAt = state.Now();
    return JsonReply(200, {{"freeRounds", 0},
                           {"totalWin", Tokens(win)},
                           {"token", TokenRecord(player)},
                           {"multiplier", game.extraPayouts[matching.size()]},
                           {"bigWin", 0},
                           {"megaWin", 0},
                           {"randomGeneratedSpots", drawn},
                           {"matchingSpots", matching}});
}

// A missing or null key succeeds and leaves out untouched, which for a forced draw means the
// numbers are drawn at random. False means the key is there but is not a usable list.
bool ReadIntegers(const RequestJson& body, const char* key, std::vector<int>& out) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) return true;
    auto list = IntegerList(body, key);
    if (!list) return false;
    out = *list;
    return true;
}

// Checks just that the codes are strings; which codes are allowed is decided by CheckForcedDraw.
// After a failure out may hold part of the list, so the caller must discard it.
bool ReadCodes(const RequestJson& body, std::vector<std::string>& out) {
    auto it = body.find("features");
    if (it == body.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    for (const RequestJson& code : *it) {
        if (!code.is_string()) return false;
        out.push_back(code.get<std::string>());
    }
    return true;
}

}  // namespace

// Queues the outcome of a coming draw in two stages: a body of the wrong shape is malformed, while
// well-formed but impossible values get the reason from CheckForcedDraw.
Reply ForceDrawControl(State& state, const std::string& text) {
    auto body = ParseObject(text);
    ForcedDraw draw;
    if (!body ||
        !FieldsHaveKinds(
            *body,
            {{"bigWin", Kind::Bool}, {"megaWin", Kind::Bool}, {"extraSize", Kind::Integer}}) ||
        !ReadIntegers(*body, "drawn", draw.drawn) ||
        !ReadIntegers(*body, "extraDrawn", draw.extraDrawn) || !ReadCodes(*body, draw.features))
        return MalformedReply(state.Now());
    draw.bigWin = BoolField(*body, "bigWin", false);
    draw.megaWin = BoolField(*body, "megaWin", false);
    const int64_t size = IntegerField(*body, "extraSize", 0);
    // Guards the narrowing to int, where 4294967306 could turn into a valid 10. Anything outside 0
    // to 100 becomes -1, which CheckForcedDraw refuses.
    draw.extraSize = size >= 0 && size <= 100 ? int(size) : -1;
    const std::string problem = CheckForcedDraw(draw);
    if (!problem.empty()) return ErrorReply(400, problem, state.Now());
    // Added at the back while Draw takes from the front, so draws are used in the order they were
    // queued. The count in the reply includes this one.
    state.keno.forced.push_back(std::move(draw));
    return JsonReply(200, {{"queued", state.keno.forced.size()}});
}

// The handlers hold state by reference, so it must outlive the router.
void AddKenoRoutes(Router& router, State& state) {
    router.Add("GET", "keno/v1/game/{gameId}",
               WithPlayer(state, [&state](const ApiRequest& request, Player&) {
                   const KenoGame* game = FindKenoGame(request.pathParams.at("gameId"));
                   return game ? JsonReply(200, GameRecord(*game)) : GameNotFound(state);
               }));
    router.Add("GET", "keno/v1/keno/ticket-configuration/game/{gameId}",
               WithPlayer(state, [&state](const ApiRequest& request, Player&) {
                   const KenoGame* game = FindKenoGame(request.pathParams.at("gameId"));
                   if (!game) return GameNotFound(state);
                   // The client gets a list even though a game has a single ticket.
                   return JsonReply(200, Json::array({TicketRecord(game->ticket)}));
               }));
    // Needs no token type, because the reply covers both currencies.
    router.Add("GET", "keno/v1/keno/paytable/",
               QueryRoute(state, false, [](const GameQuery& target) {
                   return JsonReply(200, PayTableRecord(*target.game));
               }));
    // Both features are listed alike for any known game. The token type is required but merely
    // echoed in each entry.
    router.Add(
        "GET", "keno/v1/keno/game-feature/feature-detail",
        QueryRoute(state, true, [](const GameQuery& target) {
            Json list = Json::array();
            for (const char* code : {"EB", "CW"}) {
                list.push_back({{"code", code},
                                {"name", std::string(code) == "EB" ? "Extra Ball" : "Veloric Win"},
                                {"eventType", "BASE_GAME"},
                                {"featureType", "KENO_FEATURE"},
                                {"isEnable", true},
                                {"gameTokenType", CurrencyName(target.currency)}});
            }
            return JsonReply(200, list);
        }));
    router.Add("GET", "keno/v1/keno/jackpot/jackpot-detail",
               QueryRoute(state, true, [](const GameQuery& target) {
                   return JsonReply(200,
                                    Json::array({{{"code", "CW"},
                                                  {"name", "Veloric Win"},
                                                  {"kenoEventType", "BASE_GAME"},
                                                  {"kenoJackpotType", "FIXED"},
                                                  {"gameTokenType", CurrencyName(target.currency)},
                                                  {"operators", "EQUAL"},
                                                  {"isEnable", true}}}));
               }));
    // The pot is a fixed entry of zero tokens; draws don't feed it.
    router.Add(
        "GET", "keno/v1/keno/jackpot/piggy", QueryRoute(state, true, [](const GameQuery& target) {
            return JsonReply(200, Json::array({{{"id", target.game->code + "_PIGGY"},
                                                {"gameTokenType", CurrencyName(target.currency)},
                                                {"tokens", 0},
                                                {"gameJackpot", {{"code", "NN"}}}}}));
        }));
    router.Add("POST", "keno/v1/keno/game/session",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return CreateSession(state, request, player);
               }));
    router.Add("POST", "keno/v1/spot",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Draw(state, request, player);
               }));
    router.Add("POST", "keno/v1/game/feature/play/extrakeno",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return ExtraPlay(state, request, player);
               }));
    // One path, two calls: a POST closes the keno session, a GET reads a feature's set-up.
    router.Add("POST", "keno/v1/game/feature/play/action/{id}",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return CloseSession(state, request.pathParams.at("id"), player);
               }));
    // The id here is that of an extra play, as reported in a draw's features, whereas the POST on
    // the same path takes a keno session id.
    router.Add("GET", "keno/v1/game/feature/play/action/{id}",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return FeatureDetail(state, request.pathParams.at("id"), player);
               }));
}

}  // namespace devserver
