/*
 * Checks line and sprite renderers as data holders: the values set on them, what a copy made with
 * Instantiate keeps, and how tweens change them over time. The fixture supplies an engine and a
 * parent object, and the tests advance time themselves by running the engine in steps of kStep.
 * Materials get the closest look, because a renderer refers to a shared one until GetOwnMaterial
 * gives it a private copy, and only that copy may change when a tween scrolls its texture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr double kStep = 0.1;

class RendererTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{1, 1'700'000'000'000}};
    GameObject* parent = GameObject::Create("Lines");
};

TEST_F(RendererTest, LineKeepsItsPointsAndCopiesKeepTheirValues) {
    GameObject* templ = GameObject::Create("FlowLine", parent);
    auto* line = templ->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.1f;
    line->startColor = Color{1, 0, 0, 1};
    line->endColor = Color{0, 0, 1, 0.5f};
    line->sortingOrder = 12;
    line->useWorldSpace = false;
    line->material = std::make_shared<Material>("LineFlow");
    line->SetPositionCount(7);
    // The points run from x = -3 to 3 and alternate in y, starting low: i = 0 gives (-3, -1, 0)
    // and i = 5 gives (2, 1, 0). Different values at each index let a shifted or dropped point
    // show up.
    for (int i = 0; i < 7; ++i) line->SetPosition(i, Vec3(float(i) - 3, i % 2 ? 1.0f : -1.0f, 0));
    EXPECT_EQ(line->positionCount(), 7);
    EXPECT_EQ(line->GetPosition(0), Vec3(-3, -1, 0));
    EXPECT_EQ(line->GetPosition(5), Vec3(2, 1, 0));

    LogCapture log;
    // Valid indices are 0 to 6. A write outside them is logged and dropped, it does not grow the
    // line, and a read outside them returns a zero vector.
    line->SetPosition(7, Vec3(9, 9, 9));
    line->SetPosition(-1, Vec3(9, 9, 9));
    EXPECT_TRUE(log.Contains("no point 7 of 7"));
    EXPECT_TRUE(log.Contains("no point -1 of 7"));
    EXPECT_EQ(line->GetPosition(7), Vec3());
    EXPECT_EQ(line->positionCount(), 7);

    auto* copy = Instantiate(line, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPositions(), line->GetPositions());
    EXPECT_EQ(copy->startWidth, 0.1f);
    EXPECT_EQ(copy->endColor, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(copy->sortingOrder, 12);
    EXPECT_FALSE(copy->useWorldSpace);
    EXPECT_EQ(copy->material, line->material);  // shared until it asks for its own

    copy->SetPositionCount(3);  // keeps the first points
    EXPECT_EQ(copy->GetPosition(2), Vec3(-1, -1, 0));
    // A negative count is taken as zero. The original still has 7 points afterwards, so the copy
    // holds a point list of its own.
    copy->SetPositionCount(-2);
    EXPECT_EQ(copy->positionCount(), 0);
    EXPECT_EQ(line->positionCount(), 7);
}

TEST_F(RendererTest, OwnMaterialScrollsItsTextureOffsetAlone) {
    auto shared = std::make_shared<Material>("LineFlow");
    shared->SetFloat("_Glow", 0.5f);
    std::vector<LineRenderer*> lines;
    for (int i = 0; i < 2; ++i) {
        lines.push_back(GameObject::Create("Line", parent)->AddComponent<LineRenderer>());
        lines.back()->material = shared;
    }
    Material* own = lines[0]->GetOwnMaterial();
    EXPECT_EQ(lines[0]->GetOwnMaterial(), own);  // made once
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->GetFloat("_Glow"), 0.5f);  // a copy of the shared one
    EXPECT_EQ(own->GetTextureOffset("_MainTex"), Vec2());
    auto* copy = Instantiate(lines[0], parent);
    EXPECT_EQ(copy->material.get(), own);  // a copy shares again
    EXPECT_NE(copy->GetOwnMaterial(), own);

    // The offset starts at (0, 0) and goes to (-10, -1) in 2 seconds, then starts over. At 1 s it
    // is halfway, (-5, -0.5); at 2 s the restart puts it back to (0, 0); at 2.5 s a quarter of the
    // second round gives (-2.5, -0.25).
    TweenHandle scroll = Tween::MaterialOffset(own, "_MainTex", Vec2(-10, -1), 2)
                             .SetEase(Ease::Linear)
                             .SetLoops(-1, LoopType::Restart);
    struct Sample {
        double at;
        Vec2 offset;
    };
    const Sample samples[] = {{1, {-5, -0.5f}}, {2, {0, 0}}, {2.5, {-2.5f, -0.25f}}};
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // Sample times are absolute while RunFor takes a duration, so only the time since the last
        // sample is run: 1, 1 and then 0.5 seconds.
        engine.RunFor(s.at - now, kStep);
        now = s.at;
        const Vec2 offset = own->GetTextureOffset("_MainTex");
        EXPECT_NEAR(offset.x, s.offset.x, 1e-3);
        EXPECT_NEAR(offset.y, s.offset.y, 1e-3);
    }
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vec2());
    // Reading an offset that was never set returns zero without creating the property, so the read
    // just above leaves the shared material as it was.
    EXPECT_FALSE(shared->HasProperty("_MainTex"));
    EXPECT_TRUE(own->HasProperty("_MainTex"));
    EXPECT_EQ(lines[1]->material, shared);

    // The endless tween ends with the line that owns the material.
    Destroy(lines[0]->gameObject());
    engine.RunFor(0.2, kStep);
    EXPECT_FALSE(scroll.IsActive());

    // A material assigned later is shared again until the next call.
    auto replacement = std::make_shared<Material>("Plain");
    // The line must already have its own material here; otherwise the assignment below would not
    // show that a later material replaces the private one.
    lines[1]->GetOwnMaterial();
    lines[1]->material = replacement;
    EXPECT_NE(lines[1]->GetOwnMaterial(), replacement.get());
    Renderer* bare = GameObject::Create("Bare", parent)->AddComponent<SpriteRenderer>();
    EXPECT_NE(bare->GetOwnMaterial(), nullptr);
}

TEST_F(RendererTest, SpriteKeepsItsValuesInCopiesAndTweensItsColour) {
    auto* sprite = GameObject::Create("Cell", parent)->AddComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->sortingLayerName, "Default");
    sprite->sprite = "Tile_blur";
    sprite->flipX = true;
    sprite->sortingLayerName = "World";
    sprite->sortingOrder = 3;
    sprite->SetEnabled(false);
    auto* copy = Instantiate(sprite, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sprite, "Tile_blur");
    EXPECT_TRUE(copy->flipX);
    EXPECT_FALSE(copy->flipY);
    EXPECT_EQ(copy->sortingLayerName, "World");
    EXPECT_EQ(copy->sortingOrder, 3);
    EXPECT_FALSE(copy->enabled());

    // Fade moves only alpha, while Color moves all channels. Both sprites start white, so after
    // half of the 1 second alpha is 0.5 on one and red is 0.5 on the other, with green staying at
    // 1.
    Tween::Fade(sprite, 0, 1).SetEase(Ease::Linear);
    Tween::Color(copy, Color{0, 1, 0, 1}, 1).SetEase(Ease::Linear);
    engine.RunFor(0.5, kStep);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3);
    EXPECT_NEAR(copy->color.r, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(copy->color.g, 1);
    // This brings the total to 1.1 seconds, past the end of both tweens, so the end values can be
    // compared without a tolerance.
    engine.RunFor(0.6, kStep);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    EXPECT_EQ(sprite->color.r, 1);
    EXPECT_EQ(copy->color, (Color{0, 1, 0, 1}));
}

}  // namespace
