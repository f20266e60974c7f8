// The rewards and redeem routes over loopback: the bonus list and its action names, the daily
// bonus's details and claims by server day, the withdrawable amount, withdraw checks and the
// request search, and what the control endpoint changes.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "devserver/Server.h"
#include "tests/support/ServerTestKit.h"

namespace {

using devserver::Server;
using nlohmann::json;
using test_support::Bearer;
using test_support::BodyOf;
using test_support::Cents;
using test_support::Status;

constexpr int64_t kStartMs = 1'700'000'000'000;
// Added to the clock, a whole day reaches the next server day whatever the hour of the start time.
constexpr int64_t kDayMs = 24LL * 3600 * 1000;
// The demo player's key as it stands in bonus rows and withdraw requests. It is not the player id
// used for signing in, and the tests expect exactly this value from the server.
constexpr const char* kPlayerKey = "6f1c2a9e-5b7d-4c3e-9a10-d3e0a1b2c301";

// Fixture with a signed-in demo player, a clock the tests can move and the control endpoint
// switched on. Balances are compared in whole cents, so no check depends on floating-point sums.
class RewardRoutes : public ::testing::Test {
  protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.nowMs = [this] { return now_.load(); };
        options.seed = 5;
        // The claims' server days pass while the token still holds.
        options.accessTtlSeconds = 7 * 24 * 3600;
        options.control = true;
        client_ = test_support::LoopbackClient(server_.Start(options));
        // A login answer without the token makes the conversion to a string throw, so SetUp fails
        // and the test body does not run with an empty token.
        token_ = BodyOf(
            client_->Post("/player/v1/login",
                          test_support::LoginBody(devserver::kDemoEmail, devserver::kDemoPassword),
                          "application/json"))["authorization"]["accessToken"]["token"];
    }
    void TearDown() override {
        // The client closes its connection before Stop, which waits for open ones.
        client_.reset();
        server_.Stop();
    }
    httplib::Result Post(const std::string& path, const json& body) {
        return client_->Post(path, Bearer(token_), body.dump(), "application/json");
    }
    httplib::Result Get(const std::string& path) { return client_->Get(path, Bearer(token_)); }
    // Posts to the control endpoint without a token and returns just the status; the action is the
    // last part of the path.
    int Control(const std::string& action, const json& body) {
        return Status(client_->Post("/__control/" + action, body.dump(), "application/json"));
    }
    json Profile() { return BodyOf(Get("/player/v1/player/profile")); }
    // Sweep and Game fetch the profile at every call. A test has to store the value from before an
    // action to compare it with the one after.
    int64_t Sweep() { return Cents(Profile()["statistics"]["currentTokens"]["sweepTokens"]); }
    int64_t Game() { return Cents(Profile()["statistics"]["currentTokens"]["gameTokens"]); }
    // Amount and tip are in tokens, not cents: 10 with a tip of 0.5 takes 1050 cents. Bank details
    // are null in every request, which is what the BANK_ACCOUNT case relies on.
    json Withdraw(double amount, const std::string& provider = "SKRILL", double tip = 0) {
        json body = {{"amount", amount},
                     {"deviceInfo", {{"device", "ANDROID"}}},
                     {"paymentProvider", provider},
                     {"playerId", kPlayerKey},
                     {"tipTokens", tip},
                     {"bankAccountDetails", nullptr}};
        auto result = Post("/player/v1/withdraw", body);
        json out = BodyOf(result);
        // Puts the HTTP status into the answer's object, so that a caller can check both from one
        // value.
        out["__status"] = Status(result);
        return out;
    }

    std::atomic<int64_t> now_{kStartMs};
    Server server_;
    std::unique_ptr<httplib::Client> client_;
    std::string token_;
};

TEST_F(RewardRoutes, TheListKeepsServerOrderWithTheDailyBonusLastAndEveryKindOfRow) {
    const json list = BodyOf(Get("/player/v1/player/get-player-bonus-list"));
    ASSERT_TRUE(list.is_array());
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(list.back()["action"], "CUSTOM_DAILY_LOGIN_BONUS");
    bool zero = false, notEligible = false, claimed = false;
    for (const json& row : list) {
        // The flags gather over the whole list, since the three kinds may sit on different rows.
        // Comparing with 0 also matches 0.0, because the JSON library compares numbers by value.
        zero |= row["token"]["gameTokens"] == 0 && row["token"]["sweepTokens"] == 0;
        notEligible |= row["isEligible"] == false;
        claimed |= row["isClaimed"] == true;
        EXPECT_EQ(row["playerId"], kPlayerKey);
    }
    EXPECT_TRUE(zero && notEligible && claimed);
    const json names = BodyOf(Get("/player/v1/enum/key/Action"));
    EXPECT_EQ(names["data"].size(), 9u);
    EXPECT_EQ(names["data"]["DAILY_LOGIN_BONUS"], "Daily Login Bonus");
}

// In a claim's answer isClaimed tells whether the bonus had been taken before: false means this
// call paid it, true means nothing was credited.
TEST_F(RewardRoutes, AClaimCreditsOnceADayAndTheDailyRowFollowsIt) {
    const int64_t game = Game(), sweep = Sweep();
    json first = BodyOf(Post("/player/v1/player/bonus", {{"action", "DAILY_LOGIN_BONUS"}}));
    EXPECT_EQ(first["isClaimed"], false);
    EXPECT_EQ(first["bonus"]["parentActive"], true);
    // The first claim adds 50,000 cents of game tokens, which is 500 tokens, and 100 cents of
    // sweep tokens.
    EXPECT_EQ(Game(), game + 50'000);
    EXPECT_EQ(Sweep(), sweep + 100);
    json again = BodyOf(Post("/player/v1/player/bonus", {{"action", "DAILY_LOGIN_BONUS"}}));
    EXPECT_EQ(again["isClaimed"], true);
    EXPECT_FALSE(again["message"].get<std::string>().empty());
    EXPECT_EQ(Game(), game + 50'000);
    const json details =
        BodyOf(Post("/player/v1/player/bonus-detail", {{"action", "DAILY_LOGIN_BONUS"}}));
    EXPECT_EQ(details["isClaimed"], true);
    const json list = BodyOf(Get("/player/v1/player/get-player-bonus-list"));
    EXPECT_EQ(list.back()["isClaimed"], true);
    // The next server day it is there again.
    now_ += kDayMs;
    // The list's name for the daily bonus is accepted as well, and the answer gives it as
    // DAILY_LOGIN_BONUS.
    again = BodyOf(Post("/player/v1/player/bonus", {{"action", "CUSTOM_DAILY_LOGIN_BONUS"}}));
    EXPECT_EQ(again["isClaimed"], false);
    EXPECT_EQ(again["bonus"]["action"], "DAILY_LOGIN_BONUS");
    // Measured from the balance at the start: two paid claims of 50,000 cents, with the repeated
    // one adding nothing.
    EXPECT_EQ(Game(), game + 100'000);
}

TEST_F(RewardRoutes, ControlSetsTheDailyBonusAndTheList) {
    ASSERT_EQ(Control("rewards", {{"parentActive", false}, {"gameTokenCents", 1234}}), 200);
    json details =
        BodyOf(Post("/player/v1/player/bonus-detail", {{"action", "DAILY_LOGIN_BONUS"}}));
    EXPECT_EQ(details["parentActive"], false);
    EXPECT_EQ(Cents(details["token"]["gameTokens"]), 1234);
    const int64_t game = Game();
    json claim = BodyOf(Post("/player/v1/player/bonus", {{"action", "DAILY_LOGIN_BONUS"}}));
    EXPECT_EQ(claim["bonus"]["parentActive"], false);
    // The bonus is set to 1234 cents, but with parentActive false the claim pays none of it.
    EXPECT_EQ(Game(), game);

    ASSERT_EQ(Control("rewards", {{"dailyToday", false}}), 200);
    EXPECT_EQ(Status(Post("/player/v1/player/bonus-detail", {{"action", "DAILY_LOGIN_BONUS"}})),
              404);
    // The two offers replace the earlier rows, and with dailyToday off no daily row follows them,
    // hence a size of 2.
    ASSERT_EQ(Control("rewards", {{"offers",
                                   {{{"action", "WEEKLY_BONUS"}, {"gameTokenCents", 500}},
                                    {{"action", "FACEBOOK_BINDING"}, {"eligible", false}}}}}),
              200);
    const json list = BodyOf(Get("/player/v1/player/get-player-bonus-list"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["action"], "WEEKLY_BONUS");
    // An offer the player is not eligible for gets 400, an action that is not on offer gets 404.
    EXPECT_EQ(Status(Post("/player/v1/player/bonus", {{"action", "FACEBOOK_BINDING"}})), 400);
    EXPECT_EQ(Status(Post("/player/v1/player/bonus", {{"action", "NO_SUCH"}})), 404);
    EXPECT_EQ(Control("rewards", {{"gameTokenCents", -1}}), 400);
}

TEST_F(RewardRoutes, WithdrawChecksTheAmountChannelAndIdentity) {
    ASSERT_EQ(Control("shop", {{"settings",
                                {{"minimumAmountWithdrawal", 50.0}, {"cashAppWithdraw", false}}}}),
              200);
    ASSERT_EQ(Control("withdraw", {{"withdrawableCents", 12000}}), 200);
    // Enough sweep tokens for every case.
    ASSERT_EQ(Control("rewards", {{"sweepTokenCents", 20'000}}), 200);
    // The claim has to follow the control call, which raises its sweep tokens to 20,000 cents.
    // That is more than the 12,100 of the largest request below, so a refusal is not due to the
    // balance.
    ASSERT_EQ(Status(Post("/player/v1/player/bonus", {{"action", "DAILY_LOGIN_BONUS"}})), 200);
    struct Case {
        double amount;
        const char* provider;
        double tip;
        int status;
    };
    // With a minimum of 50 and 120 withdrawable: 49 is too little, 120.5 too much, 50.005 is not a
    // whole number of cents, cash app is switched off, PAYPAL is refused, and 120 plus a tip of 1
    // makes 121.
    const Case cases[] = {
        {49, "SKRILL", 0, 400},       {120.5, "SKRILL", 0, 400}, {50.005, "SKRILL", 0, 400},
        {50, "CASH_APP", 0, 400},     {50, "PAYPAL", 0, 400},    {120, "SKRILL", 1, 400},
        {50, "BANK_ACCOUNT", 0, 400},  // no bank details
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " " + c.provider);
        EXPECT_EQ(Withdraw(c.amount, c.provider, c.tip)["__status"], c.status);
    }
    const int64_t sweep = Sweep();
    ASSERT_EQ(Control("withdraw", {{"withdrawableCents", 2'000}}), 200);
    ASSERT_EQ(Control("shop", {{"settings", {{"minimumAmountWithdrawal", 5.0}}}}), 200);
    json done = Withdraw(10, "SKRILL", 0.5);
    EXPECT_EQ(done["__status"], 200);
    EXPECT_EQ(done["paymentStatus"], "PENDING");
    // The tip leaves the balance together with the amount: 1000 + 50 cents. It lowers the
    // withdrawable amount too, from 2,000 to 950.
    EXPECT_EQ(Sweep(), sweep - 1050);
    EXPECT_EQ(Cents(BodyOf(Post(std::string("/player/v1/withdraw/withdrawable/") + kPlayerKey,
                                json::object()))),
              2'000 - 1050);
    // The path names a player other than the one the token belongs to.
    EXPECT_EQ(Status(Post("/player/v1/withdraw/withdrawable/someone-else", json::object())), 403);

    ASSERT_EQ(Control("shop", {{"settings", {{"kycRequired", true}}}}), 200);
    // 5 meets the minimum and lies below the 9.50 left, so the identity check is what refuses it.
    EXPECT_EQ(Withdraw(5)["__status"], 400);
    ASSERT_EQ(Control("shop", {{"settings", {{"kycRequired", false}}}}), 200);
    ASSERT_EQ(Control("withdraw", {{"paymentStatus", "FAILED"}}), 200);
    const int64_t before = Sweep();
    json failed = Withdraw(5);
    EXPECT_EQ(failed["paymentStatus"], "FAILED");
    // A withdrawal that ends as FAILED leaves the sweep tokens as they were.
    EXPECT_EQ(Sweep(), before);
}

TEST_F(RewardRoutes, SearchListsTheNewestFirstInPages) {
    ASSERT_EQ(Control("withdraw", {{"withdrawableCents", 2'000}}), 200);
    ASSERT_EQ(Control("shop", {{"settings", {{"minimumAmountWithdrawal", 1.0}}}}), 200);
    for (double amount : {1.0, 2.0, 3.0}) {
        // A second between requests gives each its own time, so newest first has one possible
        // order. Together they take 600 of the 2,000 withdrawable cents.
        now_ += 1000;
        ASSERT_EQ(Withdraw(amount)["__status"], 200);
    }
    json body = {{"text", ""},
                 {"pageNumber", 0},
                 {"pageSize", 2},
                 {"directionId", "DESC"},
                 {"sortById", nullptr},
                 {"playerId", kPlayerKey},
                 {"paymentProvider", ""},
                 {"withdrawStatus", ""}};
    json page = BodyOf(Post("/player/v1/withdraw/search", body));
    ASSERT_EQ(page["data"].size(), 2u);
    EXPECT_EQ(page["data"][0]["amount"], 3.0);
    EXPECT_EQ(page["metaData"]["totalElements"], 3);
    // Three requests at two per page make two pages. Page 0 starts with the newest, 3.0, and page
    // 1 holds just the oldest, 1.0.
    EXPECT_EQ(page["metaData"]["totalPages"], 2);
    body["pageNumber"] = 1;
    page = BodyOf(Post("/player/v1/withdraw/search", body));
    ASSERT_EQ(page["data"].size(), 1u);
    EXPECT_EQ(page["data"][0]["amount"], 1.0);
    body["playerId"] = "someone-else";
    EXPECT_EQ(Status(Post("/player/v1/withdraw/search", body)), 403);
}

}  // namespace
