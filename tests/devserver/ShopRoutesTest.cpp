/*
 * Walks through a purchase against a development server: the package list, coupons, starting a
 * payment, the provider's hosted page and the return from it. API calls carry the demo player's
 * token, while the hosted pages are fetched without one and know the payment by the sid in their
 * address. The game token balance, read before and after, shows whether a payment was credited.
 * Control calls change the shop's settings in the middle of a test.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "devserver/Server.h"
#include "tests/support/ServerTestKit.h"

namespace {

using devserver::Server;
using nlohmann::json;
using test_support::Bearer;
using test_support::BodyOf;
using test_support::Cents;
using test_support::LoginBody;
using test_support::Status;

// Fixture with a server of its own for each test, so payments and changed settings do not carry
// over. The client is declared after the server and is therefore destroyed before it.
class ShopRoutes : public ::testing::Test {
  protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.control = true;
        options.seed = 3;
        client_ = test_support::LoopbackClient(server_.Start(options));
        auto res = client_->Post("/player/v1/login",
                                 LoginBody(devserver::kDemoEmail, devserver::kDemoPassword),
                                 "application/json");
        token_ = BodyOf(res)["authorization"]["accessToken"]["token"];
    }

    httplib::Result Post(const std::string& path, const json& body) {
        return client_->Post(path, Bearer(token_), body.dump(), "application/json");
    }
    // Starts a payment and returns the body for accepted and refused requests alike. The HTTP
    // status goes through the pointer, which may be null when the caller does not need it.
    json Initiate(const std::string& package, const std::string& coupon, int* status = nullptr) {
        auto res = Post("/player/v1/payment/initiate",
                        {{"couponCode", coupon},
                         {"deviceInfo",
                          {{"device", ""}, {"deviceId", ""}, {"deviceType", "MOBILE"}, {"ip", ""}}},
                         {"deviceType", "MOBILE"},
                         {"lobbyPackageId", package},
                         {"paymentProvider", "SKRILL"}});
        if (status) *status = Status(res);
        return BodyOf(res);
    }
    // A page of the provider, reached as the browser does: no credentials.
    httplib::Result Page(const std::string& url) {
        const std::string path = url.substr(url.find('/', std::string("http://").size()));
        return client_->Get(path);
    }
    // Asks the server each time, so a value kept from before a payment can be compared with a
    // later one.
    int64_t GameCents() {
        return Cents(
            BodyOf(client_->Get("/player/v1/player/profile",
                                Bearer(token_)))["statistics"]["currentTokens"]["gameTokens"]);
    }

    Server server_;
    std::unique_ptr<httplib::Client> client_;
    std::string token_;
};

TEST_F(ShopRoutes, PackagesAreInTheServersOrderWithDecimalPrices) {
    json list = BodyOf(client_->Get("/player/v1/lobby/package/player-assigned", Bearer(token_)));
    ASSERT_EQ(list.size(), 5u);
    // The prices are compared exactly. That works because 19.99 parsed from JSON gives the same
    // double as the literal.
    EXPECT_EQ(list[0]["amount"], 19.99);
    EXPECT_EQ(list[3]["amount"], 19.99);
    EXPECT_EQ(list[3]["discountAmount"], 14.99);
    // The two spellings of the type are expected as they are, so code that reads the list has to
    // accept both.
    EXPECT_EQ(list[1]["type"], "CUSTOM");
    EXPECT_EQ(list[4]["type"], "custom");
}

TEST_F(ShopRoutes, CouponsAnswerByCodeAndPackage) {
    struct Case {
        const char* code;
        const char* package;
        int status;
        bool valid;
        double final;
    };
    // A coupon meant for another package is a normal answer: 200 with couponValid false and the
    // full price, as with GOLD10 on the starter package at 9.99. An unknown code or package gets
    // 400.
    const Case cases[] = {
        {"SAVE20", "pkg-starter", 200, true, 7.99}, {"SAVE20", "pkg-silver", 200, true, 11.99},
        {"GOLD10", "pkg-gold", 200, true, 17.99},   {"GOLD10", "pkg-starter", 200, false, 9.99},
        {"NOPE", "pkg-starter", 400, false, 0},     {"SAVE20", "pkg-none", 400, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.package);
        auto res = Post("/player/v1/lobby/coupon/valid",
                        {{"code", c.code}, {"lobbyPackageId", c.package}});
        ASSERT_EQ(Status(res), c.status);
        // A refusal has no price to compare.
        if (c.status != 200) continue;
        EXPECT_EQ(BodyOf(res)["couponValid"], c.valid);
        EXPECT_DOUBLE_EQ(BodyOf(res)["finalPackageAmount"].get<double>(), c.final);
    }
}

TEST_F(ShopRoutes, InitiateChecksPackageAndCouponAndThePageHidesTheTransaction) {
    int status = 0;
    EXPECT_EQ(Initiate("pkg-none", "", &status)["message"], "Package not found");
    EXPECT_EQ(status, 400);
    // The coupon route answers this pair with 200 and couponValid false, but a payment with it is
    // refused.
    Initiate("pkg-starter", "GOLD10", &status);
    EXPECT_EQ(status, 400);
    json payment = Initiate("pkg-starter", "SAVE20", &status);
    ASSERT_EQ(status, 200);
    const std::string id = payment["id"];
    const std::string page = payment["handleUrl"];
    // The page's address must give away neither the transaction id nor the name of its parameter.
    EXPECT_EQ(page.find("transaction_id"), std::string::npos);
    EXPECT_EQ(page.find(id), std::string::npos);
    auto shown = Page(page);
    ASSERT_EQ(Status(shown), 200);
    // The page shows the price after the coupon, 7.99 instead of 9.99.
    EXPECT_NE(shown->body.find("$7.99"), std::string::npos);
    EXPECT_NE(shown->body.find(">Pay</a>"), std::string::npos);
    EXPECT_NE(shown->body.find(">Cancel</a>"), std::string::npos);
}

TEST_F(ShopRoutes, PayCreditsOnceAndRedirectsWithAFreshMsid) {
    const int64_t before = GameCents();
    json payment = Initiate("pkg-starter", "", nullptr);
    const std::string id = payment["id"];
    // Keeps the address from "sid=" to its end, ready to be used as the query of the pay link.
    const std::string sid = payment["handleUrl"].get<std::string>().substr(
        payment["handleUrl"].get<std::string>().find("sid="));
    // Until the player has paid, the status route answers 400.
    EXPECT_EQ(Status(client_->Get("/player/v1/payment/status/" + id, Bearer(token_))), 400);
    auto paid = client_->Get("/pay/hosted/pay?" + sid);
    // The redirect itself is under test, so the client must not follow it; the next line reads its
    // target.
    ASSERT_EQ(Status(paid), 302);
    const std::string back = paid->get_header_value("Location");
    EXPECT_NE(back.find("pay/return?transaction_id=" + id + "&msid="), std::string::npos);
    EXPECT_EQ(GameCents(), before + 1'000'000);
    // A second Pay on the same page changes nothing.
    EXPECT_EQ(Status(client_->Get("/pay/hosted/pay?" + sid)), 200);
    EXPECT_EQ(GameCents(), before + 1'000'000);
    EXPECT_EQ(Status(client_->Get("/player/v1/payment/status/" + id, Bearer(token_))), 200);
    // A paid transaction can no longer be cancelled.
    EXPECT_EQ(Status(client_->Put("/player/v1/payment/cancel-transaction/" + id, Bearer(token_), "",
                                  "application/json")),
              400);
    EXPECT_EQ(Status(client_->Get("/player/v1/payment/status/TXN0", Bearer(token_))), 404);
}

// Cancelling sends the player back without an msid, and the client then cancels the transaction
// itself, which works here because it was not paid.
TEST_F(ShopRoutes, CancelRedirectsWithoutMsidAndControlCanLeavePayPending) {
    json first = Initiate("pkg-gold", "", nullptr);
    std::string url = first["handleUrl"];
    auto cancelled = client_->Get("/pay/hosted/cancel?" + url.substr(url.find("sid=")));
    ASSERT_EQ(Status(cancelled), 302);
    EXPECT_EQ(cancelled->get_header_value("Location").find("msid"), std::string::npos);
    const std::string firstId = first["id"];
    EXPECT_EQ(Status(client_->Put("/player/v1/payment/cancel-transaction/" + firstId,
                                  Bearer(token_), "", "application/json")),
              200);

    // From here on Pay redirects with an msid as usual but does not complete the payment. The
    // status stays at 400 and the balance does not move, so the redirect alone proves no payment.
    ASSERT_EQ(Status(client_->Post("/__control/shop", R"({"payLeavesPending":true})",
                                   "application/json")),
              200);
    const int64_t before = GameCents();
    json second = Initiate("pkg-gold", "", nullptr);
    url = second["handleUrl"];
    auto paid = client_->Get("/pay/hosted/pay?" + url.substr(url.find("sid=")));
    ASSERT_EQ(Status(paid), 302);
    EXPECT_NE(paid->get_header_value("Location").find("&msid="), std::string::npos);
    const std::string secondId = second["id"];
    EXPECT_EQ(Status(client_->Get("/player/v1/payment/status/" + secondId, Bearer(token_))), 400);
    EXPECT_EQ(GameCents(), before);

    ASSERT_EQ(Status(client_->Post("/__control/shop", R"({"settings":{"skrillPurchase":false}})",
                                   "application/json")),
              200);
    int status = 0;
    // With the provider switched off, the purchase that worked above is refused, and the settings
    // route reports the same switch to the client.
    Initiate("pkg-gold", "", &status);
    EXPECT_EQ(status, 400);
    EXPECT_EQ(BodyOf(Post("/player/v1/lobby/lobby-withdraw-setting-details",
                          json::object()))["skrillPurchase"],
              false);
}

}  // namespace
