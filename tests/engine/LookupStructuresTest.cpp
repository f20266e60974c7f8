// The engine's short cuts: component look-up by class through its table, a text's measure
// kept until it changes, a few objects leaving long lists of siblings one by one, the frame
// passes stepping over the holes they keep, and objects' memory kept in slabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class Shape : public Behaviour {};
class Round : public Shape {};
// Not a component itself. Knob has it as a second base, so a look-up by this class must cross from
// one base to the other and adjust the pointer.
struct Tappable {
    virtual ~Tappable() = default;
    int taps = 0;
};
class Knob final : public Round, public Tappable {};
class Plain : public Behaviour {};

// Where Ticker writes its label on each update. It points at a vector local to one test, which
// sets it back to null before that vector goes; while null, updates record nothing.
std::vector<std::string>* gTrail = nullptr;
class Ticker : public Behaviour {
  public:
    std::string label;

  protected:
    void Update() override {
        if (gTrail) gTrail->push_back(label);
    }
};

TEST(ComponentLookup, FindsByExactBaseAndSideClassOnEveryObjectAndCopy) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    Plain* plain = a->AddComponent<Plain>();
    Knob* knob = a->AddComponent<Knob>();
    GameObject* b = GameObject::Create("B");
    Round* round = b->AddComponent<Round>();
    // Each question twice: the first one fills the table, the second reads it.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(a->GetComponent<Knob>(), knob);
        EXPECT_EQ(a->GetComponent<Round>(), knob);
        EXPECT_EQ(a->GetComponent<Shape>(), knob);
        // Both Plain and Knob are behaviours; the one added first wins. Asking for Component gives
        // the transform, which comes ahead of both.
        EXPECT_EQ(a->GetComponent<Behaviour>(), plain);
        // The cast yields the address of the Tappable part inside the Knob, which is what the
        // look-up must return rather than the start of the object.
        EXPECT_EQ(a->GetComponent<Tappable>(), static_cast<Tappable*>(knob));
        EXPECT_EQ(a->GetComponent<Component>(), a->transform());
        EXPECT_EQ(a->GetComponent<Transform>(), a->transform());
        EXPECT_EQ(a->GetComponent<RectTransform>(), nullptr);
        EXPECT_EQ(b->GetComponent<Knob>(), nullptr);
        EXPECT_EQ(b->GetComponent<Tappable>(), nullptr);
        EXPECT_EQ(b->GetComponent<Shape>(), round);
        EXPECT_EQ(a->GetComponents<Behaviour>(), (std::vector<Behaviour*>{plain, knob}));
    }
    GameObject* ui = GameObject::CreateUI("U");
    EXPECT_EQ(ui->GetComponent<RectTransform>(), ui->rectTransform());
    EXPECT_NE(ui->rectTransform(), nullptr);
    EXPECT_EQ(a->rectTransform(), nullptr);

    // The copy must answer with its own components: a look-up that remembered an object's pointer
    // instead of a place or rule for the class would give back the original knob.
    GameObject* copy = Instantiate(a);
    Knob* copied = copy->GetComponent<Knob>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, knob);
    EXPECT_EQ(copy->GetComponent<Tappable>(), static_cast<Tappable*>(copied));
    EXPECT_EQ(copy->GetComponent<Shape>(), copied);

    // No frame runs between this and the checks, so a destroyed component must drop out of
    // look-ups at once, even though the questions were answered with it before.
    Destroy(knob);
    EXPECT_EQ(a->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(a->GetComponent<Tappable>(), nullptr);
}

TEST(TextMeasure, FollowsTheTextItsMarkupRuleAndTheWidth) {
    Engine engine;
    GameObject* go = GameObject::CreateUI("Label");
    Text* text = go->AddComponent<Text>();
    text->SetFontSize(10);  // 5 wide, 12 high a character
    // The tags take no room: four characters at 5 make 20, on one line of 12.
    text->SetText("<b>abcd</b>");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 20);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 12);
    // The widest line counts, six characters at 5 for 30, and the break makes two lines of 12.
    text->SetText("abcdef<br>gh");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 30);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 24);
    // The text stays the same but its tag now counts as plain characters: 6 + 4 + 2 = 12 of them,
    // 60 wide on a single line. A measure kept by text alone would still say 30.
    text->SetSupportRichText(false);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 60);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 12);

    text->SetSupportRichText(true);
    text->SetText("aa bb cc dd");
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    go->rectTransform()->sizeDelta = {25, 100};  // five characters a line
    // "aa bb" and "cc dd" fill five characters each, so two lines. At 15 wide only three
    // characters fit and each word takes its own line, 4 x 12 = 48; at 100 all eleven fit on one.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 24);
    go->rectTransform()->sizeDelta = {15, 100};
    EXPECT_FLOAT_EQ(text->preferredHeight(), 48);
    go->rectTransform()->sizeDelta = {100, 100};
    EXPECT_FLOAT_EQ(text->preferredHeight(), 12);
    // One word of 25 characters with no space to break at: 20 fit in a width of 100 and the other
    // five go to a second line. The preferred width ignores the wrapping and stays 25 x 5 = 125.
    text->SetText("aaaaaaaaaaaaaaaaaaaaaaaaa");
    EXPECT_FLOAT_EQ(text->preferredHeight(), 24);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(go->rectTransform()), 125);
}

struct SiblingCase {
    const char* name;
    std::vector<int> doomed;  // indices among 40 siblings
};

TEST(Destruction, AFewOrManySiblingsLeaveAndTheRestKeepTheirOrder) {
    std::vector<SiblingCase> cases = {
        {"the last", {39}}, {"the first", {0}}, {"a middle one", {17}}, {"three", {5, 38, 21}}};
    SiblingCase many{"many", {}};
    // Every even index, so 20 of the 40 leave and each survivor loses its neighbours.
    for (int i = 0; i < 40; i += 2) many.doomed.push_back(i);
    cases.push_back(many);
    for (const SiblingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject* parent = GameObject::Create("P");
        std::vector<GameObject*> all;
        for (int i = 0; i < 40; ++i) {
            all.push_back(GameObject::Create(std::to_string(i), parent));
            all.back()->AddComponent<Plain>();
        }
        GameObject* root = GameObject::Create("Root");
        engine.Step(1.0 / 60);
        // Counted after a frame has run with everything in place, so the difference below comes
        // from the destructions alone.
        const size_t before = ObjectTable::Get().LiveCount();
        std::vector<std::string> expected;
        for (int i = 0; i < 40; ++i)
            if (std::find(c.doomed.begin(), c.doomed.end(), i) == c.doomed.end())
                expected.push_back(std::to_string(i));
        // Destroyed in the order listed, which for 5, 38, 21 is not the order of the siblings.
        for (int i : c.doomed) Destroy(all[size_t(i)]);
        Destroy(root);
        engine.Step(1.0 / 60);
        std::vector<std::string> left;
        for (int i = 0; i < parent->childCount(); ++i) left.push_back(parent->GetChild(i)->name);
        EXPECT_EQ(left, expected);
        EXPECT_EQ(GameObject::FindInScenes("Root"), nullptr);
        // Each sibling takes three objects with it (game object, transform and Plain) and the bare
        // root two. For the case of three that is 3 x 3 + 2 = 11 fewer.
        EXPECT_EQ(ObjectTable::Get().LiveCount(), before - 3 * c.doomed.size() - 2);
    }
}

TEST(FramePasses, HolesLeftByRemovalsKeepTheOrderOfUpdates) {
    Engine engine;
    std::vector<std::string> trail;
    gTrail = &trail;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 10; ++i) {
        tickers.push_back(GameObject::Create("T")->AddComponent<Ticker>());
        tickers.back()->label = std::to_string(i);
    }
    engine.Step(1.0 / 60);
    trail.clear();
    // One removal stays a hole; then a new behaviour joins at the end.
    Destroy(tickers[3]->gameObject());
    // Switched off here and on again only after the new ticker has been added, so it loses its old
    // place and rejoins behind "new".
    tickers[6]->SetEnabled(false);
    engine.Step(1.0 / 60);
    auto* late = GameObject::Create("T")->AddComponent<Ticker>();
    late->label = "new";
    tickers[6]->SetEnabled(true);
    trail.clear();
    engine.Step(1.0 / 60);  // the new one starts, then updates from the next frame
    trail.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(trail,
              (std::vector<std::string>{"0", "1", "2", "4", "5", "7", "8", "9", "new", "6"}));
    // Ten to begin with, less the destroyed one, plus the new one. The hole itself must not be
    // counted.
    EXPECT_EQ(engine.UpdatePassCount(), 10u);
    // Many removals close the holes up; the order stays.
    for (int i : {0, 1, 2, 4, 5}) Destroy(tickers[size_t(i)]->gameObject());
    engine.Step(1.0 / 60);
    trail.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(trail, (std::vector<std::string>{"7", "8", "9", "new", "6"}));
    EXPECT_EQ(engine.UpdatePassCount(), 5u);
    gTrail = nullptr;
}

// Behaviours of several sizes (one too big for a slab, one over-aligned), each filled with a
// stamp of its own, so two objects given the same memory would show.
template <size_t N, size_t Align = alignof(std::max_align_t)>
class alignas(Align) Stamped : public Behaviour {
  public:
    // Keeps only the low byte, so stamp 300 is stored as 44; Holds masks its argument the same
    // way.
    void Stamp(int n) { std::memset(bytes, n & 0xff, N); }
    bool Holds(int n) const {
        return std::all_of(bytes, bytes + N, [n](unsigned char b) { return b == (n & 0xff); });
    }
    unsigned char bytes[N];
};
using Tiny = Stamped<4>;
using Wide = Stamped<360>;
using Huge = Stamped<2000>;
using Aligned = Stamped<24, 64>;

// What is needed to check an object later: its stamp, and the kind that tells StillHolds which
// Stamped class to ask for.
struct Made {
    GameObject* go;
    int stamp;
    int kind;
};

template <class T>
void StampNew(GameObject* go, int n) {
    go->AddComponent<T>()->Stamp(n);
}

bool StillHolds(const Made& m) {
    switch (m.kind) {
        case 0:
            return m.go->GetComponent<Tiny>()->Holds(m.stamp);
        case 1:
            return m.go->GetComponent<Wide>()->Holds(m.stamp);
        case 2:
            return m.go->GetComponent<Huge>()->Holds(m.stamp);
        default: {
            // This kind also has to sit on a 64-byte boundary, which memory cut for ordinary
            // alignment would not ensure.
            auto* a = m.go->GetComponent<Aligned>();
            return reinterpret_cast<uintptr_t>(a) % 64 == 0 && a->Holds(m.stamp);
        }
    }
}

TEST(ObjectMemory, ObjectsOfEverySizeKeepTheirOwnMemoryThroughChurn) {
    Engine engine;
    std::vector<Made> alive;
    int next = 1;
    // The counter runs on across calls, so stamps and kinds keep cycling. Kinds repeat every 4 and
    // UI objects come every 5, so over 20 objects each kind is made on both sorts of game object.
    const auto make = [&](int count) {
        for (int i = 0; i < count; ++i, ++next) {
            GameObject* go = (next % 5 == 0) ? GameObject::CreateUI("U") : GameObject::Create("G");
            const int kind = next % 4;
            if (kind == 0) StampNew<Tiny>(go, next);
            if (kind == 1) StampNew<Wide>(go, next);
            if (kind == 2) StampNew<Huge>(go, next);
            if (kind == 3) StampNew<Aligned>(go, next);
            alive.push_back({go, next, kind});
        }
    };
    make(3000);
    engine.Step(1.0 / 60);
    for (int round = 0; round < 4; ++round) {
        // Every third, then every other of what is left, in an order unlike their making.
        std::vector<Made> kept;
        for (size_t i = 0; i < alive.size(); ++i) {
            // Even rounds drop a third and odd rounds half, shifted by the round number: round 0
            // takes places 0, 3, 6, round 1 takes 1, 3, 5 and round 2 takes 1, 4, 7.
            if ((i + size_t(round)) % (round % 2 == 0 ? 3 : 2) == 0)
                Destroy(alive[i].go);
            else
                kept.push_back(alive[i]);
        }
        // The destroyed objects leave the list before the next frame, so the check below never
        // follows a pointer to one of them.
        alive = kept;
        engine.Step(1.0 / 60);
        // Made after the frame that ended the others, so these can take over freed memory. If a
        // block were still in use, their stamps would overwrite an older object's and the count
        // below would show it.
        make(1000);
        engine.Step(1.0 / 60);
        const auto broken =
            std::count_if(alive.begin(), alive.end(), [](const Made& m) { return !StillHolds(m); });
        EXPECT_EQ(broken, 0) << "round " << round;
    }
}

TEST(ObjectMemory, ManyObjectsDestroyedInAFrameGiveTheirMemoryBack) {
    Engine engine;
    // The figure belongs to the process, not to this engine, so the test compares growth from here
    // instead of absolute sizes.
    const size_t before = Object::SlabBytes();
    std::vector<GameObject*> made;
    for (int i = 0; i < 5000; ++i) {
        made.push_back(GameObject::Create("R"));
        made.back()->AddComponent<Plain>();
    }
    engine.Step(1.0 / 60);
    const size_t peak = Object::SlabBytes();
    if (peak == before) GTEST_SKIP() << "objects come straight from the allocator in this build";
    for (GameObject* g : made) Destroy(g);
    engine.Step(1.0 / 60);
    // What is left over is at most a slab or two kept for the next objects.
    EXPECT_LT(Object::SlabBytes() - before, (peak - before) / 10);
}

}  // namespace
