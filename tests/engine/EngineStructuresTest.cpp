// The engine's bookkeeping under many objects and timers: what leaves the deadline queue,
// what mass destruction and teardown leave behind, and which behaviours the frame passes hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

// While this is null, Note drops what it is given, so a test can record just the frames it cares
// about by setting and clearing the pointer around them.
std::vector<std::string>* gTrail = nullptr;
void Note(const std::string& s) {
    if (gTrail) gTrail->push_back(s);
}

class Sleeper : public Behaviour {
  public:
    Routine Nap(double seconds) {
        co_await WaitSeconds(seconds);
        // Reached only when the wait runs out: a routine stopped during the wait is dropped there,
        // so woke counts deadlines that really fired.
        ++woke;
    }
    int woke = 0;
};

// One way for timed work to end early: arm puts entries in the queue, end takes them away by the
// route under test.
struct QueueCase {
    const char* name;
    std::function<void(Sleeper&)> arm;
    std::function<void(Sleeper&)> end;
};

TEST(DeadlineQueue, CancelStopAndDestroyLeaveNothingDue) {
    // Shared by the two lambdas of the "stopped routine" case: arm stores the handle here and end
    // stops the routine through it.
    RoutineHandle handle;
    const std::vector<QueueCase> cases = {
        {"cancelled call", [](Sleeper& s) { s.Invoke("a", 60, [] {}); },
         [](Sleeper& s) { s.CancelInvoke("a"); }},
        {"all calls cancelled",
         [](Sleeper& s) {
             s.Invoke("a", 60, [] {});
             // A repeating call beside a single one, so that CancelInvoke without a name has both
             // kinds to clear.
             s.InvokeRepeating("b", 1, 2, [] {});
         },
         [](Sleeper& s) { s.CancelInvoke(); }},
        {"stopped routine", [&](Sleeper& s) { handle = s.StartRoutine(s.Nap(60)); },
         [&](Sleeper& s) { s.StopRoutine(handle); }},
        {"all routines stopped",
         [](Sleeper& s) {
             s.StartRoutine(s.Nap(60));
             s.StartRoutine(s.Nap(90));
         },
         [](Sleeper& s) { s.StopAllRoutines(); }},
        {"object deactivated",
         [](Sleeper& s) {
             s.StartRoutine(s.Nap(60));
             s.Invoke("a", 60, [] {});
         },
         [](Sleeper& s) { s.gameObject()->SetActive(false); }},
        {"object destroyed",
         [](Sleeper& s) {
             s.StartRoutine(s.Nap(60));
             s.Invoke("a", 60, [] {});
         },
         [](Sleeper& s) { Destroy(s.gameObject()); }},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so the counts below start from an empty queue.
        Engine engine;
        auto* s = GameObject::Create("S")->AddComponent<Sleeper>();
        c.arm(*s);
        engine.Step(1.0 / 60);
        // Guards the zero checks that follow: they would prove nothing if arm had queued nothing.
        // The earliest deadline is 1 s away, so the single step above cannot have used one up.
        EXPECT_GT(engine.scheduler().PendingTimed(), 0u);
        c.end(*s);
        // Read with no step in between: the entries have to go at the moment of the cancel, stop,
        // deactivation or Destroy, not when they would have come due.
        EXPECT_EQ(engine.scheduler().PendingTimed(), 0u);
        // INT64_MAX is how the scheduler answers when no deadline is waiting.
        EXPECT_EQ(engine.scheduler().NextDueUs(), INT64_MAX);
        // Runs past the longest deadline, 90 s, to show that nothing puts itself back in the queue
        // later.
        engine.RunFor(120);
        EXPECT_EQ(engine.scheduler().PendingTimed(), 0u);
    }
}

TEST(DeadlineQueue, ReArmingKeepsOneEntryPerNameOverALongRun) {
    Engine engine;
    auto* s = GameObject::Create("S")->AddComponent<Sleeper>();
    int fired = 0;
    // 3600 frames of 1/60 s make 60 s of game time, well short of the 600 s delay, and each frame
    // pushes all twenty deadlines further away. If arming a name again added an entry in place of
    // replacing the old one, the queue would reach 72,000.
    for (int frame = 0; frame < 3600; ++frame) {
        for (int i = 0; i < 20; ++i) s->Invoke("call" + std::to_string(i), 600, [&] { ++fired; });
        engine.Step(1.0 / 60);
        // An assertion that ends the test, so a growing queue is reported once and not in
        // thousands of frames.
        ASSERT_LE(engine.scheduler().PendingTimed(), 20u);
    }
    // Each arming was replaced before its 600 s were up, so no callback has run yet.
    EXPECT_EQ(fired, 0);
    // The last arming still fires, once per name.
    engine.RunFor(601);
    EXPECT_EQ(fired, 20);
    EXPECT_EQ(engine.scheduler().PendingTimed(), 0u);
}

TEST(DeadlineQueue, TimersStillFireInDueOrderAfterRemovals) {
    Engine engine;
    auto* s = GameObject::Create("S")->AddComponent<Sleeper>();
    std::vector<int> order;
    // 7 and 40 share no factor, so (i * 7) % 40 gives every i its own place from 0 to 39 and no
    // two timers tie. They are armed out of due order: i = 1 lands in place 7, due at 2.25 s,
    // while i = 6 lands in place 2, due at 1.0 s.
    for (int i = 0; i < 40; ++i)
        s->Invoke("t" + std::to_string(i), 0.5 + 0.25 * ((i * 7) % 40),
                  [&order, i] { order.push_back(i); });
    // Takes out 14 of the 40, from scattered places in the queue, so the order has to survive
    // removals from its middle.
    for (int i = 0; i < 40; i += 3) s->CancelInvoke("t" + std::to_string(i));
    std::vector<RoutineHandle> naps;
    for (int i = 0; i < 30; ++i) naps.push_back(s->StartRoutine(s->Nap(1.0 + i)));
    // Stops the naps of even i. Those left are due at 2, 4, up to 30 s, all inside the 32 s run,
    // which gives the 15 wakes checked at the end.
    for (int i = 0; i < 30; i += 2) s->StopRoutine(naps[size_t(i)]);
    engine.RunFor(32);
    std::vector<int> expected;
    // Rebuilds the due order without the queue: for each place k in turn, finds the timer that was
    // given it and skips those cancelled. Place 0 belongs to i = 0, which is cancelled, so the
    // list opens with place 1, i = 23.
    for (int k = 0; k < 40; ++k)
        for (int i = 0; i < 40; ++i)
            if ((i * 7) % 40 == k && i % 3 != 0) expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(s->woke, 15);
}

TEST(RoutineSets, StoppingSomeOfManyLeavesTheRestRunning) {
    Engine engine;
    auto* s = GameObject::Create("S")->AddComponent<Sleeper>();
    std::vector<RoutineHandle> naps;
    for (int i = 0; i < 1000; ++i) naps.push_back(s->StartRoutine(s->Nap(5)));
    // Every second routine is stopped, so each one that goes has neighbours that must stay.
    for (int i = 0; i < 1000; i += 2) s->StopRoutine(naps[size_t(i)]);
    engine.RunFor(1);
    // Only 1 s of the 5 s nap has passed, so a routine that is not running here was stopped and
    // did not finish.
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(naps[size_t(i)].IsRunning(), i % 2 == 1) << i;
    engine.RunFor(5);
    EXPECT_EQ(s->woke, 500);
    EXPECT_FALSE(naps[1].IsRunning());
}

// Stopped routines leave their deadlines behind as stale entries, and their states and frames
// go back to the pools, so the next routines started take the same blocks and set slots.
// An old deadline coming due must wake nobody, and each new one wakes its own routine once.
TEST(RoutineSets, AStoppedRoutinesOldDeadlineNeverWakesTheNextInItsPlace) {
    // Each round stops the whole batch and starts another, so the new routines can take the places
    // just given up.
    struct Case {
        const char* name;
        int batch;    // routines stopped and started again, each round
        bool keeper;  // one more routine sleeps throughout, so the queue never empties
        bool stepBetween;
    };
    const Case cases[] = {
        {"one, beside a keeper", 1, true, false},
        {"one alone", 1, false, false},
        {"a batch beside a keeper", 300, true, false},
        {"a batch alone", 300, false, false},
        {"a batch beside a keeper, a frame between", 300, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto* s = GameObject::Create("S")->AddComponent<Sleeper>();
        RoutineHandle keeper;
        if (c.keeper) keeper = s->StartRoutine(s->Nap(100));
        std::vector<RoutineHandle> naps;
        // Round 0 sleeps 1 s, round 1 sleeps 2 s and round 2 sleeps 3 s. In round 0 the list is
        // empty and the stop loop does nothing.
        for (int round = 0; round < 3; ++round) {
            // Each round's deadlines come before those of the round replacing it.
            for (auto& h : naps) s->StopRoutine(h);
            naps.clear();
            // The frame lets the engine run between the stops and the new starts. Three of them
            // move the clock by only 0.05 s, so the last round is then due at about 3.05 s and the
            // run times below still fit.
            if (c.stepBetween) engine.Step(1.0 / 60);
            for (int i = 0; i < c.batch; ++i) naps.push_back(s->StartRoutine(s->Nap(1.0 + round)));
        }
        // Only sleeping routines are counted: a batch of 300 with a keeper gives 301, although 901
        // naps were started.
        EXPECT_EQ(engine.scheduler().PendingTimed(), size_t(c.batch + (c.keeper ? 1 : 0)));
        engine.RunFor(2.5);  // past the first two rounds' deadlines
        EXPECT_EQ(s->woke, 0);
        for (auto& h : naps) EXPECT_TRUE(h.IsRunning());
        engine.RunFor(1);  // past the last round's
        // Each routine of the last round woke once; a higher number would mean that an earlier
        // round's deadline had reached one too.
        EXPECT_EQ(s->woke, c.batch);
        for (auto& h : naps) EXPECT_FALSE(h.IsRunning());
        // The keeper's 100 s deadline is the one entry that may remain.
        EXPECT_EQ(engine.scheduler().PendingTimed(), c.keeper ? 1u : 0u);
        if (c.keeper) EXPECT_TRUE(keeper.IsRunning());
        // More time for a second wake to show itself, which would raise the count above the batch.
        engine.RunFor(5);
        EXPECT_EQ(s->woke, c.batch);
    }
}

// An ended routine's slot goes to the next routine started. Nothing left of the old one (its
// handle, its pending wake, its task source) may reach the new one in its place.
class Reuser : public Behaviour {
  public:
    // Loops with no exit, so it ends only when stopped, and ticks tells how many times it was
    // resumed.
    Routine Frames(int* ticks) {
        for (;;) {
            co_await NextFrame();
            ++*ticks;
        }
    }
    Routine EndFrames(int* ticks) {
        for (;;) {
            co_await EndOfFrame();
            ++*ticks;
        }
    }
    Routine Until(int* ticks) {
        for (;;) {
            // The condition holds from the start, so the routine is ready to resume at the
            // engine's next check when it gets stopped.
            co_await WaitUntil([] { return true; });
            ++*ticks;
        }
    }
    Routine Nap(int* ticks) {
        // A wait of zero is due straight away, so a wake is already pending when the test stops
        // the routine.
        co_await WaitSeconds(0);
        ++*ticks;
    }
    // Adds the awaited value itself, so a result of 7 that reached this routine after its stop
    // would show in the count.
    Routine Source(TaskSource<int>* source, int* ticks) { *ticks += co_await source->Wait(); }
    // The handle is taken by value because a coroutine keeps its parameters in its own frame; a
    // reference could outlive its target while the routine waits.
    Routine Awaits(RoutineHandle other, int* ticks) {
        co_await other;
        ++*ticks;
    }
};

TEST(RoutineSets, WhatAnEndedRoutineLeavesNeverReachesTheOneInItsSlot) {
    struct Env {
        // oldTicks counts resumes of the stopped routine and must stay 0 in every case.
        int oldTicks = 0, awaitTicks = 0;
        // Held by pointer so that a case can destroy the source while the engine still runs.
        std::unique_ptr<TaskSource<int>> source = std::make_unique<TaskSource<int>>();
    };
    struct Case {
        const char* name;
        // startOld begins the routine that will be stopped. afterReuse then pokes at what is left
        // of it, once another routine sits in its slot.
        std::function<RoutineHandle(Reuser&, Env&)> startOld;
        std::function<void(Reuser&, Env&, const RoutineHandle& old)> afterReuse;
    };
    const auto none = [](Reuser&, Env&, const RoutineHandle&) {};
    const std::vector<Case> cases = {
        {"next-frame wake", [](Reuser& r, Env& e) { return r.StartRoutine(r.Frames(&e.oldTicks)); },
         none},
        {"end-of-frame wake",
         [](Reuser& r, Env& e) { return r.StartRoutine(r.EndFrames(&e.oldTicks)); }, none},
        {"condition", [](Reuser& r, Env& e) { return r.StartRoutine(r.Until(&e.oldTicks)); }, none},
        {"timed wake", [](Reuser& r, Env& e) { return r.StartRoutine(r.Nap(&e.oldTicks)); }, none},
        {"stop through the old handle",
         [](Reuser& r, Env& e) { return r.StartRoutine(r.Frames(&e.oldTicks)); },
         [](Reuser& r, Env&, const RoutineHandle& old) { r.StopRoutine(old); }},
        {"await the old handle",
         [](Reuser& r, Env& e) { return r.StartRoutine(r.Frames(&e.oldTicks)); },
         [](Reuser& r, Env& e, const RoutineHandle& old) {
             // The count is read without a step in between, so StartRoutine has to run the body at
             // once and the await of an ended routine must not suspend it.
             r.StartRoutine(r.Awaits(old, &e.awaitTicks));
             EXPECT_EQ(e.awaitTicks, 1);  // ended already: no waiting on the new one
         }},
        {"old task source dropped",
         [](Reuser& r, Env& e) { return r.StartRoutine(r.Source(e.source.get(), &e.oldTicks)); },
         [](Reuser&, Env& e, const RoutineHandle&) { e.source.reset(); }},
        {"old task source completed",
         [](Reuser& r, Env& e) { return r.StartRoutine(r.Source(e.source.get(), &e.oldTicks)); },
         [](Reuser&, Env& e, const RoutineHandle&) { e.source->SetResult(7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto* r = GameObject::Create("R")->AddComponent<Reuser>();
        Env env;
        int newTicks = 0;
        const RoutineHandle old = c.startOld(*r, env);
        ASSERT_TRUE(old);
        // Read before the stop, since the old handle tests false afterwards.
        const uint32_t slot = old.Get()->ref.Slot();
        r->StopRoutine(old);
        // Nothing else is started between the stop and this line, so the slot just freed is the
        // one handed out.
        const RoutineHandle next = r->StartRoutine(r->Frames(&newTicks));
        ASSERT_TRUE(next);
        EXPECT_EQ(next.Get()->ref.Slot(), slot);  // the case tests reuse only if this holds
        // The slot is occupied again, yet the old handle must not take the new routine for its
        // own.
        EXPECT_FALSE(old);
        EXPECT_FALSE(old.IsRunning());
        c.afterReuse(*r, env, old);
        for (int f = 0; f < 3; ++f) engine.Step(1.0 / 60);
        EXPECT_TRUE(next.IsRunning());
        // One resume a frame for three frames. A leftover wake reaching the new routine would give
        // more, a leftover stop fewer.
        EXPECT_EQ(newTicks, 3);
        EXPECT_EQ(env.oldTicks, 0);
    }
}

// Counts each end-of-life entry point of every instance.
struct Counts {
    int enables = 0, disables = 0, destroys = 0;
};
// Mortal's hooks use this without a null test, so it must point at a live Counts for as long as
// any Mortal exists.
Counts* gCounts = nullptr;

class Mortal : public Behaviour {
  public:
    std::string tag;

  protected:
    void OnEnable() override { ++gCounts->enables; }
    void OnDisable() override {
        ++gCounts->disables;
        Note(tag + ".OnDisable");
    }
    void OnDestroy() override {
        ++gCounts->destroys;
        Note(tag + ".OnDestroy");
    }
};

// Roots with a behaviour each, every tenth with two children that have one too.
int BuildScene(int roots) {
    int behaviours = 0;
    for (int i = 0; i < roots; ++i) {
        GameObject* root = GameObject::Create("R" + std::to_string(i));
        root->AddComponent<Mortal>();
        ++behaviours;
        // Roots 0, 10, 20 and so on go on to get children. For 5000 roots that is 500 with two
        // each, so 6000 behaviours in all.
        if (i % 10 != 0) continue;
        for (int c = 0; c < 2; ++c) {
            GameObject::Create("C", root)->AddComponent<Mortal>();
            ++behaviours;
        }
    }
    return behaviours;
}

TEST(Destruction, DestroyingAManyObjectSceneLeavesNoneAliveAndEndsEachOnce) {
    Counts counts;
    gCounts = &counts;
    Engine engine;
    // Taken once the engine is up, so anything the engine itself keeps in the table is on both
    // sides of the comparison.
    const size_t before = ObjectTable::Get().LiveCount();
    const int behaviours = BuildScene(5000);
    engine.Step(1.0 / 60);
    EXPECT_EQ(counts.enables, behaviours);
    // Destroys the roots alone; the 1000 children have to end with their parents.
    for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) Destroy(root);
    // Destroy only marks an object; the end of this frame carries it out.
    engine.Step(1.0 / 60);
    EXPECT_EQ(ObjectTable::Get().LiveCount(), before);
    EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty());
    EXPECT_EQ(counts.disables, behaviours);
    EXPECT_EQ(counts.destroys, behaviours);
    gCounts = nullptr;
}

TEST(Destruction, TearingDownAnEngineEndsEveryObjectOnce) {
    Counts counts;
    gCounts = &counts;
    // Taken before the engine exists, as the later count is read after it has gone.
    const size_t before = ObjectTable::Get().LiveCount();
    int behaviours = 0;
    {
        // The inner block ends the engine's life before the checks, while the counts it reports to
        // live on outside.
        Engine engine;
        behaviours = BuildScene(5000);
        auto* kept = GameObject::Create("Kept");
        kept->AddComponent<Mortal>();
        // Teardown must end an object kept across scene loads as well as the ordinary ones, which
        // makes 6001 behaviours.
        DontDestroyOnLoad(kept);
        ++behaviours;
        engine.Step(1.0 / 60);
    }
    EXPECT_EQ(ObjectTable::Get().LiveCount(), before);
    EXPECT_EQ(counts.disables, behaviours);
    EXPECT_EQ(counts.destroys, behaviours);
    gCounts = nullptr;
}

// Destroys its victims from its Update, in the middle of the frame.
class Killer : public Behaviour {
  public:
    std::vector<GameObject*> victims;

  protected:
    void Update() override {
        // The exchange empties the list before the first Destroy, so the next frame does not
        // destroy the same objects again.
        for (GameObject* v : std::exchange(victims, {})) Destroy(v);
        // Noted after the Destroy calls, so a victim's OnDisable appearing later in the trail
        // proves that the ending was put off.
        Note("killer.Update");
    }
};

class Witness : public Behaviour {
  public:
    std::string tag;

  protected:
    void Update() override { Note(tag + ".Update"); }
    void LateUpdate() override { Note(tag + ".LateUpdate"); }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

TEST(Destruction, AnObjectDestroyedMidFrameEndsAtFrameEndInOrder) {
    std::vector<std::string> trail;
    Engine engine;
    // Created first, so its Update runs ahead of those of its victims.
    auto* killer = GameObject::Create("K")->AddComponent<Killer>();
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Witness>()->tag = "a1";
    a->AddComponent<Witness>()->tag = "a2";
    GameObject::Create("AChild", a)->AddComponent<Witness>()->tag = "a3";
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Witness>()->tag = "b";
    // The first frame runs unrecorded, which keeps the start-up calls out of the trail.
    engine.Step(1.0 / 60);
    gTrail = &trail;
    // The reverse of the order of creation, so the trail shows that objects end in the order of
    // the Destroy calls. Within A, its own behaviours come first, in the order added, and then its
    // child's.
    killer->victims = {b, a};
    engine.Step(1.0 / 60);
    gTrail = nullptr;
    // No Update or LateUpdate of a victim appears: both hooks stop from the Destroy call on,
    // though the objects last until the end of the frame.
    EXPECT_EQ(trail, (std::vector<std::string>{"killer.Update", "b.OnDisable", "b.OnDestroy",
                                               "a1.OnDisable", "a1.OnDestroy", "a2.OnDisable",
                                               "a2.OnDestroy", "a3.OnDisable", "a3.OnDestroy"}));
    EXPECT_EQ(GameObject::FindInScenes("A"), nullptr);
    EXPECT_EQ(GameObject::FindInScenes("B"), nullptr);
    EXPECT_NE(GameObject::FindInScenes("K"), nullptr);
}

TEST(Systems, ASystemMayRemoveItselfAndAddOthersWhileItRuns) {
    Engine engine;
    std::vector<std::string> trail;
    Engine::SystemId self = 0;
    auto note = std::make_shared<std::string>("still here");
    // The system owns a share of this string by value. If removal freed the running function,
    // reading the string after it would touch freed memory.
    self = engine.AddSystem(Phase::Tweens, [&, note](double) {
        engine.RemoveSystem(self);
        // A hundred additions, enough to make a growing container move its elements under the
        // running system.
        for (int i = 0; i < 100; ++i)
            engine.AddSystem(Phase::Tweens, [&](double) { trail.push_back("added"); });
        trail.push_back(*note);  // its captures outlive its own removal
    });
    engine.Step(1.0 / 60);
    // 1 + 100: unlike event handlers, systems added to the phase now running are called in the
    // same frame.
    ASSERT_EQ(trail.size(), 101u);
    EXPECT_EQ(trail.front(), "still here");
    engine.Step(1.0 / 60);
    EXPECT_EQ(trail.size(), 201u);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "still here"), 1);
}

// Each phase runs its own systems in the order they were added; one added or removed by a
// system of an earlier phase counts in the same frame.
TEST(Systems, EachPhaseRunsItsOwnInOrderAndChangesCountInTheSameFrame) {
    Engine engine;
    std::vector<std::string> trail;
    const auto noting = [&](std::string name) {
        // name is copied into the closure, as the parameter ends when noting returns; trail
        // outlives every use and is taken by reference.
        return [&, name](double) { trail.push_back(name); };
    };
    Engine::SystemId n1 = 0;
    bool once = true;
    engine.AddSystem(Phase::Input, [&](double) {
        trail.push_back("i1");
        // Returns the old value and clears the flag, so the changes below happen in the first
        // frame only.
        if (!std::exchange(once, false)) return;
        // n1 is captured by reference and gets its id further down, before the first step runs
        // this.
        engine.RemoveSystem(n1);
        engine.AddSystem(Phase::Tweens, noting("t3"));
        engine.AddSystem(Phase::Network, noting("n3"));
    });
    // The phases are mixed on purpose: systems run purely in the order they were added would give
    // a different trail.
    engine.AddSystem(Phase::Tweens, noting("t1"));
    n1 = engine.AddSystem(Phase::Network, noting("n1"));
    engine.AddSystem(Phase::Input, noting("i2"));
    engine.AddSystem(Phase::Network, noting("n2"));
    engine.AddSystem(Phase::Tweens, noting("t2"));
    engine.Step(1.0 / 60);
    // In the first frame n1 is already missing, and n3 and t3 already run, each after the older
    // systems of its phase.
    EXPECT_EQ(trail, (std::vector<std::string>{"i1", "i2", "n2", "n3", "t1", "t2", "t3"}));
    trail.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(trail, (std::vector<std::string>{"i1", "i2", "n2", "n3", "t1", "t2", "t3"}));
}

class LateOnly : public Behaviour {
  public:
    int starts = 0, lates = 0;

  protected:
    void Start() override { ++starts; }
    void LateUpdate() override { ++lates; }
};

class UpdateOnly : public Behaviour {
  public:
    int updates = 0;

  protected:
    void Update() override { ++updates; }
};

class Idle : public Behaviour {
  public:
    int starts = 0;

  protected:
    void Start() override { ++starts; }
};

// Overrides through its base class.
class UpdateOnlyChild : public UpdateOnly {};

class FinalLate final : public Behaviour {
  protected:
    void LateUpdate() override {}
};
static_assert(!HookProbe<LateOnly>::OverridesUpdate() &&
              HookProbe<LateOnly>::OverridesLateUpdate());
// An override inherited from a base class counts as the class's own.
static_assert(HookProbe<UpdateOnlyChild>::OverridesUpdate());
static_assert(!HookProbe<Idle>::OverridesUpdate() && !HookProbe<Idle>::OverridesLateUpdate());
// Nothing can derive from a final class, so this line also shows that the probe manages without a
// subclass.
static_assert(!HookProbe<FinalLate>::OverridesUpdate());

TEST(FramePasses, OnlyBehavioursWithTheirOwnHooksAreOnThePasses) {
    Engine engine;
    auto* late = GameObject::Create("L")->AddComponent<LateOnly>();
    auto* update = GameObject::Create("U")->AddComponent<UpdateOnly>();
    auto* child = GameObject::Create("C")->AddComponent<UpdateOnlyChild>();
    auto* idle = GameObject::Create("I")->AddComponent<Idle>();
    // Half a second is 30 frames at the default rate, the unit for all the counts below.
    engine.RunFor(0.5);
    EXPECT_EQ(late->starts, 1);
    EXPECT_EQ(late->lates, 30);
    EXPECT_EQ(update->updates, 30);
    EXPECT_EQ(child->updates, 30);
    // Being on neither pass does not keep a behaviour from being started.
    EXPECT_EQ(idle->starts, 1);
    // Update: the two that override it; late update: the one.
    EXPECT_EQ(engine.UpdatePassCount(), 2u);
    EXPECT_EQ(engine.LateUpdatePassCount(), 1u);

    // Disabled and enabled again: back on its pass, not started twice.
    late->SetEnabled(false);
    engine.RunFor(0.5);
    EXPECT_EQ(late->lates, 30);
    EXPECT_EQ(engine.LateUpdatePassCount(), 0u);
    late->SetEnabled(true);
    engine.RunFor(0.5);
    EXPECT_EQ(late->lates, 60);
    EXPECT_EQ(late->starts, 1);
    EXPECT_EQ(engine.UpdatePassCount(), 2u);

    // A copy (of the values too) keeps what its class overrides.
    GameObject* copy = Instantiate(late->gameObject());
    engine.RunFor(0.5);
    // The copy took over the value 60 and then ran 30 frames of its own.
    EXPECT_EQ(copy->GetComponent<LateOnly>()->lates, 90);
    EXPECT_EQ(late->lates, 90);
    EXPECT_EQ(engine.UpdatePassCount(), 2u);
    EXPECT_EQ(engine.LateUpdatePassCount(), 2u);
}

}  // namespace
