/*
 * Runs both halves of contact verification, for e-mail and for phone. A generate view marks which
 * kind of code is wanted, asks the server to send it and opens the code panel. The panel's verify
 * button then goes through OnOTPVerified to the matching verify view, which posts the typed code.
 * Both verify views share one class that differs by phone_, and answers and errors are kept in
 * separate slots of Classes for each kind.
 */
#include "client/account/OtpViews.h"

#include "client/account/ViewEditProfileCanvas.h"
#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/InputValidationUtil.h"
#include "client/core/LobbyHooks.h"
#include "client/core/WebApiUrls.h"
#include "client/records/account/AccountRecords.h"
#include "engine/Strings.h"
#include "engine/Transcript.h"

namespace client {

namespace {

constexpr const char* kEmailInfo = "Please Enter the OTP sent to your registered email address";
constexpr const char* kPhoneInfo = "Please Enter the OTP sent to your mobile number";

// Sets the two flags as opposites, so the panel has one target at a time. Both generate buttons
// call it first, before they check their field, because OnOTPVerified later depends on it.
void MarkPanel(bool phone) {
    if (!ViewOtpVerifyPanel::instance) return;
    ViewOtpVerifyPanel::instance->isPhoneOtpActive = phone;
    ViewOtpVerifyPanel::instance->isEmailOtpActive = !phone;
}

void Alert(const std::string& title, const std::string& message) {
    CommonUIDialogBox::OnDialogBoxGenerated(title, message, {}, false, "OK");
}

// A text that is not wired up reads as empty, so the callers' empty check turns it away.
std::string Plain(const engine::Ref<engine::Text>& text) {
    return text ? text->plainText() : std::string();
}

// The request is built from the receiver type alone, "EMAIL" or "PHONE"; the typed address or
// number is checked on the device but not passed in here.
std::string Body(const char* receiverType) {
    return engine::WriteJson(GenerateOtpModule::Request{receiverType});
}

// The info text is set before the panel opens, so the player does not see the wording for the
// other kind of code.
void OpenCodePanel(const engine::Ref<engine::GameObject>& panel,
                   const engine::Ref<engine::Text>& info, const char* text) {
    if (info) info->SetText(text);
    if (panel) AnimationManager::OpenPopup(panel.get(), true);
}

}  // namespace

void GenerateOtpEmailView::Awake() {
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void GenerateOtpEmailView::Btn_GenerateOTPEmailView() {
    MarkPanel(false);
    const std::string email = Plain(emailTextFld);
    if (engine::Trimmed(email).empty()) return Alert("Allert!!", "Email should not be empty");
    std::string message;
    // On failure the validator leaves its reason in message, which becomes the dialog's text.
    if (!InputValidationUtil::ValidateEmail(email, message)) return Alert("Allert!!", message);
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

engine::Routine GenerateOtpEmailView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Post<MessageResponse>(
        WebApiUrls::GenerateOtpResponseURL, Body("EMAIL"),
        MessageHandler({}, [this](int64_t code) { NotFoundErrorHandling(code); }));
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    OpenCodePanel(veriFyOTPPanel, otpInforTxt, kEmailInfo);
    if (Classes::instance) Classes::instance->generateOtpEmailRes = *res;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    engine::Transcript::Emit("otp sent", {{"via", "EMAIL"}});
}

void GenerateOtpPhoneView::Awake() {
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void GenerateOtpPhoneView::Btn_GenerateOtpPhoneView() {
    MarkPanel(true);
    if (engine::Trimmed(Plain(phoneTextFld)).empty())
        return Alert(ConstantMessages::TitleAlertMsg, "Phone number should not be empty");
    StartRoutine(TryToGetResponse());
}

engine::Routine GenerateOtpPhoneView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    // Raised inside the coroutine, so a recall shows the overlay too; the e-mail view raises it in
    // its button handler instead.
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    auto res = co_await WebRequest::Post<MessageResponse>(
        WebApiUrls::GenerateOtpResponseURL, Body("PHONE"),
        MessageHandler(
            [](const std::string& body) {
                // The 400 branch below reads its message from this slot, so the body has to be
                // stored before the status is handled.
                if (Classes::instance) StoreError(body, Classes::instance->generateOtpPhoneError);
            },
            [this](int64_t code) {
                ApiLoader::OnApiLoaderActive(false, 0, 1);
                if (code == 400) {
                    const std::string message =
                        Classes::instance ? Classes::instance->generateOtpPhoneError.message
                                          : std::string();
                    // The message comes from the server, so it is escaped to be shown as plain
                    // text and not read as rich-text markup.
                    return ShowDialog(ConstantMessages::TitleOopsMsg,
                                      engine::RichText::Escape(message));
                }
                NotFoundErrorHandling(code);
            }));
    if (isResponseSuccess && res) {
        isResponseSuccess = false;
        if (Classes::instance) Classes::instance->generateOtpPhoneRes = *res;
        ShowDialog("", engine::RichText::Escape(res->message));
        OpenCodePanel(veriFyOTPPanel, otpInforTxt, kPhoneInfo);
        engine::Transcript::Emit("otp sent", {{"via", "PHONE"}});
    }
    // Reached on success and on failure alike, since this coroutine has no early return.
    ApiLoader::OnApiLoaderActive(false, 0, 1);
}

void VerifyOtpView::Awake() {
    // A recall goes through Verify and not straight to the request, so the field is read and
    // checked again and a pending request still blocks it.
    RegisterRecall("RecallAPI", [this] { Verify(); });
    hidesOverlayOnError = true;
}

// The two kinds have different rules. A phone code only has to be non-blank, while an e-mail code
// needs at least four bytes: "123" is refused and "1234" is sent.
void VerifyOtpView::Verify() {
    const std::string code = otpInput ? otpInput->text() : std::string();
    if (phone_) {
        if (engine::Trimmed(code).empty())
            return Alert(ConstantMessages::TitleAlertMsg, "OTP should not be empty");
    } else if (code.size() <= 3) {
        return Alert("Alert!", "Please Enter Valid OTP");
    }
    // A second tap while a request is under way is dropped, so the same single-use code is not
    // posted twice. It comes before the overlay is raised, which leaves the running request's
    // overlay alone.
    if (RequestPending()) return;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRequest(TryToGetResponse(code));
}

// The code is taken by value because the coroutine can outlive Verify's local string; a reference
// could dangle after the first suspension.
engine::Routine VerifyOtpView::TryToGetResponse(std::string code) {
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Post<MessageResponse>(
        WebApiUrls::VerifyOtpResponseURL,
        engine::WriteJson(VerifyOtpModule::Request{code, ReceiverType()}),
        MessageHandler(
            [this](const std::string& body) {
                if (Classes::instance)
                    StoreError(body, phone_ ? Classes::instance->verifyOtpPhoneError
                                            : Classes::instance->verifyOtpEmailError);
            },
            [this](int64_t status) { ErrorHandlingPopUp(status); }));
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (Classes::instance)
        (phone_ ? Classes::instance->verifyOtpPhoneRes : Classes::instance->verifyOtpEmailRes) =
            *res;
    ShowVerified(res->message);
}

// A single-use code whose answer was lost: the profile says whether it was taken.
engine::Task<ApiView::ChangeSeen> VerifyOtpView::ConfirmChange() {
    // Only a profile with the matching verified flag counts as proof. A failed read or an unset
    // flag gives Unknown, as neither shows what became of the code.
    auto profile = co_await ReadBalances();
    if (!profile || !(phone_ ? profile->player.phoneVerified : profile->player.emailVerified))
        co_return ChangeSeen::Unknown;
    ShowVerified(phone_ ? "Your phone number is verified." : "Your email is verified.");
    co_return ChangeSeen::Done;
}

// The shared ending for a normal answer and for one confirmed through the profile, so both close
// the panel, tell the player and notify the lobby in the same way. After a phone code it also
// locks the number field on the profile canvas, if that canvas exists.
void VerifyOtpView::ShowVerified(const std::string& message) {
    AnimationManager::ScaleOutPopup(gameObject());
    ShowDialog("Congratulations!", engine::RichText::Escape(message));
    engine::Transcript::Emit("otp verified", {{"via", ReceiverType()}});
    LobbyHooks::OnContactVerified(phone_);
    if (phone_ && ViewEditProfileCanvas::instance && ViewEditProfileCanvas::instance->phNoFld)
        ViewEditProfileCanvas::instance->phNoFld->interactable = false;
}

// A 429 is passed on as 400, so both take the route that shows the server's own stored message.
// Other codes, such as 500, get the general handling.
void VerifyOtpView::ErrorHandlingPopUp(int64_t code) {
    if (code == 400 || code == 429) {
        const std::string message = Classes::instance
                                        ? (phone_ ? Classes::instance->verifyOtpPhoneError.message
                                                  : Classes::instance->verifyOtpEmailError.message)
                                        : std::string();
        return ServerMessageErrorHandling(400, message);
    }
    NotFoundErrorHandling(code);
}

// Only the e-mail flag is consulted, and the phone view is the fallback. MarkPanel keeps the flags
// opposite, so after a phone request the e-mail flag is false and the phone branch runs.
void ViewOtpVerifyPanel::OnOTPVerified() {
    if (isEmailOtpActive) {
        if (VerifyOtpEmailView::instance) VerifyOtpEmailView::instance->Btn_VerifyOTPEmailView();
    } else if (VerifyOtpPhoneView::instance) {
        VerifyOtpPhoneView::instance->Btn_VerifyOTPPhoneView();
    }
}

}  // namespace client
