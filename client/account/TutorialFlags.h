#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace client {

// The coach marks' flags in the store: one under each tutorial's id, and every id seen listed
// under "tKeyList" ("id#id#") so replay and logout can reach them.
struct TutorialFlags {
    static std::string TutorialKeyList();
    static void SetTutorialKeyList(const std::string& value);
    static std::vector<std::string> TutorialKeyArray();
    static void DeleteTutorialData();
    // Every listed tutorial's flag, read before a wipe of the store and written back after.
    static std::vector<std::pair<std::string, int64_t>> StoredFlags();
    static void RestoreFlags(const std::vector<std::pair<std::string, int64_t>>& flags);
};

}  // namespace client
