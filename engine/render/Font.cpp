/*
 * Turns UTF-8 text into glyph coverage, to measure a line or draw it. The one Font opens both
 * faces when first asked for; LineWidth and DrawLine then step through the text with NextCodePoint
 * and fetch each glyph from a Face, which rasterises it on first use and keeps it. Both add up the
 * same advances, so a line's measured and drawn widths agree.
 */
#include "engine/render/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kLargest = 512;  // pixels; larger sizes draw at this one
constexpr size_t kMostGlyphs = 8192;

struct Glyph {
    int width = 0, height = 0, xoff = 0, yoff = 0;
    float advance = 0;
    std::vector<uint8_t> coverage;
};

struct Face {
    // stbtt_fontinfo points into these bytes instead of copying them, so they must stay unchanged
    // and in place for as long as info is used.
    std::string bytes;
    stbtt_fontinfo info{};
    bool ok = false;
    std::unordered_map<uint64_t, std::unique_ptr<Glyph>> glyphs;  // size << 32 | code point

    void Open(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        ok = !bytes.empty() && stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0));
    }

    float Scale(int size) const { return stbtt_ScaleForMappingEmToPixels(&info, float(size)); }

    // The reference holds until a later call clears the full cache, so finish with one glyph
    // before asking for the next. Glyphs sit behind unique_ptr, so growth of the map alone does
    // not move them.
    const Glyph& Get(uint32_t cp, int size) {
        size = std::clamp(size, 1, kLargest);
        const uint64_t key = (uint64_t(uint32_t(size)) << 32) | cp;
        // Best fit makes sizes of every kind: start over rather than grow without end.
        if (glyphs.size() >= kMostGlyphs && !glyphs.count(key)) glyphs.clear();
        auto& slot = glyphs[key];
        if (slot) return *slot;
        slot = std::make_unique<Glyph>();
        Glyph& g = *slot;
        const float scale = Scale(size);
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, int(cp), &advance, &lsb);
        g.advance = float(advance) * scale;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&info, scale, scale, int(cp), &g.width,
                                                         &g.height, &g.xoff, &g.yoff);
        if (bitmap) {
            g.coverage.assign(bitmap, bitmap + size_t(g.width) * size_t(g.height));
            stbtt_FreeBitmap(bitmap, nullptr);
        } else {
            // A blank such as a space has no bitmap but keeps its advance, so it still moves the
            // text along.
            g.width = g.height = 0;
        }
        return g;
    }
};

}  // namespace

struct Font::Impl {
    Face regular, bold;
    // Bold text falls back to the regular face when the bold file did not open. The regular one
    // may have failed too, so callers still check ok.
    Face& FaceFor(bool b) { return b && bold.ok ? bold : regular; }
};

Font& Font::Get() {
    static Font font;
    return font;
}

Font::Font() : impl_(new Impl) {
    impl_->regular.Open(std::string(kFontFolder) + "DejaVuSans.ttf");
    impl_->bold.Open(std::string(kFontFolder) + "DejaVuSans-Bold.ttf");
}

bool Font::loaded() const {
    return impl_->regular.ok;
}

// Needs i < s.size(). Even bad input moves i on by at least one byte, so the callers' loops end.
// For the bytes C3 A9 the lead byte gives 3 and the next one 0x29, so the result is 3 << 6 | 0x29
// = 0xE9.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t b0 = byte(i);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return extra == 0 ? b0 : 0xFFFD;
    }
    uint32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const uint8_t b = byte(i + size_t(k));
        if ((b >> 6) != 2) {
            // Only the lead byte is skipped, so good text after it survives: in C3 41 the 41 is
            // read next, as a plain A.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

float Font::Ascent(int size, bool bold) {
    Face& face = impl_->FaceFor(bold);
    if (!face.ok) return float(size) * 0.8f;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    return float(ascent) * face.Scale(size);
}

float Font::LineWidth(std::string_view text, int size, bool bold) {
    Face& face = impl_->FaceFor(bold);
    float width = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodePoint(text, i);
        width += face.ok ? face.Get(cp, size).advance : float(size) * 0.5f;
    }
    return width;
}

void Font::DrawLine(raster::Target& target, std::string_view text, float x, float baseline,
                    int size, bool bold, Color color) {
    Face& face = impl_->FaceFor(bold);
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodePoint(text, i);
        if (!face.ok) {
            if (cp != ' ')
                target.FillRect(x + 1, baseline - float(size) * 0.7f, x + float(size) * 0.4f,
                                baseline, color);
            x += float(size) * 0.5f;
            continue;
        }
        const Glyph& g = face.Get(cp, size);
        if (!g.coverage.empty())
            target.DrawCoverage(g.coverage.data(), g.width, g.height, g.width,
                                int(std::lround(x)) + g.xoff, int(std::lround(baseline)) + g.yoff,
                                color);
        // x stays fractional and is rounded only to place a glyph, so rounding errors do not pile
        // up along the line.
        x += g.advance;
    }
}

}  // namespace engine
