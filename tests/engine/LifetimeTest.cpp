/*
 * Drives an Engine frame by frame and checks when component hooks fire, when handles go empty and
 * which pending work dies with its object. Probe reports its hooks through gLog, which the fixture
 * points at a fresh log for the length of one test. Destroy empties handles at once but leaves the
 * hooks and the freeing to the end of the frame, so the tests call Step before they look at those
 * effects. The later tests apply the same rules to cloning, scene loading and single-instance
 * components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Singleton.h"

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;
// Lives outside Probe so that updates can still be counted after the probe itself has been freed.
int gUpdates = 0;
void Note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

// Update is counted and not logged, which keeps log.back() pointing at the latest lifecycle hook
// however many frames have run.
class Probe : public Behaviour {
  public:
    std::string tag = "p";
    int updates = 0;
    int ticks = 0;
    Ref<GameObject> child;  // a handle into its own tree, remapped on Instantiate

  protected:
    void Awake() override { Note(tag + ".Awake"); }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    void Start() override { Note(tag + ".Start"); }
    void Update() override {
        ++updates;
        ++gUpdates;
    }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
    // Without this the copied handle would go on pointing at the original's child after
    // Instantiate.
    void OnRemap(const RefRemap& remap) override { remap.Apply(child); }

  public:
    // Never finishes by itself, so it ends only when something stops it. The wait comes before the
    // count, so starting it adds nothing and the first Step brings ticks to 1.
    Routine Ticker() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

class LifetimeTest : public ::testing::Test {
  protected:
    void SetUp() override { gLog = &log; }
    // TearDown runs before the fixture's members are destroyed, so a hook fired while the engine
    // shuts down finds null and is dropped.
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
    // Declared after log and therefore destroyed before it.
    Engine engine;
};

TEST_F(LifetimeTest, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>();
    // On an active object AddComponent runs Awake and OnEnable before it returns. Start waits for
    // the next Step, where it comes ahead of the first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    engine.Step(0.016);
    EXPECT_EQ(log.back(), "p.Start");
    EXPECT_EQ(p->updates, 1);
    p->SetEnabled(false);
    engine.Step(0.016);
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(log.back(), "p.OnDisable");
}

TEST_F(LifetimeTest, DestroyedHandleReadsEmptyAtOnceAndMemoryGoesAtFrameEnd) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>();
    // The raw pointers go and p cannot tell that their target died, but a Ref can, which is why
    // the checks after Destroy go through handles.
    Ref<GameObject> ref(go);
    Ref<Probe> pref(p);
    // The counter is shared by the whole program, so whatever earlier tests added has to be
    // cleared.
    gUpdates = 0;
    Destroy(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(GameObject::FindInScenes("A"), nullptr);
    // Hooks run at the end of the frame, not inside Destroy.
    EXPECT_EQ(log.back(), "p.OnEnable");
    engine.Step(0.016);
    EXPECT_EQ(gUpdates, 0);  // detached from updates at once
    EXPECT_EQ(log,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty());
}

template <char Tag>
class TaggedProbe : public Probe {
  public:
    // Set in the constructor because Awake runs inside AddComponent. A tag assigned afterwards
    // would be too late, and the log would show p.Awake.
    TaggedProbe() { tag = std::string(1, Tag); }
};

// Its destroy hook makes something on or under its own dying object and destroys it.
class Spawner : public Behaviour {
  public:
    bool asComponent = false;

  protected:
    void OnDestroy() override {
        if (asComponent) {
            Destroy(gameObject()->AddComponent<TaggedProbe<'k'>>());
            return;
        }
        GameObject* child = GameObject::Create("C", gameObject());
        child->AddComponent<TaggedProbe<'c'>>();
        Destroy(child);
    }
};

TEST_F(LifetimeTest, WhatADestroyHookMakesAndDestroysUnderItsObjectGoesWithIt) {
    struct Case {
        const char* name;
        bool asComponent;
        std::vector<std::string> hooks;  // of what the hook made
    };
    const std::vector<Case> cases = {
        {"a child", false, {"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}},
        // Added to a dead object it never woke, so it has no hooks to run.
        {"a component", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = ObjectTable::Get().LiveCount();
        // Setting the flag after AddComponent is early enough, since Spawner reads it only in
        // OnDestroy.
        GameObject::Create("A")->AddComponent<Spawner>()->asComponent = c.asComponent;
        engine.Step(0.016);
        log.clear();
        Destroy(GameObject::FindInScenes("A"));
        // This one Step has to run the destroy hook and also clear away what the hook made. The
        // live count must be back at its starting value straight after it.
        engine.Step(0.016);
        EXPECT_EQ(log, c.hooks);
        EXPECT_EQ(ObjectTable::Get().LiveCount(), before);
        // One more frame, so that an entry left behind in a pending list would be processed while
        // the test is still watching.
        engine.Step(0.016);
    }
}

TEST_F(LifetimeTest, TimedWorkOfADestroyedOwnerNeverRuns) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>();
    int invoked = 0, handled = 0;
    p->StartRoutine(p->Ticker());
    // Due at 0.1, so the first Step of 0.05 does not reach it.
    p->Invoke("later", 0.1, [&] { ++invoked; });
    Event<int> ev;
    ev.Add(p, [&](int) { ++handled; });
    engine.Step(0.05);
    EXPECT_EQ(p->ticks, 1);
    // Destroyed mid-frame by another behaviour's Update: nothing of p runs afterwards.
    auto* killer = GameObject::Create("K")->AddComponent<Probe>();
    // With no delay this runs in the next Step. That Step moves the time from 0.05 to 0.15, past
    // the 0.1 of "later", so the call falls due in the same frame that destroys its owner and must
    // still not run.
    killer->Invoke("kill", 0, [go] { Destroy(go); });
    engine.Step(0.1);
    engine.RunFor(1.0);
    // The event outlives its handler's owner. Invoking it must skip the handler, and afterwards
    // the dead entry no longer counts in HasHandlers.
    ev.Invoke(1);
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(ev.HasHandlers());
}

TEST_F(LifetimeTest, DeactivatingStopsRoutinesAndDelayedCallsDisablingDoesNot) {
    auto* a = GameObject::Create("A")->AddComponent<Probe>();
    auto* b = GameObject::Create("B")->AddComponent<Probe>();
    int aCalls = 0, bCalls = 0;
    a->StartRoutine(a->Ticker());
    b->StartRoutine(b->Ticker());
    a->Invoke("x", 0.5, [&] { ++aCalls; });
    b->Invoke("x", 0.5, [&] { ++bCalls; });
    engine.Step(0.1);
    // The two probes are set up alike and differ only here: a loses its whole object, b just its
    // enabled flag. The ticks of a stay at 1 and its call is gone, while b goes on ticking and
    // gets its call at 0.5.
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    engine.RunFor(1.0);
    EXPECT_EQ(a->ticks, 1);
    EXPECT_FALSE(a->IsInvoking("x"));
    EXPECT_EQ(aCalls, 0);
    // A loose bound, so the test does not depend on the frame length RunFor uses.
    EXPECT_GT(b->ticks, 10);
    EXPECT_EQ(bCalls, 1);
    // Reactivation does not revive what was stopped.
    a->gameObject()->SetActive(true);
    engine.RunFor(0.5);
    EXPECT_EQ(a->ticks, 1);
}

TEST_F(LifetimeTest, ParentDeactivationPropagatesToChildren) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root);
    auto* p = child->AddComponent<Probe>();
    // Awake and OnEnable have already been logged as "p", so the new tag shows from the next hook
    // on.
    p->tag = "c";
    root->SetActive(false);
    // activeSelf is the object's own switch and stays true. activeInHierarchy also takes the
    // parents into account.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(log.back(), "c.OnDisable");
    root->SetActive(true);
    EXPECT_EQ(log.back(), "c.OnEnable");
    // A component added under an inactive parent wakes only when it becomes active.
    root->SetActive(false);
    auto* late = GameObject::Create("Late", root)->AddComponent<Probe>();
    // Still in time for Awake, because under an inactive parent AddComponent has not woken the
    // component yet.
    late->tag = "l";
    EXPECT_EQ(log.back(), "c.OnDisable");
    root->SetActive(true);
    // Searched for rather than read from the back, because reactivating the root also logs other
    // hooks.
    EXPECT_NE(std::find(log.begin(), log.end(), "l.Awake"), log.end());
}

TEST_F(LifetimeTest, InstantiateCopiesValuesAndRemapsInnerHandles) {
    auto* root = GameObject::Create("Tile");
    auto* label = GameObject::Create("Label", root);
    root->transform()->localPosition = {3, 4, 0};
    label->SetActive(false);
    auto* p = root->AddComponent<Probe>();
    p->tag = "orig";
    p->child = label;
    p->SetEnabled(false);

    auto* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Tile(Clone)");
    EXPECT_EQ(copy->transform()->localPosition, (Vec3{3, 4, 0}));
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, p);
    EXPECT_EQ(cp->tag, "orig");
    EXPECT_FALSE(cp->enabled());
    GameObject* copiedLabel = copy->Find("Label");
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_FALSE(copiedLabel->activeSelf());
    // The handle pointed inside the cloned tree, so it now names the copy's own Label, while the
    // original's handle stays as it was.
    EXPECT_EQ(cp->child.get(), copiedLabel);
    EXPECT_EQ(p->child.get(), label);
}

TEST_F(LifetimeTest, FindByPathAndSiblingOrder) {
    auto* canvas = GameObject::CreateUI("Canvas");
    auto* panel = GameObject::CreateUI("Panel", canvas);
    auto* ok = GameObject::CreateUI("Ok", panel);
    auto* cancel = GameObject::CreateUI("Cancel", panel);
    // FindInScenes takes a path that starts at a root object, whereas Find starts below the object
    // it is called on, so Canvas is left out there.
    EXPECT_EQ(GameObject::FindInScenes("Canvas/Panel/Cancel"), cancel);
    EXPECT_EQ(canvas->Find("Panel/Ok"), ok);
    EXPECT_EQ(canvas->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(ok->Path(), "Canvas/Panel/Ok");
    // Cancel moves from index 1 to 0 and pushes Ok from 0 to 1.
    cancel->transform()->SetAsFirstSibling();
    EXPECT_EQ(panel->GetChild(0), cancel);
    EXPECT_EQ(ok->GetSiblingIndex(), 1);
    ASSERT_NE(ok->rectTransform(), nullptr);
}

TEST_F(LifetimeTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
    SceneManager::Register("Lobby", [](Scene&) {
        // The tag is set after AddComponent, yet the test expects lobby.Awake. Objects made by a
        // scene builder must therefore wake later than this line, unlike those a test creates
        // directly.
        GameObject::Create("LobbyRoot")->AddComponent<Probe>()->tag = "lobby";
    });
    auto* keep = GameObject::Create("Manager");
    DontDestroyOnLoad(keep);
    Ref<GameObject> old(GameObject::Create("Old"));
    std::string loaded;
    SceneManager::sceneLoaded().Add(keep, [&](Scene* s) { loaded = s->name; });

    // Passing false holds the load just before activation: progress stops at 0.9, the old scene
    // stays alive and no Lobby hook has run until allowSceneActivation is set.
    auto op = SceneManager::LoadSceneAsync("Lobby", false);
    engine.Step(0.016);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_TRUE(old);  // not yet activated
    EXPECT_EQ(std::find(log.begin(), log.end(), "lobby.Awake"), log.end());
    op->allowSceneActivation = true;
    engine.Step(0.016);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(loaded, "Lobby");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(keep));
    EXPECT_NE(GameObject::FindInScenes("LobbyRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Lobby");
    EXPECT_NE(std::find(log.begin(), log.end(), "lobby.Awake"), log.end());
}

TEST_F(LifetimeTest, ABuilderMayAskForTheNextSceneWhichLoadsAFrameLater) {
    SceneManager::Register("B", [](Scene&) { GameObject::Create("InB"); });
    SceneManager::Register("A", [](Scene&) {
        GameObject::Create("InA");
        // Requested while A is still being built. It has to wait its turn, so the first Step ends
        // with A active and the second with B.
        SceneManager::LoadScene("B");
    });
    SceneManager::LoadScene("A");
    engine.Step(0.016);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "A");
    engine.Step(0.016);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "B");
    EXPECT_NE(GameObject::FindInScenes("InB"), nullptr);
}

TEST_F(LifetimeTest, ACancelledPreloadNoLongerHoldsLaterLoads) {
    SceneManager::Register("Game", [](Scene&) { GameObject::Create("InGame"); });
    SceneManager::Register("Lobby", [](Scene&) {});
    auto preload = SceneManager::LoadSceneAsync("Game", false);
    engine.Step(0.016);
    // Loads are served in the order requested, so this one cannot start while the held preload is
    // in front of it, however many frames pass.
    auto lobby = SceneManager::LoadScene("Lobby");
    engine.RunFor(0.1);
    EXPECT_FALSE(lobby->isDone);  // parked behind the preload
    SceneManager::CancelLoad(preload);
    engine.Step(0.016);
    EXPECT_TRUE(lobby->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Lobby");
    // The cancelled load must leave nothing behind, so its builder's object does not exist.
    EXPECT_EQ(GameObject::FindInScenes("InGame"), nullptr);
}

// A component that cannot be copied is left out of a clone, and the rest of the object is still
// cloned.
struct NoCopy : Component {
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
};

TEST_F(LifetimeTest, InstantiatingAComponentFindsItsOwnCopy) {
    auto* go = GameObject::Create("Src");
    // Added before the Probe so that, with NoCopy missing, the Probe sits one place earlier in the
    // copy. Looking it up by its position in the source would miss it.
    go->AddComponent<NoCopy>();
    auto* p = go->AddComponent<Probe>();
    p->tag = "mine";
    Probe* copy = Instantiate(p);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, p);
    EXPECT_EQ(copy->tag, "mine");
    EXPECT_EQ(copy->gameObject()->GetComponent<NoCopy>(), nullptr);
}

class Manager : public Behaviour {
  public:
    // Static handles outlast the engine of a single test. They do not keep their target alive and
    // read empty once it is destroyed.
    static inline Ref<Manager> instance;
    static inline Ref<Manager> kept;
    static inline Ref<Manager> latest;
    int kind = 0;

  protected:
    void Awake() override {
        if (kind == 0) Singleton::KeepFirstDestroyLater(instance, this);
        if (kind == 1) Singleton::KeepFirst(kept, this);
        if (kind == 2) Singleton::Replace(latest, this);
    }
};

TEST_F(LifetimeTest, TheThreeSingleInstanceKinds) {
    auto make = [](int kind) {
        auto* go = GameObject::Create("M");
        // Awake picks its branch by kind, so the object is switched off until kind is set.
        // SetActive(true) then runs Awake before make returns.
        go->SetActive(false);
        auto* m = go->AddComponent<Manager>();
        m->kind = kind;
        go->SetActive(true);
        return m;
    };
    auto* first = make(0);
    auto* second = make(0);
    EXPECT_EQ(Manager::instance.get(), first);
    // No Step has run since, so the memory behind second still exists and a handle can be built
    // from it, but that handle already reads empty.
    EXPECT_FALSE(Ref<Manager>(second));  // destroyed its own object
    // The surviving instance has also been moved to the persistent scene.
    EXPECT_EQ(first->gameObject()->scene(), engine.persistentScene());

    auto* k1 = make(1);
    auto* k2 = make(1);
    EXPECT_EQ(Manager::kept.get(), k1);
    EXPECT_TRUE(Ref<Manager>(k2));  // lives on unregistered

    // Here the newest wins: r2 takes the handle over from r1.
    auto* r1 = make(2);
    auto* r2 = make(2);
    EXPECT_NE(Manager::latest.get(), r1);
    EXPECT_EQ(Manager::latest.get(), r2);

    Destroy(first->gameObject());
    // Empty straight after Destroy, without a Step, so a new instance could register in the same
    // frame.
    EXPECT_FALSE(Manager::instance);
}

}  // namespace
