#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/Raster.h"

namespace engine {

// The renderer's typeface: DejaVu Sans (regular and bold) from the system's font folder,
// rasterised on demand and cached per size. Without the font files a glyph is a box, so a
// label still shows where it is.
class Font {
  public:
    static Font& Get();

    bool loaded() const;
    // Width in pixels of one line of text at a pixel size.
    float LineWidth(std::string_view utf8, int pixelSize, bool bold);
    // The line's glyphs, the baseline at (x, baseline) in picture pixels.
    void DrawLine(raster::Target& target, std::string_view utf8, float x, float baseline,
                  int pixelSize, bool bold, Color color);
    // Distance from the top of a line of the given size to its baseline.
    float Ascent(int pixelSize, bool bold);

  private:
    Font();
    struct Impl;
    Impl* impl_;
};

// Code points of UTF-8 text; a bad byte reads as U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t& at);

}  // namespace engine
