/*
 * Carries one attachment from the gallery pick to its removal. PickImage gives the gallery a
 * callback into OnPicked, which writes the cached copy, fills imagePath and starts the upload;
 * TryToGetResponse then posts that file. The steps share their data through members, so imagePath
 * has to be set before the coroutine runs. RecallAPI posts the same cached file again without a
 * new pick. Cancelling empties the stored answer and then asks the server to delete the file by
 * its id.
 */
#include "client/account/UploadImageView.h"

#include "client/account/PictureStep.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Photos.h"
#include "engine/PrivateFiles.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"

namespace client {

void UploadImageView::Awake() {
    // A screen opened later does not take the place of one whose picture may be pending.
    if (!instance) instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void UploadImageView::OnDestroy() {
    // Only the view that holds the slot clears it, so closing one screen does not unset another
    // that took the slot in PickImage.
    if (instance.get() == this) instance = {};
}

std::string UploadImageView::CachedName(const std::string& pickedPath) {
    // The name depends on the format alone, so picks of one format share one path. OnPicked passes
    // the result of the same GalleryFormat call to Prepare, which keeps the extension in step with
    // the format asked for.
    return PictureStep::GalleryFormat(pickedPath) == PictureFormat::PNG ? "Pickedimage.png"
                                                                        : "Pickedimage.jpg";
}

void UploadImageView::AddActionType(const std::string& str) {
    // Kept globally, not per view, and read only when TryToGetResponse posts, so it must be set
    // before the upload starts.
    GlobalData::_imageActionType = str;
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
}

void UploadImageView::PickImage(int maxSize) {
    // Several screens have an attach button: the one picked with shows the pending picture.
    engine::Singleton::Replace(instance, this);
    if (engine::Gallery::CheckPermission() == engine::PhotoPermission::Denied) {
        ShowDialog(ConstantMessages::TitleAlertMsg, "Please allow access to the gallery");
        return;
    }
    // The answer comes through the callback, by which time this screen may be gone; the Ref is
    // tested so that a destroyed view is skipped.
    const auto permission = engine::Gallery::GetImageFromGallery(
        [self = engine::Ref<UploadImageView>(this), maxSize](const std::string& path) {
            if (self) self->OnPicked(path, maxSize);
        },
        "", "image/*");
    engine::Log::Debug("Permission result: " +
                       std::string(engine::PhotoPermissionName(permission)));
}

void UploadImageView::OnPicked(const std::string& path, int maxSize) {
    engine::Log::Debug("Out " + path);
    if (path.empty()) {
        // A cancelled pick leaves nothing for the next message to carry.
        if (Classes::instance) Classes::instance->uploadImageModuleRes = {};
        return;
    }
    engine::Log::Debug("In " + path);
    const PictureFormat format = PictureStep::GalleryFormat(path);
    auto picture = PictureStep::Prepare(path, maxSize, format);
    if (!picture) return;
    const std::string cache = engine::Application::temporaryCachePath();
    const std::string name = CachedName(path);
    // An optional holding text means failure. An empty cache path becomes an error before a folder
    // is made, and the write runs only if the folder step reported none.
    auto error = cache.empty() ? std::optional<std::string>("no cache folder")
                               : engine::MakePrivateFolder(cache);
    if (!error)
        error = engine::WritePrivateFile(
            cache, name,
            std::string_view(reinterpret_cast<const char*>(picture->bytes.data()),
                             picture->bytes.size()));
    if (error) {
        engine::Log::Warning("attachment: the picture could not be cached: " + *error);
        return;
    }
    // Assigned only once the write has reported no error. With the cache folder /tmp/c and a PNG
    // pick it becomes /tmp/c/Pickedimage.png.
    imagePath = cache + "/" + name;
    format_ = PictureStep::FormatName(format);
    // TryToGetResponse later shows this sprite name as the uploaded file's name.
    if (selectionImage) selectionImage->sprite = picture->name;
    uploadedImage = picture->texture;
    On_BtnUploadImageView();
}

void UploadImageView::On_BtnUploadImageView() {
    // Tested before the overlay goes up, since it is the upload coroutine that takes it down.
    if (imagePath.empty()) return;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

void UploadImageView::RecallAPI() {
    StartRoutine(TryToGetResponse());
}

engine::Routine UploadImageView::TryToGetResponse() {
    // Must equal the name given to RegisterRecall in Awake, which leads back to this coroutine.
    recallMethodName = "RecallAPI";
    // No error record: a failure goes by its status alone.
    auto step = MessageHandler({}, [this](int64_t code) { RetryOrShowFixedDialog(code); });
    auto res = co_await WebRequest::PostTexture<UploadImageModule::Response>(
        WebApiUrls::UploadImageResponseURL, imagePath, GlobalData::_imageActionType,
        [step](const std::string& msg, bool ok, const WebExchange* www) {
            // The overlay goes down first, so whatever step shows comes up after it has gone.
            ApiLoader::OnApiLoaderActive(false, 0, 1);
            step(msg, ok, www);
        });
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (!isResponseSuccess || !res) co_return;
    // Cleared once used, so this success cannot be taken for that of a later request.
    isResponseSuccess = false;
    count = 0;
    if (Classes::instance) Classes::instance->uploadImageModuleRes = *res;
    if (selectionImage) selectionImage->gameObject()->SetActive(true);
    if (txt_uploadedFileName) {
        txt_uploadedFileName->SetText(
            engine::RichText::Escape(selectionImage ? selectionImage->sprite : std::string()));
        if (uploadeImageObj) uploadeImageObj->SetActive(true);
    }
    engine::Transcript::Emit("attachment uploaded", {{"id", res->id}, {"format", format_}});
}

void UploadImageView::On_BtnCancelAttachementClicked() {
    if (uploadeImageObj) uploadeImageObj->SetActive(false);
    if (txt_uploadedFileName) txt_uploadedFileName->SetText("");
    if (!Classes::instance) return;
    // Emptied with the row, so no later message carries the deleted file.
    const std::string id = Classes::instance->uploadImageModuleRes.id;
    Classes::instance->uploadImageModuleRes = {};
    // With an empty id there is no stored upload to delete, and only the row is cleared.
    if (!id.empty()) SendRemoval(id);
}

void UploadImageView::SendRemoval(const std::string& id) {
    // Escaped because the id becomes one path segment of the address.
    const std::string url = WebApiUrls::UploadImageResponseURL + "/" + WebRequest::EscapeURL(id);
    // The bearer token goes to the game server only.
    if (WebApiUrls::BaseURL.empty() || !url.starts_with(WebApiUrls::BaseURL)) {
        engine::Log::Warning("attachment: no removal outside the game server");
        return;
    }
    engine::Transcript::Emit("attachment removed", {{"id", id}});
    // Its answer is not read, and it outlives the view.
    engine::Http::Get().SendGlobal(
        engine::HttpRequest::Delete(url, {{"Content-Type", "application/json"},
                                          {"Authorization", "Bearer " + WebRequest::accessToken}}),
        {});
}

}  // namespace client
