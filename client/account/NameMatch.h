#pragma once

#include <string>
#include <vector>

namespace client {

// The entry of names (from `first` on) that stands for `name`: an equal one, else the last one
// that contains it, so "Niger" never lands on "Nigeria" nor "York" on "New York"; -1 for none
// and for an empty name.
inline int MatchName(const std::vector<std::string>& names, const std::string& name,
                     size_t first = 0) {
    if (name.empty()) return -1;
    int contains = -1;
    for (size_t i = first; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
        if (names[i].find(name) != std::string::npos) contains = static_cast<int>(i);
    }
    return contains;
}

}  // namespace client
