// The sign-in from the stored refresh token at start, against the local game server: each
// answer the server may give, the dialog it leads to, whether the stored token survives and
// where the player lands. Only the server's refusal of the token itself removes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/compose/CoreServices.h"
#include "client/compose/SplashScene.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/ScreenController_Splash.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/ServerTestKit.h"

using namespace client;

namespace {

using devserver::ScriptedAnswer;

// The three places a start can end. The test compares all three flags of an Outcome with the
// expected place, so exactly one of them may be set.
enum class Lands { Lobby, Login, Maintenance };

// One row of the table: what the server answers and everything the player and the store should
// show afterwards.
struct Case {
    const char* name;
    // An empty list leaves the server to answer the refresh by itself.
    std::vector<ScriptedAnswer> answers;  // for the refresh path, in order
    const char* dialog;                   // title and message; "" for none
    // Not consulted for a row that lands in the lobby, because success replaces the token with a
    // new one.
    bool tokenKept;
    Lands lands;
    // Counts repeats too: 4 stands for the first request and three more.
    size_t refreshRequests;
    double timeoutSeconds = 0;  // the request deadline; 0: the default
};

constexpr const char* kServerError =
    "OOPS!! We have encountered a server error.Please try again later.";
constexpr const char* kSomethingWrong = "OOPS!! Something went wrong. Please try again later.";
constexpr const char* kExpired =
    "ALERT!! Your last session is expired!<br>Contact Support for help.";

class StoredSignIn : public ::testing::Test {
  protected:
    // What one start left behind, copied out before the engine and the store are closed.
    struct Outcome {
        std::string dialog;
        // Counted from the transcript, so a dialog that was replaced or closed before the end
        // still counts.
        size_t dialogs = 0;
        std::string storedToken;
        bool lobby = false, login = false, maintenance = false;
        size_t refreshRequests = 0;
    };

    // A real refresh token of the demo player on `server`.
    static std::string DemoRefreshToken(const devserver::Server& server) {
        // Asks the server directly instead of through the client, so that the client's stored
        // values stay untouched. The login this leaves in the server's request log is cleared by
        // the test before the client starts.
        auto http = test_support::LoopbackClient(server.Port());
        auto reply =
            http->Post("/player/v1/login",
                       test_support::LoginBody(devserver::kDemoEmail, devserver::kDemoPassword),
                       "application/json");
        return test_support::BodyOf(reply)["authorization"]["refreshToken"]["token"];
    }

    // Runs one row from a clean state: empty directory, reset client, the token as the one value
    // written to the store. It expects `server` to be running already, with the row's answers
    // scripted.
    Outcome Start(const Case& c, const std::string& token) {
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        // The client's state is static and lasts from row to row. A balance left by the first row,
        // which reaches the lobby, would otherwise end the wait below immediately.
        ResetClientState();
        engine::Prefs::Open(dir.path() + "/prefs.db");
        engine::Prefs::SetString("REFRESH_TOKEN", token);
        // Closed again so that the client's services open the file themselves, as at a real start.
        engine::Prefs::Close();

        Outcome out;
        engine::Engine engine;
        engine::TranscriptCapture transcript;
        ClientConfig config;
        config.apiBaseUrl = server->BaseUrl();
        config.dataDir = dir.path();
        // Zero leaves the config's own deadline in place.
        if (c.timeoutSeconds > 0) config.requestTimeoutSeconds = c.timeoutSeconds;
        StartCoreServices(config);
        RegisterSplashScene();
        engine::SceneManager::LoadScene("SplashScene");
        std::vector<std::string> lines;
        // Moves newly captured lines into `lines` and searches the whole list, so a text taken out
        // of the capture by an earlier call is still found.
        auto seen = [&](const std::string& text) {
            for (auto& l : transcript.Take()) lines.push_back(std::move(l));
            for (const auto& l : lines)
                if (l.find(text) != std::string::npos) return true;
            return false;
        };
        auto loginShown = [] {
            auto* splash = ScreenController_Splash::instance.get();
            return splash && splash->loginCanvas && splash->loginCanvas->IsShown();
        };
        engine.RunUntil(
            [&] {
                return loginShown() || GlobalData::GameToken() > 0 || seen("screen maintenance");
            },
            60);
        // Two more seconds give a late dialog, a second dialog or an unwanted repeat the time to
        // appear before anything is counted.
        engine.RunFor(2.0);
        out.dialog = test_support::DialogText();
        out.lobby = GlobalData::GameToken() > 0;
        out.login = loginShown();
        // This call also collects the remaining lines, since the wait may have ended without
        // calling seen. It has to stay ahead of the dialog count below.
        out.maintenance = seen("screen maintenance");
        for (const auto& l : lines) out.dialogs += l.find("dialog title") != std::string::npos;
        out.storedToken = engine::Prefs::GetString("REFRESH_TOKEN");
        out.refreshRequests = test_support::CountRequests(*server, "player/v1/refreshToken");
        engine::Prefs::Close();
        return out;
    }

    // Hides the kit's function of the same name and adds the clearing of tokens; the qualified
    // call is what keeps it from calling itself.
    static void ResetClientState() {
        test_support::ResetClientState();
        test_support::ClearTokens();
    }

    // A pointer, so that each row can replace the server with a new one.
    std::unique_ptr<devserver::Server> server;
    test_support::TempDataDir dir{"stored-sign-in"};
};

TEST_F(StoredSignIn, EachAnswerLeadsToItsDialogItsLandingAndKeepsTheTokenUnlessRefused) {
    const std::string field =
        R"({"message":"VALIDATION ERROR","fieldErrorDetails":{"refreshToken":"Refresh token is required"}})";
    // The two 400 rows differ in the body: a field error for refreshToken counts as refusal of the
    // token, a general message does not. Of the failures, just the 500 is repeated. In the
    // time-out row the 0.5 s deadline passes before the scripted 500 arrives, so the client makes
    // one request and shows the general message instead of the server error. A 503 leads to
    // maintenance without a dialog.
    const Case cases[] = {
        {"200", {}, "", true, Lands::Lobby, 1},
        {"400 naming the token",
         {{400, field}},
         "ALERT!! Refresh token is required",
         false,
         Lands::Login,
         1},
        {"400 without a field message",
         {{400, R"({"message":"Bad request"})"}},
         kSomethingWrong,
         true,
         Lands::Login,
         1},
        {"401", {{401, R"({"message":"Unauthorized"})"}}, kExpired, false, Lands::Login, 1},
        {"403",
         {{403, R"({"message":"Invalid refresh token"})"}},
         kExpired,
         false,
         Lands::Login,
         1},
        {"500 four times",
         {{500, "{}"}, {500, "{}"}, {500, "{}"}, {500, "{}"}},
         kServerError,
         true,
         Lands::Login,
         4},
        {"503", {{503, "Back soon"}}, "", true, Lands::Maintenance, 1},
        {"a dropped connection",
         {ScriptedAnswer::Dropped()},
         kSomethingWrong,
         true,
         Lands::Login,
         1},
        {"a time-out",
         {ScriptedAnswer{500, "{}", 3000}},
         kSomethingWrong,
         true,
         Lands::Login,
         1,
         0.5},
        {"an unreadable answer", {{200, "not json"}}, kSomethingWrong, true, Lands::Login, 1},
        {"an answer without tokens",
         {{200, R"({"accessToken":"","refreshToken":""})"}},
         kSomethingWrong,
         true,
         Lands::Login,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server of its own: answers left over from a row never reach the next one.
        server = std::make_unique<devserver::Server>();
        server->Start();
        const std::string token = DemoRefreshToken(*server);
        ASSERT_FALSE(token.empty());
        // Queued after the login above and in the order of the row, so the client's refresh
        // requests meet them one after another.
        for (const auto& answer : c.answers) server->Script("player/v1/refreshToken", answer);
        server->ClearRequests();
        const Outcome out = Start(c, token);
        EXPECT_EQ(out.dialog, c.dialog);
        // The text check sees just the dialog open at the end; this one catches another shown
        // before it.
        EXPECT_LE(out.dialogs, 1u);
        EXPECT_EQ(out.refreshRequests, c.refreshRequests);
        EXPECT_EQ(out.lobby, c.lands == Lands::Lobby);
        EXPECT_EQ(out.login, c.lands == Lands::Login);
        EXPECT_EQ(out.maintenance, c.lands == Lands::Maintenance);
        if (c.lands == Lands::Lobby) {
            EXPECT_FALSE(out.storedToken.empty());
            // A successful refresh must store the new token in place of the one that was used.
            EXPECT_NE(out.storedToken, token);  // rotated
        } else if (c.tokenKept) {
            EXPECT_EQ(out.storedToken, token);
        } else {
            EXPECT_TRUE(out.storedToken.empty());
        }
    }
}

}  // namespace
