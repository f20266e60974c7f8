#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Texture.h"

namespace engine {

// The pictures behind sprite names, for the renderer. Code that downloads a picture and
// shows it under a sprite name registers it here; content that carries a picture is
// registered by its bytes. A name with no picture is drawn as a placeholder.
class Sprites {
  public:
    static void Set(const std::string& name, std::shared_ptr<Texture2D> picture);
    // Keeps PNG or JPEG bytes (by their signature) for the name, decoded when first drawn, so
    // a run that draws nothing pays nothing; false for other bytes, which are not kept.
    static bool SetEncoded(const std::string& name, std::string_view bytes);
    static void Remove(const std::string& name);
    static void Clear();
    // Null when the name has no picture (or its bytes do not decode).
    static const Texture2D* Find(const std::string& name);
};

}  // namespace engine
