/*
 * Downloads the content a catalogue lists into a folder of files named by their SHA-256, and
 * serves it as scenes or asset bytes. Calls that take time queue a Job and return a handle;
 * Impl::Update, run by a network-phase system and by replies, advances the jobs and fires
 * Completed. Download jobs share one fetch per hash, and each verified file is recorded in a map
 * that all the job kinds consult. Initialize has to succeed first: a job of another kind that is
 * advanced before then fails instead of waiting.
 */
#include "engine/Content.h"

#include <dirent.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"
#include "engine/render/Sprites.h"

namespace engine {

namespace {

constexpr int64_t kMaxEntryBytes = int64_t(256) << 20;  // a reply is held in memory whole
constexpr size_t kMaxCatalogBytes = size_t(16) << 20;
constexpr size_t kMaxFetches = 4;                          // the rest wait in a queue
constexpr int64_t kAssetBytesPerFrame = int64_t(4) << 20;  // at least one asset a frame

// Lower case only, so ParseCatalog folds the case first. A hash that passes holds no slash or dot
// and can be joined to the cache folder as a plain file name. ClearCache uses the same test to
// recognise its files.
bool IsHexHash(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty result can never equal a 64-digit hash, so a digest that fails counts as a mismatch
    // for the callers.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xaf gives 10, then 15, so "af".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

// Reads as many bytes as the file had when it was opened. On false, out may be resized and partly
// filled, so callers must not use it.
bool ReadWholeFile(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        out.resize(size_t(st.st_size));
        size_t done = 0;
        while (ok && done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            // A signal interrupted the read before it got any data; this is no failure, so try
            // again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                ok = false;  // an error, or the file shrank under us
            else
                done += size_t(n);
        }
    }
    ::close(fd);
    return ok;
}

// Files a crash left half-written.
void RemoveTemps(const std::string& dir) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return;
    while (dirent* item = ::readdir(folder)) {
        if (std::string_view(item->d_name).starts_with(kPrivateTempPrefix))
            ::unlinkat(::dirfd(folder), item->d_name, 0);
    }
    ::closedir(folder);
}

// Lets a relative path simply be appended: "files" becomes "files/". An empty string stays empty.
std::string WithSlash(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

bool IsAbsoluteUrl(std::string_view path) {
    return path.starts_with("http://") || path.starts_with("https://");
}

std::string Named(const ContentEntry& entry) {
    return "content " + json_detail::Quote(entry.key) + ": ";
}

// How a cache file looked when its bytes last matched the catalogue. Any write to it moves
// its change time, so a different stamp sends the file to be hashed again.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link, like a folder, gives no stamp and is
    // treated as no copy at all.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return FileStamp{st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

// The cache's copy of entry, read whole and checked against the catalogue's size and SHA-256.
enum class CopyState { Missing, Damaged, Good };
CopyState ReadCopy(const std::string& path, const ContentEntry& entry, std::string& bytes) {
    // bytes may be used only on Good. Damaged means the content was seen to be wrong and the
    // callers delete the file; a file that cannot be read is reported as Missing, so they leave it
    // in place.
    const auto stamp = StampOf(path);
    if (!stamp) return CopyState::Missing;
    if (stamp->size != entry.size) return CopyState::Damaged;  // not read into memory at all
    if (!ReadWholeFile(path, bytes)) return CopyState::Missing;
    // The size is checked again because the file can change between the stamp and the read.
    if (int64_t(bytes.size()) == entry.size && Sha256Hex(bytes) == entry.sha256)
        return CopyState::Good;
    bytes.clear();
    return CopyState::Damaged;
}

// The hashes of the entries whose cache file matches the catalogue, with their stamps.
// Damaged copies are removed so they are downloaded again; older files are narrowed to 0600.
std::unordered_map<std::string, FileStamp> ScanCache(const std::string& dir,
                                                     const std::vector<ContentEntry>& entries) {
    std::unordered_map<std::string, FileStamp> found;
    for (const auto& entry : entries) {
        const std::string path = dir + "/" + entry.sha256;
        // Entries with different keys may share a hash and so a file; once it has matched it is
        // not hashed again.
        if (found.count(entry.sha256) || !StampOf(path)) continue;
        // Has to come before the stamp is recorded: changing the mode moves the change time, and
        // an older stamp would force another hash later.
        NarrowToOwner(path);
        std::string bytes;
        switch (ReadCopy(path, entry, bytes)) {
            case CopyState::Good:
                if (auto stamp = StampOf(path)) found[entry.sha256] = *stamp;
                break;
            case CopyState::Damaged:
                Log::Warning("content: cached {} does not match the catalogue; removed",
                             entry.sha256);
                ::unlink(path.c_str());
                break;
            case CopyState::Missing:
                break;
        }
    }
    return found;
}

}  // namespace

// ---- operations ----

float ContentOperation::PercentComplete() const {
    return GetDownloadStatus().Percent;
}

DownloadStatus ContentOperation::GetDownloadStatus() const {
    DownloadStatus status;
    status.TotalBytes = totalBytes_;
    status.DownloadedBytes = downloadedBytes_;
    status.IsDone = done_;
    // Percent is a fraction: 3 of 4 bytes gives 0.75. With a total of 0, as when everything was
    // already cached, it stays 0 until the operation is done and then becomes 1.
    if (totalBytes_ > 0)
        status.Percent = float(double(downloadedBytes_) / double(totalBytes_));
    else
        status.Percent = done_ ? 1.0f : 0.0f;
    return status;
}

std::shared_ptr<AsyncOperation> SceneOperation::ActivateAsync() {
    // Works on either side of the load's start. Before it, the flag is kept for AdvanceScene to
    // pass to LoadSceneAsync and the result is null; afterwards the running load is told directly.
    activateOnLoad_ = true;
    if (load_) load_->allowSceneActivation = true;
    return load_;
}

// ---- content ----

struct Content::Impl : std::enable_shared_from_this<Impl> {
    enum class Kind { Initialize, Download, Scene, Assets };

    // One queued call and its progress. The operation in op is shared with the caller, who may
    // hold it long after the job is gone. Apart from the common fields at the top, each group is
    // used by the kind named above it.
    struct Job {
        Kind kind;
        ContentHandle op;
        std::string name;  // key, label or address
        // The catalogue is searched when the job first advances, not when the call was made.
        bool started = false;
        bool finished = false;  // dropped at the end of the update
        std::string failure;    // the first problem, reported when the job ends
        // Initialize
        std::string baseUrl;
        std::string cacheDir;
        HttpCallPtr call;
        // Download: one entry per hash, missing when the job started
        std::vector<ContentEntry> needed;
        // Assets
        std::vector<ContentEntry> assets;
        // Index of the next asset to deliver, which lets a job stop when the frame's budget is
        // spent and resume later.
        size_t next = 0;
        // True when the job is tied to an owner. A null owner still sets it, with an empty id to
        // look up, so it is not the same as a global load.
        bool bound = false;
        ObjectId owner;
        AssetCallback onAsset;
    };

    struct Fetch {
        ContentEntry entry;
        HttpCallPtr call;  // null while queued
    };

    Engine* engine = nullptr;
    Engine::SystemId system = 0;
    // Set by Close and never cleared. It is tested again after callbacks, since any of them may
    // destroy the Content.
    bool closed = false;
    // True while Update walks the jobs. Meanwhile a nested Update returns at once, and Release and
    // Close leave the jobs in place for the outer one to remove.
    bool updating = false;

    bool ready = false;
    std::string baseUrl;
    std::string cacheDir;
    std::vector<ContentEntry> entries;
    // Hashes whose file is in the cache, as it was when it last matched the catalogue.
    std::unordered_map<std::string, FileStamp> cached;
    std::unordered_map<std::string, Fetch> fetches;
    // Hashes waiting for a free slot. Pruning a fetch does not remove its hash from here, so an
    // element may be stale and StartFetches has to check it.
    std::deque<std::string> queue;
    // Held by pointer so that a Job& stays valid when a handler adds a job and the vector grows.
    std::vector<std::unique_ptr<Job>> jobs;
    // The frame budgetLeft belongs to. Both are shared by all asset jobs, so several loads
    // together keep to one allowance.
    uint64_t budgetFrame = 0;
    int64_t budgetLeft = 0;

    std::weak_ptr<Impl> Weak() { return weak_from_this(); }

    // Returns copies in catalogue order, and an entry that matches by key and by label appears
    // once. Being copies, they stay valid when a later Initialize replaces the catalogue.
    std::vector<ContentEntry> Locate(const std::string& keyOrLabel) const {
        std::vector<ContentEntry> found;
        for (const auto& entry : entries) {
            if (entry.key == keyOrLabel || std::find(entry.labels.begin(), entry.labels.end(),
                                                     keyOrLabel) != entry.labels.end())
                found.push_back(entry);
        }
        return found;
    }

    std::string PathOf(const ContentEntry& entry) const { return cacheDir + "/" + entry.sha256; }

    // Nothing runs here, so the caller can fill in the remaining fields through the returned
    // reference before the job is first advanced.
    Job& Add(Kind kind, ContentHandle op, std::string name) {
        auto job = std::make_unique<Job>();
        job->kind = kind;
        job->op = std::move(op);
        job->name = std::move(name);
        jobs.push_back(std::move(job));
        return *jobs.back();
    }

    // Like Fail, returns true for "the job has ended", not for success, so that an Advance method
    // can return either of them directly.
    static bool Succeed(Job& job) {
        job.op->done_ = true;
        job.op->status_ = AsyncOperationStatus::Succeeded;
        return true;
    }

    static bool Fail(Job& job, std::string error) {
        Log::Warning("content: {}", error);
        job.op->done_ = true;
        job.op->status_ = AsyncOperationStatus::Failed;
        job.op->error_ = std::move(error);
        return true;
    }

    // Runs from the network-phase system and after each reply; ends jobs and fires their
    // Completed. Jobs added meanwhile wait for the next run.
    void Update() {
        if (closed || updating) return;
        if (jobs.empty() && queue.empty() && fetches.empty()) return;  // the usual frame
        auto self = shared_from_this();  // a handler may destroy the Content
        updating = true;
        StartFetches();
        const size_t count = jobs.size();
        for (size_t i = 0; i < count && !closed; ++i) {
            Job& job = *jobs[i];
            // A handler run earlier in this loop may have released this job, which marks it
            // finished without erasing it.
            if (job.finished || !Advance(job)) continue;
            // Marked before the handlers run, so a Release from inside Completed finds the job
            // ended and leaves its status alone. Dropping onAsset also frees whatever the callback
            // captured.
            job.finished = true;
            job.onAsset = nullptr;
            ContentHandle op = job.op;
            try {
                op->Completed();
            } catch (const std::exception& e) {
                Log::Error(std::string("content handler threw: ") + e.what());
            } catch (...) {
                Log::Error("content handler threw");
            }
        }
        updating = false;
        // Close ran inside a handler and could not clear the jobs under this loop, so they are
        // cleared now.
        if (closed) {
            jobs.clear();
            return;
        }
        std::erase_if(jobs, [](const auto& job) { return job->finished; });
        // Pruning comes first, so the slots it frees can go to hashes that download jobs queued
        // during this pass.
        PruneFetches();
        StartFetches();
    }

    // Returns true once the job has ended, either way; false means it is to be tried again on a
    // later run.
    bool Advance(Job& job) {
        switch (job.kind) {
            case Kind::Initialize:
                return AdvanceInitialize(job);
            case Kind::Download:
                return AdvanceDownload(job);
            case Kind::Scene:
                return AdvanceScene(job);
            case Kind::Assets:
                return AdvanceAssets(job);
        }
        return false;
    }

    bool AdvanceInitialize(Job& job) {
        if (!job.call->isDone()) return false;
        const HttpCall& call = *job.call;
        if (!call.completed()) return Fail(job, "catalogue: " + call.error());
        if (call.status() != 200)
            return Fail(job, "catalogue: HTTP " + std::to_string(call.status()));
        auto catalog = ParseCatalog(call.bodyText());
        if (!catalog) return Fail(job, "catalogue: " + catalog.error);
        if (auto error = MakePrivateFolder(job.cacheDir))
            return Fail(job, "cache folder: " + *error);
        RemoveTemps(job.cacheDir);
        auto found = ScanCache(job.cacheDir, catalog->entries);
        // Only now, with the catalogue parsed and the folder ready, is the shared state replaced.
        // A second Initialize that fails therefore leaves the earlier catalogue in use.
        baseUrl = job.baseUrl;
        cacheDir = job.cacheDir;
        entries = std::move(catalog->entries);
        cached = std::move(found);
        ready = true;
        Log::Info("content: catalogue of {} entries, {} cached", entries.size(), cached.size());
        return Succeed(job);
    }

    bool AdvanceDownload(Job& job) {
        if (!job.started) {
            job.started = true;
            if (!ready) return Fail(job, "not initialized");
            const auto found = Locate(job.name);
            if (found.empty()) return Fail(job, "no content under " + json_detail::Quote(job.name));
            std::unordered_set<std::string> seen;
            for (const auto& entry : found) {
                // Entries that share a hash are one download: two keys for the same 10-byte file
                // add 10 to the total, not 20.
                if (Fresh(entry) || !seen.insert(entry.sha256).second) continue;
                job.needed.push_back(entry);
                job.op->totalBytes_ += entry.size;
            }
        }
        // One failed fetch ends the whole job, even with others outstanding. Files that already
        // arrived stay cached, so a later download starts from them.
        if (!job.failure.empty()) return Fail(job, job.failure);
        // Counted afresh on each run and in whole entries: with 30, 50 and 20 bytes needed and the
        // first two cached, it is 80 of 100.
        int64_t downloaded = 0;
        bool all = true;
        for (const auto& entry : job.needed) {
            if (cached.count(entry.sha256)) {
                downloaded += entry.size;
                continue;
            }
            all = false;
            // Also brings back an entry a ClearCache took away meanwhile.
            if (!fetches.count(entry.sha256)) {
                fetches[entry.sha256] = Fetch{entry, nullptr};
                queue.push_back(entry.sha256);
            }
        }
        job.op->downloadedBytes_ = downloaded;
        // With nothing missing, the loop never clears all and the job succeeds on its first run.
        return all && Succeed(job);
    }

    bool AdvanceScene(Job& job) {
        auto& op = static_cast<SceneOperation&>(*job.op);
        if (!job.started) {
            job.started = true;
            if (!ready) return Fail(job, "not initialized");
            const auto found = Locate(job.name);
            if (found.empty()) return Fail(job, "no content under " + json_detail::Quote(job.name));
            // The address has two roles: it finds the content entries and it names the registered
            // scene, so both must exist.
            if (!SceneManager::Has(job.name))
                return Fail(job, "no scene registered as " + json_detail::Quote(job.name));
            // Hashed here, as this is what the scene is built on.
            for (const auto& entry : found) {
                // Used only for the check and then dropped; the scene load is given the name, not
                // the bytes.
                std::string bytes;
                if (!cached.count(entry.sha256))
                    return Fail(job, Named(entry) + "not downloaded; scene " +
                                         json_detail::Quote(job.name) + " needs it");
                if (std::string error = ReadChecked(entry, bytes); !error.empty())
                    return Fail(job,
                                error + "; scene " + json_detail::Quote(job.name) + " needs it");
            }
            op.load_ = SceneManager::LoadSceneAsync(job.name, op.activateOnLoad_);
            return false;
        }
        const AsyncOperation& load = *op.load_;
        // A load that is done with progress below 1 has given up, so isDone alone does not mean
        // success.
        if (load.isDone) {
            if (load.progress >= 1) return Succeed(job);
            return Fail(job, "scene " + json_detail::Quote(job.name) + " did not load");
        }
        // A load held back from activating cannot finish by itself, so 0.9 counts as success here.
        // The caller then uses ActivateAsync, and as the job has ended, the handle does not report
        // how the activation went.
        return !load.allowSceneActivation && load.progress >= 0.9f && Succeed(job);
    }

    bool AdvanceAssets(Job& job) {
        if (!job.started) {
            job.started = true;
            if (!ready) return Fail(job, "not initialized");
            const auto found = Locate(job.name);
            if (found.empty()) return Fail(job, "no content under " + json_detail::Quote(job.name));
            // Content that is not cached is not an error here: it is skipped with a log line, and
            // the job can succeed having delivered nothing.
            for (const auto& entry : found)
                if (cached.count(entry.sha256)) job.assets.push_back(entry);
            if (job.assets.size() < found.size())
                Log::Info("content: {} of {} under {} not downloaded; skipped",
                          found.size() - job.assets.size(), found.size(),
                          json_detail::Quote(job.name));
        }
        const uint64_t frame = Time::frameCount();
        // Update can run several times in a frame, once for each reply, so the budget is refilled
        // only when the frame number changes.
        if (frame != budgetFrame) {
            budgetFrame = frame;
            budgetLeft = kAssetBytesPerFrame;
        }
        while (job.next < job.assets.size()) {
            // Tested before an asset is taken, not against its size. With 3, 3 and 1 MiB waiting,
            // the first leaves 1 MiB, the second takes it to -2, and the third waits for the next
            // frame. An asset larger than the whole budget still gets its turn.
            if (budgetLeft <= 0) return false;
            // Checked before each asset, because the owner may be destroyed between frames or by
            // the previous callback.
            if (job.bound && !ObjectTable::Get().Lookup(job.owner))
                return Fail(job, "cancelled: the owner was destroyed");
            const ContentEntry& entry = job.assets[job.next++];
            // An empty file costs 1, so that a long run of them still uses up the budget.
            budgetLeft -= std::max<int64_t>(entry.size, 1);
            std::string bytes;
            if (std::string error = ReadChecked(entry, bytes); !error.empty()) {
                // The first is logged when the job fails.
                if (job.failure.empty())
                    job.failure = std::move(error);
                else
                    Log::Warning("content: {}", error);
                // One bad copy does not stop the rest; the job delivers what it can and fails at
                // the end with the first error.
                continue;
            }
            // Copies: the callback may release this operation or end the Content.
            AssetCallback onAsset = job.onAsset;
            const std::string key = entry.key;
            Sprites::SetEncoded(key, bytes);  // a picture in the content is drawn as itself
            try {
                if (onAsset) onAsset(key, bytes);
            } catch (const std::exception& e) {
                Log::Error("content asset callback threw: {}", e.what());
            } catch (...) {
                Log::Error("content asset callback threw");
            }
            // The callback released this operation or ended the Content. Its outcome is already
            // set, so false is returned rather than overwriting it through Succeed or Fail.
            if (closed || job.finished) return false;
        }
        if (!job.failure.empty()) return Fail(job, job.failure);
        return Succeed(job);
    }

    // Still the copy that matched: an unchanged stamp, or bytes that hash right again.
    bool Fresh(const ContentEntry& entry) {
        auto it = cached.find(entry.sha256);
        if (it == cached.end()) return false;
        // A vanished file gives no stamp, which never equals a stored one, so that case also goes
        // on to the full check.
        if (StampOf(PathOf(entry)) == it->second) return true;
        std::string bytes;
        // A good result renews the stamp, so a touched but intact file is hashed once and not on
        // each call.
        return ReadChecked(entry, bytes).empty();
    }

    // Bytes that no longer match the catalogue are deleted, so the next download replaces
    // them.
    std::string ReadChecked(const ContentEntry& entry, std::string& bytes) {
        // Returns an empty string when bytes holds the verified file, and otherwise the message to
        // report. The cached map is brought in line with what was found in each case.
        const std::string path = PathOf(entry);
        switch (ReadCopy(path, entry, bytes)) {
            case CopyState::Missing:
                cached.erase(entry.sha256);
                return Named(entry) + "cached copy missing";
            case CopyState::Damaged:
                ::unlink(path.c_str());
                cached.erase(entry.sha256);
                return Named(entry) + "cached copy damaged; removed";
            case CopyState::Good:
                if (auto stamp = StampOf(path)) cached[entry.sha256] = *stamp;
                break;
        }
        return {};
    }

    // Only an unfinished download job keeps a fetch alive; scene and asset jobs work from what is
    // already cached.
    bool Needs(const Job& job, const std::string& hash) const {
        return job.kind == Kind::Download && !job.finished &&
               std::any_of(job.needed.begin(), job.needed.end(),
                           [&](const ContentEntry& e) { return e.sha256 == hash; });
    }

    void StartFetches() {
        size_t inFlight = 0;
        for (const auto& [hash, fetch] : fetches)
            if (fetch.call) ++inFlight;
        while (inFlight < kMaxFetches && !queue.empty()) {
            const std::string hash = queue.front();
            queue.pop_front();
            auto it = fetches.find(hash);
            // The hash was pruned after it was queued, or it was pruned, queued again and already
            // started from its other place in the queue.
            if (it == fetches.end() || it->second.call) continue;
            const ContentEntry& entry = it->second.entry;
            HttpRequest request =
                HttpRequest::Get(IsAbsoluteUrl(entry.path) ? entry.path : baseUrl + entry.path);
            // A reply longer than the catalogue's size could not pass Verify, so there is no point
            // in holding more.
            request.maxBodyBytes = size_t(entry.size);
            // The callback carries the hash and a weak pointer, not a reference into fetches: by
            // the time the reply comes, the element may be pruned or the Content gone.
            it->second.call = Http::Get().SendGlobal(std::move(request),
                                                     [weak = Weak(), hash](const HttpCall& call) {
                                                         if (auto self = weak.lock())
                                                             self->OnFetched(hash, call);
                                                     });
            ++inFlight;
        }
    }

    // Stops downloads no running job waits for any more.
    void PruneFetches() {
        for (auto it = fetches.begin(); it != fetches.end();) {
            // Releasing one of two downloads that need the same hash leaves the fetch running for
            // the other.
            const bool wanted = std::any_of(
                jobs.begin(), jobs.end(), [&](const auto& job) { return Needs(*job, it->first); });
            if (wanted) {
                ++it;
                continue;
            }
            if (it->second.call) it->second.call->Cancel();
            it = fetches.erase(it);
        }
    }

    void OnFetched(const std::string& hash, const HttpCall& call) {
        auto it = fetches.find(hash);
        // The hash alone is not enough: it may have been pruned and requested again, and then a
        // reply from the old call must not be taken for the new one.
        if (it == fetches.end() || it->second.call.get() != &call) return;  // pruned
        const ContentEntry entry = std::move(it->second.entry);
        // Erased before the Update below, so this slot counts as free and the next queued hash can
        // start.
        fetches.erase(it);

        // Checked before anything is written, so bytes that do not match the catalogue never enter
        // the cache folder.
        std::string error = Verify(entry, call);
        if (error.empty())
            if (auto writeError = WritePrivateFile(cacheDir, entry.sha256, call.bodyText()))
                error = Named(entry) + "cannot write the cache: " + *writeError;
        std::optional<FileStamp> stamp;
        if (error.empty() && !(stamp = StampOf(PathOf(entry))))
            error = Named(entry) + "cannot read the cache back";
        if (error.empty()) {
            cached[entry.sha256] = *stamp;
        } else {
            // The error goes to every download waiting for this hash, keeping the first one each
            // job got. AdvanceDownload turns it into the job's result.
            for (auto& job : jobs)
                if (Needs(*job, hash) && job->failure.empty()) job->failure = error;
        }
        // Lets jobs that waited for this file end now instead of in the next network phase.
        Update();
    }

    static std::string Verify(const ContentEntry& entry, const HttpCall& call) {
        if (!call.completed()) return Named(entry) + call.error();
        if (call.status() != 200) return Named(entry) + "HTTP " + std::to_string(call.status());
        const std::string& body = call.bodyText();
        // The cheap size comparison comes first and gives a clearer message than a hash mismatch
        // would.
        if (int64_t(body.size()) != entry.size)
            return Named(entry) + std::to_string(body.size()) + " bytes, the catalogue says " +
                   std::to_string(entry.size);
        if (Sha256Hex(body) != entry.sha256)
            return Named(entry) + "bytes do not match the catalogue's SHA-256";
        return {};
    }

    void Release(const ContentHandle& handle) {
        for (auto& job : jobs) {
            // A job that has already ended keeps its status and error; for such a handle only
            // released_ changes.
            if (job->op != handle || job->finished) continue;
            job->finished = true;
            job->onAsset = nullptr;
            if (job->call) job->call->Cancel();
            // The operation ends as failed, which also lets an Await on it return, but Completed
            // is not fired.
            if (!handle->done_) {
                handle->done_ = true;
                handle->status_ = AsyncOperationStatus::Failed;
                handle->error_ = "released";
            }
        }
        handle->released_ = true;
        // Update is walking the jobs further up the stack; it erases the finished ones and prunes
        // the fetches itself.
        if (updating) return;
        std::erase_if(jobs, [](const auto& job) { return job->finished; });
        PruneFetches();
    }

    void Close() {
        // Set first, so that an Update reached while the calls below are being cancelled returns
        // at once.
        closed = true;
        // The engine may be gone, or another one may have taken its place, where this system id
        // would not be ours to remove.
        if (engine && Engine::Exists() && &Engine::Get() == engine) engine->RemoveSystem(system);
        for (auto& [hash, fetch] : fetches)
            if (fetch.call) fetch.call->Cancel();
        fetches.clear();
        queue.clear();
        for (auto& job : jobs) {
            if (job->call) job->call->Cancel();
            job->onAsset = nullptr;
            if (job->finished) continue;
            job->finished = true;
            // Callers may still hold these handles, so each one is ended and nobody polls it for
            // ever.
            if (!job->op->done_) {
                job->op->done_ = true;
                job->op->status_ = AsyncOperationStatus::Failed;
                job->op->error_ = "content ended";
            }
        }
        if (!updating) jobs.clear();
    }
};

Content::Content() : impl_(std::make_shared<Impl>()) {
    impl_->engine = &Engine::Get();
    // A weak pointer, so the registered system does not keep Impl alive after the Content is
    // destroyed.
    impl_->system = impl_->engine->AddSystem(Phase::Network, [weak = impl_->Weak()](double) {
        if (auto self = weak.lock()) self->Update();
    });
}

Content::~Content() {
    // When a handler destroys the Content, Update further up still owns a reference to Impl, so
    // Close has to leave it in a state the loop can finish with.
    impl_->Close();
}

// Trailing slashes are cut from the cache folder, as PathOf adds its own, but a lone "/" is kept.
// The settings stay on the job until the catalogue has been accepted.
ContentHandle Content::Initialize(std::string baseUrl, std::string cacheDir) {
    auto op = std::make_shared<ContentOperation>();
    while (cacheDir.size() > 1 && cacheDir.back() == '/') cacheDir.pop_back();
    Impl::Job& job = impl_->Add(Impl::Kind::Initialize, op, {});
    job.baseUrl = WithSlash(std::move(baseUrl));
    job.cacheDir = std::move(cacheDir);
    HttpRequest request = HttpRequest::Get(job.baseUrl + "catalog.json");
    request.maxBodyBytes = kMaxCatalogBytes;
    job.call = Http::Get().SendGlobal(std::move(request), [weak = impl_->Weak()](const HttpCall&) {
        if (auto self = weak.lock()) self->Update();
    });
    return op;
}

bool Content::IsReady() const {
    return impl_->ready;
}

const std::vector<ContentEntry>& Content::entries() const {
    return impl_->entries;
}

std::vector<ContentEntry> Content::Locate(const std::string& keyOrLabel) const {
    return impl_->Locate(keyOrLabel);
}

// More than a lookup: if the file's stamp has changed it is read and hashed on the spot, and a
// damaged copy is deleted.
bool Content::IsCached(const ContentEntry& entry) const {
    return impl_->Fresh(entry);
}

std::string Content::CachePath(const ContentEntry& entry) const {
    return impl_->PathOf(entry);
}

const std::string& Content::cacheDir() const {
    return impl_->cacheDir;
}

// Follows the same rule as a download job: fresh copies are left out and a shared hash counts
// once. An unknown key also gives 0, so 0 alone does not prove that the content exists.
int64_t Content::GetDownloadSize(const std::string& keyOrLabel) const {
    int64_t bytes = 0;
    std::unordered_set<std::string> seen;
    for (const auto& entry : impl_->Locate(keyOrLabel)) {
        if (!impl_->Fresh(entry) && seen.insert(entry.sha256).second) bytes += entry.size;
    }
    return bytes;
}

ContentHandle Content::DownloadDependencies(const std::string& keyOrLabel) {
    auto op = std::make_shared<ContentOperation>();
    impl_->Add(Impl::Kind::Download, op, keyOrLabel);
    return op;
}

SceneHandle Content::LoadSceneAsync(const std::string& address, bool activateOnLoad) {
    auto op = std::make_shared<SceneOperation>();
    // With false, the operation completes while the scene is still held back, and ActivateAsync
    // then lets it in.
    op->activateOnLoad_ = activateOnLoad;
    impl_->Add(Impl::Kind::Scene, op, address);
    return op;
}

ContentHandle Content::LoadAssetsAsync(const std::string& label, const Object* owner,
                                       AssetCallback onAsset) {
    auto op = std::make_shared<ContentOperation>();
    Impl::Job& job = impl_->Add(Impl::Kind::Assets, op, label);
    job.bound = true;
    job.owner = owner ? owner->id() : ObjectId{};
    job.onAsset = std::move(onAsset);
    return op;
}

// Leaves the job unbound, so no owner's end cancels it; it runs until it is finished, released or
// the Content ends.
ContentHandle Content::LoadAssetsAsyncGlobal(const std::string& label, AssetCallback onAsset) {
    auto op = std::make_shared<ContentOperation>();
    Impl::Job& job = impl_->Add(Impl::Kind::Assets, op, label);
    job.onAsset = std::move(onAsset);
    return op;
}

void Content::Release(const ContentHandle& handle) {
    if (handle) impl_->Release(handle);
}

bool Content::ClearCache() {
    bool ok = true;
    // Empty until an Initialize has succeeded; no folder is opened then and the result is true.
    const std::string& dir = impl_->cacheDir;
    if (DIR* folder = dir.empty() ? nullptr : ::opendir(dir.c_str())) {
        while (dirent* item = ::readdir(folder)) {
            const std::string_view name = item->d_name;
            // Only what this cache wrote: the folder may have been pointed somewhere shared.
            if (!IsHexHash(name) && !name.starts_with(kPrivateTempPrefix)) continue;
            // A file that is already gone is what was wanted, so ENOENT is no failure. Others are
            // still tried after an error.
            if (::unlinkat(::dirfd(folder), item->d_name, 0) != 0 && errno != ENOENT) ok = false;
        }
        ::closedir(folder);
    }
    // Forgotten even where a delete failed, so later downloads fetch those files again. Download
    // jobs still running notice the loss and queue their entries once more.
    impl_->cached.clear();
    return ok;
}

ParseResult<ContentCatalog> Content::ParseCatalog(std::string_view text) {
    // The frame must be right; a bad entry is left out, so one slip in the server's list does
    // not make every other piece of content unreachable.
    auto json = ParseJson(text);
    if (!json) return {std::nullopt, json.error};
    if (!json->is_object()) return {std::nullopt, "expected an object"};
    const auto list = json->find("entries");
    ContentCatalog catalog;
    // A missing or null list is a valid, empty catalogue; a list of any other type is an error.
    if (list == json->end() || list->is_null()) return {std::move(catalog), {}};
    if (!list->is_array()) return {std::nullopt, "entries: expected array"};
    auto skip = [](size_t index, const std::string& message) {
        Log::Warning("content: catalogue entries[{}] left out: {}", index, message);
    };
    std::unordered_set<std::string> keys;
    std::unordered_map<std::string, int64_t> sizes;
    for (size_t i = 0; i < list->size(); ++i) {
        auto read = FromJson<ContentEntry>((*list)[i]);
        if (!read) {
            skip(i, read.error);
            continue;
        }
        ContentEntry& entry = *read.value;
        // Upper-case digits are accepted but stored in lower case, so one hash always leads to one
        // file name and compares equal to Sha256Hex.
        std::transform(entry.sha256.begin(), entry.sha256.end(), entry.sha256.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (entry.key.empty()) {
            skip(i, "key: missing");
            continue;
        }
        if (keys.contains(entry.key)) {
            skip(i, "key: " + json_detail::Quote(entry.key) + " listed twice");
            continue;
        }
        if (!IsHexHash(entry.sha256)) {
            skip(i, "sha256: expected 64 hex digits");
            continue;
        }
        if (entry.size < 0 || entry.size > kMaxEntryBytes) {
            skip(i, "size: " + std::to_string(entry.size) + " is out of range");
            continue;
        }
        // Both entries would share one cache file.
        if (auto it = sizes.find(entry.sha256); it != sizes.end() && it->second != entry.size) {
            skip(i, "size: differs from another entry with the same sha256");
            continue;
        }
        // Without a path, the file is expected under its hash, relative to the base URL.
        if (entry.path.empty()) entry.path = entry.sha256;
        if (entry.path.find("://") != std::string::npos && !IsAbsoluteUrl(entry.path)) {
            skip(i, "path: only http and https URLs");
            continue;
        }
        // With empty labels and keys both ruled out, looking up an empty string matches nothing.
        std::erase_if(entry.labels, [](const std::string& label) { return label.empty(); });
        // Recorded only once the entry has passed every check, so a rejected one does not block a
        // later, correct entry with the same key.
        keys.insert(entry.key);
        sizes.emplace(entry.sha256, entry.size);
        catalog.entries.push_back(std::move(entry));
    }
    return {std::move(catalog), {}};
}

Task<bool> Content::Await(ContentHandle op) {
    while (op && !op->isDone()) co_await NextFrame();
    // A null handle gives false without waiting, and so does an operation that was released or
    // failed. The handle is taken by value, which keeps the operation alive between frames.
    co_return op && op->Status() == AsyncOperationStatus::Succeeded;
}

}  // namespace engine
