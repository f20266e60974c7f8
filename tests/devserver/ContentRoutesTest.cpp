#include <dirent.h>
#include <gtest/gtest.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include "tests/support/Files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "devserver/Server.h"
#include "engine/Content.h"
#include "engine/Engine.h"

using namespace engine;
using devserver::ScriptedAnswer;
using devserver::Server;

using test_support::FilesIn;
using test_support::ModeOf;
using test_support::Sha256Hex;

namespace {

constexpr const char* kGames[] = {"HRNS", "RJMR", "PLOV", "DWQ",  "ZNLU", "VLTX", "BRMV", "SLTR",
                                  "RNGM", "MDWK", "DPMW", "HVRA", "QLLN", "GRVL", "LMFS", "PWMT",
                                  "FRZL", "HWLR", "RLCN", "GLNT", "FNGM", "LNTR", "ORCL", "SMBR", "SNDG", "OPLZ", "YLMK", "LSSR", "KCKB", "ANDR", "ARNX", "TZLK", "CNTB", "CLVK", "CLVR", "TSKN", "OCNK",
                                  "FSHR", "KNOA"};

// ---- the routes, spoken to directly ----

class ContentRoutes : public ::testing::Test {
  protected:
    void SetUp() override {
        port_ = server_.Start();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        client_->set_read_timeout(5);
    }

    nlohmann::json Catalogue() {
        auto res = client_->Get("/content/catalog.json");
        if (!res || res->status != 200) return {};
        return nlohmann::json::parse(res->body, nullptr, false);
    }

    Server server_;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(ContentRoutes, CatalogueListsAnIconAndContentForEveryGame) {
    const auto catalogue = Catalogue();
    ASSERT_TRUE(catalogue.contains("entries")) << catalogue;
    std::map<std::string, nlohmann::json> byKey;
    std::set<std::string> games, icons;
    std::map<std::string, std::set<int64_t>> sizesByGame;
    for (const auto& entry : catalogue["entries"]) {
        byKey[entry["key"]] = entry;
        for (const std::string label : entry["labels"]) {
            if (label == "GameIcon") {
                icons.insert(entry["key"].get<std::string>());
            } else {
                games.insert(label);
                sizesByGame[label].insert(entry["size"].get<int64_t>());
            }
        }
    }
    EXPECT_EQ(games, (std::set<std::string>(std::begin(kGames), std::end(kGames))));
    EXPECT_EQ(icons, games);  // an icon for every game, keyed by its code, and nothing else

    int64_t smallest = INT64_MAX, largest = 0;
    for (const std::string& game : games) {
        SCOPED_TRACE(game);
        ASSERT_TRUE(byKey.count(game + "Scene"));
        const auto& content = byKey[game + "Scene"];
        EXPECT_EQ(content["labels"], nlohmann::json::array({game}));
        smallest = std::min(smallest, content["size"].get<int64_t>());
        largest = std::max(largest, content["size"].get<int64_t>());
        EXPECT_LT(byKey[game]["size"].get<int64_t>(), 200);
        // Several pieces of assorted sizes, so a download's progress climbs in steps.
        EXPECT_GE(sizesByGame[game].size(), 4u);
    }
    EXPECT_EQ(smallest, 20 * 1024);
    EXPECT_EQ(largest, 300 * 1024);
}

TEST_F(ContentRoutes, EntryBytesMatchTheCatalogueByHashAndByKey) {
    const auto catalogue = Catalogue();
    ASSERT_GT(catalogue["entries"].size(), 2 * std::size(kGames));
    for (const auto& entry : catalogue["entries"]) {
        const std::string key = entry["key"];
        SCOPED_TRACE(key);
        auto byPath = client_->Get("/content/" + entry["path"].get<std::string>());
        auto byName = client_->Get("/content/" + key);
        ASSERT_TRUE(byPath && byName);
        EXPECT_EQ(byPath->status, 200);
        EXPECT_EQ(int64_t(byPath->body.size()), entry["size"].get<int64_t>());
        EXPECT_EQ(Sha256Hex(byPath->body), entry["sha256"].get<std::string>());
        EXPECT_EQ(byName->body, byPath->body);
        if (entry["labels"] == nlohmann::json::array({"GameIcon"})) {
            EXPECT_EQ(nlohmann::json::parse(byPath->body, nullptr, false),
                      (nlohmann::json{{"game", key}, {"animation", "idle"}}));
        }
    }
    auto missing = client_->Get("/content/" + std::string(64, '0'));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    // Same bytes from a fresh server, so a client's cache outlives a restart.
    Server other;
    httplib::Client otherClient("127.0.0.1", other.Start());
    auto again = otherClient.Get("/content/catalog.json");
    ASSERT_TRUE(again);
    EXPECT_EQ(nlohmann::json::parse(again->body), catalogue);
}

// ---- the engine's Content against the devserver ----

class ContentAgainstServer : public ::testing::Test {
  protected:
    void SetUp() override {
        server_.Start();
        std::string pattern = ::testing::TempDir() + "content-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        cacheDir_ = root_ + "/cache";
    }
    void TearDown() override {
        content_.reset();
        std::filesystem::remove_all(root_);
    }

    std::string BaseUrl() const { return server_.BaseUrl() + "content/"; }

    bool Finish(const ContentHandle& op, double limit = 30) {
        return engine_.RunUntil([&] { return op->isDone(); }, limit);
    }

    // A fresh Content over dir with its catalogue loaded.
    std::unique_ptr<Content> Ready(const std::string& dir) {
        auto content = std::make_unique<Content>();
        auto init = content->Initialize(BaseUrl(), dir);
        EXPECT_TRUE(Finish(init));
        EXPECT_EQ(init->Status(), AsyncOperationStatus::Succeeded) << init->error();
        return content;
    }

    ContentEntry Entry(const std::string& key) const {
        for (const auto& entry : content_->entries())
            if (entry.key == key) return entry;
        ADD_FAILURE() << "no entry " << key;
        return {};
    }

    size_t EntryRequests() const {
        size_t count = 0;
        for (const auto& request : server_.Requests())
            if (request.path.starts_with("content/") && request.path != "content/catalog.json")
                ++count;
        return count;
    }

    Server server_;  // outlives the engine, whose teardown closes the kept-alive connections
    Engine engine_{EngineOptions{3, 1'700'000'000'000}};
    std::string root_;
    std::string cacheDir_;
    std::unique_ptr<Content> content_;
};

TEST_F(ContentAgainstServer, DownloadProgressRisesToOneAndTheSizeThenReadsZero) {
    content_ = Ready(cacheDir_);
    const ContentEntry scene = Entry("HRNSScene");
    // "HRNS" is the game's label and its icon's key: the game's pieces and the icon come.
    const auto pieces = content_->Locate("HRNS");
    int64_t total = 0;
    std::set<std::string> hashes;
    for (const auto& entry : pieces) {
        total += entry.size;
        hashes.insert(entry.sha256);
    }
    ASSERT_TRUE(hashes.count(Entry("HRNS").sha256));
    ASSERT_EQ(content_->GetDownloadSize("HRNS"), total);
    // The big one lands last, so the fraction stops in between.
    server_.Script("content/" + scene.sha256, ScriptedAnswer::Delayed(150));

    auto op = content_->DownloadDependencies("HRNS");
    EXPECT_FALSE(op->isDone());
    std::vector<float> seen;
    ASSERT_TRUE(engine_.RunUntil(
        [&] {
            seen.push_back(op->PercentComplete());
            return op->isDone();
        },
        30));

    EXPECT_EQ(op->Status(), AsyncOperationStatus::Succeeded) << op->error();
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }));
    const DownloadStatus status = op->GetDownloadStatus();
    EXPECT_EQ(status.TotalBytes, total);
    EXPECT_EQ(status.DownloadedBytes, status.TotalBytes);
    EXPECT_EQ(content_->GetDownloadSize("HRNS"), 0);
    EXPECT_GT(content_->GetDownloadSize("RJMR"), Entry("RJMRScene").size + Entry("RJMR").size);
    EXPECT_EQ(FilesIn(cacheDir_), hashes);
}

TEST_F(ContentAgainstServer, AReplyThatDoesNotMatchTheCatalogueFailsAndCachesNothing) {
    content_ = Ready(cacheDir_);
    const ContentEntry scene = Entry("PLOVScene");
    const size_t size = size_t(scene.size);
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        std::string error;
    } cases[] = {
        {"same size, other bytes", {200, std::string(size, 'x')}, "SHA-256"},
        {"short", {200, "short"}, "5 bytes, the catalogue says"},
        {"too long", {200, std::string(size + 1, 'x')}, "larger than"},
        {"missing", {404, "{}"}, "HTTP 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = root_ + "/" + std::to_string(&c - cases);
        auto content = Ready(dir);
        server_.Script("content/" + scene.sha256, c.answer);
        auto op = content->DownloadDependencies("PLOVScene");
        ASSERT_TRUE(Finish(op));
        EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(op->error().find(c.error), std::string::npos) << op->error();
        EXPECT_TRUE(FilesIn(dir).empty());
        EXPECT_EQ(content->GetDownloadSize("PLOVScene"), scene.size);

        auto retry = content->DownloadDependencies("PLOVScene");
        ASSERT_TRUE(Finish(retry));
        EXPECT_EQ(retry->Status(), AsyncOperationStatus::Succeeded) << retry->error();
        EXPECT_EQ(FilesIn(dir), std::set<std::string>{scene.sha256});
    }
}

TEST_F(ContentAgainstServer, ASecondInstanceOverTheSameCacheNeedsNoDownload) {
    content_ = Ready(cacheDir_);
    auto first = content_->DownloadDependencies("GameIcon");
    auto game = content_->DownloadDependencies("ZNLU");
    ASSERT_TRUE(Finish(first) && Finish(game));
    ASSERT_EQ(first->Status(), AsyncOperationStatus::Succeeded) << first->error();
    ASSERT_EQ(game->Status(), AsyncOperationStatus::Succeeded) << game->error();
    content_.reset();
    server_.ClearRequests();

    content_ = Ready(cacheDir_);
    EXPECT_EQ(content_->GetDownloadSize("GameIcon"), 0);
    EXPECT_EQ(content_->GetDownloadSize("ZNLU"), 0);
    auto again = content_->DownloadDependencies("ZNLU");
    ASSERT_TRUE(Finish(again));
    EXPECT_EQ(again->Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(again->PercentComplete(), 1.0f);
    EXPECT_EQ(again->GetDownloadStatus().TotalBytes, 0);
    std::set<std::string> names;
    auto load = content_->LoadAssetsAsyncGlobal(
        "GameIcon", [&](const std::string& name, const std::string&) { names.insert(name); });
    ASSERT_TRUE(Finish(load));
    EXPECT_EQ(names.size(), std::size(kGames));
    EXPECT_EQ(EntryRequests(), 0u);
}

TEST_F(ContentAgainstServer, SceneLoadsWithoutActivationAndActivatesLater) {
    SceneManager::Register("HRNSScene", [](Scene&) { GameObject::Create("Reels"); });
    content_ = Ready(cacheDir_);

    auto early = content_->LoadSceneAsync("HRNSScene");
    ASSERT_TRUE(Finish(early));
    EXPECT_EQ(early->Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(early->error().find("not downloaded"), std::string::npos) << early->error();
    EXPECT_EQ(early->sceneLoad(), nullptr);

    auto download = content_->DownloadDependencies("HRNS");
    ASSERT_TRUE(Finish(download));
    auto op = content_->LoadSceneAsync("HRNSScene");
    EXPECT_FALSE(op->isDone());
    ASSERT_TRUE(Finish(op));
    ASSERT_EQ(op->Status(), AsyncOperationStatus::Succeeded) << op->error();
    ASSERT_NE(op->sceneLoad(), nullptr);
    EXPECT_FLOAT_EQ(op->sceneLoad()->progress, 0.9f);
    engine_.RunFor(1.0);
    EXPECT_NE(SceneManager::GetActiveScene()->name, "HRNSScene");
    EXPECT_EQ(GameObject::FindInScenes("Reels"), nullptr);

    auto activation = op->ActivateAsync();
    ASSERT_NE(activation, nullptr);
    ASSERT_TRUE(engine_.RunUntil([&] { return activation->isDone; }, 5));
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "HRNSScene");
    EXPECT_NE(GameObject::FindInScenes("Reels"), nullptr);
}

TEST_F(ContentAgainstServer, LoadAssetsDeliversEachAssetUnderItsOwnName) {
    content_ = Ready(cacheDir_);
    auto download = content_->DownloadDependencies("GameIcon");
    ASSERT_TRUE(Finish(download));
    auto* lobby = GameObject::Create("Lobby");
    std::map<std::string, std::string> assets;
    int calls = 0;
    auto op = content_->LoadAssetsAsync("GameIcon", lobby,
                                        [&](const std::string& name, const std::string& bytes) {
                                            ++calls;
                                            assets[name] = bytes;
                                        });
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Finish(op));
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Succeeded) << op->error();
    EXPECT_EQ(calls, int(std::size(kGames)));
    for (const char* game : kGames) {
        SCOPED_TRACE(game);
        ASSERT_TRUE(assets.count(game));
        EXPECT_EQ(nlohmann::json::parse(assets[game], nullptr, false)["game"], game);
    }

    // Bound to an owner that goes first: nothing more arrives.
    auto* gone = GameObject::Create("Gone");
    int late = 0;
    auto orphan = content_->LoadAssetsAsync(
        "GameIcon", gone, [&](const std::string&, const std::string&) { ++late; });
    Destroy(gone);
    ASSERT_TRUE(Finish(orphan));
    EXPECT_EQ(orphan->Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(late, 0);
}

TEST_F(ContentAgainstServer, TheCacheFolderIsPrivateAndItsFilesOwnerOnly) {
    const std::string nested = root_ + "/data/deeper/cache";
    ASSERT_EQ(mkdir((root_ + "/data").c_str(), 0755), 0);
    const mode_t previous = umask(0);  // what a careless launcher might leave
    content_ = Ready(nested);
    auto op = content_->DownloadDependencies("KNOA");
    const bool finished = Finish(op);
    umask(previous);
    ASSERT_TRUE(finished);
    ASSERT_EQ(op->Status(), AsyncOperationStatus::Succeeded) << op->error();

    EXPECT_EQ(ModeOf(root_ + "/data"), 0755u);  // not ours to change
    EXPECT_EQ(ModeOf(root_ + "/data/deeper"), 0700u);
    EXPECT_EQ(ModeOf(nested), 0700u);
    const auto files = FilesIn(nested);
    EXPECT_EQ(files.size(), content_->Locate("KNOA").size());
    for (const auto& name : files) EXPECT_EQ(ModeOf(nested + "/" + name), 0600u) << name;
}

}  // namespace
