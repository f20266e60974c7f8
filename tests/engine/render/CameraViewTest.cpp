// Leaving the camera's view: told once per leaving, after the frame's movement, only to an
// object that was in view; the 2D camera mapping decides what the screen shows.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/CameraView.h"

using namespace engine;

namespace {

class Leaves : public Behaviour, public IBecameInvisibleHandler {
  public:
    int told = 0;
    bool destroyOnLeave = false;
    void OnBecameInvisible() override {
        ++told;
        if (destroyOnLeave) Destroy(gameObject());
    }
};

// Moves its object by a fixed step each frame, as a body would.
class Drift : public Behaviour {
  public:
    Vec3 step;

  protected:
    void Update() override { transform()->SetPosition(transform()->position() + step); }
};

struct CameraView : ::testing::Test {
    Engine engine;

    void TearDown() override { Physics2D::ResetCamera(); }

    GameObject* Watched(Vec3 at, Vec2 size = {100, 100}) {
        auto* go = GameObject::Create("Watched");
        go->transform()->SetPosition(at);
        go->AddComponent<CameraViewWatch>()->size = size;
        go->AddComponent<Leaves>();
        return go;
    }
};

TEST_F(CameraView, AnObjectThatLeavesIsToldOnceAndAgainAfterComingBack) {
    GameObject* go = Watched({960, 540, 0});
    auto* leaves = go->GetComponent<Leaves>();
    const struct {
        Vec3 at;
        int told;
    } steps[] = {{{960, 540, 0}, 0},  {{1960, 540, 0}, 0},  // just touching the edge: in view
                 {{2000, 540, 0}, 1}, {{3000, 540, 0}, 1}, {{960, -40, 0}, 1},
                 {{960, -60, 0}, 2},  {{-100, 2000, 0}, 2}};
    for (const auto& s : steps) {
        go->transform()->SetPosition(s.at);
        engine.Step(1.0 / 60);
        EXPECT_EQ(leaves->told, s.told) << s.at.x << "," << s.at.y;
    }
}

TEST_F(CameraView, AnObjectNeverSeenIsNotToldAndScaleWidensTheBox) {
    GameObject* outside = Watched({-500, 540, 0});
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_EQ(outside->GetComponent<Leaves>()->told, 0);
    EXPECT_FALSE(outside->GetComponent<CameraViewWatch>()->visible());
    // Scaled twelve times its box reaches 100 units into the screen.
    outside->transform()->localScale = {12, 12, 1};
    EXPECT_TRUE(outside->GetComponent<CameraViewWatch>()->InView());
}

TEST_F(CameraView, TheCheckSeesTheFramesMovementAndAHandlerMayDestroyTheObject) {
    GameObject* go = Watched({1700, 540, 0}, {10, 10});
    go->AddComponent<Drift>()->step = {200, 0, 0};
    auto* leaves = go->GetComponent<Leaves>();
    leaves->destroyOnLeave = true;
    Ref<GameObject> ref = go;
    engine.Step(1.0 / 60);  // moved to 1900: seen
    EXPECT_EQ(leaves->told, 0);
    engine.Step(1.0 / 60);  // moved to 2100 and checked in the same frame
    EXPECT_FALSE(ref);
}

TEST_F(CameraView, TheCameraMappingDecidesTheView) {
    // A camera whose world is shifted by a screen's width: the screen's origin shows x 1920.
    Physics2D::SetCamera(
        [](Vec2 s) {
            return Vec3{s.x + 1920, s.y, 0};
        },
        [](Vec3 w) {
            return Vec2{w.x - 1920, w.y};
        });
    GameObject* go = Watched({960, 540, 0});
    engine.Step(1.0 / 60);
    EXPECT_FALSE(go->GetComponent<CameraViewWatch>()->InView());
    go->transform()->SetPosition({2880, 540, 0});
    EXPECT_TRUE(go->GetComponent<CameraViewWatch>()->InView());
}

}  // namespace
