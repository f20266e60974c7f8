// One frame of the engine under load: behaviours with Update, suspended routines, running
// tweens, and all three together. Reports the time per item and per frame.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

constexpr int kBehaviours = 1000;
constexpr int kRoutines = 10000;
constexpr int kTweens = 10000;

// Serves both as the counted behaviour and as the host that the routines run on.
class Spinner : public Behaviour {
  public:
    float angle = 0;
    // Suspends again right after each resume, so the time measured is that of the resume itself.
    Routine EveryFrame() {
        for (;;) co_await NextFrame();
    }
    Routine Sleeper() {
        // An hour is 216,000 frames of 1/60 second, so these routines measure the cost of waiting
        // ones.
        for (;;) co_await WaitSeconds(3600);
    }

  protected:
    void Update() override { angle += 1.0f; }
};

// How many of each kind to create; the host that carries the routines is not counted.
struct Load {
    int behaviours = 0;
    int frameRoutines = 0;
    int sleepingRoutines = 0;
    int tweens = 0;
};

void Populate(const Load& load) {
    auto* host = GameObject::Create("Host")->AddComponent<Spinner>();
    // Disabled so that the host's own Update does not add to the requested number of behaviours.
    host->SetEnabled(false);
    for (int i = 0; i < load.behaviours; ++i) GameObject::Create("B")->AddComponent<Spinner>();
    for (int i = 0; i < load.frameRoutines; ++i) host->StartRoutine(host->EveryFrame());
    for (int i = 0; i < load.sleepingRoutines; ++i) host->StartRoutine(host->Sleeper());
    for (int i = 0; i < load.tweens; ++i) {
        auto* t = GameObject::Create("T")->transform();
        // The very long duration keeps the tweens running throughout the measurement.
        Tween::Move(t, Vec3{100, float(i), 0}, 1e6f).SetEase(Ease::InOutQuad);
    }
}

// The engine must exist before the load is created. items has to match what load creates, since it
// is the divisor for the time per item: 1000 items over 500 frames in 0.02 seconds give 40 ns per
// item and 40 us per frame.
void RunFrames(benchmark::State& state, const Load& load, int items) {
    Engine engine;
    Populate(load);
    engine.Step(1.0 / 60);  // starts, first resumes
    for (auto _ : state) engine.Step(1.0 / 60);
    // Inverted rates print as seconds with an SI prefix, e.g. "42n" per item.
    state.counters["per_item"] =
        benchmark::Counter(double(items) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_frame"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Updates(benchmark::State& s) {
    RunFrames(s, {.behaviours = kBehaviours}, kBehaviours);
}
void BM_RoutinesResumedEachFrame(benchmark::State& s) {
    RunFrames(s, {.frameRoutines = kRoutines}, kRoutines);
}
void BM_RoutinesSleeping(benchmark::State& s) {
    RunFrames(s, {.sleepingRoutines = kRoutines}, kRoutines);
}
void BM_Tweens(benchmark::State& s) {
    RunFrames(s, {.tweens = kTweens}, kTweens);
}
void BM_WholeFrame(benchmark::State& s) {
    // Positional values follow the order of Load's fields; the 0 leaves out sleeping routines, so
    // 21,000 items share the frame's time.
    RunFrames(s, {kBehaviours, kRoutines, 0, kTweens}, kBehaviours + kRoutines + kTweens);
}

BENCHMARK(BM_Updates);
BENCHMARK(BM_RoutinesResumedEachFrame);
BENCHMARK(BM_RoutinesSleeping);
BENCHMARK(BM_Tweens);
BENCHMARK(BM_WholeFrame);

}  // namespace

BENCHMARK_MAIN();
