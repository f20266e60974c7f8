/*
 * Starts tweens on UI properties and on a material value, advances the engine by fixed times and
 * reads the properties back. One table covers the bindings, one test multiplies alphas through
 * nested groups, and the last ends a fade by destroying its target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

class UiTweenTest : public ::testing::Test {
  protected:
    DefaultScreen screen;
    Engine e;
    Canvas* canvas = MakeCanvas("Canvas");
};

TEST_F(UiTweenTest, UiBindingsTweenTheirPropertyFromItsValueAtTheStart) {
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    Image* image = MakeBox("Image", canvas->gameObject(), {0, 0}, {10, 10});
    auto* text = GameObject::CreateUI("Text", canvas->gameObject())->AddComponent<Text>();
    auto material = std::make_shared<Material>("Glow");
    image->material = material;
    // The tween is made by a function so that it starts when its row runs, not when the table is
    // built.
    struct Case {
        const char* what;
        std::function<TweenHandle()> start;
        std::function<float()> read;
        float from, to;
    };
    // Row order matters, since the rows share objects: the image fade leaves alpha at 0.2, and the
    // colour row then brings it to 1.
    const std::vector<Case> cases = {
        {"canvas group alpha", [&] { return Tween::Fade(group, 0, 1); },
         [&] { return group->alpha; }, 1, 0},
        {"image alpha", [&] { return Tween::Fade(image, 0.2f, 1); }, [&] { return image->color.a; },
         1, 0.2f},
        {"text alpha", [&] { return Tween::Fade(text, 0, 1); }, [&] { return text->color.a; }, 1,
         0},
        {"image colour",
         [&] {
             return Tween::Color(image, Color{1, 0, 1, 1}, 1);
         },
         [&] { return image->color.g; }, 1, 0},
        {"fill amount", [&] { return Tween::FillAmount(image, 0.25f, 1); },
         [&] { return image->fillAmount(); }, 1, 0.25f},
        {"material float", [&] { return Tween::MaterialFloat(material.get(), "_Glow", 2, 1); },
         [&] { return material->GetFloat("_Glow"); }, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FLOAT_EQ(c.read(), c.from);
        TweenHandle h = c.start().SetEase(Ease::Linear);
        e.RunFor(0.5);
        // Frames need not land exactly on the halfway time, so 4% of the travel is allowed: the
        // fill amount may be 0.625 give or take 0.03.
        EXPECT_NEAR(c.read(), (c.from + c.to) / 2, std::abs(c.to - c.from) * 0.04f);
        // The total of 1.1 passes the tween's length of 1, so the end value must be exact.
        e.RunFor(0.6);
        EXPECT_FLOAT_EQ(c.read(), c.to);
        EXPECT_FALSE(h.IsActive());
    }
    EXPECT_FLOAT_EQ(image->color.a, 1);  // the colour tween set alpha back to 1
}

TEST_F(UiTweenTest, WhatAPlayerSeesCombinesGroupsAndColour) {
    auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    GameObject* panel = GameObject::CreateUI("Panel", canvas->gameObject());
    auto* inner = panel->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    Image* image = MakeBox("Image", panel, {0, 0}, {10, 10});
    image->color.a = 0.8f;
    // 0.5 × 0.5 × 0.8 is 0.2; without the outer group, 0.5 × 0.8 is 0.4.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f);
    // Restored so that the fade of the outer group reaches the image.
    inner->ignoreParentGroups = false;
    Tween::Fade(outer, 0, 0.5f);
    e.RunFor(1);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0);
}

TEST_F(UiTweenTest, AFadeEndsQuietlyWithItsTarget) {
    Image* image = MakeBox("Image", canvas->gameObject(), {0, 0}, {10, 10});
    bool completed = false;
    TweenHandle h = Tween::Fade(image, 0, 1).OnComplete([&] { completed = true; });
    e.RunFor(0.3);
    Destroy(image->gameObject());
    e.RunFor(1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.IsActive());
    // The cast picks the image overload; a null target yields an inactive handle.
    EXPECT_FALSE(Tween::Fade(static_cast<Image*>(nullptr), 0, 1).IsActive());
}

}  // namespace
