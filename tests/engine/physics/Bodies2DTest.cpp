// 2D bodies: gravity, forces and impulses by body type; trigger and collision contacts with
// the other side's name and tag in a fixed order; a raycast; and the on-screen stick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// Every contact its object is told of, as "<self> <event> <other name>/<other tag>".
class Contacts : public Behaviour, public ITriggerHandler2D, public ICollisionHandler2D {
  public:
    // Box sets this right after adding the component; Add uses it without a check, so it must be
    // set before the first contact.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(const Contact2D& c) override { Add("enter", c); }
    void OnTriggerStay2D(const Contact2D& c) override { Add("stay", c); }
    void OnTriggerExit2D(const Contact2D& c) override { Add("exit", c); }
    // Only the start of a collision is logged, so a ball resting on the ground for many frames
    // adds one line per side.
    void OnCollisionEnter2D(const Contact2D& c) override { Add("hit", c); }

  private:
    void Add(const char* what, const Contact2D& c) {
        log->push_back(gameObject()->name + " " + what + " " + c.name + "/" + c.tag);
    }
};

struct World : ::testing::Test {
    Engine engine;
    // Shared by the boxes of a test, so the order of its lines is the order in which the handlers
    // were called across objects.
    std::vector<std::string> log;

    // Makes a collider without a body; a test that needs movement passes the result to Body.
    GameObject* Box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* c = go->AddComponent<Collider2D>();
        c->size = size;
        c->isTrigger = trigger;
        go->AddComponent<Contacts>()->log = &log;
        return go;
    }
    Rigidbody2D* Body(GameObject* go, RigidbodyType2D type) {
        auto* body = go->AddComponent<Rigidbody2D>();
        body->bodyType = type;
        return body;
    }
    // Ten frames make one second, and the expected positions below depend on this step size.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.1);
    }
};

TEST_F(World, BodiesMoveByTheirType) {
    // Gravity is static and outlasts a test, so the tests with moving bodies each set their own.
    PhysicsWorld2D::gravity = {0, -10};
    struct Case {
        RigidbodyType2D type;
        float gravityScale;
        Vec2 impulse;
        bool simulated;
        Vec2 expected;  // after 1 s in ten steps
    };
    // Velocity changes before position in a step, so a fall adds 0.1 times 1 + 2 + ... + 10, which
    // gives 5.5 and not the 5 of the exact formula. A tenth of the gravity scale gives 0.55.
    const Case cases[] = {
        {RigidbodyType2D::Dynamic, 1, {}, true, {0, -5.5f}},
        {RigidbodyType2D::Dynamic, 0.1f, {}, true, {0, -0.55f}},
        {RigidbodyType2D::Dynamic, 0, {2, 0}, true, {2, 0}},
        {RigidbodyType2D::Kinematic, 1, {}, true, {0, 0}},
        {RigidbodyType2D::Static, 1, {2, 0}, true, {0, 0}},
        {RigidbodyType2D::Dynamic, 1, {}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        GameObject* go = Box("Body", {0, 0}, {1, 1});
        Rigidbody2D* body = Body(go, c.type);
        body->gravityScale = c.gravityScale;
        body->simulated = c.simulated;
        body->AddForce(c.impulse, ForceMode2D::Impulse);
        Frames(10);
        EXPECT_NEAR(go->transform()->position().x, c.expected.x, 1e-3) << int(c.type);
        EXPECT_NEAR(go->transform()->position().y, c.expected.y, 1e-3) << int(c.type);
        // The next case starts at the same spot, so the old box is removed and a frame run first,
        // or the two could touch.
        Destroy(go);
        Frames(1);
    }
    // A force acts over time, through the mass.
    GameObject* pushed = Box("Pushed", {0, 0}, {1, 1});
    Rigidbody2D* body = Body(pushed, RigidbodyType2D::Dynamic);
    body->gravityScale = 0;
    body->mass = 2;
    // Without a mode the push is a continuous force: 4 / 2 * 0.1 s gives a speed of 0.2.
    body->AddForce({4, 0});
    Frames(1);
    EXPECT_NEAR(body->velocity.x, 0.2f, 1e-4);
}

TEST_F(World, TriggersEnterStayAndExitInTheOrderEnabled) {
    PhysicsWorld2D::gravity = {0, 0};
    // Created before the coin, which is why its line comes first in each pair below.
    GameObject* wolf = Box("Wolf", {0, 0}, {2, 2}, true);
    wolf->tag = "Player";
    GameObject* coin = Box("Coin", {0, 3}, {1, 1});
    Rigidbody2D* body = Body(coin, RigidbodyType2D::Dynamic);
    // One unit per frame, so the positions after each step are whole numbers.
    body->velocity = {0, -10};
    Frames(2);  // 3 -> 2 -> 1: touching the wolf's top edge at 1.5
    EXPECT_EQ(log, (std::vector<std::string>{"Wolf enter Coin/Untagged", "Coin enter Wolf/Player"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Wolf stay Coin/Untagged", "Coin stay Wolf/Player"}));
    log.clear();
    // The coin goes to -1, still touching, then to -2, where its top edge at -1.5 is below the
    // wolf's bottom edge at -1. A stay pair therefore precedes the exits, and only the last two
    // lines are compared.
    Frames(4);  // out through the bottom
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Wolf exit Coin/Untagged");
    EXPECT_EQ(log.back(), "Coin exit Wolf/Player");
}

TEST_F(World, ACollisionStopsTheDynamicBodyAtTheSolid) {
    PhysicsWorld2D::gravity = {0, -10};
    // Its top lies at -0.5, exactly where the bottom of the ball starts, so contact comes at once.
    GameObject* ground = Box("Ground", {0, -1}, {10, 1});
    ground->tag = "Floor";
    GameObject* ball = Box("Ball", {0, 0}, {1, 1});
    Body(ball, RigidbodyType2D::Dynamic);
    Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"Ground hit Ball/Untagged", "Ball hit Ground/Floor"}));
    // In free fall the ball would be at -21 after these 20 frames.
    EXPECT_NEAR(ball->transform()->position().y, 0, 0.2);
    // Two colliders on no body never touch.
    log.clear();
    // Placed at x 20, far beyond the ground, which ends at x 5.
    Box("Loose", {20, -1}, {1, 1});
    Box("Other", {20, -1}, {1, 1});
    Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(World, RaycastFindsTheNearestSolid) {
    Box("Far", {10, 0}, {2, 2});
    Box("Near", {5, 0}, {2, 2});
    Box("Ghost", {2, 0}, {1, 1}, true);
    // Triggers are skipped by default, so the ghost in front does not count; "Far" is created
    // first to show that distance decides, not age.
    auto hit = PhysicsWorld2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "Near");
    // The box is centred at 5 and reaches 1 to each side, so its near face is at 4.
    EXPECT_NEAR(hit.distance, 4, 1e-4);
    EXPECT_EQ(PhysicsWorld2D::Raycast({0, 0}, {1, 0}, 10, true).collider->gameObject()->name,
              "Ghost");
    EXPECT_FALSE(PhysicsWorld2D::Raycast({0, 0}, {0, 1}));
    // The ray ends at 3.5, short of that face.
    EXPECT_FALSE(PhysicsWorld2D::Raycast({0, 0}, {1, 0}, 3.5f));
}

TEST(JoystickTest, ReadsMinusOneToOnePerAxisAndSpringsBack) {
    uitest::DefaultScreen screen;
    Engine e;
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    Image* pad = uitest::MakeBox("Stick", canvas->gameObject(), {0, 0}, {200, 200});
    auto* stick = pad->gameObject()->AddComponent<Joystick>();
    auto* handle = uitest::MakeRect("Handle", pad->gameObject(), {40, 40});
    stick->handle = handle;
    // The pad sits at offset zero on the canvas, which is this pixel of the screen.
    const Vec2 centre{960, 540};
    struct Case {
        Vec2 to;
        float h, v;
    };
    // Offsets are divided by 100, half the pad's width: 50 gives 0.5, and 300 is held at 1. The
    // last offset has a length of exactly 100, so it passes through unshortened.
    const Case cases[] = {
        {{50, 0}, 0.5f, 0}, {{-100, 0}, -1, 0}, {{0, 300}, 0, 1}, {{-300, 0}, -1, 0}, {{60, -80}, 0.6f, -0.8f},
    };
    for (const Case& c : cases) {
        EventSystem::PointerDown(centre);
        EventSystem::PointerMove(centre + c.to);
        EXPECT_NEAR(stick->Horizontal(), c.h, 1e-4) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(stick->Vertical(), c.v, 1e-4) << c.to.x << "," << c.to.y;
        // The handle moves with the limited value, so it stays within 100 units of the centre even
        // when the pointer goes further.
        EXPECT_NEAR(handle->anchoredPosition.x, c.h * 100, 1e-3);
        EventSystem::PointerUp(centre + c.to);
        EXPECT_EQ(stick->Horizontal(), 0);
        EXPECT_EQ(handle->anchoredPosition.x, 0);
    }
}

}  // namespace
