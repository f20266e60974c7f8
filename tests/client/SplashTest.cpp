// The start-up chain end to end against the local game server: splash, probes, version gate,
// tile content (downloaded, or the simulated fill when all is cached), hand-over to sign-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/core/CoreServices.h"
#include "client/core/GlobalData.h"
#include "client/core/ScreenController_Splash.h"
#include "client/core/SplashScene.h"
#include "devserver/Server.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/Transcript.h"

using namespace client;

namespace {

class Splash : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = ::testing::TempDir() + "/splash-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Settings::Global().Override("dataDir", dir);
        engine::Prefs::Close();
    }
    void TearDown() override {
        engine::Prefs::Close();
        std::filesystem::remove_all(dir);
    }

    // One run of the client from the splash until it shows sign-in or the limit passes.
    struct Run {
        std::vector<std::string> lines;
        bool reachedLogin = false;
        double seconds = 0;
    };
    Run Start(devserver::Server& server, double limit = 30) {
        engine::Engine engine;
        engine::TranscriptCapture transcript;
        ClientConfig config;
        config.apiBaseUrl = server.BaseUrl();
        StartCoreServices(config);
        RegisterSplashScene();
        engine::SceneManager::LoadScene("SplashScene");
        Run run;
        run.reachedLogin = engine.RunUntil(
            [] {
                auto* splash = ScreenController_Splash::instance.get();
                return splash && splash->loginCanvas && splash->loginCanvas->IsShown();
            },
            limit);
        run.seconds = engine::Clock::Seconds();
        run.lines = engine::Transcript::TakeCaptured();
        return run;
    }
    static bool Has(const Run& run, const std::string& text) {
        for (auto& l : run.lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    size_t Count(devserver::Server& server, const std::string& path) {
        size_t n = 0;
        for (auto& r : server.Requests()) n += r.path == path;
        return n;
    }

    std::string dir;
};

TEST_F(Splash, AFullStartDownloadsTheTilesAndHandsOverToSignInAfterThreeProbes) {
    devserver::Server server;
    server.Start();
    Run first = Start(server);
    ASSERT_TRUE(first.reachedLogin);
    EXPECT_TRUE(Has(first, "version check build=1.0.0 accepted=true"));
    EXPECT_TRUE(Has(first, "progress text=\"Downloading ...")) << first.lines.size();
    EXPECT_TRUE(Has(first, "progress text=\"Loading completed\""));
    EXPECT_TRUE(Has(first, "view show name=LoginCanvas"));
    // Three probes (before the version request, the download and sign-in) and the request.
    EXPECT_EQ(Count(server, "common/v1/app-version/public"), 4u);

    // The next start finds the tiles cached: nothing to download, the 2 s fill runs instead.
    server.ClearRequests();
    Run second = Start(server);
    ASSERT_TRUE(second.reachedLogin);
    EXPECT_FALSE(Has(second, "Downloading ..."));
    EXPECT_TRUE(Has(second, "progress text=\"Loading ...50%\""));
    EXPECT_GE(second.seconds, 2.5);  // the fill, then the 0.5 s fade, before sign-in
    EXPECT_EQ(Count(server, "common/v1/app-version/public"), 3u);
}

TEST_F(Splash, AVersionThatMatchesNeitherStopsAtTheForcedUpdateCanvas) {
    devserver::ServerOptions options;
    options.productionVersion = "2.0.0";
    options.reviewVersion = "2.0.1";
    devserver::Server server;
    server.Start(options);
    Run run = Start(server, 10);
    EXPECT_FALSE(run.reachedLogin);
    EXPECT_TRUE(Has(run, "version check build=1.0.0 accepted=false"));
    EXPECT_TRUE(Has(run, "view show name=UpdateAppCanvas"));
    EXPECT_FALSE(Has(run, "progress"));
}

TEST_F(Splash, TheReviewVersionPassesTheGateToo) {
    devserver::ServerOptions options;
    options.productionVersion = "2.0.0";
    options.reviewVersion = "1.0.0";
    devserver::Server server;
    server.Start(options);
    EXPECT_TRUE(Start(server).reachedLogin);
}

}  // namespace
