#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the device says about the app's access to its camera or photo gallery.
enum class PhotoPermission { Denied, Granted, ShouldAsk };

// "Denied", "Granted", "ShouldAsk".
std::string_view PhotoPermissionName(PhotoPermission permission);

// The path of the picture taken or picked; empty when the player cancelled.
using PhotoDone = std::function<void(const std::string& path)>;

struct PhotoRequest {
    int maxSize = -1;  // pixels per side; -1: as taken
    std::string title = {};
    std::string mime = "image/*";
};

// A camera or a gallery picker. Open answers on a later frame, never inside the call, and
// returns the permission state; when it is Denied nothing opens and done never runs.
class PhotoSource {
  public:
    virtual ~PhotoSource() = default;
    virtual PhotoPermission Permission() = 0;
    virtual PhotoPermission Open(const PhotoRequest& request, PhotoDone done) = 0;
};

// The desktop camera: access as the cameraPermission setting says ("denied", else granted);
// each capture writes a fresh JPEG into the temporary cache folder, a copy of the
// cameraPicture file or, unset, a generated test frame.
class DesktopCamera final : public PhotoSource {
  public:
    PhotoPermission Permission() override;
    PhotoPermission Open(const PhotoRequest& request, PhotoDone done) override;
};

// The desktop gallery: access as galleryPermission says; a pick answers the file named by
// the galleryPicture setting, or cancels when it is unset.
class DesktopGallery final : public PhotoSource {
  public:
    PhotoPermission Permission() override;
    PhotoPermission Open(const PhotoRequest& request, PhotoDone done) override;
};

// Test hook: while alive, the camera or the gallery is this fake; Answer() reports back.
class ScriptedPhotoSource final : public PhotoSource {
  public:
    enum class Kind { Camera, Gallery };
    explicit ScriptedPhotoSource(Kind kind);
    ~ScriptedPhotoSource() override;
    ScriptedPhotoSource(const ScriptedPhotoSource&) = delete;
    ScriptedPhotoSource& operator=(const ScriptedPhotoSource&) = delete;

    PhotoPermission permission = PhotoPermission::Granted;

    PhotoPermission Permission() override { return permission; }
    PhotoPermission Open(const PhotoRequest& request, PhotoDone done) override;
    const std::vector<PhotoRequest>& requests() const { return requests_; }
    size_t pending() const { return pending_.size(); }
    // Answers the oldest open request; an empty path is a cancel.
    void Answer(const std::string& path);

  private:
    Kind kind_;
    PhotoSource* previous_ = nullptr;
    std::vector<PhotoRequest> requests_;
    std::vector<PhotoDone> pending_;
};

// The device's camera and gallery.
struct Camera {
    static PhotoPermission CheckPermission() { return current()->Permission(); }
    // One still picture, saved as JPEG, at most maxSize pixels per side.
    static PhotoPermission TakePicture(PhotoDone done, int maxSize = -1);
    // Deletes every capture left in the cache folder (a run that ended with a photo in use);
    // the number deleted.
    static int SweepCaptures();
    static PhotoSource* current();
    static void SetCurrent(PhotoSource* source);  // nullptr: the desktop stand-in
};

struct Gallery {
    static PhotoPermission CheckPermission() { return current()->Permission(); }
    static PhotoPermission GetImageFromGallery(PhotoDone done, std::string title = {},
                                               std::string mime = "image/*");
    static PhotoSource* current();
    static void SetCurrent(PhotoSource* source);
};

}  // namespace engine
