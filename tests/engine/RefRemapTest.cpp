/*
 * Checks what happens to object handles when a tree of game objects is copied with Instantiate. A
 * handle that pointed inside the copied tree must point at the matching object in the copy, while
 * one that pointed outside must keep its target. Each test builds a small tree, stores handles in
 * a behaviour, copies the tree and compares the copy's handles with objects looked up by path in
 * the copy. Behaviours that keep only handles need no code for this; OnRemap serves those that
 * keep raw ids.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

// A handle at namespace scope is constant-initialised: no start-up order to get wrong.
constinit Ref<GameObject> gConstantHandle;

// Gives the tests a component type to point at, so that handles to components are covered as well
// as handles to game objects.
class Marker : public Behaviour {
  public:
    int value = 0;
};

// Puts a handle inside a plain struct that itself sits in a vector, next to a value that copying
// must carry over unchanged.
struct Slot {
    Ref<Marker> marker;
    int weight = 0;
};

// Handles kept every way a behaviour keeps them, and no remap list.
class Holder : public Behaviour {
  public:
    Ref<GameObject> child;
    Ref<Marker> marker;
    Ref<Transform> rootTransform;
    Ref<GameObject> outside;
    // Left unset by the tests: a null handle must still be null in the copy.
    Ref<Marker> none;
    std::vector<Ref<GameObject>> children;
    std::vector<Slot> slots;
    std::array<Ref<Marker>, 2> pair;
    std::map<std::string, Ref<GameObject>> byName;
    std::optional<Ref<GameObject>> maybe;
};

// A copy constructor that builds its lists through temporaries and a growing vector: the
// handles that die inside it must not be touched when the copy is remapped.
class Rebuilder : public Behaviour {
  public:
    // Has to be spelled out, because declaring the copy constructor removes the implicit default
    // one.
    Rebuilder() = default;
    // Names the base explicitly; a copy constructor that leaves it out would default-construct the
    // Behaviour part instead of copying it.
    Rebuilder(const Rebuilder& o) : Behaviour(o) {
        std::vector<Ref<GameObject>> grown;
        // Three rounds push three times the source's handles, so the vector reallocates on the way
        // and leaves destroyed handles at its old addresses. With three items it ends up holding
        // nine.
        for (int round = 0; round < 3; ++round)
            for (const auto& ref : o.items) grown.push_back(ref);
        // front() on an empty vector is undefined, hence the test for empty first.
        Ref<GameObject> scratch = o.items.empty() ? Ref<GameObject>() : o.items.front();
        (void)scratch;
        // Only the first round is kept, which equals the source list in order: entries 0 to 2 of
        // the nine. The handles still in grown die when the constructor returns, before the copy
        // is looked at.
        items.assign(grown.begin(), grown.begin() + std::ptrdiff_t(o.items.size()));
    }
    std::vector<Ref<GameObject>> items;
};

// What is not a handle still goes through OnRemap, after the handles are remapped.
class Remapper : public Behaviour {
  public:
    Ref<GameObject> target;
    // A bare id rather than a handle, so it still names the original's target until OnRemap
    // translates it.
    ObjectId rawTarget;
    // Records where target pointed at the moment OnRemap ran, which is how the test can tell the
    // order of the two steps.
    GameObject* seenInRemap = nullptr;

  protected:
    void OnRemap(const RefRemap& remap) override {
        seenInRemap = target.get();
        // The id takes a detour through a temporary handle: look up the original object, let Apply
        // redirect the handle in place, then read the id back. The cast holds only while rawTarget
        // names a GameObject.
        Ref<GameObject> raw;
        raw = static_cast<GameObject*>(ObjectTable::Get().Lookup(rawTarget));
        remap.Apply(raw);
        rawTarget = raw.id();
    }
};

class RefRemapTest : public ::testing::Test {
  protected:
    // GoogleTest builds a fixture for each test, so the engine exists before the first Create and
    // outlives the test body.
    Engine engine;
};

TEST_F(RefRemapTest, CopyPointsItsHandlesIntoItselfAndKeepsTheRest) {
    auto* outside = GameObject::Create("Outside");
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", a);
    auto* ma = a->AddComponent<Marker>();
    auto* mb = b->AddComponent<Marker>();
    auto* h = root->AddComponent<Holder>();
    h->child = a;
    h->marker = mb;
    h->rootTransform = root->transform();
    h->outside = outside;
    // Mixes targets inside the tree, one outside it and a null in a single list, so the copy must
    // decide entry by entry.
    h->children = {a, b, outside, nullptr};
    h->slots = {{ma, 1}, {mb, 2}};
    // Reversed against the order in slots, so a mix-up between positions would show.
    h->pair = {mb, ma};
    h->byName = {{"a", a}, {"out", outside}};
    h->maybe = b;

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    GameObject* ca = copy->Find("A");
    GameObject* cb = copy->Find("A/B");
    ASSERT_TRUE(ca && cb);
    Marker* cma = ca->GetComponent<Marker>();
    Marker* cmb = cb->GetComponent<Marker>();
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_TRUE(cma && cmb && ch);

    EXPECT_EQ(ch->child.get(), ca);
    EXPECT_EQ(ch->marker.get(), cmb);
    EXPECT_EQ(ch->rootTransform.get(), copy->transform());
    EXPECT_EQ(ch->outside.get(), outside);
    EXPECT_EQ(ch->none.get(), nullptr);
    // Compares the whole list: the first two entries move to the copy, the outside object and the
    // null stay as they are.
    EXPECT_EQ(ch->children, (std::vector<Ref<GameObject>>{ca, cb, outside, nullptr}));
    ASSERT_EQ(ch->slots.size(), 2u);
    EXPECT_EQ(ch->slots[0].marker.get(), cma);
    EXPECT_EQ(ch->slots[1].marker.get(), cmb);
    EXPECT_EQ(ch->slots[1].weight, 2);
    EXPECT_EQ(ch->pair[0].get(), cmb);
    EXPECT_EQ(ch->pair[1].get(), cma);
    EXPECT_EQ(ch->byName.at("a").get(), ca);
    EXPECT_EQ(ch->byName.at("out").get(), outside);
    ASSERT_TRUE(ch->maybe.has_value());
    EXPECT_EQ(ch->maybe->get(), cb);

    // The original still points into its own tree.
    EXPECT_EQ(h->child.get(), a);
    EXPECT_EQ(h->marker.get(), mb);
    EXPECT_EQ(h->children, (std::vector<Ref<GameObject>>{a, b, outside, nullptr}));
    EXPECT_EQ(h->slots[0].marker.get(), ma);
    EXPECT_EQ(h->byName.at("a").get(), a);
    EXPECT_EQ(h->maybe->get(), b);

    // A copy of the copy follows the copy.
    GameObject* again = Instantiate(copy);
    ASSERT_NE(again, nullptr);
    auto* ah = again->GetComponent<Holder>();
    ASSERT_NE(ah, nullptr);
    // Expected objects are looked up in the second copy, so a handle still pointing into the first
    // copy or the original would fail here.
    EXPECT_EQ(ah->child.get(), again->Find("A"));
    EXPECT_EQ(ah->children[1].get(), again->Find("A/B"));
    EXPECT_EQ(ah->outside.get(), outside);
}

// Copying through a component copies its object and what lies below it, here A and B. Root is
// above the copied part, so handles to it must not move.
TEST_F(RefRemapTest, CopyOfOneComponentsObjectKeepsHandlesAboveIt) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", a);
    auto* h = a->AddComponent<Holder>();
    h->child = b;
    h->outside = root;  // the parent is outside the copied tree
    h->children = {a, root};

    Holder* copy = Instantiate(h);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->child.get(), copy->gameObject()->Find("B"));
    EXPECT_EQ(copy->outside.get(), root);
    // A handle to the object being copied becomes a handle to the copy itself, while the one to
    // the parent stays.
    EXPECT_EQ(copy->children, (std::vector<Ref<GameObject>>{copy->gameObject(), root}));
}

TEST_F(RefRemapTest, HandlesMadeAndDroppedWhileCopyingAreLeftAlone) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    auto* r = root->AddComponent<Rebuilder>();
    r->items = {a, b, root};

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    auto* cr = copy->GetComponent<Rebuilder>();
    ASSERT_NE(cr, nullptr);
    // All three handles must land in the copy, in the original order, although the constructor
    // made and dropped many others on the way.
    EXPECT_EQ(cr->items, (std::vector<Ref<GameObject>>{copy->Find("A"), copy->Find("B"), copy}));
    EXPECT_EQ(r->items, (std::vector<Ref<GameObject>>{a, b, root}));

    // Handles made outside a copy are not noted anywhere.
    EXPECT_EQ(detail::refLog, nullptr);
    // With no copy under way, making, copying and dropping handles must work as plain values.
    Ref<GameObject> later = a;
    std::vector<Ref<GameObject>> more(3, later);
    EXPECT_EQ(more[2].get(), a);
    EXPECT_EQ(gConstantHandle.get(), nullptr);
}

TEST_F(RefRemapTest, OnRemapStillRunsForWhatIsNotAHandle) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* m = root->AddComponent<Remapper>();
    m->target = a;
    m->rawTarget = a->id();

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    auto* cm = copy->GetComponent<Remapper>();
    ASSERT_NE(cm, nullptr);
    GameObject* ca = copy->Find("A");
    // Already the copy's A, which proves that the handles were redirected before OnRemap was
    // called.
    EXPECT_EQ(cm->seenInRemap, ca);
    EXPECT_EQ(cm->rawTarget, ca->id());
    EXPECT_EQ(m->rawTarget, a->id());
}

}  // namespace
