#pragma once

#include <string>

namespace engine {
class Image;
}

namespace client {

// The player's photo on an image: the one already loaded, or else the one photoId names
// (a built-in avatar or an uploaded picture); blurred while an uploaded one is unverified.
void ShowPlayerPhoto(engine::Image* image, const std::string& photoId);

}  // namespace client
