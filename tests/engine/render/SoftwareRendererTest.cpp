/*
 * Draws whole screens or single regions into memory with the software renderer and checks chosen
 * pixels or counts of dark and light ones. Most tests place boxes by their offset from the
 * screen's centre, so on the 1920 x 1080 picture an offset (x, y) lands on pixel (960 + x, 540 +
 * y). Sprites without a canvas are placed directly in screen pixels. Untouched background is
 * opaque black, which is how the tests tell that something was hidden, clipped or left out.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "../ui/UiTestSupport.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace uitest;

namespace {

using Pixel = std::array<uint8_t, 4>;

// (x, y) in screen pixels, y up, as the UI places things.
Pixel At(const Texture2D& p, int x, int y) {
    // Rows are stored from the top down, so y is flipped: in a 1920 x 1080 picture y = 540 is row
    // 539, and (960, 540) starts at byte (539 * 1920 + 960) * 4 = 4143360. There is no range
    // check, so x and y must lie inside the picture.
    const size_t i = (size_t(p.height - 1 - y) * size_t(p.width) + size_t(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

struct Census {
    int dark = 0, light = 0;
};

// Dark and light pixels in a screen rectangle.
Census Count(const Texture2D& p, int x0, int y0, int x1, int y1) {
    Census c;
    // The right and top bounds are excluded, so (660, 480, 1260, 600) covers exactly 600 x 120
    // pixels. Channel sums from 150 to 600 count as neither dark nor light, which leaves out the
    // blended edges of glyphs.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Pixel px = At(p, x, y);
            const int sum = px[0] + px[1] + px[2];
            if (sum < 150) ++c.dark;
            if (sum > 600) ++c.light;
        }
    return c;
}

class SoftwareRendererTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared: the screen and the engine come first,
    // because the canvas is created as a default member value and needs both.
    DefaultScreen screen;
    Engine engine{EngineOptions{1, 1'700'000'000'000}};
    Canvas* canvas = MakeCanvas("Screen");

    Image* Box(const std::string& name, Vec2 pos, Vec2 size, Color color) {
        Image* image = MakeBox(name, canvas->gameObject(), pos, size);
        image->color = color;
        return image;
    }
    Texture2D Draw() { return SoftwareRenderer::DrawScreen(1920, 1080); }
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Pixel kBlack{0, 0, 0, 255};

TEST_F(SoftwareRendererTest, AButtonsCentreHasItsColourAndNothingElseIsDrawn) {
    int clicks = 0;
    // The button spans x from 960 to 1160 and y from 550 to 630. A probe 95 right and 35 up from
    // its centre is still inside, while 105 to the right is past the half width of 100.
    Button* button = MakeButton("Ok", canvas->gameObject(), {100, 50}, {200, 80}, &clicks);
    static_cast<Image*>(button->targetGraphic.get())->color = {0, 1, 0, 1};
    const Texture2D picture = Draw();
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    EXPECT_EQ(At(picture, 960 + 100, 540 + 50), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(picture, 960 + 100 + 95, 540 + 50 + 35), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(picture, 960 + 100 + 105, 540 + 50), kBlack);
    EXPECT_EQ(At(picture, 10, 10), kBlack);
}

TEST_F(SoftwareRendererTest, ALabelsRectangleHoldsDarkAndLightPixels) {
    Box("Back", {0, 0}, {600, 120}, {1, 1, 1, 1});
    GameObject* go = GameObject::CreateUI("Label", canvas->gameObject());
    go->rectTransform()->sizeDelta = {600, 120};
    auto* text = go->AddComponent<Text>();
    text->SetText("<b>PLAY</b> <color=#202020>NOW</color>");
    text->SetFontSize(60);
    text->color = {0, 0, 0, 1};
    text->alignment = TextAnchor::MiddleCenter;
    const Texture2D picture = Draw();
    // These are the label's bounds on the screen: 600 x 120 around (960, 540). The dark pixels
    // come from the glyphs and the light ones from the white box behind them.
    const Census inside = Count(picture, 660, 480, 1260, 600);
    EXPECT_GT(inside.dark, 1000);
    EXPECT_GT(inside.light, 10000);
    // Centred: the glyphs leave the rectangle's ends white.
    EXPECT_EQ(Count(picture, 662, 482, 700, 598).dark, 0);
    EXPECT_EQ(Count(picture, 1220, 482, 1258, 598).dark, 0);
}

TEST_F(SoftwareRendererTest, AnInlineSpriteTagIsAPictureNotText) {
    auto tex = std::make_shared<Texture2D>();
    tex->width = tex->height = 1;
    tex->rgba = {255, 0, 0, 255};
    // The sprite table is reached through static calls and is not part of the fixture, so each
    // test that adds a picture removes it at the end to keep it from later tests.
    Sprites::Set("coin", tex);
    GameObject* go = GameObject::CreateUI("Amount", canvas->gameObject());
    go->rectTransform()->sizeDelta = {400, 100};
    auto* text = go->AddComponent<Text>();
    text->SetText("<sprite name=coin>");
    text->SetFontSize(50);
    text->alignment = TextAnchor::MiddleCenter;
    const Texture2D picture = Draw();
    // The tag stands alone in a centred label, so its picture covers the screen's centre. Pure red
    // sums to 255, below the limit for light pixels, and so does not disturb the count that
    // follows.
    EXPECT_EQ(At(picture, 960, 540), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(Count(picture, 760, 490, 1160, 590).light, 0);  // no tag written out
    Sprites::Remove("coin");
}

TEST_F(SoftwareRendererTest, HiddenDisabledAndTransparentThingsDrawNothing) {
    // Each case hides the same red box in another way. The lambdas capture nothing, which lets
    // them convert to the plain function pointer, so they reach the holder and the canvas by
    // walking up from the image.
    struct Case {
        const char* name;
        void (*hide)(Image*);
    };
    const Case cases[] = {
        {"inactive", [](Image* i) { i->gameObject()->SetActive(false); }},
        {"parent inactive", [](Image* i) { i->gameObject()->parent()->SetActive(false); }},
        {"image disabled", [](Image* i) { i->SetEnabled(false); }},
        {"alpha 0", [](Image* i) { i->color.a = 0; }},
        {"group alpha 0",
         [](Image* i) { i->gameObject()->parent()->AddComponent<CanvasGroup>()->alpha = 0; }},
        {"canvas disabled",
         [](Image* i) {
             // The first parent is the holder and the second is the canvas's object.
             i->gameObject()->parent()->parent()->GetComponent<Canvas>()->SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a canvas of its own, and the end of the loop destroys it and runs a
        // frame, so a disabled canvas or an inactive holder does not carry over into the next
        // case.
        Canvas* own = MakeCanvas(std::string("Canvas_") + c.name);
        GameObject* holder = GameObject::CreateUI("Holder", own->gameObject());
        Image* image = MakeBox("Box", holder, {0, 0}, {300, 300});
        image->color = kRed;
        c.hide(image);
        const Texture2D picture = Draw();
        bool allBlack = true;
        // Walks the picture pixel by pixel, 4 bytes at a time, and stops at the first one that is
        // not black. Alpha is left out, since the empty background is opaque.
        for (size_t i = 0; i < picture.rgba.size() && allBlack; i += 4)
            allBlack = picture.rgba[i] == 0 && picture.rgba[i + 1] == 0 && picture.rgba[i + 2] == 0;
        EXPECT_TRUE(allBlack);
        Destroy(own->gameObject());
        engine.Step(0.01);
    }
}

TEST_F(SoftwareRendererTest, SortOrderDecidesWhichOfTwoOverlappingImagesIsOnTop) {
    // The canvas with the higher order is created last and the box in it first. Raising the other
    // canvas from 1 to 9 must then flip the result, which shows that the current order decides and
    // not the order of creation.
    Canvas* low = MakeCanvas("Low", 1);
    Canvas* high = MakeCanvas("High", 5);
    MakeBox("A", high->gameObject(), {0, 0}, {200, 200})->color = kBlue;
    MakeBox("B", low->gameObject(), {0, 0}, {200, 200})->color = kRed;
    EXPECT_EQ(At(Draw(), 960, 540), (Pixel{0, 0, 255, 255}));
    low->sortingOrder = 9;
    EXPECT_EQ(At(Draw(), 960, 540), (Pixel{255, 0, 0, 255}));

    // Within a canvas, later siblings are on top; a nested canvas overriding its order
    // leaves its parent's place.
    canvas->sortingOrder = 20;
    // The fixture's canvas now has order 20, above the 5 and 9 used before, so the earlier boxes
    // cannot cover the ones added here.
    Box("Under", {0, 0}, {100, 100}, kRed);
    Canvas* nested = MakeCanvas("Nested", 0, Box("Over", {0, 0}, {100, 100}, kBlue)->gameObject());
    nested->gameObject()->rectTransform()->sizeDelta = {100, 100};
    EXPECT_EQ(At(Draw(), 960, 540), (Pixel{0, 0, 255, 255}));
    nested->overrideSorting = true;
    // With overriding on, the nested canvas sorts by its own order 0, below its parent's 20, so
    // the green box is hidden beneath the blue one. At 30 it comes out on top.
    MakeBox("Inner", nested->gameObject(), {0, 0}, {40, 40})->color = {0, 1, 0, 1};
    EXPECT_EQ(At(Draw(), 960, 540), (Pixel{0, 0, 255, 255}));  // the nested one is under
    nested->sortingOrder = 30;
    EXPECT_EQ(At(Draw(), 960, 540), (Pixel{0, 255, 0, 255}));
}

TEST_F(SoftwareRendererTest, HalfAlphaBlendsAndPicturesAreDrawnAsThemselves) {
    Box("Under", {0, 0}, {200, 200}, {1, 1, 1, 1});
    Box("Over", {0, 0}, {200, 200}, {0, 0, 0, 0.5f});
    // Black at half alpha over white gives 255 * 0.5 = 127.5; the tolerance of 2 allows for
    // rounding.
    const Pixel mid = At(Draw(), 960, 540);
    EXPECT_NEAR(mid[0], 128, 2);

    auto tex = std::make_shared<Texture2D>();
    tex->width = 2;
    tex->height = 1;
    tex->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red left, blue right
    Sprites::Set("two_tone", tex);
    // The picture spans x from 910 to 1010 around y = 740. The probes 25 pixels either side of the
    // centre fall in the middle of each half, away from the edge where the two colours meet.
    Box("Picture", {0, 200}, {100, 50}, {1, 1, 1, 1})->sprite = "two_tone";
    // No picture is registered under this name. The box spans x from 860 to 1060 and y from 290 to
    // 390, so the fill is probed 5 pixels in from its upper left corner, past the outline.
    Box("Missing", {0, -200}, {200, 100}, {1, 1, 1, 1})->sprite = "no_such_art";
    const Texture2D picture = Draw();
    EXPECT_EQ(At(picture, 960 - 25, 740), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(picture, 960 + 25, 740), (Pixel{0, 0, 255, 255}));
    // A placeholder: a colour of its own, an outline and its name.
    const Pixel fill = At(picture, 960 - 95, 340 + 45);
    EXPECT_NE(fill, kBlack);
    EXPECT_NE(fill, (Pixel{255, 255, 255, 255}));
    EXPECT_GT(Count(picture, 862, 370, 1000, 387).dark, 20);  // the name, upper left
    Sprites::Remove("two_tone");
}

TEST_F(SoftwareRendererTest, SizesAndScalesFarOutOfRangeDrawWithoutFault) {
    // The values go into position, size and scale alike. 1e30 is finite but far beyond what an int
    // can hold, NaN fails every ordered comparison, and 0 leaves no area to draw.
    const float cases[] = {1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(), 0};
    for (float v : cases) {
        SCOPED_TRACE(v);
        Image* image = Box("Far", {v, 0}, {v, 100}, kRed);
        image->sprite = "far_away";
        auto* text = image->gameObject()->AddComponent<Text>();
        text->SetText("far");
        image->transform()->localScale = {v, v, 1};
        auto* sprite = GameObject::Create("FarSprite")->AddComponent<SpriteRenderer>();
        sprite->transform()->localPosition = {v, v, 0};
        sprite->transform()->localScale = {v, 1, 1};
        // What was drawn does not matter here. The test passes when both drawing calls return a
        // picture of the requested size.
        const Texture2D picture = Draw();
        EXPECT_EQ(picture.width, 1920);
        const Texture2D region = SoftwareRenderer::DrawRegion(image->rectTransform(), 64, 64);
        EXPECT_EQ(region.width, 64);
        Destroy(image->gameObject());
        Destroy(sprite->gameObject());
        engine.Step(0.01);
    }
}

TEST_F(SoftwareRendererTest, ScrollContentIsCutAtItsViewport) {
    GameObject* view = GameObject::CreateUI("View", canvas->gameObject());
    view->rectTransform()->sizeDelta = {200, 200};
    auto* scroll = view->AddComponent<ScrollRect>();
    // The content is 600 wide in a view of 200, so it would reach from x = 660 to 1260 while the
    // view ends at 1060. The probe at 1050 is inside both; the one at 1110 is on the content but
    // outside the view, and must stay black.
    Image* content = MakeBox("Content", view, {0, 0}, {600, 200});
    content->color = kRed;
    scroll->content = content->rectTransform();
    const Texture2D picture = Draw();
    EXPECT_EQ(At(picture, 960 + 90, 540), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(picture, 960 + 150, 540), kBlack);
}

TEST_F(SoftwareRendererTest, SpritesDrawByOrderAndTheRegionMapsOntoThePicture) {
    auto* back = GameObject::Create("Back")->AddComponent<SpriteRenderer>();
    auto* front = GameObject::Create("Front")->AddComponent<SpriteRenderer>();
    for (SpriteRenderer* s : {back, front}) s->transform()->localPosition = {300, 300, 0};
    back->color = kRed;
    front->color = kBlue;
    // Both sprites sit on the same spot, and the other one keeps its default order, so -1 puts
    // this one beneath it and 1 puts it on top.
    front->sortingOrder = -1;
    EXPECT_EQ(At(Draw(), 300, 300), (Pixel{255, 0, 0, 255}));
    front->sortingOrder = 1;
    EXPECT_EQ(At(Draw(), 300, 300), (Pixel{0, 0, 255, 255}));

    Image* region = Box("Region", {500, 0}, {100, 50}, kRed);
    // The region is 100 x 50 and is drawn at 200 x 100, so each unit becomes 2 pixels. The corner
    // box covers x from 0 to 20 and y from 40 to 50 of the region, which is 0 to 40 and 80 to 100
    // in the shot, and (5, 95) lies inside it.
    MakeBox("Corner", region->gameObject(), {-40, 20}, {20, 10})->color = kBlue;
    const Texture2D shot = SoftwareRenderer::DrawRegion(region->rectTransform(), 200, 100);
    ASSERT_EQ(shot.width, 200);
    ASSERT_EQ(shot.height, 100);
    EXPECT_EQ(At(shot, 100, 50), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(shot, 5, 95), (Pixel{0, 0, 255, 255}));
}

TEST_F(SoftwareRendererTest, ASpriteUnderACanvasObjectIsTheCamerasAndDrawsUnderTheCanvas) {
    auto* sprite =
        GameObject::Create("Sprite", canvas->gameObject())->AddComponent<SpriteRenderer>();
    sprite->color = kRed;
    Canvas::ForceUpdateCanvases();  // the canvas's object settles on the screen's centre first
    sprite->transform()->SetPosition({300, 300, 0});
    EXPECT_EQ(At(Draw(), 300, 300), (Pixel{255, 0, 0, 255}));
    Box("Cover", {300 - 960, 300 - 540}, {100, 100}, kBlue);  // the canvas's graphic is on top
    EXPECT_EQ(At(Draw(), 300, 300), (Pixel{0, 0, 255, 255}));
    canvas->SetEnabled(false);  // a disabled canvas hides its whole subtree
    EXPECT_EQ(At(Draw(), 300, 300), kBlack);
}

}  // namespace
