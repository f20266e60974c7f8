#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine::raster {

// A pixel rectangle, x0/y0 inclusive, x1/y1 exclusive, rows from the top.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect Intersect(const PixelRect& o) const;
};

// Straight-alpha RGBA8 drawing into a Texture2D, everything clipped to `clip`.
class Target {
  public:
    Target(Texture2D& picture, PixelRect clip);

    Texture2D& picture;
    PixelRect clip;

    void Clear(Color color);
    // Blends color over the rectangle (edges in fractional pixels, rounded).
    void FillRect(float x0, float y0, float x1, float y1, Color color);
    void OutlineRect(float x0, float y0, float x1, float y1, Color color, float thickness);
    // The picture stretched over the rectangle (nearest sample), tinted; flips mirror it.
    void DrawTexture(const Texture2D& tex, float x0, float y0, float x1, float y1, Color tint,
                     bool flipX = false, bool flipY = false);
    // An 8-bit coverage bitmap (a glyph) at integer position, in color.
    void DrawCoverage(const uint8_t* coverage, int width, int height, int stride, int x, int y,
                      Color color);
    void FillCircle(float cx, float cy, float radius, Color color);
    // A thick segment, its width changing from w0 to w1.
    void DrawLine(Vec2 a, Vec2 b, float w0, float w1, Color c0, Color c1);

  private:
    PixelRect Cover(float x0, float y0, float x1, float y1) const;
};

}  // namespace engine::raster
