/*
 * Leads the player through an identity check in three containers, one shown at a time: the form,
 * the photos and the result. Opening picks the first one from the stored verification status; the
 * form then creates a session, each photo is uploaded to it, and submit patches it. sessionId ties
 * these steps together, since the three photo flags count for that session only and submit is
 * enabled once all are set. The routines re-check Classes::instance after each wait, because it
 * may be gone by then.
 */
#include "client/account/UI_Veriff.h"

#include <cstdio>

#include "client/account/CheckKycStatusView.h"
#include "client/account/PictureStep.h"
#include "client/core/AnimationManager.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Photos.h"
#include "engine/Settings.h"
#include "engine/Transcript.h"

namespace client {

namespace {

// A field that is not wired reads as empty, so validation treats it like one left blank.
std::string Text(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

int Index(const engine::Ref<engine::Dropdown>& drop) {
    return drop ? drop->value() : 0;
}

// The sign is tested before the cast, as a negative index would turn into a huge size_t. Outside
// the list the result is an empty string.
std::string Entry(const std::vector<std::string>& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : std::string();
}

// "01" .. "NN" after the placeholder.
std::vector<std::string> Numbered(const char* placeholder, int last) {
    // The placeholder takes index 0, so an entry's index equals its number: in the day list index
    // 5 is "05". Validation relies on index 0 meaning that nothing was chosen.
    std::vector<std::string> list{placeholder};
    for (int i = 1; i <= last; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d", i);
        list.emplace_back(text);
    }
    return list;
}

// Old entries are cleared first, so filling a dropdown again does not append to them.
void Fill(const engine::Ref<engine::Dropdown>& drop, const std::vector<std::string>& list) {
    if (!drop) return;
    drop->ClearOptions();
    drop->AddOptions(list);
    drop->RefreshShownValue();
}

// Whether a status answer is stored at all: the screen's OK and an unknown code clear it.
bool StatusStored(const CheckKycStatusModule::Response& status) {
    return !status.code.empty() || !status.sessionId.empty() || status.createdAt != 0;
}

const char* StepName(const std::string& child) {
    if (child == "VerifiedContainer") return "verified";
    if (child == "InProgressContainer") return "in-progress";
    return "expired";
}

}  // namespace

void UI_Veriff::Awake() {
    const engine::Settings& settings = engine::Settings::Global();
    // A value already set on the component wins; the setting only fills an empty one.
    if (publicKey.empty()) publicKey = settings.GetString("kycPublicKey");
    if (privateKey.empty()) privateKey = settings.GetString("kycPrivateKey");
    if (baseURL.empty()) baseURL = settings.GetString("kycBaseUrl");
    if (callbackURL.empty()) callbackURL = settings.GetString("kycCallbackUrl");
    DimSubmit();
}

void UI_Veriff::OnEnable() {
    // Nothing projects in this build; the screen's canvas stands for the main camera.
    if (!camRef) camRef = gameObject()->GetComponentInParent<engine::Canvas>();
    AnimationManager::OpenPopup(gameObject(), true);
}

void UI_Veriff::Start() {
    StartRoutine(Opening());
}

engine::Routine UI_Veriff::Opening() {
    if (!Classes::instance) co_return;
    {
        // The block ends this reference before the wait below, during which the instance may go
        // away. Either the profile's flag or the code "9001" is enough for the verified result,
        // and the dropdowns are then not filled at all.
        const Classes& store = *Classes::instance;
        if (store.playerProfRes.player.kycVerified ||
            store.checkKycStatusModuleRes.code == "9001") {
            ShowResult("VerifiedContainer");
            co_return;
        }
    }
    SetInitialUI();
    co_await engine::EndOfFrame();
    if (!Classes::instance) co_return;
    // Taken as a copy, because the branches below clear the stored status or ask for a new one
    // while its values are still being compared.
    const CheckKycStatusModule::Response status = Classes::instance->checkKycStatusModuleRes;
    // Must come before the branches: photos taken after ShowPhotos are uploaded to the id set
    // here.
    NewSession(status.sessionId);
    if (status.sessionId.empty()) {
        ShowForm();
    } else if (status.code == "7001") {
        ShowPhotos();
    } else if (status.code == "7002") {
        ShowResult("InProgressContainer");
        if (CheckKycStatusView::instance) CheckKycStatusView::instance->GetKycStatus(false);
        StartRoutine(CheckResponseMultipleTime());
    } else if (status.code == "9102" || status.code == "9104") {
        ShowResult("ExpiredContainer");
    } else {
        ShowForm();
        Classes::instance->checkKycStatusModuleRes = {};
    }
}

// Looks at the stored status every three seconds. It keeps waiting while an answer is stored
// without a code, and ends when the instance is gone, the status has been cleared or a code is
// there. Only a verified outcome changes the screen; another code ends the wait and leaves the
// containers as they are.
engine::Routine UI_Veriff::CheckResponseMultipleTime() {
    for (;;) {
        co_await engine::WaitSeconds(3);
        if (!Classes::instance) co_return;
        const Classes& store = *Classes::instance;
        if (!StatusStored(store.checkKycStatusModuleRes)) co_return;
        if (store.checkKycStatusModuleRes.code.empty()) continue;
        if (store.playerProfRes.player.kycVerified || store.checkKycStatusModuleRes.code == "9001")
            ShowResult("VerifiedContainer");
        co_return;
    }
}

void UI_Veriff::SetInitialUI() {
    dayList = Numbered("DD", 31);
    monthList = Numbered("MM", 12);
    yearList = {"YYYY"};
    const int year = engine::Clock::NowLocal().year;
    // In 2024 this runs from 1924 to 2005, which is 82 years after the placeholder, with 1924 at
    // index 1.
    for (int y = year - 100; y <= year - 19; ++y) yearList.push_back(std::to_string(y));
    // The lists must be complete before this point. OnNextButtonClick later looks the selected
    // index up in the same lists, so a list and its dropdown have to keep the same order.
    Fill(dayDropDown, dayList);
    Fill(monthDropDown, monthList);
    Fill(yearDropDown, yearList);
    Fill(CountryDrop, countryNameList);
    Fill(IdTypeSelectionDrop, documentTypeList);
}

// Stops at the first failure, so the player sees one message at a time. Country and document type
// are not checked: their lists have no placeholder, and index 0 is already a real choice.
std::string UI_Veriff::CheckValidationMessage() const {
    const std::string document = Text(documentIDInp);
    if (Text(firstNameInp).empty()) return "First name should not be empty";
    if (Text(lastNameInp).empty()) return "Last name should not be empty";
    if (Index(yearDropDown) == 0) return "You must select Birth year";
    if (Index(monthDropDown) == 0) return "You must select Birth month";
    if (Index(dayDropDown) == 0) return "You must select Birth date";
    if (document.empty()) return "Document ID should not be empty";
    // Lengths 6 and 9 pass, 5 and 10 fail; an empty text was already caught above with its own
    // message.
    if (document.size() < 6 || document.size() > 9)
        return "Document number has to be between 6 and 9 characters";
    return {};
}

bool UI_Veriff::CheckValidation() {
    const std::string message = CheckValidationMessage();
    if (message.empty()) return true;
    CommonUIDialogBox::OnDialogBoxGenerated(ConstantMessages::TitleAlertMsg, message, {}, false,
                                            "OK");
    return false;
}

void UI_Veriff::OnNextButtonClick() {
    if (!CheckValidation()) return;
    // The entries are already zero-padded, so 1990 with month index 3 and day index 7 becomes
    // "1990-03-07".
    const std::string dateOfBirth = Entry(yearList, Index(yearDropDown)) + "-" +
                                    Entry(monthList, Index(monthDropDown)) + "-" +
                                    Entry(dayList, Index(dayDropDown));
    CallTOOtherMethodAsync(Text(firstNameInp), Text(lastNameInp), dateOfBirth, Text(documentIDInp),
                           Entry(countryCodeList, Index(CountryDrop)),
                           Entry(documentTypeList, Index(IdTypeSelectionDrop)));
}

// The callback may run long after this method returns, so it holds references that can be tested
// instead of bare pointers. The position text travels with the photo to the service and back to
// OnUploaded, where it decides which flag is set.
void UI_Veriff::CameraOpenHandler(engine::Image* image, std::string photoSelectionPosition) {
    const auto permission = engine::Camera::TakePicture(
        [self = engine::Ref<UI_Veriff>(this), display = engine::Ref<engine::Image>(image),
         context = photoSelectionPosition](const std::string& path) {
            // A photo that arrives after the screen closed has no use.
            if (self)
                self->OnPhotoTaken(display, context, path);
            else
                DeleteCapture(path);
        },
        kPhotoMaxSize);
    engine::Log::Debug("Permission result: " +
                       std::string(engine::PhotoPermissionName(permission)));
}

void UI_Veriff::OnPhotoTaken(engine::Ref<engine::Image> image, std::string context,
                             std::string path) {
    engine::Log::Debug("Image path: " + path);
    if (path.empty()) return;
    // Noted before any later step can fail, so OnDestroy can still remove the file if no upload
    // finishes.
    captures.push_back(path);
    const PictureFormat format = PictureStep::CameraFormat(path);
    auto picture = PictureStep::Prepare(path, kPhotoMaxSize, format);
    const std::string data = picture ? PictureStep::Base64(picture->bytes) : std::string();
    // The upload deletes the captured file once it has answered; without one it goes now.
    CallTOUploadMedia(sessionId, data, context, path);
    // Data that is not empty also proves that picture holds a value, which the last line relies
    // on. The preview appears as soon as the upload is handed over, without waiting for its
    // answer.
    if (data.empty() || context.empty() || !image) return;
    if (engine::GameObject* parent = image->gameObject()->parent())
        for (const char* name : {"PersonIcon", "BorderImage", "DescIcon"})
            if (engine::GameObject* child = parent->Find(name)) child->SetActive(false);
    image->gameObject()->SetActive(true);
    image->sprite = picture->name;
}

void UI_Veriff::OnUploaded(const std::string& uploadSession, const std::string& context) {
    // A photo that went to an earlier session does not count for this one.
    if (uploadSession != sessionId) return;
    if (context.find("face") != std::string::npos)
        faceImage = true;
    else if (context.find("document-front") != std::string::npos)
        frontImage = true;
    else if (context.find("document-back") != std::string::npos)
        backImage = true;
    // Runs after every accepted photo, in whatever order they finish. With face and document-front
    // done, backImage is still false and submit stays dimmed; the third photo enables it.
    if (!(faceImage && frontImage && backImage) || !submitButton) return;
    if (auto* group = submitButton->gameObject()->GetComponent<engine::CanvasGroup>())
        group->alpha = 1;
    submitButton->interactable = true;
}

void UI_Veriff::NewSession(const std::string& id) {
    // The same id again keeps the flags, so photos already accepted for an open session still
    // count.
    if (id == sessionId) return;
    sessionId = id;
    // The photos of the previous session can't be submitted with this one.
    faceImage = frontImage = backImage = false;
    DimSubmit();
}

void UI_Veriff::DimSubmit() {
    if (!submitButton) return;
    if (auto* group = submitButton->gameObject()->GetComponent<engine::CanvasGroup>())
        group->alpha = 0.5f;
    submitButton->interactable = false;
}

// The flags are tested here too, so sending does not depend on the button's state alone.
void UI_Veriff::OnSubmitButtonClick() {
    if (faceImage && frontImage && backImage) SetPatchData(sessionId, "submitted");
}

// Clearing the stored status also ends CheckResponseMultipleTime at its next look, unless a new
// answer has been stored by then.
void UI_Veriff::OnOKButtonClick() {
    ShowForm();
    if (Classes::instance) Classes::instance->checkKycStatusModuleRes = {};
}

void UI_Veriff::OnDestroy() {
    // An upload still in flight ends with the screen, before it could delete its photo.
    for (const std::string& path : captures) DeleteCapture(path);
    // The list may still name files that a finished upload has deleted; removing such a path again
    // does nothing.
    captures.clear();
}

// The object is destroyed only after the closing animation, and the screen may have gone in the
// meantime, hence the test. If it has a parent, the parent is destroyed and takes the screen with
// it.
void UI_Veriff::OnDestroyCloneObj() {
    AnimationManager::ScaleOutPopup(gameObject(), [self = engine::Ref<UI_Veriff>(this)] {
        if (!self) return;
        engine::GameObject* holder = self->gameObject();
        engine::Destroy(holder->parent() ? holder->parent() : holder);
    });
}

void UI_Veriff::ShowForm() {
    if (container_1) container_1->SetActive(true);
    if (container_2) container_2->SetActive(false);
    if (container_3) container_3->SetActive(false);
    engine::Transcript::Emit("kyc step", {{"name", "form"}});
}

void UI_Veriff::ShowPhotos() {
    if (container_1) container_1->SetActive(false);
    if (container_2) container_2->SetActive(true);
    if (container_3) container_3->SetActive(false);
    engine::Transcript::Emit("kyc step", {{"name", "photos"}});
}

// The name must match one of the three children exactly; with another one all three would be
// hidden. "InProgressContainer" shows that child and hides the other two.
void UI_Veriff::ShowResult(const std::string& child) {
    if (container_1) container_1->SetActive(false);
    if (container_2) container_2->SetActive(false);
    if (container_3) {
        container_3->SetActive(true);
        for (const char* name : {"VerifiedContainer", "InProgressContainer", "ExpiredContainer"})
            if (engine::GameObject* go = container_3->Find(name)) go->SetActive(child == name);
    }
    engine::Transcript::Emit("kyc step", {{"name", StepName(child)}});
}

}  // namespace client
