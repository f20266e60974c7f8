/*
 * Checks how animator states, their events and triggers behave over game time, along with the
 * simpler clip player and the microsecond rounding. The animator tests share a fixture that logs
 * each completion as name@tenths, and several add listeners that log events into the same list, so
 * one comparison covers both timing and order. Time moves only when a test calls RunFor or Step,
 * mostly in steps of a tenth of a second. Tests reset the start time and the list between phases
 * so that the expected numbers stay small.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlaybackTime.h"

using namespace engine;

namespace {

constexpr double kStep = 0.1;  // whole tenths keep the expected times exact

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        animator->AddState("Idle", 1, true);
        animator->AddState("Win", 0.5f, false, "Idle");
        animator->AddState("Bonus", 0.3f);
        animator->AddState("Spin", 1, true);
        // Completions are logged for every test in this fixture, so an empty notes list also means
        // that no state has completed.
        animator->onStateComplete.Add(
            animator, [this](const std::string& s) { notes.push_back(s + "@" + Now()); });
    }

    // Game time since the test began, in tenths.
    std::string Now() const { return std::to_string(std::lround((Time::time() - start) / kStep)); }

    // The engine comes first because the initializers below it create objects and read the game
    // clock.
    Engine engine{EngineOptions{1, 1'700'000'000'000}};
    GameObject* reels = GameObject::Create("Reels", GameObject::Create("Slot"));
    Animator* animator = reels->AddComponent<Animator>();
    // Now() counts from here. A test that sets it again restarts the count, and rounding to whole
    // tenths absorbs the small error of summed steps.
    double start = Time::time();
    std::vector<std::string> notes;
};

using Notes = std::vector<std::string>;

TEST_F(AnimatorTest, StateThatDoesNotLoopCompletesOnceAfterItsLength) {
    struct Case {
        const char* state;
        float speed;
        int tenthsToComplete;  // < 0: never
        const char* after;     // the state once it is over
        float normalizedAfter;
    };
    // Each case covers 1.5 s in all. Win at double speed is over after 0.25 s, seen at 0.3 s; Idle
    // then starts from zero and runs 1.2 s * 2 = 2.4 lengths. Bonus has no next state and reaches
    // 1.5 / 0.3 = 5.0, so normalized time is neither capped nor wrapped.
    const Case cases[] = {
        {"Win", 1, 5, "Idle", 1.0f},     // moves on to its next state, 1 s into it
        {"Win", 2, 3, "Idle", 2.4f},     // 0.25 s, seen at the frame after
        {"Bonus", 1, 3, "Bonus", 5.0f},  // stays, time running on past its end
        {"Spin", 1, -1, "Spin", 1.5f},   // loops never complete
    };
    EXPECT_EQ(animator->currentState(), "Idle");  // the entry state
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " x" + std::to_string(c.speed));
        notes.clear();
        animator->speed = c.speed;
        animator->Play(c.state);
        start = Time::time();
        if (c.tenthsToComplete > 0) {
            // Stops one frame before the expected completion, so that the single step after it
            // pins the exact frame.
            engine.RunFor((c.tenthsToComplete - 1) * kStep, kStep);
            EXPECT_TRUE(notes.empty());
            EXPECT_EQ(animator->currentState(), c.state);
            engine.Step(kStep);
            EXPECT_EQ(notes,
                      Notes{std::string(c.state) + "@" + std::to_string(c.tenthsToComplete)});
        }
        // Runs out the remainder of the 1.5 s; a second completion would show up in the count
        // below.
        engine.RunFor(1.5 - (c.tenthsToComplete > 0 ? c.tenthsToComplete * kStep : 0), kStep);
        EXPECT_EQ(notes.size(), c.tenthsToComplete > 0 ? 1u : 0u);
        EXPECT_EQ(animator->currentState(), c.after);
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, c.normalizedAfter,
                    1e-5);
    }
}

TEST_F(AnimatorTest, EventsFireAtTheirKeyTimesInOrder) {
    animator->AddEvent("Win", 0.0f, "begin");
    animator->AddEvent("Win", 0.5f, "end");
    // Added after the event at 0.5 s but expected before it: key times decide the order. 0.25 s
    // falls between frames and is seen at the third one.
    animator->AddEvent("Win", 0.25f, [this] { notes.push_back("quarter@" + Now()); });
    animator->AddEvent("Spin", 0.5f, [this] { notes.push_back("spin@" + Now()); });
    animator->onAnimationEvent.Add(
        animator, [this](const std::string& name) { notes.push_back(name + "@" + Now()); });
    animator->Play("Win");
    engine.RunFor(1, kStep);
    // An event at time 0 waits for the first frame, and an event at the very end still comes
    // before the completion in that frame.
    EXPECT_EQ(notes, (Notes{"begin@1", "quarter@3", "end@5", "Win@5"}));

    // A looping state's event comes back each loop, and at most once in one long frame.
    notes.clear();
    start = Time::time();
    animator->Play("Spin");
    engine.RunFor(3, kStep);
    EXPECT_EQ(notes, (Notes{"spin@5", "spin@15", "spin@25"}));
    // Takes the state from 3.0 s to 5.6 s, past 3.5, 4.5 and 5.5, yet only one note is added to
    // the three.
    engine.Step(2.6);
    EXPECT_EQ(notes.size(), 4u);

    // A callback that plays another state ends the old one's events and completion.
    notes.clear();
    start = Time::time();
    // Win's begin and this event both fall in the first frame. Bonus then runs its 0.3 s from
    // there and completes at 4, while Win's later events and its completion never arrive.
    animator->AddEvent("Win", 0.1f, [this] { animator->Play("Bonus"); });
    animator->Play("Win");
    engine.RunFor(1, kStep);
    EXPECT_EQ(notes, (Notes{"begin@1", "Bonus@4"}));
}

TEST_F(AnimatorTest, TriggerPlaysItsStateAndUnknownNamesChangeNothing) {
    animator->AddTrigger("BigWin", "Win");
    struct Case {
        const char* trigger;
        const char* state;
    };
    // A trigger needs no AddTrigger when it bears a state's name; BigWin is the one mapped to a
    // state of another name.
    const Case cases[] = {{"Win", "Win"}, {"BigWin", "Win"}, {"Spin", "Spin"}};
    for (const Case& c : cases) {
        animator->Play("Idle");
        engine.RunFor(0.2, kStep);
        animator->SetTrigger(c.trigger);
        // Checked without a step in between: SetTrigger switches the state at once and starts it
        // from zero.
        EXPECT_EQ(animator->currentState(), c.state) << c.trigger;
        EXPECT_EQ(animator->normalizedTime(), 0) << c.trigger;
    }

    engine.RunFor(0.2, kStep);
    LogCapture log;
    animator->SetTrigger("Nope");
    animator->Play("Missing");
    EXPECT_TRUE(log.Contains("no state for trigger Nope"));
    EXPECT_TRUE(log.Contains("no state Missing"));
    EXPECT_EQ(animator->currentState(), "Spin");
    // Spin had run 0.2 s of its 1 s before the two failed calls; they must neither restart it nor
    // move it.
    EXPECT_NEAR(animator->normalizedTime(), 0.2f, 1e-5);

    animator->SetBool("spinning", true);
    animator->SetFloat("speed", 1.5f);
    animator->SetInteger("lines", 20);
    EXPECT_TRUE(animator->GetBool("spinning"));
    EXPECT_EQ(animator->GetFloat("speed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("lines"), 20);
    EXPECT_FALSE(animator->GetBool("unset"));
}

// Each way of switching off must freeze the state rather than reset it or let it catch up. Win
// stops at 0.2 s of 0.5 s, which is 0.4, stays there for 5 s, and completes 0.3 s after being
// switched on again. Each pass ends switched on, so the next one starts from a running animator.
TEST_F(AnimatorTest, InactiveObjectOrDisabledAnimatorStandsStill) {
    enum class Off { Object, Parent, Component };
    for (Off off : {Off::Object, Off::Parent, Off::Component}) {
        SCOPED_TRACE(int(off));
        auto set = [&](bool on) {
            if (off == Off::Object) reels->SetActive(on);
            if (off == Off::Parent) reels->parent()->SetActive(on);
            if (off == Off::Component) animator->SetEnabled(on);
        };
        notes.clear();
        animator->Play("Win");
        engine.RunFor(0.2, kStep);
        set(false);
        engine.RunFor(5, kStep);
        EXPECT_TRUE(notes.empty());
        EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-5);
        set(true);
        start = Time::time();
        engine.RunFor(0.3, kStep);
        EXPECT_EQ(notes, Notes{"Win@3"});
    }
}

TEST_F(AnimatorTest, CopyStartsAtEntryAndDestroyedAnimatorFiresNoMore) {
    animator->Play("Spin");
    // Copied while the original is in Spin: the copy takes over the states but not the current
    // one.
    auto* copy = Instantiate(animator, reels->parent());
    EXPECT_EQ(copy->currentState(), "Idle");
    EXPECT_TRUE(copy->HasState("Win"));

    // Destroys the object from inside its own event callback, 0.3 s before Win would complete; an
    // empty list shows that no completion follows.
    animator->AddEvent("Win", 0.2f, [this] { Destroy(reels); });
    animator->Play("Win");
    engine.RunFor(1, kStep);
    EXPECT_TRUE(notes.empty());
}

TEST(AnimationTest, ClipPlaysForItsLengthAndLoopsKeepGoing) {
    Engine engine;
    auto* player = GameObject::Create("Door")->AddComponent<Animation>();
    player->AddClip("Open", 0.5f);
    player->AddClip("Glow", 1, true);
    // Open was added first and is the clip that Play without a name starts.
    EXPECT_EQ(player->clip(), "Open");
    EXPECT_TRUE(player->Play());
    engine.RunFor(0.4, kStep);
    EXPECT_TRUE(player->IsPlaying("Open"));
    // 0.4 s of 0.5 s have been played. The 3 s spent inactive must not count, so the clip is still
    // playing afterwards and one more tenth finishes it.
    player->gameObject()->SetActive(false);
    engine.RunFor(3, kStep);
    player->gameObject()->SetActive(true);
    EXPECT_TRUE(player->isPlaying());
    engine.Step(kStep);
    EXPECT_FALSE(player->isPlaying());

    EXPECT_TRUE(player->Play("Glow"));
    engine.RunFor(3, kStep);
    EXPECT_TRUE(player->IsPlaying("Glow"));
    LogCapture log;
    // An unknown clip makes Play return false and leaves the running clip alone.
    EXPECT_FALSE(player->Play("Shut"));
    EXPECT_TRUE(player->IsPlaying("Glow"));
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace

// A looping state's events at its start and at its end both come back at each lap's end, in
// the order they were added among equal times, however long the frames and however many laps
// have passed.
TEST_F(AnimatorTest, LoopingEventsAtALapsEdgesFireOncePerLap) {
    // Added before start, yet start@10 is expected ahead of end@10: where both fall on the same
    // lap edge, the one with the earlier key time comes first.
    animator->AddEvent("Spin", 1.0f, "end");
    animator->AddEvent("Spin", 0.0f, "start");
    animator->AddEvent("Spin", 0.5f, "half");
    animator->onAnimationEvent.Add(
        animator, [this](const std::string& name) { notes.push_back(name + "@" + Now()); });
    animator->Play("Spin");
    engine.RunFor(2, kStep);
    EXPECT_EQ(notes,
              (Notes{"start@1", "half@5", "start@10", "end@10", "half@15", "start@20", "end@20"}));
    notes.clear();
    // Halves fall at 2.5 to 99.5 s, which is 98, and starts and ends at 3 to 99 s, which is 97
    // each: 292 notes in total.
    engine.RunFor(97.8, kStep);             // to 99.8 s
    EXPECT_EQ(notes.size(), 98u + 2 * 97);  // halves from 2.5 s, starts and ends from 3 s
    notes.clear();
    start = Time::time();  // 99.8 s into the state
    engine.Step(0.3);      // (99.8, 100.1]: the lap's end
    engine.Step(0.5);      // (100.1, 100.6]: its half
    // The window holds two laps' worth of events, but each fires once. They come in the order of
    // their first times: start and end at 101 s, then half at 101.5 s.
    engine.Step(2.0);      // (100.6, 102.6]: the first time of each in the window
    EXPECT_EQ(notes, (Notes{"start@3", "end@3", "half@8", "start@28", "end@28", "half@28"}));
}

TEST_F(AnimatorTest, AnEventPastAStateMadeShorterStillFiresEveryLap) {
    animator->AddEvent("Spin", 0.75f, "late");
    // Adding a state under an existing name changes its length and keeps its events.
    animator->AddState("Spin", 0.5f, true);  // the event now lies past the state's length
    animator->onAnimationEvent.Add(
        animator, [this](const std::string& name) { notes.push_back(name + "@" + Now()); });
    animator->Play("Spin");
    engine.RunFor(2, kStep);
    // The first firing is at the key time itself, 0.75 s, and not at 0.25 s; after that it repeats
    // every 0.5 s, at 1.25 and 1.75 s, each seen at the next frame.
    EXPECT_EQ(notes, (Notes{"late@8", "late@13", "late@18"}));
}

TEST(PlaybackTimeTest, RoundingToMicrosecondsIsLlround) {
    // Halves must round away from zero, so 2.5 gives 3 and -0.5 gives -1. The value just below 0.5
    // must give 0, though adding 0.5 to it in double arithmetic already yields 1. The large values
    // lie where a double has few or no bits left for a fraction.
    const double values[] = {0,
                             0.4,
                             0.5,
                             0.49999999999999994,
                             1.5,
                             2.5,
                             -0.5,
                             -1.5,
                             -2.4,
                             16666.666666666668,
                             1e15,
                             3.2e13 + 0.5,
                             4503599627370495.5,
                             9007199254740993.0,
                             -7.5e12 - 0.5};
    for (double v : values) {
        // Twenty digits let a failure message tell 0.49999999999999994 from 0.5.
        SCOPED_TRACE(testing::Message() << std::setprecision(20) << v);
        EXPECT_EQ(RoundToUs(v), std::llround(v));
    }
}
