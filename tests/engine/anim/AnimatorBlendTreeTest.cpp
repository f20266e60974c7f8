/*
 * Checks that a blend tree state plays one clip picked by a float parameter, and that the events
 * and the length follow that clip. The fixture builds an animator with a looping Idle and a
 * three-clip tree, and its listeners write events and completions into two lists. The tests set
 * Blend, call Play, advance game time through the engine and compare the lists with what the
 * picked clip should have raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"

using namespace engine;

namespace {

constexpr const char* kTree = "Base Layer.Blend Tree";

class AnimatorBlendTree : public ::testing::Test {
  protected:
    void SetUp() override {
        animator->AddState("Idle", 1, true);
        animator->AddBlendTree(kTree, "Blend",
                               {{"Stop0", 0, 1.0f}, {"Stop1", 1, 1.5f}, {"Stop2", 2, 2.0f}});
        for (int i = 0; i < 3; ++i) {
            const std::string clip = "Stop" + std::to_string(i);
            animator->AddClipEvent(kTree, clip, 10.0f, "FinishGame", i);  // clamped to the end
        }
        animator->AddEvent(kTree, 0.5f, "Half");  // in every clip
        animator->onAnimationIntEvent.Add(animator, [this](const std::string& name, int i) {
            stops.push_back(name + std::to_string(i));
        });
        animator->onAnimationEvent.Add(animator,
                                       [this](const std::string& name) { stops.push_back(name); });
        animator->onStateComplete.Add(animator,
                                      [this](const std::string& s) { completed.push_back(s); });
    }

    // Members are built in declaration order, so the engine exists before the object and the
    // animator are created, and it is destroyed last.
    Engine engine{EngineOptions{1, 1'700'000'000'000}};
    GameObject* wheel = GameObject::Create("Wheel");
    Animator* animator = wheel->AddComponent<Animator>();
    // Named and integer events share stops, so one comparison also checks their order; an integer
    // event is stored as name plus number, such as FinishGame1.
    std::vector<std::string> stops, completed;
};

TEST_F(AnimatorBlendTree, TheParameterPicksTheClipWhoseEndEventCarriesItsIndex) {
    const struct Case {
        float blend;
        const char* clip;
        int index;
        float length;
    } cases[] = {
        {0, "Stop0", 0, 1.0f},    {1, "Stop1", 1, 1.5f},
        {1.4f, "Stop1", 1, 1.5f}, {1.5f, "Stop1", 1, 1.5f},  // a tie takes the lower threshold
        {7, "Stop2", 2, 2.0f},    {-3, "Stop0", 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blend);
        stops.clear();
        completed.clear();
        // Blend must be set before Play, which makes the choice. The nearest threshold wins: 1.4
        // gives Stop1, while 7 and -3 fall to the outermost clips.
        animator->SetFloat("Blend", c.blend);
        animator->Play(kTree, 0.065f);
        EXPECT_EQ(animator->currentState(), kTree);
        EXPECT_EQ(animator->currentClip(), c.clip);
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
        EXPECT_EQ(info.clip, c.clip);
        EXPECT_FLOAT_EQ(info.length, c.length);
        EXPECT_NEAR(info.normalizedTime, 0.065f, 1e-4);
        // From 6.5 % in, the end comes after the rest of the clip, not before.
        const double rest = c.length * (1 - 0.065);
        // For Stop1 the rest is 1.5 * 0.935 = 1.4025 s: this run ends 0.05 s short of it and the
        // next 0.1 s crosses it. The play starts at most 0.13 s in, so Half at 0.5 s still lies
        // ahead.
        engine.RunFor(rest - 0.05, 0.01);
        EXPECT_EQ(stops, std::vector<std::string>{"Half"});
        EXPECT_TRUE(completed.empty());
        engine.RunFor(0.1, 0.01);
        EXPECT_EQ(stops,
                  (std::vector<std::string>{"Half", "FinishGame" + std::to_string(c.index)}));
        EXPECT_EQ(completed, std::vector<std::string>{kTree});
        engine.RunFor(1, 0.01);  // raised once
        EXPECT_EQ(stops.size(), 2u);
    }
}

TEST_F(AnimatorBlendTree, ThePlayKeepsItsClipWhenTheParameterMovesAndACopyHasTheTree) {
    animator->SetFloat("Blend", 2);
    animator->Play(kTree);
    animator->SetFloat("Blend", 0);
    engine.RunFor(1.2, 0.01);  // Stop0 would have ended by now
    EXPECT_EQ(animator->currentClip(), "Stop2");
    EXPECT_TRUE(completed.empty());

    GameObject* copy = Instantiate(wheel);
    auto* copied = copy->GetComponent<Animator>();
    std::vector<int> copyStops;
    copied->onAnimationIntEvent.Add(copied,
                                    [&](const std::string&, int i) { copyStops.push_back(i); });
    EXPECT_EQ(copied->currentState(), "Idle");  // a copy starts at the entry state
    EXPECT_EQ(copied->currentClip(), "Idle");
    copied->SetFloat("Blend", 1);
    copied->Play(kTree);
    // 1.6 s outlasts Stop1's 1.5 s, so the copy must have raised its end event, carrying index 1.
    engine.RunFor(1.6, 0.01);
    EXPECT_EQ(copyStops, std::vector<int>{1});
}

}  // namespace
