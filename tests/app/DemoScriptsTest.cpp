// Every demo script, played by the client executable in --fast against the in-process game
// server: on a fresh data folder, again on the signed-in one, and on that folder against a
// new server that does not know its stored token.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/Server.h"
#include "engine/Settings.h"
#include "engine/Texture.h"
#include "tests/support/ClientProcess.h"

namespace {

namespace fs = std::filesystem;

// The verification stand-in and the client share these, as scripts/run's per-run pair.
constexpr const char* kKycPublicKey = "5d0c3b2a-1908-4f7e-8d6c-5b4a39281706";
constexpr const char* kKycPrivateKey = "a1b2c3d4-e5f6-4789-8abc-def012345678";
// The browser build's hand-over cipher, shared by the page's stand-in and the client.
constexpr const char* kPlayerDataKey = "4f1c9a7e2b6d8035c1e7a9f3b5d20846";
constexpr const char* kPlayerDataIv = "9e3a6c1f7b2d4058";

// What a script's "#! devserver --flag [value]" header lines ask of the server.
struct ServerHeader {
    // Forced outcomes by flag (--force-spin, --force-bonus, --force-draw), in script order.
    std::vector<std::pair<std::string, std::string>> forced;
    devserver::ServerOptions options;
    // "#! client --set key=value" lines: the client's settings for the script.
    std::vector<std::string> clientSettings;
    // The browser build's road: the client runs in browser mode, handed over by the page.
    bool pageHandover = false;
    std::string error;
};

ServerHeader ReadHeader(const std::string& text) {
    ServerHeader header;
    header.options.kycPublicKey = kKycPublicKey;
    header.options.kycPrivateKey = kKycPrivateKey;
    std::istringstream in(text);
    const std::string prefix = "#! devserver ";
    const std::string clientPrefix = "#! client --set ";
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(clientPrefix, 0) == 0) {
            const std::string setting = line.substr(clientPrefix.size());
            const size_t eq = setting.find('=');
            const bool named = eq != std::string::npos && eq > 0 &&
                               std::all_of(setting.begin(), setting.begin() + long(eq),
                                           [](char c) { return std::isalpha((unsigned char)c); });
            // Given to a shell below: a value stays one plain word.
            const bool plain =
                named && std::all_of(setting.begin() + long(eq) + 1, setting.end(), [](char c) {
                    return std::isalnum((unsigned char)c) || std::strchr("._/-", c);
                });
            if (plain)
                header.clientSettings.push_back(setting);
            else
                header.error = "not a client setting: " + line;
            continue;
        }
        if (line.rfind(prefix, 0) != 0) continue;
        const std::string rest = line.substr(prefix.size());
        const size_t space = rest.find(' ');
        const std::string flag = rest.substr(0, space);
        const std::string value = space == std::string::npos ? "" : rest.substr(space + 1);
        if (flag == "--force-spin" || flag == "--force-bonus" || flag == "--force-draw") {
            header.forced.emplace_back(flag, value);
        } else if (flag == "--access-ttl") {
            auto seconds = engine::Settings::ParseDouble(value);
            if (!seconds || *seconds < 1) header.error = "bad --access-ttl: " + value;
            if (seconds) header.options.accessTtlSeconds = int64_t(*seconds);
        } else if (flag == "--fixed-otp") {
            header.options.fixedOtp = value;
        } else if (flag == "--page-handover" && value.empty()) {
            header.pageHandover = true;
        } else if (flag == "--kyc-required" && value.empty()) {
            header.options.kycRequired = true;
        } else {
            header.error = "a header flag this test does not apply: " + line;
        }
    }
    return header;
}

// What the server and the verification stand-in hold of the player, and what the scripts type
// as such: none of it may reach a log line at debug level or the transcript. Short names are
// looked for as the JSON texts they would be.
constexpr const char* kPersonalData[] = {
    "demo@example.com", "demo%40example.com", "friend@example.com",
    "5550100",          "1 Main Street",      "62701",
    "631152000000",     "\"Demo\"",           "\"Player\"",
    "Lovelace",         "X1234567",           "1990-07-04"};

void ExpectNoPersonalData(const test_support::ClientOutcome& outcome) {
    for (const char* value : kPersonalData) {
        EXPECT_EQ(outcome.out.find(value), std::string::npos) << "transcript holds " << value;
        const size_t at = outcome.err.find(value);
        EXPECT_EQ(at, std::string::npos)
            << "log holds " << value << ": "
            << outcome.err.substr(outcome.err.rfind('\n', at) + 1, 300);
    }
}

std::vector<fs::path> ListDemoScripts() {
    const fs::path scripts = fs::path(CASINO_SOURCE_DIR) / "scripts";
    // The two roads scripts/run plays without --script, then the demos.
    std::vector<fs::path> out{scripts / "demo.script", scripts / "browser.script"};
    std::vector<fs::path> more;
    if (fs::is_directory(scripts / "demos"))
        for (const auto& entry : fs::directory_iterator(scripts / "demos"))
            if (entry.path().extension() == ".script") more.push_back(entry.path());
    std::sort(more.begin(), more.end());
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DemoScripts : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing::TempDir() + "/demo_scripts_" + std::to_string(::getpid());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One play of `script` against `server`, with the forced outcomes queued anew.
    test_support::ClientOutcome Play(devserver::Server& server, const ServerHeader& header,
                                     const fs::path& script, const std::string& data) {
        for (const auto& [flag, body] : header.forced) {
            const std::string problem = flag == "--force-spin"    ? server.ForceSpinJson(body)
                                        : flag == "--force-bonus" ? server.ForceBonusJson(body)
                                                                  : server.ForceDrawJson(body);
            EXPECT_EQ(problem, "") << flag << " " << body;
        }
        // The chat socket too, as scripts/run gives it.
        const std::string chat = server.ChatSocketUrl();
        std::string args = "--fast --seed 9 --api-base-url " + server.BaseUrl() +
                           (chat.empty() ? "" : " --set chatSocketUrl=" + chat) + " --probe-url " +
                           server.BaseUrl() + "common/v1/app-version/public --set chatSocketUrl=" +
                           server.ChatSocketUrl() + " --data-dir '" + data + "' --script '" +
                           script.string() + "' --set kycBaseUrl=" + server.BaseUrl() +
                           "kyc/v1/sessions/ --set kycCallbackUrl=https://example.com/done" +
                           " --set logLevel=debug";
        for (const std::string& setting : header.clientSettings) args += " --set " + setting;
        args += extraArgs_;
        // From the source folder, as scripts/run: a script's relative paths name its files.
        std::string env = std::string("-C '") + CASINO_SOURCE_DIR +
                          "' CASINO_KYC_PUBLIC_KEY=" + kKycPublicKey +
                          " CASINO_KYC_PRIVATE_KEY=" + kKycPrivateKey;
        if (header.pageHandover) {
            // The page's stand-in: a fresh session of the demo player for each play.
            // It carries a live session: private to this user, as the devserver writes it.
            const std::string file = dir_ + "/handover.json";
            const std::string handover = server.PageHandover(kPlayerDataKey, kPlayerDataIv);
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            const bool written =
                fd >= 0 && ::fchmod(fd, 0600) == 0 &&
                ::write(fd, handover.data(), handover.size()) == ssize_t(handover.size());
            if (fd >= 0) ::close(fd);
            struct stat st{};
            EXPECT_TRUE(written && ::stat(file.c_str(), &st) == 0 && (st.st_mode & 0777) == 0600)
                << file;
            args += " --browser --player-data '" + file + "'";
            env += std::string(" CASINO_PLAYER_DATA_KEY=") + kPlayerDataKey +
                   " CASINO_PLAYER_DATA_IV=" + kPlayerDataIv;
        }
        auto outcome = test_support::RunClientProcess(CASINO_CLIENT_PATH, args,
                                                      dir_ + "/stderr.txt", env, 120);
        ExpectNoPersonalData(outcome);
        return outcome;
    }

    std::string dir_;
    std::string extraArgs_;  // appended to every play's flags
};

// One test per script, so they run side by side, each against servers of its own.
class DemoScript : public DemoScripts, public testing::WithParamInterface<fs::path> {};

TEST(DemoScriptList, HasBothRoadsAndTheDemos) {
    ASSERT_GE(ListDemoScripts().size(), 2u);
}

TEST_P(DemoScript, PassesFreshSignedInAndWithARefusedStoredToken) {
    const fs::path& script = GetParam();
    ServerHeader header = ReadHeader(ReadAll(script));
    ASSERT_EQ(header.error, "");
    // As scripts/run: the chat socket beside the server.
    header.options.chatPort = 0;
    const std::string data = dir_ + "/" + script.stem().string();

    devserver::ServerOptions options = header.options;
    options.chatPort = 0;
    // A seeded server draws the same keno numbers each time, as the client's --seed picks
    // the same spots: an extra-ball award, which waits for Start even in auto play, can't
    // turn up in one run and not the next.
    options.seed = 9;
    devserver::Server server;
    server.Start(options);
    auto fresh = Play(server, header, script, data);
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    if (header.pageHandover) {
        // Browser mode has no login: each play is handed over by the page, on a fresh
        // folder, on the one a play left, and by a new server's page.
        const std::string accepted =
            "page call object=WebGLSplash operation=ReceivePlayerData accepted=true";
        EXPECT_NE(fresh.out.find(accepted), std::string::npos);
        auto again = Play(server, header, script, data);
        EXPECT_EQ(again.exitCode, 0) << again.err;
        devserver::Server other;
        other.Start(options);
        auto renewed = Play(other, header, script, data);
        EXPECT_EQ(renewed.exitCode, 0) << renewed.err;
        EXPECT_NE(renewed.out.find(accepted), std::string::npos);
        return;
    }
    EXPECT_NE(fresh.out.find("view show name=LoginCanvas"), std::string::npos);

    auto signedIn = Play(server, header, script, data);
    EXPECT_EQ(signedIn.exitCode, 0) << signedIn.err;
    EXPECT_NE(signedIn.out.find("player/v1/refreshToken status=200"), std::string::npos);
    EXPECT_EQ(signedIn.out.find("view show name=LoginCanvas"), std::string::npos);

    // A new server knows no token: the stored one is refused and the player signs in.
    devserver::Server other;
    other.Start(options);
    auto refused = Play(other, header, script, data);
    EXPECT_EQ(refused.exitCode, 0) << refused.err;
    EXPECT_NE(refused.out.find("player/v1/refreshToken status=403"), std::string::npos);
    EXPECT_NE(refused.out.find("player/v1/login status=200"), std::string::npos);
}

// Near-white pixels in a rectangle of a picture, x right and y down.
int WhitePixels(const engine::Texture2D& p, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
            if (px[0] > 230 && px[1] > 230 && px[2] > 230) ++count;
        }
    return count;
}

TEST_F(DemoScripts, TheMainRoadDrawnAtEveryStepShowsItsScreens) {
    const fs::path script = fs::path(CASINO_SOURCE_DIR) / "scripts/demo.script";
    ServerHeader header = ReadHeader(ReadAll(script));
    ASSERT_EQ(header.error, "");
    devserver::ServerOptions options = header.options;
    options.chatPort = 0;
    options.seed = 9;
    devserver::Server server;
    server.Start(options);
    const std::string shots = dir_ + "/shots";
    extraArgs_ = " --screenshots '" + shots + "'";
    auto run = Play(server, header, script, dir_ + "/data");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A picture after every step, of every scene on the way.
    size_t steps = 0;
    for (const auto& entry : fs::directory_iterator(shots))
        steps += entry.path().filename().string().rfind("line-", 0) == 0;
    EXPECT_GT(steps, 100u);
    for (const char* name : {"lobby", "slot", "bonus"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(run.out.find(std::string("screenshot name=") + name), std::string::npos);
        auto picture = engine::Texture2D::Load(shots + "/" + name + ".png");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, 1920);
        EXPECT_EQ(picture->height, 1080);
        // Not one colour.
        const auto& rgba = picture->rgba;
        bool varied = false;
        for (size_t i = 4; i < rgba.size() && !varied; i += 4)
            varied = !std::equal(rgba.begin(), rgba.begin() + 4, rgba.begin() + long(i));
        EXPECT_TRUE(varied);
    }
    // The player's name in the lobby header: white glyphs in the label's rectangle.
    auto lobby = engine::Texture2D::Load(shots + "/lobby.png");
    ASSERT_NE(lobby, nullptr);
    EXPECT_GT(WhitePixels(*lobby, 190, 110, 690, 170), 100);
}

// Test names from the file names, letters and digits only; the two roads scripts/run plays
// (beside demos of the same names) start with "run_".
std::string ScriptTestName(const testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.parent_path().filename() == "demos" ? "" : "run_";
    for (char c : info.param.stem().string())
        if (std::isalnum((unsigned char)c)) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, DemoScript, testing::ValuesIn(ListDemoScripts()), ScriptTestName);

TEST(DemoScriptHeader, FlagsAndValuesAreReadOneALine) {
    const ServerHeader header = ReadHeader(
        "# a comment\n#! devserver --force-spin {\"game\":\"VLTX\", \"bonus\":true}\r\n"
        "#! devserver --access-ttl 60\nwait 1 x\n");
    EXPECT_EQ(header.error, "");
    ASSERT_EQ(header.forced.size(), 1u);
    EXPECT_EQ(header.forced[0].first, "--force-spin");
    EXPECT_EQ(header.forced[0].second, "{\"game\":\"VLTX\", \"bonus\":true}");
    EXPECT_EQ(header.options.accessTtlSeconds, 60);
    EXPECT_NE(ReadHeader("#! devserver --host 0.0.0.0\n").error, "");
    EXPECT_TRUE(ReadHeader("#! devserver --kyc-required\n").options.kycRequired);
    EXPECT_FALSE(ReadHeader("").options.kycRequired);
    const ServerHeader client = ReadHeader("#! client --set galleryPicture=scripts/a-b_1.png\n");
    EXPECT_EQ(client.error, "");
    EXPECT_EQ(client.clientSettings,
              (std::vector<std::string>{"galleryPicture=scripts/a-b_1.png"}));
    EXPECT_NE(ReadHeader("#! client --set galleryPicture=a;rm -rf x\n").error, "");
    EXPECT_NE(ReadHeader("#! client --set =x\n").error, "");
}

}  // namespace
