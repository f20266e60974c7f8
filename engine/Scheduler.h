#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

// A named delayed call of one behaviour. A replaced or cancelled record leaves the deadline
// queue at once.
struct Behaviour::InvokeRecord {
    Behaviour* owner = nullptr;
    std::string name;
    std::function<void()> fn;
    double interval = -1;  // < 0: once
    bool cancelled = false;
    int32_t timedIndex = -1;  // its place in the deadline queue, -1 when not queued
};

// Timed waits sit in a deadline queue; frame waits in lists. A wait registered during a
// frame never resumes in that same frame, so each timer fires at most once per step.
// The queue is a binary heap whose entries know their place, so a stopped routine or a
// cancelled call leaves it at once (its memory too) instead of lingering until its due time.
class Scheduler {
  public:
    void WaitUntilTime(int64_t dueUs, RoutineState* root, std::coroutine_handle<> h);
    void WaitNextFrame(RoutineState* root, std::coroutine_handle<> h);
    void WaitEndOfFrame(RoutineState* root, std::coroutine_handle<> h);
    void WaitCondition(RoutineState* root, std::coroutine_handle<> h, std::function<bool()> c);
    void Ready(RoutineState* root, std::coroutine_handle<> h);
    void Cancel(std::weak_ptr<RoutineState> root);
    void AddInvoke(int64_t dueUs, const std::shared_ptr<Behaviour::InvokeRecord>& record);
    // Takes a cancelled call out of the deadline queue.
    void RemoveInvoke(Behaviour::InvokeRecord& record);
    // Takes a routine's timed wait out of the deadline queue.
    void RemoveTimedWait(RoutineState& root);

    // Runs a root routine until its first suspension.
    void StartRoot(const std::shared_ptr<RoutineState>& state);
    // Stops a routine: destroys its frames now, or once it suspends if it is running.
    void Stop(const std::shared_ptr<RoutineState>& state);

    void RunDue(uint64_t frame);
    void RunEndOfFrame(uint64_t frame);
    void Clear();
    // Timed waits and delayed calls queued.
    size_t PendingTimed() const { return timed_.size() - stale_; }
    // When the earliest timed wait or delayed call comes due; INT64_MAX when none is queued.
    int64_t NextDueUs();

  private:
    struct Leaf {
        std::weak_ptr<RoutineState> root;
        std::coroutine_handle<> handle;
        uint64_t frame;
    };
    // A routine's timed wait (root and handle) or a delayed call (invoke). A queued root
    // is alive: stopping or ending it takes its entry out first.
    struct Timed {
        int64_t dueUs;
        uint64_t seq;
        uint64_t frame;
        RoutineState* root = nullptr;
        std::coroutine_handle<> handle;
        std::shared_ptr<Behaviour::InvokeRecord> invoke;
        bool Stale() const { return !root && !invoke; }
        bool Before(const Timed& o) const {
            return dueUs != o.dueUs ? dueUs < o.dueUs : seq < o.seq;
        }
    };
    struct Conditional {
        Leaf leaf;
        std::function<bool()> condition;
    };

    void Resume(const std::weak_ptr<RoutineState>& weak, std::coroutine_handle<> h);
    void AfterRun(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Fire(Timed& t);
    uint64_t CurrentFrame() const;

    // The deadline heap: timed_[0] is the earliest.
    void PushTimed(Timed t);
    Timed PopTimed();
    void EraseTimed(size_t i);
    void PlaceTimed(size_t i);
    void SiftUp(size_t i);
    void SiftDown(size_t i);
    void Rebuild();
    // Once stale entries outnumber the live ones.
    void RebuildIfStale();
    void DropStaleTop();

    static constexpr size_t kMinStale = 64;
    std::vector<Timed> timed_;
    size_t stale_ = 0;
    std::vector<Leaf> nextFrame_, nextFrameSwap_;
    std::vector<Leaf> endOfFrame_, endOfFrameSwap_;
    std::vector<Leaf> ready_, readySwap_;
    std::vector<Conditional> conditions_;
    std::vector<std::weak_ptr<RoutineState>> cancels_;
    uint64_t seq_ = 0;
};

}  // namespace engine
