/*
 * Tests how downloadable content is catalogued, fetched, cached on disk and handed out. A small
 * loopback server offers a catalogue and files named by their SHA-256, and a Content object is
 * started against it with a cache folder made for the test. Operations advance only as the engine
 * is stepped, so each test starts one, steps until it is done and then looks at its status, its
 * error and the cache folder. Tests put their files on the server before they start the Content
 * that reads the catalogue.
 */
#include <dirent.h>
#include <gtest/gtest.h>

#include <httplib.h>
#include <openssl/evp.h>
#include "tests/support/Files.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Content.h"
#include "engine/Engine.h"

using namespace engine;
using namespace std::chrono_literals;

using test_support::FilesIn;
using test_support::Sha256Hex;

namespace {

constexpr double kDt = 1.0 / 60;

// Replaces the whole file. The temporary stream is closed at the end of the statement, so the
// bytes are written out before the caller's next line.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A loopback server with a catalogue the test fills in.
class ContentServer {
  public:
    ContentServer() {
        http_.set_tcp_nodelay(true);
        http_.Get("/content/catalog.json", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.set_content(catalog_.dump(), "text/plain");
        });
        // The pattern has no dot, so it matches the bare hash names and leaves catalog.json to the
        // route above.
        http_.Get(R"(/content/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            // The wait comes before the lock, so a delayed transfer does not hold up the catalogue
            // or a Put.
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
            std::lock_guard lock(mutex_);
            auto it = files_.find(req.matches[1]);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        // Binding here, before the thread starts, means the port is known as soon as the
        // constructor returns. Any free port is taken, so parallel runs do not collide.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // Waits up to about five seconds for the listener, so that the first request does not
        // arrive before it.
        for (int i = 0; i < 5000 && !http_.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    ~ContentServer() {
        // Stopping makes the listen call return. Without it the join would wait forever.
        http_.stop();
        thread_.join();
    }

    // Stores the bytes under their hash and lists them without a path, so clients fetch them by
    // hash. Equal bytes under two keys share one stored file but get two entries.
    void Put(const std::string& key, std::vector<std::string> labels, const std::string& bytes) {
        std::lock_guard lock(mutex_);
        const std::string hash = Sha256Hex(bytes);
        files_[hash] = bytes;
        catalog_["entries"].push_back(
            {{"key", key}, {"labels", labels}, {"size", bytes.size()}, {"sha256", hash}});
    }
    void SetDelayMs(int ms) { delayMs_ = ms; }
    // Ends in a slash because the catalogue's name or a file's hash is appended to it.
    std::string BaseUrl() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/content/";
    }

  private:
    std::mutex mutex_;
    nlohmann::json catalog_ = {{"entries", nlohmann::json::array()}};
    std::map<std::string, std::string> files_;
    // Atomic because the file handler reads it on a server thread before it takes the mutex.
    std::atomic<int> delayMs_{0};
    httplib::Server http_;
    int port_ = -1;
    std::thread thread_;
};

// Awaits two operations in turn from a routine and records whether each succeeded. Two results
// mean that the routine has got through both. The caller sets the fields before starting it and
// keeps the Content alive until then.
class Loader : public Behaviour {
  public:
    Content* content = nullptr;
    std::string baseUrl, cacheDir;
    std::vector<bool> results;

    Routine Run() {
        results.push_back(co_await Content::Await(content->Initialize(baseUrl, cacheDir)));
        results.push_back(co_await Content::Await(content->DownloadDependencies("tiles")));
    }
};

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so it needs a mutable string
        // that ends in them.
        std::string pattern = ::testing::TempDir() + "content-unit-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Only named here, not created, so starting a Content also covers the case of a missing
        // cache folder.
        cacheDir_ = root_ + "/cache";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Steps the engine until the operation is done or the limit is reached. True means that it
    // ended, not that it succeeded, so callers check the status as well.
    bool Finish(const ContentHandle& op, double limit = 20) {
        return engine_.RunUntil([&] { return op->isDone(); }, limit);
    }

    // Gives a Content that has read the server's catalogue. Its checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value, so a failed start is reported and the
    // object is still returned.
    std::unique_ptr<Content> Ready() {
        auto content = std::make_unique<Content>();
        auto init = content->Initialize(server_.BaseUrl(), cacheDir_);
        EXPECT_TRUE(Finish(init));
        EXPECT_EQ(init->Status(), AsyncOperationStatus::Succeeded) << init->error();
        return content;
    }

    ContentServer server_;
    Engine engine_{EngineOptions{5, 1'700'000'000'000}};
    std::string root_;
    std::string cacheDir_;
};

// Checks the two levels of strictness: text that is not a catalogue fails the parse, while a bad
// entry is dropped and the rest is kept.
TEST(ContentCatalog, ReadsEntriesAndLeavesOutWhatCouldNotBeCachedSafely) {
    const std::string hash(64, 'A');
    auto good =
        Content::ParseCatalog(R"({"entries":[{"key":"a","labels":["x",""],"size":3,"sha256":")" +
                              hash + R"("}],"version":7})");
    ASSERT_TRUE(good) << good.error;
    // The hash was given in capitals and comes back in lower case. This gives one spelling for the
    // file name and for comparisons.
    EXPECT_EQ(good->entries[0].sha256, std::string(64, 'a'));
    EXPECT_EQ(good->entries[0].path, std::string(64, 'a'));  // served by its hash
    EXPECT_EQ(good->entries[0].labels, std::vector<std::string>{"x"});

    // Only a catalogue that is not one fails as a whole.
    for (const char* text : {"{", R"({"entries":{}})", "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Content::ParseCatalog(text));
    }

    // A bad entry is left out beside a sound one, which is kept.
    auto entry = [&](const std::string& fields) { return "{" + fields + "}"; };
    const std::string h = R"("sha256":")" + std::string(64, 'b') + R"(")";
    const std::string h2 = R"("sha256":")" + std::string(64, 'c') + R"(")";
    // Appended after the entries of each case. Its key in the result shows that parsing went on
    // past the bad entry.
    const std::string sound =
        entry(R"("key":"ok","size":5,"sha256":")" + std::string(64, 'd') + R"(")");
    struct Case {
        const char* name;
        std::string entries;
        std::vector<std::string> kept;
    } cases[] = {
        {"no key", entry(R"("size":1,)" + h), {"ok"}},
        {"key twice",
         entry(R"("key":"a","size":1,)" + h) + "," + entry(R"("key":"a","size":1,)" + h2),
         {"a", "ok"}},
        {"short hash", R"({"key":"a","size":1,"sha256":"abc"})", {"ok"}},
        {"hex only", R"({"key":"a","size":1,"sha256":")" + std::string(64, 'g') + "\"}", {"ok"}},
        {"negative size", entry(R"("key":"a","size":-1,)" + h), {"ok"}},
        {"size as text", entry(R"("key":"a","size":"1",)" + h), {"ok"}},
        {"size beyond 64 bits", entry(R"("key":"a","size":1e300,)" + h), {"ok"}},
        {"not an object", R"("a")", {"ok"}},
        {"one hash, two sizes",
         entry(R"("key":"a","size":1,)" + h) + "," + entry(R"("key":"b","size":2,)" + h),
         {"a", "ok"}},
        {"file URL", entry(R"("key":"a","size":1,"path":"file:///etc/passwd",)" + h), {"ok"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Content::ParseCatalog(R"({"entries":[)" + c.entries + "," + sound + "]}");
        ASSERT_TRUE(result) << result.error;
        std::vector<std::string> keys;
        for (const auto& e : result->entries) keys.push_back(e.key);
        // Compared as a list, so the entries must also keep the catalogue's order.
        EXPECT_EQ(keys, c.kept);
    }
}

// Even a call that can be refused at once returns an unfinished operation and fails in the next
// frame. A caller can therefore attach its Completed handler after the call and still be told.
TEST_F(ContentTest, OperationsEndInALaterFrameNeverInsideTheCall) {
    server_.Put("a", {"tiles"}, "alpha");
    // Left without Initialize, for the cases that need a Content with no catalogue.
    Content idle;
    auto ready = Ready();
    struct Case {
        const char* name;
        std::function<ContentHandle()> start;
        std::string error;
    } cases[] = {
        {"download before the catalogue", [&] { return idle.DownloadDependencies("a"); },
         "not initialized"},
        {"scene before the catalogue", [&] { return idle.LoadSceneAsync("a"); }, "not initialized"},
        {"unknown key", [&] { return ready->DownloadDependencies("nope"); }, "no content under"},
        {"unknown label", [&] { return ready->LoadAssetsAsyncGlobal("nope", {}); },
         "no content under"},
        {"scene with content but no builder", [&] { return ready->LoadSceneAsync("a"); },
         "no scene registered"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int completed = 0;
        auto op = c.start();
        // Attached after the start, as a caller would do it; the count shows that it is still
        // called.
        op->Completed.AddGlobal([&] { ++completed; });
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(op->Status(), AsyncOperationStatus::None);
        engine_.Step(kDt);
        EXPECT_TRUE(op->isDone());
        EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(op->error().find(c.error), std::string::npos) << op->error();
        EXPECT_EQ(completed, 1);
        // A further frame must not report the same end again.
        engine_.Step(kDt);
        EXPECT_EQ(completed, 1);
    }
}

// Starts with a cache folder that holds bad files, then downloads sound ones and damages one, to
// show that files are checked both at the start and on each load.
TEST_F(ContentTest, CachedFilesAreHashedAtStartAndAgainWhenHandedOut) {
    const std::string alpha = "alpha bytes", beta = "beta bytes";
    server_.Put("a", {"tiles"}, alpha);
    server_.Put("b", {"tiles"}, beta);
    ASSERT_EQ(mkdir(cacheDir_.c_str(), 0755), 0);
    WriteFile(cacheDir_ + "/" + Sha256Hex(alpha), "cut");                         // wrong size
    // Ten bytes, like the real file, so the size alone does not give it away and only the hash
    // does. The other file has 3 bytes where 11 are expected.
    WriteFile(cacheDir_ + "/" + Sha256Hex(beta), std::string(beta.size(), '?'));  // right size
    WriteFile(cacheDir_ + "/.dl-left", "half");  // a crash's leftover

    auto content = Ready();
    // The folder was made with mode 0755 above, so starting has narrowed an existing folder to its
    // owner.
    EXPECT_EQ(test_support::ModeOf(cacheDir_), 0700u);
    // A rejected file counts as not downloaded, so its full size is due again.
    EXPECT_EQ(content->GetDownloadSize("a"), int64_t(alpha.size()));
    EXPECT_EQ(content->GetDownloadSize("b"), int64_t(beta.size()));
    EXPECT_TRUE(FilesIn(cacheDir_).empty());

    std::vector<std::string> names;
    auto load = content->LoadAssetsAsyncGlobal(
        "tiles", [&](const std::string& name, const std::string&) { names.push_back(name); });
    ASSERT_TRUE(Finish(load));
    // Files that are not in the cache are passed over: the load succeeds without fetching them and
    // without calling back.
    EXPECT_EQ(load->Status(), AsyncOperationStatus::Succeeded) << load->error();
    EXPECT_TRUE(names.empty());  // neither is downloaded

    // Awaited from a routine, as client code does.
    auto* go = GameObject::Create("Loader");
    auto* loader = go->AddComponent<Loader>();
    // A second Content on the same folder, which the routine initializes itself. It is declared
    // here so that it outlives the routine holding a pointer to it.
    Content fresh;
    loader->content = &fresh;
    loader->baseUrl = server_.BaseUrl();
    loader->cacheDir = cacheDir_;
    loader->StartRoutine(loader->Run());
    ASSERT_TRUE(engine_.RunUntil([&] { return loader->results.size() == 2; }, 20));
    EXPECT_EQ(loader->results, (std::vector<bool>{true, true}));
    for (const std::string& name : FilesIn(cacheDir_))
        EXPECT_EQ(test_support::ModeOf(cacheDir_ + "/" + name), 0600u) << name;

    std::map<std::string, std::string> assets;
    auto reload = fresh.LoadAssetsAsync(
        "tiles", go,
        [&](const std::string& name, const std::string& bytes) { assets[name] = bytes; });
    ASSERT_TRUE(Finish(reload));
    EXPECT_EQ(reload->Status(), AsyncOperationStatus::Succeeded) << reload->error();
    EXPECT_EQ(assets, (std::map<std::string, std::string>{{"a", alpha}, {"b", beta}}));

    // A byte changed after the check fails the load that hands it out.
    WriteFile(cacheDir_ + "/" + Sha256Hex(beta), "beta bytez");
    auto damaged = fresh.LoadAssetsAsyncGlobal("tiles", {});
    ASSERT_TRUE(Finish(damaged));
    EXPECT_EQ(damaged->Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(damaged->error().find("damaged"), std::string::npos) << damaged->error();
    // The damaged file is removed by the failed load, while the sound one beside it stays.
    EXPECT_EQ(FilesIn(cacheDir_), std::set<std::string>{Sha256Hex(alpha)});
}

// Damages a downloaded file and has it found in three ways: by the size query, by a scene load and
// by a restart. Each time a new download must restore the right bytes.
TEST_F(ContentTest, AChangedByteInACachedFileIsFoundAndDownloadedAgain) {
    const std::string game = "the game's own bytes";
    server_.Put("GAME", {}, game);
    // An empty builder is enough, but one has to be registered: a scene key without a builder
    // fails for that reason before the file matters.
    SceneManager::Register("GAME", [](Scene&) {});
    const std::string file = cacheDir_ + "/" + Sha256Hex(game);
    std::string changed = game;
    // Turns the g of game into an f; the size stays at 20 bytes.
    changed[4] ^= 1;  // same size, one bit off
    struct Case {
        const char* name;
        bool restart;   // found by the next start's check, or while running
        bool viaScene;  // found by the scene load that needs it, or by the size query
    } cases[] = {
        {"while running, by the size query", false, false},
        {"while running, by the scene load", false, true},
        {"at the next start", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto content = Ready();
        auto download = content->DownloadDependencies("GAME");
        ASSERT_TRUE(Finish(download));
        ASSERT_EQ(download->Status(), AsyncOperationStatus::Succeeded) << download->error();
        ASSERT_EQ(content->GetDownloadSize("GAME"), 0);

        WriteFile(file, changed);
        // The new Content is started before the old one is destroyed, so for a moment both use the
        // same folder.
        if (c.restart) content = Ready();
        if (c.viaScene) {
            auto scene = content->LoadSceneAsync("GAME");
            ASSERT_TRUE(Finish(scene));
            EXPECT_EQ(scene->Status(), AsyncOperationStatus::Failed);
            EXPECT_NE(scene->error().find("damaged"), std::string::npos) << scene->error();
        }
        // Without a restart or a scene load, this query is what finds the damage; it returned 0
        // just before the file was changed. In the other cases it confirms what was already found.
        EXPECT_EQ(content->GetDownloadSize("GAME"), int64_t(game.size()));
        EXPECT_FALSE(content->IsCached(content->Locate("GAME").at(0)));

        auto again = content->DownloadDependencies("GAME");
        ASSERT_TRUE(Finish(again));
        EXPECT_EQ(again->Status(), AsyncOperationStatus::Succeeded) << again->error();
        // Reads the file from disk rather than trusting the status, since a download that kept the
        // damaged file could also report success.
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), game);
        auto scene = content->LoadSceneAsync("GAME", /*activateOnLoad=*/true);
        ASSERT_TRUE(Finish(scene));
        EXPECT_EQ(scene->Status(), AsyncOperationStatus::Succeeded) << scene->error();
    }
}

// Operations that are cut short end at once, inside the call that ends them, and do not call
// Completed. This differs from failures, which are reported in a later frame.
TEST_F(ContentTest, ReleaseAndDestructionEndOperationsWithoutCompleted) {
    server_.Put("a", {"tiles"}, std::string(4096, 'a'));
    // Keeps each transfer open for 200 ms, so it is still running when the test ends it after one
    // frame. The catalogue is not delayed, so Ready is unaffected.
    server_.SetDelayMs(200);
    auto content = Ready();
    int completed = 0;
    auto released = content->DownloadDependencies("a");
    released->Completed.AddGlobal([&] { ++completed; });
    engine_.Step(kDt);  // the transfer starts
    content->Release(released);
    // No step is needed after Release. The test's handle can still be read and says why the
    // operation ended.
    EXPECT_TRUE(released->isDone());
    EXPECT_FALSE(released->IsValid());
    EXPECT_EQ(released->error(), "released");

    auto orphaned = content->DownloadDependencies("a");
    orphaned->Completed.AddGlobal([&] { ++completed; });
    engine_.Step(kDt);
    // Destroying the Content ends what is still running, and the handle held here outlives it.
    content.reset();
    EXPECT_TRUE(orphaned->isDone());
    EXPECT_EQ(orphaned->Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(orphaned->error(), "content ended");

    // Awaiting what is already over does not hang.
    auto* go = GameObject::Create("Waiter");
    struct Waiter : Behaviour {
        // Empty until the wait returns, which tells a routine that is still waiting apart from one
        // that was told false.
        std::optional<bool> result;
        // Taken by value, so the coroutine keeps its own handle while it is suspended; a reference
        // could outlive the caller's.
        Routine Wait(ContentHandle op) { result = co_await Content::Await(std::move(op)); }
    };
    auto* waiter = go->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Wait(orphaned));
    engine_.RunFor(0.5);
    EXPECT_EQ(waiter->result, false);
    // Checked only after more frames have run, so a late call to either handler would be counted
    // too.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(FilesIn(cacheDir_).empty());  // both transfers were stopped
}

}  // namespace
