/*
 * Checks the engine's virtual time and what hangs on it: named timers, coroutines that wait for
 * time, frames, conditions or other work, the wall clock, and seeded random draws. Tests start
 * routines or timers on a Host, advance the engine with Step or RunFor, and compare what the Host
 * recorded. Nothing sleeps, so the length of each step decides exactly which frame a deadline
 * falls on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"

using namespace engine;

namespace {

// A behaviour whose routines leave a trace: wakes holds the virtual time of each resume, trail the
// order in which routine bodies passed their marks.
class Host : public Behaviour {
  public:
    std::vector<double> wakes;
    std::vector<std::string> trail;

    Routine WaitThenRecord(double seconds) {
        co_await WaitSeconds(seconds);
        wakes.push_back(Clock::Seconds());
    }
    // Suspends for one frame before returning, so awaiting it exercises the resume path, while
    // Immediate finishes without suspending at all.
    Task<int> Add(int a, int b) {
        co_await NextFrame();
        co_return a + b;
    }
    Task<int> Immediate(int v) { co_return v; }
    Routine Parent() {
        trail.push_back("parent start");
        int sum = co_await Add(2, 3);
        trail.push_back("sum " + std::to_string(sum));
        int now = co_await Immediate(7);  // completes without suspending
        trail.push_back("now " + std::to_string(now));
        co_await Child();
        trail.push_back("parent end");
    }
    Routine Child() {
        co_await WaitSeconds(0.5);
        trail.push_back("child done");
    }
    Routine AwaitOther(RoutineHandle other) {
        co_await other;
        trail.push_back("other ended");
    }
    Routine AwaitSource(TaskSource<std::string>* source) {
        std::string v = co_await source->Wait();
        trail.push_back("got " + v);
    }
};

class TimeTest : public ::testing::Test {
  protected:
    // Members are initialised in declaration order, so the engine must stay above host, whose
    // initialiser creates a game object.
    Engine engine{EngineOptions{1, 1'700'000'000'000}};
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(TimeTest, RepeatingTimerFiresAtMostOncePerStepAndKeepsItsRemainder) {
    std::vector<double> fires;
    host->InvokeRepeating("tick", 0.1, 0.1, [&] { fires.push_back(Clock::Seconds()); });
    engine.Step(0.25);  // overdue twice over, fires once
    // Both 0.1 and 0.2 are due by 0.25, yet one step runs the callback once. The second firing is
    // owed to the next step, not dropped.
    EXPECT_EQ(fires.size(), 1u);
    engine.Step(0.01);  // catches up one at a time (due 0.2 <= 0.26)
    EXPECT_EQ(fires.size(), 2u);
    engine.Step(0.01);  // next due 0.3 > 0.27
    EXPECT_EQ(fires.size(), 2u);
    engine.Step(0.04);  // 0.31
    EXPECT_EQ(fires.size(), 3u);
    host->CancelInvoke("tick");
    engine.RunFor(1.0);
    EXPECT_EQ(fires.size(), 3u);
}

TEST_F(TimeTest, InvokeOfAPendingNameReplacesIt) {
    std::string fired;
    host->Invoke("close", 1.0, [&] { fired += "first"; });
    engine.RunFor(0.5);
    host->Invoke("close", 1.0, [&] { fired += "second"; });
    EXPECT_TRUE(host->IsInvoking("close"));
    // The clock reaches 1.1, past the first call's deadline of 1.0 but short of the second's 1.5.
    // An empty string here shows that the first call is gone and the wait began again.
    engine.RunFor(0.6);
    EXPECT_EQ(fired, "");
    engine.RunFor(0.5);
    EXPECT_EQ(fired, "second");
    EXPECT_FALSE(host->IsInvoking("close"));
}

TEST_F(TimeTest, WaitSecondsResumesOnFirstFrameAtOrAfterDeadline) {
    host->StartRoutine(host->WaitThenRecord(0.1));
    host->StartRoutine(host->WaitThenRecord(0));
    for (int i = 0; i < 10; ++i) engine.Step(0.01);  // ten 0.01 s steps reach exactly 0.1
    ASSERT_EQ(host->wakes.size(), 2u);
    // Entries are in order of waking, so the routine started second comes first.
    EXPECT_DOUBLE_EQ(host->wakes[0], 0.01);  // zero seconds: the next step
    EXPECT_DOUBLE_EQ(host->wakes[1], 0.1);   // integer time: not one frame late
}

TEST_F(TimeTest, RunForLongWaitsTakesNoRealTime) {
    host->StartRoutine(host->WaitThenRecord(45.0));
    auto start = std::chrono::steady_clock::now();
    engine.RunFor(45.0);
    auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(host->wakes.size(), 1u);
    EXPECT_GE(host->wakes[0], 45.0);
    // A generous bound on real time: it only fails if the 45 virtual seconds are actually waited
    // out.
    EXPECT_LT(std::chrono::duration<double>(elapsed).count(), 5.0);
}

TEST_F(TimeTest, WallClockFollowsTheVirtualClock) {
    int64_t before = Clock::NowUtcMs();
    EXPECT_EQ(before, 1'700'000'000'000);
    engine.RunFor(90.0);
    EXPECT_GE(Clock::NowUtcMs() - before, 90'000);
    // RunFor may pass 90 s by part of a frame, hence a window of 100 ms and not an exact match.
    EXPECT_LT(Clock::NowUtcMs() - before, 90'100);
    EXPECT_EQ(Clock::ToUtc(before).year, 2023);
}

TEST_F(TimeTest, TasksAndChildRoutinesResumeTheirParent) {
    host->StartRoutine(host->Parent());
    // StartRoutine runs the body at once up to its first suspension, which is inside Add.
    EXPECT_EQ(host->trail, (std::vector<std::string>{"parent start"}));
    engine.Step(0.016);
    // One step resumes Add, hands 5 to the parent and carries the parent on through Immediate to
    // the wait in Child.
    EXPECT_EQ(host->trail.back(), "now 7");
    engine.RunFor(0.5);
    EXPECT_EQ(host->trail, (std::vector<std::string>{"parent start", "sum 5", "now 7", "child done",
                                                     "parent end"}));
}

TEST_F(TimeTest, AwaitingAStoppedRoutineOrAnAbandonedSourceNeverHangs) {
    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    RoutineHandle long_ = other->StartRoutine(other->WaitThenRecord(100));
    // Destroying the object that owns the awaited routine stops it after 0.1 of its 100 seconds.
    // The awaiting routine belongs to another object, so it resumes and carries on.
    host->StartRoutine(host->AwaitOther(long_));
    engine.Step(0.1);
    Destroy(other->gameObject());
    engine.Step(0.1);
    EXPECT_EQ(host->trail, (std::vector<std::string>{"other ended"}));

    auto source = std::make_unique<TaskSource<std::string>>();
    RoutineHandle waiting = host->StartRoutine(host->AwaitSource(source.get()));
    source.reset();  // the work was dropped: the waiting routine is cancelled
    engine.Step(0.1);
    // Unlike a stopped routine, a destroyed source has no value to hand over, so the waiter ends
    // without adding a "got" entry and the trail keeps its single line.
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_EQ(host->trail.size(), 1u);
}

TEST_F(TimeTest, ATaskSourceDeliversInTheRoutinePhaseNotInsideSetResult) {
    TaskSource<std::string> source;
    host->StartRoutine(host->AwaitSource(&source));
    source.SetResult("reply");
    // SetResult must not run the waiter inside the caller's own call; the value is held until the
    // next step.
    EXPECT_TRUE(host->trail.empty());
    engine.Step(0.016);
    EXPECT_EQ(host->trail, (std::vector<std::string>{"got reply"}));
}

TEST_F(TimeTest, WaitUntilChecksOncePerFrame) {
    int checks = 0;
    bool flag = false;
    class W : public Behaviour {
      public:
        bool done = false;
        Routine Run(std::function<bool()> c) {
            co_await WaitUntil(std::move(c));
            done = true;
        }
    };
    auto* w = GameObject::Create("W")->AddComponent<W>();
    w->StartRoutine(w->Run([&] {
        ++checks;
        return flag;
    }));
    engine.Step(0.016);
    engine.Step(0.016);
    // Two steps give two checks, so starting the routine does not itself evaluate the condition.
    EXPECT_EQ(checks, 2);
    flag = true;
    engine.Step(0.016);
    EXPECT_TRUE(w->done);
    engine.Step(0.016);
    // The third check succeeded and ended the wait, so a further step no longer calls the
    // condition.
    EXPECT_EQ(checks, 3);
}

TEST(RandomTest, SeededDrawsRepeatAndIntegerBoundsAreInclusive) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(1, 3));
    Random::Seed(42);
    std::vector<int> b;
    for (int i = 0; i < 20; ++i) b.push_back(Random::Range(1, 3));
    EXPECT_EQ(a, b);
    bool sawLow = false, sawHigh = false;
    // With 500 draws over three values, missing either end is practically impossible, and the seed
    // above makes the sequence repeat from run to run.
    for (int i = 0; i < 500; ++i) {
        int v = Random::Range(0, 2);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        int e = Random::RangeExclusive(0, 2);
        ASSERT_LE(e, 1);
        float f = Random::Range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

}  // namespace
