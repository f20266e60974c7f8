#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/Engine.h"

namespace test_support {

// Frames a peer sends aren't operations the client has outstanding, so virtual time would run
// past them: wait for them in real time (bounded), stepping without advancing the clock.
inline bool PumpUntil(engine::Engine& engine, const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
        if (done()) return true;
        engine.Step(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace test_support
