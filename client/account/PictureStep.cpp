/*
 * Turns a picture file on the device into bytes for upload. A format is chosen from the file's
 * name by the gallery or the camera rule, Prepare loads the picture and encodes it in that format,
 * and Base64 makes text of the result. The format rules look at the name alone, not at the
 * contents, and no state is kept between calls.
 */
#include "client/account/PictureStep.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

#include "client/core/GlobalUtils.h"
#include "engine/Log.h"

namespace client {

std::string PictureStep::LastSegment(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Just two spellings count as PNG, so "Shot.Png" is JPEG here although CameraFormat, which ignores
// case, calls it PNG.
PictureFormat PictureStep::GalleryFormat(const std::string& path) {
    const std::string name = LastSegment(path);
    return name.find(".png") != std::string::npos || name.find(".PNG") != std::string::npos
               ? PictureFormat::PNG
               : PictureFormat::JPEG;
}

PictureFormat PictureStep::CameraFormat(const std::string& path) {
    std::string name = LastSegment(path);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // bytes of a non-ASCII name can be.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (name.find(".png") != std::string::npos) return PictureFormat::PNG;
    if (name.find(".jpg") != std::string::npos || name.find(".jpeg") != std::string::npos)
        return PictureFormat::JPEG;
    return PictureFormat::None;
}

const char* PictureStep::FormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::PNG:
            return "PNG";
        case PictureFormat::JPEG:
            return "JPEG";
        case PictureFormat::None:
            break;
    }
    return "";
}

std::optional<PreparedPicture> PictureStep::Prepare(const std::string& path, int maxSize,
                                                    PictureFormat format) {
    PreparedPicture picture;
    // Only a plain file within the upload cap is read at all: a folder, a device or a huge
    // file is no picture.
    std::error_code error;
    // The error_code overloads report a failure through error and do not throw, so a missing or
    // unreadable path ends in the nullopt return.
    const bool plainFile = std::filesystem::is_regular_file(path, error);
    const uintmax_t size = plainFile ? std::filesystem::file_size(path, error) : 0;
    if (plainFile && !error && size <= kMaxPictureBytes) {
        try {
            picture.texture = engine::Texture2D::Load(path, maxSize);
        } catch (const std::exception&) {
            picture.texture = nullptr;  // a read error part way
        }
    }
    if (!picture.texture) {
        engine::Log::Debug("Couldn't load texture from " + path);
        return std::nullopt;
    }
    picture.format = format;
    picture.name = LastSegment(path);
    // The bytes are encoded from the loaded texture, so they carry the size-limited picture and
    // not the original file.
    if (format == PictureFormat::PNG) picture.bytes = picture.texture->EncodeToPNG();
    if (format == PictureFormat::JPEG) picture.bytes = picture.texture->EncodeToJPG(kJpegQuality);
    return picture;
}

std::string PictureStep::Base64(const std::vector<uint8_t>& bytes) {
    return GlobalUtils::Base64Encode(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace client
