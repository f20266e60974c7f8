#pragma once

// A slot scene against the in-process game server, as the slot tests open it: the demo
// player signed in, the game's initialisation chain, its scene, and the spin button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/compose/BonusGames.h"
#include "client/lobby/GameLaunch.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotScene.h"
#include "client/slots/SymbolScript.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/ClientTestKit.h"

namespace test_support {

inline constexpr const char* kHornsteadId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e01";
inline constexpr const char* kRajmoraId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e02";
inline constexpr const char* kSpinButton = "SlotGame/SlotUI/Footer/SpinButton";
inline constexpr const char* kFeaturePlay = "engine/v1/game/feature/play/";

// Rows top first, one list per reel, as force-spin takes them.
using Grid = std::vector<std::vector<std::string>>;

// Requests under the bonus API, by the part of the path before the session id.
inline size_t FeatureRequestsOf(const devserver::Server& server, const std::string& kind) {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.path.rfind(kFeaturePlay + kind, 0) == 0;
    return n;
}

class SlotSceneTest : public ::testing::Test, protected TranscriptLog {
  protected:
    void SetUp() override {
        ClearTokens();
        devserver::ServerOptions options;
        options.seed = 21;
        options.control = true;
        options.nowMs = clock.Follow();
        server.Start(options);
        StartClientServices(server, dir.path());
        client::RegisterSlotScenes();
        client::RegisterBonusGames();
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        capture = std::make_unique<engine::TranscriptCapture>();
        if (getenv("SLOT_DEBUG")) engine::Log::SetMinLevel(engine::LogLevel::Debug);
    }
    void TearDown() override { capture.reset(); }

    bool Run(const std::function<bool()>& done, double limit = 30) {
        return clock.RunUntil(engine, done, limit);
    }
    void SignInAndSettle() {
        ASSERT_TRUE(SignInDemoPlayer(engine, nullptr, [this] { clock.Sync(); }));
        // The scene switch's cover fades away.
        engine.RunFor(3.0);
    }
    // Signs in, runs the chain and opens the game's scene, as a launch from the lobby does.
    void OpenGame(const char* gameId, const char* code) {
        SignInAndSettle();
        client::GameLaunch::slotChain(gameId, false, "GAME_TOKEN");
        ASSERT_TRUE(Run([this] { return Seen("slot session"); }));
        engine::SceneManager::LoadScene(code);
        ASSERT_TRUE(Run([] {
            return client::SlotController::instance &&
                   client::SlotController::instance->footerPanel;
        }));
        engine.RunFor(1.0);
        Forget();
    }
    bool Spin() { return engine::EventSystem::ClickPath(kSpinButton); }
    size_t RequestsTo(const std::string& path) { return CountRequests(server, path); }
    // Requests under the bonus API, by the part of the path before the session id.
    size_t FeatureRequests(const std::string& kind) {
        size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path.rfind(kFeaturePlay + kind, 0) == 0;
        return n;
    }
    // The code a visible cell stands for now.
    static std::string CellCode(int reel, int row) {
        auto* setter = client::SlotIconSetter::Instance.get();
        if (!setter || reel >= int(setter->reelData.size())) return "<none>";
        const auto& cells = setter->reelData[size_t(reel)].symbolVisible;
        return row < int(cells.size()) && cells[size_t(row)] ? cells[size_t(row)]->Code : "<none>";
    }

    ServerClock clock;
    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 5}};
    std::unique_ptr<engine::TranscriptCapture> capture;
    TempDataDir dir{"slot-scene"};
};

}  // namespace test_support
