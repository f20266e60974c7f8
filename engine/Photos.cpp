#include "engine/Photos.h"

#include <atomic>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"
#include "engine/Settings.h"
#include "engine/Texture.h"
#include "engine/Tween.h"

namespace engine {

namespace {

// Returns a reference to the slot itself, so callers both read and assign through it. The slot
// does not own the source.
PhotoSource*& CurrentCamera() {
    static PhotoSource* source = nullptr;
    return source;
}

PhotoSource*& CurrentGallery() {
    static PhotoSource* source = nullptr;
    return source;
}

// Only the exact value "denied" refuses access. An unset key grants it silently, and an unknown
// value grants it with a warning.
PhotoPermission PermissionSetting(const char* key) {
    const std::string value = Settings::Global().GetString(key);
    if (value == "denied") return PhotoPermission::Denied;
    if (!value.empty() && value != "granted")
        Log::Warning(std::string(key) + ": expected granted or denied, got " + value);
    return PhotoPermission::Granted;
}

// Answers on the next frame: a device never answers inside the call that opened it.
void AnswerLater(PhotoDone done, std::string path) {
    Tween::DelayedCallGlobal(0, [done = std::move(done), path = std::move(path)] {
        if (done) done(path);
    });
}

// A test card: colour bars over a grey ramp.
Texture2D TestFrame() {
    Texture2D frame;
    frame.width = 640;
    frame.height = 480;
    frame.rgba.resize(size_t(frame.width) * size_t(frame.height) * 4);
    static constexpr uint8_t kBars[7][3] = {{192, 192, 192}, {192, 192, 0}, {0, 192, 192},
                                            {0, 192, 0},     {192, 0, 192}, {192, 0, 0},
                                            {0, 0, 192}};
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            uint8_t* p = &frame.rgba[(size_t(y) * frame.width + x) * 4];
            // The top three quarters, rows 0 to 359, hold the bars; rows 360 to 479 hold the ramp.
            if (y < frame.height * 3 / 4) {
                // Integer division maps the width onto indices 0 to 6: x = 91 gives 637 / 640 = 0,
                // x = 92 gives 644 / 640 = 1, and x = 639 gives 6.
                const auto& bar = kBars[x * 7 / frame.width];
                p[0] = bar[0], p[1] = bar[1], p[2] = bar[2];
            } else {
                // Dividing by width - 1 lets the last column reach full white: 639 * 255 / 639 =
                // 255.
                p[0] = p[1] = p[2] = uint8_t(x * 255 / (frame.width - 1));
            }
            p[3] = 255;
        }
    return frame;
}

// Capture builds its file names from this prefix and suffix and SweepCaptures recognises them by
// the same pair, so a change here leaves files with the old names behind.
constexpr std::string_view kCapturePrefix = "capture-";
constexpr std::string_view kCaptureSuffix = ".jpg";

// The captured picture written into the cache; "" (with a log line) when none could be.
std::string Capture(int maxSize) {
    const std::string cache = Application::temporaryCachePath();
    if (cache.empty()) {
        Log::Warning("camera: no data folder for the capture");
        return {};
    }
    std::shared_ptr<Texture2D> picture;
    if (std::string source = Settings::Global().GetString("cameraPicture"); !source.empty()) {
        picture = Texture2D::Load(source, maxSize);
        if (!picture) {
            Log::Warning("camera: cameraPicture is not a readable picture");
            return {};
        }
    } else {
        picture = TestFrame().ScaledToFit(maxSize);
    }
    // The counter keeps two captures within one millisecond apart; the clock keeps names from
    // separate runs apart, as the counter restarts at 1.
    static std::atomic<int> serial{0};
    const std::string name = std::string(kCapturePrefix) + std::to_string(Clock::NowUtcMs()) + "-" +
                             std::to_string(++serial) + std::string(kCaptureSuffix);
    // A null picture becomes empty bytes, so a failed scaling and a failed encoding share one
    // error below, and the folder is made only once there is something to write.
    const auto jpeg = picture ? picture->EncodeToJPG(90) : std::vector<uint8_t>{};
    auto error = jpeg.empty() ? std::optional<std::string>("the picture could not be encoded")
                              : MakePrivateFolder(cache);
    if (!error)
        error = WritePrivateFile(
            cache, name, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
    if (error) {
        Log::Warning("camera: " + *error);
        return {};
    }
    return cache + "/" + name;
}

}  // namespace

std::string_view PhotoPermissionName(PhotoPermission permission) {
    switch (permission) {
        case PhotoPermission::Denied:
            return "Denied";
        case PhotoPermission::Granted:
            return "Granted";
        case PhotoPermission::ShouldAsk:
            return "ShouldAsk";
    }
    // Reached only by a value outside the enumerators, which reads as no access.
    return "Denied";
}

PhotoPermission DesktopCamera::Permission() {
    return PermissionSetting("cameraPermission");
}

PhotoPermission DesktopCamera::Open(const PhotoRequest& request, PhotoDone done) {
    const PhotoPermission permission = Permission();
    if (permission == PhotoPermission::Denied) return permission;
    // The capture is made and written during this call; only the answer waits. If it fails, done
    // gets an empty path, the same as a cancel, and the permission returned is still the granted
    // one.
    AnswerLater(std::move(done), Capture(request.maxSize));
    return permission;
}

PhotoPermission DesktopGallery::Permission() {
    return PermissionSetting("galleryPermission");
}

PhotoPermission DesktopGallery::Open(const PhotoRequest&, PhotoDone done) {
    const PhotoPermission permission = Permission();
    if (permission == PhotoPermission::Denied) return permission;
    // The configured path is passed on without checking that the file exists, so done must cope
    // with one it cannot read.
    AnswerLater(std::move(done), Settings::Global().GetString("galleryPicture"));
    return permission;
}

// Installs this fake and remembers the source it displaced. Nested fakes of one kind must end in
// reverse order of creation, or a slot is left pointing at a destroyed one.
ScriptedPhotoSource::ScriptedPhotoSource(Kind kind) : kind_(kind) {
    PhotoSource*& slot = kind == Kind::Camera ? CurrentCamera() : CurrentGallery();
    previous_ = slot;
    slot = this;
}

ScriptedPhotoSource::~ScriptedPhotoSource() {
    (kind_ == Kind::Camera ? CurrentCamera() : CurrentGallery()) = previous_;
}

PhotoPermission ScriptedPhotoSource::Open(const PhotoRequest& request, PhotoDone done) {
    // ShouldAsk is queued like Granted; only Denied drops the request, and then it is not recorded
    // either.
    if (permission == PhotoPermission::Denied) return permission;
    requests_.push_back(request);
    pending_.push_back(std::move(done));
    return permission;
}

void ScriptedPhotoSource::Answer(const std::string& path) {
    if (pending_.empty()) return;
    // Taken out of the queue before it runs, so the callback may open another request or call
    // Answer again without meeting itself.
    PhotoDone done = std::move(pending_.front());
    pending_.erase(pending_.begin());
    if (done) done(path);
}

PhotoPermission Camera::TakePicture(PhotoDone done, int maxSize) {
    return current()->Open({.maxSize = maxSize, .mime = "image/jpeg"}, std::move(done));
}

// Matches by name alone and cannot tell which run made a file, so call it while no capture is in
// use.
int Camera::SweepCaptures() {
    const std::string cache = Application::temporaryCachePath();
    if (cache.empty()) return 0;
    namespace fs = std::filesystem;
    std::error_code error;
    int removed = 0;
    // A folder that is missing or cannot be read yields no entries, and an error midway ends the
    // sweep with the count so far.
    for (fs::directory_iterator it(cache, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kCapturePrefix) || !name.ends_with(kCaptureSuffix)) continue;
        // Kept apart from the loop's error so that one file that cannot be deleted is merely left
        // uncounted and the sweep goes on.
        std::error_code ignored;
        if (it->is_regular_file(ignored) && fs::remove(it->path(), ignored)) ++removed;
    }
    if (removed > 0) Log::Info("camera: deleted {} captures left by an earlier run", removed);
    return removed;
}

PhotoSource* Camera::current() {
    static DesktopCamera desktop;
    return CurrentCamera() ? CurrentCamera() : &desktop;
}

// The caller keeps ownership: the source must stay alive until the slot is changed again.
void Camera::SetCurrent(PhotoSource* source) {
    CurrentCamera() = source;
}

PhotoPermission Gallery::GetImageFromGallery(PhotoDone done, std::string title, std::string mime) {
    // Leaves maxSize at its default of -1, so a gallery request asks for no scaling.
    return current()->Open({.title = std::move(title), .mime = std::move(mime)}, std::move(done));
}

PhotoSource* Gallery::current() {
    static DesktopGallery desktop;
    return CurrentGallery() ? CurrentGallery() : &desktop;
}

void Gallery::SetCurrent(PhotoSource* source) {
    CurrentGallery() = source;
}

}  // namespace engine
