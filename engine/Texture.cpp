#include "engine/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>

namespace engine {

std::shared_ptr<Texture2D> Texture2D::Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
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
