/*
 * Gives each keno test a fresh client wired to its own local server. SetUp starts the server on a
 * clock copied from the client's, then points the client's services at it. OpenGame then signs in,
 * runs the launch chain and loads the scene. After that, tests act through taps by path and check
 * the outcome in the transcript, the server's request log or the server-held balance.
 */
#pragma once

// A keno game against the in-process local game server: signed in, the launch chain run and
// the scene open, with taps by path and the server's balance at hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GlobalData.h"
#include "client/keno/KenoGameFooterPanel.h"
#include "client/keno/KenoGridNumberPanel.h"
#include "client/keno/KenoScene.h"
#include "client/lobby/GameLaunch.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/ClientTestKit.h"

namespace test_support {

inline constexpr const char* kKeno = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e06";
inline constexpr const char* kKenoPlay = "KenoGame/Footer/PlayButton";

// The views run on an object of their own, outside the keno scene.
template <class View>
View* MakeView() {
    return engine::GameObject::Create("View")->AddComponent<View>();
}

class KenoGameFixture : public ::testing::Test, protected TranscriptLog {
  protected:
    void SetUp() override {
        // The tokens are static, so they would otherwise carry over from an earlier test in the
        // same process.
        ClearTokens();
        devserver::ServerOptions options;
        options.seed = 41;
        options.control = true;
        options.nowMs = clock.Follow();
        server.Start(options);
        StartClientServices(server, dir.path());
        client::RegisterKenoScenes();
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        // Must be live before OpenGame, which waits for a transcript line.
        capture = std::make_unique<engine::TranscriptCapture>();
        if (getenv("KENO_DEBUG")) engine::Log::SetMinLevel(engine::LogLevel::Debug);
    }
    void TearDown() override { capture.reset(); }

    bool Run(const std::function<bool()>& done, double limit = 30) {
        // Copies the client's time to the server before each check; a bare engine.RunFor leaves
        // the server's clock where it last stood.
        return clock.RunUntil(engine, done, limit);
    }
    void SignIn() {
        ASSERT_TRUE(SignInDemoPlayer(engine, nullptr, [this] { clock.Sync(); }));
        engine.RunFor(3.0);
    }
    void Launch(const char* currency = "GAME_TOKEN") {
        client::GameLaunch::kenoChain(kKeno, true, currency);
    }
    // Signs in, runs the chain and opens the scene, as a launch from the lobby does.
    void OpenGame(const char* currency = "GAME_TOKEN") {
        SignIn();
        client::GlobalData::SetSelectedTokenType(client::ParseSlotGameTokenType(currency));
        Launch(currency);
        ASSERT_TRUE(Run([this] { return Seen("keno session"); }));
        engine::SceneManager::LoadScene("KNOA");
        ASSERT_TRUE(
            Run([] { return client::KenoGameFooterPanel::instance && client::KenoGridNumberPanel::instance; }));
        engine.RunFor(1.0);
        // Sign-in and launch leave lines and requests behind; dropping both lets a test count from
        // the opened scene.
        Forget();
        server.ClearRequests();
    }
    bool Tap(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    void Mark(const std::vector<int>& spots) {
        for (int n : spots) ASSERT_TRUE(Tap("KenoGame/Grid/" + std::to_string(n))) << n;
    }
    // Hides the free function of the same name and returns a count, not the requests.
    size_t RequestsTo(const std::string& path) { return CountRequests(server, path); }
    std::vector<std::string> KenoPaths() {
        std::vector<std::string> out;
        // Searching back from position 0 can match only there, so "keno/x" passes and "a/keno/x"
        // does not.
        for (auto& r : server.Requests())
            if (r.path.rfind("keno/", 0) == 0) out.push_back(r.path);
        return out;
    }
    // In cents, so 12.50 reads as 1250.
    int64_t ServerGameTokens() {
        return server.FindPlayer(devserver::kDemoEmail).value().current.gameTokenCents;
    }
    void Hold(const std::string& path, double seconds) {
        engine::GameObject* go = engine::GameObject::FindInScenes(path);
        ASSERT_NE(go, nullptr);
        // Worked out once, so the release lands where the press did even if the object moves
        // meanwhile.
        const engine::Vec2 at = engine::RectTransformUtility::WorldCenter(go->rectTransform());
        engine::EventSystem::PointerDown(at);
        engine.RunFor(seconds);
        engine::EventSystem::PointerUp(at);
    }

    // Members are destroyed in reverse order: the data folder goes first, then the engine, then
    // the server, and last the clock its threads read.
    ServerClock clock;
    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 5}};
    std::unique_ptr<engine::TranscriptCapture> capture;
    TempDataDir dir{"keno"};
};

}  // namespace test_support
