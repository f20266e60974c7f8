// Values from a reply or an older store that would end up in a request header.
#include <gtest/gtest.h>

#include <httplib.h>

#include <string>

#include "client/account/LoginViewControl.h"
#include "client/core/GlobalUtils.h"
#include "client/core/WebRequest.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "tests/support/ClientTestKit.h"

using namespace client;

namespace {

// The engine is a member here, so it lives for the whole test, and the server is started in SetUp
// before a test body runs.
class StoredValues : public ::testing::Test {
  protected:
    void SetUp() override {
        // Tokens are static, so those of an earlier test are cleared before this one begins.
        test_support::ClearTokens();
        devserver::ServerOptions options;
        options.control = true;
        options.seed = 5;
        server.Start(options);
    }

    // The server's own login reply for the demo player, as the client would receive it.
    engine::Json DemoLoginReply() {
        httplib::Client http("127.0.0.1", server.Port());
        const engine::Json body = {{"email", devserver::kDemoEmail},
                                   {"password", devserver::kDemoPassword},
                                   {"deviceInfo", {{"device", "ANDROID"}}}};
        auto reply = http.Post("/player/v1/login", body.dump(), "application/json");
        // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(reply && reply->status == 200);
        // With no reply an empty object is parsed, so a failed connection does not end in a null
        // dereference.
        return engine::Json::parse(reply ? reply->body : "{}");
    }

    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 3}};
    test_support::TempDataDir dir{"stored-values"};
};

TEST_F(StoredValues, ALobbyCodeThatCannotBeAHeaderIsNotStoredAndTheSignInGoesOn) {
    test_support::StartClientServices(server, dir.path());
    // Present so that the test can tell removal from merely not writing: the old code must not be
    // sent for the new player.
    engine::Prefs::SetString("LOBBY_CODE", "OLD");  // an earlier player's
    engine::Json reply = DemoLoginReply();
    // dump escapes the line break, so the reply stays valid JSON and the client gets the raw
    // characters back when it parses it.
    reply["player"]["lobby"]["code"] = "VS\r\nX-Injected: 1";
    // Scripted after DemoLoginReply, which would otherwise have used up this answer itself.
    server.Script("player/v1/login", {200, reply.dump()});
    server.ClearRequests();

    engine::LogCapture log;
    ASSERT_TRUE(test_support::SignInDemoPlayer(engine));
    EXPECT_FALSE(engine::Prefs::HasKey("LOBBY_CODE"));
    EXPECT_TRUE(log.Contains("lobby code of the reply is not of the expected form"));
    EXPECT_FALSE(log.Contains("X-Injected"));
    // The chain's requests all went out, with no code rather than a broken one.
    for (const char* path :
         {"engine/v1/game/list", "keno/v1/game/list", "player/v1/player/profile"}) {
        auto sent = test_support::RequestsTo(server, path);
        ASSERT_EQ(sent.size(), 1u) << path;
        // The header is the lobby code followed by _ANDROID, so without a code just the suffix
        // remains.
        EXPECT_EQ(sent[0].Header("Device-Action"), "_ANDROID") << path;
        EXPECT_FALSE(sent[0].HasHeader("X-Injected")) << path;
    }
}

TEST_F(StoredValues, AStoredLobbyCodeThatCannotBeAHeaderIsDroppedAtStart) {
    const std::string file = dir.path() + "/prefs.db";
    // Writes to the store directly, bypassing the check a login reply goes through, to stand for a
    // value kept from earlier.
    ASSERT_TRUE(engine::Prefs::Open(file));
    engine::Prefs::SetString("LOBBY_CODE", "VS\r\nX-Injected: 1");
    engine::Prefs::Close();
    test_support::StartClientServices(server, dir.path());
    EXPECT_FALSE(engine::Prefs::HasKey("LOBBY_CODE"));
    // Closing and reopening makes the second check read the file instead of values held in memory.
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(file));
    EXPECT_FALSE(engine::Prefs::HasKey("LOBBY_CODE"));  // gone from the file too
}

TEST_F(StoredValues, OnlyALobbyCodeThatCanBeAHeaderIsReadFromTheStore) {
    // Letters, digits, underscore and hyphen pass; control characters, blanks, colons, bytes
    // beyond ASCII and 33 characters do not. One literal is split before its final e because e is
    // a hex digit and would be read as part of the \x9f escape.
    struct Case {
        const char* code;
        bool kept;
    } cases[] = {
        {"VS", true},
        {"lobby_2-b", true},
        {"VS\r\nX-Injected: 1", false},
        {"VS\n", false},
        {"V\x01S", false},
        {"V S", false},
        {"VS:1", false},
        {"Gr\xc3\xbc\xc3\x9f"
         "e",
         false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", false},  // 33 characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        engine::Prefs::SetString("LOBBY_CODE", c.code);
        EXPECT_EQ(GlobalUtils::IsLobbyCode(c.code), c.kept);
        // A refused code is replaced by nothing, so "VS:1" gives _ANDROID while "VS" gives
        // VS_ANDROID.
        EXPECT_EQ(GlobalUtils::DeviceActionForHeader(),
                  (c.kept ? std::string(c.code) : std::string()) + "_ANDROID");
        // Has to follow the calls above, since the refused code is in the store until they have
        // run.
        EXPECT_EQ(engine::Prefs::HasKey("LOBBY_CODE"), c.kept);
    }
}

}  // namespace

TEST_F(StoredValues, ALoginReplyWhoseTokensCannotBeAHeaderSignsNobodyIn) {
    test_support::StartClientServices(server, dir.path());
    engine::Json reply = DemoLoginReply();
    // Just the access token is spoiled; the refresh token in the same reply stays as the server
    // issued it, yet it must not be stored either.
    reply["authorization"]["accessToken"]["token"] = "abc\r\nX-Injected: 1";
    server.Script("player/v1/login", {200, reply.dump()});
    server.ClearRequests();

    EXPECT_FALSE(test_support::SignInDemoPlayer(engine));
    EXPECT_EQ(test_support::DialogText(), "OOPS!! Something went wrong. Please try again later.");
    // Nothing of the reply may remain, neither the access token in memory nor the refresh token in
    // the store.
    EXPECT_TRUE(WebRequest::accessToken.empty());
    EXPECT_FALSE(engine::Prefs::HasKey("REFRESH_TOKEN"));
    // The game list is the first request after a login, so its absence shows that the chain
    // stopped there.
    EXPECT_TRUE(test_support::RequestsTo(server, "engine/v1/game/list").empty());
    // Not repeated: one login request.
    EXPECT_EQ(test_support::RequestsTo(server, "player/v1/login").size(), 1u);
}
