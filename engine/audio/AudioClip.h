#pragma once

#include <string>

namespace engine {

// A sound by name with its length: the client's sound catalogue supplies both. The headless
// back end has no samples; a clip is what it plays and for how long.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

}  // namespace engine
