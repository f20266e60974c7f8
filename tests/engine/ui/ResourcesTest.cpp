/*
 * Checks that a builder registered under a path runs once, that its result is kept as a hidden
 * template, and that copies made from it are live and independent. Each test makes its own Engine
 * as a local, so templates from one test do not reach the next. Local counters record builder
 * runs, while Probe counts wakes and updates. BuildOverlay supplies a template that would catch
 * clicks all over the screen if it leaked out of hiding, and IsRootOf looks for such leaks among a
 * scene's roots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiTestSupport.h"
#include "engine/Scene.h"

using namespace engine;
using namespace uitest;

namespace {

class Probe : public Behaviour {
  public:
    static inline int awakes = 0;
    static inline int updates = 0;

  protected:
    void Awake() override { ++awakes; }
    void Update() override { ++updates; }
};

GameObject* BuildOverlay() {
    Canvas* canvas = MakeCanvas("Overlay", 10);
    canvas->gameObject()->AddComponent<Probe>();
    // Larger than the 1920 x 1080 screen, so a raycast at the screen's centre has something to hit
    // once the overlay is live.
    MakeButton("Blocker", canvas->gameObject(), {0, 0}, {4000, 4000}, nullptr);
    return canvas->gameObject();
}

bool IsRootOf(Scene* scene, GameObject* go) {
    auto roots = scene->GetRootGameObjects();
    return std::find(roots.begin(), roots.end(), go) != roots.end();
}

class ResourcesTest : public ::testing::Test {
  protected:
    // The counters are static and outlive a test; without this reset the exact counts would depend
    // on which tests ran before.
    void SetUp() override { Probe::awakes = Probe::updates = 0; }
    DefaultScreen screen;
};

TEST_F(ResourcesTest, LoadBuildsOnceAndInstantiateGivesIndependentLiveCopies) {
    Engine e;
    int builds = 0;
    Resources::Register("UI/Popup", [&] {
        ++builds;
        GameObject* popup = GameObject::CreateUI("Popup");
        popup->AddComponent<Probe>();
        GameObject::CreateUI("Title", popup)->AddComponent<Text>()->SetText("Hello");
        return popup;
    });
    EXPECT_TRUE(Resources::Has("UI/Popup"));
    GameObject* t = Resources::Load("UI/Popup");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Resources::Load("UI/Popup"), t);
    // Gives the template frames in which a live Probe would have woken and updated, so the zeros
    // below mean something.
    e.RunFor(0.1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Probe::awakes, 0);  // a template never wakes or updates
    EXPECT_EQ(Probe::updates, 0);
    EXPECT_FALSE(t->GetComponent<Probe>()->isActiveAndEnabled());

    GameObject* parent = MakeCanvas("Canvas")->gameObject();
    GameObject* a = Resources::Instantiate("UI/Popup", parent);
    GameObject* b = Resources::Instantiate("UI/Popup", parent);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name, "Popup(Clone)");
    EXPECT_EQ(a->parent(), parent);
    // No frame has been stepped since the copies were made, so they woke within Instantiate.
    EXPECT_EQ(Probe::awakes, 2);
    a->Find("Title")->GetComponent<Text>()->SetText("Changed");
    EXPECT_EQ(b->Find("Title")->GetComponent<Text>()->text(), "Hello");
    EXPECT_EQ(t->Find("Title")->GetComponent<Text>()->text(), "Hello");
    // One step updates the two copies once each; a third update would mean the template was
    // running too.
    e.Step(1.0 / 60);
    EXPECT_EQ(Probe::updates, 2);
    EXPECT_EQ(builds, 1);

    EXPECT_EQ(Resources::Load("UI/Missing"), nullptr);
    EXPECT_EQ(Resources::Instantiate("UI/Missing"), nullptr);
}

TEST_F(ResourcesTest, TemplatesAreHiddenFromScenesAndRaycastsAndSurviveSceneLoads) {
    Engine e;
    int builds = 0;
    Resources::Register("UI/Overlay", [&] {
        ++builds;
        return BuildOverlay();
    });
    GameObject* t = Resources::Load("UI/Overlay");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(GameObject::FindInScenes("Overlay"), nullptr);
    EXPECT_EQ(GameObject::FindInScenes("Overlay/Blocker"), nullptr);
    EXPECT_FALSE(IsRootOf(SceneManager::GetActiveScene(), t));
    EXPECT_FALSE(IsRootOf(e.persistentScene(), t));
    EXPECT_FALSE(EventSystem::Raycast({960, 540}).isValid());

    GameObject* live = Resources::Instantiate("UI/Overlay");
    EXPECT_EQ(GameObject::FindInScenes("Overlay(Clone)/Blocker"), live->Find("Blocker"));
    EXPECT_TRUE(EventSystem::ClickPath("Overlay(Clone)/Blocker"));

    // A scene builder instantiating a template gets the copy in its scene.
    SceneManager::Register("Lobby", [](Scene&) { Resources::Instantiate("UI/Overlay"); });
    SceneManager::LoadScene("Lobby");
    e.Step(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Lobby");
    GameObject* inLobby = GameObject::FindInScenes("Overlay(Clone)");
    ASSERT_NE(inLobby, nullptr);
    // The old pointer is compared as an address and not followed, so this works even if its object
    // went with the old scene.
    EXPECT_NE(inLobby, live);
    EXPECT_TRUE(IsRootOf(SceneManager::GetActiveScene(), inLobby));
    EXPECT_EQ(Resources::Load("UI/Overlay"), t);
    EXPECT_EQ(builds, 1);
}

TEST_F(ResourcesTest, BuildersNestTemplatesAndTemplatesEndWithTheEngine) {
    // Counted before the Engine exists and again after the inner block has destroyed it, so
    // templates, copies and stray objects must all be gone by then.
    const size_t before = ObjectTable::Get().LiveCount();
    {
        Engine e;
        Resources::Register("UI/Row", [] { return GameObject::CreateUI("Row"); });
        Resources::Register("UI/List", [] {
            GameObject* list = GameObject::CreateUI("List");
            // Instantiating inside a builder makes UI/Row load while UI/List is still being built.
            for (int i = 0; i < 3; ++i) Resources::Instantiate("UI/Row", list);
            Resources::Instantiate("UI/Row");  // a stray root stays in the hidden scene too
            return list;
        });
        GameObject* list = Resources::Load("UI/List");
        ASSERT_NE(list, nullptr);
        // Three, not four: the stray row was given no parent and stays out of the list.
        EXPECT_EQ(list->childCount(), 3);
        EXPECT_EQ(GameObject::FindInScenes("Row(Clone)"), nullptr);
        GameObject* copy = Resources::Instantiate("UI/List");
        EXPECT_EQ(copy->childCount(), 3);
        // Only the copied root gains a new suffix; its children keep the name Row(Clone) they had
        // in the template.
        EXPECT_EQ(GameObject::FindInScenes("List(Clone)/Row(Clone)"), copy->GetChild(0));

        // Registering again drops the old template.
        GameObject* oldRow = Resources::Load("UI/Row");
        // The Ref tests false once its object is gone, which the raw pointer could not show.
        Ref<GameObject> oldRef(oldRow);
        Resources::Register("UI/Row", [] { return GameObject::CreateUI("NewRow"); });
        EXPECT_FALSE(oldRef);
        EXPECT_EQ(Resources::Load("UI/Row")->name, "NewRow");
    }
    EXPECT_EQ(ObjectTable::Get().LiveCount(), before);
}

}  // namespace
