#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#define CASINO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CASINO_ASAN 1
#endif
#endif

#ifdef CASINO_ASAN
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace engine {

namespace {
Scheduler& S() {
    return Engine::Get().scheduler();
}
int64_t ToUs(double seconds) {
    return Clock::DelayUs(seconds);
}

// Coroutine frames come and go by the thousand a frame: they are kept on free lists by size
// class of 64 bytes instead of going back to the allocator (larger ones do). The first frames
// of a class are cut from one block, a line each, so a small frame never spans two lines and
// neighbours share no line with allocator headers; pages are touched only as frames are cut.
// A free frame holds the link to the next, so the lists touch no memory of their own, and the
// last freed (still in cache) is the first taken. A frame ends on the thread that made it, as
// routines run on the main thread. Left out under AddressSanitizer, so a use after the end is
// still caught there.
#ifndef CASINO_ASAN
constexpr size_t kFrameClass = 64;
constexpr size_t kFrameClasses = 32;
// A class's block: enough for the tens of thousands of small frames a busy frame starts and
// stops (fewer of the larger classes); more come from the allocator and go back to it.
constexpr size_t kBlockBytes = size_t(2) << 20;
struct FreeFrameLink {
    FreeFrameLink* next;
};
struct FrameList {
    FreeFrameLink* head = nullptr;
    char* block = nullptr;  // kBlockBytes, in frames of this class
    size_t cut = 0;         // frames cut from the block so far
    size_t out = 0;         // of those, in use
};
// Trivially destroyed, so frames that end during static destruction still find their block.
thread_local constinit FrameList frameLists[kFrameClasses];
thread_local constinit bool frameListsGone = false;
void FreeBlock(FrameList& list) {
    ::operator delete(list.block, std::align_val_t(kFrameClass));
    list = {};
}
// At the thread's end, a block goes once none of its frames is in use (now or when the last
// one ends).
struct FrameListsEnd {
    ~FrameListsEnd() {
        frameListsGone = true;
        for (FrameList& list : frameLists)
            if (list.block && list.out == 0) FreeBlock(list);
    }
};
thread_local FrameListsEnd frameListsEnd;
// Never 0, so every pooled frame has room for its link.
size_t FrameClassOf(size_t size) {
    return size == 0 ? 1 : (size + kFrameClass - 1) / kFrameClass;
}
#endif
}  // namespace

namespace detail {
void* AllocateFrame(size_t size) {
#ifndef CASINO_ASAN
    const size_t c = FrameClassOf(size);
    if (c < kFrameClasses && !frameListsGone) {
        (void)&frameListsEnd;  // made with the thread's first frame
        FrameList& list = frameLists[c];
        if (FreeFrameLink* p = list.head) {
            list.head = p->next;
            ++list.out;
            return p;
        }
        if (!list.block)
            list.block = static_cast<char*>(
                ::operator new(kBlockBytes, std::align_val_t(kFrameClass), std::nothrow));
        if (list.block && list.cut < kBlockBytes / (c * kFrameClass)) {
            ++list.out;
            return list.block + list.cut++ * c * kFrameClass;
        }
    }
#endif
    return ::operator new(size);
}
void FreeFrame(void* frame, size_t size) noexcept {
#ifndef CASINO_ASAN
    const size_t c = FrameClassOf(size);
    if (c < kFrameClasses) {
        FrameList& list = frameLists[c];
        const auto* p = static_cast<const char*>(frame);
        if (list.block && p >= list.block && p < list.block + kBlockBytes) {
            --list.out;
            if (!frameListsGone)
                list.head = new (frame) FreeFrameLink{list.head};
            else if (list.out == 0)
                FreeBlock(list);
            return;
        }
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
void ScheduleCancel(RoutineRef root) {
    if (Engine::Exists()) S().Cancel(root);
}

// ---- routine table ----

RoutineState& RoutineTable::Take() {
    if (freeCount_ == 0) {
        // A new chunk; the free list grows to hold every slot made.
        const uint32_t chunks = size_ / kChunk;
        auto** dir = static_cast<Slot**>(std::realloc(chunks_, (chunks + 1) * sizeof(Slot*)));
        auto* list =
            static_cast<uint32_t*>(std::realloc(free_, (size_ + kChunk) * sizeof(uint32_t)));
        if (dir) chunks_ = dir;
        if (list) free_ = list;
        if (!dir || !list) throw std::bad_alloc();
        chunks_[chunks] = new Slot[kChunk];
        ASAN_POISON_MEMORY_REGION(chunks_[chunks], kChunk * sizeof(Slot));
        for (uint32_t i = kChunk; i-- > 0;) free_[freeCount_++] = size_ + i;
        size_ += kChunk;
    }
    const uint32_t slot = free_[--freeCount_];
    Slot& s = At(slot);
    ASAN_UNPOISON_MEMORY_REGION(&s, sizeof(Slot));
    const uint32_t generation = ++s.generation;
    new (&s.state) RoutineState();
    s.state.ref = RoutineRef(slot, generation);
    return s.state;
}

// The state's memory stays poisoned while free, so a raw pointer kept past the end is
// still caught under AddressSanitizer; the generation stays readable for Find.
void RoutineTable::Release(RoutineState& state) {
    const uint32_t slot = state.ref.Slot();
    Slot& s = At(slot);
    s.state.~RoutineState();
    ++s.generation;
    ASAN_POISON_MEMORY_REGION(&s.state, sizeof(RoutineState));
    free_[freeCount_++] = slot;
}
}  // namespace detail

// ---- routine states ----

struct RoutineState::Cold {
    std::vector<std::pair<RoutineRef, std::coroutine_handle<>>> waiters;
};

RoutineState::~RoutineState() = default;

void RoutineState::AddWaiter(RoutineRef root, std::coroutine_handle<> h) {
    if (!cold) cold = std::make_unique<Cold>();
    cold->waiters.emplace_back(root, h);
}

// ---- routine sets ----

RoutineHandle RoutineSet::Start(Routine routine) {
    if (!routine.Valid()) return {};
    RoutineState& state = detail::routineTable.Take();
    auto h = routine.Release();
    h.promise().root = &state;
    state.handle = h;
    state.set = this;
    if (holes_ * 2 > states_.size()) {
        std::erase_if(states_, [](RoutineRef r) { return r.Empty(); });
        holes_ = 0;
        for (size_t i = 0; i < states_.size(); ++i) states_[i].Get()->setIndex = uint32_t(i);
    }
    state.setIndex = uint32_t(states_.size());
    states_.push_back(state.ref);
    RoutineHandle handle{state.ref};
    S().StartRoot(state);
    return handle;
}

void RoutineSet::Stop(const RoutineHandle& handle) {
    RoutineState* s = handle.Get();
    if (s && s->set == this) S().Stop(*s);
}

// What a stop runs may end or start others: each is looked up by its reference, so one
// that ended on the way is passed over, and one started on the way is left running.
void RoutineSet::StopAll() {
    if (states_.empty()) return;
    const auto refs = states_;
    for (RoutineRef ref : refs) {
        RoutineState* s = ref.Get();
        if (!s) continue;
        if (Engine::Exists()) {
            S().Stop(*s);
        } else if (!s->running) {
            s->stopped = true;
            s->set = nullptr;
            if (s->handle) std::exchange(s->handle, {}).destroy();
            detail::routineTable.Release(*s);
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
    states_[state.setIndex] = {};
    if (++holes_ < states_.size()) return;
    states_.clear();
    holes_ = 0;
}

// ---- scheduler ----

uint64_t Scheduler::CurrentFrame() const {
    return Engine::Get().frameCount();
}

void Scheduler::WaitUntilTime(int64_t dueUs, RoutineState* root, std::coroutine_handle<> h) {
    RemoveTimedWait(*root);  // a root waits on one thing at a time
    if (const uint64_t frame = CurrentFrame(); frame != waitMarkFrame_) {
        waitMarkFrame_ = frame;
        waitMarkSeq_ = seq_;
    }
    waits_.Push(dueUs, ++seq_, root->ref, h);
    root->timedSeq = seq_;
}

void Scheduler::WaitNextFrame(RoutineState* root, std::coroutine_handle<> h) {
    nextFrame_.push_back({root->ref, h, CurrentFrame()});
}

void Scheduler::WaitEndOfFrame(RoutineState* root, std::coroutine_handle<> h) {
    endOfFrame_.push_back({root->ref, h, CurrentFrame()});
}

void Scheduler::WaitCondition(RoutineState* root, std::coroutine_handle<> h,
                              std::function<bool()> c) {
    conditions_.push_back({{root->ref, h, CurrentFrame()}, std::move(c)});
}

void Scheduler::Ready(RoutineState* root, std::coroutine_handle<> h) {
    ready_.push_back({root->ref, h, CurrentFrame()});
}

void Scheduler::Cancel(RoutineRef root) {
    cancels_.push_back(root);
}

void Scheduler::AddInvoke(int64_t dueUs, const std::shared_ptr<Behaviour::InvokeRecord>& record) {
    RemoveInvoke(*record);
    calls_.Push(dueUs, ++seq_, CurrentFrame(), record);
}

// Leaves a stale entry behind, swept by a later push once stale entries outnumber the live
// ones: sifting on every removal would cost more than the whole queue's rebuild, spread out.
void Scheduler::RemoveInvoke(Behaviour::InvokeRecord& record) {
    if (record.timedIndex < 0) return;
    TimedCall& gone = calls_.items[size_t(record.timedIndex)];
    record.timedIndex = -1;
    gone.invoke.reset();
    calls_.AddStale();
}

// The entry itself is not touched: it reads as stale from now on. A batch stopped together
// so costs no rebuild, and none once all are gone.
void Scheduler::RemoveTimedWait(RoutineState& root) {
    if (root.timedSeq == 0) return;
    root.timedSeq = 0;
    waits_.AddStale();
}

// ---- deadline heaps ----

namespace {
template <class A, class B>
bool Earlier(const A& a, const B& b) {
    return a.dueUs != b.dueUs ? a.dueUs < b.dueUs : a.seq < b.seq;
}
}  // namespace

template <class E>
void Scheduler::Deadlines<E>::SiftUp(size_t i) {
    while (i > 0) {
        const size_t parent = (i - 1) / 2;
        if (!Earlier(items[i], items[parent])) break;
        std::swap(items[i], items[parent]);
        items[i].Place(i);
        i = parent;
    }
    items[i].Place(i);
}

template <class E>
void Scheduler::Deadlines<E>::SiftDown(size_t i) {
    const size_t n = items.size();
    for (;;) {
        size_t least = i;
        const size_t l = 2 * i + 1, r = l + 1;
        if (l < n && Earlier(items[l], items[least])) least = l;
        if (r < n && Earlier(items[r], items[least])) least = r;
        if (least == i) break;
        std::swap(items[i], items[least]);
        items[i].Place(i);
        i = least;
    }
    items[i].Place(i);
}

template <class E>
void Scheduler::Deadlines<E>::RebuildIfStale() {
    if (stale <= kMinStale || stale * 2 <= items.size()) return;
    std::erase_if(items, [](const E& e) { return e.Stale(); });
    stale = 0;
    for (size_t i = items.size() / 2; i-- > 0;) SiftDown(i);
    for (size_t i = 0; i < items.size(); ++i) items[i].Place(i);
}

template <class E>
template <class... A>
void Scheduler::Deadlines<E>::Push(A&&... fields) {
    RebuildIfStale();
    items.emplace_back(std::forward<A>(fields)...);
    SiftUp(items.size() - 1);
}

template <class E>
void Scheduler::Deadlines<E>::AddStale() {
    if (++stale < items.size()) return;
    items.clear();
    stale = 0;
}

template <class E>
E Scheduler::Deadlines<E>::Pop() {
    E top = std::move(items.front());
    top.Leave();
    if (items.size() > 1) {
        items.front() = std::move(items.back());
        items.pop_back();
        SiftDown(0);
    } else {
        items.pop_back();
    }
    return top;
}

template <class E>
int64_t Scheduler::Deadlines<E>::NextDueUs() {
    while (!items.empty() && items.front().Stale()) {
        --stale;
        Pop();
    }
    return items.empty() ? INT64_MAX : items.front().dueUs;
}

template <class E>
void Scheduler::Deadlines<E>::Clear() {
    for (E& e : items) e.Leave();
    items.clear();
    stale = 0;
}

int64_t Scheduler::NextDueUs() {
    return std::min(waits_.NextDueUs(), calls_.NextDueUs());
}

void Scheduler::StartRoot(RoutineState& state) {
    state.running = true;
    state.handle.resume();
    state.running = false;
    AfterRun(state);
}

void Scheduler::Stop(RoutineState& state) {
    if (state.stopped || state.done) return;
    state.stopped = true;
    if (!state.running) Finish(state);  // a running routine ends when it next suspends
}

// A routine's state keeps its address while it lives, and only Finish (which never runs
// while the routine itself runs) frees it.
void Scheduler::Resume(RoutineRef root, std::coroutine_handle<> h) {
    RoutineState* state = root.Get();
    if (!state || state->stopped || state->done || state->running) return;
    state->running = true;
    h.resume();
    state->running = false;
    AfterRun(*state);
}

void Scheduler::AfterRun(RoutineState& state) {
    if (state.handle && state.handle.done()) {
        state.done = true;
        // A routine that threw is ended and reported, never rethrown into the frame loop.
        auto typed =
            std::coroutine_handle<Routine::promise_type>::from_address(state.handle.address());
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
    if (state.done || state.stopped) Finish(state);
}

// Runs once per routine (stopped or done is set first, and both Stop and a resume refuse
// such a routine); the state's slot goes back to the table last.
void Scheduler::Finish(RoutineState& state) {
    RemoveTimedWait(state);
    if (state.handle) std::exchange(state.handle, {}).destroy();
    if (RoutineSet* set = std::exchange(state.set, nullptr)) set->Remove(state);
    if (state.cold) {
        for (auto& [root, h] : std::exchange(state.cold->waiters, {}))
            if (RoutineState* r = root.Get()) Ready(r, h);
    }
    detail::routineTable.Release(state);
}

void Scheduler::Fire(TimedCall& t) {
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
        calls_.Push(t.dueUs + ToUs(record->interval), ++seq_, CurrentFrame(), record);
    }
    fn();
}

void Scheduler::RunDue(uint64_t frame) {
    for (RoutineRef ref : std::exchange(cancels_, {}))
        if (RoutineState* s = ref.Get()) Stop(*s);

    waits_.RebuildIfStale();
    calls_.RebuildIfStale();
    const int64_t now = Clock::NowUs();
    // Both queues in due order, as one. Waits registered this frame go back in for the next
    // frame at the earliest. Held out of the queue meanwhile, a routine is found again by its
    // reference: what fires may end it.
    std::vector<TimedWait> laterWaits;
    std::vector<TimedCall> laterCalls;
    for (;;) {
        const int64_t waitDue = waits_.NextDueUs(), callDue = calls_.NextDueUs();
        if (std::min(waitDue, callDue) > now) break;
        if (callDue > now ||
            (waitDue <= now && Earlier(waits_.items.front(), calls_.items.front()))) {
            TimedWait t = waits_.Pop();
            if (waitMarkFrame_ >= frame && t.seq > waitMarkSeq_)
                laterWaits.push_back(t);
            else
                Resume(t.root, t.handle);
        } else {
            TimedCall t = calls_.Pop();
            if (t.frame >= frame)
                laterCalls.push_back(std::move(t));
            else
                Fire(t);
        }
    }
    for (TimedWait& t : laterWaits) {
        RoutineState* s = t.root.Get();
        if (!s || s->stopped || s->done || s->timedSeq != 0) continue;
        s->timedSeq = t.seq;
        waits_.Push(std::move(t));
    }
    for (TimedCall& t : laterCalls)
        if (!t.invoke->cancelled) calls_.Push(std::move(t));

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
            RoutineState* state = c.leaf.root.Get();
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
    waits_.Clear();
    calls_.Clear();
    nextFrame_.clear();
    endOfFrame_.clear();
    ready_.clear();
    conditions_.clear();
    cancels_.clear();
}

}  // namespace engine
