/*
 * Converts pictures between PNG or JPEG bytes and RGBA8 pixels, and shrinks them, using the stb
 * libraries. Load reads a whole file, passes it through Decode and, if it is too large, through
 * ScaledToFit. Scaling and both encoders check HasPixels first, so they don't hand stb a buffer
 * shorter than the size claims.
 */
#include "engine/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <stb/stb_image_resize.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

namespace engine {

std::shared_ptr<Texture2D> Texture2D::Decode(std::span<const uint8_t> bytes) {
    // stb takes the length as an int, so a longer buffer is refused before the cast below could
    // cut it.
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any source to RGBA, so the buffer holds w * h * 4 bytes even
    // for a grey or RGB file.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    auto tex = std::make_shared<Texture2D>();
    tex->width = w;
    tex->height = h;
    tex->rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path, int maxSize) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto tex = Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (!tex || maxSize <= 0 || std::max(tex->width, tex->height) <= maxSize) return tex;
    return tex->ScaledToFit(maxSize);
}

std::shared_ptr<Texture2D> Texture2D::ScaledToFit(int maxSize) const {
    auto out = std::make_shared<Texture2D>(*this);
    if (!HasPixels() || maxSize <= 0 || std::max(width, height) <= maxSize) return out;
    const double scale = double(maxSize) / std::max(width, height);
    // Rounded to nearest: 4000x3000 with maxSize 1000 gives 1000x750. The lower bound keeps a thin
    // picture alive: 3000x1 would round to a height of 0 and becomes 1.
    out->width = std::clamp(int(width * scale + 0.5), 1, maxSize);
    out->height = std::clamp(int(height * scale + 0.5), 1, maxSize);
    out->rgba.assign(size_t(out->width) * size_t(out->height) * 4, 0);
    if (!stbir_resize_uint8(rgba.data(), width, height, 0, out->rgba.data(), out->width,
                            out->height, 0, 4))
        return nullptr;
    return out;
}

namespace {

void AppendTo(void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<uint8_t*>(data);
    v->insert(v->end(), p, p + size);
}

}  // namespace

bool Texture2D::HasPixels() const {
    return width > 0 && height > 0 && rgba.size() >= size_t(width) * size_t(height) * 4;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (HasPixels())
        stbi_write_png_to_func(AppendTo, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::vector<uint8_t> out;
    if (HasPixels()) stbi_write_jpg_to_func(AppendTo, &out, width, height, 4, rgba.data(), quality);
    return out;
}

}  // namespace engine
