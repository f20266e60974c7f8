// The real slot scene, built headless against the in-process game server and left idle: the
// cost of one frame and of one scripted tap through the event system.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/DemoSignIn.h"
#include "client/compose/BonusGames.h"
#include "client/compose/CoreServices.h"
#include "client/core/WebRequest.h"
#include "client/lobby/GameLaunch.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotScene.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kHorns = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e01";
// A tap on the game's header that reaches no handler: the routing without a reaction.
constexpr const char* kTapPath = "SlotGame/SlotUI/Header";

// The signed-in demo player in the Horns of Plenty scene, idle after its launch.
class SlotSceneRun {
  public:
    SlotSceneRun() {
        devserver::ServerOptions options;
        options.seed = 21;
        server_.Start(options);
        client::ClientConfig config;
        config.apiBaseUrl = server_.BaseUrl();
        client::StartCoreServices(config);
        client::RegisterSlotScenes();
        client::RegisterBonusGames();
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        ok_ = bench::SignInDemoPlayer(engine_);
        engine_.RunFor(3.0);
        client::GameLaunch::slotChain(kHorns, false, "GAME_TOKEN");
        engine_.RunFor(3.0);
        engine::SceneManager::LoadScene("HRNS");
        ok_ = ok_ && engine_.RunUntil(
                         [] {
                             return client::SlotController::instance &&
                                    client::SlotController::instance->footerPanel;
                         },
                         30);
        // Let the launch's fades and first timers play out.
        engine_.RunFor(10.0);
    }
    ~SlotSceneRun() {
        engine::Prefs::Close();
        client::WebRequest::accessToken.clear();
        client::WebRequest::refreshToken.clear();
    }
    bool ok() const { return ok_; }
    engine::Engine& engine() { return engine_; }

  private:
    devserver::Server server_;
    engine::Engine engine_{engine::EngineOptions{.seed = 5}};
    engine::TranscriptCapture capture_;
    bool ok_ = false;
};

// Built once: the benchmark library calls each case several times.
std::unique_ptr<SlotSceneRun> sharedRun;

SlotSceneRun& Run() {
    if (!sharedRun) sharedRun = std::make_unique<SlotSceneRun>();
    return *sharedRun;
}

void BM_SlotSceneIdleFrame(benchmark::State& state) {
    SlotSceneRun& run = Run();
    if (!run.ok()) {
        state.SkipWithError("the slot scene did not open");
        return;
    }
    for (auto _ : state) run.engine().Step(kFrame);
    state.counters["objects"] = double(engine::ObjectTable::Get().LiveCount());
    state.counters["scene"] = engine::GameObject::FindInScenes("SlotGame") ? 1 : 0;
}

void BM_SlotSceneTap(benchmark::State& state) {
    SlotSceneRun& run = Run();
    if (!run.ok() || !engine::GameObject::FindInScenes(kTapPath)) {
        state.SkipWithError("the slot scene did not open");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::EventSystem::ClickPath(kTapPath));
}

// Bounded: an idle player is sent back to the lobby after some virtual minutes.
BENCHMARK(BM_SlotSceneIdleFrame)->Iterations(12000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlotSceneTap)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedRun.reset();
    return 0;
}
