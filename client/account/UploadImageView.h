#pragma once

#include <memory>
#include <string>

#include "client/core/ApiView.h"
#include "engine/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client {

// The picture attachment of chat messages and support tickets: a gallery pick, cached,
// uploaded to the file store; the answer waits in Classes::uploadImageModuleRes until the
// next message or ticket takes it.
class UploadImageView : public ApiView {
  public:
    // The first alive, or the one picked with last: whose picture is pending.
    static inline engine::Ref<UploadImageView> instance;

    std::string imagePath;  // the cached copy of the picked picture
    engine::Ref<engine::Image> selectionImage;
    engine::Ref<engine::Text> txt_uploadedFileName;
    engine::Ref<engine::GameObject> uploadeImageObj;   // the row with the name and cancel button
    std::shared_ptr<engine::Texture2D> uploadedImage;  // for the full-size view

    void AddActionType(const std::string& str);
    void PickImage(int maxSize);
    void On_BtnUploadImageView();
    void On_BtnCancelAttachementClicked();
    void RecallAPI();

    // The cached copy's name for a picked path: "Pickedimage.png" or "Pickedimage.jpg".
    static std::string CachedName(const std::string& pickedPath);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnPicked(const std::string& path, int maxSize);
    engine::Routine TryToGetResponse();
    void SendRemoval(const std::string& id);
    std::string format_;  // of the cached copy, for the transcript
};

}  // namespace client
