#include "engine/Scheduler.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
Scheduler& S() {
    return Engine::Get().scheduler();
}
int64_t ToUs(double seconds) {
    return Clock::DelayUs(seconds);
}
}  // namespace

// ---- awaitables ----

void WaitSeconds::Suspend(RoutineState* root, std::coroutine_handle<> h) const {
    S().WaitUntilTime(Clock::NowUs() + ToUs(seconds), root, h);
}
void NextFrame::Suspend(RoutineState* root, std::coroutine_handle<> h) const {
    S().WaitNextFrame(root, h);
}
void EndOfFrame::Suspend(RoutineState* root, std::coroutine_handle<> h) const {
    S().WaitEndOfFrame(root, h);
}
void WaitUntil::Suspend(RoutineState* root, std::coroutine_handle<> h) {
    S().WaitCondition(root, h, std::move(condition));
}

namespace detail {
void ScheduleReady(RoutineState* root, std::coroutine_handle<> h) {
    if (Engine::Exists()) S().Ready(root, h);
}
void ScheduleCancel(const std::weak_ptr<RoutineState>& root) {
    if (Engine::Exists()) S().Cancel(root);
}
}  // namespace detail

// ---- routine sets ----

RoutineHandle RoutineSet::Start(Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    auto h = routine.Release();
    h.promise().root = state.get();
    state->handle = h;
    state->set = this;
    static uint64_t nextId = 0;
    state->id = ++nextId;
    states_.push_back(state);
    RoutineHandle handle{state};
    S().StartRoot(state);
    return handle;
}

void RoutineSet::Stop(const RoutineHandle& handle) {
    auto s = handle.Lock();
    if (s && s->set == this) S().Stop(s);
}

void RoutineSet::StopAll() {
    if (states_.empty()) return;
    auto copy = states_;
    for (auto& s : copy) {
        if (Engine::Exists()) {
            S().Stop(s);
        } else if (!s->running && s->handle) {
            s->stopped = true;
            std::exchange(s->handle, {}).destroy();
        }
    }
    if (!Engine::Exists()) states_.clear();
}

// ---- scheduler ----

uint64_t Scheduler::CurrentFrame() const {
    return Engine::Get().frameCount();
}

void Scheduler::WaitUntilTime(int64_t dueUs, RoutineState* root, std::coroutine_handle<> h) {
    timed_.push(Timed{dueUs, ++seq_, CurrentFrame(), root->weak_from_this(), h, {}});
}

void Scheduler::WaitNextFrame(RoutineState* root, std::coroutine_handle<> h) {
    nextFrame_.push_back({root->weak_from_this(), h, CurrentFrame()});
}

void Scheduler::WaitEndOfFrame(RoutineState* root, std::coroutine_handle<> h) {
    endOfFrame_.push_back({root->weak_from_this(), h, CurrentFrame()});
}

void Scheduler::WaitCondition(RoutineState* root, std::coroutine_handle<> h,
                              std::function<bool()> c) {
    conditions_.push_back({{root->weak_from_this(), h, CurrentFrame()}, std::move(c)});
}

void Scheduler::Ready(RoutineState* root, std::coroutine_handle<> h) {
    ready_.push_back({root->weak_from_this(), h, CurrentFrame()});
}

void Scheduler::Cancel(std::weak_ptr<RoutineState> root) {
    cancels_.push_back(std::move(root));
}

void Scheduler::AddInvoke(int64_t dueUs, const std::shared_ptr<Behaviour::InvokeRecord>& record) {
    timed_.push(Timed{dueUs, ++seq_, CurrentFrame(), {}, {}, record});
}

void Scheduler::StartRoot(const std::shared_ptr<RoutineState>& state) {
    state->running = true;
    state->handle.resume();
    state->running = false;
    AfterRun(state);
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state->stopped || state->done) return;
    state->stopped = true;
    if (!state->running) Finish(state);  // a running routine ends when it next suspends
}

void Scheduler::Resume(const std::weak_ptr<RoutineState>& weak, std::coroutine_handle<> h) {
    auto state = weak.lock();
    if (!state || state->stopped || state->done || state->running) return;
    state->running = true;
    h.resume();
    state->running = false;
    AfterRun(state);
}

void Scheduler::AfterRun(const std::shared_ptr<RoutineState>& state) {
    if (state->handle && state->handle.done()) {
        state->done = true;
        // A routine that threw is ended and reported, never rethrown into the frame loop.
        auto typed =
            std::coroutine_handle<Routine::promise_type>::from_address(state->handle.address());
        if (auto err = typed.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Log::Error(std::string("routine ended by exception: ") + e.what());
            } catch (...) {
                Log::Error("routine ended by an unknown exception");
            }
        }
    }
    if (state->done || state->stopped) Finish(state);
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->handle) std::exchange(state->handle, {}).destroy();
    if (RoutineSet* set = std::exchange(state->set, nullptr)) {
        std::erase_if(set->states_, [&](const auto& s) { return s == state; });
    }
    for (auto& [root, h] : state->waiters) {
        if (auto r = root.lock()) Ready(r.get(), h);
    }
    state->waiters.clear();
}

void Scheduler::Fire(const Timed& t) {
    if (t.handle) {
        Resume(t.root, t.handle);
        return;
    }
    auto record = t.invoke.lock();
    if (!record || record->cancelled) return;
    auto fn = record->fn;
    if (record->interval < 0) {
        record->cancelled = true;
        auto& map = record->owner->invokes_;
        if (auto it = map.find(record->name); it != map.end() && it->second == record)
            map.erase(it);
    } else {
        // Keep the remainder: the next due time counts from this one, not from now.
        timed_.push(
            Timed{t.dueUs + ToUs(record->interval), ++seq_, CurrentFrame(), {}, {}, record});
    }
    fn();
}

void Scheduler::RunDue(uint64_t frame) {
    for (auto& weak : std::exchange(cancels_, {}))
        if (auto s = weak.lock()) Stop(s);

    const int64_t now = Clock::NowUs();
    std::vector<Timed> later;
    while (!timed_.empty() && timed_.top().dueUs <= now) {
        Timed t = timed_.top();
        timed_.pop();
        if (t.frame >= frame)
            later.push_back(std::move(t));  // registered this frame: next frame at the earliest
        else
            Fire(t);
    }
    for (auto& t : later) timed_.push(std::move(t));

    nextFrameSwap_.clear();
    std::swap(nextFrame_, nextFrameSwap_);
    for (auto& leaf : nextFrameSwap_) {
        if (leaf.frame >= frame)
            nextFrame_.push_back(leaf);
        else
            Resume(leaf.root, leaf.handle);
    }

    if (!conditions_.empty()) {
        auto conditions = std::exchange(conditions_, {});
        for (auto& c : conditions) {
            auto state = c.leaf.root.lock();
            if (!state || state->stopped || state->done) continue;
            if (c.leaf.frame < frame && c.condition())
                Resume(c.leaf.root, c.leaf.handle);
            else
                conditions_.push_back(std::move(c));
        }
    }

    // Completions ready now resume in this phase, in bounded rounds.
    for (int round = 0; round < 64 && !ready_.empty(); ++round) {
        readySwap_.clear();
        std::swap(ready_, readySwap_);
        for (auto& leaf : readySwap_) Resume(leaf.root, leaf.handle);
    }
}

void Scheduler::RunEndOfFrame(uint64_t frame) {
    endOfFrameSwap_.clear();
    std::swap(endOfFrame_, endOfFrameSwap_);
    for (auto& leaf : endOfFrameSwap_) {
        if (leaf.frame > frame)
            endOfFrame_.push_back(leaf);
        else
            Resume(leaf.root, leaf.handle);
    }
}

void Scheduler::Clear() {
    timed_ = {};
    nextFrame_.clear();
    endOfFrame_.clear();
    ready_.clear();
    conditions_.clear();
    cancels_.clear();
}

}  // namespace engine
