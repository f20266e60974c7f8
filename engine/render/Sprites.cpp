/*
 * Maps sprite names to pictures in one process-wide table, where an entry holds either a decoded
 * picture or raw bytes waiting for their first lookup. Registering a name replaces what it had,
 * and Find decodes bytes in place, so a picture is decoded once however often it is drawn.
 */
#include "engine/render/Sprites.h"

#include <unordered_map>

namespace engine {

namespace {

struct Entry {
    std::shared_ptr<Texture2D> picture;
    std::string encoded;  // not decoded yet
};

std::unordered_map<std::string, Entry>& Table() {
    static std::unordered_map<std::string, Entry> table;
    return table;
}

// substr stops at the end of the view, so input shorter than a signature compares unequal and
// nothing past its end is read.
bool LooksLikePicture(std::string_view b) {
    return b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) ||
           b.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3);
}

}  // namespace

void Sprites::Set(const std::string& name, std::shared_ptr<Texture2D> picture) {
    if (!picture || !picture->HasPixels()) {
        Remove(name);
        return;
    }
    Table()[name] = {std::move(picture), {}};
}

bool Sprites::SetEncoded(const std::string& name, std::string_view bytes) {
    if (!LooksLikePicture(bytes)) return false;
    Table()[name] = {nullptr, std::string(bytes)};
    return true;
}

void Sprites::Remove(const std::string& name) {
    Table().erase(name);
}

void Sprites::Clear() {
    Table().clear();
}

// The table's entry holds the picture: replacing or removing the name can free what the returned
// pointer refers to.
const Texture2D* Sprites::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    Entry& entry = it->second;
    if (!entry.picture && !entry.encoded.empty()) {
        const auto* data = reinterpret_cast<const uint8_t*>(entry.encoded.data());
        entry.picture = Texture2D::Decode({data, entry.encoded.size()});
        entry.encoded.clear();
        // Bytes that fail to decode lose their entry, so the next lookup misses at once and does
        // not decode again.
        if (!entry.picture) {
            Table().erase(it);
            return nullptr;
        }
    }
    return entry.picture.get();
}

}  // namespace engine
