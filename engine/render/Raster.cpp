/*
 * Rasterises rectangles, textures, coverage bitmaps, circles and thick lines into a straight-alpha
 * RGBA8 picture. Float edges go through Cover, which rounds them to pixels and cuts them to clip;
 * the row loops then index the buffer with no further bounds check, so clip must stay inside the
 * picture. Colours become bytes once per call, and pixels are mixed by Blend or, in FillRect, by
 * its opaque case written out. Outlines are built from FillRect and lines from FillCircle.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::raster {

namespace {

uint8_t Byte(float v) {
    return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// x / 255, rounded, for x up to 255 * 255, without a division.
inline unsigned Div255(unsigned x) {
    // Adding x >> 8 corrects for dividing by 256 instead of 255: 255 * 255 gives 65153, then 65153
    // + 254 = 65407, and the shift leaves 255. Without it full white would come out as 254.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Blends a straight-alpha source (a in 0..255) over a straight-alpha destination.
inline void Blend(uint8_t* d, uint8_t r, uint8_t g, uint8_t b, unsigned a) {
    if (a == 0) return;
    // An opaque source hides what is below, and an empty destination has no colour worth mixing
    // in, so both just store the source.
    if (a == 255 || d[3] == 0) {
        d[0] = r;
        d[1] = g;
        d[2] = b;
        d[3] = uint8_t(a);
        return;
    }
    if (d[3] == 255) {  // the usual case: over an opaque picture
        const unsigned k = 255 - a;
        d[0] = uint8_t(Div255(r * a + d[0] * k));
        d[1] = uint8_t(Div255(g * a + d[1] * k));
        d[2] = uint8_t(Div255(b * a + d[2] * k));
        return;
    }
    const unsigned da = d[3];
    // Not zero here, since a is above 0, so the divisions below are defined. With a and da both
    // 128 it is 32640 + 16256 = 48896, which Div255 turns into an alpha of 192. Each colour is
    // weighted by its share of that sum; the products stay below 2^24 and fit in 32 bits.
    const unsigned outA = a * 255 + da * (255 - a);  // scaled by 255
    const unsigned wd = da * (255 - a);
    d[0] = uint8_t((r * a * 255 + d[0] * wd) / outA);
    d[1] = uint8_t((g * a * 255 + d[1] * wd) / outA);
    d[2] = uint8_t((b * a * 255 + d[2] * wd) / outA);
    d[3] = uint8_t(Div255(outA));
}

inline uint32_t Packed(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t px[4] = {r, g, b, a};
    uint32_t v;
    // Copying the bytes keeps r, g, b, a in that order in memory whatever the machine's byte
    // order; building the word with shifts would not.
    std::memcpy(&v, px, 4);
    return v;
}

// A row of one colour: whole words, which the compiler turns into wide stores.
inline void FillRow(uint8_t* p, int count, uint32_t v) {
    for (int i = 0; i < count; ++i, p += 4) std::memcpy(p, &v, 4);
}

}  // namespace

// Rectangles that do not meet give one with its edges crossed, which empty() reports, so callers
// test that before drawing.
PixelRect PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Target::Target(Texture2D& pic, PixelRect c)
    : picture(pic), clip(c.Intersect({0, 0, pic.width, pic.height})) {}

PixelRect Target::Cover(float x0, float y0, float x1, float y1) const {
    // Written as negated comparisons so that a NaN edge also yields the empty rectangle; reversed
    // edges do the same.
    if (!(x0 < x1) || !(y0 < y1)) return {};
    // Clamped first: an edge far off the picture (or infinite) still rounds to a number.
    const auto round = [](float v) { return int(std::lround(std::clamp(v, -1e7f, 1e7f))); };
    // Rounding to the nearest edge lets neighbours that share an edge meet without gap or overlap:
    // 0 to 2.4 and 2.4 to 5 become 0..2 and 2..5. A sliver from 0.6 to 1.4 becomes 1..1 and
    // vanishes.
    return PixelRect{round(x0), round(y0), round(x1), round(y1)}.Intersect(clip);
}

// Overwrites the pixels inside clip, alpha included, where FillRect would blend; a transparent
// colour therefore really empties them.
void Target::Clear(Color color) {
    const uint32_t v = Packed(Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    for (int y = clip.y0; y < clip.y1; ++y)
        FillRow(picture.rgba.data() + (size_t(y) * size_t(picture.width) + size_t(clip.x0)) * 4,
                clip.x1 - clip.x0, v);
}

void Target::FillRect(float x0, float y0, float x1, float y1, Color color) {
    const PixelRect r = Cover(x0, y0, x1, y1);
    const unsigned a = Byte(color.a);
    if (r.empty() || a == 0) return;
    const uint8_t cr = Byte(color.r), cg = Byte(color.g), cb = Byte(color.b);
    for (int y = r.y0; y < r.y1; ++y) {
        uint8_t* p = picture.rgba.data() + (size_t(y) * size_t(picture.width) + size_t(r.x0)) * 4;
        if (a == 255) {
            FillRow(p, r.x1 - r.x0, Packed(cr, cg, cb, 255));
        } else {
            // One colour over mostly opaque pixels: the blend's products are constant.
            const unsigned k = 255 - a, pr = cr * a, pg = cg * a, pb = cb * a;
            for (int x = r.x0; x < r.x1; ++x, p += 4) {
                // The shortcut below holds just for an opaque destination, whose alpha stays 255;
                // other pixels need Blend's full formula.
                if (p[3] != 255) {
                    Blend(p, cr, cg, cb, a);
                    continue;
                }
                p[0] = uint8_t(Div255(pr + p[0] * k));
                p[1] = uint8_t(Div255(pg + p[1] * k));
                p[2] = uint8_t(Div255(pb + p[2] * k));
            }
        }
    }
}

void Target::OutlineRect(float x0, float y0, float x1, float y1, Color color, float t) {
    if (!(x0 < x1) || !(y0 < y1)) return;
    // Held to half the shorter side, so opposite strips cannot cross. The side strips run between
    // the top and bottom ones, which keeps a translucent colour from being blended twice in the
    // corners: a box 10 high with t = 2 gets rows 0..2 and 8..10, and sides over 2..8.
    t = std::min({t, (x1 - x0) / 2, (y1 - y0) / 2});
    FillRect(x0, y0, x1, y0 + t, color);
    FillRect(x0, y1 - t, x1, y1, color);
    FillRect(x0, y0 + t, x0 + t, y1 - t, color);
    FillRect(x1 - t, y0 + t, x1, y1 - t, color);
}

void Target::DrawTexture(const Texture2D& tex, float x0, float y0, float x1, float y1, Color tint,
                         bool flipX, bool flipY) {
    // Cover would accept an infinite edge, but the texture steps below would then become 0 or NaN,
    // and a NaN cannot be turned into a texel index.
    if (!tex.HasPixels() || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) ||
        !std::isfinite(y1))
        return;
    const PixelRect r = Cover(x0, y0, x1, y1);
    if (r.empty() || tint.a <= 0) return;
    const float du = float(tex.width) / (x1 - x0), dv = float(tex.height) / (y1 - y0);
    const unsigned tr = Byte(tint.r), tg = Byte(tint.g), tb = Byte(tint.b), ta = Byte(tint.a);
    for (int y = r.y0; y < r.y1; ++y) {
        // Samples at the pixel's centre: 2 texels over 4 pixels give 0.25, 0.75, 1.25 and 1.75, so
        // rows 0, 0, 1, 1. The clamp is needed because the rounded rectangle may reach slightly
        // past the exact one.
        int v = int(std::clamp((float(y) + 0.5f - y0) * dv, 0.0f, float(tex.height - 1)));
        if (flipY) v = tex.height - 1 - v;
        const uint8_t* src = tex.rgba.data() + size_t(v) * size_t(tex.width) * 4;
        uint8_t* p = picture.rgba.data() + (size_t(y) * size_t(picture.width) + size_t(r.x0)) * 4;
        for (int x = r.x0; x < r.x1; ++x, p += 4) {
            int u = int(std::clamp((float(x) + 0.5f - x0) * du, 0.0f, float(tex.width - 1)));
            if (flipX) u = tex.width - 1 - u;
            const uint8_t* s = src + size_t(u) * 4;
            Blend(p, uint8_t(s[0] * tr / 255), uint8_t(s[1] * tg / 255), uint8_t(s[2] * tb / 255),
                  s[3] * ta / 255);
        }
    }
}

void Target::DrawCoverage(const uint8_t* coverage, int width, int height, int stride, int x, int y,
                          Color color) {
    const PixelRect r = PixelRect{x, y, x + width, y + height}.Intersect(clip);
    const unsigned a = Byte(color.a);
    if (r.empty() || a == 0) return;
    const uint8_t cr = Byte(color.r), cg = Byte(color.g), cb = Byte(color.b);
    for (int py = r.y0; py < r.y1; ++py) {
        // Skips the part of the bitmap that clip cut away: with x = -3 and clip starting at 0,
        // reading begins at column 3. Rows are stride bytes apart, which may differ from width.
        const uint8_t* c = coverage + size_t(py - y) * size_t(stride) + size_t(r.x0 - x);
        uint8_t* p = picture.rgba.data() + (size_t(py) * size_t(picture.width) + size_t(r.x0)) * 4;
        for (int px = r.x0; px < r.x1; ++px, p += 4, ++c)
            if (*c) Blend(p, cr, cg, cb, *c * a / 255);
    }
}

void Target::FillCircle(float cx, float cy, float radius, Color color) {
    if (!(radius > 0)) return;
    const PixelRect r = Cover(cx - radius, cy - radius, cx + radius, cy + radius);
    const unsigned a = Byte(color.a);
    if (r.empty() || a == 0) return;
    const uint8_t cr = Byte(color.r), cg = Byte(color.g), cb = Byte(color.b);
    const float r2 = radius * radius;
    for (int y = r.y0; y < r.y1; ++y) {
        const float dy = float(y) + 0.5f - cy;
        uint8_t* p = picture.rgba.data() + (size_t(y) * size_t(picture.width) + size_t(r.x0)) * 4;
        for (int x = r.x0; x < r.x1; ++x, p += 4) {
            const float dx = float(x) + 0.5f - cx;
            // A pixel is in when its centre is within the radius, and then takes the full colour;
            // edges are not softened.
            if (dx * dx + dy * dy <= r2) Blend(p, cr, cg, cb, a);
        }
    }
}

void Target::DrawLine(Vec2 a, Vec2 b, float w0, float w1, Color c0, Color c1) {
    const float length = (b - a).Magnitude();
    // Round stamps along the segment: cheap, and joints of a polyline come out round.
    const int steps = std::clamp(int(length / std::max(1.0f, std::min(w0, w1) / 2)), 1, 4096);
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const Vec2 at = Lerp(a, b, t);
        FillCircle(at.x, at.y, std::max(0.5f, Mathf::Lerp(w0, w1, t) / 2), Lerp(c0, c1, t));
    }
}

}  // namespace engine::raster
