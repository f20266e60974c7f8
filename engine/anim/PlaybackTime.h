#pragma once

// Shared by the players of content over game time: animation and audio.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace engine {

// One T for the current engine, made on first use. The engine's frame system holds it, so it
// ends with the engine after the engine's last object has gone, and the next engine (the
// next test) starts with a fresh one. T has a field `Engine* engine`, a `static constexpr
// Phase kPhase` and a `void Tick()` run once a frame in that phase.
template <class T>
T& PerEngine() {
    static std::weak_ptr<T> current;
    static T* held = nullptr;  // what current points at, read without locking it each call
    Engine& engine = Engine::Get();
    if (held && !current.expired() && held->engine == &engine) return *held;
    std::shared_ptr<T> live = current.lock();
    if (!live || live->engine != &engine) {
        live = std::make_shared<T>();
        live->engine = &engine;
        current = live;
        held = live.get();
        engine.AddSystem(T::kPhase, [live](double) { live->Tick(); });
    }
    return *live;
}

// Calls fn on each live player of the list in one pass, one look-up each; gone ones leave
// the list as it is walked. Players added meanwhile (appended) wait for the next call.
template <class T, class F>
void ForEachLive(std::vector<Ref<T>>& list, F fn) {
    const size_t n = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        T* p = list[i].get();
        if (!p) continue;
        list[kept++] = list[i];
        fn(*p);
    }
    list.erase(list.begin() + std::ptrdiff_t(kept), list.begin() + std::ptrdiff_t(n));
}

// std::llround (halves away from zero) for a finite value within int64_t, without the call
// into libm: players round their time steps every frame. x minus its truncation is exact.
inline int64_t RoundToUs(double x) {
    const auto whole = int64_t(x);
    const double part = x - double(whole);
    return part >= 0.5 ? whole + 1 : part <= -0.5 ? whole - 1 : whole;
}

// Seconds of content or of a fade as microseconds of game time, which adds up without drift;
// negative and NaN are 0, and a year caps what would overflow.
inline int64_t SecondsToUs(double seconds) {
    if (!(seconds > 0)) return 0;
    return RoundToUs(std::min(seconds, 3.2e7) * 1e6);
}

}  // namespace engine
