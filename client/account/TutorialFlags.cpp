/*
 * Keeps a '#'-separated list of ids in the preferences and uses each id as the key of its own
 * integer flag. Deleting and collecting the flags both walk the parsed list, so a flag whose id is
 * not listed is out of their reach.
 */
#include "client/account/TutorialFlags.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace client {

namespace {

constexpr const char* kKeyList = "tKeyList";

}  // namespace

std::string TutorialFlags::TutorialKeyList() {
    return engine::Prefs::GetString(kKeyList, "");
}

void TutorialFlags::SetTutorialKeyList(const std::string& value) {
    engine::Prefs::SetString(kKeyList, value);
}

std::vector<std::string> TutorialFlags::TutorialKeyArray() {
    // "a#b##" is cut to "a#b" and gives a and b; a doubled mark in the middle still yields an
    // empty id.
    std::string list = TutorialKeyList();
    while (!list.empty() && list.back() == '#') list.pop_back();
    std::vector<std::string> ids;
    if (list.empty()) return ids;
    size_t start = 0;
    for (;;) {
        const size_t hash = list.find('#', start);
        // For the last id hash is npos, and substr cuts the oversized count at the end of the
        // text.
        ids.push_back(list.substr(start, hash - start));
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    return ids;
}

// Removes the flags but leaves the id list itself in place.
void TutorialFlags::DeleteTutorialData() {
    engine::Log::Info("Delete List");
    for (const std::string& id : TutorialKeyArray()) {
        engine::Log::Info("#$" + id);
        engine::Prefs::DeleteKey(id);
    }
    engine::Prefs::Save();
}

std::vector<std::pair<std::string, int64_t>> TutorialFlags::StoredFlags() {
    std::vector<std::pair<std::string, int64_t>> flags;
    // An id without a stored flag is left out, so restoring does not create one for it.
    for (const std::string& id : TutorialKeyArray())
        if (!id.empty() && engine::Prefs::HasKey(id))
            flags.emplace_back(id, engine::Prefs::GetInt(id, 1));
    return flags;
}

void TutorialFlags::RestoreFlags(const std::vector<std::pair<std::string, int64_t>>& flags) {
    for (const auto& [id, value] : flags) engine::Prefs::SetInt(id, value);
    engine::Prefs::Save();
}

}  // namespace client
