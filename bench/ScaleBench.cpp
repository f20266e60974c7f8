// How the engine's structures grow with what is alive: the deadline queue under re-armed and
// cancelled delayed calls, routine sets, mass destruction, tween look-ups and tween churn.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Resident memory of the process in bytes.
double ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

class Host : public Behaviour {
  public:
    Routine Sleeper() {
        for (;;) co_await WaitSeconds(3600);
    }
};

Host* MakeHost() {
    return GameObject::Create("Host")->AddComponent<Host>();
}

// 100 delayed calls re-armed (or armed and cancelled) each frame for 10 virtual minutes:
// the queue and the process must not grow.
void DelayedCalls(benchmark::State& state, bool cancel) {
    constexpr int kPerFrame = 100;
    constexpr int kFrames = 10 * 60 * 60;
    for (auto _ : state) {
        Engine engine;
        Host* host = MakeHost();
        engine.Step(kFrame);
        const double before = ResidentBytes();
        for (int f = 0; f < kFrames; ++f) {
            for (int i = 0; i < kPerFrame; ++i) {
                const std::string name = "call" + std::to_string(i);
                host->Invoke(name, 1200.0, [] {});
                if (cancel) host->CancelInvoke(name);
            }
            engine.Step(kFrame);
        }
        state.counters["queue"] = double(engine.scheduler().PendingTimed());
        state.counters["grown_MB"] = (ResidentBytes() - before) / 1e6;
    }
}
void BM_DelayedCallsRearmed(benchmark::State& s) {
    DelayedCalls(s, false);
}
void BM_DelayedCallsCancelled(benchmark::State& s) {
    DelayedCalls(s, true);
}

// Starts n sleeping routines on one owner and stops each, then steps a frame.
void BM_RoutinesStartStop(benchmark::State& state) {
    const int n = int(state.range(0));
    Engine engine;
    Host* host = MakeHost();
    std::vector<RoutineHandle> handles(static_cast<size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) handles[size_t(i)] = host->StartRoutine(host->Sleeper());
        for (int i = 0; i < n; ++i) host->StopRoutine(handles[size_t(i)]);
        engine.Step(kFrame);
    }
    state.counters["per_frame"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Destroys n root objects, each with a behaviour, and flushes them in one frame.
void BM_DestroyRoots(benchmark::State& state) {
    const int n = int(state.range(0));
    Engine engine;
    std::vector<GameObject*> roots(static_cast<size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < n; ++i) {
            roots[size_t(i)] = GameObject::Create("R");
            roots[size_t(i)]->AddComponent<Host>();
        }
        engine.Step(kFrame);
        state.ResumeTiming();
        for (GameObject* g : roots) Destroy(g);
        engine.Step(kFrame);
    }
}

// One object, with a behaviour, made and destroyed each frame beside n siblings that stay.
void BM_DestroyOneBeside(benchmark::State& state) {
    const int n = int(state.range(0));
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    for (int i = 0; i < n; ++i) GameObject::Create("S", parent)->AddComponent<Host>();
    engine.Step(kFrame);
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* doomed = GameObject::Create("D", parent);
        doomed->AddComponent<Host>();
        engine.Step(kFrame);
        state.ResumeTiming();
        Destroy(doomed);
        engine.Step(kFrame);
    }
}

// A frame beside n tweens that wait out a long delay, or are paused.
void IdleTweens(benchmark::State& state, bool paused) {
    const int n = int(state.range(0));
    Engine engine;
    for (int i = 0; i < n; ++i) {
        auto t = Tween::Move(GameObject::Create("T")->transform(), Vec3{1, 2, 3}, 1.0f);
        if (paused)
            t.Pause();
        else
            t.SetDelay(1e6f);
    }
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
}
void BM_TweensDelayed(benchmark::State& s) {
    IdleTweens(s, false);
}
void BM_TweensPaused(benchmark::State& s) {
    IdleTweens(s, true);
}

// Tears down an engine holding n root objects.
void BM_TeardownRoots(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        for (int i = 0; i < n; ++i) GameObject::Create("R")->AddComponent<Host>();
        engine->Step(kFrame);
        state.ResumeTiming();
        engine.reset();
    }
}

// 11,000 tweens alive (1,000 of them with ids), each on its own target.
struct TweenLoad {
    Engine engine;
    std::vector<GameObject*> targets;
    explicit TweenLoad(int n = 11000) {
        for (int i = 0; i < n; ++i) {
            GameObject* g = GameObject::Create("T");
            targets.push_back(g);
            auto t = Tween::Move(g->transform(), Vec3{1, 2, 3}, 1e6f);
            if (i % 11 == 0) t.SetId(TweenId("tw", g));
        }
        engine.Step(kFrame);
    }
    // The i-th of the targets whose tween has an id, round and round.
    GameObject* Identified(size_t i) const { return targets[(i % 1000) * 11]; }
};

void BM_TweenKillTarget(benchmark::State& state) {
    TweenLoad load;
    size_t i = 0;
    for (auto _ : state) {
        // Killing one and making it again keeps the count steady.
        GameObject* g = load.targets[i++ % load.targets.size()];
        benchmark::DoNotOptimize(Tween::KillTarget(g->transform()));
        Tween::Move(g->transform(), Vec3{1, 2, 3}, 1e6f);
    }
}

void BM_TweenKillId(benchmark::State& state) {
    TweenLoad load;
    size_t i = 0;
    for (auto _ : state) {
        GameObject* g = load.Identified(i++);
        benchmark::DoNotOptimize(Tween::Kill(TweenId("tw", g)));
        Tween::Move(g->transform(), Vec3{1, 2, 3}, 1e6f).SetId(TweenId("tw", g));
    }
}

void BM_TweenIsTweening(benchmark::State& state) {
    TweenLoad load;
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Tween::IsTweening(TweenId("tw", load.Identified(i++))));
}

// 10,000 tweens created and killed each frame beside 1,000 that keep running.
void BM_TweenCreateKill(benchmark::State& state) {
    constexpr int kChurn = 10000;
    Engine engine;
    std::vector<Transform*> targets;
    for (int i = 0; i < kChurn; ++i) targets.push_back(GameObject::Create("T")->transform());
    for (int i = 0; i < 1000; ++i)
        Tween::Move(GameObject::Create("K")->transform(), Vec3{1, 2, 3}, 1e6f);
    std::vector<TweenHandle> made(kChurn);
    engine.Step(kFrame);
    for (auto _ : state) {
        for (int i = 0; i < kChurn; ++i)
            made[size_t(i)] = Tween::Move(targets[size_t(i)], Vec3{1, 2, 3}, 1.0f);
        for (auto& h : made) h.Kill();
        engine.Step(kFrame);
    }
    state.counters["per_frame"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 1,000 behaviours that override no per-frame hook: a frame should not call into them.
class Quiet : public Behaviour {
  protected:
    void Start() override {}
};

void BM_QuietBehaviours(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) GameObject::Create("Q")->AddComponent<Quiet>();
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
}

BENCHMARK(BM_QuietBehaviours);
BENCHMARK(BM_DelayedCallsRearmed)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelayedCallsCancelled)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoutinesStartStop)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestroyRoots)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyOneBeside)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweensDelayed)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweensPaused)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TeardownRoots)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenKillTarget);
BENCHMARK(BM_TweenKillId);
BENCHMARK(BM_TweenIsTweening);
BENCHMARK(BM_TweenCreateKill)->Unit(benchmark::kMicrosecond);

}  // namespace
