#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

// One downloadable piece of content as the catalogue lists it.
struct ContentEntry {
    std::string key;  // the address
    std::vector<std::string> labels;
    int64_t size = 0;    // bytes
    std::string sha256;  // hex; lower case once read
    std::string path;    // relative to the content base URL, or an http(s) URL; empty: sha256
};
CASINO_RECORD(ContentEntry, key, labels, size, sha256, path)

// GET <contentBaseUrl>catalog.json
struct ContentCatalog {
    std::vector<ContentEntry> entries;
};
CASINO_RECORD(ContentCatalog, entries)

enum class AsyncOperationStatus { None, Succeeded, Failed };

struct DownloadStatus {
    int64_t TotalBytes = 0;
    int64_t DownloadedBytes = 0;
    bool IsDone = false;
    float Percent = 0;  // DownloadedBytes / TotalBytes; 1 once done when nothing was missing
};

// What a Content call started. It ends exactly once, in a frame's network phase (never
// inside the call that started it), or at once on Release or when its Content goes; only
// the first way fires Completed.
class ContentOperation {
  public:
    bool isDone() const { return done_; }
    AsyncOperationStatus Status() const { return status_; }
    // Why it failed; empty otherwise.
    const std::string& error() const { return error_; }
    // Completed fraction by bytes for downloads; 0 or 1 for the rest.
    float PercentComplete() const;
    DownloadStatus GetDownloadStatus() const;
    // False once released.
    bool IsValid() const { return !released_; }

    // Bind handlers to an owner (Completed.Add(owner, fn)) so they end with it.
    Event<> Completed;

    virtual ~ContentOperation() = default;

  private:
    friend class Content;
    bool done_ = false;
    bool released_ = false;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    std::string error_;
    int64_t totalBytes_ = 0;
    int64_t downloadedBytes_ = 0;
};

// A scene load by address. Done once the scene is built (and, with activateOnLoad, active).
class SceneOperation : public ContentOperation {
  public:
    // The engine's load (progress, isDone, allowSceneActivation); null until the content
    // check passed, so read it once this operation succeeded.
    const std::shared_ptr<AsyncOperation>& sceneLoad() const { return load_; }
    // Lets the built scene replace the active one at the start of a later frame. Before the
    // load exists the wish is kept and the result is null.
    std::shared_ptr<AsyncOperation> ActivateAsync();

  private:
    friend class Content;
    bool activateOnLoad_ = false;
    std::shared_ptr<AsyncOperation> load_;
};

using ContentHandle = std::shared_ptr<ContentOperation>;
using SceneHandle = std::shared_ptr<SceneOperation>;

// Downloadable content: a catalogue from the server, a disk cache named by hash, scenes
// (compiled-in builders) gated on their content, and data assets by label. Lives on the main
// thread, inside one engine's lifetime.
//
// Cached files are hashed against the catalogue at start, again whenever the file changed
// since (size, times or inode), and each time a scene or an asset is handed out. A damaged copy
// is deleted: it counts as missing, so the next download replaces it, and a load that needed
// it fails. Cache folders are 0700 and files 0600.
class Content {
  public:
    // name is the asset's key; bytes are its data.
    using AssetCallback = std::function<void(const std::string& name, const std::string& bytes)>;

    Content();
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // Fetches <baseUrl>catalog.json and opens the cache folder (set to 0700). Calling it
    // again replaces the catalogue when the new one arrives.
    ContentHandle Initialize(std::string baseUrl, std::string cacheDir);
    bool IsReady() const;
    const std::vector<ContentEntry>& entries() const;
    // Entries whose key is keyOrLabel or that carry it as a label, in catalogue order.
    std::vector<ContentEntry> Locate(const std::string& keyOrLabel) const;
    bool IsCached(const ContentEntry& entry) const;
    std::string CachePath(const ContentEntry& entry) const;
    const std::string& cacheDir() const;

    // Bytes still to download for keyOrLabel; 0 when all is cached, unknown or not ready.
    int64_t GetDownloadSize(const std::string& keyOrLabel) const;
    // Downloads what is missing. A reply that does not match the catalogue's size and hash
    // fails the operation and leaves nothing of that entry behind; entries verified before
    // that stay cached.
    ContentHandle DownloadDependencies(const std::string& keyOrLabel);
    // The scene registered under address (SceneManager::Register); every entry Locate finds
    // for the address must be cached, or the operation fails.
    SceneHandle LoadSceneAsync(const std::string& address, bool activateOnLoad = false);
    // Hands every cached entry found for label to onAsset, a few per frame; entries not yet
    // downloaded are skipped. Bound to owner: once it is destroyed the operation ends,
    // failed, and onAsset never runs again.
    ContentHandle LoadAssetsAsync(const std::string& label, const Object* owner,
                                  AssetCallback onAsset);
    // Ownerless: onAsset runs whoever is still around.
    ContentHandle LoadAssetsAsyncGlobal(const std::string& label, AssetCallback onAsset);
    // Ends the operation (a running one as failed, without Completed) and drops its
    // callbacks; downloads nothing else waits for stop.
    void Release(const ContentHandle& handle);
    // Deletes every cached file; false when one could not be removed.
    bool ClearCache();

    // Reads and checks a catalogue: keys present and unique, hashes of 64 hex digits, sizes
    // in range.
    static ParseResult<ContentCatalog> ParseCatalog(std::string_view text);
    // Resumes once op is done; true when it succeeded.
    static Task<bool> Await(ContentHandle op);

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
