#include "engine/Scheduler.h"

#include <cmath>
#include <vector>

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

#if defined(__SANITIZE_ADDRESS__)
#define CASINO_NO_STATE_POOL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CASINO_NO_STATE_POOL 1
#endif
#endif

// Enough for the tens of thousands a busy frame starts and stops; a block is a few hundred bytes.
constexpr size_t kStatesKept = 1 << 15;

// Routine states come and go by the thousand a frame: their blocks (state and count in one)
// are kept on a free list instead of going back to the allocator. Main thread only. Left
// out under AddressSanitizer, so a use after the end is still caught there.
template <class T>
struct StatePool {
    using value_type = T;
    StatePool() = default;
    template <class U>
    StatePool(const StatePool<U>&) {}
    T* allocate(size_t n) {
#ifndef CASINO_NO_STATE_POOL
        if (n == 1 && !blocks.list.empty()) {
            void* p = blocks.list.back();
            blocks.list.pop_back();
            return static_cast<T*>(p);
        }
#endif
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
#ifndef CASINO_NO_STATE_POOL
        if (n == 1 && blocks.list.size() < kStatesKept) {
            blocks.list.push_back(p);
            return;
        }
#endif
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const StatePool<U>&) const {
        return true;
    }

    struct Blocks {
        std::vector<void*> list;
        ~Blocks() {
            for (void* p : list) ::operator delete(p);
        }
    };
    static inline Blocks blocks;
};

// Frames by size class of 64 bytes; larger ones go to the allocator.
constexpr size_t kFrameClass = 64;
constexpr size_t kFrameClasses = 32;
constexpr size_t kFramesKept = kStatesKept;  // per class
thread_local bool frameListsGone = false;    // frames ended after the thread's lists go
struct FrameLists {
    std::vector<void*> lists[kFrameClasses];
    ~FrameLists() {
        frameListsGone = true;
        for (auto& list : lists)
            for (void* p : list) ::operator delete(p);
    }
};
thread_local FrameLists frameLists;
}  // namespace

namespace detail {
void* AllocateFrame(size_t size) {
#ifndef CASINO_NO_STATE_POOL
    const size_t c = (size + kFrameClass - 1) / kFrameClass;
    if (c < kFrameClasses && !frameListsGone) {
        auto& list = frameLists.lists[c];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        return ::operator new(c* kFrameClass);
    }
#endif
    return ::operator new(size);
}
void FreeFrame(void* frame, size_t size) noexcept {
#ifndef CASINO_NO_STATE_POOL
    const size_t c = (size + kFrameClass - 1) / kFrameClass;
    if (c < kFrameClasses && !frameListsGone) {
        auto& list = frameLists.lists[c];
        if (list.size() < kFramesKept) {
            try {
                list.push_back(frame);
                return;
            } catch (...) {
            }
        }
        ::operator delete(frame);
        return;
    }
#endif
    ::operator delete(frame);
}
}  // namespace detail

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
    auto state = std::allocate_shared<RoutineState>(StatePool<RoutineState>());
    auto h = routine.Release();
    h.promise().root = state.get();
    state->handle = h;
    state->set = this;
    static uint64_t nextId = 0;
    state->id = ++nextId;
    if (holes_ * 2 > states_.size()) {
        std::erase(states_, nullptr);
        holes_ = 0;
        for (size_t i = 0; i < states_.size(); ++i) states_[i]->setIndex = i;
    }
    state->setIndex = states_.size();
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
        if (!s) continue;
        if (Engine::Exists()) {
            S().Stop(s);
        } else if (!s->running && s->handle) {
            s->stopped = true;
            std::exchange(s->handle, {}).destroy();
        }
    }
    if (!Engine::Exists()) {
        states_.clear();
        holes_ = 0;
    }
}

// The holes are closed up by the next start, so a batch stopped together costs no
// compaction on the way, and nothing at all once the last one has gone.
void RoutineSet::Remove(RoutineState& state) {
    states_[state.setIndex].reset();
    if (++holes_ < states_.size()) return;
    states_.clear();
    holes_ = 0;
}

RoutineState::~RoutineState() {
    if (timedIndex >= 0 && Engine::Exists()) S().RemoveTimedWait(*this);
}

// ---- scheduler ----

uint64_t Scheduler::CurrentFrame() const {
    return Engine::Get().frameCount();
}

void Scheduler::WaitUntilTime(int64_t dueUs, RoutineState* root, std::coroutine_handle<> h) {
    RemoveTimedWait(*root);  // a root waits on one thing at a time
    PushTimed(Timed{dueUs, ++seq_, CurrentFrame(), root, h, {}});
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
    RemoveInvoke(*record);
    PushTimed(Timed{dueUs, ++seq_, CurrentFrame(), nullptr, {}, record});
}

void Scheduler::RemoveInvoke(Behaviour::InvokeRecord& record) {
    if (record.timedIndex >= 0) EraseTimed(size_t(record.timedIndex));
}

void Scheduler::RemoveTimedWait(RoutineState& root) {
    if (root.timedIndex >= 0) EraseTimed(size_t(root.timedIndex));
}

// ---- deadline heap ----

void Scheduler::PlaceTimed(size_t i) {
    Timed& t = timed_[i];
    if (t.invoke)
        t.invoke->timedIndex = int32_t(i);
    else if (t.root)
        t.root->timedIndex = int32_t(i);
}

void Scheduler::SiftUp(size_t i) {
    while (i > 0) {
        const size_t parent = (i - 1) / 2;
        if (!timed_[i].Before(timed_[parent])) break;
        std::swap(timed_[i], timed_[parent]);
        PlaceTimed(i);
        i = parent;
    }
    PlaceTimed(i);
}

void Scheduler::SiftDown(size_t i) {
    const size_t n = timed_.size();
    for (;;) {
        size_t least = i;
        const size_t l = 2 * i + 1, r = l + 1;
        if (l < n && timed_[l].Before(timed_[least])) least = l;
        if (r < n && timed_[r].Before(timed_[least])) least = r;
        if (least == i) break;
        std::swap(timed_[i], timed_[least]);
        PlaceTimed(i);
        i = least;
    }
    PlaceTimed(i);
}

void Scheduler::RebuildIfStale() {
    if (stale_ > kMinStale && stale_ * 2 > timed_.size()) Rebuild();
}

void Scheduler::PushTimed(Timed t) {
    RebuildIfStale();
    timed_.push_back(std::move(t));
    SiftUp(timed_.size() - 1);
}

// Leaves a stale entry behind, rebuilt away by the next push once stale entries outnumber
// the live ones: sifting on every removal would cost more than the whole queue's rebuild,
// spread out. A batch stopped together so costs no rebuild, and none once all are gone.
void Scheduler::EraseTimed(size_t i) {
    Timed& gone = timed_[i];
    if (gone.invoke)
        gone.invoke->timedIndex = -1;
    else
        gone.root->timedIndex = -1;
    gone.root = nullptr;
    gone.handle = {};
    gone.invoke.reset();
    if (++stale_ < timed_.size()) return;
    timed_.clear();
    stale_ = 0;
}

void Scheduler::Rebuild() {
    std::erase_if(timed_, [](const Timed& t) { return t.Stale(); });
    stale_ = 0;
    for (size_t i = timed_.size() / 2; i-- > 0;) SiftDown(i);
    for (size_t i = 0; i < timed_.size(); ++i) PlaceTimed(i);
}

void Scheduler::DropStaleTop() {
    while (!timed_.empty() && timed_.front().Stale()) {
        --stale_;
        PopTimed();
    }
}

Scheduler::Timed Scheduler::PopTimed() {
    Timed top = std::move(timed_.front());
    if (top.invoke)
        top.invoke->timedIndex = -1;
    else if (top.root)
        top.root->timedIndex = -1;
    if (timed_.size() > 1) {
        timed_.front() = std::move(timed_.back());
        timed_.pop_back();
        SiftDown(0);
    } else {
        timed_.pop_back();
    }
    return top;
}

int64_t Scheduler::NextDueUs() {
    DropStaleTop();
    return timed_.empty() ? INT64_MAX : timed_.front().dueUs;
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
    RemoveTimedWait(*state);
    if (state->handle) std::exchange(state->handle, {}).destroy();
    if (RoutineSet* set = std::exchange(state->set, nullptr)) set->Remove(*state);
    for (auto& [root, h] : state->waiters) {
        if (auto r = root.lock()) Ready(r.get(), h);
    }
    state->waiters.clear();
}

void Scheduler::Fire(Timed& t) {
    if (t.handle) {
        Resume(t.root->weak_from_this(), t.handle);
        return;
    }
    std::shared_ptr<Behaviour::InvokeRecord> record = std::move(t.invoke);
    if (record->cancelled) return;
    auto fn = record->fn;
    if (record->interval < 0) {
        record->cancelled = true;
        auto& map = record->owner->invokes_;
        if (auto it = map.find(record->name); it != map.end() && it->second == record)
            map.erase(it);
    } else {
        // Keep the remainder: the next due time counts from this one, not from now.
        PushTimed(
            Timed{t.dueUs + ToUs(record->interval), ++seq_, CurrentFrame(), nullptr, {}, record});
    }
    fn();
}

void Scheduler::RunDue(uint64_t frame) {
    for (auto& weak : std::exchange(cancels_, {}))
        if (auto s = weak.lock()) Stop(s);

    RebuildIfStale();
    const int64_t now = Clock::NowUs();
    // Waits registered this frame go back in for the next frame at the earliest. Held out of
    // the queue meanwhile, a routine is watched through a weak pointer: what fires may end it.
    std::vector<std::pair<Timed, std::weak_ptr<RoutineState>>> later;
    while (NextDueUs() <= now) {
        Timed t = PopTimed();
        if (t.frame >= frame) {
            std::weak_ptr<RoutineState> weak;
            if (t.root) weak = t.root->weak_from_this();
            later.emplace_back(std::move(t), std::move(weak));
        } else {
            Fire(t);
        }
    }
    for (auto& [t, weak] : later) {
        if (t.invoke ? t.invoke->cancelled : weak.expired()) continue;
        if (t.root && (t.root->stopped || t.root->done || t.root->timedIndex >= 0)) continue;
        PushTimed(std::move(t));
    }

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
    for (Timed& t : timed_) {
        if (t.invoke)
            t.invoke->timedIndex = -1;
        else if (t.root)
            t.root->timedIndex = -1;
    }
    timed_.clear();
    stale_ = 0;
    nextFrame_.clear();
    endOfFrame_.clear();
    ready_.clear();
    conditions_.clear();
    cancels_.clear();
}

}  // namespace engine
