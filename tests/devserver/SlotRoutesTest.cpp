/*
 * Drives the slot HTTP API of an in-process server through a loopback client and checks its
 * answers against the demo player's balance held in the server. The fixture starts the server on a
 * clock the tests move by hand, signs the demo player in and keeps the token that the Get, Post
 * and Spin helpers send. A test opens a session for a game and a currency, then spins with that
 * session's id. Where a test needs a known outcome, it queues a forced spin by game code before it
 * spins. Money is compared in whole cents, so sums are exact.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "devserver/Server.h"
#include "devserver/State.h"
#include "tests/support/ServerTestKit.h"

namespace {

using devserver::ForcedSpin;
using devserver::Server;
using devserver::ServerOptions;
using nlohmann::json;
using test_support::BodyOf;
using test_support::Cents;
using test_support::Status;

constexpr int64_t kStartMs = 1'700'000'000'000;
// Ten minutes, the session lifetime the server is expected to apply. It is compared with the
// expiry times in the answers and used to step the clock to either side of the limit, so it has to
// match the server's own value.
constexpr int64_t kTtlMs = 600'000;
constexpr const char* kHornstead = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e01";
constexpr const char* kRajmora = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e02";
constexpr const char* kDragonWheel = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e04";
constexpr const char* kKeno = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e06";

// Collects the field names into a set, so a comparison ignores their order but fails on an extra
// field as well as on a missing one.
std::set<std::string> Keys(const json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

std::string LoginBody(const std::string& email, const std::string& password) {
    return test_support::LoginBody(email, password, false,
                                   {{"device", "ANDROID"}, {"deviceType", "MOBILE"}});
}

// Each test gets its own server, clock and demo player, so balances, forced spins and sessions do
// not carry over from one test to the next.
class SlotRoutes : public ::testing::Test {
  protected:
    void SetUp() override {
        ServerOptions options;
        // The server reads the test's clock instead of the system's. Adding to now_ is therefore
        // enough to age a session, with no waiting.
        options.nowMs = [this] { return now_.load(); };
        options.seed = 23;
        // The tests that post to /__control/force-spin rely on this option.
        options.control = true;
        options.accessTtlSeconds = 24 * 3600;  // outlives the game sessions these tests expire
        // The server has to be started first, since the client is built from what Start returns,
        // and SignIn in turn needs the client.
        client_ = test_support::LoopbackClient(server_.Start(options));
        token_ = SignIn(devserver::kDemoEmail, devserver::kDemoPassword);
    }

    void TearDown() override {
        client_.reset();
        server_.Stop();
    }

    // Returns the token without storing it, so a test can sign a second player in and decide
    // itself when token_ changes.
    std::string SignIn(const std::string& email, const std::string& password) {
        auto result =
            client_->Post("/player/v1/login", LoginBody(email, password), "application/json");
        EXPECT_EQ(Status(result), 200);
        return BodyOf(result)["authorization"]["accessToken"]["token"];
    }

    // Built anew from token_ for each request, so assigning token_ switches the player for all
    // later Get, Post and Spin calls.
    httplib::Headers Auth() const { return test_support::Bearer(token_); }

    httplib::Result Get(const std::string& path) { return client_->Get(path, Auth()); }
    httplib::Result Post(const std::string& path, const json& body) {
        return client_->Post(path, Auth(), body.dump(), "application/json");
    }

    // An answer without an id gives an empty string here. The failed status is only recorded, and
    // the test goes on with that empty id.
    std::string OpenSession(const std::string& gameId, const std::string& currency) {
        auto result =
            Post("/engine/v1/game/session", {{"gameId", gameId}, {"gameTokenType", currency}});
        EXPECT_EQ(Status(result), 200);
        return BodyOf(result).value("id", "");
    }

    // The bet is the stake per pay line, not the whole charge: 0.5 on a game with 20 lines costs
    // 10.00.
    httplib::Result Spin(const std::string& sessionId, double bet) {
        return Post("/engine/v1/spin", {{"betToken", bet}, {"gameSessionId", sessionId}});
    }

    // Reads the balance from the server object rather than over HTTP, as a second source to hold
    // the answers against. It is the demo player's balance whoever token_ belongs to.
    devserver::TokenAmounts Balances() {
        return server_.FindPlayer(devserver::kDemoEmail).value().current;
    }

    // Declared before the server: the server's threads read it until Stop.
    std::atomic<int64_t> now_{kStartMs};
    Server server_;
    std::unique_ptr<httplib::Client> client_;
    std::string token_;
};

// Asks for everything a game client needs before its first spin, in order: structure, pay lines,
// pay table, rules, pots, jackpot details and session. Sizes are asserted before elements are
// read, because indexing past the end of a const JSON array is undefined.
TEST_F(SlotRoutes, InitialisationChainAnswersEveryStepOfAJackpotGame) {
    const std::string id = kHornstead;
    const json structure = BodyOf(Get("/engine/v1/game/" + id));
    EXPECT_EQ(Keys(structure),
              (std::set<std::string>{"gameTokenBetValue", "sweepTokenBetValue", "row", "column",
                                     "generalRules", "code", "bonusGameRules", "jackpotRules",
                                     "containsJackPot"}));
    EXPECT_EQ(structure["code"], "HRNS");
    EXPECT_EQ(structure["row"], 3);
    EXPECT_EQ(structure["column"], 5);
    EXPECT_EQ(structure["gameTokenBetValue"], json({0.1, 0.2, 0.5, 1.0, 2.0, 5.0}));
    EXPECT_EQ(structure["sweepTokenBetValue"], json({0.01, 0.02, 0.05, 0.1, 0.25}));
    EXPECT_EQ(structure["containsJackPot"], true);
    EXPECT_FALSE(structure["jackpotRules"].get<std::string>().empty());

    const json lines = BodyOf(Get("/engine/v1/game/paylines?gameId=" + id))["payLines"];
    ASSERT_EQ(lines.size(), 20u);
    // A pay line holds one row index per column, so this first line runs straight through the
    // middle row.
    EXPECT_EQ(lines[0], json({1, 1, 1, 1, 1}));

    const json table = BodyOf(
        Post("/engine/v1/game/paytable/list", {{"gameId", id}, {"gameTokenType", "GAME_TOKEN"}}));
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table[0]["icon"]["code"], "WILD");
    EXPECT_EQ(table[0]["icon"]["iconType"]["name"], "WILD");
    EXPECT_EQ(Keys(table[1]["icon"]), (std::set<std::string>{"id", "code", "iconType"}));
    EXPECT_EQ(table[1]["winPayout"].size(), 5u);

    std::set<std::string> ruleCodes;
    for (const json& rule : BodyOf(Get("/engine/v1/game/rule/list?gameId=" + id))) {
        EXPECT_TRUE(rule["description"].is_string());
        ruleCodes.insert(rule["gameIcon"]["code"]);
    }
    // The codes were gathered in a set, so this checks which icons have a rule, not how many rules
    // each one has.
    EXPECT_EQ(ruleCodes, (std::set<std::string>{"WILD", "WILDMULTIPLIER", "SCATTERFS", "JACKPOT"}));

    const json pots =
        BodyOf(Get("/engine/v1/game/jackpot/piggy?gameId=" + id + "&tokenType=SWEEP_TOKEN"));
    ASSERT_EQ(pots.size(), 1u);
    EXPECT_EQ(pots[0]["gameTokenType"], "SWEEP_TOKEN");
    EXPECT_EQ(pots[0]["tokens"], 0.5);
    // The pot's code depends on the currency asked for: STSJST for sweep tokens here, STSJGT for
    // game tokens in the details below.
    EXPECT_EQ(pots[0]["gameJackpot"]["code"], "STSJST");
    EXPECT_TRUE(pots[0]["id"].is_string());

    const json details = BodyOf(
        Get("/engine/v1/game/jackpot/jackpot-detail?gameId=" + id + "&tokenType=GAME_TOKEN"));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]["code"], "STSJGT");
    EXPECT_EQ(details[0]["operator"], "GREATER_THAN");
    EXPECT_EQ(details[0]["iconAppears"], 19);
    EXPECT_EQ(details[0]["icon"]["code"], "JACKPOT");
    EXPECT_TRUE(details[0]["jackpotType"].is_string());

    auto session =
        Post("/engine/v1/game/session", {{"gameId", id}, {"gameTokenType", "GAME_TOKEN"}});
    ASSERT_EQ(Status(session), 200);
    EXPECT_EQ(Keys(BodyOf(session)), (std::set<std::string>{"id", "expiryAt"}));
    EXPECT_FALSE(BodyOf(session)["id"].get<std::string>().empty());
    // The clock has not moved since SetUp, so the expiry is exactly 1'700'000'600'000.
    EXPECT_EQ(BodyOf(session)["expiryAt"], kStartMs + kTtlMs);
}

// A game without jackpots still answers each query in the usual shape, with false, an empty string
// and an empty array rather than an error or null.
TEST_F(SlotRoutes, AGameWithoutJackpotsHasNoPots) {
    const std::string id = kRajmora;
    EXPECT_EQ(BodyOf(Get("/engine/v1/game/" + id))["containsJackPot"], false);
    EXPECT_EQ(BodyOf(Get("/engine/v1/game/" + id))["jackpotRules"], "");
    EXPECT_EQ(BodyOf(Get("/engine/v1/game/jackpot/piggy?gameId=" + id + "&tokenType=GAME_TOKEN")),
              json::array());
}

TEST_F(SlotRoutes, InitialisationRefusalsUseTheErrorRecord) {
    const std::string hornstead = kHornstead;
    struct Case {
        const char* name;
        // Held as a function so that the request is sent inside the loop, under its own trace, and
        // not while the table is built.
        std::function<httplib::Result()> send;
        int status;
        const char* message;
    };
    // Covers three kinds of refusal: 404 for a game the slot routes do not serve, which includes
    // an existing keno game, 400 for bad input and 401 without a token.
    const Case cases[] = {
        {"unknown game", [&] { return Get("/engine/v1/game/no-such-game"); }, 404,
         "Game not found"},
        {"keno game", [&] { return Get(std::string("/engine/v1/game/") + kKeno); }, 404,
         "Game not found"},
        {"pay lines without a game", [&] { return Get("/engine/v1/game/paylines?gameId="); }, 400,
         "VALIDATION ERROR"},
        {"pots in no currency",
         [&] {
             return Get("/engine/v1/game/jackpot/piggy?gameId=" + hornstead + "&tokenType=EUR");
         },
         400, "VALIDATION ERROR"},
        {"pay table body not an object",
         [&] {
             // An array is valid JSON but the wrong top-level type, and it gets the
             // malformed-request message rather than the validation one.
             return client_->Post("/engine/v1/game/paytable/list", Auth(), "[]",
                                  "application/json");
         },
         400, "Malformed JSON request"},
        {"session in no currency",
         [&] {
             return Post("/engine/v1/game/session", {{"gameId", hornstead}, {"gameTokenType", ""}});
         },
         400, "VALIDATION ERROR"},
        {"not signed in", [&] { return client_->Get("/engine/v1/game/" + hornstead); }, 401,
         "Full authentication is required to access this resource"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = c.send();
        EXPECT_EQ(Status(result), c.status);
        const json body = BodyOf(result);
        // The record repeats the HTTP status in its code field, so both are held to the same
        // expected number.
        EXPECT_EQ(body["code"], c.status);
        EXPECT_EQ(body["message"], c.message);
        EXPECT_TRUE(body["timestamp"].is_string());
    }
}

// Keeps its own running balance over 40 spins and compares it after each one with the answer and
// with the server. The spins are random but the sums must hold for any outcome, so no particular
// win is expected.
TEST_F(SlotRoutes, EverySpinMovesTheBalanceByTheBetAndTheWinExactly) {
    const std::string session = OpenSession(kHornstead, "GAME_TOKEN");
    const int64_t sweepBefore = Balances().sweepTokenCents;
    int64_t balance = Balances().gameTokenCents;
    int remaining = 0;
    for (int spin = 0; spin < 40; ++spin) {
        SCOPED_TRACE(spin);
        auto result = Spin(session, 0.5);
        ASSERT_EQ(Status(result), 200) << (result ? result->body : "");
        const json body = BodyOf(result);
        // Compact JSON, its fields in the record's order, whatever the outcome.
        const auto ordered = nlohmann::ordered_json::parse(result->body);
        EXPECT_EQ(ordered.dump(), result->body);
        EXPECT_EQ(ordered.begin().key(), "spin");
        // The field names are checked on the first spin only; the money checks below run on every
        // one.
        if (spin == 0) {
            EXPECT_EQ(Keys(body), (std::set<std::string>{
                                      "spin", "winLines", "totalWin", "token", "remainingFreeSpin",
                                      "jackpots", "features", "bigWin", "megaWin", "piggyPots",
                                      "gameSessionExpiryAt", "sessionIconCount"}));
            // The grid is indexed by column first: five columns of three icons each.
            ASSERT_EQ(body["spin"].size(), 5u);
            ASSERT_EQ(body["spin"][0].size(), 3u);
            EXPECT_EQ(Keys(body["spin"][0][0]), (std::set<std::string>{"id", "code", "iconType"}));
            EXPECT_EQ(Keys(body["piggyPots"]), (std::set<std::string>{"STSJGT", "STSJST"}));
            EXPECT_EQ(Keys(body["sessionIconCount"]), (std::set<std::string>{"HRNS_JACKPOT"}));
        }
        // Whether a spin is free depends on the count left by the previous answer, so remaining is
        // updated only at the end of the loop. A paid spin costs 50 cents on 20 lines, 1'000
        // cents.
        const int64_t charged = remaining > 0 ? 0 : 50 * 20;
        int64_t parts = 0;
        for (const json& line : body["winLines"]) parts += Cents(line["win"]);
        for (const json& jackpot : body["jackpots"]) parts += Cents(jackpot["win"]);
        // The total is made up of line wins and jackpots alone. With 150 cents on lines and no
        // jackpot, a balance of 100'000 becomes 100'000 - 1'000 + 150 = 99'150.
        EXPECT_EQ(Cents(body["totalWin"]), parts);
        balance = balance - charged + Cents(body["totalWin"]);
        EXPECT_EQ(Cents(body["token"]["gameTokens"]), balance);
        EXPECT_EQ(Balances().gameTokenCents, balance);
        EXPECT_EQ(Cents(body["token"]["sweepTokens"]), sweepBefore);
        // Each spin renews the session from the current time. The clock moves three seconds per
        // round, far less than the ten minutes allowed.
        EXPECT_EQ(body["gameSessionExpiryAt"], now_.load() + kTtlMs);
        remaining = body["remainingFreeSpin"];
        now_ += 3'000;
    }
    EXPECT_EQ(Balances().sweepTokenCents, sweepBefore);
}

// Separates the refusals by status: 408 for an expired session, 404 for an unknown one or one of
// another player, and 400 for a closed one or a bad bet.
TEST_F(SlotRoutes, ExpiredClosedOrForeignSessionsRefuseTheSpin) {
    const std::string session = OpenSession(kRajmora, "SWEEP_TOKEN");
    // One millisecond short of the limit is still accepted. The second such step ends 1'199'998 ms
    // after opening, which passes only because the first spin renewed the expiry.
    now_ += kTtlMs - 1;
    ASSERT_EQ(Status(Spin(session, 0.01)), 200);  // and starts the expiry again
    now_ += kTtlMs - 1;
    ASSERT_EQ(Status(Spin(session, 0.01)), 200);
    const int64_t before = Balances().sweepTokenCents;
    // Exactly the full lifetime after the last spin already counts as expired, and the refused
    // spin must leave the balance as it was.
    now_ += kTtlMs;
    auto expired = Spin(session, 0.01);
    EXPECT_EQ(Status(expired), 408);
    EXPECT_EQ(BodyOf(expired)["message"], "Game session expired");
    EXPECT_EQ(Balances().sweepTokenCents, before);

    // Opened by the demo player before the second player signs in, so that the session is live but
    // belongs to someone else.
    const std::string open = OpenSession(kRajmora, "SWEEP_TOKEN");
    const json registration = {{"deviceInfo", {{"device", "ANDROID"}, {"deviceType", "MOBILE"}}},
                               {"confirmPassword", "Secret#99"},
                               {"email", "bo@example.com"},
                               {"firstName", "Bo"},
                               {"lastName", "Ek"},
                               {"password", "Secret#99"},
                               {"playerRegistrationType", "APP_REGISTRATION"},
                               {"isEncrypt", false},
                               {"inviteCode", ""}};
    ASSERT_EQ(
        Status(client_->Post("/player/v1/registration", registration.dump(), "application/json")),
        200);
    // The first token is kept so the test can return to the session's owner after the foreign
    // attempts.
    const std::string mine = token_;
    token_ = SignIn("bo@example.com", "Secret#99");
    // A foreign session gets the same 404 as an id that does not exist, so the answer does not
    // reveal that the session is there.
    EXPECT_EQ(Status(Spin(open, 0.01)), 404);
    EXPECT_EQ(Status(Post("/engine/v1/game/session/" + open, json())), 404);
    token_ = mine;

    EXPECT_EQ(Status(Spin(open, 0.03)), 400);  // not on the ladder
    EXPECT_EQ(BodyOf(Spin(open, 0.03))["message"], "Invalid bet amount");
    // Shows that neither the refused bets nor the other player's attempt to close it ended the
    // session.
    EXPECT_EQ(Status(Spin(open, 0.1)), 200);
    // A default json value is null, so the request body is the text null. Closing needs nothing
    // beyond the id in the path.
    auto closed = Post("/engine/v1/game/session/" + open, json());
    EXPECT_EQ(Status(closed), 200);
    EXPECT_EQ(BodyOf(closed), json::object());
    EXPECT_EQ(Status(Spin(open, 0.1)), 400);
    EXPECT_EQ(Status(Spin("no-such-session", 0.1)), 404);
    EXPECT_EQ(Status(Post("/engine/v1/spin", {{"betToken", "0.1"}, {"gameSessionId", open}})), 400);
}

// Plays one fixed grid that wins on a line and starts free spins, then plays the free spins to the
// end and checks that the next spin is paid again.
TEST_F(SlotRoutes, ForcedGridAndFreeSpinsPlayWithoutCharge) {
    ForcedSpin trigger;
    // Listed column by column. M1 fills the middle row of the first three columns, which makes the
    // one line win, and three SCATTERFS in different columns start the free spins.
    trigger.grid = {{"SCATTERFS", "M1", "L1"},
                    {"L2", "M1", "SCATTERFS"},
                    {"L3", "M1", "L4"},
                    {"SCATTERFS", "L2", "L3"},
                    {"L1", "L4", "L2"}};
    server_.ForceSpin("HRNS", trigger);
    ForcedSpin misfit;
    // One column where the game has five: a grid of the wrong shape is refused when it is queued,
    // not when it is played.
    misfit.grid = {{"M1", "M1", "M1"}};
    EXPECT_THROW(server_.ForceSpin("HRNS", misfit), std::invalid_argument);

    const std::string session = OpenSession(kHornstead, "GAME_TOKEN");
    int64_t balance = Balances().gameTokenCents;
    const json won = BodyOf(Spin(session, 1.0));
    for (size_t c = 0; c < 5; ++c) {
        for (size_t r = 0; r < 3; ++r) EXPECT_EQ(won["spin"][c][r]["code"], trigger.grid[c][r]);
    }
    ASSERT_EQ(won["winLines"].size(), 1u);
    EXPECT_EQ(won["winLines"][0]["index"], 0);
    // Columns past the end of the win are marked -1, so three matching icons on the middle row
    // read 1, 1, 1, -1, -1.
    EXPECT_EQ(won["winLines"][0]["payLine"], json({1, 1, 1, -1, -1}));
    ASSERT_EQ(won["features"].size(), 1u);
    const json feature = won["features"][0];
    EXPECT_EQ(feature["featureType"], "FREE_SPIN_INITIATOR");
    EXPECT_EQ(feature["freeSpin"], 8);
    EXPECT_EQ(feature["icon"]["code"], "SCATTERFS");
    EXPECT_EQ(feature["gameFeaturePlaySessionId"], "");
    EXPECT_EQ(won["remainingFreeSpin"], 8);
    // The triggering spin is itself paid: 1.00 on 20 lines is 2'000 cents.
    balance = balance - 2'000 + Cents(won["totalWin"]);
    EXPECT_EQ(Balances().gameTokenCents, balance);

    int remaining = 8;
    // The count may go up as well as down while free spins play, so the loop follows the answers.
    // The cap of 100 ends the test if the count does not reach zero.
    for (int spin = 0; spin < 100 && remaining > 0; ++spin) {
        const json free = BodyOf(Spin(session, 0.1));
        // Only wins are added, since a free spin charges nothing although the request still
        // carries a bet.
        balance += Cents(free["totalWin"]);
        EXPECT_EQ(Cents(free["token"]["gameTokens"]), balance);
        remaining = free["remainingFreeSpin"];
    }
    EXPECT_EQ(remaining, 0);
    const json paid = BodyOf(Spin(session, 0.1));
    // With no free spins left, 0.10 on 20 lines costs 200 cents again.
    EXPECT_EQ(Cents(paid["token"]["gameTokens"]), balance - 200 + Cents(paid["totalWin"]));
}

// Forces a bonus and a jackpot over HTTP and follows the pot from before the spin to its reset.
TEST_F(SlotRoutes, ControlRouteForcesABonusAndAJackpot) {
    auto bad = client_->Post("/__control/force-spin", R"({"game":"RJMR","jackpot":true})",
                             "application/json");
    EXPECT_EQ(Status(bad), 400);
    EXPECT_EQ(Status(client_->Post("/__control/force-spin", R"({"game":"DWQ","grid":[["X"]]})",
                                   "application/json")),
              400);
    auto queued =
        client_->Post("/__control/force-spin", R"({"game":"DWQ","bonus":true,"jackpot":"GRDJ"})",
                      "application/json");
    ASSERT_EQ(Status(queued), 200);
    // A count of one shows that the grid refused just before for the same game was not queued.
    EXPECT_EQ(BodyOf(queued)["queued"], 1);

    const std::string id = kDragonWheel;
    const json pots =
        BodyOf(Get("/engine/v1/game/jackpot/piggy?gameId=" + id + "&tokenType=SWEEP_TOKEN"));
    ASSERT_EQ(pots.size(), 2u);
    EXPECT_EQ(pots[1]["gameJackpot"]["code"], "GRDJST");
    // Read before the spin, because the win empties the pot and the answer then shows only the
    // reset amount.
    const int64_t pot = Cents(pots[1]["tokens"]);

    const std::string session = OpenSession(kDragonWheel, "SWEEP_TOKEN");
    const int64_t before = Balances().sweepTokenCents;
    const json body = BodyOf(Spin(session, 0.2));  // 2.00 on ten lines, 0.5 % to the pot
    // Stays null unless a bonus feature is found, which the is_object assertion below relies on.
    json bonus;
    for (const json& feature : body["features"]) {
        if (feature["featureType"] == "BONUS_GAME_INITIATOR") bonus = feature;
    }
    ASSERT_TRUE(bonus.is_object()) << body.dump();
    EXPECT_EQ(bonus["code"], "DWQ_BONUS");
    EXPECT_EQ(bonus["icon"]["code"], "BONUS");
    EXPECT_FALSE(bonus["gameFeaturePlaySessionId"].get<std::string>().empty());

    ASSERT_EQ(body["jackpots"].size(), 1u);
    // The jackpot was forced as GRDJ; the code that comes back carries the ending for the
    // session's currency.
    EXPECT_EQ(body["jackpots"][0]["code"], "GRDJST");
    EXPECT_EQ(body["jackpots"][0]["icon"]["code"], "GRAND");
    EXPECT_EQ(body["jackpots"][0]["winLines"], json::array());
    // The spin's own share goes in before the pot is paid: 0.5 % of 200 cents is one cent, so a
    // pot of 80 pays 81.
    EXPECT_EQ(Cents(body["jackpots"][0]["win"]), pot + 1);
    EXPECT_EQ(body["piggyPots"]["GRDJST"], 0.75);  // back to its seed
    EXPECT_EQ(Balances().sweepTokenCents, before - 200 + Cents(body["totalWin"]));

    // Forced spins are used once.
    const json next = BodyOf(Spin(session, 0.2));
    EXPECT_EQ(next["jackpots"], json::array());
}

// The refused bodies are sent first on purpose. Had one of them been queued, the spin below would
// play it instead of the last, accepted one.
TEST_F(SlotRoutes, ControlRouteForcesSeveralBonusesFromOneSpin) {
    const struct {
        const char* body;
        int status;
    } cases[] = {
        {R"({"game":"RJMR","bonus":[]})", 400},
        {R"({"game":"RJMR","bonus":["RJMR_WHEEL",3]})", 400},
        {R"({"game":"RJMR","bonus":["RJMR_WHEEL","DWQ_BONUS"]})", 400},
        {R"({"game":"RJMR","bonus":["RJMR_PICK","RJMR_WHEEL"]})", 200},
    };
    // An empty list, an entry that is not a string or a bonus of another game refuses the whole
    // request, even if its first entry is valid.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Status(client_->Post("/__control/force-spin", c.body, "application/json")),
                  c.status);
    }
    const std::string session = OpenSession(kRajmora, "GAME_TOKEN");
    const json body = BodyOf(Spin(session, 0.1));
    std::vector<std::string> codes;
    for (const json& feature : body["features"]) {
        if (feature["featureType"] == "BONUS_GAME_INITIATOR") codes.push_back(feature["code"]);
    }
    // Each once, in the order asked, after any the grid opened itself.
    ASSERT_GE(codes.size(), 2u);
    // Only the last two are compared, since the random grid may have opened bonuses of its own.
    // The size assertion keeps end() - 2 inside the vector.
    EXPECT_EQ(std::vector<std::string>(codes.end() - 2, codes.end()),
              (std::vector<std::string>{"RJMR_PICK", "RJMR_WHEEL"}));
}

}  // namespace
