// The keno routes and their math: set-up, sessions, draws in cents, the extra ball, the
// control endpoint's forced draws, and that a refused request changes nothing.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "devserver/KenoMath.h"
#include "devserver/Server.h"
#include "tests/support/ServerTestKit.h"

namespace {

using devserver::ForcedDraw;
using nlohmann::json;
using test_support::BodyOf;
using test_support::Cents;
using test_support::Status;

// The ids the requests below send as kenoGameId and kenoTicketId. They have to match what the
// server holds: the launch test expects the ticket configuration of kKeno to list exactly one
// ticket, kTicket, and a draw sent with another ticket id is refused with 400.
constexpr const char* kKeno = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e06";
constexpr const char* kTicket = "7d2e9f40-1a3b-4c5d-8e6f-0a1b2c3d4e51";
// The test clock starts at a fixed time, so expiry times can be compared exactly, such as kStartMs
// + 600'000 for a session just opened.
constexpr int64_t kStartMs = 1'700'000'000'000;

// Twenty numbers that hold 3, 7 and 12 (12 last: the fireball) and none of 40 to 49.
const std::vector<int> kDrawn = {3,  7,  50, 51, 52, 53, 54, 55, 56, 57,
                                 58, 59, 60, 61, 62, 63, 64, 65, 66, 12};

// The loop covers the spot counts a ticket allows, 2 to 10. The payouts are indexed by the spot
// count itself, and the row for n spots holds n entries. A return of 1.0 or more would pay players
// more than they stake, and one under 0.3 would point to a damaged table.
TEST(KenoMath, EveryTicketReturnsLessThanItTakes) {
    const devserver::KenoGame* game = devserver::FindKenoGameByCode("KNOA");
    // Fatal, because the loop dereferences the pointer.
    ASSERT_NE(game, nullptr);
    for (int spots = 2; spots <= 10; ++spots) {
        const double rtp = devserver::KenoReturn(*game, spots);
        EXPECT_LT(rtp, 1.0) << spots;
        EXPECT_GT(rtp, 0.3) << spots;
        EXPECT_EQ(game->payouts[size_t(spots)].size(), size_t(spots));
    }
}

TEST(KenoMath, AForcedDrawPaysItsHitsInDrawOrder) {
    const devserver::KenoGame& game = *devserver::FindKenoGameByCode("KNOA");
    // The seed does not decide the first two draws, since kDrawn fixes all twenty numbers. It
    // matters in the last one, where no forced draw is passed.
    devserver::Rng rng(1);
    int ids = 0;
    // Stands in for the server's id maker. The counter starts at 1, so the first feature that
    // opens gets the id play-1.
    auto newId = [&ids] { return "play-" + std::to_string(++ids); };
    ForcedDraw forced;
    forced.drawn = kDrawn;
    // 12, 7, 3 on the ticket, listed out of order: hits come in draw order.
    auto outcome = devserver::PlayDraw(game, {12, 40, 7, 3}, 100, rng, &forced, newId);
    EXPECT_EQ(outcome.matching, (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(outcome.spotWinCents, 500);  // 3 of 4 pays 5x
    EXPECT_EQ(outcome.totalWinCents, 500);
    ASSERT_EQ(outcome.features.size(), 1u);  // the fireball 12 hit and the round pays
    EXPECT_EQ(outcome.features[0].code, "EB");
    EXPECT_EQ(outcome.features[0].playSessionId, "play-1");
    EXPECT_EQ(outcome.bigWinCents, 0);

    // Ten of ten: a Veloric win, then neither big nor mega.
    std::vector<int> ten = {3, 7, 50, 51, 52, 53, 54, 55, 56, 12};
    // All ten spots are in kDrawn, so this is ten hits of ten. The win is 10'000 times the bet:
    // 100 cents become 1'000'000. The fireball 12 is on this ticket too, yet the feature listed
    // first is CW, and neither the big nor the mega amount is added on top.
    outcome = devserver::PlayDraw(game, ten, 100, rng, &forced, newId);
    EXPECT_EQ(outcome.matching.size(), 10u);
    EXPECT_EQ(outcome.spotWinCents, 1'000'000);
    EXPECT_EQ(outcome.features[0].code, "CW");
    EXPECT_EQ(outcome.bigWinCents + outcome.megaWinCents, 0);

    // Drawn at random: 20 distinct numbers within the board.
    outcome = devserver::PlayDraw(game, {1, 2}, 100, rng, nullptr, newId);
    EXPECT_EQ(outcome.drawn.size(), 20u);
    // CheckForcedDraw answers an empty string for a usable draw. Passing it a random result reuses
    // its rules to show that the numbers are distinct and on the board.
    EXPECT_EQ(devserver::CheckForcedDraw({.drawn = outcome.drawn}), "");
}

// A forced draw that leaves its numbers to chance opens only the features it names, whatever
// those numbers turn out to be.
TEST(KenoMath, AForcedDrawLeftToChanceOpensNoFeatureItDoesNotName) {
    const devserver::KenoGame& game = *devserver::FindKenoGameByCode("KNOA");
    const std::vector<int> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    int ids = 0;
    auto newId = [&ids] { return "play-" + std::to_string(++ids); };
    // One seed would prove little, as the fireball often misses the ticket. With ten spots on a
    // board of 80, an even draw ends on one of them once in eight times, so about 37 of the 300
    // seeds would have the fireball hit.
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        // A fresh generator for each seed lets the seed in a failure message replay the case. The
        // second draw carries on from the state the first one left, so a replay has to make both
        // in this order.
        devserver::Rng rng(seed);
        // Neither numbers nor features are named here, so the numbers come from the generator and
        // the feature list must stay empty, even when the last number hits.
        ForcedDraw bigOnly;
        bigOnly.bigWin = true;
        auto outcome = devserver::PlayDraw(game, ten, 100, rng, &bigOnly, newId);
        ASSERT_TRUE(outcome.features.empty()) << "seed " << seed;
        ForcedDraw extra;
        extra.features = {"EB"};
        outcome = devserver::PlayDraw(game, ten, 100, rng, &extra, newId);
        // Naming EB opens it once, whether or not the random numbers would have opened it as well.
        // The check is fatal because the next line reads features[0].
        ASSERT_EQ(outcome.features.size(), 1u) << "seed " << seed;
        ASSERT_EQ(outcome.features[0].code, "EB");
    }
}

// Checks the validator on its own, without a server. Each case pairs a forced draw with whether it
// is usable. The number 11 in extraDrawn is refused while extraSize keeps its default but accepted
// with extraSize 15, so the extra numbers are checked against the size sent along with them. An
// extraSize of 12 is refused by itself.
TEST(KenoMath, ForcedDrawsThatCannotBeDrawnAreRefused) {
    struct Case {
        ForcedDraw draw;
        bool usable;
    };
    // Overwriting the 7 with a second 3 keeps the count at twenty, so the repeat is the sole
    // reason for refusal.
    std::vector<int> repeated = kDrawn;
    repeated[1] = 3;
    // 81 is one past the end of the board. The list still has twenty distinct numbers, so the
    // range check is what refuses it.
    std::vector<int> outside = kDrawn;
    outside[0] = 81;
    const Case cases[] = {
        {{.drawn = kDrawn}, true},
        {{.drawn = {1, 2, 3}}, false},
        {{.drawn = repeated}, false},
        {{.drawn = outside}, false},
        {{.features = {"XX"}}, false},
        {{.extraDrawn = {1, 2, 11}}, false},
        {{.extraDrawn = {1, 2, 11}, .extraSize = 15}, true},
        {{.extraSize = 12}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(devserver::CheckForcedDraw(c.draw).empty(), c.usable)
            << json(c.draw.drawn).dump() << json(c.draw.extraDrawn).dump();
}

// Runs a real server on the loopback address and talks to it over HTTP as the signed-in demo
// player. Each test gets its own server, so balances, sessions and waiting forced draws do not
// carry over from one test to the next.
class KenoRoutes : public ::testing::Test {
  protected:
    void SetUp() override {
        devserver::ServerOptions options;
        // The server reads the time through this callback, so a test moves time forward by adding
        // to now_ and never has to sleep.
        options.nowMs = [this] { return now_.load(); };
        options.seed = 31;
        options.control = true;
        // The access token has to outlive the clock jumps in the tests. With a shorter life, the
        // jump past the ten-minute session expiry could be answered with 401 instead of the
        // expected 408.
        options.accessTtlSeconds = 24 * 3600;
        client_ = test_support::LoopbackClient(server_.Start(options));
        auto login = client_->Post(
            "/player/v1/login",
            test_support::LoginBody(devserver::kDemoEmail, devserver::kDemoPassword, false,
                                    {{"device", "ANDROID"}, {"deviceType", "MOBILE"}}),
            "application/json");
        token_ = BodyOf(login)["authorization"]["accessToken"]["token"];
    }
    void TearDown() override {
        // The client goes first, so its connection is closed before the server stops.
        client_.reset();
        server_.Stop();
    }

    httplib::Headers Auth() const { return test_support::Bearer(token_); }
    httplib::Result Get(const std::string& path) { return client_->Get(path, Auth()); }
    httplib::Result Post(const std::string& path, const json& body) {
        return client_->Post(path, Auth(), body.dump(), "application/json");
    }
    // Returns an empty string if the answer has no id. The check is not fatal because gtest's
    // ASSERT macros work only in functions that return void.
    std::string OpenSession(const std::string& currency = "GAME_TOKEN") {
        auto result = Post("/keno/v1/keno/game/session",
                           {{"gameTokenType", currency}, {"kenoGameId", kKeno}});
        EXPECT_EQ(Status(result), 200);
        return BodyOf(result).value("id", "");
    }
    // The bet is in whole tokens, not cents: 1.0 is 100 cents. The count in spots is taken from
    // the list, so the two agree unless a test overwrites one of them.
    json Ticket(const std::string& session, std::vector<int> spots, double bet = 1.0) {
        return {{"betToken", bet},        {"kenoGameSessionId", session}, {"kenoTicketId", kTicket},
                {"selectedSpots", spots}, {"spots", int(spots.size())},   {"spotType", "NONE"}};
    }
    // Leaves a forced outcome waiting on the server for a later draw. The request carries no
    // player token. A failed ASSERT here returns from this helper but does not end the calling
    // test.
    void Force(const json& body) {
        ASSERT_EQ(Status(client_->Post("/__control/force-draw", body.dump(), "application/json")),
                  200);
    }
    // Reads the balance in cents straight from the server object, which gives the tests a figure
    // that does not depend on the HTTP answers they check.
    int64_t GameTokens() {
        return server_.FindPlayer(devserver::kDemoEmail).value().current.gameTokenCents;
    }

    // Atomic, because the server handles requests on another thread while the test changes the
    // time. It is declared before server_, so it is destroyed after it and the clock callback
    // stays valid for the server's whole life.
    std::atomic<int64_t> now_{kStartMs};
    devserver::Server server_;
    std::unique_ptr<httplib::Client> client_;
    std::string token_;
};

TEST_F(KenoRoutes, TheLaunchStepsAnswerTheGameTicketPayTableAndSession) {
    const std::string id = kKeno;
    const json detail = BodyOf(Get("/keno/v1/game/" + id));
    EXPECT_EQ(detail["code"], "KNOA");
    EXPECT_EQ(detail["numberInformation"]["endingNumber"], 80);

    const json tickets = BodyOf(Get("/keno/v1/keno/ticket-configuration/game/" + id));
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0]["id"], kTicket);
    EXPECT_EQ(tickets[0]["minimumSpots"], 2);
    EXPECT_EQ(tickets[0]["maximumSpots"], 10);
    EXPECT_EQ(tickets[0]["gameTokenBetValue"], json({5.0, 1.0, 10.0, 2.0, 20.0}));  // unsorted

    const json table = BodyOf(Get("/keno/v1/keno/paytable/?gameId=" + id + "&ticketId=" + kTicket));
    // Nine spot counts, 2 to 10, for each of two currencies make 18 rows. Rows 0 to 8 are for
    // GAME_TOKEN and row 9 starts SWEEP_TOKEN. Within the first block the row is the spot count
    // minus 2, so table[8] is the ten-spot row with its ten payouts.
    ASSERT_EQ(table.size(), 18u);
    EXPECT_EQ(table[0]["gameTokenType"], "GAME_TOKEN");
    EXPECT_EQ(table[0]["spot"], 2);
    EXPECT_EQ(table[8]["winPayout"].size(), 10u);
    EXPECT_EQ(table[9]["gameTokenType"], "SWEEP_TOKEN");

    // All three lists need the tokenType parameter as well as the game id: the same request
    // without it is refused with 400.
    for (const char* list :
         {"game-feature/feature-detail", "jackpot/jackpot-detail", "jackpot/piggy"}) {
        auto answer =
            Get(std::string("/keno/v1/keno/") + list + "?gameId=" + id + "&tokenType=SWEEP_TOKEN");
        EXPECT_EQ(Status(answer), 200) << list;
        EXPECT_TRUE(BodyOf(answer).is_array()) << list;
        EXPECT_EQ(Status(Get(std::string("/keno/v1/keno/") + list + "?gameId=" + id)), 400);
    }
    EXPECT_EQ(Status(Get("/keno/v1/game/nope")), 404);

    auto session = Post("/keno/v1/keno/game/session",
                        {{"gameTokenType", "SWEEP_TOKEN"}, {"kenoGameId", kKeno}});
    ASSERT_EQ(Status(session), 200);
    EXPECT_EQ(BodyOf(session)["gameTokenType"], "SWEEP_TOKEN");
    EXPECT_EQ(BodyOf(session)["expiryAt"], kStartMs + 600'000);
    EXPECT_EQ(Status(client_->Get("/keno/v1/game/" + id)), 401);  // signed in only
}

TEST_F(KenoRoutes, ADrawTakesTheBetPaysTheHitsAndRenewsTheSession) {
    const std::string session = OpenSession();
    // One forced draw also carries the outcome of the extra ball that follows it: its three
    // numbers, and a field that runs up to 10.
    Force({{"drawn", kDrawn}, {"extraDrawn", {1, 2, 3}}, {"extraSize", 10}});
    const int64_t before = GameTokens();
    // Moves the clock one second past the opening of the session, so the renewed expiry differs
    // from the first and the check below can tell them apart.
    now_ += 1000;
    auto answer = Post("/keno/v1/spot", Ticket(session, {40, 12, 7, 3}, 2.0));
    ASSERT_EQ(Status(answer), 200);
    const json draw = BodyOf(answer);
    EXPECT_EQ(draw["randomGeneratedSpots"], json(kDrawn));
    EXPECT_EQ(draw["matchingSpots"], json({3, 7, 12}));
    // Three hits of four pay 5 times the bet: 2.0 tokens are 200 cents, so the win is 1000. The
    // balance therefore moves by -200 + 1000 = +800.
    EXPECT_EQ(Cents(draw["spotWin"]), 1000);
    EXPECT_EQ(Cents(draw["totalWin"]), 1000);
    EXPECT_EQ(draw["features"][0]["code"], "EB");
    EXPECT_FALSE(draw["features"][0]["gameFeaturePlaySessionId"].get<std::string>().empty());
    EXPECT_EQ(GameTokens(), before - 200 + 1000);
    EXPECT_EQ(Cents(draw["token"]["gameTokens"]), GameTokens());
    EXPECT_EQ(draw["gameSessionExpiryAt"], kStartMs + 1000 + 600'000);

    // The extra ball: its set-up, one paid play, then no second.
    const std::string play = draw["features"][0]["gameFeaturePlaySessionId"];
    const json detail = BodyOf(Get("/keno/v1/game/feature/play/action/" + play));
    // The set-up reflects what was forced with the main draw: three numbers to pick, from a field
    // that ends at 10.
    EXPECT_EQ(detail["kenoGameConfig"]["spotSelection"], 3);
    EXPECT_EQ(detail["kenoGameConfig"]["endingNumber"], 10);
    const int64_t beforeExtra = GameTokens();
    const json extra = {
        {"gamePlaySessionId", play}, {"kenoGameSessionId", session}, {"selectedSpots", {1, 2, 3}}};
    auto paid = Post("/keno/v1/game/feature/play/extrakeno", extra);
    ASSERT_EQ(Status(paid), 200);
    EXPECT_EQ(BodyOf(paid)["matchingSpots"], json({1, 2, 3}));
    // The balance rises by the full 4000 cents, so the extra play takes no bet of its own.
    EXPECT_EQ(GameTokens(), beforeExtra + 20 * 200);  // three of three: 20 x the draw's bet
    // The same request again is refused, because a play session pays out once.
    EXPECT_EQ(Status(Post("/keno/v1/game/feature/play/extrakeno", extra)), 400);
}

TEST_F(KenoRoutes, ARefusedDrawChangesNothingAndKeepsItsForcedOutcome) {
    const std::string session = OpenSession();
    Force({{"drawn", kDrawn}});
    struct Case {
        const char* name;
        json body;
        int status;
    };
    // Three numbers with a claimed count of four: each value would be fine alone, but they
    // disagree.
    json badCount = Ticket(session, {1, 2, 3});
    badCount["spots"] = 4;
    json noTicket = Ticket(session, {1, 2});
    noTicket["kenoTicketId"] = "other";
    // Each body breaks one rule and is otherwise a good ticket, so a wrong status points at the
    // rule named. An unknown session is told apart from a bad ticket by 404 instead of 400.
    const Case cases[] = {
        {"one spot", Ticket(session, {5}), 400},
        {"eleven spots", Ticket(session, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 400},
        {"repeated spot", Ticket(session, {5, 5}), 400},
        {"spot 0", Ticket(session, {0, 5}), 400},
        {"spot 81", Ticket(session, {81, 5}), 400},
        {"count unlike the list", badCount, 400},
        {"another ticket", noTicket, 400},
        {"bet off the ladder", Ticket(session, {1, 2}, 1.5), 400},
        {"unknown session", Ticket("nope", {1, 2}), 404},
    };
    const int64_t before = GameTokens();
    for (const Case& c : cases)
        EXPECT_EQ(Status(Post("/keno/v1/spot", c.body)), c.status) << c.name;
    // Compared once after the loop, so a bet taken by any of the refused requests would show up
    // here.
    EXPECT_EQ(GameTokens(), before);
    // The forced outcome is still there for the next good draw.
    EXPECT_EQ(BodyOf(Post("/keno/v1/spot", Ticket(session, {3, 7})))["matchingSpots"],
              json({3, 7}));

    // The good draw above renewed the session for 600'000 ms, so this lands one millisecond past
    // its expiry and the answer is 408.
    now_ += 600'001;
    EXPECT_EQ(Status(Post("/keno/v1/spot", Ticket(session, {3, 7}))), 408);
    const std::string fresh = OpenSession();
    // A POST to this path with a session id closes the session, while the extra ball test uses a
    // GET on the same path with a play id to read the set-up. A draw on a closed session gets 400,
    // unlike the 408 for an expired one.
    EXPECT_EQ(Status(Post("/keno/v1/game/feature/play/action/" + fresh, json::object())), 200);
    EXPECT_EQ(Status(Post("/keno/v1/spot", Ticket(fresh, {3, 7}))), 400);  // closed
}

TEST_F(KenoRoutes, TheControlEndpointRefusesForcedDrawsThatCannotBeDrawn) {
    // The bodies cover a draw that is too short, an unknown feature, fields of the wrong type and
    // a body that is not an object. All must end in a 400.
    for (const char* body : {R"({"drawn":[1,2]})", R"({"features":["XX"]})", R"({"drawn":"x"})",
                             R"({"bigWin":3})", "[1]"}) {
        EXPECT_EQ(Status(client_->Post("/__control/force-draw", body, "application/json")), 400)
            << body;
    }
    // The direct call answers an empty string when the forced draw is accepted.
    EXPECT_EQ(server_.ForceDrawJson(R"({"bigWin":true})"), "");
}

}  // namespace
