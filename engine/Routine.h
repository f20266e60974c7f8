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

// The root of one running routine: owns the outermost coroutine frame; every nested
// Task frame is owned by the awaiter in its parent's frame, so destroying the root
// tears the whole chain down.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    ~RoutineState();
    std::coroutine_handle<> handle;
    class RoutineSet* set = nullptr;
    size_t setIndex = 0;      // its place in the set's list, valid while set is
    int32_t timedIndex = -1;  // its place in the deadline queue, -1 when not waiting on time
    uint64_t id = 0;
    bool running = false;
    bool stopped = false;
    bool done = false;
    // Leaf coroutines waiting for this routine to end.
    std::vector<std::pair<std::weak_ptr<RoutineState>, std::coroutine_handle<>>> waiters;
};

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
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->stopped && !s->done;
    }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }
    explicit operator bool() const { return !state_.expired(); }

    // Resumes the awaiting routine once this one has ended, however it ended.
    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const { return !target || target->stopped || target->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            target->waiters.emplace_back(h.promise().root->weak_from_this(), h);
        }
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return Awaiter{state_.lock()}; }

  private:
    std::weak_ptr<RoutineState> state_;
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

    // In start order. A routine that ends leaves a hole, closed up once holes are half the
    // list, so ending one costs the same however many the owner runs.
    std::vector<std::shared_ptr<RoutineState>> states_;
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
void ScheduleCancel(const std::weak_ptr<RoutineState>& root);
}  // namespace detail

// Completes a Task from a callback (a finished request, a socket frame). The awaiting
// routine resumes in the next routine phase, never inside SetResult. A source dropped
// without a result cancels the routine awaiting it, so nothing hangs on a dead target.
template <class T>
class TaskSource {
    struct Shared {
        std::optional<T> value;
        bool completed = false;
        std::weak_ptr<RoutineState> waiterRoot;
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
            if (auto root = shared_->waiterRoot.lock())
                detail::ScheduleReady(root.get(), shared_->waiter);
        }
    }

    struct Awaiter {
        std::shared_ptr<Shared> shared;
        bool await_ready() const { return shared->completed; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            shared->waiterRoot = h.promise().root->weak_from_this();
            shared->waiter = h;
        }
        T await_resume() { return std::move(*shared->value); }
    };
    Awaiter Wait() const { return Awaiter{shared_}; }

  private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
