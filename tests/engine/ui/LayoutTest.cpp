/*
 * Checks where layout groups, grids, size fitters and wrapped text leave their rectangles. Within
 * turns two world rectangles into an offset from the parent's upper-left corner, and ExpectBox
 * compares that with the expected numbers. The group tests build a panel, set plain fields on its
 * group and call Frame, whose engine step runs the pending layout pass. Writing a field does not
 * mark the layout by itself, so later changes go with SetDirty, a text change, an activation or a
 * forced rebuild. The closing test compares Placement snapshots from a frame's pass and from a
 * whole rebuild.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

// A rectangle as offsets from its parent's upper-left corner, the way layouts place them.
struct Box {
    float left, top, width, height;
};

// World y runs upwards and a rectangle's y is its lower edge, so the top offset is the parent's
// upper edge minus the child's. A child at y 175, 20 high, in a parent at y 0, 200 high, gives 200
// - 195 = 5.
Box Within(const RectTransform* child, const RectTransform* parent) {
    const auto c = RectTransformUtility::GetWorldRect(child);
    const auto p = RectTransformUtility::GetWorldRect(parent);
    return {c.x - p.x, (p.y + p.height) - (c.y + c.height), c.width, c.height};
}

void ExpectBox(const RectTransform* child, const RectTransform* parent, Box want) {
    const Box got = Within(child, parent);
    SCOPED_TRACE(child->gameObject()->name);
    EXPECT_NEAR(got.left, want.left, 1e-3);
    EXPECT_NEAR(got.top, want.top, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

class LayoutTest : public ::testing::Test {
  protected:
    DefaultScreen screen;
    Engine e;
    Canvas* canvas = MakeCanvas("Canvas");

    // A 400 x 200 rectangle in the middle of the screen.
    RectTransform* Panel(const std::string& name = "Panel") {
        return MakeRect(name, canvas->gameObject(), {400, 200});
    }
    void Frame() { e.Step(1.0 / 60); }
};

// Lays out A (50 x 20) and B (30 x 40) in a 400 x 200 panel under varying flags. Control lets the
// group set a child's size, expand shares out the room that is left; with expand alone a child
// keeps its size and is aligned inside its share.
TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByPaddingSpacingAndAlignment) {
    struct Case {
        const char* what;
        // Left, right, top, bottom.
        RectOffset padding;
        float spacing;
        TextAnchor alignment;
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        Vec2 preferredFirst;  // through a LayoutElement; -1 leaves it
        std::vector<Box> want;
    };
    // Centred, the content is 50 + 10 + 30 = 90 wide and starts at (400 - 90) / 2 = 155. Expand
    // without control hands out 320 spare px, 160 a child: A's share is 210 wide and B's 190, so A
    // stands at (210 - 50) / 2 = 80 and B at 210 + (190 - 30) / 2 = 290. Control with expand
    // splits 380 - 5 = 375 into 187.5 each. B has no LayoutElement and so a preferred size of 0:
    // controlled without expand, it collapses to 0.
    const std::vector<Case> cases = {
        {"upper left with padding",
         {10, 0, 5, 0},
         5,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {-1, -1},
         {{10, 5, 50, 20}, {65, 5, 30, 40}}},
        {"middle centre",
         {},
         10,
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         false,
         {-1, -1},
         {{155, 90, 50, 20}, {215, 80, 30, 40}}},
        {"lower right",
         {},
         10,
         TextAnchor::LowerRight,
         false,
         false,
         false,
         false,
         {-1, -1},
         {{310, 180, 50, 20}, {370, 160, 30, 40}}},
        {"expand without control: shares, each aligned in its own",
         {},
         0,
         TextAnchor::UpperCenter,
         false,
         false,
         true,
         false,
         {-1, -1},
         {{80, 0, 50, 20}, {290, 0, 30, 40}}},
        {"control and expand width split the row",
         {10, 10, 0, 0},
         5,
         TextAnchor::UpperLeft,
         true,
         false,
         true,
         false,
         {-1, -1},
         {{10, 0, 187.5f, 20}, {202.5f, 0, 187.5f, 40}}},
        {"control width takes preferred sizes",
         {},
         5,
         TextAnchor::UpperLeft,
         true,
         false,
         false,
         false,
         {80, -1},
         {{0, 0, 80, 20}, {85, 0, 0, 40}}},
        {"control and expand height fill the inner height",
         {0, 0, 10, 20},
         0,
         TextAnchor::UpperLeft,
         false,
         true,
         false,
         true,
         {-1, -1},
         {{0, 10, 50, 170}, {50, 10, 30, 170}}},
        {"control height without expand takes the preferred",
         {},
         0,
         TextAnchor::MiddleLeft,
         false,
         true,
         false,
         false,
         {-1, 60},
         {{0, 70, 50, 60}, {50, 100, 30, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* panel = Panel();
        auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
        row->padding = c.padding;
        row->spacing = c.spacing;
        row->childAlignment = c.alignment;
        row->childControlWidth = c.controlWidth;
        row->childControlHeight = c.controlHeight;
        row->childForceExpandWidth = c.expandWidth;
        row->childForceExpandHeight = c.expandHeight;
        RectTransform* a = MakeRect("A", panel->gameObject(), {50, 20});
        RectTransform* b = MakeRect("B", panel->gameObject(), {30, 40});
        auto* le = a->gameObject()->AddComponent<LayoutElement>();
        le->preferredWidth = c.preferredFirst.x;
        le->preferredHeight = c.preferredFirst.y;
        Frame();
        ExpectBox(a, panel, c.want[0]);
        ExpectBox(b, panel, c.want[1]);
        Destroy(panel->gameObject());
        // Frees the destroyed panel before the next case builds its own.
        Frame();
    }
}

// Without expanded height the children stack tightly: B's top is 10 + 30 + 4 = 44. Across, they
// are centred by their own widths, (400 - 100) / 2 = 150 and (400 - 60) / 2 = 170.
TEST_F(LayoutTest, VerticalGroupStacksFromTheTop) {
    RectTransform* panel = Panel();
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {0, 0, 10, 0};
    column->spacing = 4;
    column->childAlignment = TextAnchor::UpperCenter;
    column->childForceExpandHeight = false;
    RectTransform* a = MakeRect("A", panel->gameObject(), {100, 30});
    RectTransform* b = MakeRect("B", panel->gameObject(), {60, 50});
    Frame();
    ExpectBox(a, panel, {150, 10, 100, 30});
    ExpectBox(b, panel, {170, 44, 60, 50});
}

// Names the column and row where a child should land, and one formula below turns that into
// pixels. The axis decides whether a row or a column fills first, the corner where the first child
// goes.
TEST_F(LayoutTest, GridFillsCellsByConstraintAxisAndCorner) {
    using Grid = GridLayoutGroup;
    struct Case {
        const char* what;
        Grid::Constraint constraint;
        int count;
        Grid::Axis axis;
        Grid::Corner corner;
        std::vector<Vec2> cells;  // column, row of each child
    };
    // Five children under a fixed count of 2 need three lines the other way, 5 / 2 rounded up.
    // From the upper right the first child takes column 2 and the row runs leftwards, but the
    // block of cells itself stays at the panel's upper left. Flexible works from the width, not
    // from the count.
    const std::vector<Case> cases = {
        {"three columns, row by row",
         Grid::Constraint::FixedColumnCount,
         3,
         Grid::Axis::Horizontal,
         Grid::Corner::UpperLeft,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"two columns, column by column",
         Grid::Constraint::FixedColumnCount,
         2,
         Grid::Axis::Vertical,
         Grid::Corner::UpperLeft,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
        {"two rows, from the upper right",
         Grid::Constraint::FixedRowCount,
         2,
         Grid::Axis::Horizontal,
         Grid::Corner::UpperRight,
         {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        // (400 - 10 + 10) / (50 + 10) holds six columns.
        {"as many columns as fit",
         Grid::Constraint::Flexible,
         0,
         Grid::Axis::Horizontal,
         Grid::Corner::UpperLeft,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* panel = Panel();
        auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
        grid->padding = {5, 5, 5, 5};
        grid->cellSize = {50, 40};
        grid->spacing = {10, 5};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startAxis = c.axis;
        grid->startCorner = c.corner;
        std::vector<RectTransform*> children;
        for (size_t i = 0; i < c.cells.size(); ++i)
            children.push_back(MakeRect("C" + std::to_string(i), panel->gameObject(), {7, 7}));
        Frame();
        // The step from cell to cell is size plus spacing, 60 across and 45 down, after a padding
        // of 5: cell (2, 1) starts at 5 + 120 = 125 and 5 + 45 = 50. The 7 x 7 children are
        // resized to the cell.
        for (size_t i = 0; i < children.size(); ++i)
            ExpectBox(children[i], panel, {5 + 60 * c.cells[i].x, 5 + 45 * c.cells[i].y, 50, 40});
        Destroy(panel->gameObject());
        Frame();
    }
}

TEST_F(LayoutTest, AFixedColumnGridGrowsItsFittedContentByRows) {
    RectTransform* content = Panel("Content");
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->cellSize = {120, 80};
    grid->spacing = {10, 10};
    grid->padding = {5, 5, 5, 5};
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 7; ++i)
        items.push_back(MakeRect("Item" + std::to_string(i), content->gameObject(), {1, 1}));
    Frame();
    // Seven items in three columns make three rows; the last item's top is 5 + 2 * (80 + 10) =
    // 185.
    EXPECT_NEAR(content->sizeDelta.y, 5 + 3 * 80 + 2 * 10 + 5, 1e-3);
    ExpectBox(items[6], content, {5, 185, 120, 80});  // the third row's first cell

    // Taller cells and a new column count take effect once the grid is marked.
    grid->cellSize.y = 110;
    grid->constraintCount = 4;
    grid->SetDirty();
    Frame();
    // Four columns leave two rows, so the content shrinks from 270 to 240. They need 520 px in a
    // 400 px panel: a fixed count is not cut to what fits.
    EXPECT_NEAR(content->sizeDelta.y, 5 + 2 * 110 + 10 + 5, 1e-3);
    ExpectBox(items[4], content, {5, 125, 120, 110});
}

TEST_F(LayoutTest, WrappedTextIsAsHighAsItsLinesAtItsWidth) {
    // Font size 10: a character is 5 wide and a line 12 high; 50 px hold ten characters.
    struct Case {
        const char* text;
        float width;
        HorizontalWrapMode mode;
        float height;
    };
    // Lines break at spaces where they can: "Pay lines", "pay left" and "to right" make three. A
    // word longer than the line is cut, 25 letters into 10, 10 and 5. At width 3 the space of "ab
    // cd" goes at a break, which leaves four lines of one letter. An empty text has no line and so
    // no height.
    const Case cases[] = {
        {"Pay lines pay left to right", 50, HorizontalWrapMode::Wrap, 36},
        {"Pay lines pay left to right", 50, HorizontalWrapMode::Overflow, 12},
        {"Exactly10!", 50, HorizontalWrapMode::Wrap, 12},
        {"Ten chars  and more", 50, HorizontalWrapMode::Wrap, 24},  // the spaces at a break go
        {"abcdefghijklmnopqrstuvwxy", 50, HorizontalWrapMode::Wrap, 36},
        {"one<br>two three four", 50, HorizontalWrapMode::Wrap, 36},
        {"     indented", 50, HorizontalWrapMode::Wrap, 24},  // leading spaces take room
        {"ab cd", 3, HorizontalWrapMode::Wrap, 48},  // narrower than a character: one a line
        {"", 50, HorizontalWrapMode::Wrap, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* text = MakeRect("Rule", canvas->gameObject(), {c.width, 10})
                         ->gameObject()
                         ->AddComponent<Text>();
        text->SetFontSize(10);
        text->SetHorizontalOverflow(c.mode);
        text->SetText(c.text);
        // Asked without running a frame, so the height is worked out from the rectangle's width at
        // the call.
        EXPECT_FLOAT_EQ(text->preferredHeight(), c.height);
        Destroy(text->gameObject());
    }
}

// A wrapped text's height depends on its width, so a pass has to hand out widths before it asks
// for heights; in the other order the lines would be counted at the old width.
TEST_F(LayoutTest, AColumnGivesWrappedTextsTheirWidthBeforeTheirHeight) {
    RectTransform* page = Panel("Page");
    auto* column = page->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandHeight = false;
    column->padding = {50, 50, 0, 0};  // 300 px wide inside: 60 characters at size 10
    page->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto addRule = [&](const std::string& words) {
        auto* t = GameObject::CreateUI("Rule", page->gameObject())->AddComponent<Text>();
        t->SetFontSize(10);
        t->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        t->SetText(words);
        return t;
    };
    Text* a = addRule(std::string(100, 'x'));  // two lines
    Text* b = addRule("short");
    Frame();
    ExpectBox(a->rectTransform(), page, {50, 0, 300, 24});
    ExpectBox(b->rectTransform(), page, {50, 24, 300, 12});
    EXPECT_NEAR(page->sizeDelta.y, 36, 1e-3);

    // The padding is a plain field and marks nothing; the text change on the next line brings the
    // pass that reads it. 170 characters at 80 a line take three lines, 36 high, and the first
    // text is widened too although it was not touched.
    column->padding = {0, 0, 0, 0};  // 400 px: 80 characters a line
    b->SetText(std::string(170, 'y'));
    Frame();
    ExpectBox(a->rectTransform(), page, {0, 0, 400, 24});
    ExpectBox(b->rectTransform(), page, {0, 24, 400, 36});
    EXPECT_NEAR(page->sizeDelta.y, 60, 1e-3);
}

TEST_F(LayoutTest, InactiveAndIgnoringChildrenAreSkippedAndActivationRelays) {
    RectTransform* panel = Panel();
    auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childForceExpandWidth = false;
    Image* a = MakeBox("A", panel->gameObject(), {0, 0}, {50, 20});
    Image* hidden = MakeBox("Hidden", panel->gameObject(), {0, 0}, {70, 20});
    RectTransform* loose = MakeRect("Loose", panel->gameObject(), {30, 30});
    loose->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    loose->anchoredPosition = {123, -45};
    Image* c = MakeBox("C", panel->gameObject(), {0, 0}, {40, 20});
    hidden->gameObject()->SetActive(false);
    Frame();
    // C follows A after one gap, 50 + 10 = 60: a skipped child takes neither width nor spacing.
    // The loose one also keeps the position it was given by hand.
    ExpectBox(a->rectTransform(), panel, {0, 0, 50, 20});
    ExpectBox(c->rectTransform(), panel, {60, 0, 40, 20});
    EXPECT_EQ(loose->anchoredPosition, Vec2(123, -45));

    // Switching a child on or off marks the row without a SetDirty from the test.
    hidden->gameObject()->SetActive(true);
    Frame();
    ExpectBox(hidden->rectTransform(), panel, {60, 0, 70, 20});
    ExpectBox(c->rectTransform(), panel, {140, 0, 40, 20});

    a->gameObject()->SetActive(false);
    Frame();
    ExpectBox(hidden->rectTransform(), panel, {0, 0, 70, 20});
}

TEST_F(LayoutTest, PassesRunWhenSomethingIsDirtyAndNotOtherwise) {
    RectTransform* panel = Panel();
    auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    RectTransform* a = MakeRect("A", panel->gameObject(), {50, 20});
    RectTransform* b = MakeRect("B", panel->gameObject(), {50, 20});
    const Vec2 before = b->anchoredPosition;
    Frame();
    const Vec2 placed = b->anchoredPosition;
    EXPECT_FALSE(placed == before);

    // Nothing dirty: a hand-moved child stays where it was put.
    b->anchoredPosition = {0, 0};
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(b->anchoredPosition, Vec2(0, 0));

    LayoutRebuilder::MarkLayoutForRebuild(a);  // a child's mark reaches its group
    Frame();
    EXPECT_EQ(b->anchoredPosition, placed);

    // Values changed on a disabled group take effect when it is enabled again.
    row->SetEnabled(false);
    row->spacing = 20;
    Frame();
    EXPECT_EQ(b->anchoredPosition, placed);
    row->SetEnabled(true);
    Frame();
    ExpectBox(b, panel, {70, 0, 50, 20});

    row->spacing = 0;
    // Runs the layout inside the call: the new spacing shows without a frame or a mark.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    ExpectBox(b, panel, {50, 0, 50, 20});
}

TEST_F(LayoutTest, FittersSizeToTextAndToGroupsFromTheLeavesUp) {
    auto* label = GameObject::CreateUI("Label", canvas->gameObject())->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("Hello<br>World!");
    auto* fit = label->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    // A column that fits its height to two controlled texts and a fixed child.
    RectTransform* card = Panel("Card");
    auto* column = card->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {0, 0, 8, 8};
    column->spacing = 2;
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
    card->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto* title = GameObject::CreateUI("Title", card->gameObject())->AddComponent<Text>();
    title->SetFontSize(10);
    title->SetText("Big win");
    auto* body = GameObject::CreateUI("Body", card->gameObject())->AddComponent<Text>();
    body->SetFontSize(10);
    body->SetText("one<br>two<br>three");

    Frame();
    EXPECT_EQ(label->rectTransform()->sizeDelta, Vec2(60, 48));
    // Top padding, title, spacing, three body lines, bottom padding. The fitter can get this sum
    // only once the texts' heights are known, which is why sizes are gathered from the leaves up.
    EXPECT_NEAR(card->sizeDelta.y, 8 + 12 + 2 + 36 + 8, 1e-4);
    ExpectBox(body->rectTransform(), card, {0, 22, 100, 36});

    label->SetText("Hi");
    body->SetText("one");
    Frame();
    EXPECT_EQ(label->rectTransform()->sizeDelta, Vec2(20, 24));
    EXPECT_NEAR(card->sizeDelta.y, 8 + 12 + 2 + 12 + 8, 1e-4);
}

TEST_F(LayoutTest, ControlledTextWidthsFollowTheirText) {
    RectTransform* panel = Panel();
    auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = true;
    row->childForceExpandWidth = false;
    row->spacing = 4;
    auto* coins = GameObject::CreateUI("Coins", panel->gameObject())->AddComponent<Text>();
    auto* gems = GameObject::CreateUI("Gems", panel->gameObject())->AddComponent<Text>();
    coins->SetFontSize(20);
    gems->SetFontSize(20);
    coins->SetText("100");
    gems->SetText("7");
    Frame();
    // Three characters of 10 plus the spacing put the second text at 34. Its height of 100 is the
    // one it was created with, as the row controls widths alone.
    ExpectBox(gems->rectTransform(), panel, {34, 0, 10, 100});
    coins->SetText("<color=#FFD700>12,500</color>");
    Frame();
    // The tags take no room: 12,500 is six characters, and 60 + 4 = 64.
    ExpectBox(gems->rectTransform(), panel, {64, 0, 10, 100});
}

TEST_F(LayoutTest, ANewScreenSizeRelaysStretchedLayouts) {
    // Anchored across its parent with a width delta of 0, the bar is as wide as the canvas: 1920
    // first, then 1000. The item stays centred, at (1920 - 100) / 2 = 910 and later (1000 - 100) /
    // 2 = 450. The resolution change alone has to bring the second pass, as the test marks
    // nothing.
    RectTransform* bar = MakeRect("Bar", canvas->gameObject(), {0, 100});
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    RectTransform* item = MakeRect("Item", bar->gameObject(), {100, 50});
    Frame();
    EXPECT_NEAR(RectTransformUtility::GetWorldRect(item).x, 910, 1e-3);
    Screen::SetResolution(1000, 600);
    Frame();
    EXPECT_NEAR(RectTransformUtility::GetWorldRect(bar).width, 1000, 1e-3);
    EXPECT_NEAR(RectTransformUtility::GetWorldRect(item).x, 450, 1e-3);
}

}  // namespace

// A child its parent's layout ignores is laid out on its own: a change inside it re-lays it
// but not the parent, and its leaving the layout still closes the parent's gap.
TEST_F(LayoutTest, AnIgnoredChildIsLaidOutOnItsOwn) {
    RectTransform* panel = Panel();
    auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    RectTransform* a = MakeRect("A", panel->gameObject(), {50, 20});
    RectTransform* loose = MakeRect("Loose", panel->gameObject(), {10, 10});
    auto* looseColumn = loose->gameObject()->AddComponent<VerticalLayoutGroup>();
    looseColumn->childControlWidth = looseColumn->childControlHeight = true;
    auto* fit = loose->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* inner = MakeRect("Inner", loose->gameObject(), {10, 10});
    auto* innerSize = inner->gameObject()->AddComponent<LayoutElement>();
    innerSize->preferredWidth = 40;
    innerSize->preferredHeight = 30;
    RectTransform* b = MakeRect("B", panel->gameObject(), {50, 20});
    Frame();
    // While it takes part, the loose box counts with its fitted width of 40 and not the 10 it was
    // made with: 50 + 40 = 90. That size comes from the inner element through the column and the
    // fitter.
    ExpectBox(b, panel, {90, 0, 50, 20});
    EXPECT_EQ(loose->sizeDelta, Vec2(40, 30));

    loose->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    Frame();
    ExpectBox(b, panel, {50, 0, 50, 20});

    // Works as a probe: had the parent row run again, b would be back at 50. The frame has to
    // refit the loose box to 60 and leave this alone.
    b->anchoredPosition = {0, 0};
    innerSize->preferredWidth = 60;
    innerSize->SetDirty();
    Frame();
    EXPECT_EQ(loose->sizeDelta, Vec2(60, 30));
    EXPECT_EQ(b->anchoredPosition, Vec2(0, 0));
    ExpectBox(a, panel, {0, 0, 50, 20});
}

namespace {

// Where every rectangle under root stands, as the layout leaves it.
std::vector<std::vector<float>> Placement(GameObject* root) {
    std::vector<std::vector<float>> out;
    auto visit = [&](auto& self, GameObject* go) -> void {
        const RectTransform* rt = go->rectTransform();
        out.push_back({rt->anchorMin.x, rt->anchorMin.y, rt->anchorMax.x, rt->anchorMax.y,
                       rt->anchoredPosition.x, rt->anchoredPosition.y, rt->sizeDelta.x,
                       rt->sizeDelta.y});
        for (int i = 0; i < go->childCount(); ++i) self(self, go->GetChild(i));
    };
    visit(visit, root);
    return out;
}

}  // namespace

// A frame's pass lays out only what changed, and leaves every rectangle where a whole
// rebuild of the root puts it: appends, changes in the middle, inserts at the front,
// children leaving (inactive, ignored, destroyed), children moved by hand before a marked one
// and sizes changed by a forced rebuild.
TEST_F(LayoutTest, AFramePassPlacesLikeAWholeRebuild) {
    struct Column {
        const char* what;
        bool control, expand, fit;
    };
    const std::vector<Column> columns = {
        {"a fitted stack of own sizes", false, false, true},
        {"a fixed column that sizes and stretches its children", true, true, false},
    };
    for (const Column& column : columns) {
        SCOPED_TRACE(column.what);
        RectTransform* panel = Panel(column.what);
        auto* stack = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
        stack->spacing = 7;
        // In the fitted stack the first item stands at 5 and the next child at 5 + 20 + 7 = 32.
        stack->padding = {3, 4, 5, 6};
        stack->childControlWidth = stack->childControlHeight = column.control;
        stack->childForceExpandWidth = stack->childForceExpandHeight = column.expand;
        if (column.fit)
            panel->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
                ContentSizeFitter::FitMode::PreferredSize;
        int made = 0;
        // The height goes into both the rectangle and the LayoutElement, because a column that
        // does not control sizes reads the one and a controlling column the other.
        auto item = [&](float height) {
            RectTransform* rt =
                MakeRect("Item" + std::to_string(made++), panel->gameObject(), {60, height});
            auto* size = rt->gameObject()->AddComponent<LayoutElement>();
            size->preferredWidth = 60;
            size->preferredHeight = height;
            return size;
        };
        // Builds a nested group that fits itself to its text, so a changed word has to travel from
        // the text through the row to the panel. Returns the text, whose parent is the row.
        auto row = [&](const std::string& words) {
            RectTransform* rt =
                MakeRect("Row" + std::to_string(made++), panel->gameObject(), {200, 30});
            auto* line = rt->gameObject()->AddComponent<HorizontalLayoutGroup>();
            line->childControlWidth = line->childControlHeight = true;
            line->childForceExpandWidth = false;
            auto* fit = rt->gameObject()->AddComponent<ContentSizeFitter>();
            fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
            auto* text = GameObject::CreateUI("Words", rt->gameObject())->AddComponent<Text>();
            text->SetFontSize(16);
            text->SetText(words);
            return text;
        };
        LayoutElement* first = item(20);
        Text* middle = row("one two");
        LayoutElement* later = item(30);
        Frame();
        // Makes one change, runs the frame's pass and takes a snapshot, then rebuilds the panel by
        // force and expects exactly the same floats. A child that the frame's pass wrongly left
        // out shows up as a difference. Steps build on one another: the next starts from the tree
        // this one leaves, settled by the forced rebuild.
        const auto step = [&](const char* what, const std::function<void()>& change,
                              int frames = 1) {
            SCOPED_TRACE(what);
            change();
            for (int i = 0; i < frames; ++i) Frame();
            const auto framed = Placement(panel->gameObject());
            LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
            EXPECT_EQ(framed, Placement(panel->gameObject()));
        };
        for (int i = 0; i < 3; ++i) step("an item appended", [&] { item(10 + float(i)); });
        step("a row appended", [&] { row("three"); });
        step("the middle text grows", [&] { middle->SetText("one two three four"); });
        step("the first item grows", [&] {
            first->preferredHeight = 44;
            first->SetDirty();
        });
        // Created last and then moved to the front, so the children after it have to shift.
        step("an item inserted first", [&] { item(12)->transform()->SetAsFirstSibling(); });
        step("an item leaves", [&] { later->gameObject()->SetActive(false); });
        step("and comes back", [&] { later->gameObject()->SetActive(true); });
        step("an item is ignored", [&] {
            later->ignoreLayout = true;
            later->SetDirty();
        });
        // Freed at the end of its frame, its parent is laid out again in the next.
        step("a row is destroyed", [&] { Destroy(middle->gameObject()->parent()); }, 2);
        step("an item appended after a destroy", [&] { item(9); });
        step("two items swapped by hand, a later one marked", [&] {
            GameObject* g = panel->gameObject();
            // The first two children change places but the mark goes to the last one, so the pass
            // has to notice a change of order above the marked child. The last child is the item
            // the previous step appended; a row would have no LayoutElement to fetch.
            g->GetChild(1)->SetSiblingIndex(0);
            g->GetChild(g->childCount() - 1)->GetComponent<LayoutElement>()->SetDirty();
        });
        step("a box rebuilt by force", [&] {
            RectTransform* box = MakeRect("Box", panel->gameObject(), {60, 10});
            box->gameObject()->AddComponent<VerticalLayoutGroup>()->childControlHeight = true;
            box->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
                ContentSizeFitter::FitMode::PreferredSize;
            auto* inner = MakeRect("Inner", box->gameObject(), {60, 10})
                              ->gameObject()
                              ->AddComponent<LayoutElement>();
            inner->preferredHeight = 10;
            item(8);
            Frame();
            // Not marked: only the forced rebuild sees it.
            inner->preferredHeight = 25;
            // Takes the box from 10 to 25 outside a frame's pass. The item added next brings the
            // following pass, which has to use the box's new height, not one kept from before, to
            // place the item below it.
            LayoutRebuilder::ForceRebuildLayoutImmediate(box);
            item(7);
        });
        // Not vacuous: the last child sits below the one before it.
        const int n = panel->gameObject()->childCount();
        const auto* last = panel->gameObject()->GetChild(n - 1)->rectTransform();
        const auto* before = panel->gameObject()->GetChild(n - 2)->rectTransform();
        EXPECT_GT(Within(last, panel).top, Within(before, panel).top);
    }
}
