/*
 * Draws the current screen with the software renderer, encodes it as PNG in memory and writes the
 * bytes to a file; it also decides which picture names a script may use. Encoding is finished
 * before the file is opened, so an empty picture touches no file.
 */
#include "app/Pictures.h"

#include <fcntl.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/Screen.h"
#include "engine/render/SoftwareRenderer.h"

namespace app {

std::optional<std::string> SaveScreenshot(const std::string& path) {
    const engine::Texture2D picture =
        engine::SoftwareRenderer::DrawScreen(engine::Screen::width(), engine::Screen::height());
    // A picture a step: quick compression keeps a run with pictures close to one without.
    const int level = stbi_write_png_compression_level, filter = stbi_write_force_png_filter;
    // These variables are global to stb, so the values found are put back right after encoding.
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 0;
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    stbi_write_png_compression_level = level;
    stbi_write_force_png_filter = filter;
    if (png.empty()) return "no picture of an empty screen";
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return path + ": " + std::strerror(errno);
    size_t written = 0;
    // A write may accept part of the data or be interrupted by a signal, so each round continues
    // after the bytes already taken.
    while (written < png.size()) {
        const ssize_t n = ::write(fd, png.data() + written, png.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += size_t(n);
    }
    const bool closed = ::close(fd) == 0;
    if (written != png.size() || !closed) return path + ": not written";
    return std::nullopt;
}

bool IsPictureName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // std::isalnum is undefined for negative values, which a plain char can hold.
        return std::isalnum(uint8_t(c)) || c == '.' || c == '_' || c == '-';
    });
}

}  // namespace app
