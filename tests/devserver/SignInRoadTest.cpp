/*
 * Follows a player's way into a development server: registration, login, token refresh, logout,
 * and what the signed-in routes answer before and after. Login and registration yield an access
 * token and a refresh token, and the helpers probe whether either still works by looking at the
 * status it gets. Some tests also look into the server object itself for stored players,
 * activities and push tokens. Time comes from an atomic clock that the tests can move.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devserver/Passwords.h"
#include "devserver/Server.h"
#include "tests/support/ServerTestKit.h"

namespace {

using devserver::Server;
using devserver::ServerOptions;
using nlohmann::json;
using test_support::Bearer;
using test_support::BodyOf;
using test_support::DeviceInfo;
using test_support::LoginBody;
using test_support::RegistrationBody;
using test_support::Status;

constexpr int64_t kStartMs = 1'700'000'000'000;

// Reduces a game list to its codes in the order received, so one comparison checks content, order
// and length.
std::vector<std::string> Codes(const json& list) {
    std::vector<std::string> codes;
    for (const json& game : list) codes.push_back(game["code"]);
    return codes;
}

// The two tokens that one sign-in or one refresh gives out.
struct Pair {
    std::string access;
    std::string refresh;
};

// Fixture that starts a server with default options and signs nobody in; tests log in or register
// themselves, as the sign-in is what they examine.
class SignInRoad : public ::testing::Test {
  protected:
    void SetUp() override { Start(Options()); }

    // The common options, with the clock hooked up. A test that needs a different server changes
    // its copy and passes it to Start.
    ServerOptions Options() {
        ServerOptions options;
        options.nowMs = [this] { return now_.load(); };
        options.seed = 11;
        return options;
    }

    void Start(const ServerOptions& options) {
        // Closed first: Stop waits for open keep-alive connections.
        client_.reset();
        server_.Stop();
        client_ = test_support::LoopbackClient(server_.Start(options));
    }

    httplib::Result Post(const std::string& path, const std::string& body,
                         const httplib::Headers& headers = {}) {
        return client_->Post(path.c_str(), headers, body, "application/json");
    }

    // Reads the nested form shared by login and registration. The refresh route answers with two
    // plain strings instead, so its result cannot go through here.
    Pair PairOf(const json& body) {
        return {body["authorization"]["accessToken"]["token"],
                body["authorization"]["refreshToken"]["token"]};
    }

    // Signs in and returns the tokens. By default this ends the player's other sessions; a test
    // that wants two at once passes false for logOutOthers.
    Pair Login(const std::string& email = devserver::kDemoEmail,
               const std::string& password = devserver::kDemoPassword, bool logOutOthers = true) {
        auto result = Post("/player/v1/login", LoginBody(email, password, logOutOthers));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
        return PairOf(BodyOf(result));
    }

    // Tells whether an access token is still accepted: 200 if so, 401 once its session has ended.
    int ProfileStatus(const std::string& access) {
        return Status(client_->Get("/player/v1/player/profile", Bearer(access)));
    }
    // A success hands out a new pair, which is dropped here, so use this as the last check on a
    // session.
    int RefreshStatus(const std::string& refresh) {
        return Status(Post("/player/v1/refreshToken", json{{"refreshToken", refresh}}.dump()));
    }

    // Declared before the server: the server's threads read it until Stop.
    std::atomic<int64_t> now_{kStartMs};
    Server server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(SignInRoad, RegistrationSignsInAndTheSamePasswordLogsInLater) {
    // Blanks around a password belong to it; the e-mail is trimmed.
    const std::string password = " Secret#99 ";
    auto registered =
        Post("/player/v1/registration", RegistrationBody(" ada@example.com ", password).dump());
    ASSERT_TRUE(registered);
    ASSERT_EQ(registered->status, 200) << registered->body;
    json body = BodyOf(registered);
    EXPECT_EQ(body["player"]["email"], "ada@example.com");
    EXPECT_EQ(body["player"]["lobby"]["code"], "VS");
    EXPECT_EQ(body["player"]["playerRegistrationType"], "APP_REGISTRATION");
    // The demo player holds VS100001, so the first registration gets the next number.
    EXPECT_EQ(body["player"]["playerId"], "VS100002");
    EXPECT_EQ(body["statistics"]["currentTokens"]["gameTokens"], 5000);
    // 5000 would also equal 5000.0, so the type is checked separately: game tokens must be written
    // without a fraction here.
    EXPECT_TRUE(body["statistics"]["currentTokens"]["gameTokens"].is_number_integer());
    EXPECT_EQ(body["bonus"]["token"]["sweepTokens"], 2.0);
    const Pair first = PairOf(body);

    auto profile = client_->Get("/player/v1/player/profile", Bearer(first.access));
    ASSERT_TRUE(profile);
    ASSERT_EQ(profile->status, 200);
    json player = BodyOf(profile)["player"];
    // The token from the registration works at once and leads to the account just made.
    EXPECT_EQ(player["id"], body["player"]["id"]);
    EXPECT_EQ(player["active"], true);
    EXPECT_TRUE(player["photoId"].is_string());
    EXPECT_EQ(player["inviteCode"].get<std::string>().size(), 8u);
    EXPECT_EQ(BodyOf(profile)["statistics"]["currentTokens"]["sweepTokens"], 2.0);

    // The e-mail matches in any letter case, while the password has to come with its blanks; the
    // login with "Secret#99" below is refused.
    const Pair second = Login("ADA@example.com", password);
    EXPECT_NE(second.access, first.access);
    EXPECT_EQ(ProfileStatus(first.access), 401);  // sign-in ended the registration's session
    EXPECT_EQ(Status(Post("/player/v1/login", LoginBody("ada@example.com", "Secret#99"))), 400);
    // The player id serves as a login just like the e-mail.
    EXPECT_EQ(Status(Post("/player/v1/login", LoginBody("VS100002", password))), 200);
}

TEST_F(SignInRoad, RegistrationRejectionsUseTheErrorRecord) {
    ASSERT_EQ(Status(Post("/player/v1/registration",
                          RegistrationBody("ada@example.com", "Secret#99").dump())),
              200);
    // These bodies start out valid and have one field spoiled, so the refusal can be traced to
    // that field.
    json mismatch = RegistrationBody("bob@example.com", "Secret#99");
    mismatch["confirmPassword"] = "Secret#98";
    json blankName = RegistrationBody("bob@example.com", "Secret#99");
    blankName["firstName"] = "  ";
    json encrypted = RegistrationBody("bob@example.com", "Secret#99");
    encrypted["isEncrypt"] = true;
    struct Case {
        const char* name;
        std::string body;
        std::string message;
        const char* rejectedField;  // nullptr: no fieldErrorDetails
    };
    // A confirmation that differs is reported under "password", not under "confirmPassword". A
    // wrong JSON type counts as a malformed request and names no field.
    const Case cases[] = {
        {"taken e-mail", RegistrationBody("ada@example.com", "Other#123").dump(),
         "Player already exists with this email", nullptr},
        {"demo e-mail in another case", RegistrationBody("DEMO@example.com", "Other#123").dump(),
         "Player already exists with this email", nullptr},
        {"confirmation differs", mismatch.dump(), "VALIDATION ERROR", "password"},
        {"blank first name", blankName.dump(), "VALIDATION ERROR", "firstName"},
        {"not an e-mail", RegistrationBody("bob@example", "Secret#99").dump(), "VALIDATION ERROR",
         "email"},
        {"unknown invite code", RegistrationBody("bob@example.com", "Secret#99", "NOPE").dump(),
         "Invalid invite code", nullptr},
        {"encrypted", encrypted.dump(), "Encrypted credentials are not supported", nullptr},
        {"password as number", R"({"email":"bob@example.com","password":5})",
         "Malformed JSON request", nullptr},
    };
    // Every refusal has HTTP status 400 and repeats it in the body as code and status, with a
    // timestamp and the message of its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Post("/player/v1/registration", c.body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        json body = BodyOf(result);
        EXPECT_EQ(body["code"], 400);
        EXPECT_EQ(body["status"], "BAD_REQUEST");
        EXPECT_TRUE(body["timestamp"].is_string());
        EXPECT_EQ(body["message"], c.message);
        if (c.rejectedField) {
            EXPECT_TRUE(body["fieldErrorDetails"][c.rejectedField].is_string());
        } else {
            // This also passes when the key is absent, since looking up a missing key in a
            // non-const JSON object yields null.
            EXPECT_TRUE(body["fieldErrorDetails"].is_null());
        }
    }
    // No refused request may leave an account behind; bob's address was used in several of them.
    EXPECT_FALSE(server_.FindPlayer("bob@example.com"));
}

TEST_F(SignInRoad, RequiredInviteCodeIsAnnouncedAndEnforced) {
    auto open = BodyOf(client_->Get("/common/v1/global-settings"));
    EXPECT_EQ(open["inviteCodeRequired"], false);
    EXPECT_EQ(open["primaryLobbyCode"], "VS");
    EXPECT_TRUE(open["location"].is_array());
    EXPECT_TRUE(open["primaryParentAccount"]["userId"].is_string());

    ServerOptions options = Options();
    options.inviteCodeRequired = true;
    // The option is read at the start, so the server is restarted with it. The client then learns
    // of the rule from the global settings before anyone registers.
    Start(options);
    EXPECT_EQ(BodyOf(client_->Get("/common/v1/global-settings"))["inviteCodeRequired"], true);
    auto without =
        Post("/player/v1/registration", RegistrationBody("ada@example.com", "Secret#99").dump());
    EXPECT_EQ(Status(without), 400);
    // A missing invite code gets the same message as an unknown one.
    EXPECT_EQ(BodyOf(without)["message"], "Invalid invite code");
    EXPECT_EQ(Status(Post("/player/v1/registration",
                          RegistrationBody("ada@example.com", "Secret#99", "DEMO1234").dump())),
              200);
}

TEST_F(SignInRoad, LogoutEndsTheWholeSessionAndOnlyIt) {
    const Pair kept = Login(devserver::kDemoEmail, devserver::kDemoPassword);
    // The false keeps the first session alive; with the default this login would end it and the
    // checks on "kept" at the end would fail.
    const Pair first = Login(devserver::kDemoEmail, devserver::kDemoPassword, false);
    auto refreshed = Post("/player/v1/refreshToken", json{{"refreshToken", first.refresh}}.dump());
    ASSERT_EQ(Status(refreshed), 200);
    // The refresh continues the same session with new tokens, so two access tokens now belong to
    // it.
    const Pair second{BodyOf(refreshed)["accessToken"], BodyOf(refreshed)["refreshToken"]};

    // The refresh token alone is not enough to log out; the route wants the access token as well.
    EXPECT_EQ(Status(Post("/player/v1/logout", json{{"refreshToken", second.refresh}}.dump())),
              401);
    auto logout = Post("/player/v1/logout", json{{"refreshToken", second.refresh}}.dump(),
                       Bearer(second.access));
    ASSERT_TRUE(logout);
    ASSERT_EQ(logout->status, 200);
    EXPECT_TRUE(BodyOf(logout)["msg"].is_string());

    EXPECT_EQ(ProfileStatus(second.access), 401);
    EXPECT_EQ(ProfileStatus(first.access), 401);  // the pair the refresh replaced
    // A refresh token of an ended session gets 403, where an access token gets 401.
    EXPECT_EQ(RefreshStatus(second.refresh), 403);
    EXPECT_EQ(ProfileStatus(kept.access), 200);  // another device's session
    EXPECT_EQ(RefreshStatus(kept.refresh), 200);
}

TEST_F(SignInRoad, GameListsByCategoryUseTheContentCodes) {
    const Pair pair = Login();
    auto catalog = BodyOf(client_->Get("/content/catalog.json"));
    // The catalog is fetched without a token. Its keys are collected so that every listed game can
    // be checked for content.
    std::set<std::string> contentKeys;
    for (const json& entry : catalog["entries"]) contentKeys.insert(entry["key"]);

    struct Case {
        const char* name;
        json body;
        std::vector<std::string> codes;
    };
    // The order matters, as the lists are compared element by element. A game added to the
    // server's list has to be added here in the same place.
    const std::vector<std::string> slots = {"HRNS", "RJMR", "PLOV", "DWQ",  "ZNLU", "VLTX", "BRMV",
                                            "SLTR", "RNGM", "MDWK", "DPMW", "HVRA", "QLLN", "GRVL",
                                            "LMFS", "PWMT", "FRZL", "HWLR", "RLCN", "GLNT", "FNGM",
                                            "LNTR", "ORCL", "SMBR", "SNDG", "OPLZ", "YLMK", "LSSR", "KCKB", "ANDR", "ARNX", "TZLK", "CNTB", "CLVK", "CLVR", "TSKN"};
    const std::vector<std::string> fish = {"OCNK", "FSHR"};
    std::vector<std::string> slotsAndFish = slots;
    slotsAndFish.insert(slotsAndFish.end(), fish.begin(), fish.end());
    // Without a category the answer is the slots followed by the fish games, and keno is left out.
    // An unknown lobby gives an empty list with 200, not an error.
    const Case cases[] = {
        {"as the client asks", {{"lobbyCode", "VS"}, {"code", "VS"}}, slotsAndFish},
        {"slots", {{"lobbyCode", "VS"}, {"code", "VS"}, {"gameCategory", "SLOT"}}, slots},
        {"fish", {{"lobbyCode", "VS"}, {"code", "VS"}, {"gameCategory", "FISH"}}, fish},
        {"keno", {{"lobbyCode", "VS"}, {"code", "VS"}, {"gameCategory", "KENO"}}, {"KNOA"}},
        {"another lobby", {{"lobbyCode", "XX"}, {"code", "XX"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Post("/engine/v1/game/list", c.body.dump(), Bearer(pair.access));
        ASSERT_EQ(Status(result), 200);
        json list = BodyOf(result);
        ASSERT_TRUE(list.is_array());
        EXPECT_EQ(Codes(list), c.codes);
        for (const json& game : list) {
            // A game whose code has no catalog entry would be listed without content to load.
            EXPECT_TRUE(contentKeys.count(game["code"])) << game["code"];
            EXPECT_EQ(game["lobbyCode"], "VS");
            EXPECT_TRUE(game["id"].is_string());
            EXPECT_TRUE(game["name"].is_string());
            EXPECT_TRUE(game["playable"].is_boolean());
            EXPECT_TRUE(game["publish"].is_boolean());
            EXPECT_TRUE(game["containsJackPot"].is_boolean());
            EXPECT_TRUE(game["payLineDirection"].is_string());
        }
    }

    // Keno has a list of its own with pages counted from 0. A page past the end is an empty array,
    // still no error.
    const json kenoBody = {{"lobbyCode", "VS"}, {"pageNumber", 0}, {"pageSize", 10}};
    auto keno = Post("/keno/v1/game/list", kenoBody.dump(), Bearer(pair.access));
    ASSERT_EQ(Status(keno), 200);
    json kenoList = BodyOf(keno);
    ASSERT_EQ(Codes(kenoList), std::vector<std::string>{"KNOA"});
    EXPECT_EQ(kenoList[0]["gameCategory"], "KENO");
    EXPECT_TRUE(contentKeys.count("KNOA"));
    json nextPage = kenoBody;
    nextPage["pageNumber"] = 1;
    EXPECT_EQ(BodyOf(Post("/keno/v1/game/list", nextPage.dump(), Bearer(pair.access))),
              json::array());
}

TEST_F(SignInRoad, SignedInRoutesAnswer401WithoutAValidToken) {
    const Pair pair = Login();
    struct Route {
        const char* method;
        const char* path;
        std::string body;
    };
    // Two things depend on this order: the logout must stay last, and the checks further down pick
    // routes by index, 0 for the game list and 3 for the templates.
    const Route routes[] = {
        {"POST", "/engine/v1/game/list", R"({"lobbyCode":"VS","code":"VS"})"},
        {"POST", "/keno/v1/game/list", R"({"lobbyCode":"VS","pageNumber":0,"pageSize":10})"},
        {"POST", "/player/v1/player/activity",
         R"({"device":"ANDROID","deviceId":"","deviceType":"MOBILE","ip":"","activity":"Login"})"},
        {"GET", "/common/v1/marketing-template/player", ""},
        {"POST", "/player/v1/logout", json{{"refreshToken", pair.refresh}}.dump()},
    };
    // Sends a route with the given headers, so the same request can go out without a token, with a
    // bad one and with a good one.
    auto send = [this](const Route& route, const httplib::Headers& headers) {
        return std::string(route.method) == "GET"
                   ? client_->Get(route.path, headers)
                   : client_->Post(route.path, headers, route.body, "application/json");
    };
    // The refusals run first. They must change nothing, or the logout among them would already
    // have ended the session that the next loop needs.
    for (const Route& route : routes) {
        SCOPED_TRACE(route.path);
        EXPECT_EQ(Status(send(route, {})), 401);
        EXPECT_EQ(Status(send(route, Bearer("bogus"))), 401);
    }
    // The logout, last, ends the session after the others have answered.
    for (const Route& route : routes) EXPECT_EQ(Status(send(route, Bearer(pair.access))), 200);
    server_.ExpireAccessTokens();
    const Pair fresh = Login();
    // The session itself is still there, only its access token has run out. The message says so,
    // which sets this 401 apart from other ones.
    server_.ExpireAccessTokens();
    auto expired = send(routes[0], Bearer(fresh.access));
    EXPECT_EQ(Status(expired), 401);
    EXPECT_EQ(BodyOf(expired)["message"], "Access token expired");

    EXPECT_EQ(BodyOf(send(routes[3], Bearer(Login().access))), json::array());
    const auto activities = server_.Activities();
    // The activity was posted three times, and just the request with a good token left a record.
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0].activity, "Login");
    EXPECT_EQ(activities[0].playerKey, server_.FindPlayer(devserver::kDemoEmail)->id);
}

TEST_F(SignInRoad, PushTokensAreRecordedWithOrWithoutASession) {
    const Pair pair = Login();
    // The server stores a player's internal key with a push token, so it is looked up here from
    // the player id.
    const std::string demoKey = server_.FindPlayer(devserver::kDemoPlayerId)->id;
    const json body = {{"token", "device-token-1"}, {"sessionType", "MOBILE_APP"}};
    auto saved = Post("/common/v1/notification/public/save-fcm", body.dump(), Bearer(pair.access));
    ASSERT_EQ(Status(saved), 200);
    EXPECT_EQ(BodyOf(saved)["fcmToken"], "device-token-1");
    EXPECT_TRUE(BodyOf(saved)["id"].is_string());
    auto tokens = server_.PushTokens();
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].token, "device-token-1");
    EXPECT_EQ(tokens[0].sessionType, "MOBILE_APP");
    EXPECT_EQ(tokens[0].playerKey, demoKey);

    // After a logout the client registers again with the access token it still holds.
    ASSERT_EQ(Status(Post("/player/v1/logout", json{{"refreshToken", pair.refresh}}.dump(),
                          Bearer(pair.access))),
              200);
    // Moves the clock so that the time of the first save and that of the second can be told apart.
    now_ += 1000;
    ASSERT_EQ(
        Status(Post("/common/v1/notification/public/save-fcm", body.dump(), Bearer(pair.access))),
        200);
    tokens = server_.PushTokens();
    // The same device token updates its entry instead of adding a second one. The player is
    // cleared because the access token's session is over, the creation time stays, and the save
    // time moves on by 1000 ms.
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].playerKey, "");
    EXPECT_EQ(tokens[0].createdAtMs, kStartMs);
    EXPECT_EQ(tokens[0].savedAtMs, kStartMs + 1000);

    // A token made of blanks is refused and not stored. The request carries no credentials, which
    // this route allows.
    auto blank = Post("/common/v1/notification/public/save-fcm",
                      json{{"token", " "}, {"sessionType", "MOBILE_APP"}}.dump());
    EXPECT_EQ(Status(blank), 400);
    EXPECT_EQ(server_.PushTokens().size(), 1u);
}

TEST_F(SignInRoad, StoredPasswordsAreSaltedHashes) {
    const std::string password = "Secret#99";
    // Both players take the same password on purpose: differing hashes can then come from nothing
    // but the salts.
    for (const char* email : {"ada@example.com", "bob@example.com"}) {
        ASSERT_EQ(Status(Post("/player/v1/registration", RegistrationBody(email, password).dump())),
                  200);
    }
    const auto ada = server_.FindPlayer("ada@example.com");
    const auto bob = server_.FindPlayer("bob@example.com");
    const auto demo = server_.FindPlayer(devserver::kDemoEmail);
    ASSERT_TRUE(ada && bob && demo);
    // The pointers refer to the three local results above, which live until the test ends.
    for (const devserver::Player* player : {&*ada, &*bob, &*demo}) {
        SCOPED_TRACE(player->email);
        EXPECT_EQ(player->password.hash.size(), 32u);
        EXPECT_GE(player->password.salt.size(), 16u);
        // Neither password may appear as plain text inside a stored hash.
        EXPECT_EQ(player->password.hash.find(password), std::string::npos);
        EXPECT_EQ(player->password.hash.find(devserver::kDemoPassword), std::string::npos);
    }
    EXPECT_NE(ada->password.salt, bob->password.salt);
    EXPECT_NE(ada->password.hash, bob->password.hash);
    EXPECT_TRUE(devserver::CheckPassword(ada->password, password));
    // One blank more at the end makes it a different password; nothing is trimmed before the
    // comparison.
    EXPECT_FALSE(devserver::CheckPassword(ada->password, password + " "));
    EXPECT_TRUE(devserver::CheckPassword(demo->password, devserver::kDemoPassword));
}

}  // namespace
