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

// Timed waits and delayed calls sit in two deadline queues (binary heaps), merged by due time
// and order of arming as they come due; frame waits sit in lists. A wait registered during a
// frame never resumes in that same frame, so each timer fires at most once per step.
// A cancelled call's entry knows its place and is emptied at once. A routine's entry is left
// as it is when the routine ends or waits anew, and read as stale by its routine reference
// and wait number. Stale entries are counted and swept once they outnumber the live ones, so
// a queue's memory stays bounded by what is waiting.
class Scheduler {
  public:
    void WaitUntilTime(int64_t dueUs, RoutineState* root, std::coroutine_handle<> h);
    void WaitNextFrame(RoutineState* root, std::coroutine_handle<> h);
    void WaitEndOfFrame(RoutineState* root, std::coroutine_handle<> h);
    void WaitCondition(RoutineState* root, std::coroutine_handle<> h, std::function<bool()> c);
    void Ready(RoutineState* root, std::coroutine_handle<> h);
    void Cancel(RoutineRef root);
    void AddInvoke(int64_t dueUs, const std::shared_ptr<Behaviour::InvokeRecord>& record);
    // Takes a cancelled call out of the deadline queue.
    void RemoveInvoke(Behaviour::InvokeRecord& record);
    // Leaves a routine's timed wait stale in the deadline queue.
    void RemoveTimedWait(RoutineState& root);

    // Runs a root routine until its first suspension.
    void StartRoot(RoutineState& state);
    // Stops a routine: destroys its frames now, or once it suspends if it is running.
    void Stop(RoutineState& state);

    void RunDue(uint64_t frame);
    void RunEndOfFrame(uint64_t frame);
    void Clear();
    // Timed waits and delayed calls queued.
    size_t PendingTimed() const { return waits_.Live() + calls_.Live(); }
    // When the earliest timed wait or delayed call comes due; INT64_MAX when none is queued.
    int64_t NextDueUs();

  private:
    struct Leaf {
        RoutineRef root;
        std::coroutine_handle<> handle;
        uint64_t frame;
    };
    // A routine's timed wait: live while its routine lives and still waits on it (the
    // routine's timedSeq is seq). Its frame is told by seq (see waitMarkSeq_).
    struct TimedWait {
        int64_t dueUs;
        uint64_t seq;
        RoutineRef root;
        std::coroutine_handle<> handle;
        RoutineState* Waiting() const {
            RoutineState* s = root.Get();
            return s && s->timedSeq == seq ? s : nullptr;
        }
        bool Stale() const { return !Waiting(); }
        void Place(size_t) {}
        void Leave() {
            if (RoutineState* s = Waiting()) s->timedSeq = 0;
        }
    };
    // A delayed call; emptied when cancelled.
    struct TimedCall {
        int64_t dueUs;
        uint64_t seq;
        uint64_t frame;
        std::shared_ptr<Behaviour::InvokeRecord> invoke;
        bool Stale() const { return !invoke; }
        void Place(size_t i) {
            if (invoke) invoke->timedIndex = int32_t(i);
        }
        void Leave() {
            if (invoke) invoke->timedIndex = -1;
        }
    };
    template <class E>
    struct Deadlines {
        static constexpr size_t kMinStale = 64;
        std::vector<E> items;  // items[0] is the earliest
        size_t stale = 0;
        size_t Live() const { return items.size() - stale; }
        // Drops stale entries from the top; the earliest live due time, INT64_MAX if none.
        int64_t NextDueUs();
        // Built in place from E's fields, or an entry held out, back in under its old number.
        template <class... A>
        void Push(A&&... fields);
        E Pop();
        void AddStale();
        void Clear();
        // Once stale entries outnumber the live ones.
        void RebuildIfStale();
        void SiftUp(size_t i);
        void SiftDown(size_t i);
    };
    struct Conditional {
        Leaf leaf;
        std::function<bool()> condition;
    };

    void Resume(RoutineRef root, std::coroutine_handle<> h);
    void AfterRun(RoutineState& state);
    void Finish(RoutineState& state);
    void Fire(TimedCall& t);
    uint64_t CurrentFrame() const;

    Deadlines<TimedWait> waits_;
    Deadlines<TimedCall> calls_;
    std::vector<Leaf> nextFrame_, nextFrameSwap_;
    std::vector<Leaf> endOfFrame_, endOfFrameSwap_;
    std::vector<Leaf> ready_, readySwap_;
    std::vector<Conditional> conditions_;
    std::vector<RoutineRef> cancels_;
    uint64_t seq_ = 0;
    // Timed waits numbered above waitMarkSeq_ were registered in frame waitMarkFrame_, the
    // others in earlier frames.
    uint64_t waitMarkFrame_ = 0;
    uint64_t waitMarkSeq_ = 0;
};

}  // namespace engine
