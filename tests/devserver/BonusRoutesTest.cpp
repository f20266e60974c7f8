/*
 * Tests the devserver's bonus play routes over HTTP, together with the control route that fixes a
 * play's numbers. TriggerBonus forces a spin to carry a bonus and returns the play session id on
 * which the other calls work. The meta and action routes tell what the play holds, and close
 * credits its win and ends it. A luck-based play lists its options with their amounts; a
 * skill-based one gives ids first and pays the one option asked for. The balances are read from
 * the server object, so the answers are checked against what was really credited.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "devserver/Server.h"
#include "devserver/SlotGames.h"
#include "devserver/SlotMath.h"
#include "devserver/State.h"
#include "tests/support/ServerTestKit.h"

namespace {

using devserver::ForcedSpin;
using devserver::Server;
using devserver::ServerOptions;
using nlohmann::json;
using test_support::Bearer;
using test_support::BodyOf;
using test_support::Cents;
using test_support::Status;

constexpr int64_t kStartMs = 1'700'000'000'000;
// A plain character pointer, so callers wrap the next piece in std::string before adding it; two
// such pointers cannot be added.
constexpr const char* kFeature = "/engine/v1/game/feature/play/";

json DeviceInfo() {
    return {{"device", "ANDROID"}, {"deviceType", "MOBILE"}};
}

class BonusRoutes : public ::testing::Test {
  protected:
    void SetUp() override {
        ServerOptions options;
        // The server asks for the time on its own threads, hence the atomic. No test here stores a
        // new value, so the clock stands still.
        options.nowMs = [this] { return now_.load(); };
        // A fixed seed makes the draws repeat from run to run. The tests that expect each kind or
        // each number of rolls within 24 or 30 plays lean on this.
        options.seed = 31;
        // Only the pick bonus is skill-based; the duel and the wheel of the same game stay
        // luck-based, which lets the tests compare both sorts.
        options.skillBasedBonuses = {"RJMR_PICK"};
        options.control = true;
        client_ = test_support::LoopbackClient(server_.Start(options));
        const std::string login = test_support::LoginBody(
            devserver::kDemoEmail, devserver::kDemoPassword, false, DeviceInfo());
        token_ = BodyOf(client_->Post("/player/v1/login", login,
                                      "application/json"))["authorization"]["accessToken"]["token"];
    }

    // The client goes first, so that its connection is closed before the server stops.
    void TearDown() override {
        client_.reset();
        server_.Stop();
    }

    // An empty token stands for the fixture's player, and another player's can be passed to test
    // ownership. A request with no token at all therefore has to go through client_ directly.
    httplib::Result Get(const std::string& path, const std::string& token = {}) {
        return client_->Get(path, Bearer(token.empty() ? token_ : token));
    }
    // Closing is a PUT with an empty body; the same path asked for with GET is answered 405.
    httplib::Result Close(const std::string& id, const std::string& token = {}) {
        return client_->Put(kFeature + std::string("close/") + id,
                            Bearer(token.empty() ? token_ : token), "", "application/json");
    }
    httplib::Result ForceBonus(const json& body) {
        return client_->Post("/__control/force-bonus", body.dump(), "application/json");
    }
    httplib::Result Post(const std::string& path, const json& body) {
        return client_->Post(path, Bearer(token_), body.dump(), "application/json");
    }

    // Plays one spin of the game at 1.00 a line with the bonus forced; the play session id.
    std::string TriggerBonus(const devserver::SlotGame& game, const std::string& bonusCode,
                             const std::string& currency = "GAME_TOKEN",
                             std::vector<std::vector<std::string>> grid = {}) {
        ForcedSpin forced;
        forced.bonus = true;
        forced.bonusCodes = {bonusCode};
        forced.grid = std::move(grid);
        // The forced spin is stored under the game's code and has to be in place before the spin
        // is posted below.
        server_.ForceSpin(game.code, forced);
        const json session = BodyOf(
            Post("/engine/v1/game/session", {{"gameId", game.id}, {"gameTokenType", currency}}));
        // The ladder is in cents and the route takes tokens, so a first step of 100 becomes 1.0.
        // Any currency other than GAME_TOKEN uses the sweep ladder.
        const double bet =
            double(game.BetLadder(currency == "GAME_TOKEN" ? devserver::Currency::GameToken
                                                           : devserver::Currency::SweepToken)[0]) /
            100.0;
        const json spin =
            BodyOf(Post("/engine/v1/spin", {{"betToken", bet}, {"gameSessionId", session["id"]}}));
        // A spin can list several features, so the play is picked by the bonus code and not by
        // position.
        for (const json& feature : spin["features"]) {
            if (feature["code"] == bonusCode) return feature["gameFeaturePlaySessionId"];
        }
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded with the spin's answer and an empty id is returned.
        ADD_FAILURE() << "no bonus " << bonusCode << " in " << spin.dump();
        return {};
    }

    // The ladder's first step times the number of pay lines, matching the bet that TriggerBonus
    // places. At 100 cents a line on 20 lines it is 2000 cents, so a win of 2 to 5 bets lies
    // between 4000 and 10000.
    int64_t TotalBetCents(const devserver::SlotGame& game, const std::string& currency) {
        const auto c = currency == "GAME_TOKEN" ? devserver::Currency::GameToken
                                                : devserver::Currency::SweepToken;
        return game.BetLadder(c)[0] * int64_t(game.payLines.size());
    }

    // Read from the server's state and not over HTTP, which gives the tests a second source to
    // hold the answers against.
    devserver::TokenAmounts Balances() {
        return server_.FindPlayer(devserver::kDemoEmail).value().current;
    }

    // Declared before the server: the server's threads read it until Stop.
    std::atomic<int64_t> now_{kStartMs};
    Server server_;
    std::unique_ptr<httplib::Client> client_;
    std::string token_;
};

// The code has to name an existing game, because the pointer found is dereferenced at once.
const devserver::SlotGame& Game(const char* code) {
    return *devserver::FindSlotGameByCode(code);
}

// Plays in sweep tokens, so that the credit can be seen to reach that balance and leave the game
// tokens alone. The amount shown by the action route must be the very one that close pays.
TEST_F(BonusRoutes, TheLockerBonusHasItsChancesAndTotalAndItsCloseCreditsOnce) {
    const auto& vaultrix = Game("VLTX");
    const std::string id = TriggerBonus(vaultrix, "VLTX_LOCKER", "SWEEP_TOKEN");
    const int64_t bet = TotalBetCents(vaultrix, "SWEEP_TOKEN");

    const json info = BodyOf(Get(kFeature + std::string("meta/") + id));
    EXPECT_EQ(info["featureName"], "Vaultrix Locker");
    EXPECT_EQ(info["sessionBased"], true);
    EXPECT_GE(info["sessionCounter"].get<int>(), 3);
    EXPECT_LE(info["sessionCounter"].get<int>(), 6);
    EXPECT_EQ(info["duration"], "02:00");
    EXPECT_EQ(info["featureOptionCount"], 1);
    const json options = BodyOf(Get(kFeature + std::string("action/") + id));
    ASSERT_EQ(options["featureOptions"].size(), 1u);
    const int64_t total = Cents(options["featureOptions"][0]["tokens"]);
    EXPECT_GE(total, 2 * bet);
    EXPECT_LE(total, 5 * bet);
    // Decided once: asking again tells the same.
    EXPECT_EQ(BodyOf(Get(kFeature + std::string("meta/") + id)), info);
    EXPECT_EQ(BodyOf(Get(kFeature + std::string("action/") + id)), options);

    const auto before = Balances();
    const auto closed = Close(id);
    ASSERT_EQ(Status(closed), 200);
    const json answer = BodyOf(closed);
    EXPECT_EQ(Cents(answer["totalWin"]), total);
    EXPECT_EQ(Balances().sweepTokenCents, before.sweepTokenCents + total);
    EXPECT_EQ(Balances().gameTokenCents, before.gameTokenCents);
    // The balances in the answer are those after the credit, so they equal what the server holds
    // now.
    EXPECT_EQ(Cents(answer["token"]["sweepTokens"]), Balances().sweepTokenCents);
    EXPECT_EQ(Cents(answer["token"]["gameTokens"]), Balances().gameTokenCents);
    EXPECT_TRUE(answer.contains("freeSpin") && answer.contains("bigWin") &&
                answer.contains("megaWin"));

    const auto again = Close(id);
    EXPECT_EQ(Status(again), 400);
    const json error = BodyOf(again);
    EXPECT_EQ(error["message"], "Bonus game is already closed");
    EXPECT_EQ(error["code"], 400);
    EXPECT_EQ(error["status"], "BAD_REQUEST");
    // The refused second close has to leave the balance where the first one put it, with the total
    // added once.
    EXPECT_EQ(Balances().sweepTokenCents, before.sweepTokenCents + total);
}

// The pick bonus is played skill-based here (the fixture's server option).
TEST_F(BonusRoutes, ASkillBasedBonusAnswersItsOptionsAndCreditsTheOneReached) {
    const auto& rajmora = Game("RJMR");
    const std::string id = TriggerBonus(rajmora, "RJMR_PICK");
    const int64_t bet = TotalBetCents(rajmora, "GAME_TOKEN");

    const json info = BodyOf(Get(kFeature + std::string("meta/") + id));
    EXPECT_EQ(info["sessionCounter"], 3);
    EXPECT_EQ(info["timeBased"], true);
    EXPECT_EQ(info["duration"], "01:30");
    // This route answers a bare array of ids with no amounts; what an option is worth is told only
    // by the value route used next.
    const json ids = BodyOf(Get(kFeature + std::string("action/options/all/") + id));
    ASSERT_TRUE(ids.is_array());
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(info["featureOptionCount"], 4);

    // Ends at the equals sign: the play id is appended first, then "&option=" and the option's id.
    const std::string value =
        kFeature + std::string("action/option/value?gameFeaturePlaySessionId=");
    // Asking for the third of the four options settles the play: its amount becomes the win, and
    // the other ids are refused from then on.
    const auto reached = Get(value + id + "&option=" + ids[2].get<std::string>());
    ASSERT_EQ(Status(reached), 200);
    const json option = BodyOf(reached)["featureOptions"];
    ASSERT_EQ(option.size(), 1u);
    EXPECT_EQ(option[0]["code"], ids[2]);
    const int64_t win = Cents(option[0]["tokens"]);
    EXPECT_GE(win, bet);
    EXPECT_LE(win, 5 * bet);
    // The same option again is the same answer; another one is refused.
    EXPECT_EQ(BodyOf(Get(value + id + "&option=" + ids[2].get<std::string>()))["featureOptions"],
              option);
    EXPECT_EQ(Status(Get(value + id + "&option=" + ids[0].get<std::string>())), 400);

    const int64_t before = Balances().gameTokenCents;
    const json answer = BodyOf(Close(id));
    EXPECT_EQ(Cents(answer["totalWin"]), win);
    EXPECT_EQ(Balances().gameTokenCents, before + win);
    // After the close even the option already reached is refused, so the play cannot be read or
    // paid again.
    EXPECT_EQ(Status(Get(value + id + "&option=" + ids[2].get<std::string>())), 400);
    EXPECT_EQ(Status(Close(id)), 400);
}

// The duel belongs to the same game as the pick bonus but is not in the skill list, so it answers
// the action route with one option holding the total and refuses the route for option ids.
TEST_F(BonusRoutes, TheDuelBonusIsLuckBasedWithAnEvenShareOfSpins) {
    const auto& rajmora = Game("RJMR");
    const std::string id = TriggerBonus(rajmora, "RJMR_DUEL");
    const int64_t bet = TotalBetCents(rajmora, "GAME_TOKEN");

    const json info = BodyOf(Get(kFeature + std::string("meta/") + id));
    // Three spins a side.
    EXPECT_EQ(info["sessionCounter"].get<int>(), 6);
    EXPECT_EQ(info["timeBased"], false);
    const json options = BodyOf(Get(kFeature + std::string("action/") + id))["featureOptions"];
    ASSERT_EQ(options.size(), 1u);
    const int64_t total = Cents(options[0]["tokens"]);
    EXPECT_GE(total, bet);
    EXPECT_LE(total, 5 * bet);
    EXPECT_EQ(Status(Get(kFeature + std::string("action/options/all/") + id)), 400);

    const int64_t before = Balances().gameTokenCents;
    EXPECT_EQ(Cents(BodyOf(Close(id))["totalWin"]), total);
    EXPECT_EQ(Balances().gameTokenCents, before + total);
}

TEST_F(BonusRoutes, TheRajmoraWheelHasOneRewardPerSpinAndClosesWithTheirSum) {
    const auto& rajmora = Game("RJMR");
    const int64_t bet = TotalBetCents(rajmora, "GAME_TOKEN");
    // The number of rewards is drawn anew for each play, so several rounds are played. Each is
    // closed before the next is triggered.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const std::string id = TriggerBonus(rajmora, "RJMR_WHEEL");
        const json info = BodyOf(Get(kFeature + std::string("meta/") + id));
        const json options = BodyOf(Get(kFeature + std::string("action/") + id))["featureOptions"];
        ASSERT_GE(options.size(), 3u);
        ASSERT_LE(options.size(), 5u);
        // The counter is the number of spins, one for each reward. With four rewards of 1 to 3
        // bets each, the close pays between 4 and 12 bets.
        EXPECT_EQ(info["sessionCounter"].get<size_t>(), options.size());
        int64_t sum = 0;
        for (const json& option : options) {
            EXPECT_GE(Cents(option["tokens"]), bet);
            EXPECT_LE(Cents(option["tokens"]), 3 * bet);
            sum += Cents(option["tokens"]);
        }
        EXPECT_EQ(Cents(BodyOf(Close(id))["totalWin"]), sum);
    }
}

// Two WILDMULTIPLIER symbols on the winning middle line: two options, the line win times
// their sum credited once.
TEST_F(BonusRoutes, TheWildMultiplierHasAnOptionPerSymbolAndMultipliesTheLineWin) {
    const auto& hornstead = Game("HRNS");
    // The grid is indexed by reel and then by row, so [reel][1] is the middle row. The two loops
    // below make it M1, wild, M1, wild, M1 across the five reels.
    std::vector<std::vector<std::string>> grid(5, {"L1", "M4", "L2"});
    for (int reel : {1, 3}) grid[size_t(reel)][1] = "WILDMULTIPLIER";
    for (int reel : {0, 2, 4}) grid[size_t(reel)][1] = "M1";
    const std::string id = TriggerBonus(hornstead, "WILD_MULTIPLIER", "GAME_TOKEN", grid);
    const json options = BodyOf(Get(kFeature + std::string("action/") + id))["featureOptions"];
    ASSERT_EQ(options.size(), 2u);
    int sum = 0;
    for (const json& option : options) {
        const int m = option["multiplier"].get<int>();
        EXPECT_GE(m, 1);
        EXPECT_LE(m, 3);
        sum += m;
    }
    int64_t lineWin = 0;
    // Has to be the same first step of the ladder that TriggerBonus bets, or the line win worked
    // out here would not match the server's.
    const int64_t betPerLine = hornstead.BetLadder(devserver::Currency::GameToken)[0];
    for (const auto& line :
         devserver::EvaluateLines(hornstead, *devserver::GridOfCodes(hornstead, grid), betPerLine))
        lineWin += line.winCents;
    ASSERT_GT(lineWin, 0);
    // The first option carries the whole amount. A line win of 500 cents with multipliers 2 and 3
    // gives 500 * 5 = 2500, credited once and not once for each option.
    EXPECT_EQ(Cents(options[0]["tokens"]), lineWin * sum);
    const int64_t before = Balances().gameTokenCents;
    EXPECT_EQ(Cents(BodyOf(Close(id))["totalWin"]), lineWin * sum);
    EXPECT_EQ(Balances().gameTokenCents, before + lineWin * sum);
    EXPECT_EQ(Status(Close(id)), 400);
}

// Sets up one luck-based and one skill-based play and asks each for what belongs to the other,
// besides missing, unknown and foreign ids. Both plays stay open while the cases run.
TEST_F(BonusRoutes, RequestsThatDoNotFitThePlayAreRefused) {
    const std::string luck = TriggerBonus(Game("VLTX"), "VLTX_LOCKER");
    const std::string skill = TriggerBonus(Game("RJMR"), "RJMR_PICK");
    // A second registered player with a valid token, so the cases using it fail on ownership and
    // not on sign-in.
    const json ada = test_support::RegistrationBody("ada@example.com", "Secret#99");
    const std::string other =
        BodyOf(client_->Post("/player/v1/registration", ada.dump(),
                             "application/json"))["authorization"]["accessToken"]["token"];
    ASSERT_FALSE(other.empty());
    const std::string value =
        kFeature + std::string("action/option/value?gameFeaturePlaySessionId=");

    // Each request is kept as a callable and sent only in the loop, so a failure is reported under
    // its case's name. A foreign play is answered 404, just like an unknown one.
    const struct {
        const char* name;
        std::function<httplib::Result()> call;
        int status;
    } cases[] = {
        {"unknown play", [&] { return Get(kFeature + std::string("meta/no-such-play")); }, 404},
        {"another player's play",
         [&] { return Get(kFeature + std::string("meta/") + luck, other); }, 404},
        {"another player's close", [&] { return Close(luck, other); }, 404},
        {"not signed in", [&] { return client_->Get(kFeature + std::string("meta/") + luck); },
         401},
        {"options of a skill play", [&] { return Get(kFeature + std::string("action/") + skill); },
         400},
        {"option ids of a luck play",
         [&] { return Get(kFeature + std::string("action/options/all/") + luck); }, 400},
        {"an option of a luck play", [&] { return Get(value + luck + "&option=x"); }, 400},
        {"no play in the query", [&] { return Get(value + "&option=x"); }, 400},
        {"no option", [&] { return Get(value + skill); }, 400},
        {"an unknown option", [&] { return Get(value + skill + "&option=x"); }, 400},
        {"close with GET", [&] { return Get(kFeature + std::string("close/") + luck); }, 405},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = c.call();
        EXPECT_EQ(Status(result), c.status);
        EXPECT_TRUE(BodyOf(result).contains("message"));
    }
    // None of them closed anything.
    EXPECT_EQ(Status(Close(luck)), 200);
}

// Walks through the whole chain of spin, meta, options and close for each bonus of each slot, so a
// bonus added to the tables is covered without a test of its own.
TEST_F(BonusRoutes, EveryBonusOfEverySlotServesItsChain) {
    for (const devserver::SlotGame& game : devserver::SlotGames()) {
        for (const devserver::BonusFeature& bonus : game.bonuses) {
            SCOPED_TRACE(bonus.code);
            std::vector<std::vector<std::string>> grid;
            // This bonus needs its symbol on a winning line, so it gets a grid with M1 along the
            // middle row and one wild on the third reel. The others pass an empty grid.
            if (bonus.code == "WILD_MULTIPLIER") {
                grid.assign(5, {"L1", "M1", "L2"});
                grid[2][1] = "WILDMULTIPLIER";
            }
            const std::string id = TriggerBonus(game, bonus.code, "GAME_TOKEN", grid);
            const json info = BodyOf(Get(kFeature + std::string("meta/") + id));
            ASSERT_TRUE(info.contains("sessionCounter")) << info.dump();
            // A luck-based play answers its options, a skill-based one its option ids.
            const auto luck = Get(kFeature + std::string("action/") + id);
            // The action route refuses skill-based plays with 400, which is how the two sorts are
            // told apart here.
            const bool skill = Status(luck) == 400;
            // For a skill-based play the body is an error without options, so this is null until
            // the ids replace it below.
            json options = BodyOf(luck)["featureOptions"];
            if (skill) {
                const auto ids = Get(kFeature + std::string("action/options/all/") + id);
                ASSERT_EQ(Status(ids), 200);
                options = BodyOf(ids);
            }
            ASSERT_TRUE(options.is_array());
            EXPECT_EQ(options.size(), info["featureOptionCount"].get<size_t>());
            // Option ids carry no amounts, so only a luck-based play can be checked for a win
            // above zero.
            if (!skill) EXPECT_GT(Cents(options[0]["tokens"]), 0);
            EXPECT_EQ(Status(Close(id)), 200);
        }
    }
}

}  // namespace

TEST_F(BonusRoutes, AForcedPlayServesTheGivenNumbersOnceAndCreditsItsTotal) {
    const auto& vaultrix = Game("VLTX");
    // Zero chances lie outside the 3 to 6 that the locker draws by itself, so finding 0 proves
    // that the forced numbers were used.
    ASSERT_EQ(Status(ForceBonus({{"code", "VLTX_LOCKER"}, {"chances", 0}, {"totalCents", 800}})),
              200);
    const std::string id = TriggerBonus(vaultrix, "VLTX_LOCKER");
    const json info = BodyOf(Get(kFeature + std::string("meta/") + id));
    EXPECT_EQ(info["sessionCounter"], 0);
    const json options = BodyOf(Get(kFeature + std::string("action/") + id));
    ASSERT_EQ(options["featureOptions"].size(), 1u);
    EXPECT_EQ(Cents(options["featureOptions"][0]["tokens"]), 800);
    const int64_t before = Balances().gameTokenCents;
    EXPECT_EQ(Cents(BodyOf(Close(id))["totalWin"]), 800);
    EXPECT_EQ(Balances().gameTokenCents, before + 800);
    EXPECT_EQ(Status(Close(id)), 400);
    EXPECT_EQ(Balances().gameTokenCents, before + 800);

    // Used once: the next play draws its own numbers again.
    const std::string next = TriggerBonus(vaultrix, "VLTX_LOCKER");
    // A forced entry still in place would give 0 again; at least 3 means the number was drawn.
    EXPECT_GE(BodyOf(Get(kFeature + std::string("meta/") + next))["sessionCounter"].get<int>(), 3);
}

TEST_F(BonusRoutes, AForcedPlayCanListEveryOptionWithItsKindAndTheSkillDuration) {
    // The three lists run side by side, one entry for each option: the second option is 250 cents,
    // multiplier 2 and code GEM. The 14 chances need not match the three options, though a drawn
    // wheel has one spin for each reward.
    ASSERT_EQ(Status(ForceBonus({{"code", "RJMR_WHEEL"},
                                 {"chances", 14},
                                 {"optionCents", {150, 250, 0}},
                                 {"multipliers", {1, 2, 3}},
                                 {"optionCodes", {"COIN", "GEM", "BAR"}}})),
              200);
    const std::string wheel = TriggerBonus(Game("RJMR"), "RJMR_WHEEL");
    EXPECT_EQ(BodyOf(Get(kFeature + std::string("meta/") + wheel))["sessionCounter"], 14);
    const json options = BodyOf(Get(kFeature + std::string("action/") + wheel))["featureOptions"];
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(Cents(options[0]["tokens"]), 150);
    EXPECT_EQ(Cents(options[1]["tokens"]), 250);
    EXPECT_EQ(options[2]["multiplier"], 3);
    EXPECT_EQ(options[1]["code"], "GEM");
    // Without a total of its own the play credits what its options add up to.
    EXPECT_EQ(Cents(BodyOf(Close(wheel))["totalWin"]), 400);

    // The duration is passed on as the text given, even when it does not read as a time.
    ASSERT_EQ(Status(ForceBonus(
                  {{"code", "RJMR_PICK"}, {"duration", "1:3x"}, {"optionCents", {700, 900}}})),
              200);
    const std::string duel = TriggerBonus(Game("RJMR"), "RJMR_PICK");
    const json info = BodyOf(Get(kFeature + std::string("meta/") + duel));
    EXPECT_EQ(info["duration"], "1:3x");
    EXPECT_EQ(info["featureOptionCount"], 2);
    const json ids = BodyOf(Get(kFeature + std::string("action/options/all/") + duel));
    ASSERT_EQ(ids.size(), 2u);
    const auto reached =
        Get(kFeature + std::string("action/option/value?gameFeaturePlaySessionId=") + duel +
            "&option=" + ids[1].get<std::string>());
    EXPECT_EQ(Cents(BodyOf(reached)["featureOptions"][0]["tokens"]), 900);
    // A skill-based play pays only the option reached: 900 here, not the 1600 that both would
    // make.
    EXPECT_EQ(Cents(BodyOf(Close(duel))["totalWin"]), 900);
}

TEST_F(BonusRoutes, AForceBonusBodyThatDoesNotFitIsRefused) {
    // The refused bodies in turn: no code, an unknown code, chances that are negative or a string,
    // a total that is fractional or negative, a negative option amount, fewer multipliers than
    // amounts, and option codes that are numbers.
    const json cases[] = {
        {{"chances", 1}},
        {{"code", "NO_SUCH_BONUS"}},
        {{"code", "VLTX_LOCKER"}, {"chances", -1}},
        {{"code", "VLTX_LOCKER"}, {"chances", "3"}},
        {{"code", "VLTX_LOCKER"}, {"totalCents", 12.5}},
        {{"code", "VLTX_LOCKER"}, {"totalCents", -5}},
        {{"code", "VLTX_LOCKER"}, {"optionCents", {100, -1}}},
        {{"code", "VLTX_LOCKER"}, {"optionCents", {100, 200}}, {"multipliers", {1}}},
        {{"code", "VLTX_LOCKER"}, {"optionCodes", {1, 2}}},
    };
    for (const json& body : cases) EXPECT_EQ(Status(ForceBonus(body)), 400) << body.dump();
    // Sent as raw text because a json value can only be dumped as well-formed JSON. The direct
    // call on the next line reports a refusal by a non-empty string instead of a status.
    EXPECT_EQ(Status(client_->Post("/__control/force-bonus", "{", "application/json")), 400);
    EXPECT_NE(server_.ForceBonusJson(R"({"code":"VLTX_LOCKER","chances":-1})"), "");
    // Nothing was queued: the next play draws its own numbers.
    const std::string id = TriggerBonus(Game("VLTX"), "VLTX_LOCKER");
    EXPECT_GE(BodyOf(Get(kFeature + std::string("meta/") + id))["sessionCounter"].get<int>(), 3);
}

TEST_F(BonusRoutes, TheStonesBonusNamesItsWinningKindInItsFirstOptionsCode) {
    const auto& andorak = Game("ANDR");
    std::set<std::string> kinds;
    // Each play draws one of four kinds, and the 24 plays together have to show them all.
    for (int n = 0; n < 24; ++n) {
        const std::string id = TriggerBonus(andorak, "ANDR_STONES");
        EXPECT_EQ(BodyOf(Get(kFeature + std::string("meta/") + id))["sessionCounter"], 9);
        const json options = BodyOf(Get(kFeature + std::string("action/") + id))["featureOptions"];
        ASSERT_FALSE(options.empty());
        const std::string code = options[0]["code"];
        // The kind is the one digit 1 to 4 in it.
        EXPECT_TRUE(std::regex_match(code, std::regex("KIND_[1-4]"))) << code;
        kinds.insert(code);
        EXPECT_EQ(Status(Close(id)), 200);
    }
    EXPECT_EQ(kinds.size(), 4u);
    // A forced play fixes the kind.
    ASSERT_EQ(Status(ForceBonus({{"code", "ANDR_STONES"}, {"optionCodes", {"KIND_3"}}})), 200);
    const std::string forced = TriggerBonus(andorak, "ANDR_STONES");
    const json options = BodyOf(Get(kFeature + std::string("action/") + forced))["featureOptions"];
    // Only a code was given, so the play has that single option, and its amount still comes out
    // above zero.
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0]["code"], "KIND_3");
    EXPECT_GT(Cents(options[0]["tokens"]), 0);
}

TEST_F(BonusRoutes, TheDiceBonusGivesThreeToSixRolls) {
    std::set<int> rolls;
    for (int n = 0; n < 30; ++n) {
        const std::string id = TriggerBonus(Game("TZLK"), "TZLK_DICE");
        rolls.insert(BodyOf(Get(kFeature + std::string("meta/") + id))["sessionCounter"].get<int>());
        EXPECT_EQ(Status(Close(id)), 200);
    }
    // Comparing the whole set checks two things at once: no play gave fewer than 3 or more than 6
    // rolls, and each number from 3 to 6 came up at least once.
    EXPECT_EQ(rolls, (std::set<int>{3, 4, 5, 6}));
}
