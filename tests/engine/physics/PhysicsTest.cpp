// World-space 2D colliders take the pointer where no canvas target lies, through the same
// handlers, also by path; the minimal rigid body, transform axes, typewriter limits, curves
// and integer material properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TransformAxes.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Material.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class Taps : public Behaviour,
             public IPointerDownHandler,
             public IPointerUpHandler,
             public IPointerClickHandler {
  public:
    // Points to the log of the fixture; Make sets it before a pointer event can arrive.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject()->name + " down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject()->name + " up"); }
    void OnPointerClick(PointerEventData&) override {
        log->push_back(gameObject()->name + " click");
    }
};

class Colliders : public ::testing::Test {
  protected:
    Collider2D* Make(const std::string& name, Vec3 at, Vec2 size, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(at);
        auto* collider = go->AddComponent<Collider2D>();
        collider->size = size;
        go->AddComponent<Taps>()->log = &log;
        return collider;
    }
    // The camera mapping is global, so it is reset after each test, even a failed one, to keep it
    // from leaking into the next.
    void TearDown() override { Physics2D::ResetCamera(); }

    // Set up before the engine and torn down after it, by the order of the members.
    uitest::DefaultScreen screen;
    Engine engine;
    std::vector<std::string> log;
};

TEST_F(Colliders, APressAndReleaseOnAColliderReachItsHandlers) {
    Make("Shell", {300, 200, 0}, {100, 100});
    // The shell covers x 250 to 350 and y 150 to 250. With no camera set, screen pixels and world
    // units are the same.
    EventSystem::Click({320, 230});
    EXPECT_EQ(log, (std::vector<std::string>{"Shell down", "Shell up", "Shell click"}));
    log.clear();
    EventSystem::Click({500, 500});
    EXPECT_TRUE(log.empty());
}

TEST_F(Colliders, TheNearestColliderWinsAndACanvasTargetComesFirst) {
    Make("Back", {300, 200, 5}, {200, 200});
    // The smaller z is nearer and wins, although the other collider was made first.
    Collider2D* front = Make("Front", {300, 200, -1}, {50, 50});
    EventSystem::Click({300, 200});
    EXPECT_EQ(log.front(), "Front down");
    log.clear();
    // A disabled collider is passed over, and the click falls through to the one behind it.
    front->SetEnabled(false);
    EventSystem::Click({300, 200});
    EXPECT_EQ(log.front(), "Back down");

    log.clear();
    Canvas* canvas = uitest::MakeCanvas("UI");
    int clicks = 0;
    // Canvas positions count from the centre of the screen, so the subtraction puts the button at
    // pixel 300, 200, right over the colliders.
    uitest::MakeButton("Ok", canvas->gameObject(), {300 - 960, 200 - 540}, {80, 80}, &clicks);
    EventSystem::Click({300, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(Colliders, ScaleRotationAndCirclesShapeTheArea) {
    Collider2D* box = Make("Box", {0, 0, 0}, {10, 2});
    // Scaled to 20 by 4 and then turned upright, the box reaches 10 up and down but only 2 to the
    // sides.
    box->transform()->localScale = {2, 2, 1};
    box->transform()->localEulerAngles = {0, 0, 90};
    EXPECT_TRUE(box->OverlapPoint({0, 9}));
    EXPECT_FALSE(box->OverlapPoint({9, 0}));
    Collider2D* round = Make("Round", {100, 0, 0}, {1, 1});
    // A radius replaces the size. The first point is about 4.2 from the centre and inside; the
    // second is about 5.7 away and outside, though a square of the same reach would hold it.
    round->radius = 5;
    EXPECT_TRUE(round->OverlapPoint({103, 3}));
    EXPECT_FALSE(round->OverlapPoint({104, 4}));
}

TEST_F(Colliders, AClickByPathFindsTheColliderThroughTheCamera) {
    // A camera two pixels a unit, centred on the world origin.
    Physics2D::SetCamera([](Vec2 s) { return Vec3((s.x - 960) / 2, (s.y - 540) / 2, 0); },
                         [](Vec3 w) { return Vec2(w.x * 2 + 960, w.y * 2 + 540); });
    auto* scene = GameObject::Create("Bonus");
    // The camera shows this position at pixel 980, 530, and mapping that pixel back gives 10, -5
    // again. The two functions must be inverses for a click by path to land.
    Make("Cup", {10, -5, 0}, {4, 4}, scene);
    EXPECT_TRUE(EventSystem::ClickPath("Bonus/Cup"));
    EXPECT_EQ(log, (std::vector<std::string>{"Cup down", "Cup up", "Cup click"}));
    scene->Find("Cup")->SetActive(false);
    EXPECT_FALSE(EventSystem::ClickPath("Bonus/Cup"));
    // An object with nothing to hit reports failure, as an inactive one does.
    EXPECT_FALSE(EventSystem::ClickObject(GameObject::Create("Nothing")));
}

TEST(RigidbodyTest, RecordsItsPushesInOrder) {
    Engine engine;
    auto* body = GameObject::Create("Die")->AddComponent<Rigidbody>();
    body->AddForce({1, 2, 3});
    body->AddForce({4, 5, 6});
    body->AddRelativeTorque({-1, 0, 0});
    // The pushes stay separate entries and are not summed to 5, 7, 9.
    EXPECT_EQ(body->forces, (std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(body->relativeTorques.size(), 1u);
}

TEST(TransformAxesTest, AxesFollowTheAnglesAndTheParents) {
    Engine engine;
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent);
    // Sines and cosines of right angles are not exact in floating point, so the axes are compared
    // with a margin.
    auto near = [](Vec3 a, Vec3 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f &&
               std::abs(a.z - b.z) < 1e-4f;
    };
    EXPECT_TRUE(near(RightOf(child->transform()), {1, 0, 0}));
    child->transform()->localEulerAngles = {0, 0, 90};
    EXPECT_TRUE(near(RightOf(child->transform()), {0, 1, 0}));
    EXPECT_TRUE(near(UpOf(child->transform()), {-1, 0, 0}));
    // The parent's turn cancels the child's, which brings the axis back to where it began.
    parent->transform()->localEulerAngles = {0, 0, -90};
    EXPECT_TRUE(near(RightOf(child->transform()), {1, 0, 0}));
    parent->transform()->localEulerAngles = {0, 90, 0};
    child->transform()->localEulerAngles = {-90, 0, 0};
    // The child's own turn applies first and tips forward to up; the parent's turn about the
    // vertical then leaves that unchanged. The child's up axis becomes backward first and then
    // left.
    EXPECT_TRUE(near(ForwardOf(child->transform()), {0, 1, 0}));
    EXPECT_TRUE(near(UpOf(child->transform()), {-1, 0, 0}));
}

TEST(TextLimitsTest, TheVisibleLimitCountsCharactersNotBytesOrTags) {
    Engine engine;
    auto* text = GameObject::CreateUI("Label")->AddComponent<Text>();
    // Nine characters are visible, but two of them take two bytes each, so counting bytes would
    // give 11.
    text->SetText("<color=#FF0000>Gr\xC3\xBC\xC3\x9F</color> dich");
    EXPECT_EQ(text->characterCount(), 9);
    EXPECT_EQ(text->visibleText(), "Gr\xC3\xBC\xC3\x9F dich");
    // Cutting after three bytes would split the third character in half.
    text->maxVisibleCharacters = 3;
    EXPECT_EQ(text->visibleText(), "Gr\xC3\xBC");
    // Zero hides the whole text; it does not mean that there is no limit.
    text->maxVisibleCharacters = 0;
    EXPECT_EQ(text->visibleText(), "");
    text->maxVisibleCharacters = 40;
    EXPECT_EQ(text->visibleText(), "Gr\xC3\xBC\xC3\x9F dich");
}

TEST(AnimationCurveTest, HermiteKeysPassThroughTheirValuesAndHoldOutside) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // flat at the start
    AnimationCurve peak({{0, 0, 0, 0}, {1, 0, 0, 0}});
    // Added last but placed between the others by its time.
    peak.AddKey({0.5f, 1, 0, 0});
    EXPECT_EQ(peak.keys().size(), 3u);
    EXPECT_FLOAT_EQ(peak.Evaluate(0.5f), 1);
    // Between two flat keys the curve passes through the middle value halfway.
    EXPECT_FLOAT_EQ(peak.Evaluate(0.25f), 0.5f);
    // A curve without keys gives 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(MaterialTest, IntegerPropertiesStandBesideTheOthers) {
    Material material("Arc");
    EXPECT_EQ(material.GetInt("_Arc1"), 0);
    // Reading a missing property returns 0 without creating it.
    EXPECT_FALSE(material.HasProperty("_Arc1"));
    material.SetInt("_Arc1", 3);
    EXPECT_EQ(material.GetInt("_Arc1"), 3);
    EXPECT_TRUE(material.HasProperty("_Arc1"));
    // An integer is not visible as a float of the same name.
    EXPECT_FLOAT_EQ(material.GetFloat("_Arc1"), 0);
}

}  // namespace
