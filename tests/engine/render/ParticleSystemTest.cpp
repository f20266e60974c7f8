/*
 * Steps particle systems through time in tenths of a second and compares the number of living
 * particles and the play state with values worked out by hand. The fixture makes systems that do
 * not start by themselves, so a test sets the fields, calls Play and then runs the engine. From
 * there the tests cover emission, the ways to stop, the action taken at the end, copies made from
 * a template, child systems, and the time an object spends hidden or disabled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr double kStep = 0.1;  // whole tenths keep the expected times exact

using Burst = ParticleSystem::Burst;
using StopAction = ParticleSystem::StopAction;
using StopBehavior = ParticleSystem::StopBehavior;

class ParticleSystemTest : public ::testing::Test {
  protected:
    void Run(double seconds) {
        // Rounding is needed because 0.3 / 0.1 is slightly below 3 in floating point and would be
        // cut to two steps.
        for (long i = std::lround(seconds / kStep); i > 0; --i) engine.Step(kStep);
    }

    // A system that waits to be played.
    ParticleSystem* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : stage);
        // The object is inactive while the component is added, so the flag is already off when the
        // system wakes.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        go->SetActive(true);
        return ps;
    }

    Engine engine{EngineOptions{1, 1'700'000'000'000}};
    // Declared after the engine, because creating an object needs the engine to exist.
    GameObject* stage = GameObject::Create("Stage");
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitByPlaybackTimeAndParticlesLiveTheirLifetime) {
    struct Case {
        const char* what;
        float rate;
        std::vector<Burst> bursts;
        // A cycle includes its start but not its end: with 0.3, a burst at 0 fires again at 0.3
        // and 0.6, while a burst at 0.3 never fires, even in a loop.
        float duration;
        bool loop;
        // A particle is gone as soon as its age reaches this. At a rate of 10 and a lifetime of
        // 0.3, the one born at 0.1 leaves at 0.4 just as another arrives, so the count stays at 3.
        float lifetime;
        std::vector<int> countsEachTenth;  // after each 0.1 s step
    };
    // In the case with two bursts, 20 particles start at 0 and 5 join at 0.25, which makes 25 at
    // 0.3. The 20 expire at 0.35, leaving 5, and those end at 0.6.
    const Case cases[] = {
        {"rate adds one a tenth", 10, {}, 5, true, 5, {1, 2, 3, 4, 5, 6}},
        {"short lives settle at rate times lifetime", 10, {}, 5, true, 0.3f, {1, 2, 3, 3, 3, 3}},
        {"a burst at the start and one later",
         0,
         {{0, 20}, {0.25f, 5}},
         5,
         true,
         0.35f,
         {20, 20, 25, 5, 5, 0}},
        {"bursts again every cycle", 0, {{0, 4}}, 0.3f, true, 0.15f, {4, 0, 4, 4, 0, 4}},
        {"emission ends with a cycle that does not loop",
         10,
         {{0.2f, 3}},
         0.3f,
         false,
         0.2f,
         {1, 5, 5, 1, 0, 0}},
        {"a burst at the duration never fires", 0, {{0.3f, 9}}, 0.3f, true, 1, {0, 0, 0, 0, 0}},
        {"no lifetime, no particles", 10, {{0, 5}}, 1, true, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = Make(c.what);
        ps->rateOverTime = c.rate;
        ps->bursts = c.bursts;
        ps->duration = c.duration;
        ps->loop = c.loop;
        ps->startLifetime = c.lifetime;
        ps->Play();
        EXPECT_TRUE(ps->isPlaying());
        EXPECT_TRUE(ps->isEmitting());
        std::vector<int> counts;
        for (size_t i = 0; i < c.countsEachTenth.size(); ++i) {
            // One step at a time, so that a count is taken after each tenth.
            engine.Step(kStep);
            counts.push_back(ps->particleCount());
        }
        EXPECT_EQ(counts, c.countsEachTenth);
        Destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, ACycleThatDoesNotLoopPlaysUntilItsLastParticleExpires) {
    ParticleSystem* ps = Make("Blast");
    ps->duration = 1;
    ps->loop = false;
    ps->rateOverTime = 10;
    ps->startLifetime = 0.5f;
    ps->Play();
    Run(1.0);
    EXPECT_EQ(ps->particleCount(), 5);  // born at 0.6 to 1.0
    // Emission ends with the cycle, but the system counts as playing while particles from it still
    // live.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Run(0.4);
    // At 1.4 the particle born at 0.9 has just expired, and only the one born at 1.0 is left.
    EXPECT_EQ(ps->particleCount(), 1);
    EXPECT_TRUE(ps->isPlaying());
    Run(0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    ps->Play();  // a new cycle from its start
    Run(0.3);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Play();  // playing already: nothing changes
    Run(0.1);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearingEndsTheParticlesToo) {
    ParticleSystem* ps = Make("Shower");
    ps->rateOverTime = 10;
    ps->startLifetime = 1;
    ps->Play();
    Run(0.5);
    // A plain stop leaves living particles alone, so for a while the system is neither playing nor
    // stopped.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 5);
    Run(0.7);
    // At 1.2 those born at 0.3, 0.4 and 0.5 remain.
    EXPECT_EQ(ps->particleCount(), 3);
    Run(0.3);
    EXPECT_EQ(ps->particleCount(), 0);  // the last, born at 0.5, lived until 1.5
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Run(0.3);
    // Adds to the three already there at once, without waiting for a step.
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    // Emit and Clear work on a stopped system.
    ps->Emit(3);
    // The three particles age but are only halfway through their lives, and the rate adds none
    // because the system is not playing.
    Run(0.5);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Clear();
    EXPECT_TRUE(ps->isStopped());
    // Zero and negative counts are ignored.
    ps->Emit(0);
    ps->Emit(-4);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopActionRunsOnceWhenTheSystemIsDone) {
    struct Case {
        const char* what;
        StopAction action;
        bool alive, active;
    };
    const Case cases[] = {
        {"none", StopAction::None, true, true},
        {"disable", StopAction::Disable, true, false},
        {"destroy", StopAction::Destroy, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = Make(c.what);
        // The reference turns false when the object is destroyed, so it can still be asked after
        // the action has run.
        Ref<GameObject> go(ps->gameObject());
        ps->stopAction = c.action;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 10}};
        ps->duration = 1;
        ps->startLifetime = 1;
        ps->Play();
        // The burst repeats with each cycle of 1 s. At 2.0 the second set expires and a third is
        // born, so the ten counted below are brand new and live until 3.0.
        Run(2);
        ps->Stop();  // a loop ends only when stopped; its particles must expire first
        EXPECT_EQ(ps->particleCount(), 10);
        EXPECT_TRUE(go && go->activeSelf());
        Run(0.9);
        EXPECT_TRUE(go && go->activeSelf());
        // Completes the last second of the youngest particles, and the stop action runs in this
        // step.
        Run(0.1);
        EXPECT_EQ(bool(go), c.alive);
        EXPECT_EQ(go && go->activeSelf(), c.active);
        if (go) {
            go->SetActive(true);
            Run(1);
            EXPECT_TRUE(go->activeSelf());  // done once; nothing new played
            Destroy(go.get());
        }
    }

    // Stopping with a clear, or stopping what plays with nothing alive, is done at once.
    ParticleSystem* cleared = Make("Cleared");
    cleared->stopAction = StopAction::Destroy;
    cleared->Play();
    Run(0.5);
    Ref<GameObject> go(cleared->gameObject());
    // No step follows before the check, so the object must be destroyed within this call.
    cleared->Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(go);

    // A system never played nor emitted has nothing to end.
    ParticleSystem* idle = Make("Idle");
    idle->stopAction = StopAction::Destroy;
    idle->Stop();
    idle->Clear();
    Run(1);
    EXPECT_TRUE(idle->IsAlive());
}

TEST_F(ParticleSystemTest, EffectCopiesKeepContentStartStoppedAndDestroyThemselves) {
    GameObject* templ = GameObject::Create("Confetti");
    // Kept inactive while it is put together, so neither system can start before its flags are
    // set.
    templ->SetActive(false);
    auto* ps = templ->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 1;
    ps->loop = false;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 20;
    ps->bursts = {{0, 30}};
    ps->stopAction = StopAction::Destroy;
    templ->AddComponent<ParticleSystemRenderer>()->sortingOrder = 3;
    GameObject* sparks = GameObject::Create("Sparks", templ);
    sparks->AddComponent<ParticleSystem>()->playOnAwake = false;
    sparks->AddComponent<ParticleSystemRenderer>();
    // Has a renderer but no particle system, so the loop over the children below must find it by
    // its renderer.
    GameObject::Create("Ribbon", templ)->AddComponent<MeshRenderer>();
    templ->SetActive(true);
    // The template is playing and has living particles when it is copied, so the checks can show
    // that settings are copied and the running state is not.
    ps->Play();
    Run(0.2);
    ASSERT_GT(ps->particleCount(), 0);

    GameObject* effects = GameObject::Create("Effects");
    std::vector<Ref<ParticleSystem>> copies;
    for (int i = 0; i < 5; ++i) {
        // Passing a component copies its whole object with the children and returns the matching
        // component of the copy.
        ParticleSystem* copy = Instantiate(ps, effects);
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->isPlaying());
        EXPECT_EQ(copy->particleCount(), 0);
        EXPECT_EQ(copy->duration, 1);
        EXPECT_EQ(copy->rateOverTime, 20);
        ASSERT_EQ(copy->bursts.size(), 1u);
        EXPECT_EQ(copy->bursts[0].count, 30);
        EXPECT_EQ(copy->stopAction, StopAction::Destroy);
        EXPECT_EQ(copy->GetComponent<ParticleSystemRenderer>()->sortingOrder, 3);
        // The effect's children with a renderer take the order asked for.
        for (int c = 0; c < copy->gameObject()->childCount(); ++c)
            if (auto* r = copy->gameObject()->GetChild(c)->GetComponent<Renderer>())
                r->sortingOrder = 40;
        copy->Play();
        copies.emplace_back(copy);
        // Staggers the copies by a tenth of a second, so they are at different ages later on.
        Run(0.1);
    }
    // Changed after the copies were made, so they keep their own action, and before the template's
    // cycle is over, or it would destroy itself.
    ps->stopAction = StopAction::None;  // the template itself stays
    ParticleSystem* first = copies[0].get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->Find("Sparks")->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(first->gameObject()->Find("Ribbon")->GetComponent<MeshRenderer>()->sortingOrder, 40);
    EXPECT_EQ(first->GetComponent<ParticleSystemRenderer>()->sortingOrder, 3);

    // Half a second equals the particle lifetime, so even the youngest particle has expired by the
    // check.
    copies[1]->Stop();
    Run(0.5);
    EXPECT_FALSE(copies[1]);  // stopped early, gone once its particles expired
    // A copy needs 1 s of emission and 0.5 s for its last particles; by now even the last one has
    // run for 2.1 s.
    Run(1.5);
    EXPECT_EQ(effects->childCount(), 0);
    for (const auto& copy : copies) EXPECT_FALSE(copy);

    // Played on waking, a copy plays at once.
    ps->playOnAwake = true;
    ParticleSystem* awake = Instantiate(ps, effects);
    EXPECT_TRUE(awake->isPlaying());
    // Starting on waking does not spread to children; the child keeps to its own flag, unlike with
    // a call to Play.
    EXPECT_FALSE(awake->gameObject()->Find("Sparks")->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(ParticleSystemTest, ChildrenPlayAndStopWithTheirParentUnlessToldOtherwise) {
    ParticleSystem* root = Make("Fireworks");
    ParticleSystem* child = Make("Trail", root->gameObject());
    ParticleSystem* grandchild = Make("Glow", child->gameObject());
    grandchild->gameObject()->SetActive(false);

    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // The root is playing already, yet the call still reaches its children.
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());  // hidden, it still counts as played
    Run(0.5);
    EXPECT_EQ(child->particleCount(), 5);
    EXPECT_EQ(grandchild->particleCount(), 0);  // time stands still while it is hidden

    root->Stop(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    // The root has been stopped before, but the call still goes down the tree, as far as the
    // hidden grandchild.
    root->Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TimeStandsStillWhileInactiveOrDisabled) {
    ParticleSystem* ps = Make("Sparkle");
    ps->startLifetime = 1;
    ps->Play();
    Run(0.5);
    ps->gameObject()->SetActive(false);
    // Lifetimes are 1 s, so the five particles would be gone if hidden time counted.
    Run(5);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    ps->SetEnabled(false);
    Run(5);
    ps->SetEnabled(true);
    // Playing time goes on from 0.5 to 0.7, which adds two particles and ends none.
    Run(0.2);
    EXPECT_EQ(ps->particleCount(), 7);
    // Playing time is now 1.2 s, so those born at 0.1 and 0.2 are gone and ten of twelve remain.
    Run(0.5);
    EXPECT_EQ(ps->particleCount(), 10);  // the first have expired
    engine.Step(3600);                   // one long frame keeps only those born in its last second
    EXPECT_EQ(ps->particleCount(), 10);
}

}  // namespace
