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
    std::vector<uint8_t> EncodeToPNG() const;
};

}  // namespace engine
