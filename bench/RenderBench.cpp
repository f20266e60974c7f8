// One 1920x1080 picture of the signed-in lobby, drawn by the software renderer on one core.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/DemoSignIn.h"
#include "client/compose/CoreServices.h"
#include "client/core/WebRequest.h"
#include "client/lobby/LobbyScene.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Transcript.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

// Members are destroyed in reverse order, so the engine goes before the server it talked to.
class LobbyRun {
  public:
    LobbyRun() {
        devserver::ServerOptions options;
        options.seed = 21;
        // The server starts first because the configuration below needs its base URL.
        server_.Start(options);
        client::ClientConfig config;
        config.apiBaseUrl = server_.BaseUrl();
        client::StartCoreServices(config);
        client::RegisterLobbyScene();
        ok_ = bench::SignInDemoPlayer(engine_);
        engine::SceneManager::LoadScene("LobbyScene");
        // Gives the scene ten seconds of engine time to load and settle before it is checked and
        // drawn.
        engine_.RunFor(10.0);
        ok_ = ok_ && engine::SceneManager::GetActiveScene() &&
              engine::SceneManager::GetActiveScene()->name == "LobbyScene";
    }
    // The tokens are static and would outlive this run, so they are cleared by hand.
    ~LobbyRun() {
        engine::Prefs::Close();
        client::WebRequest::accessToken.clear();
        client::WebRequest::refreshToken.clear();
    }
    bool ok() const { return ok_; }

  private:
    devserver::Server server_;
    engine::Engine engine_{engine::EngineOptions{.seed = 5}};
    engine::TranscriptCapture capture_;
    bool ok_ = false;
};

// The library may call a benchmark function several times while it settles on an iteration count;
// sharing the run means signing in once.
std::unique_ptr<LobbyRun> sharedRun;

void BM_LobbyFrame1920x1080(benchmark::State& state) {
    if (!sharedRun) sharedRun = std::make_unique<LobbyRun>();
    if (!sharedRun->ok()) {
        state.SkipWithError("the lobby did not open");
        return;
    }
    engine::Screen::SetResolution(1920, 1080);
    for (auto _ : state) {
        engine::Texture2D picture = engine::SoftwareRenderer::DrawScreen(1920, 1080);
        // Keeps the compiler from discarding a picture that nothing else reads.
        benchmark::DoNotOptimize(picture.rgba.data());
    }
}
BENCHMARK(BM_LobbyFrame1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Tears down the engine and server while main is still running, not during static destruction.
    sharedRun.reset();
    benchmark::Shutdown();
    return 0;
}
