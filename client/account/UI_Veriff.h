#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace client {

// The identity verification screen: a form, three camera photos uploaded to the outside
// verification service, and the result. The service is spoken to directly (UI_VeriffService.cpp),
// never through the game server's request layer; the game server reports the outcome
// through the stored verification status.
class UI_Veriff : public engine::Behaviour {
  public:
    static constexpr int kPhotoMaxSize = 1024;

    engine::Ref<engine::GameObject> container_1, container_2, container_3;
    engine::Ref<engine::InputField> firstNameInp, lastNameInp, documentIDInp;
    engine::Ref<engine::Dropdown> IdTypeSelectionDrop, CountryDrop, yearDropDown, monthDropDown,
        dayDropDown;
    engine::Ref<engine::Button> faceImageButton, frontImageButton, backImageButton, submitButton;
    // Settings, none built in: the API key, the shared secret of the signature, the session
    // endpoint (ending in "/") and the callback address sent with each new session.
    std::string publicKey, privateKey, baseURL, callbackURL;
    std::string sessionId;
    std::vector<std::string> countryNameList{"United States"};
    std::vector<std::string> countryCodeList{"US"};
    std::vector<std::string> documentTypeList{"PASSPORT", "ID_CARD", "DRIVERS_LICENSE",
                                              "RESIDENCE_PERMIT"};
    std::vector<std::string> dayList, monthList, yearList;
    bool faceImage = false, frontImage = false, backImage = false;
    // The camera's files this screen was handed; none outlives the screen.
    std::vector<std::string> captures;
    std::string selectedPhotoFrame;
    engine::Ref<engine::Image> showImage;
    engine::Ref<engine::Canvas> camRef;

    // Buttons.
    void OnNextButtonClick();
    void CameraOpenForFace(engine::Image* image) { CameraOpenHandler(image, "face"); }
    void CameraOpenForFront(engine::Image* image) { CameraOpenHandler(image, "document-front"); }
    void CameraOpenForBack(engine::Image* image) { CameraOpenHandler(image, "document-back"); }
    void OnSubmitButtonClick();
    void OnOKButtonClick();
    void OnDestroyCloneObj();

    void SetInitialUI();
    // The first failed check's message, or "".
    std::string CheckValidationMessage() const;
    bool CheckValidation();
    void CameraOpenHandler(engine::Image* image, std::string photoSelectionPosition);

    // The service client. Each returns at once; its routine ends with the screen.
    void CallTOOtherMethodAsync(std::string _firstName, std::string _lastName,
                                std::string _dateOfBirth, std::string _IDNumber,
                                std::string _country, std::string _docType);
    void CallTOUploadMedia(std::string sessionId, std::string _imgData, std::string photoFace,
                           std::string capturedFile = {});
    void SetPatchData(std::string sessionId, std::string requestStatus);
    void GetPersonData(std::string sessionId);
    void GetWatchList(std::string sessionId);
    void GetAttemptList(std::string sessionId);
    void GetDecision(std::string sessionId);
    void CallTODelete(std::string sessionId);
    static std::string GetSignature(const std::string& api_private_key,
                                    const std::string& payloadAsString);
    // Now in UTC with seven fractional digits: 2024-05-01T12:34:56.1234560Z.
    static std::string Timestamp();
    // "OK", "Created", "BadRequest", ... for a status code; the number for an unknown one.
    static std::string StatusCodeName(int64_t status);

    // The file dialog of another build; this one opens none.
    void FileOpenFailedEventHandler(const std::string&) { ClearFileDialog(); }
    void FilePopupWasClosedEventHandler() { ClearFileDialog(); }
    void LoadFileUsingWebGLFileBrowser() {}
    void unsubscribeEvent() {}

    // The steps: "form", "photos", or the result's "VerifiedContainer", "InProgressContainer"
    // or "ExpiredContainer".
    void ShowForm();
    void ShowPhotos();
    void ShowResult(const std::string& child);
    // The service's id of the session now open; a new one clears the photo flags and dims
    // submit, so no submit goes out for photos sent to an earlier session.
    void NewSession(const std::string& id);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ClearFileDialog() {
        selectedPhotoFrame.clear();
        showImage = {};
    }
    void OnPhotoTaken(engine::Ref<engine::Image> image, std::string context, std::string path);
    void OnUploaded(const std::string& uploadSession, const std::string& context);
    // Removes a captured photo of the cache; a file elsewhere is never touched.
    static void DeleteCapture(const std::string& path);
    void DimSubmit();
    bool Configured(const char* operation, bool needsCallback = false) const;
    engine::HttpRequest ServiceRequest(engine::HttpMethod method, const std::string& url,
                                       const std::string& body, bool sign,
                                       const std::string& signed_) const;

    engine::Routine Opening();
    engine::Routine CheckResponseMultipleTime();
    engine::Routine CreateSession(std::string body);
    engine::Routine UploadMedia(std::string session, std::string body, std::string context,
                                std::string capturedFile);
    engine::Routine Patch(std::string session, std::string body, std::string requestStatus);
    engine::Routine Read(std::string operation, std::string session, std::string suffix,
                         engine::HttpMethod method);
};

// The verification screen's template, "CommonScreens/UI_VeriffCanvas".
void RegisterVeriffCanvas();

}  // namespace client
