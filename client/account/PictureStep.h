#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace client {

enum class PictureFormat { None, PNG, JPEG };

// A picture taken or picked, loaded at a bounded size and encoded for upload.
struct PreparedPicture {
    std::shared_ptr<engine::Texture2D> texture;
    PictureFormat format = PictureFormat::None;
    std::vector<uint8_t> bytes;  // the encoded picture
    std::string name;            // the last segment of its path
};

// The one road from a device picture to upload bytes, for the camera and the gallery.
class PictureStep {
  public:
    static constexpr int kJpegQuality = 75;
    // The game server's upload cap; a larger file is not read.
    static constexpr uintmax_t kMaxPictureBytes = 5 * 1024 * 1024;

    // What follows the last "/" (the whole path when there is none).
    static std::string LastSegment(const std::string& path);
    // Gallery picks: ".png" or ".PNG" in the last segment is PNG, anything else JPEG.
    static PictureFormat GalleryFormat(const std::string& path);
    // Camera photos, by the lower-cased last segment: ".png" PNG, ".jpg" or ".jpeg" JPEG,
    // anything else no picture.
    static PictureFormat CameraFormat(const std::string& path);
    static const char* FormatName(PictureFormat format);  // "PNG", "JPEG", ""

    // Loads at most maxSize pixels per side and encodes it; none, with the log line
    // "Couldn't load texture from <path>", when the path is no plain readable file of at most
    // kMaxPictureBytes or holds no readable picture. With
    // format None the texture is loaded and no bytes are made.
    static std::optional<PreparedPicture> Prepare(const std::string& path, int maxSize,
                                                  PictureFormat format);
    static std::string Base64(const std::vector<uint8_t>& bytes);
};

}  // namespace client
