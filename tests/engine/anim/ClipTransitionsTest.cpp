// Bool-driven transitions of the animator, as a reel's spin clips use them, and the path
// tweens a belt item rides: the path paused alone, and a belt time of 0 or less.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"

using namespace engine;

namespace {

constexpr double kStep = 0.05;

TEST(ClipTransitions, ABoolLeavesItsStateAndTheStopClipsEventsFireBeforeItIsIdle) {
    Engine engine{EngineOptions{1, 1'700'000'000'000}};
    auto* reel = GameObject::Create("Reel");
    auto* anim = reel->AddComponent<Animator>();
    anim->AddState("Idle", 1, true);
    // The last argument names the state that follows when a one-shot clip ends: SpinStart leads to
    // Spinning and SpinStop to Idle, with no bool involved.
    anim->AddState("SpinStart", 0.2f, false, "Spinning");
    anim->AddState("Spinning", 0.3f, true);
    anim->AddState("SpinStop", 0.6f, false, "Idle");
    anim->AddEvent("SpinStart", 0, std::string("SetBlurIcons"));
    anim->AddEvent("SpinStop", 0.2f, std::string("ChooseWinOrLose"));
    anim->AddEvent("SpinStop", 0.4f, std::string("SetNormalIcons"));
    anim->AddTransition("Idle", "SpinStart", "isSpinning", true);
    // Covers a stop that comes while the start clip still plays; this test stops later, from
    // Spinning.
    anim->AddTransition("SpinStart", "SpinStop", "isSpinning", false);
    anim->AddTransition("Spinning", "SpinStop", "isSpinning", false);
    // Clip lengths and event times are halved in game time: SpinStart takes 0.1 s and SpinStop 0.3
    // s.
    anim->speed = 2;
    std::vector<std::string> events;
    anim->onAnimationEvent.Add(anim, [&](const std::string& e) { events.push_back(e); });

    engine.RunFor(0.5, kStep);
    EXPECT_EQ(anim->currentState(), "Idle");  // unset bools read false: nothing moves
    anim->SetBool("isSpinning", true);
    // SetBool takes the transition at once; no frame runs between the call and this check.
    EXPECT_EQ(anim->currentState(), "SpinStart");
    engine.RunFor(0.5, kStep);
    EXPECT_EQ(anim->currentState(), "Spinning");
    EXPECT_EQ(events, std::vector<std::string>{"SetBlurIcons"});
    anim->SetBool("isSpinning", false);
    EXPECT_EQ(anim->currentState(), "SpinStop");
    // At speed 2 the decision comes 0.1 s into the stop, the standing pictures at 0.2 s.
    engine.RunFor(0.25, kStep);
    EXPECT_EQ(events,
              (std::vector<std::string>{"SetBlurIcons", "ChooseWinOrLose", "SetNormalIcons"}));
    // 0.45 s since the stop began, past its 0.3 s, so the clip has handed over to Idle.
    engine.RunFor(0.2, kStep);
    EXPECT_EQ(anim->currentState(), "Idle");
    // Setting the same value again starts nothing.
    anim->SetBool("isSpinning", false);
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST(ClipTransitions, APausedPathHoldsWhileTheItemsOtherTweensRunOn) {
    Engine e;
    auto* item = GameObject::Create("Item");
    Transform* t = item->transform();
    TweenHandle path =
        Tween::Path(t, {{10, 0, 0}, {10, 10, 0}}, 2).SetEase(Ease::Linear).SetId("move1");
    Tween::Scale(t, 2.0f, 2).SetEase(Ease::Linear).SetId("scl1");
    e.RunFor(0.5);
    path.Pause();
    // A copy taken after the pause, so a later move of the transform shows up as a difference.
    const Vec3 held = t->localPosition;
    e.RunFor(1);
    EXPECT_EQ(t->localPosition, held);
    // The scale tween has run 1.5 s of its 2 s from 1 to 2: 1 + 1.5 / 2 = 1.75.
    EXPECT_NEAR(t->localScale.x, 1.75f, 1e-3f);
    // A paused tween still counts as tweening under its id.
    EXPECT_TRUE(Tween::IsTweening("move1"));
    path.Play();
    // The path had used 0.5 s before the pause, so these 1.5 s complete its 2 s; paused time does
    // not count.
    e.RunFor(1.5);
    EXPECT_EQ(t->localPosition, Vec3(10, 10, 0));
}

TEST(ClipTransitions, APathOfNoTimeOrLessEndsAtOnceAtItsLastPoint) {
    for (float duration : {0.0f, -0.3f}) {
        SCOPED_TRACE(duration);
        Engine e;
        auto* item = GameObject::Create("Item");
        bool done = false;
        Tween::Path(item->transform(), {{5, 0, 0}, {5, 5, 0}}, duration)
            .SetEase(Ease::Linear)
            .OnComplete([&] { done = true; });
        // A single frame is enough both to reach the last point and to report completion.
        e.Step(1.0 / 60);
        EXPECT_TRUE(done);
        EXPECT_EQ(item->transform()->localPosition, Vec3(5, 5, 0));
    }
}

}  // namespace
