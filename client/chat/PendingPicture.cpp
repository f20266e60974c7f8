#include "client/chat/PendingPicture.h"

#include "client/account/UploadImageView.h"
#include "client/core/Classes.h"

namespace client {

std::optional<ChatAttachment> PendingUpload() {
    if (!Classes::instance) return std::nullopt;
    const UploadImageModule::Response& upload = Classes::instance->uploadImageModuleRes;
    if (upload.id.empty()) return std::nullopt;
    return ChatAttachment{upload.id, upload.name, upload.originalName, upload.contentType};
}

std::string PendingUploadSprite() {
    UploadImageView* view = UploadImageView::instance.get();
    return view && view->selectionImage ? view->selectionImage->sprite : std::string();
}

void DropPendingUpload() {
    if (Classes::instance) Classes::instance->uploadImageModuleRes = {};
    // The attachment row that showed it goes with it; the file now belongs to what was sent
    // (or to nothing), so no removal is asked.
    if (UploadImageView* view = UploadImageView::instance.get()) {
        if (view->uploadeImageObj) view->uploadeImageObj->SetActive(false);
        if (view->txt_uploadedFileName) view->txt_uploadedFileName->SetText("");
    }
}

}  // namespace client
