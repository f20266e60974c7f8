/*
 * Makes up downloadable content for each game and serves it from memory. The library is built
 * once, when the routes are added, and is only read afterwards. Each item's bytes are hashed, the
 * catalog lists the hash as the item's path, and a client fetches the bytes with that path as the
 * id.
 */
#include <openssl/evp.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Routes.h"

namespace devserver {

namespace {

// Spread over the games so a download's progress shows.
constexpr size_t kSmallestGame = 20 * 1024;
constexpr size_t kLargestGame = 300 * 1024;
// Besides its scene, each game has a few parts of assorted sizes: a download lands them a
// few at a time, so its progress climbs in steps rather than jumping from 0 to 100.
constexpr size_t kPartUnit = 24 * 1024;

struct Item {
    std::string key;
    std::vector<std::string> labels;
    std::string bytes;
    std::string sha256;
};

struct Library {
    std::vector<Item> items;
    Json catalog;
};

// 64-bit FNV-1a; the multiplication is meant to wrap. The unsigned char matters: a negative char
// would be sign-extended and change the upper bits of the hash.
uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Deterministic from the game code, so a client's cache stays valid across server runs.
std::string GameBytes(std::string_view code, size_t size) {
    uint64_t state = Fnv1a(code);
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; i += 8) {
        state += 0x9e3779b97f4a7c15ull;  // splitmix64
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        // Takes z apart from its low byte up, which gives the same bytes on any machine. The
        // second bound cuts the last block short: with size 20, the third round writes 4 bytes.
        for (size_t b = 0; b < 8 && i + b < size; ++b) bytes[i + b] = char(z >> (8 * b));
    }
    return bytes;
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

Library BuildLibrary() {
    Library library;
    const auto games = Games();
    const size_t count = games.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string code = games[i].code;
        // Sizes rise evenly from the smallest to the largest: with 5 games, the second gets 20480
        // + 286720 * 1 / 4 = 92160 bytes. There must be at least two games, since count - 1 is the
        // divisor.
        const size_t size = kSmallestGame + (kLargestGame - kSmallestGame) * i / (count - 1);
        library.items.push_back({code + "Scene", {code}, GameBytes(code, size), {}});
        const size_t parts = 6 + i % 3;
        for (size_t part = 1; part <= parts; ++part) {
            const std::string key = code + "Part" + std::to_string(part);
            // One to ten units, mixed by game and part: for i = 0 and part 1, 13 % 10 = 3 gives 4
            // units, or 98304 bytes.
            const size_t partSize = kPartUnit * (1 + (i * 7 + part * 13) % 10);
            library.items.push_back({key, {code}, GameBytes(key, partSize), {}});
        }
        // The icon's key is the bare game code, so content/{code} returns this small JSON and not
        // the scene.
        library.items.push_back(
            {code, {"GameIcon"}, Json{{"game", code}, {"animation", "idle"}}.dump(), {}});
    }
    Json entries = Json::array();
    for (Item& item : library.items) {
        item.sha256 = Sha256Hex(item.bytes);
        Json entry;
        entry["key"] = item.key;
        entry["labels"] = item.labels;
        entry["size"] = item.bytes.size();
        entry["sha256"] = item.sha256;
        entry["path"] = item.sha256;
        entries.push_back(std::move(entry));
    }
    library.catalog = {{"entries", std::move(entries)}};
    return library;
}

const Library& TheLibrary() {
    // Built on the first call and kept until the program exits, so the handlers can hold
    // references to it.
    static const Library library = BuildLibrary();
    return library;
}

}  // namespace

void AddContentRoutes(Router& router, State& state) {
    const Library& library = TheLibrary();
    router.Add("GET", "content/catalog.json",
               [&library](const ApiRequest&) { return JsonReply(200, library.catalog); });
    router.Add("GET", "content/{id}", [&library, &state](const ApiRequest& request) {
        const std::string& id = request.pathParams.at("id");
        for (const Item& item : library.items) {
            // Takes the hash from the catalog's path or the readable key.
            if (item.sha256 == id || item.key == id) return Reply{200, item.bytes};
        }
        return ErrorReply(404, "No content " + id, state.Now());
    });
}

}  // namespace devserver
