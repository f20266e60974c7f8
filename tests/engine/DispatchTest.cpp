/*
 * Checks what a dispatch does when its own listeners change the list it is walking. The event
 * cases call Invoke twice: a handler makes the change during the first, the second shows the list
 * that results, and both are logged as letters. The frame tests step an engine by hand and read
 * call counts or a log of phase names. Objects are created only once an Engine exists, which the
 * fixture or the test's first line provides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
  public:
    int updates = 0;
    std::function<void(Counter*)> onUpdate;

  protected:
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(this);
    }
};

// Each case changes the handler list from inside a dispatch; the change applies afterwards,
// except that a destroyed owner's handler never runs.
struct EventCase {
    const char* name;
    // Calls seen in the first and second dispatch, as a string of handler letters.
    const char* first;
    const char* second;
};

class EventDispatchTest : public ::testing::TestWithParam<EventCase> {
  protected:
    Engine engine;
};

TEST_P(EventDispatchTest, ChangesDuringDispatchApplyAfterwards) {
    const std::string name = GetParam().name;
    Event<> ev;
    std::string seen;
    auto* ownerB = GameObject::Create("B");
    Event<>::Id idA = 0, idB = 0;
    // idA is still 0 when this lambda is made; capturing by reference lets the handler read the id
    // that AddGlobal returns.
    idA = ev.AddGlobal([&] {
        seen += 'a';
        // seen is cleared between the dispatches, so this holds in both: the first adds an 'n'
        // that the second calls, and the second adds another that waits in turn. Hence "abn" with
        // a single n.
        if (name == "add in callback" && seen.size() == 1) ev.AddGlobal([&] { seen += 'n'; });
        if (name == "remove self") ev.Remove(idA);
        if (name == "remove another") ev.Remove(idB);
        if (name == "destroy owner in callback") Destroy(ownerB);
    });
    idB = ev.Add(ownerB, [&] { seen += 'b'; });
    ev.Invoke();
    std::string first = seen;
    seen.clear();
    ev.Invoke();
    EXPECT_EQ(first, GetParam().first);
    EXPECT_EQ(seen, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Table, EventDispatchTest,
                         ::testing::Values(EventCase{"add in callback", "ab", "abn"},
                                           EventCase{"remove self", "ab", "b"},
                                           EventCase{"remove another", "ab", "a"},
                                           EventCase{"destroy owner in callback", "a", "a"}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so "remove self" becomes "remove_self".
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST(FrameDispatchTest, BehavioursAddedDuringUpdateStartNextFrameDestroyedOnesStopAtOnce) {
    Engine engine;
    auto* a = GameObject::Create("A")->AddComponent<Counter>();
    auto* b = GameObject::Create("B")->AddComponent<Counter>();
    Ref<Counter> bRef(b);
    // Counted outside the behaviour, because b is gone by the time the count is read.
    int bUpdates = 0;
    b->onUpdate = [&](Counter*) { ++bUpdates; };
    Counter* added = nullptr;
    a->onUpdate = [&](Counter*) {
        if (!added) added = GameObject::Create("C")->AddComponent<Counter>();
        // The reference tests false once its target is destroyed, so the second frame skips this.
        if (bRef) Destroy(bRef->gameObject());
    };
    engine.Step(0.016);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(bUpdates, 0);  // destroyed before its turn in the same frame
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->updates, 0);
    engine.Step(0.016);
    EXPECT_EQ(added->updates, 1);
}

TEST(FrameDispatchTest, PhasesRunInFixedOrder) {
    Engine engine;
    std::vector<std::string> order;
    class Recorder : public Behaviour {
      public:
        std::vector<std::string>* order = nullptr;
        Routine Loop() {
            for (;;) {
                co_await NextFrame();
                order->push_back("routine");
                co_await EndOfFrame();
                order->push_back("endOfFrame");
            }
        }

      protected:
        void Update() override { order->push_back("update"); }
        void LateUpdate() override { order->push_back("late"); }
    };
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    // Update writes through this pointer, so it must be set before the first step.
    r->order = &order;
    r->StartRoutine(r->Loop());
    engine.AddSystem(Phase::Input, [&](double) { order.push_back("input"); });
    engine.AddSystem(Phase::Network, [&](double) { order.push_back("network"); });
    engine.AddSystem(Phase::Tweens, [&](double) { order.push_back("tweens"); });
    engine.Step(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "network", "update", "routine", "tweens",
                                               "late", "endOfFrame"}));
}

}  // namespace
