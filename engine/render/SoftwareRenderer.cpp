/*
 * Paints the loaded scenes, or one UI rectangle, into a new Texture2D on the CPU. DrawScreen lets
 * a Collector walk the scenes for world components and canvas layers, sorts both lists, and has a
 * Painter draw the world first and the layers over it. DrawRegion collects nothing and runs the
 * same UI walk from one object, with a View that maps its rectangle to the whole picture. Both
 * call ForceUpdateCanvases before reading any rectangle. World coordinates run upwards and picture
 * rows downwards; View makes the turn.
 */
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Raster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Counted on entry to DrawScreen and DrawRegion, so a picture that comes back blank counts too.
uint64_t drawn = 0;

// World (screen-pixel) coordinates to picture pixels, rows from the top.
struct View {
    // The world point at the picture's lower left corner, and picture pixels per world pixel.
    float ox = 0, oy = 0, sx = 1, sy = 1;
    int height = 0;
    float X(float wx) const { return (wx - ox) * sx; }
    // Height 100 and sy 0.5 put wy = 200 on row 0 and wy = 0 on row 100.
    float Y(float wy) const { return float(height) - (wy - oy) * sy; }
};

struct Box {
    float x0, y0, x1, y1;  // picture pixels, y0 the top
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

// The rectangle's upper edge, r.y + r.height, becomes y0. With the two swapped, y0 would exceed y1
// and the raster calls would draw nothing.
Box ToPicture(const View& v, const RectTransform::Rect& r) {
    return {v.X(r.x), v.Y(r.y + r.height), v.X(r.x + r.width), v.Y(r.y)};
}

// A picture coordinate as a whole pixel, whatever the transform made of it (NaN reads as 0).
int Pixel(float v) {
    // Converting a NaN or a float beyond int's range is undefined, so values are held within ten
    // million either way; NaN fails both comparisons and ends at 0.
    return v > -1e7f ? int(std::min(v, 1e7f)) : (v < 0 ? -10000000 : 0);
}

// Rounds outwards, so a clip made from a box keeps its partly covered pixels: 2.3 to 5.1 becomes
// 2..6.
raster::PixelRect Covering(const Box& b) {
    return {Pixel(std::floor(b.x0)), Pixel(std::floor(b.y0)), Pixel(std::ceil(b.x1)),
            Pixel(std::ceil(b.y1))};
}

Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// A stable, fairly saturated colour for a name, so placeholders tell apart.
Color NameColor(std::string_view name) {
    // A 32-bit FNV-1a hash of the bytes, which gives a name the same colour on every run and
    // platform; std::hash promises neither.
    uint32_t h = 2166136261u;
    for (char ch : name) h = (h ^ uint8_t(ch)) * 16777619u;
    // The hue runs from 0 to below 6: its whole part picks the sector, and x is the channel that
    // rises or falls within it. For h % 360 = 90 the hue is 1.5 and x is 0.5, so case 1 gives r =
    // 0.5, g = 1.
    const float hue = float(h % 360) / 60.0f;
    const float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    switch (int(hue)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    // Keeps channels between 0.35 and 0.8, light enough for the near-black captions and darker
    // edges to stand out. The example above ends as 0.575, 0.8, 0.35.
    const auto mix = [](float c) { return 0.35f + 0.45f * c; };
    return {mix(r), mix(g), mix(b), 1};
}

// Alpha comes from the tint alone, so a fade set there reaches the result unchanged; base.a is not
// used.
Color Tinted(Color base, Color tint) {
    return {base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a};
}

// A line of small text when the box has room for it: centred, or in the upper left corner of
// a box tall enough to hold a label of its own in the middle.
void Caption(raster::Target& t, std::string_view text, const Box& box, Color color,
             bool corner = false) {
    const float h = box.height();
    if (!(h >= 9) || !(box.width() >= 12) || text.empty()) return;  // NaN too
    // A corner label in a box under 48 pixels high falls back to the centred form.
    corner = corner && h >= 48;
    const int size = corner ? 11 : int(std::clamp(h * 0.25f, 9.0f, 16.0f));
    Font& font = Font::Get();
    const float width = font.LineWidth(text, size, false);
    // Text of 60 in a box of 100 starts 20 in; text of 140 would start outside, so it is held 2
    // from the left edge and loses its end instead.
    const float x = box.x0 + (corner ? 4.0f : std::max(2.0f, (box.width() - width) / 2));
    const float top = box.y0 + (corner ? 3.0f : (h - float(size) * 1.2f) / 2);
    // A second target with a narrower clip, so that a long name is cut at the box and does not run
    // over its neighbours.
    raster::Target inside(t.picture, t.clip.Intersect(Covering(box)));
    font.DrawLine(inside, text, x, top + font.Ascent(size, false), size, false, color);
}

void Placeholder(raster::Target& t, std::string_view name, const Box& b, Color tint) {
    const Color fill = Tinted(NameColor(name), tint);
    t.FillRect(b.x0, b.y0, b.x1, b.y1, fill);
    const Color edge{fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, tint.a};
    t.OutlineRect(b.x0, b.y0, b.x1, b.y1, edge, 2);
    Caption(t, name, b, {0.05f, 0.05f, 0.05f, tint.a}, true);
}

// A name without a picture still shows, as a labelled box, and an empty one is a plain rectangle
// in the tint. The flips matter to textures alone, as the other two look the same mirrored.
void DrawSprite(raster::Target& t, const std::string& sprite, const Box& b, Color tint,
                bool flipX = false, bool flipY = false) {
    if (tint.a <= 0) return;
    if (const Texture2D* tex = Sprites::Find(sprite))
        t.DrawTexture(*tex, b.x0, b.y0, b.x1, b.y1, tint, flipX, flipY);
    else if (sprite.empty())
        t.FillRect(b.x0, b.y0, b.x1, b.y1, tint);
    else
        Placeholder(t, sprite, b, tint);
}

// ---- UI ----

void DrawImage(raster::Target& t, const Image& image, Box b, float alpha) {
    const Color tint = WithAlpha(image.color, alpha);
    if (image.type == Image::Type::Filled) {
        const float f = image.fillAmount();
        if (f <= 0) return;
        // Radial fills are shown as a vertical fill: close enough to read the amount.
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            // For a box from x = 10 to 110 and an amount of 0.25, origin 1 keeps the right end, 85
            // to 110; any other origin keeps the left, 10 to 35.
            if (image.fillOrigin == 1)
                b.x0 = b.x1 - b.width() * f;
            else
                b.x1 = b.x0 + b.width() * f;
        } else if (image.fillOrigin == 1 && image.fillMethod == Image::FillMethod::Vertical) {
            // y0 is the top, so moving y1 leaves the upper part; the branch below moves y0 and
            // fills from the bottom up.
            b.y1 = b.y0 + b.height() * f;
        } else {
            b.y0 = b.y1 - b.height() * f;
        }
    }
    DrawSprite(t, image.sprite, b, tint);
}

// A stretch drawn in one style: either text or an icon, with the other string empty. Size and
// width are in picture pixels, and width is how far the pen moves on.
struct Run {
    std::string text;
    std::string sprite;  // an inline picture in place of text
    Color color;
    bool bold = false;
    int size = 0;
    float width = 0;
};

struct Line {
    std::vector<Run> runs;
    float width = 0;
    int size = 0;  // largest size on the line
};

// Splits the spans into lines at breaks and, when wrapping, before words that would cross
// maxWidth. Sizes are already in picture pixels.
std::vector<Line> LayOut(const std::vector<RichText::Span>& spans, const Color& base,
                         float sizeScale, int ownSize, bool wrap, float maxWidth, int visible) {
    Font& font = Font::Get();
    // Starts with one line, so lines.back() is valid throughout, and text without a break still
    // has a line to go to.
    std::vector<Line> lines(1);
    const auto pixel = [&](int size) {
        // A size of 0 or below stands for the text's own size. A size of 24 at a scale of 0.5
        // gives 12; the bounds keep the font from being asked for zero or enormous glyphs.
        return std::clamp(int(std::lround(float(size > 0 ? size : ownSize) * sizeScale)), 1, 512);
    };
    const auto push = [&](const Run& style, std::string_view piece) {
        Line& line = lines.back();
        Run run = style;
        run.text = piece;
        run.width = font.LineWidth(piece, run.size, run.bold);
        line.width += run.width;
        line.size = std::max(line.size, run.size);
        line.runs.push_back(std::move(run));
    };
    // The budget of visible characters, shared by the spans; a negative limit means no limit.
    // Breaks, icons and spaces each cost one.
    int left = visible < 0 ? INT32_MAX : visible;
    for (const RichText::Span& span : spans) {
        Run style;
        // A span's colour replaces the base colour, but its alpha is multiplied by the base's, so
        // fading the text also fades its coloured parts.
        style.color =
            span.color ? Color{span.color->r, span.color->g, span.color->b, span.color->a * base.a}
                       : base;
        style.bold = span.bold;
        style.size = pixel(span.size);
        std::string_view text = span.text;
        size_t i = 0;
        while (i < text.size() && left > 0) {
            if (text[i] == '\n') {
                lines.emplace_back();
                ++i;
                --left;
                continue;
            }
            // An inline picture, <sprite name=X>: text tags the engine keeps as they stand.
            if (text.substr(i, 13) == "<sprite name=" && text.find('>', i) != std::string::npos) {
                const size_t close = text.find('>', i);
                std::string_view name = text.substr(i + 13, close - i - 13);
                // The name may stand in double quotes, which are dropped. The size test keeps a
                // lone quote from being taken for both the opening and the closing one.
                if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                    name = name.substr(1, name.size() - 2);
                Run icon = style;
                icon.sprite = name;
                // An icon is as wide as the text size and costs one visible character however long
                // its tag is. Its width goes into the line, so a following word is measured from
                // behind it.
                icon.width = float(style.size);
                lines.back().width += icon.width;
                lines.back().size = std::max(lines.back().size, style.size);
                lines.back().runs.push_back(std::move(icon));
                i = close + 1;
                --left;
                continue;
            }
            // One word and the spaces after it.
            size_t end = i;
            int count = 0;
            // Stops before a later '<' so that the next round can test it for an icon. One at the
            // very start has failed that test already and is taken as text; without the end > i
            // condition the loop would never move past it.
            while (end < text.size() && text[end] != '\n' && text[end] != ' ' && count < left &&
                   !(end > i && text[end] == '<')) {
                NextCodePoint(text, end);
                ++count;
            }
            while (end < text.size() && text[end] == ' ' && count < left) {
                ++end;
                ++count;
            }
            left -= count;
            std::string_view word = text.substr(i, end - i);
            // A line with nothing on it takes the word whatever its width, so an overlong word
            // overflows instead of leaving an empty line before it.
            if (wrap && !lines.back().runs.empty()) {
                // Spaces after the word do not count against the limit: on a line at 80 with
                // maxWidth 100, a word of 15 with 8 of spaces still fits, as 95. For a piece of
                // spaces alone, npos + 1 wraps to 0 and bare is empty.
                const std::string_view bare = word.substr(0, word.find_last_not_of(' ') + 1);
                if (lines.back().width + font.LineWidth(bare, style.size, style.bold) > maxWidth)
                    lines.emplace_back();
            }
            push(style, word);
            i = end;
        }
        if (left <= 0) break;
    }
    for (Line& line : lines) {
        // A blank line has no run to set its size, so it takes the text's own; otherwise it would
        // have no height and the lines around it would close up.
        if (line.size == 0) line.size = pixel(0);
        // Trailing spaces take no room when the line is placed.
        if (!line.runs.empty() && line.runs.back().sprite.empty()) {
            Run& last = line.runs.back();
            const size_t keep = last.text.find_last_not_of(' ');
            const std::string bare = keep == std::string::npos ? "" : last.text.substr(0, keep + 1);
            const float w = font.LineWidth(bare, last.size, last.bold);
            // Takes off just the width of the spaces: the line of 103 from the example above goes
            // back to 95. Left in, they would push centred and right-aligned text to the left.
            line.width -= last.width - w;
            last.width = w;
            last.text = bare;
        }
    }
    return lines;
}

// Lays the text out, shrinks it if unwrapped lines are too wide, then places the block by its
// alignment and draws run by run. The box is in picture pixels, and pixelScale turns font sizes
// into them.
void DrawText(raster::Target& t, const Text& text, const Box& b, float alpha, float pixelScale) {
    if (text.text().empty() || text.maxVisibleCharacters == 0) return;
    const Color base = WithAlpha(text.color, alpha);
    if (base.a <= 0) return;
    std::vector<RichText::Span> spans;
    if (text.supportRichText()) {
        spans = text.spans();
    } else {
        spans.push_back({});
        spans.back().text = text.text();
    }
    const bool wrap = text.horizontalOverflow() == HorizontalWrapMode::Wrap;
    float scale = pixelScale;
    std::vector<Line> lines =
        LayOut(spans, base, scale, text.fontSize(), wrap, b.width(), text.maxVisibleCharacters);
    // Best fit: the real font's glyphs are wider than the engine's metric; shrink a line set
    // that would cross both its rectangle and the width the engine measured for it.
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const float room = std::max(b.width(), text.preferredWidth() * pixelScale);
    if (!wrap && widest > room && room > 0) {
        scale *= room / widest;
        lines =
            LayOut(spans, base, scale, text.fontSize(), wrap, b.width(), text.maxVisibleCharacters);
    }
    float total = 0;
    for (const Line& l : lines) total += float(l.size) * Text::kLineHeight;
    const int anchor = int(text.alignment);
    // Alignments are numbered row by row, three to a row: 5 gives column 2 and row 1, which is
    // right-aligned and vertically centred.
    const int column = anchor % 3, row = anchor / 3;
    float y = row == 0 ? b.y0 : row == 1 ? (b.y0 + b.y1 - total) / 2 : b.y1 - total;
    Font& font = Font::Get();
    for (const Line& line : lines) {
        const float lineHeight = float(line.size) * Text::kLineHeight;
        float x = column == 0   ? b.x0
                  : column == 1 ? (b.x0 + b.x1 - line.width) / 2
                                : b.x1 - line.width;
        // Centres the line's largest size within the taller line height. The baseline is shared by
        // the runs, so small and large text on one line stand on the same level.
        const float baseline =
            y + (lineHeight - float(line.size)) / 2 + font.Ascent(line.size, false);
        for (const Run& run : line.runs) {
            // An icon stands four fifths above the baseline and one fifth below. It takes the
            // run's alpha but not its colour, so a coloured text does not stain the picture.
            if (!run.sprite.empty())
                DrawSprite(t, run.sprite,
                           {x, baseline - float(run.size) * 0.8f, x + run.width,
                            baseline + float(run.size) * 0.2f},
                           {1, 1, 1, run.color.a});
            font.DrawLine(t, run.text, x, baseline, run.size, run.bold, run.color);
            x += run.width;
        }
        y += lineHeight;
    }
}

// An object whose tree is painted as a unit; equal orders fall back to walk, so a later object
// lies on top.
struct Layer {
    GameObject* root;
    int order;
    size_t walk;  // hierarchy order among all objects
};

// One component to draw, with its sort keys. The pointer is borrowed and used within the
// DrawScreen call that collected it.
struct WorldItem {
    Component* component;
    int layer;
    int order;
    size_t walk;
};

class Painter {
  public:
    Painter(Texture2D& picture, View view) : picture_(picture), view_(view) {}

    // Draws an object's graphics and then its children, so children lie on top and later siblings
    // cover earlier ones. Alpha and clip are passed by value: what an object changes reaches its
    // descendants but not its siblings. The top flag marks the object the walk starts from.
    void UiTree(GameObject* go, float alpha, raster::PixelRect clip, bool top) {
        if (!go->IsAlive() || !go->activeSelf()) return;
        for (const auto& c : go->components()) {
            if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
                // A disabled canvas hides its whole subtree, not just the graphics beside it;
                // Collector::Visit stops at the same place.
                if (!canvas->enabled()) return;
                // Collector lists such a canvas as a separate layer, so drawing it here too would
                // paint it twice in DrawScreen. For the starting object the test is skipped, or
                // the layer would never appear.
                if (!top && canvas->overrideSorting) return;  // a layer of its own
                break;
            }
        }
        for (const auto& c : go->components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            // Under a parent at 0.5, a group of 0.4 gives 0.2, or 0.4 when it ignores its parents.
            if (group && group->enabled())
                alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        }
        if (alpha <= 0) return;
        // Made with the clip handed in, before a scroll rect narrows it, so the scroll rect's own
        // background is not cut by its viewport.
        raster::Target target(picture_, clip);
        const ScrollRect* scroll = nullptr;
        for (const auto& c : go->components()) {
            if (auto* g = dynamic_cast<Graphic*>(c.get())) {
                if (!g->enabled() || !g->rectTransform()) continue;
                const Box b =
                    ToPicture(view_, RectTransformUtility::GetWorldRect(g->rectTransform()));
                if (auto* image = dynamic_cast<Image*>(g))
                    DrawImage(target, *image, b, alpha);
                else if (auto* text = dynamic_cast<Text*>(g))
                    DrawText(target, *text, b, alpha,
                             std::fabs(g->transform()->lossyScale().y) * view_.sy);
            } else if (auto* s = dynamic_cast<ScrollRect*>(c.get()); s && s->enabled()) {
                scroll = s;
            }
        }
        if (scroll) {
            // The engine's mask: a scroll rect shows its content only inside its viewport.
            const RectTransform* port =
                scroll->viewport ? scroll->viewport.get() : go->rectTransform();
            // Intersecting with the inherited clip means a nested scroll rect can narrow what is
            // visible but never widen it.
            if (port)
                clip = clip.Intersect(
                    Covering(ToPicture(view_, RectTransformUtility::GetWorldRect(port))));
        }
        for (int i = 0; i < go->childCount(); ++i) UiTree(go->GetChild(i), alpha, clip, false);
    }

    // Draws one collected component with the whole picture as its clip. Its position goes from
    // world units to screen pixels through Physics2D and from there to picture pixels through the
    // view.
    void World(const WorldItem& item) {
        raster::Target t(picture_, {0, 0, picture_.width, picture_.height});
        GameObject* go = item.component->gameObject();
        Transform* tr = go->transform();
        const Vec3 at = tr->position();
        const Vec2 centre = Physics2D::WorldToScreen(at);
        // Screen pixels per world unit, measured by projecting a point one unit to the right: 400
        // and 500 on screen give 100.
        const float unit = std::fabs(Physics2D::WorldToScreen(at + Vec3{1, 0, 0}).x - centre.x);
        const float alpha = CanvasGroup::AlphaAt(go);
        const Vec3 scale = tr->lossyScale();
        // An upright box around the object's position, whatever its rotation. A size of 2 at scale
        // 0.5, with 100 pixels a unit and sx 0.5, is 50 wide. The absolute values keep a mirrored
        // object from getting a negative size, and minimum keeps a tiny one visible.
        const auto box = [&](Vec2 worldSize, float minimum) {
            const float w = std::max(std::fabs(worldSize.x * scale.x) * unit * view_.sx, minimum);
            const float h = std::max(std::fabs(worldSize.y * scale.y) * unit * view_.sy, minimum);
            const float x = view_.X(centre.x), y = view_.Y(centre.y);
            return Box{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
        };
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(item.component)) {
            const Texture2D* tex = Sprites::Find(sprite->sprite);
            Vec2 size{1, 1};
            // The collider's size wins, then the texture's at 100 pixels a unit, so 250 by 100
            // pixels is 2.5 by 1 units; with neither it is one unit square.
            if (auto* collider = go->GetComponent<Collider2D>())
                size = collider->size;
            else if (tex)
                size = {float(tex->width) / 100, float(tex->height) / 100};
            // A sprite without a picture gets at least 24 pixels a side, enough for the
            // placeholder's caption to pass its size test; a real picture may shrink to 1.
            DrawSprite(t, sprite->sprite, box(size, tex ? 1.0f : 24.0f),
                       WithAlpha(sprite->color, alpha), sprite->flipX, sprite->flipY);
        } else if (auto* line = dynamic_cast<LineRenderer*>(item.component)) {
            const auto& points = line->GetPositions();
            const auto map = [&](Vec3 p) {
                const Vec2 s =
                    Physics2D::WorldToScreen(line->useWorldSpace ? p : tr->TransformPoint(p));
                return Vec2{view_.X(s.x), view_.Y(s.y)};
            };
            // The number of segments, but at least 1, so the divisions below stay defined. Five
            // points give 4, and the third segment runs from 0.5 to 0.75.
            const float n = float(std::max<size_t>(points.size(), 2) - 1);
            for (size_t i = 0; i + 1 < points.size() && i < 4096; ++i) {
                const float t0 = float(i) / n, t1 = float(i + 1) / n;
                const auto width = [&](float k) {
                    return std::max(
                        1.0f, Mathf::Lerp(line->startWidth, line->endWidth, k) * unit * view_.sx);
                };
                // Width and colour at the end of one segment are computed from the same fraction
                // as at the start of the next, so the line shows no step at its points.
                t.DrawLine(map(points[i]), map(points[i + 1]), width(t0), width(t1),
                           WithAlpha(Lerp(line->startColor, line->endColor, t0), alpha),
                           WithAlpha(Lerp(line->startColor, line->endColor, t1), alpha));
            }
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(item.component)) {
            const int count = std::min(particles->particleCount(), 64);
            const Color c = WithAlpha(NameColor(go->name), alpha * 0.8f);
            const Box b = box({0, 0}, 6);
            for (int i = 0; i < count; ++i) {
                // Spread on a spiral around the emitter: where they are is not modelled.
                const float angle = float(i) * 2.39996f, r = 6.0f * std::sqrt(float(i));
                // The distance grows with the square root of the index, which spreads the dots
                // evenly: dot 0 sits in the centre, dot 4 at 12 pixels, dot 9 at 18. Nothing is
                // random, so an equal count gives an equal pattern.
                t.FillCircle((b.x0 + b.x1) / 2 + r * std::cos(angle),
                             (b.y0 + b.y1) / 2 + r * std::sin(angle), 3, c);
            }
        } else if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(item.component)) {
            // A size of zero falls back to the minimum, so the disc is 48 pixels across at any
            // scale or distance.
            const Box b = box({0, 0}, 48);
            const Color c = WithAlpha(NameColor(go->name), alpha * 0.6f);
            t.FillCircle((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, b.width() / 2, c);
            Caption(t, go->name, b, {0.05f, 0.05f, 0.05f, alpha});
            (void)skeleton;
        }
    }

  private:
    Texture2D& picture_;
    View view_;
};

// The rank of a sorting layer is its place in the list. A name not listed ranks after the last one
// and so is drawn on top.
int LayerIndex(const std::string& name) {
    const auto& layers = SoftwareRenderer::sortingLayers;
    const auto at = std::find(layers.begin(), layers.end(), name);
    return at != layers.end() ? int(at - layers.begin()) : int(layers.size());
}

// Walks the objects depth first, parents before children, and gathers what DrawScreen sorts.
// Inactive objects are passed over with everything below them.
struct Collector {
    std::vector<Layer> layers;
    std::vector<WorldItem> world;
    size_t walk = 0;

    void Visit(GameObject* go, bool inCanvas) {
        if (!go->IsAlive() || !go->activeSelf()) return;
        ++walk;
        for (const auto& c : go->components()) {
            Component* component = c.get();
            if (auto* canvas = dynamic_cast<Canvas*>(component)) {
                if (!canvas->enabled()) return;
                // The outermost canvas starts a layer, and so does a nested one that overrides
                // sorting. Other nested canvases are drawn as part of the layer around them by
                // UiTree.
                if (!inCanvas || canvas->overrideSorting)
                    layers.push_back({go, canvas->sortingOrder, walk});
                inCanvas = true;
                break;
            }
        }
        // World renderers are the camera's even under a canvas's object: the canvas draws only
        // its graphics.
        for (const auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || !b->enabled()) continue;
            if (auto* r = dynamic_cast<Renderer*>(b)) {
                if (dynamic_cast<SpriteRenderer*>(r) || dynamic_cast<LineRenderer*>(r))
                    world.push_back({r, LayerIndex(r->sortingLayerName), r->sortingOrder, walk});
            } else if (dynamic_cast<ParticleSystem*>(b) || dynamic_cast<SkeletonAnimation*>(b)) {
                world.push_back({b, 0, 0, walk});
            }
        }
        // Passed by value, so a canvas marks its descendants but not the siblings that follow it.
        for (int i = 0; i < go->childCount(); ++i) Visit(go->GetChild(i), inCanvas);
    }
};

Texture2D Blank(int width, int height, Color color) {
    Texture2D picture;
    // A negative size would become a huge one when cast to size_t; taken as 0, it leaves the
    // buffer empty, which both callers test before drawing.
    picture.width = std::max(width, 0);
    picture.height = std::max(height, 0);
    picture.rgba.resize(size_t(picture.width) * size_t(picture.height) * 4);
    raster::Target(picture, {0, 0, picture.width, picture.height}).Clear(color);
    return picture;
}

}  // namespace

Texture2D SoftwareRenderer::DrawScreen(int width, int height, Color background) {
    ++drawn;
    Texture2D picture = Blank(width, height, background);
    if (picture.rgba.empty()) return picture;
    Canvas::ForceUpdateCanvases();
    Collector collect;
    for (Scene* scene : Engine::Get().loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) collect.Visit(root, false);
    View view;
    // The divisor is at least 1, so a screen without a size cannot cause a division by zero. A
    // picture 960 wide of a 1920 screen has sx = 0.5.
    view.sx = float(width) / float(std::max(Screen::width(), 1));
    view.sy = float(height) / float(std::max(Screen::height(), 1));
    view.height = height;
    Painter painter(picture, view);
    std::sort(collect.world.begin(), collect.world.end(),
              [](const WorldItem& a, const WorldItem& b) {
                  if (a.layer != b.layer) return a.layer < b.layer;
                  if (a.order != b.order) return a.order < b.order;
                  // std::sort does not keep equal items in their order, so hierarchy order is
                  // compared explicitly; without it, overlapping sprites of equal rank could
                  // change places.
                  return a.walk < b.walk;
              });
    for (const WorldItem& item : collect.world) painter.World(item);
    std::sort(collect.layers.begin(), collect.layers.end(), [](const Layer& a, const Layer& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.walk < b.walk;
    });
    // Painted after the whole world list, so UI covers the world whatever the two sorting orders
    // are.
    for (const Layer& layer : collect.layers) {
        GameObject* parent = layer.root->parent();
        // The walk starts in the middle of the tree, so fading by groups above has to be brought
        // in here. It is read at the parent because UiTree applies the root's own group itself;
        // reading it at the root would count that group twice.
        painter.UiTree(layer.root, parent ? CanvasGroup::AlphaAt(parent) : 1.0f,
                       {0, 0, width, height}, true);
    }
    return picture;
}

Texture2D SoftwareRenderer::DrawRegion(const RectTransform* region, int width, int height,
                                       Color clear) {
    ++drawn;
    Texture2D picture = Blank(width, height, clear);
    // An inactive ancestor hides the region too, and UiTree would not notice, since it looks at
    // activeSelf from the region downwards.
    if (picture.rgba.empty() || !region || !region->gameObject()->activeInHierarchy())
        return picture;
    Canvas::ForceUpdateCanvases();
    const RectTransform::Rect r = RectTransformUtility::GetWorldRect(region);
    // Guards the divisions below; the negated form also turns away NaN.
    if (!(r.width > 0) || !(r.height > 0)) return picture;
    View view;
    // Puts the region's lower left corner at the picture's. For a region 200 wide at x = 300 in a
    // picture 400 wide, sx is 2 and world x = 350 lands on 100. Different ratios in x and y
    // stretch the picture to fill it.
    view.ox = r.x;
    view.oy = r.y;
    view.sx = float(width) / r.width;
    view.sy = float(height) / r.height;
    view.height = height;
    GameObject* go = region->gameObject();
    GameObject* parent = go->parent();
    Painter(picture, view)
        .UiTree(go, parent ? CanvasGroup::AlphaAt(parent) : 1.0f, {0, 0, width, height}, true);
    return picture;
}

uint64_t SoftwareRenderer::picturesDrawn() {
    return drawn;
}

}  // namespace engine
