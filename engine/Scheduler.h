#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

// A named delayed call of one behaviour. Replaced or cancelled records stay in the queue
// as stale entries and are skipped when they come due.
struct Behaviour::InvokeRecord {
    Behaviour* owner = nullptr;
    std::string name;
    std::function<void()> fn;
    double interval = -1;  // < 0: once
    bool cancelled = false;
};

// Timed waits sit in a deadline queue; frame waits in lists. A wait registered during a
// frame never resumes in that same frame, so each timer fires at most once per step.
class Scheduler {
  public:
    void WaitUntilTime(int64_t dueUs, RoutineState* root, std::coroutine_handle<> h);
    void WaitNextFrame(RoutineState* root, std::coroutine_handle<> h);
    void WaitEndOfFrame(RoutineState* root, std::coroutine_handle<> h);
    void WaitCondition(RoutineState* root, std::coroutine_handle<> h, std::function<bool()> c);
    void Ready(RoutineState* root, std::coroutine_handle<> h);
    void Cancel(std::weak_ptr<RoutineState> root);
    void AddInvoke(int64_t dueUs, const std::shared_ptr<Behaviour::InvokeRecord>& record);

    // Runs a root routine until its first suspension.
    void StartRoot(const std::shared_ptr<RoutineState>& state);
    // Stops a routine: destroys its frames now, or once it suspends if it is running.
    void Stop(const std::shared_ptr<RoutineState>& state);

    void RunDue(uint64_t frame);
    void RunEndOfFrame(uint64_t frame);
    void Clear();
    size_t PendingTimed() const { return timed_.size(); }
    // When the earliest timed wait or delayed call comes due; INT64_MAX when none is queued.
    int64_t NextDueUs() const { return timed_.empty() ? INT64_MAX : timed_.top().dueUs; }

  private:
    struct Leaf {
        std::weak_ptr<RoutineState> root;
        std::coroutine_handle<> handle;
        uint64_t frame;
    };
    struct Timed {
        int64_t dueUs;
        uint64_t seq;
        uint64_t frame;
        std::weak_ptr<RoutineState> root;
        std::coroutine_handle<> handle;
        std::weak_ptr<Behaviour::InvokeRecord> invoke;
        bool operator>(const Timed& o) const {
            return dueUs != o.dueUs ? dueUs > o.dueUs : seq > o.seq;
        }
    };
    struct Conditional {
        Leaf leaf;
        std::function<bool()> condition;
    };

    void Resume(const std::weak_ptr<RoutineState>& weak, std::coroutine_handle<> h);
    void AfterRun(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Fire(const Timed& t);
    uint64_t CurrentFrame() const;

    std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>> timed_;
    std::vector<Leaf> nextFrame_, nextFrameSwap_;
    std::vector<Leaf> endOfFrame_, endOfFrameSwap_;
    std::vector<Leaf> ready_, readySwap_;
    std::vector<Conditional> conditions_;
    std::vector<std::weak_ptr<RoutineState>> cancels_;
    uint64_t seq_ = 0;
};

}  // namespace engine
