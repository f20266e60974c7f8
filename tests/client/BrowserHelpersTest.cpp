// The browser build's small screen helpers: the shine's loop, the orientation marker, the
// icon texts and the curve effect's hidden objects.
#include <gtest/gtest.h>

#include "client/core/GlobalData.h"
#include "client/web/WebGLScreenHelpers.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

using namespace client;
using engine::GameObject;

namespace {

// Drives four screen components through the same pattern: the object is switched off, given its
// component and fields, then switched on, so whatever the component does on activation sees the
// values the test chose. The checks then read the transform, GlobalData, the Text or the other
// objects' active flags. GlobalData is shared by all tests, so SetUp resets it before each one.
// The clock moves only through RunFor, and only the shine test needs it; the others see their
// result as soon as SetActive returns.
class BrowserHelpers : public ::testing::Test {
  protected:
    void SetUp() override { GlobalData::Reset(); }
    engine::Engine engine{{.seed = 1}};
};

TEST_F(BrowserHelpers, TheShineSweepsThenWaitsThenStartsOver) {
    auto* go = GameObject::Create("Shine");
    go->SetActive(false);
    auto* shine = go->AddComponent<WebGLShineEffectScript>();
    shine->fromX = -100;
    shine->toX = 100;
    go->SetActive(true);
    engine.RunFor(1.5 + 0.1);
    // The three runs end at 1.6, 2.6 and 4.05 s on the clock. The shine must be resting at toX at
    // the first, back in the left half at the second and at toX again at the third, so a second
    // full sweep has to end by 4.05 s.
    EXPECT_NEAR(go->transform()->localPosition.x, 100, 0.01);
    engine.RunFor(1);
    // Back at the start, sweeping again.
    EXPECT_LT(go->transform()->localPosition.x, 0);
    engine.RunFor(1.45);
    EXPECT_NEAR(go->transform()->localPosition.x, 100, 0.01);
}

TEST_F(BrowserHelpers, TheOrientationMarkerSetsThePortraitFlag) {
    // Portrait comes first, so the second pass finds the flag already true; a marker that only
    // ever set it would fail on landscape.
    for (auto orientation : {GameOrientation::PORTRAIT, GameOrientation::LANDSCAPE}) {
        auto* go = GameObject::Create("Game");
        go->SetActive(false);
        go->AddComponent<WebGLGameOrientation>()->gameOrientation = orientation;
        go->SetActive(true);
        EXPECT_EQ(GlobalData::isGameInPortraitMode, orientation == GameOrientation::PORTRAIT);
    }
}

TEST_F(BrowserHelpers, IconTextsAreTheFixedOnesSaveCustom) {
    struct Case {
        TEXT_CODE code;
        std::string text;
    };
    const Case cases[] = {
        {TEXT_CODE::WILD, "Wild Icon substitutes any other symbol except Scatter and Bonus."},
        {TEXT_CODE::BONUS,
         "When the Bonus icon hits 3 or more spaces on the Reel, it will trigger the Bonus game."},
        {TEXT_CODE::SCATTER,
         "At least 3 Scatter symbols anywhere on the reel activate free spins."},
        {TEXT_CODE::CUSTOM, "authored"},
    };
    for (const Case& c : cases) {
        auto* go = GameObject::CreateUI("Icon");
        go->SetActive(false);
        // Each icon starts with the same text, so the CUSTOM case shows it left alone and the
        // others show it replaced.
        go->AddComponent<engine::Text>()->SetText("authored");
        go->AddComponent<WebGLIconText>()->textCode = c.code;
        go->SetActive(true);
        EXPECT_EQ(go->GetComponent<engine::Text>()->text(), c.text);
    }
    // Without a text nothing happens.
    auto* bare = GameObject::Create("Bare");
    bare->SetActive(false);
    bare->AddComponent<WebGLIconText>()->textCode = TEXT_CODE::WILD;
    bare->SetActive(true);
    EXPECT_FALSE(bare->GetComponent<WebGLIconText>()->txtIconDetail);
}

TEST_F(BrowserHelpers, TheCurveEffectHidesItsObjects) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* go = GameObject::Create("Curve");
    go->SetActive(false);
    // Neither object is a child of Curve, and activeSelf reads an object's own flag, so only the
    // effect acting on its list can turn these false.
    go->AddComponent<WebGLPortraitGameScreenCurveEffect>()->childObjectsList = {a, b};
    go->SetActive(true);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

}  // namespace
