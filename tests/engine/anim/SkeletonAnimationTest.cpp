#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"

using namespace engine;

namespace {

constexpr double kStep = 0.1;  // whole tenths keep the expected times exact

using Notes = std::vector<std::string>;

class SkeletonAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        skeleton->clipLengths = {{"In", 0.5f}, {"Loop", 1.0f}, {"Out", 0.3f}};
        Record(skeleton);
    }

    // Every completion of s as "clip@tenths since start".
    void Record(SkeletonAnimation* s, std::string prefix = "") {
        s->state.Complete.Add(s, [this, prefix](TrackEntry entry) {
            notes.push_back(prefix + entry.animationName() + "@" + Now());
        });
    }

    std::string Now() const { return std::to_string(std::lround((Time::time() - start) / kStep)); }
    void Restart() {
        notes.clear();
        start = Time::time();
    }

    Engine engine{EngineOptions{1, 1'700'000'000'000}};
    GameObject* popup = GameObject::Create("Popup", GameObject::Create("Stage"));
    SkeletonAnimation* skeleton = popup->AddComponent<SkeletonAnimation>();
    double start = Time::time();
    Notes notes;
};

TEST_F(SkeletonAnimationTest, ClipCompletesAfterItsLengthTimesItsScales) {
    struct Case {
        const char* clip;
        bool loop;
        float skeletonScale, stateScale, entryScale;
        Notes within2s;
    };
    const Case cases[] = {
        {"In", false, 1, 1, 1, {"In@5"}},  // once, then it holds
        {"Loop", true, 1, 1, 1, {"Loop@10", "Loop@20"}},
        {"Glow", false, 1, 1, 1, {"Glow@10"}},  // no length in the content: the default
        {"In", false, 2, 1, 1, {"In@3"}},       // 0.25 s, seen at the frame after
        {"In", false, 1, 0.5f, 1, {"In@10"}},
        {"Out",
         true,
         1,
         1,
         2,
         {"Out@2", "Out@3", "Out@5", "Out@6", "Out@8", "Out@9", "Out@11", "Out@12", "Out@14",
          "Out@15", "Out@17", "Out@18", "Out@20"}},
        {"Loop", true, 0, 1, 1, {}},    // paused
        {"Loop", true, -1, -1, 1, {}},  // negative scales stand still, even two of them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " x" + std::to_string(c.skeletonScale) + " x" +
                     std::to_string(c.stateScale) + " x" + std::to_string(c.entryScale));
        Restart();
        skeleton->timeScale = c.skeletonScale;
        skeleton->state.timeScale = c.stateScale;
        TrackEntry entry = skeleton->state.SetAnimation(0, c.clip, c.loop);
        entry.SetTimeScale(c.entryScale);
        engine.RunFor(2, kStep);
        EXPECT_EQ(notes, c.within2s);
        EXPECT_EQ(skeleton->AnimationName(), c.clip);  // a finished one-shot stays current
        EXPECT_EQ(entry.isComplete(), !c.within2s.empty());
    }
}

TEST_F(SkeletonAnimationTest, PopupClipSequenceRunsOnCompletions) {
    // In once, Loop three times, Out once, each started by the last one's completion.
    int loopsLeft = 2;
    bool closed = false;
    skeleton->state.Complete.Add(popup, [&](TrackEntry entry) {
        const std::string clip = entry.animationName();
        if (clip == "In") skeleton->state.SetAnimation(0, "Loop", true);
        if (clip == "Loop" && loopsLeft-- == 0) skeleton->state.SetAnimation(0, "Out", false);
        if (clip == "Out") closed = true;
    });
    skeleton->state.ClearTracks();
    skeleton->state.SetAnimation(0, "In", false);
    EXPECT_TRUE(engine.RunUntil([&] { return closed; }, 10, kStep));
    EXPECT_EQ(notes, (Notes{"In@5", "Loop@15", "Loop@25", "Loop@35", "Out@38"}));
}

TEST_F(SkeletonAnimationTest, ReplacedOrClearedEntryCompletesNoMore) {
    TrackEntry in = skeleton->state.SetAnimation(0, "In", false);
    skeleton->state.SetAnimation(1, "Loop", true);
    engine.RunFor(0.3, kStep);
    TrackEntry out = skeleton->state.SetAnimation(0, "Out", false);
    EXPECT_FALSE(in);
    EXPECT_EQ(in.animationName(), "");
    EXPECT_EQ(skeleton->state.GetCurrent(0), out);
    engine.RunFor(1.7, kStep);
    EXPECT_EQ(notes, (Notes{"Out@6", "Loop@10", "Loop@20"}));  // the other track plays on

    Restart();
    skeleton->state.SetAnimation(0, "In", false);
    engine.RunFor(0.4, kStep);
    skeleton->state.ClearTrack(0);
    EXPECT_EQ(skeleton->AnimationName(), "");
    engine.RunFor(1, kStep);
    EXPECT_EQ(notes, Notes{"Loop@10"});

    // A handler that replaces the entry of another track stops that one's completion in the
    // same frame.
    Restart();
    skeleton->state.ClearTracks();
    skeleton->state.SetAnimation(0, "Out", false);
    skeleton->state.SetAnimation(1, "Out", false);
    skeleton->state.Complete.Add(popup, [&](TrackEntry entry) {
        if (entry.trackIndex() == 0) skeleton->state.SetAnimation(1, "In", false);
    });
    engine.RunFor(1, kStep);
    EXPECT_EQ(notes, (Notes{"Out@3", "In@8"}));
}

TEST_F(SkeletonAnimationTest, QueuedClipsStartWhereTheEntryBeforeEnds) {
    struct Case {
        const char* first;
        bool firstLoops;
        double playedBeforeAdd;
        float delay;
        Notes within2s;
    };
    const Case cases[] = {
        {"In", false, 0, 0, {"In@5", "Out@8"}},          // after a one-shot's end
        {"Loop", true, 0.3, 0, {"Loop@10", "Out@13"}},   // at the end of the loop then playing
        {"Loop", true, 1.2, 0, {"Loop@10", "Loop@20"}},  // which is the second one
        {"In", false, 0, 0.2f, {"Out@5"}},               // a delay cuts In short
        {"In", false, 0.8, 0, {"In@5", "Out@11"}},       // queued after the end: starts at once
        {"In", false, 0, -0.1f, {"Out@7"}},              // ends early: In never completes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " +" + std::to_string(c.playedBeforeAdd) + " delay " +
                     std::to_string(c.delay));
        skeleton->state.ClearTracks();
        Restart();
        skeleton->state.SetAnimation(0, c.first, c.firstLoops);
        if (c.playedBeforeAdd > 0) engine.RunFor(c.playedBeforeAdd, kStep);
        skeleton->state.AddAnimation(0, "Out", false, c.delay);
        engine.RunFor(2 - c.playedBeforeAdd, kStep);
        EXPECT_EQ(notes, c.within2s);
    }

    // A long frame plays through the switch and carries the rest into the next clip.
    skeleton->state.ClearTracks();
    Restart();
    skeleton->state.SetAnimation(0, "In", false);
    skeleton->state.AddAnimation(0, "Loop", true);
    engine.Step(2.6);
    EXPECT_EQ(notes, (Notes{"In@26", "Loop@26"}));  // one completion of Loop per frame
    EXPECT_EQ(skeleton->AnimationName(), "Loop");
    EXPECT_NEAR(skeleton->state.GetCurrent(0).trackTime(), 2.1f, 1e-5);

    // On an empty track the delay comes first.
    skeleton->state.ClearTracks();
    Restart();
    TrackEntry delayed = skeleton->state.AddAnimation(3, "Out", false, 0.5f);
    engine.RunFor(0.4, kStep);
    EXPECT_EQ(delayed.trackTime(), 0);
    EXPECT_EQ(delayed.trackIndex(), 3);
    engine.RunFor(0.5, kStep);
    EXPECT_EQ(notes, Notes{"Out@8"});
}

TEST_F(SkeletonAnimationTest, InactiveSkeletonStandsStillAndDestroyedOneFiresNoMore) {
    for (bool byObject : {true, false}) {
        SCOPED_TRACE(byObject ? "object inactive" : "component disabled");
        auto set = [&](bool on) {
            if (byObject)
                popup->parent()->SetActive(on);
            else
                skeleton->SetEnabled(on);
        };
        skeleton->state.SetAnimation(0, "In", false);
        engine.RunFor(0.2, kStep);
        set(false);
        engine.RunFor(5, kStep);
        Restart();
        set(true);
        engine.RunFor(0.5, kStep);
        EXPECT_EQ(notes, Notes{"In@3"});
    }

    // Two tracks complete in one frame; the first handler destroys the skeleton.
    Restart();
    skeleton->state.SetAnimation(0, "Out", false);
    TrackEntry other = skeleton->state.SetAnimation(1, "Out", false);
    skeleton->state.Complete.Add(popup, [&](TrackEntry) { Destroy(popup); });
    engine.RunFor(1, kStep);
    EXPECT_EQ(notes, Notes{"Out@3"});
    EXPECT_FALSE(other);
}

TEST_F(SkeletonAnimationTest, AReEnabledSkeletonKeepsItsPlaceAmongTheOthers) {
    auto* second = GameObject::Create("Second")->AddComponent<SkeletonAnimation>();
    second->clipLengths = skeleton->clipLengths;
    Record(second, "second ");
    skeleton->state.SetAnimation(0, "Out", false);
    second->state.SetAnimation(0, "Out", false);
    engine.RunFor(0.1, kStep);
    skeleton->SetEnabled(false);
    second->SetEnabled(false);
    engine.RunFor(1, kStep);
    Restart();
    second->SetEnabled(true);
    skeleton->SetEnabled(true);
    engine.RunFor(0.5, kStep);
    // Both complete in one frame, in the order they woke.
    EXPECT_EQ(notes, (Notes{"Out@2", "second Out@2"}));
}

TEST_F(SkeletonAnimationTest, CopyKeepsContentAndStartsOverWithItsStartingAnimation) {
    skeleton->defaultClipLength = 2;
    skeleton->timeScale = 2;
    skeleton->state.timeScale = 0.5f;
    skeleton->loop = true;
    skeleton->SetAnimationName("Loop");
    skeleton->skeleton.skins = {"default", "gold"};
    EXPECT_TRUE(skeleton->skeleton.SetSkin("gold"));
    skeleton->skeleton.color.a = 0.5f;
    engine.RunFor(0.3, kStep);

    SkeletonAnimation* copy = Instantiate(skeleton, popup->parent());
    ASSERT_NE(copy, nullptr);
    Record(copy, "copy ");
    EXPECT_EQ(copy->AnimationName(), "Loop");
    EXPECT_TRUE(copy->state.GetCurrent(0).loop());
    EXPECT_EQ(copy->state.GetCurrent(0).trackTime(), 0);
    EXPECT_EQ(copy->ClipLength("In"), 0.5f);
    EXPECT_EQ(copy->ClipLength("Glow"), 2);
    EXPECT_EQ(copy->skeleton.skinName(), "gold");
    EXPECT_EQ(copy->skeleton.color.a, 0.5f);
    Restart();
    engine.RunFor(1.05, kStep);
    // The copy keeps the scales (2 x 0.5) and counts from its own start; the original's
    // subscriber does not follow it.
    EXPECT_EQ(notes, (Notes{"Loop@7", "copy Loop@10"}));

    // A hidden template wakes nothing; each copy plays the starting animation once shown.
    skeleton->state.ClearTracks();
    copy->state.ClearTracks();
    GameObject* templ = GameObject::Create("Badge");
    templ->SetActive(false);
    auto* symbol = templ->AddComponent<SkeletonAnimation>();
    symbol->clipLengths["animation"] = 0.4f;
    symbol->SetAnimationName("animation");
    EXPECT_EQ(symbol->AnimationName(), "animation");
    GameObject* shown = Instantiate(templ, popup->parent());
    auto* shownSymbol = shown->GetComponent<SkeletonAnimation>();
    Record(shownSymbol);
    Restart();
    engine.RunFor(1, kStep);
    shown->SetActive(true);
    engine.RunFor(0.5, kStep);
    EXPECT_EQ(notes, Notes{"animation@14"});
}

TEST_F(SkeletonAnimationTest, StartingAnimationSkinsAndBadTracks) {
    skeleton->loop = true;
    skeleton->SetAnimationName("Loop");
    engine.RunFor(0.5, kStep);
    skeleton->SetAnimationName("Loop");  // already playing with that loop flag: goes on
    EXPECT_NEAR(skeleton->state.GetCurrent(0).trackTime(), 0.5f, 1e-5);
    skeleton->loop = false;
    skeleton->SetAnimationName("Loop");
    EXPECT_EQ(skeleton->state.GetCurrent(0).trackTime(), 0);
    skeleton->SetAnimationName("");
    EXPECT_FALSE(skeleton->state.GetCurrent(0));

    LogCapture log;
    EXPECT_FALSE(skeleton->state.SetAnimation(-1, "In", false));
    EXPECT_FALSE(skeleton->state.AddAnimation(1000, "In", false));
    EXPECT_TRUE(log.Contains("SetAnimation on track -1"));
    EXPECT_TRUE(log.Contains("AddAnimation on track 1000"));
    EXPECT_FALSE(skeleton->state.GetCurrent(-1));
    skeleton->state.ClearTrack(7);

    EXPECT_EQ(skeleton->skeleton.skinName(), "default");
    EXPECT_TRUE(skeleton->skeleton.SetSkin("red"));  // no skins in the content: any name
    skeleton->skeleton.skins = {"default", "red"};
    EXPECT_FALSE(skeleton->skeleton.SetSkin("blue"));
    EXPECT_TRUE(log.Contains("no skin blue"));
    EXPECT_EQ(skeleton->skeleton.skinName(), "red");
}

}  // namespace
