#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class RoutineSet;

struct RoutineState;

// Names one started routine: its slot in the routine table and the slot's generation when
// it started, in one word. A slot is reused once its routine ends, under a new generation, so
// a reference kept past the end finds nothing instead of the routine now in its place.
struct RoutineRef {
    static constexpr uint64_t kNone = UINT32_MAX;  // a slot no table reaches
    uint64_t bits = kNone;

    RoutineRef() = default;
    RoutineRef(uint32_t slot, uint32_t generation)
        : bits(uint64_t(slot) | uint64_t(generation) << 32) {}
    uint32_t Slot() const { return uint32_t(bits); }
    uint32_t Generation() const { return uint32_t(bits >> 32); }
    bool Empty() const { return bits == kNone; }
    // The routine while it lives, else null.
    RoutineState* Get() const;
};

// The root of one running routine: owns the outermost coroutine frame; every nested
// Task frame is owned by the awaiter in its parent's frame, so destroying the root
// tears the whole chain down.
struct RoutineState {
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();

    std::coroutine_handle<> handle;
    class RoutineSet* set = nullptr;
    uint64_t timedSeq = 0;  // its queued timed wait, 0 when not waiting on time
    RoutineRef ref;
    uint32_t setIndex = 0;  // its place in the set's list, valid while set is
    bool running = false;
    bool stopped = false;
    bool done = false;

    // Resumes h (a leaf of the routine root) once this routine has ended.
    void AddWaiter(RoutineRef root, std::coroutine_handle<> h);

    // Rarely needed, so kept apart: the routines waiting for this one.
    struct Cold;
    std::unique_ptr<Cold> cold;
};

namespace detail {

// Every live routine's state, in slots that never move (a state's address holds while its
// routine lives) and are reused once a routine ends. A slot's generation is odd while it is
// taken and moves on at each take and release. Main thread only. Never freed and trivially
// destroyed, so routine sets that end after static destruction has begun still find it.
class RoutineTable {
  public:
    RoutineState* Find(RoutineRef r) const {
        const uint32_t slot = r.Slot();
        if (slot >= size_) return nullptr;
        Slot& s = chunks_[slot >> kChunkBits][slot & (kChunk - 1)];
        return s.generation == r.Generation() ? &s.state : nullptr;
    }
    RoutineState& Take();
    void Release(RoutineState& state);

  private:
    static constexpr uint32_t kChunkBits = 9;
    static constexpr uint32_t kChunk = 1u << kChunkBits;
    struct Slot {
        Slot() {}
        ~Slot() {}
        uint32_t generation = 0;
        union {
            RoutineState state;  // alive while the generation is odd
        };
    };
    Slot& At(uint32_t slot) { return chunks_[slot >> kChunkBits][slot & (kChunk - 1)]; }

    Slot** chunks_ = nullptr;
    uint32_t size_ = 0;  // slots made, kChunk to a chunk
    uint32_t* free_ = nullptr;
    uint32_t freeCount_ = 0;
};

inline constinit RoutineTable routineTable;

}  // namespace detail

inline RoutineState* RoutineRef::Get() const {
    return detail::routineTable.Find(*this);
}

namespace detail {

// Coroutine frames, from per-size free lists: routines start and end by the thousand.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;

struct PromiseBase {
    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }

    std::coroutine_handle<> continuation;
    RoutineState* root = nullptr;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            // A root (or a child that finished before its parent suspended) has no
            // continuation; the scheduler sees it as done.
            if (auto c = h.promise().continuation) return c;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct ValuePromise : PromiseBase {
    std::optional<T> value;
    void return_value(T v) { value.emplace(std::move(v)); }
};

struct VoidPromise : PromiseBase {
    void return_void() {}
};

}  // namespace detail

// A lazily started coroutine. Started at the root by Behaviour::StartRoutine (or
// Engine::StartGlobalRoutine), or awaited from another routine or task.
template <class T = void>
class [[nodiscard]] Task {
  public:
    struct promise_type
        : std::conditional_t<std::is_void_v<T>, detail::VoidPromise, detail::ValuePromise<T>> {
        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Task() {
        if (h_) h_.destroy();
    }

    bool Valid() const { return bool(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a task runs it as a child of the awaiting routine.
    struct Awaiter {
        Handle child;
        bool await_ready() { return !child || child.done(); }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> parent) {
            child.promise().root = parent.promise().root;
            child.resume();
            if (child.done()) return false;  // finished at once: don't suspend the parent
            child.promise().continuation = parent;
            return true;
        }
        T await_resume() {
            if (child.promise().error) std::rethrow_exception(child.promise().error);
            if constexpr (!std::is_void_v<T>) return std::move(*child.promise().value);
        }
    };
    Awaiter operator co_await() && { return Awaiter{h_}; }

  private:
    explicit Task(Handle h) : h_(h) {}
    Handle h_;
};

using Routine = Task<void>;

// A handle to a started routine, for StopRoutine and for awaiting its end.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(RoutineRef r) : ref_(r) {}
    bool IsRunning() const {
        RoutineState* s = ref_.Get();
        return s && !s->stopped && !s->done;
    }
    // The routine until it has ended, else null.
    RoutineState* Get() const { return ref_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Resumes the awaiting routine once this one has ended, however it ended.
    struct Awaiter {
        RoutineRef target;
        bool await_ready() const {
            RoutineState* s = target.Get();
            return !s || s->stopped || s->done;
        }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            target.Get()->AddWaiter(h.promise().root->ref, h);
        }
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return Awaiter{ref_}; }

  private:
    RoutineRef ref_;
};

// The routines started by one owner. Kept as the owner's last member.
class RoutineSet {
  public:
    RoutineSet() = default;
    RoutineSet(const RoutineSet&) {}  // a copied owner starts with no routines
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet() { StopAll(); }

    RoutineHandle Start(Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll();
    size_t Count() const { return states_.size() - holes_; }

  private:
    friend class Scheduler;
    void Remove(RoutineState& state);

    // In start order. A routine that ends leaves a hole (an empty reference), closed up once
    // holes are half the list, so ending one costs the same however many the owner runs.
    std::vector<RoutineRef> states_;
    size_t holes_ = 0;
};

// Awaitables. Each resumes on the main thread inside a step's routine phase.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Suspend(h.promise().root, h);
    }
    void await_resume() const {}
    void Suspend(RoutineState* root, std::coroutine_handle<> h) const;
};

struct NextFrame {
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Suspend(h.promise().root, h);
    }
    void await_resume() const {}
    void Suspend(RoutineState* root, std::coroutine_handle<> h) const;
};

struct EndOfFrame {
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Suspend(h.promise().root, h);
    }
    void await_resume() const {}
    void Suspend(RoutineState* root, std::coroutine_handle<> h) const;
};

// Checks its condition once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(h.promise().root, h);
    }
    void await_resume() const {}
    void Suspend(RoutineState* root, std::coroutine_handle<> h);
};

namespace detail {
void ScheduleReady(RoutineState* root, std::coroutine_handle<> h);
void ScheduleCancel(RoutineRef root);
}  // namespace detail

// Completes a Task from a callback (a finished request, a socket frame). The awaiting
// routine resumes in the next routine phase, never inside SetResult. A source dropped
// without a result cancels the routine awaiting it, so nothing hangs on a dead target.
template <class T>
class TaskSource {
    struct Shared {
        std::optional<T> value;
        bool completed = false;
        RoutineRef waiterRoot;
        std::coroutine_handle<> waiter;
    };

  public:
    TaskSource() : shared_(std::make_shared<Shared>()) {}
    TaskSource(TaskSource&&) = default;
    TaskSource& operator=(TaskSource&&) = default;
    TaskSource(const TaskSource&) = delete;
    ~TaskSource() {
        if (shared_ && !shared_->completed && shared_->waiter) {
            detail::ScheduleCancel(shared_->waiterRoot);
        }
    }

    bool IsCompleted() const { return shared_->completed; }
    void SetResult(T value) {
        if (shared_->completed) return;
        shared_->value.emplace(std::move(value));
        shared_->completed = true;
        if (shared_->waiter) {
            if (RoutineState* root = shared_->waiterRoot.Get())
                detail::ScheduleReady(root, shared_->waiter);
        }
    }

    struct Awaiter {
        std::shared_ptr<Shared> shared;
        bool await_ready() const { return shared->completed; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            shared->waiterRoot = h.promise().root->ref;
            shared->waiter = h;
        }
        T await_resume() { return std::move(*shared->value); }
    };
    Awaiter Wait() const { return Awaiter{shared_}; }

  private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
