// The lobby services of the local game server: today's winnings from spins, the referral
// level, invitations, the public contact request, and the marketing templates with their
// pictures.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>

#include "devserver/Server.h"
#include "tests/support/ServerTestKit.h"

namespace {

using nlohmann::json;
using test_support::BodyOf;
using test_support::Status;

constexpr int64_t kStartMs = 1'700'000'000'000;
// One day in milliseconds, 86'400'000. Moving the clock by a full day lands on the next date
// whatever the time of day was.
constexpr int64_t kDayMs = 24 * 3600 * 1000;
// Sent as gameId to open a spin session. The winnings test forces a grid for the game with code
// HRNS, so the two have to name the same game for the forced win to come up.
constexpr const char* kHornstead = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e01";

// Starts a server with a clock the tests control and signs in the demo player. Invitations,
// templates and the referral level live in that server, so each test starts without them.
class LobbyServicesRoutes : public ::testing::Test {
  protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.nowMs = [this] { return now_.load(); };
        options.seed = 9;
        options.control = true;
        // Seven days, so the token still works after the winnings test moves the clock on by a
        // whole day.
        options.accessTtlSeconds = 7 * 24 * 3600;
        client_ = test_support::LoopbackClient(server_.Start(options));
        auto login = client_->Post(
            "/player/v1/login",
            test_support::LoginBody(devserver::kDemoEmail, devserver::kDemoPassword, false,
                                    {{"device", "ANDROID"}, {"deviceType", "MOBILE"}}),
            "application/json");
        // Fatal, because the next line reads the token from the answer. After a fatal failure in
        // SetUp gtest does not run the test body.
        ASSERT_EQ(Status(login), 200);
        token_ = BodyOf(login)["authorization"]["accessToken"]["token"];
    }
    void TearDown() override {
        client_.reset();
        server_.Stop();
    }
    httplib::Result Get(const std::string& path) {
        return client_->Get(path, test_support::Bearer(token_));
    }
    // With signedIn false the request goes out without the token, as the contact request is sent
    // by someone who has no account.
    httplib::Result Post(const std::string& path, const json& body, bool signedIn = true) {
        if (!signedIn) return client_->Post(path, body.dump(), "application/json");
        return client_->Post(path, test_support::Bearer(token_), body.dump(), "application/json");
    }

    std::atomic<int64_t> now_{kStartMs};
    devserver::Server server_;
    std::unique_ptr<httplib::Client> client_;
    std::string token_;
};

TEST_F(LobbyServicesRoutes, TodaysWinningsAddUpTheSpinsOfTheServerDay) {
    EXPECT_EQ(BodyOf(Get("/player/v1/player/daily-winnings")),
              json({{"totalGameTokens", 0.0}, {"totalSweepTokens", 0.0}}));
    // Five lists of three symbols, one for each reel. M1 is in the middle of every reel, so it
    // runs across the whole middle row and the spin wins.
    server_.ForceSpinJson(
        R"({"game":"HRNS","grid":[["L1","M1","L2"],["L3","M1","L4"],["L2","M1","L1"],)"
        R"(["L4","M1","L3"],["L1","M1","L2"]]})");
    auto session = BodyOf(
        Post("/engine/v1/game/session", {{"gameId", kHornstead}, {"gameTokenType", "GAME_TOKEN"}}));
    auto spin =
        BodyOf(Post("/engine/v1/spin", {{"betToken", 0.1}, {"gameSessionId", session["id"]}}));
    const double won = spin["totalWin"].get<double>();
    // Without this check a spin that won nothing would pass the comparison below as 0 against 0.
    ASSERT_GT(won, 0);
    json today = BodyOf(Get("/player/v1/player/daily-winnings"));
    EXPECT_DOUBLE_EQ(today["totalGameTokens"].get<double>(), won);
    // The session was opened with GAME_TOKEN, so the win counts towards that currency and the
    // other total stays at zero.
    EXPECT_DOUBLE_EQ(today["totalSweepTokens"].get<double>(), 0);
    // A new day starts from nothing.
    now_ += kDayMs;
    EXPECT_DOUBLE_EQ(
        BodyOf(Get("/player/v1/player/daily-winnings"))["totalGameTokens"].get<double>(), 0);
}

TEST_F(LobbyServicesRoutes, TheReferralLevelIsNoneUntilTheControlSetsOne) {
    EXPECT_EQ(BodyOf(Get("/player/v1/player/get-ref-bonus-detail"))["isRefLevelBonusExist"], false);
    const json level = {{"currentRefBonusLevel", 2}, {"requiredReference", 5},
                        {"achievedReference", 3},    {"requiredRecharge", 2},
                        {"achievedRecharge", 1},     {"isRefLevelBonusExist", true}};
    ASSERT_EQ(Status(client_->Post("/__control/ref-bonus", level.dump(), "application/json")), 200);
    // Compares the whole object, so each field set through the control must come back unchanged
    // and with nothing added.
    EXPECT_EQ(BodyOf(Get("/player/v1/player/get-ref-bonus-detail")), level);
}

TEST_F(LobbyServicesRoutes, AnInvitationIsCheckedAndKept) {
    struct Case {
        json body;
        int status;
    };
    // Fills in all five fields of an invitation, so a case differs from a good one just in the
    // values it passes.
    auto invite = [](const char* type, const char* dial, const char* email, const char* phone) {
        return json{{"contactType", type},
                    {"dialCode", dial},
                    {"email", email},
                    {"phone", phone},
                    {"sharableLink", "https://velora.example/register"}};
    };
    // An email invitation needs a full address, so "friend@" is refused. A phone invitation needs
    // a number and a dial code with its plus sign, so "+44" passes and "44" does not. The last
    // case sends a number as contactType and must also end in 400. Two of the seven are good.
    const Case cases[] = {
        {invite("EMAIL", "", "friend@example.com", ""), 200},
        {invite("EMAIL", "", "friend@", ""), 400},
        {invite("PHONE", "+44", "", "5550100"), 200},
        {invite("PHONE", "+44", "", ""), 400},
        {invite("PHONE", "44", "", "5550100"), 400},
        {invite("FAX", "", "", ""), 400},
        {json{{"contactType", 3}}, 400},
    };
    for (const Case& c : cases) {
        auto result = Post("/player/v1/player/invite", c.body);
        EXPECT_EQ(Status(result), c.status) << c.body.dump();
        if (c.status == 200) EXPECT_EQ(BodyOf(result)["message"], "Invitation sent successfully");
    }
    json kept = BodyOf(client_->Get("/__control/invitations"))["invitations"];
    // The two accepted invitations are kept in the order they came, and the five refused ones
    // leave no trace.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]["email"], "friend@example.com");
    EXPECT_EQ(kept[1]["dialCode"], "+44");
    // An empty body would be refused anyway, but without a token the answer is 401 and not 400, so
    // the sign-in is checked before the content.
    EXPECT_EQ(Status(client_->Post("/player/v1/player/invite", "{}", "application/json")), 401);
}

TEST_F(LobbyServicesRoutes, TheContactRequestIsPublicAndNamesEveryEmptyField) {
    // Two fields are wrong at once: lastName is empty and phone holds a single space, which counts
    // as empty too. One answer must name both, so that a form can mark them together.
    json request = {{"firstName", "Joan"}, {"lastName", ""},      {"email", "joan@example.com"},
                    {"phone", " "},        {"message", "A code"}, {"contactType", "INVITE_CODE"}};
    auto refused = Post("/common/v1/contact-us/public", request, false);
    ASSERT_EQ(Status(refused), 400);
    json body = BodyOf(refused);
    EXPECT_EQ(body["message"], "VALIDATION ERROR");
    EXPECT_TRUE(body["fieldErrorDetails"].contains("lastName"));
    EXPECT_TRUE(body["fieldErrorDetails"].contains("phone"));
    EXPECT_FALSE(body["fieldErrorDetails"].contains("firstName"));
    request["lastName"] = "Lim";
    request["phone"] = "555";
    auto kept = Post("/common/v1/contact-us/public", request, false);
    ASSERT_EQ(Status(kept), 200);
    EXPECT_FALSE(BodyOf(kept)["message"].get<std::string>().empty());
    // A count of one shows that the refused request was not stored.
    EXPECT_EQ(BodyOf(client_->Get("/__control/invitations"))["contactRequests"].size(), 1u);
}

TEST_F(LobbyServicesRoutes, TheTemplatesListedByTheControlComeWithTheirPictures) {
    EXPECT_EQ(BodyOf(Get("/common/v1/marketing-template/player")), json::array());
    // json::array keeps the outer list an array even though it holds a single template.
    const json list =
        json::array({{{"imageId", "tpl-1"}, {"actionUrl", "SHOP"}, {"sortOrder", 1}}});
    ASSERT_EQ(
        Status(client_->Post("/__control/marketing-templates", list.dump(), "application/json")),
        200);
    EXPECT_EQ(BodyOf(Get("/common/v1/marketing-template/player")), list);
    // The template's imageId is the part of the path that picks the file: tpl-1 has a picture once
    // the template is listed, while an unknown id gives 404.
    auto picture = Get("/auth/v1/file/download/tpl-1/attachment.jpg");
    ASSERT_EQ(Status(picture), 200);
    EXPECT_FALSE(picture->body.empty());
    EXPECT_EQ(Status(Get("/auth/v1/file/download/none/attachment.jpg")), 404);
    // An entry without the template fields is refused with 400.
    EXPECT_EQ(
        Status(client_->Post("/__control/marketing-templates", R"([{"x":1}])", "application/json")),
        400);
}

}  // namespace
