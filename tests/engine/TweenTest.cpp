/*
 * Drives the tween API through an engine with virtual time and checks the motion, the callbacks
 * and the lifetime of tweens. A test creates tweens on a target, advances time with RunFor or
 * Step, and reads the target back; Kill with true is the way to reach the end without stepping.
 * Many tests use linear easing so that the expected value follows from the elapsed time by hand.
 * The later ones stress the bookkeeping: look-up by id, target and owner, delays, pauses, and
 * handles whose tween has ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// The engine is declared first because the initialisers below it create a game object, and members
// are initialised in declaration order. A new fixture is built for each test, so no tween carries
// over.
class TweenTest : public ::testing::Test {
  protected:
    Engine e{EngineOptions{7, 1'700'000'000'000}};
    GameObject* go = GameObject::Create("Box");
    Transform* t = go->transform();
};

// A component with a property the engine does not know, bound the way Image alpha or a
// volume will be.
class Tint : public Behaviour {
  public:
    Color color{1, 1, 1, 1};
    float level = 0;
};

// Forty properties with a getter and setter pair each, as forty bindings would have.
class Levels : public Behaviour {
  public:
    // Zeroed on construction, which gives each tween in the binding test a start value of 0.
    float v[40]{};
};
// The index is a template argument, so each property has its own function while all forty getters
// share one pointer type. A binding told apart by type alone would mix the properties up.
template <int N>
float GetLevel(const Levels& l) {
    return l.v[N];
}
template <int N>
void SetLevel(Levels& l, float x) {
    l.v[N] = x;
}
// Expands the index pack into one lambda per property, giving a table where entry n tweens v[n].
// The index has to be known at compile time, so a run-time loop over n can only pick from such a
// table.
template <int... N>
auto LevelTweens(std::integer_sequence<int, N...>) {
    return std::vector<std::function<TweenHandle(Levels*, float)>>{[](Levels* l, float to) {
        return Tween::Property(l, to, 1, &GetLevel<N>, &SetLevel<N>).SetEase(Ease::Linear);
    }...};
}

class Waiter : public Behaviour {
  public:
    bool resumed = false;
    // The handle is taken by value, so the coroutine keeps its own copy across the suspension and
    // does not depend on the caller's variable.
    Routine Await(TweenHandle h) {
        co_await h.WaitForCompletion();
        resumed = true;
    }
};

TEST_F(TweenTest, KilledTweenFiresNoCompletionAndKillCompleteJumpsToTheEnd) {
    int completions = 0;
    auto h = Tween::MoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    e.RunFor(0.5);
    h.Kill();
    e.RunFor(2);
    EXPECT_EQ(completions, 0);
    // Linear motion covers 10 units in a second, about 0.17 per frame, so the tolerance of 0.2
    // allows for one frame either way. A plain Kill leaves the target where it was.
    EXPECT_NEAR(t->localPosition.x, 5, 0.2);
    EXPECT_FALSE(h.IsActive());

    auto g = Tween::MoveX(t, 20, 1).OnComplete([&] { ++completions; });
    e.RunFor(0.25);
    // With true the target jumps to 20 and the completion runs inside this call. The later RunFor
    // shows that it does not run a second time.
    g.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(t->localPosition.x, 20);
    e.RunFor(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tween::MoveX(t, 20, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    e.RunFor(0.25);
    EXPECT_EQ(t->localPosition.x, 0);  // untouched during the delay
    // Moving the target during the delay tells the two readings apart: half way from 10 to 20 is
    // 15, while a start value taken at creation would give 10.
    t->localPosition.x = 10;
    e.RunFor(0.75);  // half way through the tween
    EXPECT_NEAR(t->localPosition.x, 15, 0.01);
    e.RunFor(1);
    EXPECT_FLOAT_EQ(t->localPosition.x, 20);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    };
    // From 1 to 3: restart ends at the end, yoyo back at the start after an even count,
    // incremental one change further each loop.
    for (Case c : {Case{LoopType::Restart, 2, 3}, Case{LoopType::Yoyo, 2, 1},
                   Case{LoopType::Yoyo, 3, 3}, Case{LoopType::Incremental, 2, 5}}) {
        // Combines loop type and count into one number to tell the cases apart in a failure: type
        // value 1 with 3 loops shows as 13.
        SCOPED_TRACE(int(c.type) * 10 + c.loops);
        // Each case assumes a start at 1, and the previous one leaves the scale at its own end
        // value.
        t->localScale = Vec3::One();
        int steps = 0, completions = 0;
        auto h = Tween::ScaleX(t, 3, 0.5f)
                     .SetLoops(c.loops, c.type)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { ++completions; });
        e.RunFor(0.5 * c.loops);  // exactly the whole time in 1/60 s steps
        EXPECT_FALSE(h.IsActive());
        EXPECT_FLOAT_EQ(t->localScale.x, c.end);
        // The step callback runs at the end of every loop, the last included, whereas completion
        // runs once for the whole tween.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, SequenceRunsCallbacksInTimelineOrderAtAnyFrameRate) {
    // The steps go from fine to coarse; at 5.0 a single step covers the entire timeline, so order
    // must come from positions in the sequence and not from frames.
    for (double dt : {kFrame, 0.3, 5.0}) {
        SCOPED_TRACE(dt);
        std::vector<std::string> log;
        // The returned callback copies the text but refers to the log, so it stays valid after
        // note returns as long as the log does.
        auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
        t->localPosition = {};
        // The timeline is C from 0 to 0.1, the inserted callback at 0.25, A from 0 to 0.5, then
        // "after A" at 0.5. Join starts B together with the item appended last, so B runs from 0.5
        // to 1.0, and after the interval "end" falls at 1.2. B is relative: it adds 5 to the 10
        // that A left, which gives 15.
        Tween::Sequence(go)
            .Append(Tween::MoveX(t, 10, 0.5f).OnComplete(note("A done")))
            .AppendCallback(note("after A"))
            .Join(Tween::MoveX(t, 5, 0.5f)
                      .SetRelative()
                      .OnStart(note("B start"))
                      .OnComplete(note("B done")))
            .InsertCallback(0.25f, note("at 0.25"))
            .Insert(0, Tween::ScaleY(t, 2, 0.1f).OnComplete(note("C done")))
            .AppendInterval(0.2f)
            .AppendCallback(note("end"))
            .OnComplete(note("sequence done"));
        e.RunFor(1.5, dt);
        EXPECT_EQ(log, (std::vector<std::string>{"C done", "at 0.25", "A done", "after A",
                                                 "B start", "B done", "end", "sequence done"}));
        // B started from where A left x, however large the step.
        EXPECT_FLOAT_EQ(t->localPosition.x, 15);
    }
}

TEST_F(TweenTest, SequenceLoopsRewindOrPlayBack) {
    int calls = 0;
    Tween::Sequence(go)
        .Append(Tween::MoveX(t, 10, 0.5f))
        .Append(Tween::MoveY(t, 10, 0.5f))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3);
    // One loop lasts 1 s. At 1.25 the move along y belongs to the later half of the loop, so it
    // must have been rewound and not yet begun again.
    e.RunFor(1.25);  // a quarter into the second loop: y back at its start
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(t->localPosition.y, 0);
    e.RunFor(2);
    EXPECT_EQ(calls, 3);
    // The final loop is not rewound after it ends, so both axes rest at their end values.
    EXPECT_EQ(t->localPosition, Vec3(10, 10, 0));

    t->localPosition = {};
    // The second yoyo loop plays the sequence backwards, taking x from 10 to 0 over the same 0.5
    // s.
    Tween::Sequence(go).Append(Tween::MoveX(t, 10, 0.5f)).SetLoops(2, LoopType::Yoyo);
    e.RunFor(0.5);
    EXPECT_FLOAT_EQ(t->localPosition.x, 10);
    e.RunFor(0.5);
    EXPECT_FLOAT_EQ(t->localPosition.x, 0);
}

TEST_F(TweenTest, NestedSequencesLoopWithTheirCallbacks) {
    std::vector<std::string> log;
    auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
    auto inner = Tween::Sequence(go)
                     .AppendCallback(note("in"))
                     .Append(Tween::MoveX(t, 10, 0.5f).SetEase(Ease::Linear).OnComplete(note("x")))
                     .AppendCallback(note("out"));
    // The inner sequence becomes a child of the outer one, whose loop of 0.5 s has to rewind it
    // and run its callbacks again.
    Tween::Sequence(go)
        .AppendCallback(note("loop"))
        .Append(inner)
        .SetLoops(2)
        .OnComplete(note("done"));
    e.RunFor(0.75);  // half way through the second loop, moved back to the start first
    EXPECT_NEAR(t->localPosition.x, 5, 0.01f);
    e.RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"loop", "in", "x", "out", "loop", "in", "x", "out",
                                             "done"}));
    // Neither the children nor the inner sequence may stay behind once the outer sequence is done.
    EXPECT_EQ(e.tweens().Count(), 0u);
}

TEST_F(TweenTest, CompletingASequenceRunsTheRestInOrder) {
    std::vector<std::string> log;
    auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
    auto s = Tween::Sequence(go)
                 .Append(Tween::MoveX(t, 10, 1))
                 .AppendCallback(note("a"))
                 .Append(Tween::MoveY(t, 5, 1).OnComplete(note("y")))
                 .AppendCallback(note("b"))
                 .OnComplete(note("done"));
    e.RunFor(0.3);
    // At 0.3 s the first move is unfinished and the second has not begun. Completing brings each
    // to its end in timeline order, with the callbacks run at their places in between.
    s.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "y", "b", "done"}));
    EXPECT_EQ(t->localPosition, Vec3(10, 5, 0));

    // From inside one of its own callbacks: the callbacks after it still run, once each.
    log.clear();
    // Declared on its own so that the callback can capture it by reference. The callback runs
    // during RunFor, by which time the handle has been assigned.
    SequenceHandle self;
    self = Tween::Sequence(go)
               .AppendCallback([&] {
                   log.push_back("first");
                   self.Kill(true);
               })
               .AppendCallback(note("same time"))
               .AppendInterval(1)
               .AppendCallback(note("later"))
               .OnComplete(note("done"));
    e.RunFor(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "same time", "later", "done"}));
}

TEST_F(TweenTest, FromAndRelativeReadTheStartValueToo) {
    t->localScale = Vec3(2, 2, 2);
    // From turns the tween round: it starts at the given 0 and ends at the scale the target had,
    // 2, so half way is 1.
    Tween::Scale(t, 0, 1).From().SetEase(Ease::Linear);
    e.RunFor(0.5);
    EXPECT_NEAR(t->localScale.x, 1, 0.01f);
    e.RunFor(0.5);
    EXPECT_EQ(t->localScale, Vec3(2, 2, 2));

    t->localPosition.y = 1;
    // The offset of 3 is added to the value found when the delay ends. With y changed to 2 in the
    // meantime the end is 5; reading it at creation would give 4.
    Tween::LocalMoveY(t, 3, 0.5f).SetRelative().SetDelay(0.5f);
    t->localPosition.y = 2;  // still before the start
    e.RunFor(1);
    EXPECT_FLOAT_EQ(t->localPosition.y, 5);
}

TEST_F(TweenTest, IdsMatchExactlyForIsTweeningAndKill) {
    GameObject* other = GameObject::Create("Other");
    struct Case {
        TweenId id;
        TweenId miss;
    };
    // Each case pairs an id with a near miss: another name, the same name without its object, the
    // same name with another object, or another object alone. Name and object must both agree for
    // a match.
    for (const Case& c : {Case{"spin", "spun"}, Case{{"spin", go}, "spin"},
                          Case{{"spin", go}, {"spin", other}}, Case{TweenId(go), {"", other}}}) {
        SCOPED_TRACE(c.id.name);
        int completions = 0;
        Tween::Scale(t, 2, 1).SetId(c.id).OnComplete([&] { ++completions; });
        EXPECT_TRUE(Tween::IsTweening(c.id));
        EXPECT_FALSE(Tween::IsTweening(c.miss));
        // Kill returns how many tweens it ended, so a miss reports 0 and leaves the tween running
        // for the check after the step.
        EXPECT_EQ(Tween::Kill(c.miss), 0);
        e.Step(kFrame);
        EXPECT_EQ(Tween::Kill(c.id), 1);
        EXPECT_FALSE(Tween::IsTweening(c.id));
        e.RunFor(2);
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(TweenTest, KillByTargetAndOwner) {
    GameObject* other = GameObject::Create("Other");
    auto mine = Tween::Scale(t, 2, 1);
    auto theirs = Tween::Scale(other->transform(), 2, 1);
    // Float is given an owner but works through a callback, so KillTarget cannot find it by a
    // transform. KillOwner(other) ends only this one, because the scale tween belongs to the
    // transform and not to its game object.
    auto owned = Tween::Float(other, 0, 1, 1, [](float) {});
    EXPECT_EQ(Tween::KillTarget(t), 1);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    EXPECT_EQ(Tween::KillOwner(other), 1);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_TRUE(theirs.IsActive());
}

TEST_F(TweenTest, LookUpsFollowChangedIdsAndOwnersAndKillInCreationOrder) {
    GameObject* other = GameObject::Create("Other");
    Tween::Scale(t, 2, 1);  // owned by its target
    EXPECT_EQ(Tween::KillOwner(t), 1);
    auto moved = Tween::Scale(t, 2, 1).SetId("x");
    // A second SetId replaces the first: the tween must leave the look-up for "x" as it enters the
    // one for "y". SetOwner below is held to the same rule.
    moved.SetId("y");
    EXPECT_FALSE(Tween::IsTweening("x"));
    EXPECT_TRUE(Tween::IsTweening("y"));
    moved.SetOwner(other);
    EXPECT_EQ(Tween::KillOwner(t), 0);
    EXPECT_EQ(Tween::KillOwner(other), 1);
    EXPECT_FALSE(Tween::IsTweening("y"));

    std::vector<int> completed;
    for (int i = 0; i < 3; ++i)
        Tween::Move(t, Vec3{1, 0, 0}, 1).OnComplete([&completed, i] { completed.push_back(i); });
    // Completing several tweens of one target at once runs their callbacks in the order the tweens
    // were made.
    EXPECT_EQ(Tween::KillTarget(t, true), 3);
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweenTest, TweensEndedAFewAtATimeLeaveTheRestReachable) {
    std::vector<GameObject*> targets;
    std::vector<TweenHandle> handles;
    for (int i = 0; i < 100; ++i) {
        targets.push_back(GameObject::Create("T"));
        handles.push_back(Tween::Move(targets.back()->transform(), Vec3{1, 0, 0}, 10)
                              .SetId(TweenId("move", targets.back())));
    }
    // A few end each frame, never half of them at once.
    for (int i = 0; i < 60; ++i) {
        handles[size_t(i)].Kill();
        e.Step(kFrame);
    }
    // Sixty of a hundred tweens have ended, one per frame, so removal has to keep the look-ups
    // correct without ever facing a large batch.
    EXPECT_EQ(e.tweens().Count(), 40u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(handles[size_t(i)].IsActive(), i >= 60) << i;
        EXPECT_EQ(Tween::IsTweening(TweenId("move", targets[size_t(i)])), i >= 60) << i;
    }
    EXPECT_EQ(Tween::KillTarget(targets[70]->transform()), 1);
    EXPECT_EQ(Tween::Kill(TweenId("move", targets[80])), 1);
    // The survivors last 10 s and have already run for 60 frames, so 11 more seconds let all of
    // them finish.
    e.RunFor(11);
    EXPECT_EQ(e.tweens().Count(), 0u);
}

TEST_F(TweenTest, TweenWhoseTargetOrOwnerIsDestroyedEndsQuietly) {
    std::vector<std::string> log;
    GameObject* owner = GameObject::Create("Owner");
    auto onTarget = Tween::Scale(t, 2, 1).OnComplete([&] { log.push_back("target"); });
    // Its delay of 10 s is far longer than the test runs, so it ends only because its target is
    // destroyed.
    auto delayed = Tween::Move(t, {5, 5}, 1).SetDelay(10).OnStart([&] { log.push_back("s"); });
    auto onOwner = Tween::Float(owner, 0, 1, 1, [&](float) { log.push_back("update"); });
    // This sequence has no owner of its own. It must end because the target of its child is
    // destroyed, and its final callback must not run.
    auto seq = Tween::SequenceGlobal()
                   .AppendInterval(0.2f)
                   .Append(Tween::ScaleY(t, 3, 1))
                   .AppendCallback([&] { log.push_back("sequence"); });
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Await(delayed));
    e.RunFor(0.25);
    Destroy(go);
    Destroy(owner);
    // The owner's float tween has logged updates during the first 0.25 s. Clearing here means that
    // anything found later was logged after the objects were destroyed.
    log.clear();
    e.RunFor(3);
    EXPECT_TRUE(log.empty());
    for (TweenHandle h : {onTarget, delayed, onOwner, TweenHandle(seq)}) EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(e.tweens().Count(), 0u);
    EXPECT_TRUE(waiter->resumed);  // at once, not when the delay would have ended
}

TEST_F(TweenTest, EaseSpotValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    for (Case c :
         {Case{Ease::OutBack, 0.5f, 1.0876975f}, Case{Ease::OutBounce, 0.5f, 0.765625f},
          Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::InOutCubic, 0.25f, 0.0625f},
          Case{Ease::InExpo, 0.5f, 0.03125f}, Case{Ease::InSine, 0.5f, 0.29289322f},
          Case{Ease::InBounce, 0.5f, 0.234375f}, Case{Ease::InOutBack, 0.25f, -0.0996818f},
          Case{Ease::OutElastic, 0.5f, 1.015625f}, Case{Ease::InOutElastic, 0.25f, 0.0119694f}}) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6f) << int(c.ease);
    }
    // Covers the enum from 0 to InOutBounce by value, so an ease placed after that one would need
    // the bound changed. Every curve must meet 0 and 1 at its ends, even those that overshoot
    // between them.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        EXPECT_NEAR(EaseValue(Ease(i), 0), 0, 1e-6f) << i;
        EXPECT_NEAR(EaseValue(Ease(i), 1), 1, 1e-6f) << i;
    }
    // By the back formula, 1 + 4 * (-0.5)^3 + 3 * (-0.5)^2 = 1 - 0.5 + 0.75 = 1.25.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 3, 0), 1.25f, 1e-6f);  // overshoot 3
}

TEST_F(TweenTest, PunchAndShakeSwingAndReturnToTheStart) {
    // The tween is made through a function so that the test can read the start value before the
    // motion begins.
    struct Case {
        const char* name;
        std::function<TweenHandle()> make;
        std::function<float()> read;
    };
    t->localPosition = {3, 4, 0};
    const std::vector<Case> cases = {
        {"punch scale", [&] { return Tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f); },
         [&] { return t->localScale.x; }},
        {"punch position", [&] { return Tween::PunchPosition(t, {0, 10, 0}, 0.8f, 5, 0.5f); },
         [&] { return t->localPosition.y; }},
        {"shake position", [&] { return Tween::ShakePosition(t, 0.6f, 10); },
         [&] { return t->localPosition.x; }},
        {"shake rotation", [&] { return Tween::ShakeRotation(t, 0.6f, 30); },
         [&] { return t->localEulerAngles.z; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float start = c.read();
        auto h = c.make();
        float widest = 0;
        // The limit of 600 frames, or 10 s, keeps a tween that never ends from hanging the test.
        for (int i = 0; i < 600 && h.IsActive(); ++i) {
            e.Step(kFrame);
            widest = std::max(widest, std::fabs(c.read() - start));
        }
        // The swing must exceed a tenth of the start value, or 0.1 when that is 0: for y starting
        // at 4 the threshold is 0.4. Without this check a tween that did nothing would pass the
        // return test below.
        EXPECT_GT(widest, 0.1f * std::fabs(start == 0 ? 1 : start));
        EXPECT_FLOAT_EQ(c.read(), start);
    }
    EXPECT_EQ(t->localPosition, Vec3(3, 4, 0));
}

TEST_F(TweenTest, ShakeIsSeededByTheEngineRandom) {
    auto run = [&](uint64_t seed) {
        // Seeding comes before the shake is created, so any draws made at creation or later come
        // from the chosen sequence.
        Random::Seed(seed);
        t->localPosition = {};
        Tween::ShakePosition(t, 1, 10);
        e.RunFor(0.3);
        return t->localPosition;
    };
    const Vec3 a = run(42);
    // The shake lasts 1 s and was read after 0.3. Running on lets it finish, so that it does not
    // write to the same position as the next one.
    e.RunFor(1);
    EXPECT_EQ(run(42), a);
    e.RunFor(1);
    EXPECT_NE(run(43), a);
}

TEST_F(TweenTest, JumpHopsAndEndsAtTheTarget) {
    // Height 4 with two hops in 1 s makes each hop 0.5 s long. The top of the first comes at 0.25
    // s, where x has covered a quarter of 10.
    Tween::Jump(t, {10, 0, 0}, 4, 2, 1).SetEase(Ease::Linear);
    e.RunFor(0.25);  // top of the first hop
    EXPECT_NEAR(t->localPosition.x, 2.5f, 0.01f);
    EXPECT_NEAR(t->localPosition.y, 4, 0.01f);
    e.RunFor(0.25);  // landed between hops
    EXPECT_NEAR(t->localPosition.y, 0, 0.01f);
    e.RunFor(0.5);
    EXPECT_EQ(t->localPosition, Vec3(10, 0, 0));
}

TEST_F(TweenTest, PathGoesThroughItsPointsAtConstantSpeed) {
    // The path is 20 units long and takes 2 s, so constant speed reaches the corner at 1 s and the
    // middle of the second leg at 1.5 s.
    Tween::Path(t, {{10, 0, 0}, {10, 10, 0}}, 2).SetEase(Ease::Linear);
    e.RunFor(1);
    EXPECT_NEAR(t->localPosition.x, 10, 1e-3f);
    EXPECT_NEAR(t->localPosition.y, 0, 1e-3f);
    e.RunFor(0.5);
    EXPECT_NEAR(t->localPosition.y, 5, 1e-3f);
    e.RunFor(0.5);
    EXPECT_EQ(t->localPosition, Vec3(10, 10, 0));

    t->localPosition = {};
    Tween::Path(t, {{5, 5, 0}, {10, 0, 0}}, 1, PathType::CatmullRom).SetEase(Ease::Linear);
    e.RunFor(0.25);
    // Half way to the first point at (5, 5), a straight line would have y equal to x; the curve
    // must lie above it.
    EXPECT_GT(t->localPosition.y - t->localPosition.x, 0.3f);  // bowed above the straight line
    e.RunFor(0.25);
    EXPECT_NEAR(t->localPosition.x, 5, 0.05f);  // through the middle point
    EXPECT_NEAR(t->localPosition.y, 5, 0.05f);
    e.RunFor(0.5);
    EXPECT_EQ(t->localPosition, Vec3(10, 0, 0));
}

TEST_F(TweenTest, BindingsReachRectTransformsAndComponentProperties) {
    GameObject* canvas = GameObject::CreateUI("Canvas");
    RectTransform* panel = GameObject::CreateUI("Panel", canvas)->rectTransform();
    Tween::AnchorPos(panel, {100, -50}, 0.5f);
    Tween::SizeDelta(panel, {300, 200}, 0.5f);
    Tween::Rotate(t, {0, 0, 10}, 0.5f);  // from 0: no spin the long way
    Tint* tint = go->AddComponent<Tint>();
    Tween::Property(
        tint, Color{0, 0, 0, 0}, 1, [](const Tint& c) { return c.color; },
        [](Tint& c, Color v) { c.color = v; })
        .SetEase(Ease::Linear);
    int counted = 0;
    Tween::To(
        go, [&] { return counted; }, [&](int v) { counted = v; }, 10, 1)
        .SetEase(Ease::Linear);
    // Binds the member through a template argument, with no getter or setter to write.
    Tween::Field<&Tint::level>(tint, 1.0f, 1).SetEase(Ease::Linear);
    Vec2 offset;
    // No owner is given, so nothing but its own end stops this tween. It refers to the local
    // offset, which outlives its 1 s.
    Tween::ToGlobal([&] { return offset; }, [&](Vec2 v) { offset = v; }, {4, 8}, 1);
    e.RunFor(0.5);
    EXPECT_EQ(panel->anchoredPosition, Vec2(100, -50));
    EXPECT_EQ(panel->sizeDelta, Vec2(300, 200));
    EXPECT_FLOAT_EQ(t->localEulerAngles.z, 10);
    EXPECT_NEAR(tint->color.a, 0.5f, 0.01f);
    EXPECT_NEAR(tint->level, 0.5f, 0.01f);
    EXPECT_EQ(counted, 5);
    e.RunFor(0.5);
    EXPECT_EQ(tint->color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(counted, 10);
    EXPECT_EQ(offset, Vec2(4, 8));
}

TEST_F(TweenTest, RotateTakesTheShortWayUnlessToldOtherwise) {
    t->localEulerAngles.z = 350;
    Tween::Rotate(t, {0, 0, 10}, 1).SetEase(Ease::Linear);
    e.RunFor(0.5);
    // The short way from 350 to 10 is 20 degrees forward, so half way is 360. The angle is stored
    // as it is and not wrapped to 0.
    EXPECT_NEAR(t->localEulerAngles.z, 360, 0.01f);
    e.RunFor(0.5);

    t->localEulerAngles.z = 0;
    // FastBeyond360 keeps both full turns, which the short way would reduce to no movement at all.
    Tween::LocalRotate(t, {0, 0, -720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    e.RunFor(0.5);
    EXPECT_NEAR(t->localEulerAngles.z, -360, 0.01f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    std::vector<std::string> log;
    auto victim = Tween::ScaleX(t, 5, 2).SetId("victim").OnComplete([&] { log.push_back("v"); });
    TweenHandle self;
    // Kills itself in its first update, while the engine is still processing it. A plain Kill
    // gives no completion, so "self" must not appear in the log.
    self = Tween::ScaleY(t, 5, 2).OnUpdate([&] { self.Kill(); }).OnComplete([&] {
        log.push_back("self");
    });
    TweenHandle chained;
    // Everything in this callback happens while tweens are being advanced: one that is still
    // running is killed, a second kill finds nothing, and a new call is created that must run
    // later.
    Tween::Float(go, 0, 1, 0.1f, [](float) {}).OnComplete([&] {
        Tween::Kill("victim");
        Tween::Kill("victim", true);  // already gone: no completion
        chained = Tween::DelayedCall(go, 0.1f, [&] { log.push_back("chained"); });
        log.push_back("first");
    });
    e.RunFor(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "chained"}));
    EXPECT_FALSE(victim.IsActive());
    // Handles to ended tweens stay safe, and do not reach tweens that reuse their slots.
    auto fresh = Tween::ScaleZ(t, 2, 1);
    for (TweenHandle old : {victim, self, chained}) {
        // If one of these handles reached the new tween, Kill(true) would complete it and the FAIL
        // callback would run. On an ended tween, setters and controls must do nothing.
        old.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); }).Kill(true);
        old.Pause();
    }
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(TweenTest, TweenStartsAtTheNextTweenPhaseAfterItIsCreated) {
    std::vector<float> seen;
    Tween::Float(go, 0, 1, 0.5f, [](float) {}).SetEase(Ease::Linear).OnComplete([&] {
        Tween::Float(go, 0, 1, 1, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    });
    e.RunFor(0.5);  // the first completes in the last of these steps
    // The second tween is created during the tween phase and must not be advanced in that same
    // phase.
    EXPECT_TRUE(seen.empty());
    e.Step(0.25);
    ASSERT_EQ(seen.size(), 1u);
    // The first step after creation counts in full: 0.25 s of a 1 s linear tween gives 0.25.
    EXPECT_FLOAT_EQ(seen[0], 0.25f);
}

TEST_F(TweenTest, DelayedCallAndWaitForCompletion) {
    auto* waiter = go->AddComponent<Waiter>();
    bool called = false;
    auto call = Tween::DelayedCall(go, 0.5f, [&] { called = true; });
    waiter->StartRoutine(waiter->Await(call));
    e.RunFor(0.45);
    EXPECT_FALSE(called);
    ASSERT_TRUE(e.RunUntil([&] { return called; }, 1));
    // The call runs in the tween phase, when the routine phase of that frame has already passed.
    EXPECT_FALSE(waiter->resumed);
    e.Step(kFrame);  // the routine resumes in the next routine phase
    EXPECT_TRUE(waiter->resumed);
}

// Delayed tweens wait out of the frame's walk and start by their delay, not by the order
// they were made; ones due in the same frame start in the order they were made.
TEST_F(TweenTest, DelayedTweensStartByTheirDelayOnTheirFrame) {
    struct Case {
        float delay;
        int frame;  // the first frame whose time reaches the delay
    };
    // The delays lie between frames, so rounding cannot shift the result: 0.505 s is 30.3 frames
    // and starts on frame 31, 0.105 s is 6.3 frames and starts on frame 7. The two equal delays
    // test the order of creation.
    const Case cases[] = {{0.505f, 31}, {0.105f, 7}, {0.305f, 19}, {0.105f, 7}, {0.0f, 1}};
    std::vector<std::pair<int, int>> started;  // case, frame
    int frame = 0;
    std::vector<GameObject*> targets;
    for (int c = 0; c < 5; ++c) {
        targets.push_back(GameObject::Create("T"));
        Tween::MoveX(targets.back()->transform(), 50, 0.1f)
            .SetEase(Ease::Linear)
            .SetDelay(cases[c].delay)
            .OnStart([&, c] { started.emplace_back(c, frame); });
    }
    // The start value is the one the target has when its delay ends.
    targets[0]->transform()->localPosition.x = 40;
    // The loop uses the outer variable because the start callbacks read it by reference to note
    // the current frame.
    for (frame = 1; frame <= 40; ++frame) e.Step(kFrame);
    const std::vector<std::pair<int, int>> expected = {{4, 1}, {1, 7}, {3, 7}, {2, 19}, {0, 31}};
    EXPECT_EQ(started, expected);
    // The last tween starts on frame 31 and needs 6 frames, so 40 are enough for all of them.
    for (GameObject* g : targets) EXPECT_FLOAT_EQ(g->transform()->localPosition.x, 50);
    auto probe = Tween::MoveX(targets[0]->transform(), 0, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    e.RunFor(1.0);  // half way
    // After the delay of 0.5 s the move from 50 to 0 is half done, which also shows that delays
    // still work once earlier ones have been used up.
    EXPECT_NEAR(targets[0]->transform()->localPosition.x, 25, 0.5);
    EXPECT_TRUE(probe.IsPlaying());
}

// A paused tween, during its delay or while running, picks up where it stopped once played.
TEST_F(TweenTest, PausedTweenResumedLaterStillRuns) {
    struct Case {
        float delay;
        double pauseAt;  // seconds after creation
    };
    // Pauses during the delay, during a tween without a delay, and 0.25 s into the motion after a
    // delay.
    for (const Case c : {Case{0.5f, 0.2}, Case{0.0f, 0.5}, Case{0.5f, 0.75}}) {
        GameObject* g = GameObject::Create("P");
        Transform* tr = g->transform();
        bool started = false, completed = false;
        auto h = Tween::MoveX(tr, 10, 1)
                     .SetEase(Ease::Linear)
                     .SetDelay(c.delay)
                     .OnStart([&] { started = true; })
                     .OnComplete([&] { completed = true; });
        e.RunFor(c.pauseAt);
        h.Pause();
        const bool startedBefore = started;
        const float x = tr->localPosition.x;
        // Longer than the delay and the tween together, so any progress made while paused would
        // show.
        e.RunFor(5);
        EXPECT_EQ(started, startedBefore) << c.pauseAt;
        EXPECT_FLOAT_EQ(tr->localPosition.x, x) << c.pauseAt;
        EXPECT_TRUE(h.IsActive());
        EXPECT_FALSE(h.IsPlaying());
        h.Play();
        // What was left of the delay and the tween, give or take a frame.
        const double left = c.delay + 1 - c.pauseAt;
        // For a delay of 0.5 and a pause at 0.2, 1.3 s remain. Two frames short of that the tween
        // must be unfinished, and one frame past it, after the next run, it must be complete.
        e.RunFor(left - 2 * kFrame);
        EXPECT_FALSE(completed) << c.pauseAt;
        e.RunFor(3 * kFrame);
        EXPECT_TRUE(started && completed) << c.pauseAt;
        EXPECT_FLOAT_EQ(tr->localPosition.x, 10);
        Destroy(g);
    }
}

// Slots of ended tweens are reused; a handle or id of an ended tween never reaches the
// tween that took its slot.
TEST_F(TweenTest, ReusedSlotsKeepHandlesAndIdsApart) {
    std::vector<TweenHandle> old;
    std::vector<GameObject*> targets;
    for (int i = 0; i < 8; ++i) targets.push_back(GameObject::Create("R"));
    for (int round = 0; round < 20; ++round) {
        std::vector<TweenHandle> now;
        for (int i = 0; i < 8; ++i) {
            auto h = Tween::Move(targets[size_t(i)]->transform(), Vec3{1, 1, 1}, 10);
            // Only even indexes get an id, so target 4 can be found by it and target 5 cannot,
            // although both have a running tween.
            if (i % 2 == 0) h.SetId(TweenId("round" + std::to_string(round), targets[size_t(i)]));
            now.push_back(h);
        }
        for (TweenHandle h : old) {
            EXPECT_FALSE(h.IsActive());
            // Killing last round's handles comes before the check on this round's tweens, which
            // would fail if a stale handle reached a reused slot.
            h.Kill();  // reaches nothing
        }
        for (TweenHandle h : now) EXPECT_TRUE(h.IsActive()) << round;
        if (round > 0) {
            const std::string before = "round" + std::to_string(round - 1);
            EXPECT_FALSE(Tween::IsTweening(TweenId(before, targets[0])));
            EXPECT_EQ(Tween::Kill(TweenId(before, targets[2])), 0);
        }
        EXPECT_TRUE(Tween::IsTweening(TweenId("round" + std::to_string(round), targets[4])));
        EXPECT_FALSE(Tween::IsTweening(TweenId("round" + std::to_string(round), targets[5])));
        EXPECT_EQ(e.tweens().Count(), 8u);
        for (TweenHandle h : now) h.Kill();
        // The old handles are kept on purpose while their slots become free for the next round.
        e.Step(kFrame);  // all of them ended: their slots free up
        old = now;
    }
    EXPECT_EQ(e.tweens().Count(), 0u);
}

TEST_F(TweenTest, EachPropertyBindingSetsItsOwnProperty) {
    Levels* levels[2] = {go->AddComponent<Levels>(), go->AddComponent<Levels>()};
    const auto make = LevelTweens(std::make_integer_sequence<int, 40>{});
    // Made out of order, on two components.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < 40; ++k) {
            // 17 and 40 share no factor, so this visits every index once in a scattered order: 0,
            // 17, 34, 11 and so on.
            const int n = (k * 17) % 40;
            // The end value identifies both property and component, for example 3 on the first and
            // 103 on the second, so a mixed-up binding shows as a wrong number.
            make[size_t(n)](levels[pass], float(n + 100 * pass));
        }
    e.RunFor(0.5);
    for (int pass = 0; pass < 2; ++pass)
        for (int n = 0; n < 40; ++n)
            EXPECT_NEAR(levels[pass]->v[n], (n + 100 * pass) * 0.5f, 0.01f) << n;
    e.RunFor(0.6);
    for (int pass = 0; pass < 2; ++pass)
        for (int n = 0; n < 40; ++n) EXPECT_EQ(levels[pass]->v[n], float(n + 100 * pass)) << n;
}

// Tweens killed at the head, middle and end of one target's list, some plain and some not,
// their slots reused before the next frame: the target still reaches exactly the rest.
TEST_F(TweenTest, KillsAnywhereInATargetsListLeaveTheRestReachable) {
    std::vector<int> completed;
    std::vector<TweenHandle> made;
    for (int i = 0; i < 9; ++i) {
        auto h = Tween::MoveX(t, float(i), 1);
        // Tweens 1, 4 and 7 get a callback and the others stay plain, so both kinds are among the
        // killed and the surviving.
        if (i % 3 == 1) h.OnComplete([&completed, i] { completed.push_back(i); });
        made.push_back(h);
    }
    auto seq = Tween::Sequence(go).Append(Tween::ScaleX(t, 2, 1));
    // Takes the first, the last and two neighbours in the middle, leaving 1, 2, 5, 6 and 7, the
    // five that KillTarget must find below.
    for (int i : {0, 4, 8, 3}) made[size_t(i)].Kill();
    GameObject* other = GameObject::Create("Other");
    // Created before the next step and on another target, so it must not turn up in the list of
    // the first one.
    auto reused = Tween::MoveY(other->transform(), 5, 1);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(made[size_t(i)].IsActive(), i % 4 != 0 && i != 3) << i;
    EXPECT_TRUE(reused.IsActive());
    EXPECT_TRUE(seq.IsActive());
    e.Step(kFrame);
    // The sequence's own tween is reached through the sequence only.
    EXPECT_EQ(Tween::KillTarget(t, true), 5);
    EXPECT_EQ(completed, (std::vector<int>{1, 7}));
    // The tweens complete in creation order and each writes x, so the last one, heading for 7,
    // decides the result. Tween 4 was killed earlier and adds nothing to the completions.
    EXPECT_FLOAT_EQ(t->localPosition.x, 7);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_TRUE(reused.IsActive());
    EXPECT_EQ(Tween::KillTarget(other->transform()), 1);
    e.RunFor(1.1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(t->localScale.x, 2);
    EXPECT_EQ(e.tweens().Count(), 0u);
}

// Killing a tween that waits out its delay: quietly, or at its end with its completion.
TEST_F(TweenTest, KillingADelayedTween) {
    for (bool complete : {false, true}) {
        GameObject* g = GameObject::Create("K");
        bool started = false, completed = false;
        auto h = Tween::MoveX(g->transform(), 7, 1)
                     .SetDelay(2)
                     .SetId("delayed")
                     .OnStart([&] { started = true; })
                     .OnComplete([&] { completed = true; });
        e.RunFor(0.5);
        EXPECT_TRUE(Tween::IsTweening("delayed"));
        EXPECT_EQ(Tween::Kill("delayed", complete), 1);
        EXPECT_FALSE(h.IsActive());
        // This passes the 3 s at which delay and motion would have ended, so a killed tween that
        // still ran would be noticed.
        e.RunFor(3);
        EXPECT_EQ(completed, complete);
        // Completing a tween that never began still fires its start callback, so the pair of
        // callbacks stays whole; a plain kill fires neither.
        EXPECT_EQ(started, complete);
        EXPECT_FLOAT_EQ(g->transform()->localPosition.x, complete ? 7.0f : 0.0f);
        Destroy(g);
    }
}

}  // namespace
