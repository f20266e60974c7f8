// The start-up chain end to end against the local game server: splash, probes, version gate,
// tile content (downloaded, or the simulated fill when all is cached), hand-over to sign-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/account/LoginViewControl.h"
#include "client/compose/CoreServices.h"
#include "client/compose/SplashScene.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/ScreenController_Splash.h"
#include "devserver/Server.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using test_support::CountRequests;

namespace {

// Each test gets a fresh data directory that all its runs share. That sharing lets a second Start
// find the tiles cached by the first, or the refresh token the first one stored.
class Splash : public ::testing::Test {
  protected:
    // One run of the client from the splash until it shows sign-in or the limit passes.
    struct Run {
        // Transcript lines of the whole run, including those written before the wait ended.
        std::vector<std::string> lines;
        bool reachedLogin = false;
        // Engine clock at the end of the run. It includes the closing 0.1 s, so it is slightly
        // later than the moment sign-in appeared.
        double seconds = 0;
    };
    // Builds its own engine and transcript capture and returns plain values, so a Run can be
    // examined after both are gone. The server belongs to the caller and must outlive the call;
    // its request log is not cleared here.
    Run Start(devserver::Server& server, double limit = 30) {
        engine::Engine engine;
        engine::TranscriptCapture transcript;
        OpenSplash(server);
        Run run;
        // Two outcomes end the wait: the login canvas is showing, or a positive game balance
        // proves that the player got in without it. Without the second, a start from a stored
        // token would run on to the limit.
        run.reachedLogin = engine.RunUntil(
            [] {
                // The splash controller and its canvas do not exist in the first frames, so each
                // pointer is tested before use.
                auto* splash = ScreenController_Splash::instance.get();
                return (splash && splash->loginCanvas && splash->loginCanvas->IsShown()) ||
                       GlobalData::GameToken() > 0;
            },
            limit);
        // RunUntil returns true for either outcome, so the signed-in case is taken out here. With
        // a balance of 10000 the result turns false although the wait succeeded.
        run.reachedLogin = run.reachedLogin && GlobalData::GameToken() == 0;
        // Lets the frames just after the condition run, so that their lines still reach the
        // transcript taken below.
        engine.RunFor(0.1);
        // Closes the store so that the next run, or the test itself, can open the same prefs.db
        // again.
        engine::Prefs::Close();
        run.seconds = engine::Clock::Seconds();
        run.lines = engine::Transcript::TakeCaptured();
        return run;
    }
    // The client's services against `server`, with the splash scene loading.
    void OpenSplash(const devserver::Server& server) {
        // Services come first because the scene's steps send requests through them, and the scene
        // has to be registered before it can be loaded by name.
        test_support::StartClientServices(server, dir.path());
        RegisterSplashScene();
        engine::SceneManager::LoadScene("SplashScene");
    }
    // Matches part of a line, so a text may stop short on purpose to accept several endings.
    static bool Has(const Run& run, const std::string& text) {
        for (auto& l : run.lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    test_support::TempDataDir dir{"splash"};
};

TEST_F(Splash, AFullStartDownloadsTheTilesAndHandsOverToSignInAfterThreeProbes) {
    devserver::Server server;
    server.Start();
    Run first = Start(server);
    ASSERT_TRUE(first.reachedLogin);
    EXPECT_TRUE(Has(first, "version check build=1.0.0 accepted=true"));
    // The quote is left open so that a line with any percentage matches.
    EXPECT_TRUE(Has(first, "progress text=\"Downloading ...")) << first.lines.size();
    EXPECT_TRUE(Has(first, "progress text=\"Loading completed\""));
    EXPECT_TRUE(Has(first, "view show name=LoginCanvas"));
    // Three probes (before the version request, the download and sign-in) and the request.
    EXPECT_EQ(CountRequests(server, "common/v1/app-version/public"), 4u);

    // The next start finds the tiles cached: nothing to download, the 2 s fill runs instead.
    server.ClearRequests();
    // Same directory as the first run, which is what makes the tiles count as cached.
    Run second = Start(server);
    ASSERT_TRUE(second.reachedLogin);
    EXPECT_FALSE(Has(second, "Downloading ..."));
    EXPECT_TRUE(Has(second, "progress text=\"Loading ...50%\""));
    EXPECT_GE(second.seconds, 2.5);  // the fill, then the 0.5 s fade, before sign-in
    // One less than before: with nothing to download its probe falls away, leaving two probes and
    // the version request.
    EXPECT_EQ(CountRequests(server, "common/v1/app-version/public"), 3u);
}

TEST_F(Splash, SignInRunsTheChainAndTheNextStartSignsInFromTheStoredToken) {
    devserver::Server server;
    server.Start();
    {
        // The inner block ends this engine and its capture before Start creates its own further
        // down.
        engine::Engine engine;
        engine::TranscriptCapture transcript;
        OpenSplash(server);
        ASSERT_TRUE(engine.RunUntil(
            [] { return LoginViewControl::instance && LoginViewControl::instance->IsShown(); },
            30));
        auto* login = LoginViewControl::instance.get();
        // The typed blanks must not reach the server, or the demo account would not be matched and
        // the balance would stay at zero.
        login->emailInput->TypeText("  demo@example.com ");  // blanks around are dropped
        login->passwordInput->TypeText("Demo#1234");
        ASSERT_TRUE(engine::EventSystem::ClickPath("LoginCanvas/Panel/LoginButton"));
        ASSERT_TRUE(engine.RunUntil([] { return GlobalData::GameToken() > 0; }, 30));
        EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 10000.0);
        EXPECT_DOUBLE_EQ(GlobalData::SweepToken(), 25.0);
        EXPECT_EQ(engine::Prefs::GetString("LOBBY_CODE"), "VS");
        EXPECT_FALSE(engine::Prefs::GetString("REFRESH_TOKEN").empty());
        // Keeps just the sign-in chain, in order of arrival. Paths that begin with common/
        // (version and probes) or content/ (tiles) are left out; rfind with position 0 tests for a
        // prefix.
        std::vector<std::string> order;
        for (auto& r : server.Requests())
            if (r.path.rfind("common/", 0) != 0 && r.path.rfind("content/", 0) != 0)
                order.push_back(r.path);
        EXPECT_EQ(order,
                  (std::vector<std::string>{"player/v1/login", "engine/v1/game/list",
                                            "keno/v1/game/list", "player/v1/player/profile"}));
        auto lines = engine::Transcript::TakeCaptured();
        // The typed password must not show up in any transcript line.
        for (auto& l : lines) EXPECT_EQ(l.find("Demo#1234"), std::string::npos);
        engine::Prefs::Close();
    }
    // The next start finds the refresh token: no login canvas, straight through the chain.
    GlobalData::Reset();
    server.ClearRequests();
    Run again = Start(server);
    // False would also come from a run that hit the limit, so the two checks below prove that the
    // refresh succeeded and the balances arrived.
    EXPECT_FALSE(again.reachedLogin);
    EXPECT_TRUE(Has(again, "request method=POST url=" + server.BaseUrl() +
                               "player/v1/refreshToken status=200"));
    EXPECT_TRUE(Has(again, "balances game=10000.00 sweep=25.00"));
}

TEST_F(Splash, AStoredTokenTheServerRejectsLeadsToTheLoginCanvasWithoutIt) {
    devserver::Server server;
    server.Start();
    // Plants the token before the client exists, then closes the store so that the client opens
    // the file itself.
    engine::Prefs::Open(dir.path() + "/prefs.db");
    engine::Prefs::SetString("REFRESH_TOKEN", "revoked-or-unknown");
    engine::Prefs::Close();
    Run run = Start(server);
    EXPECT_TRUE(run.reachedLogin);
    // Start closed the store, so this reads what was really left in the file.
    engine::Prefs::Open(dir.path() + "/prefs.db");
    EXPECT_FALSE(engine::Prefs::HasKey("REFRESH_TOKEN"));
}

TEST_F(Splash, AVersionThatMatchesNeitherStopsAtTheForcedUpdateCanvas) {
    devserver::ServerOptions options;
    options.productionVersion = "2.0.0";
    options.reviewVersion = "2.0.1";
    devserver::Server server;
    server.Start(options);
    // Neither end condition is expected, so the run uses up its whole limit; 10 s keeps that
    // short.
    Run run = Start(server, 10);
    EXPECT_FALSE(run.reachedLogin);
    EXPECT_TRUE(Has(run, "version check build=1.0.0 accepted=false"));
    EXPECT_TRUE(Has(run, "view show name=UpdateAppCanvas"));
    // No progress line at all means that neither the download nor the simulated fill began behind
    // the canvas.
    EXPECT_FALSE(Has(run, "progress"));
}

TEST_F(Splash, OkOnTheDialogAfterTheVersionChecksRepeatsStartsTheCheckAgain) {
    devserver::Server server;
    server.Start();
    const std::string version = "common/v1/app-version/public";
    // The check and its three repeats fail; the probe asks elsewhere, so only checks count.
    for (int i = 0; i < 4; ++i) server.Script(version, {500, "{}"});
    engine::Engine engine;
    engine::TranscriptCapture transcript;
    // Filled in by hand instead of through OpenSplash because the probe needs another address.
    // Probes of the version path would consume scripted failures and spoil the count of four.
    ClientConfig config;
    config.apiBaseUrl = server.BaseUrl();
    config.dataDir = dir.path();
    config.probeUrl = server.BaseUrl() + "content/catalog.json";
    StartCoreServices(config);
    RegisterSplashScene();
    engine::SceneManager::LoadScene("SplashScene");
    ASSERT_TRUE(engine.RunUntil([] { return CommonUIDialogBox::Current().has_value(); }, 30));
    EXPECT_EQ(test_support::DialogText(),
              "OOPS!! We have encountered a server error.Please try again later.");
    EXPECT_EQ(CountRequests(server, version), 4u);
    // Nothing happens until the player answers; OK then runs the step again, and the start
    // goes on to sign-in.
    engine.RunFor(10);
    EXPECT_EQ(CountRequests(server, version), 4u);
    CommonUIDialogBox::PressButton();
    ASSERT_TRUE(engine.RunUntil(
        [] {
            auto* splash = ScreenController_Splash::instance.get();
            return splash && splash->loginCanvas && splash->loginCanvas->IsShown();
        },
        30));
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
    engine::Prefs::Close();
}

// Production is 2.0.0 and the build is 1.0.0, so the review version alone lets it through.
TEST_F(Splash, TheReviewVersionPassesTheGateToo) {
    devserver::ServerOptions options;
    options.productionVersion = "2.0.0";
    options.reviewVersion = "1.0.0";
    devserver::Server server;
    server.Start(options);
    EXPECT_TRUE(Start(server).reachedLogin);
}

}  // namespace
