#pragma once

#include <memory>

#include "engine/Engine.h"

namespace engine {

// One T for the current engine, made on first use. The engine's frame system holds it, so it
// ends with the engine after the engine's last object has gone, and the next engine (the
// next test) starts with a fresh one. T has a field `Engine* engine`, a `static constexpr
// Phase kPhase` and a `void Tick()` run once a frame in that phase.
template <class T>
T& PerEngine() {
    static std::weak_ptr<T> current;
    Engine& engine = Engine::Get();
    std::shared_ptr<T> live = current.lock();
    if (!live || live->engine != &engine) {
        live = std::make_shared<T>();
        live->engine = &engine;
        current = live;
        engine.AddSystem(T::kPhase, [live](double) { live->Tick(); });
    }
    return *live;
}

}  // namespace engine
