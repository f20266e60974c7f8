// Every sound name the client's code plays by name is in the app's catalogue: the client's
// sources are read for the names passed to the sound calls and the names kept in sound
// fields, so a name added to a game without its catalogue entry fails here rather than
// playing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "client/core/AudioObjectSO.h"
#include "engine/Engine.h"

namespace {

namespace fs = std::filesystem;

struct PlayedNames {
    std::set<std::string> names;
    // Literals a name is built from at run time ("LAND_" + code).
    std::set<std::string> prefixes;
    std::set<std::string> files;
};

std::string ReadWithoutLineComments(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        const size_t comment = line.find("//");
        out << (comment == std::string::npos ? line : line.substr(0, comment)) << '\n';
    }
    return out.str();
}

PlayedNames ScanClientSources() {
    // A call that plays, stops or fades a sound by name; every name literal after it in the
    // same statement is one of its names.
    static const std::regex kCall(
        R"(\b(PlaySound|PlaySfx|StopSound|SFX_Fade\w*|StartBonusMusic|DuckForWinPopup|DuckSound|DuckToBaseMusic)\s*\()");
    // A field or constant that holds a sound name.
    static const std::regex kHolder(
        R"(\b\w*(Sound|Music|Clip|Sfx|SFX|sound|music|clip)\w*\s*(=|\{)\s*"([A-Z][A-Z0-9_]+)\")");
    static const std::regex kName(R"re("([A-Z][A-Z0-9_]{2,})"(\s*\+)?)re");
    PlayedNames found;
    const fs::path root = fs::path(CASINO_SOURCE_DIR) / "client";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file()) continue;
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        if (path.stem() == "AudioObjectSO") continue;
        found.files.insert(path.filename().string());
        const std::string text = ReadWithoutLineComments(path);
        // The names of the shared sound constants, whatever their field is called.
        const bool constants = path.filename() == "GlobalAudio.h";
        size_t begin = 0;
        for (size_t guard = 0; begin < text.size() && guard < text.size(); ++guard) {
            size_t end = text.find(';', begin);
            if (end == std::string::npos) end = text.size();
            const std::string statement = text.substr(begin, end - begin);
            begin = end + 1;
            std::smatch call;
            if (constants || std::regex_search(statement, call, kCall)) {
                const std::string args = constants ? statement : statement.substr(call.position());
                for (std::sregex_iterator it(args.begin(), args.end(), kName), stop; it != stop;
                     ++it)
                    ((*it)[2].matched ? found.prefixes : found.names).insert((*it)[1]);
            }
            for (std::sregex_iterator it(statement.begin(), statement.end(), kHolder), stop;
                 it != stop; ++it)
                found.names.insert((*it)[3]);
        }
    }
    return found;
}

TEST(SoundCatalogue, HoldsEverySoundNameTheClientPlays) {
    engine::Engine engine;
    client::AudioObjectSO catalogue = client::DefaultAudioCatalogue();
    const PlayedNames played = ScanClientSources();
    // The scan reads the sources it should: names of the app, a slot, bonus games and keno.
    ASSERT_GT(played.files.size(), 300u);
    for (const char* known : {"BASE_BG", "LOBBY_BG", "CHICKEN_TAP", "BONUS_WIN_POPUP", "WAR_BG",
                              "TREASURE_BOX_OPEN", "BALL_DRAW", "JACKPOT_ADD"})
        EXPECT_EQ(played.names.count(known), 1u) << known;
    for (const std::string& name : played.names)
        EXPECT_NE(catalogue.GetAudioAssetsByName(name), nullptr) << name;
    for (const std::string& prefix : played.prefixes) {
        bool any = false;
        for (const auto& asset : catalogue.audioAssets) any |= asset.clipName.rfind(prefix, 0) == 0;
        EXPECT_TRUE(any) << prefix;
    }
}

TEST(SoundCatalogue, BackgroundMusicOfTheGamesLoopsAsMusic) {
    engine::Engine engine;
    client::AudioObjectSO catalogue = client::DefaultAudioCatalogue();
    for (const char* music : {"WAR_BG", "BONUS_BG_PLANE_FLY", "BONUS_BG_BEACH_AMBIENCE"}) {
        const client::AudioAssets* asset = catalogue.GetAudioAssetsByName(music);
        ASSERT_NE(asset, nullptr) << music;
        EXPECT_EQ(asset->soundType, client::SoundType::Music) << music;
        EXPECT_TRUE(asset->isLooped) << music;
    }
}

}  // namespace
