/*
 * Drives a development server over loopback HTTP as its demo player: one-time codes, the password
 * reset and change, the profile, the country lists and the account deletion request. A test starts
 * with a running server and an access token from a real login, and the helpers send that token
 * along with a JSON body. The server reads time from an atomic that the tests move, so expiry
 * needs no waiting. Codes sent to the player are read back through the control endpoint, which the
 * options have to switch on.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>

#include "devserver/Server.h"
#include "tests/support/ServerTestKit.h"

namespace {

using devserver::Server;
using devserver::ServerOptions;
using nlohmann::json;
using test_support::Bearer;
using test_support::BodyOf;
using test_support::LoginBody;
using test_support::Status;

constexpr int64_t kStartMs = 1'700'000'000'000;

// Fixture that holds one running server, one client and the demo player's token. A test that needs
// other options calls Start again, which replaces the client and the token.
class ProfileRoutes : public ::testing::Test {
  protected:
    void SetUp() override { Start({}); }

    // Restarts the server and signs in again. SetUp comes through here too, with no client yet and
    // a server that has not run, so the reset and Stop must also work in that state.
    void Start(std::string fixedOtp) {
        client_.reset();
        server_.Stop();
        ServerOptions options;
        // An hour outlasts the jump of 600,001 ms in the expiry test, so the 400 there is about
        // the code and not a 401 for a stale token.
        options.accessTtlSeconds = 3600;
        // Read afresh at every call, so a change to now_ takes effect without a restart.
        options.nowMs = [this] { return now_.load(); };
        options.seed = 5;
        options.control = true;
        options.fixedOtp = std::move(fixedOtp);
        client_ = test_support::LoopbackClient(server_.Start(options));
        token_ = SignIn(devserver::kDemoEmail, devserver::kDemoPassword);
    }

    // Returns the new access token, or an empty string when the login is refused, which lets the
    // password tests check a refusal with empty(). It leaves token_ alone; Start does that
    // assignment.
    std::string SignIn(const std::string& login, const std::string& password) {
        auto res =
            client_->Post("/player/v1/login", LoginBody(login, password), "application/json");
        if (Status(res) != 200) return {};
        return BodyOf(res)["authorization"]["accessToken"]["token"];
    }

    httplib::Result Post(const std::string& path, const json& body) {
        return client_->Post(path, Bearer(token_), body.dump(), "application/json");
    }
    httplib::Result Put(const std::string& path, const json& body) {
        return client_->Put(path, Bearer(token_), body.dump(), "application/json");
    }

    // The last code the demo player was sent, read from the control endpoint.
    std::string LastCode(const std::string& channel) {
        // The loop keeps overwriting the result, so the last unused entry of the channel wins,
        // which relies on the outbox listing older codes first. With no match the result is empty.
        json outbox = BodyOf(client_->Get("/__control/outbox"));
        std::string code;
        for (const json& sent : outbox)
            if (sent["channel"] == channel && !sent["used"].get<bool>()) code = sent["code"];
        return code;
    }

    json Profile() {
        return BodyOf(client_->Get("/player/v1/player/profile", Bearer(token_)))["player"];
    }

    // The last two fields try to set what belongs to the server.
    // ProfilePutChecksIdsAndKeepsServerFields reads the profile back to see that they had no
    // effect.
    json ProfileBody(const std::string& countryId, const std::string& stateId,
                     const std::string& phone = "5550100") {
        return {{"displayName", "Ada"},
                {"email", devserver::kDemoEmail},
                {"phone", phone},
                {"dialCode", "+1"},
                {"countryId", countryId},
                {"stateId", stateId},
                {"photoId", "3"},
                {"skrillEmailId", ""},
                {"cashAppId", ""},
                {"deleteRequested", true},
                {"playerRegistrationType", "HACKED"}};
    }

    // Members are destroyed in reverse order, so the client goes before the server, and the clock
    // outlives the server that reads it.
    std::atomic<int64_t> now_{kStartMs};
    Server server_;
    std::unique_ptr<httplib::Client> client_;
    std::string token_;
};

// Five wrong tries use up a code: the sixth try gets 429 although it carries the right one. Asking
// for a new code opens the way again.
TEST_F(ProfileRoutes, PhoneCodeVerifiesOnceAndSixthWrongTryIsRefused) {
    ASSERT_EQ(Status(Post("/player/v1/player/otp/generate-otp/", {{"otpReceiverType", "PHONE"}})),
              200);
    const std::string code = LastCode("PHONE");
    ASSERT_EQ(code.size(), 6u);
    // The wrong code has seven characters, so it cannot equal the six-character code by chance.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Status(Post("/player/v1/player/otp/verify-otp/",
                              {{"otp", "000000x"}, {"otpReceiverType", "PHONE"}})),
                  400);
    EXPECT_EQ(Status(Post("/player/v1/player/otp/verify-otp/",
                          {{"otp", code}, {"otpReceiverType", "PHONE"}})),
              429);
    ASSERT_EQ(Status(Post("/player/v1/player/otp/generate-otp/", {{"otpReceiverType", "PHONE"}})),
              200);
    // The first code was not accepted, so it may still be listed as unused; LastCode has to pick
    // the later entry.
    const std::string fresh = LastCode("PHONE");
    EXPECT_EQ(Status(Post("/player/v1/player/otp/verify-otp/",
                          {{"otp", fresh}, {"otpReceiverType", "PHONE"}})),
              200);
    EXPECT_TRUE(Profile()["phoneVerified"].get<bool>());
    // Single use.
    EXPECT_EQ(Status(Post("/player/v1/player/otp/verify-otp/",
                          {{"otp", fresh}, {"otpReceiverType", "PHONE"}})),
              400);
}

TEST_F(ProfileRoutes, CodesLastTenMinutesAndFixedCodeIsUsed) {
    Start("246810");
    ASSERT_EQ(Status(Post("/player/v1/player/otp/generate-otp/", {{"otpReceiverType", "EMAIL"}})),
              200);
    EXPECT_EQ(LastCode("EMAIL"), "246810");
    // One millisecond past ten minutes: 600,000 + 1. The clock moves after the code was made,
    // otherwise the code would be young.
    now_ += 10 * 60 * 1000 + 1;
    EXPECT_EQ(Status(Post("/player/v1/player/otp/verify-otp/",
                          {{"otp", "246810"}, {"otpReceiverType", "EMAIL"}})),
              400);
}

TEST_F(ProfileRoutes, SmsWithoutPhoneIsRefused) {
    // The put with an empty phone is itself accepted; it is the later request for a code by phone
    // that fails.
    ASSERT_EQ(Status(Put("/player/v1/player/profile", ProfileBody("0", "0", ""))), 200);
    EXPECT_EQ(Status(Post("/player/v1/player/otp/generate-otp/", {{"otpReceiverType", "PHONE"}})),
              400);
}

TEST_F(ProfileRoutes, ResetByPlayerIdWithPlusThenSignIn) {
    // The demo player's login is the e-mail or the id; a "+" in an e-mail survives the path.
    ASSERT_EQ(Status(client_->Get("/player/v1/password/public/generate-otp-reset-password/"
                                  "VS100001")),
              200);
    // %2B and %40 stand for "+" and "@" in the path. A login that matches no player gets 400.
    EXPECT_EQ(Status(client_->Get("/player/v1/password/public/generate-otp-reset-password/"
                                  "nobody%2Bx%40example.com")),
              400);
    // The reset named the player by id, yet the code went out by e-mail.
    const std::string code = LastCode("EMAIL");
    // The blank at the front is part of the new password, as the last sign-in shows. None of the
    // reset calls sends a token.
    json body = {{"email", "VS100001"},
                 {"otp", code},
                 {"newPassword", " New#Pass1"},
                 {"confirmPassword", " New#Pass1"},
                 {"isEncrypt", false}};
    ASSERT_EQ(Status(client_->Post("/player/v1/password/public/verify-otp-reset-password",
                                   body.dump(), "application/json")),
              200);
    EXPECT_TRUE(SignIn("VS100001", devserver::kDemoPassword).empty());
    EXPECT_FALSE(SignIn("VS100001", " New#Pass1").empty());
}

TEST_F(ProfileRoutes, ChangeRefusesWrongCurrentPassword) {
    json body = {{"currentPassword", "wrong"},
                 {"newPassword", "New#Pass1"},
                 {"confirmPassword", "New#Pass1"},
                 {"isEncrypt", false}};
    auto res = Put("/player/v1/password/change", body);
    ASSERT_EQ(Status(res), 400);
    EXPECT_EQ(BodyOf(res)["message"], "VALIDATION ERROR");
    EXPECT_TRUE(BodyOf(res)["fieldErrorDetails"].contains("currentPassword"));
    // Nothing but the current password changes between the two puts, so it alone explains the 400
    // and then the 200.
    body["currentPassword"] = devserver::kDemoPassword;
    EXPECT_EQ(Status(Put("/player/v1/password/change", body)), 200);
    EXPECT_FALSE(SignIn(devserver::kDemoEmail, "New#Pass1").empty());
}

TEST_F(ProfileRoutes, ProfilePutChecksIdsAndKeepsServerFields) {
    struct Case {
        std::string countryId, stateId;
        int status;
        std::string field;
    };
    // The two refused puts come first and the accepted one last, so the profile read afterwards
    // shows the values of US/YK.
    const Case cases[] = {
        {"ZZ", "0", 400, "country"},
        {"US", "ZZ", 400, "state"},
        {"US", "YK", 200, ""},
    };
    for (const Case& c : cases) {
        auto res = Put("/player/v1/player/profile", ProfileBody(c.countryId, c.stateId));
        EXPECT_EQ(Status(res), c.status) << c.countryId << "/" << c.stateId;
        if (!c.field.empty()) EXPECT_TRUE(BodyOf(res)["fieldErrorDetails"].contains(c.field));
    }
    json player = Profile();
    // The put sends ids and the profile answers with names: "YK" comes back as "York".
    EXPECT_EQ(player["state"], "York");
    EXPECT_EQ(player["country"], "United States");
    EXPECT_EQ(player["playerRegistrationType"], "APP_REGISTRATION");
    EXPECT_FALSE(player["deleteRequested"].get<bool>());
}

TEST_F(ProfileRoutes, VerifiedPhoneLocksPhoneCountryAndState) {
    // The status is not checked here; if no code was sent, the verification below fails.
    Post("/player/v1/player/otp/generate-otp/", {{"otpReceiverType", "PHONE"}});
    ASSERT_EQ(Status(Post("/player/v1/player/otp/verify-otp/",
                          {{"otp", LastCode("PHONE")}, {"otpReceiverType", "PHONE"}})),
              200);
    // Another phone and then another country are refused. The third put has the default phone and
    // US/IL and goes through, so a verified phone does not block saving as such.
    EXPECT_EQ(Status(Put("/player/v1/player/profile", ProfileBody("US", "IL", "5550199"))), 400);
    EXPECT_EQ(Status(Put("/player/v1/player/profile", ProfileBody("CA", "0"))), 400);
    EXPECT_EQ(Status(Put("/player/v1/player/profile", ProfileBody("US", "IL"))), 200);
}

TEST_F(ProfileRoutes, CountriesAndStates) {
    json countries = BodyOf(client_->Get("/player/v1/lobby/public/countries/VS"));
    ASSERT_TRUE(countries.is_array());
    EXPECT_GE(countries.size(), 3u);
    // This route takes the access token in the JSON body, not in a header.
    auto states = client_->Post("/common/v1/country/US/state", json{{"accessToken", token_}}.dump(),
                                "application/json");
    ASSERT_EQ(Status(states), 200);
    EXPECT_EQ(BodyOf(states)["data"][0]["name"], "New York");
    EXPECT_EQ(Status(client_->Post("/common/v1/country/ZZ/state",
                                   json{{"accessToken", token_}}.dump(), "application/json")),
              404);
}

TEST_F(ProfileRoutes, DeletionRequestStatusCancel) {
    auto none = Post("/player/v1/player/check-account-deletion-status/", json::object());
    ASSERT_EQ(Status(none), 404);
    EXPECT_EQ(BodyOf(none)["status"], "Not Found");
    auto requested = Post("/player/v1/player/delete-account-request/", json::object());
    ASSERT_EQ(Status(requested), 200);
    // Despite its name the field holds a point in time in milliseconds: 1,700,000,000,000 +
    // 2,592,000,000 = 1,702,592,000,000. The LL matters, as 30 days in milliseconds do not fit a
    // 32-bit int.
    EXPECT_EQ(BodyOf(requested)["dayRemainingToDelete"], kStartMs + 30LL * 24 * 3600 * 1000);
    EXPECT_EQ(Status(Post("/player/v1/player/check-account-deletion-status/", json::object())),
              200);
    EXPECT_EQ(Status(Post("/player/v1/player/cancel-account-delete-request/", json::object())),
              200);
    // The first cancel removed the request, so a second one finds nothing and gets 404.
    EXPECT_EQ(Status(Post("/player/v1/player/cancel-account-delete-request/", json::object())),
              404);
}

}  // namespace
