#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// A decoded picture, RGBA8, rows top to bottom.
class Texture2D {
  public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // PNG or JPEG bytes; null when they are not a picture.
    static std::shared_ptr<Texture2D> Decode(std::span<const uint8_t> bytes);
    // Empty when the texture holds no whole picture.
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    bool HasPixels() const;
};

}  // namespace engine
