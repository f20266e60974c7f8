/*
 * Drives a ScrollRect and its vertical Scrollbar through code and simulated pointer events, and
 * checks that content position, normalized position and bar agree. MakeScrollView builds the
 * hierarchy under a given parent, and the fixture supplies the screen, engine and canvas. A test
 * usually runs one Frame after building or resizing so that layout and limits are settled before
 * it reads or drags. Vertical positions run from 1 at the top to 0 at the bottom, while the
 * content's anchoredPosition.y grows from 0 as it moves up. Sizes are chosen so that the hidden
 * height, content minus the 300 px view, gives round numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace uitest;

namespace {

// A 400 x 300 view in the middle of the 1920 x 1080 screen (x 760..1160, y 390..690) with a
// vertical bar to its right (x 1170..1190), and content anchored at the view's upper left.
struct ScrollView {
    // These pointers do not own anything; they are good until the object that holds the view is
    // destroyed.
    ScrollRect* scroll;
    RectTransform* content;
    Scrollbar* bar;
};

ScrollView MakeScrollView(GameObject* parent, Vec2 contentSize) {
    GameObject* root = MakeRect("Scroll", parent, {400, 300})->gameObject();
    auto* scroll = root->AddComponent<ScrollRect>();
    RectTransform* viewport = MakeBox("Viewport", root, {0, 0}, {0, 0})->rectTransform();
    // With anchors at opposite corners and a size of zero, the viewport stretches to the root's
    // full 400 x 300.
    viewport->anchorMin = {0, 0};
    viewport->anchorMax = {1, 1};
    RectTransform* content = MakeRect("Content", viewport->gameObject(), contentSize);
    // Anchors and pivot share the upper left corner, so an anchoredPosition of (0, 0) means the
    // content's top left sits on the view's.
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    scroll->content = content;
    scroll->viewport = viewport;

    // The centre lies 220 px right of the root's centre: 960 + 220 = 1180, and half the width of
    // 20 on each side gives x 1170..1190.
    Image* track = MakeBox("Scrollbar", root, {220, 0}, {20, 300});
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    // Zero size is enough, because the bar sizes the handle through its anchors.
    Image* handle = MakeBox("Handle", track->gameObject(), {0, 0}, {0, 0});
    bar->handleRect = handle->rectTransform();
    bar->targetGraphic = handle;
    scroll->SetVerticalScrollbar(bar);
    return {scroll, content, bar};
}

class ScrollRectTest : public ::testing::Test {
  protected:
    void Frame() { e.Step(1.0 / 60); }

    // Presses at from and moves there plus by in four steps, then lets go.
    void Drag(Vec2 from, Vec2 by) {
        EventSystem::PointerDown(from);
        for (int i = 1; i <= 4; ++i) EventSystem::PointerMove(from + by * (float(i) / 4));
        EventSystem::PointerUp(from + by);
    }

    // Members are built in this order and destroyed in reverse: the engine must exist before the
    // canvas is made in it.
    DefaultScreen screen;
    Engine e;
    Canvas* canvas = MakeCanvas("Canvas");
};

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContentAndTheBarFollows) {
    ScrollView v = MakeScrollView(canvas->gameObject(), {400, 900});  // 600 hidden
    v.scroll->horizontal = false;
    Frame();
    EXPECT_EQ(v.scroll->normalizedPosition(), Vec2(0, 1));  // at the top
    EXPECT_FLOAT_EQ(v.bar->value(), 1);
    // The bar's size is the visible share of the content: 300 / 900.
    EXPECT_FLOAT_EQ(v.bar->size(), 1.0f / 3);
    RectTransform* handle = v.bar->handleRect.get();
    // At value 1 the handle takes the top third of the track, so its anchors run from 2/3 to 1.
    EXPECT_NEAR(handle->anchorMin.y, 2.0f / 3, 1e-5);
    EXPECT_NEAR(handle->anchorMax.y, 1, 1e-5);

    struct Case {
        float set;
        float contentY;  // anchoredPosition.y: how far the content has moved up
        float reads;
    };
    // The content's y is (1 - position) * 600, so 0.25 gives 450. Positions outside 0..1 are
    // clamped: 2 ends at the top and -1 at the bottom. NaN must also read back as 0, not as NaN.
    const Case cases[] = {
        {0, 600, 0}, {0.5f, 300, 0.5f}, {0.25f, 450, 0.25f}, {2, 0, 1}, {-1, 600, 0}, {NAN, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        v.scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(v.content->anchoredPosition.y, c.contentY, 1e-3);
        EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), c.reads, 1e-5);
        EXPECT_NEAR(v.bar->value(), c.reads, 1e-5);
    }
    EXPECT_EQ(v.content->anchoredPosition.x, 0);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAlongItsAxesWithinItsLimits) {
    struct Case {
        const char* what;
        bool horizontal, vertical;
        Vec2 drag;
        Vec2 content;  // anchoredPosition after the drag
    };
    // Content of 900 x 900 hides 500 px across and 600 px down, so x stays within -500..0 and y
    // within 0..600. A disabled axis ignores its part of the drag: {50, 100} with vertical only
    // gives {0, 100}.
    const Case cases[] = {
        {"up, vertical only", false, true, {50, 100}, {0, 100}},
        {"left, horizontal only", true, false, {-80, 100}, {-80, 0}},
        {"both ways", true, true, {-80, 100}, {-80, 100}},
        {"past the upper left edge", true, true, {80, -100}, {0, 0}},
        {"past the lower right edge", true, true, {-2000, 2000}, {-500, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView v = MakeScrollView(canvas->gameObject(), {900, 900});
        v.scroll->horizontal = c.horizontal;
        v.scroll->vertical = c.vertical;
        Frame();
        Drag({900, 500}, c.drag);
        EXPECT_NEAR(v.content->anchoredPosition.x, c.content.x, 1e-3);
        EXPECT_NEAR(v.content->anchoredPosition.y, c.content.y, 1e-3);
        // The bar shows the same place at once.
        EXPECT_NEAR(v.bar->value(), 1 - c.content.y / 600, 1e-5);
        // The next case builds its view in the same place, so this one is removed and a frame run
        // first to keep it from sharing the pointer.
        Destroy(v.scroll->gameObject());
        Frame();
    }
}

TEST_F(ScrollRectTest, DraggingTheBarScrollsTheContent) {
    ScrollView v = MakeScrollView(canvas->gameObject(), {400, 900});
    v.scroll->horizontal = false;
    std::vector<float> values;
    v.bar->onValueChanged.AddListener([&](float value) { values.push_back(value); });
    Frame();

    // The handle covers the upper third (y 590..690) and travels the other 200 px.
    Drag({1180, 640}, {0, -100});
    // 100 px down is half of the 200 px travel, so the value falls from 1 to 0.5 and the content
    // moves up by half of 600.
    EXPECT_NEAR(v.bar->value(), 0.5f, 1e-5);
    EXPECT_NEAR(v.content->anchoredPosition.y, 300, 1e-3);
    // The handle now covers y 490..590, so the press at 560 still grabs it. The pull goes far
    // beyond the track's end and the value stops at 0.
    Drag({1180, 560}, {0, -500});
    EXPECT_FLOAT_EQ(v.bar->value(), 0);
    EXPECT_NEAR(v.content->anchoredPosition.y, 600, 1e-3);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 0);

    // Code sets the bar as a reset does: back to the top.
    v.bar->SetValue(1);
    EXPECT_NEAR(v.content->anchoredPosition.y, 0, 1e-3);
    // Scrolling the content moves the bar without announcing a change of its own.
    const size_t announced = values.size();
    Drag({900, 500}, {0, 150});
    // The content went up 150 of its 600 hidden px: 1 - 150 / 600 = 0.75.
    EXPECT_NEAR(v.bar->value(), 0.75f, 1e-5);
    // The listener heard nothing, which keeps bar and content from answering each other's changes.
    EXPECT_EQ(values.size(), announced);
}

TEST_F(ScrollRectTest, GrowingContentResizesTheBarAndAnnouncesOncePerChange) {
    ScrollView v = MakeScrollView(canvas->gameObject(), {400, 0});
    v.scroll->horizontal = false;
    // Two columns of 190 with a gap of 20 fill the width of 400. The fitter then takes the height
    // from the grid, so adding items is what makes the content grow.
    auto* grid = v.content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->cellSize = {190, 100};
    grid->spacing = {20, 20};
    v.content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Vec2> announced;
    v.scroll->onValueChanged.AddListener([&](Vec2 p) { announced.push_back(p); });
    auto addItems = [&](int n) {
        // The 10 x 10 size does not matter, since the grid lays items out by its cellSize.
        for (int i = 0; i < n; ++i) MakeBox("Item", v.content->gameObject(), {0, 0}, {10, 10});
    };
    addItems(4);  // two rows: 220 px, all in view
    Frame();
    EXPECT_FLOAT_EQ(v.bar->size(), 1);
    // With nothing hidden, the vertical position reads 0 although the content lies at the top.
    EXPECT_EQ(v.scroll->normalizedPosition(), Vec2(0, 0));
    EXPECT_TRUE(announced.empty());

    addItems(4);  // four rows: 460 px
    Frame();
    // Four rows of 100 and three gaps of 20.
    EXPECT_NEAR(v.content->sizeDelta.y, 460, 1e-3);
    EXPECT_NEAR(v.bar->size(), 300.0f / 460, 1e-5);
    EXPECT_FLOAT_EQ(v.bar->value(), 1);
    // The content did not move, but its position went from 0 to 1 once there was something to
    // hide, and that counts as a change.
    EXPECT_EQ(announced, (std::vector<Vec2>{{0, 1}}));

    v.scroll->SetVerticalNormalizedPosition(0);
    // Extra frames with no further change must not repeat the announcement.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(announced, (std::vector<Vec2>{{0, 1}, {0, 0}}));

    // Content moved out of its limits by code is brought back at the end of the frame.
    v.content->anchoredPosition.y = 1000;
    Frame();
    // The lower limit is the hidden height: 460 - 300 = 160.
    EXPECT_NEAR(v.content->anchoredPosition.y, 160, 1e-3);
}

TEST_F(ScrollRectTest, SmallContentRestsWhereItsPivotPutsIt) {
    ScrollView v = MakeScrollView(canvas->gameObject(), {400, 200});
    // An offset that a view with nothing hidden should not keep; the next frame takes it back.
    v.content->anchoredPosition = {30, -50};
    Frame();
    EXPECT_EQ(v.content->anchoredPosition, Vec2(0, 0));  // the upper left
    Drag({900, 500}, {-60, 80});
    EXPECT_EQ(v.content->anchoredPosition, Vec2(0, 0));
    EXPECT_FLOAT_EQ(v.bar->size(), 1);
    v.scroll->SetVerticalNormalizedPosition(0.5f);  // nothing hidden: nothing to do
    EXPECT_EQ(v.content->anchoredPosition, Vec2(0, 0));

    // A centred pivot rests in the middle.
    v.content->pivot = {0.5f, 0.5f};
    // The anchors move along with the pivot, so that (0, 0) now means centred in the view.
    v.content->anchorMin = v.content->anchorMax = {0.5f, 0.5f};
    v.content->anchoredPosition = {0, 70};
    Frame();
    EXPECT_EQ(v.content->anchoredPosition, Vec2(0, 0));
}

TEST_F(ScrollRectTest, ACopyScrollsItsOwnContentWithItsOwnBar) {
    ScrollView v = MakeScrollView(canvas->gameObject(), {400, 900});
    Frame();
    GameObject* copyRoot = Instantiate(v.scroll->gameObject(), canvas->gameObject());
    auto* copy = copyRoot->GetComponent<ScrollRect>();
    ASSERT_NE(copy, nullptr);
    RectTransform* copyContent = copyRoot->Find("Viewport/Content")->rectTransform();
    auto* copyBar = copyRoot->Find("Scrollbar")->GetComponent<Scrollbar>();
    // References inside the copied tree must lead to the copy's own objects. If they still led to
    // the original, the copy would scroll the wrong content.
    EXPECT_EQ(copy->content.get(), copyContent);
    EXPECT_EQ(copy->verticalScrollbar(), copyBar);

    // Setting each bar in turn and reading both contents shows that neither view listens to the
    // other's bar.
    copyBar->SetValue(0);
    EXPECT_NEAR(copyContent->anchoredPosition.y, 600, 1e-3);
    EXPECT_NEAR(v.content->anchoredPosition.y, 0, 1e-3);
    v.bar->SetValue(0.5f);
    EXPECT_NEAR(v.content->anchoredPosition.y, 300, 1e-3);
    EXPECT_NEAR(copyContent->anchoredPosition.y, 600, 1e-3);

    // A bar let go of no longer drives the content.
    v.scroll->SetVerticalScrollbar(nullptr);
    // The bar takes the new value alone; the content stays at 300 where the value 0.5 had put it.
    v.bar->SetValue(1);
    EXPECT_NEAR(v.content->anchoredPosition.y, 300, 1e-3);
}

}  // namespace

namespace {

TEST_F(ScrollRectTest, AnElasticPullPastTheTopReadsAboveOneAndSpringsBack) {
    struct Case {
        ScrollRect::MovementType type;
        Vec2 contentSize;
    };
    const Case cases[] = {
        {ScrollRect::MovementType::Elastic, {400, 900}},  // 600 hidden
        {ScrollRect::MovementType::Elastic, {400, 200}},  // nothing hidden
        {ScrollRect::MovementType::Clamped, {400, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentSize.y);
        // As large as the screen, so the view inside it keeps the same pointer coordinates, and
        // one Destroy clears the whole case.
        GameObject* holder = MakeRect("Holder", canvas->gameObject(), {1920, 1080})->gameObject();
        ScrollView v = MakeScrollView(holder, c.contentSize);
        v.scroll->horizontal = false;
        v.scroll->movementType = c.type;
        std::vector<float> heard;
        v.scroll->onValueChanged.AddListener([&](Vec2 p) { heard.push_back(p.y); });
        Frame();
        ASSERT_FLOAT_EQ(v.scroll->verticalNormalizedPosition(),
                        c.contentSize.y > 300 ? 1.0f : 0.0f);
        // Pressed in the view and pulled 200 px down while at the top.
        EventSystem::PointerDown({960, 540});
        // The pointer goes from y 540 to 340, below the view's lower edge at 390, and the drag
        // carries on outside. The frame after each move gives the scroll a chance to announce its
        // position before the release.
        for (int i = 1; i <= 4; ++i) {
            EventSystem::PointerMove({960, 540 - 50.0f * float(i)});
            Frame();
        }
        // Read while the pointer is still down, because the release lets the content spring back.
        const float pulled = v.scroll->verticalNormalizedPosition();
        const float moved = v.content->anchoredPosition.y;
        EventSystem::PointerUp({960, 340});
        if (c.type == ScrollRect::MovementType::Clamped) {
            EXPECT_FLOAT_EQ(pulled, 1);
            // Empty even after the first frame, so settling at the start position is not announced
            // either.
            EXPECT_TRUE(heard.empty());
        } else {
            EXPECT_GT(pulled, 1.01f);
            // A rubber band: less than the finger went, but some.
            EXPECT_LT(moved, 0);
            EXPECT_GT(moved, -200);
            ASSERT_FALSE(heard.empty());
            // Listeners receive the position beyond 1, not a clamped one.
            EXPECT_GT(heard.back(), 1.01f);
        }
        // Two seconds at 60 steps a second. The comparison with 0 below allows almost no error, so
        // the spring has to come to rest and not just draw near.
        for (int i = 0; i < 120; ++i) Frame();
        EXPECT_FLOAT_EQ(v.content->anchoredPosition.y, 0);
        EXPECT_FLOAT_EQ(v.scroll->verticalNormalizedPosition(),
                        c.contentSize.y > 300 ? 1.0f : 0.0f);
        engine::Destroy(holder);
        Frame();
    }
}

}  // namespace
