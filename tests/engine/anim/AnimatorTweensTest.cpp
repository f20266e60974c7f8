/*
 * Checks that Tween::PlayStateAt puts an Animator into a state, moves its normalized time to the
 * end value over the given duration, and ends with the Animator's object or never starts without
 * one. Both tests hold a completion flag and run the engine past the tween's end.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorTweens.h"

using namespace engine;

namespace {

TEST(AnimatorTweens, AStateIsPlayedAtATimeThatMovesToItsEnd) {
    Engine engine{EngineOptions{1, 1'700'000'000'000}};
    auto* go = GameObject::Create("Fighter");
    auto* animator = go->AddComponent<Animator>();
    animator->AddState("Idle", 1, true);
    animator->AddState("DownLeft", 1);
    animator->speed = 0;  // the pose holds where it is put
    bool done = false;
    Tween::PlayStateAt(animator, "DownLeft", 0, 0.8f, 0.1f).OnComplete([&] { done = true; });
    // Half of the 0.1 s tween has run, so the pose must be under way; the wide bounds below leave
    // room for the shape of the ease.
    engine.RunFor(0.05);
    EXPECT_EQ(animator->currentState(), "DownLeft");
    EXPECT_GT(animator->normalizedTime(), 0.1f);
    EXPECT_LT(animator->normalizedTime(), 0.7f);
    EXPECT_FALSE(done);
    engine.RunFor(0.1);
    EXPECT_TRUE(done);
    EXPECT_NEAR(animator->normalizedTime(), 0.8f, 1e-4);
    // At speed 0 nothing carries the pose past 0.8 once the tween has let go.
    engine.RunFor(1);
    EXPECT_NEAR(animator->normalizedTime(), 0.8f, 1e-4);
}

TEST(AnimatorTweens, TheTweenEndsWithItsAnimator) {
    Engine engine{EngineOptions{1, 1'700'000'000'000}};
    auto* go = GameObject::Create("Fighter");
    auto* animator = go->AddComponent<Animator>();
    animator->AddState("DownRight", 1);
    bool done = false;
    Tween::PlayStateAt(animator, "DownRight", 0, 1, 0.5f).OnComplete([&] { done = true; });
    engine.RunFor(0.1);
    Destroy(go);
    engine.RunFor(1);
    EXPECT_FALSE(done);
    // Without an animator the returned handle is simply inactive.
    EXPECT_FALSE(Tween::PlayStateAt(nullptr, "DownRight", 0, 1, 0.5f).IsActive());
}

}  // namespace
