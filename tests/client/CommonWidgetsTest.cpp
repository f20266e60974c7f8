// The common widgets on the virtual clock: the centred last row of the grid, the canvas fit
// for tall, taller and sideways screens, the currency switch that ignores a tap during its
// move, the progress ring, the pop-ins, the shimmer's sweep, the spinner and the keep-alives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "client/core/CommonWidgets.h"
#include "client/core/CustomLayout.h"
#include "client/core/ScaleHandler.h"
#include "client/core/Shimmer.h"
#include "client/lobby/ToggleSwitch.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

using namespace client;
using engine::GameObject;

namespace {

// Exercises the shared interface components by building small object trees, moving the virtual
// clock and reading back transforms, colours, fills and texts. Frame advances one sixtieth of a
// second, for components that need a first update or must be sampled frame by frame, while RunFor
// covers whole animations. Timed checks are placed on either side of a delay or past the end of a
// move, so they don't depend on the exact frame. The screen resolution is global state, so
// TearDown puts it back after the canvas test has changed it.
class CommonWidgets : public ::testing::Test {
  protected:
    void TearDown() override { engine::Screen::SetResolution(1920, 1080); }
    void Frame() { engine.Step(1.0 / 60); }
    engine::Engine engine;
};

TEST_F(CommonWidgets, SevenChildrenInThreeColumnsCentreTheLastOne) {
    auto* grid = GameObject::CreateUI("Grid");
    grid->rectTransform()->sizeDelta = {400, 400};
    auto* layout = grid->AddComponent<CustomLayout>();
    // A column step is 100 + 10 = 110 and a row step 50 + 5 = 55. With the padding, column c
    // starts at x = 4 + 110c and row r at y = -(2 + 55r); y is negative because rows run
    // downwards.
    layout->cellSize = {100, 50};
    layout->spacing = {10, 5};
    layout->padding.left = 4;
    layout->padding.top = 2;
    layout->constraint = CustomLayout::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    for (int i = 0; i < 7; ++i) GameObject::CreateUI("Cell" + std::to_string(i), grid);
    // Calling the layout directly places the children at once, so no frame is needed before
    // reading them.
    layout->SetLayoutVertical();
    // Reads the position afresh on each call, so the same helper serves again after the corner
    // changes.
    auto at = [&](int i) { return grid->GetChild(i)->rectTransform()->anchoredPosition; };
    EXPECT_FLOAT_EQ(at(0).x, 4);
    EXPECT_FLOAT_EQ(at(2).x, 4 + 2 * 110);
    EXPECT_FLOAT_EQ(at(3).y, -(2 + 55));
    // Seven cells in threes leave one in the third row. Filled from the left it would sit at x =
    // 4; centred, it takes column 1 at 114.
    EXPECT_FLOAT_EQ(at(6).x, 4 + 110);  // the middle column
    EXPECT_FLOAT_EQ(at(6).y, -(2 + 2 * 55));
    EXPECT_FLOAT_EQ(grid->GetChild(6)->rectTransform()->sizeDelta.x, 100);

    layout->startCorner = CustomLayout::Corner::UpperRight;  // mirrored columns
    layout->SetLayoutVertical();
    // Child 0 moves to x = 224, where child 2 was before the columns were mirrored.
    EXPECT_FLOAT_EQ(at(0).x, 4 + 2 * 110);
}

TEST_F(CommonWidgets, TheCanvasFitsTheHeightUpToSixteenByNineAndTheWidthBeyond) {
    const struct {
        const char* name;
        int width, height;
        float match, heightWidth;
    } cases[] = {
        {"upright 9:16", 1080, 1920, 1, 0},
        {"upright 9:19.5", 1080, 2340, 0, 1},
        {"sideways", 2340, 1080, 1, 0},
    };
    // Width over height is 0.5625 for 1080x1920, about 0.46 for 1080x2340 and about 2.17 sideways.
    // Only the second is narrower than 9:16, so it alone switches to matching the width (0) and
    // reports 1 as the middle value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(c.width, c.height);
        auto* canvas = GameObject::CreateUI("SlotCanvas");
        // The canvas stays off until the reference and callback are set, so the handler's delay
        // starts with everything in place.
        canvas->SetActive(false);
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        // Starts halfway, so an end value of either 0 or 1 proves that the handler wrote it.
        scaler->matchWidthOrHeight = 0.5f;
        auto* handler = canvas->AddComponent<CanvasScalerHandler>();
        auto* reference = GameObject::CreateUI("Reference", canvas);
        reference->rectTransform()->anchorMin = {0, 0.1f};
        reference->rectTransform()->anchorMax = {1, 0.85f};
        handler->refRect = reference;
        std::vector<float> values;
        handler->updateSceneScalerValues = [&](float a, float b, float c) { values = {a, b, c}; };
        canvas->SetActive(true);
        engine.RunFor(0.1);
        EXPECT_TRUE(values.empty());  // not before 0.15 s
        // The clock now stands at 0.2 s, past the handler's delay.
        engine.RunFor(0.1);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
        EXPECT_EQ(values, (std::vector<float>{0.5625f, c.heightWidth, 0.5113636f}));
        // This equals the height between the reference's anchors: 0.85 - 0.1 = 0.75.
        EXPECT_NEAR(handler->finalOffset, 0.75f, 1e-6);
        // The callback refers to this pass's local vector, so the canvas has to go before the
        // vector leaves scope. It also keeps one handler from reacting to the next pass's
        // resolution.
        engine::Destroy(canvas);
        Frame();
    }
}

TEST_F(CommonWidgets, ATapDuringTheSwitchsMoveIsIgnored) {
    auto* root = GameObject::CreateUI("Switch");
    auto* toggle = root->AddComponent<ToggleSwitch>();
    auto* knob = GameObject::CreateUI("Knob", root);
    knob->transform()->SetLocalPosition({40, 0, 0});
    toggle->switchBtn = knob;
    toggle->switchSpeed = 0.3f;
    toggle->GameTokenBtn = GameObject::CreateUI("GT", root)->AddComponent<engine::Image>();
    toggle->SweepTokenBtn = GameObject::CreateUI("ST", root)->AddComponent<engine::Image>();
    toggle->gameTokens = GameObject::CreateUI("GTText", root)->AddComponent<engine::Text>();
    toggle->sweepTokens = GameObject::CreateUI("STText", root)->AddComponent<engine::Text>();
    toggle->GameTokenBG = GameObject::CreateUI("GTBG", root);
    toggle->SweepTokenBG = GameObject::CreateUI("STBG", root);

    // The state follows the sign of the knob's x before the move: from 40 it becomes 1 and the
    // sweep side lights up, from -40 it becomes -1 and the game side does. Colours and backgrounds
    // change at once, while the knob takes switchSpeed seconds to cross.
    toggle->OnSwitchToggle();
    EXPECT_EQ(toggle->switchState, 1);  // the knob's side before it moves
    EXPECT_TRUE(toggle->SweepTokenBG->activeSelf());
    EXPECT_FALSE(toggle->GameTokenBG->activeSelf());
    EXPECT_EQ(toggle->GameTokenBtn->color, toggle->darkClr);
    EXPECT_EQ(toggle->SweepTokenBtn->color, toggle->lightClr);
    engine.RunFor(0.1);
    // Only 0.1 s of the 0.3 s move has passed. If this tap counted, the state or the knob's
    // resting place below would differ.
    toggle->OnSwitchToggle();  // still moving
    EXPECT_EQ(toggle->switchState, 1);
    engine.RunFor(0.3);
    EXPECT_FLOAT_EQ(knob->transform()->LocalPosition().x, -40);
    // Once this flag is false again the next tap is accepted, as the second toggle shows.
    EXPECT_FALSE(toggle->isTransformActive);

    toggle->OnSwitchToggle();
    EXPECT_EQ(toggle->switchState, -1);
    EXPECT_TRUE(toggle->GameTokenBG->activeSelf());
    EXPECT_FALSE(toggle->SweepTokenBG->activeSelf());
    EXPECT_EQ(toggle->sweepTokens->color, toggle->darkClr);
    engine.RunFor(0.4);
    EXPECT_FLOAT_EQ(knob->transform()->LocalPosition().x, 40);
}

TEST_F(CommonWidgets, TheProgressRingFillsToOneHundredPercentAndStays) {
    auto* ring = GameObject::CreateUI("Ring");
    auto* loader = ring->AddComponent<AssetLoader>();
    ring->AddComponent<engine::Image>();
    auto* bar = GameObject::CreateUI("Bar", ring)->AddComponent<engine::Image>();
    bar->SetFillAmount(0);
    loader->loadingBar = bar;
    loader->percentageTxt = GameObject::CreateUI("Percent", ring)->AddComponent<engine::Text>();
    loader->edgeRectParent = GameObject::CreateUI("Edge", ring);
    loader->waitTime = 2;
    Frame();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);  // not before the download starts
    loader->OnAssetDownloading();
    // Starting the download also sets the alpha of the ring's own image, which is separate from
    // the bar that fills.
    EXPECT_FLOAT_EQ(ring->GetComponent<engine::Image>()->color.a, 0.8f);
    engine.RunFor(1.0);
    // One second of a waitTime of 2 gives half the fill; the tolerance allows for frame steps.
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
    engine.RunFor(2.0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_EQ(loader->percentageTxt->text(), "100%");
    // A full ring has carried the edge marker through one whole turn; the negative angle means
    // clockwise.
    EXPECT_FLOAT_EQ(loader->edgeRectParent->transform()->localEulerAngles.z, -360);
    // Another second after the end shows that the percentage neither runs past 100 nor starts
    // again.
    engine.RunFor(1.0);
    EXPECT_EQ(loader->percentageTxt->text(), "100%");
}

TEST_F(CommonWidgets, PopInsGrowFromNothingAndTheComingSoonPanelOvershoots) {
    auto* panel = GameObject::CreateUI("Panel");
    panel->SetActive(false);
    panel->AddComponent<TweenSizeDelta>()->speed = 0.5f;
    panel->SetActive(true);
    // The scale is already zero when SetActive returns, so the panel is never drawn at full size
    // before it grows.
    EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 0);
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1);

    auto* screen = GameObject::CreateUI("ComingSoon");
    screen->AddComponent<ViewComingSoonCanvas>();
    auto* effect = GameObject::CreateUI("Panel", screen)->AddComponent<ScaleHandler>();
    effect->effectScale = {1.2f, 1.2f, 1};
    effect->endScale = {1, 1, 1};
    effect->transform()->localScale = {0.5f, 0.5f, 1};
    float largest = 0;
    // The overshoot is gone by the time the move ends, so the scale is sampled on each of 30
    // frames, half a second, and the largest is kept. It must come within 0.01 of effectScale
    // before settling at endScale.
    for (int i = 0; i < 30; ++i) {
        Frame();
        largest = std::max(largest, effect->transform()->localScale.x);
    }
    EXPECT_NEAR(largest, 1.2f, 0.01f);
    engine.RunFor(0.1);
    EXPECT_FLOAT_EQ(effect->transform()->localScale.x, 1);
}

TEST_F(CommonWidgets, TheShimmerSweepsForEverAndTheSpinnerTurns) {
    auto* image = GameObject::CreateUI("Button");
    image->AddComponent<engine::Image>();
    auto* shimmer = image->AddComponent<ShimmerUIScript>();
    Frame();
    // The test makes no streak itself; the component creates it and keeps it in this field. The
    // null checks come first because everything below dereferences it.
    GameObject* streak = shimmer->shimmer.get();
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->name, "Shimmer");
    auto* picture = streak->GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->raycastTarget);
    EXPECT_FLOAT_EQ(picture->color.a, 0.5f);
    EXPECT_FLOAT_EQ(streak->transform()->localEulerAngles.z, 125);
    EXPECT_FLOAT_EQ(streak->transform()->localScale.x, 0.1f);
    // From 3 along the streak's right direction to -1.5, then over again.
    const float right = std::cos(125 * 3.14159265f / 180);
    // The cosine of 125 degrees is about -0.574, so the sweep from 3 to -1.5 along that direction
    // runs in x from about -1.72 up to 0.86. The starting extremes of 10 and -10 lie outside that
    // range, so the first sample replaces both.
    float lowest = 10, highest = -10;
    bool restarted = false;
    float last = streak->transform()->LocalPosition().x;
    for (int i = 0; i < 150; ++i) {
        Frame();
        const float x = streak->transform()->LocalPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // Within a sweep x only rises, so a drop of more than 1 between two frames can only be the
        // jump back to the start, about 2.58 wide.
        restarted |= x < last - 1;
        last = x;
    }
    EXPECT_NEAR(lowest, 3 * right, 0.05);
    EXPECT_NEAR(highest, -1.5f * right, 0.05);
    EXPECT_TRUE(restarted);

    auto* spinner = GameObject::Create("Spinner");
    spinner->AddComponent<Rotate>();
    Frame();
    engine.RunFor(1.0);
    // The turn is about 100 degrees a second around y. One frame at that rate is about 1.7
    // degrees, so the tolerance of 2 absorbs the extra frame.
    EXPECT_NEAR(spinner->transform()->localEulerAngles.y, 100, 2);
}

TEST_F(CommonWidgets, ObjectsMoveToTheirReferenceAndKeepAlivesSurviveOnlyOnce) {
    auto* reference = GameObject::Create("Centre");
    reference->transform()->SetPosition({2, 3, 0});
    auto* mover = GameObject::Create("Mover");
    mover->SetActive(false);
    auto* place = mover->AddComponent<SetObjectPosition>();
    place->centerPlacedRefObj = reference;
    place->offset = {1, 0, 0};
    mover->SetActive(true);
    // The mover must still be at the origin after 0.4 s and in place by 0.6 s, so the placement is
    // delayed rather than done on activation. Its target is the reference plus the offset: 2 + 1 =
    // 3 in x and 3 + 0 = 3 in y.
    engine.RunFor(0.4);
    EXPECT_FLOAT_EQ(mover->transform()->position().x, 0);
    engine.RunFor(0.2);
    EXPECT_FLOAT_EQ(mover->transform()->position().x, 3);
    EXPECT_FLOAT_EQ(mover->transform()->position().y, 3);

    auto* first = GameObject::Create("Panel1");
    first->AddComponent<DontDestroyOnLoadPanel>();
    auto* second = GameObject::Create("Panel2");
    second->AddComponent<DontDestroyOnLoadPanel>();
    Frame();
    // The shared instance stays with the panel that was created first, and the later one is
    // removed with its whole object, so a lookup by name finds nothing.
    EXPECT_EQ(DontDestroyOnLoadPanel::instance.get(),
              first->GetComponent<DontDestroyOnLoadPanel>());
    EXPECT_EQ(GameObject::FindInScenes("Panel2"), nullptr);
}

}  // namespace
