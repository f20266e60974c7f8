#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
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
    // The picture in the file, shrunk to at most maxSize pixels per side (-1 or 0: as it
    // is); null when the file can't be read or holds no picture.
    static std::shared_ptr<Texture2D> Load(const std::string& path, int maxSize = -1);
    // A copy shrunk, keeping its proportions, so that neither side exceeds maxSize.
    std::shared_ptr<Texture2D> ScaledToFit(int maxSize) const;
    // Empty when the texture holds no whole picture.
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    bool HasPixels() const;
};

}  // namespace engine
