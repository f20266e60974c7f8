// The content catalogue as the server sends it: no input may crash the check, and what it
// accepts holds the promises the cache relies on (hashes that name files, sizes in range).
#include <cstdlib>

#include "engine/Content.h"
#include "engine/GameObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto catalog =
        engine::Content::ParseCatalog(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!catalog) return 0;
    for (const auto& entry : catalog->entries) {
        if (entry.key.empty() || entry.size < 0 || entry.path.empty()) std::abort();
        if (entry.sha256.size() != 64) std::abort();
        for (char c : entry.sha256)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) std::abort();
        for (const auto& label : entry.labels)
            if (label.empty()) std::abort();
    }
    return 0;
}
