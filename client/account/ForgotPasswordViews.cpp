/*
 * Resets a forgotten password in two requests: the first has a code sent, the second posts that
 * code with the new password. The steps are separate views, and the second reads the login from
 * the first one's input field through its instance, so that field must keep its text until the
 * reset is done. After success OnResetFields clears both steps and opens the first again. A third
 * canvas only asks for a code and keeps its error in a member. Code 400 gets a dialog here, and
 * other codes go to NotFoundErrorHandling.
 */
#include "client/account/ForgotPasswordViews.h"

#include "client/account/ChangePasswordView.h"
#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/InputValidationUtil.h"
#include "client/core/ScreenController_Splash.h"
#include "client/core/WebApiUrls.h"
#include "client/records/account/AccountRecords.h"
#include "engine/Log.h"
#include "engine/Strings.h"
#include "engine/Transcript.h"

namespace client {

namespace {

// An unbound field reads as empty, so the input checks refuse it like missing text.
std::string Text(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

void Alert(const std::string& msg) {
    CommonUIDialogBox::OnDialogBoxGenerated(ConstantMessages::TitleAlertMsg, msg, {}, false, "OK");
}

// Both steps: 400 shows the new-password detail of a validation error, else the message.
void ResetErrorHandling(int64_t code, const ForgotPasswordModule::Error& error,
                        const std::function<void(int64_t)>& others) {
    // Other codes leave before the overlay is touched; it is then up to the handler they are
    // passed to.
    if (code != 400) return others(code);
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // The match is exact: with message "VALIDATION ERROR" and newPassword "Too short" the player
    // reads "Too short", while a message "Invalid code" is shown itself. Both texts come from the
    // server, so they are escaped for the rich-text dialog.
    Alert(engine::RichText::Escape(
        error.message == "VALIDATION ERROR" ? error.fieldErrorDetails.newPassword : error.message));
}

}  // namespace

void SendOtpForForgotPasswordView::Awake() {
    UIView::Awake();
    // Lets step 2 reach the login field and reopen this step's panel.
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void SendOtpForForgotPasswordView::OnDialogMessage(const std::string& msg) {
    Alert(msg);
}

void SendOtpForForgotPasswordView::OnResetField() {
    if (emailInput) emailInput->SetText("");
}

void SendOtpForForgotPasswordView::On_SendOtpBtnClicked() {
    // Only checked here; the routine reads the field again, so a recall sends what the field holds
    // at that time.
    const std::string login = engine::Trimmed(Text(emailInput));
    if (login.empty()) return OnDialogMessage("Email / Player ID should not be empty");
    StartRoutine(TryToGetResponse());
}

engine::Routine SendOtpForForgotPasswordView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    const std::string login = engine::Trimmed(Text(emailInput));
    // A recall skips the button's check, so the field may be empty by now. Leaving before the
    // overlay goes up means there is none to take down.
    if (login.empty()) co_return;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    // The login becomes part of the URL and has to be escaped: a plain "+" in an address could
    // otherwise be read as a space, and a "#" would cut it short.
    auto res = co_await WebRequest::Get<MessageResponse>(
        WebApiUrls::SendOtpForgotPasswordResponseURL + WebRequest::EscapeURL(login),
        MessageHandler(
            [](const std::string& msg) {
                if (Classes::instance)
                    StoreError(msg, Classes::instance->sendOtpForForgotPasswordError);
            },
            [this](int64_t code) {
                ResetErrorHandling(code,
                                   Classes::instance
                                       ? Classes::instance->sendOtpForForgotPasswordError
                                       : ForgotPasswordModule::Error{},
                                   [this](int64_t other) { NotFoundErrorHandling(other); });
            }));
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (Classes::instance) Classes::instance->sendOtpForForgotPasswordRes = *res;
    // The login text stays in its field, since step 2 sends it along with the code.
    if (sendOTPByEmailScreen) AnimationManager::ScaleOutPopup(sendOTPByEmailScreen.get());
    ShowDialog("", engine::RichText::Escape(res->message));
    if (setForgotPWDScreen) {
        setForgotPWDScreen->SetActive(true);
        AnimationManager::OpenPopup(setForgotPWDScreen.get(), true);
    }
    engine::Transcript::Emit("password reset", {{"step", "code"}});
}

void VerifyOtpForForgotPasswordView::Awake() {
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void VerifyOtpForForgotPasswordView::OnDialogMessage(const std::string& msg) {
    Alert(msg);
}

std::string VerifyOtpForForgotPasswordView::Check(const std::string& code,
                                                  const std::string& password,
                                                  const std::string& confirmation) {
    // Length alone is tested: "123" is refused and "1234" goes on to the password checks. With
    // several mistakes the player hears of the code first.
    if (code.size() <= 3) return "Please Enter Valid OTP";
    return ChangePasswordView::NewPasswordCheck(password, confirmation);
}

void VerifyOtpForForgotPasswordView::On_BtnVeryfiedClicked() {
    if (std::string failed =
            Check(Text(otpInput), Text(newPasswordInput), Text(confirmPasswordInput));
        !failed.empty())
        return OnDialogMessage(failed);
    // Raised only once the checks have passed; refused input returns above with no overlay to
    // lower.
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

engine::Routine VerifyOtpForForgotPasswordView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    ForgotPasswordModule::Request request;
    // Trimmed just as in step 1, so both requests name the same login. Without the first view the
    // email keeps the request's default.
    if (SendOtpForForgotPasswordView::instance)
        request.email = engine::Trimmed(Text(SendOtpForForgotPasswordView::instance->emailInput));
    request.otp = Text(otpInput);
    // As typed: the password rule refuses blanks at either end before this.
    request.newPassword = Text(newPasswordInput);
    request.confirmPassword = Text(confirmPasswordInput);
    request.isEncrypt = false;
    auto res = co_await WebRequest::Post<MessageResponse>(
        WebApiUrls::VerifyOtpForgotPasswordResponseURL, engine::WriteJson(request),
        MessageHandler(
            [](const std::string& msg) {
                if (Classes::instance)
                    StoreError(msg, Classes::instance->verifyOtpForForgotPasswordError);
            },
            [this](int64_t code) {
                ResetErrorHandling(code,
                                   Classes::instance
                                       ? Classes::instance->verifyOtpForForgotPasswordError
                                       : ForgotPasswordModule::Error{},
                                   [this](int64_t other) { NotFoundErrorHandling(other); });
            }));
    // A failure leaves the fields as they are, so the player can correct them and send again.
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (Classes::instance) Classes::instance->verifyOtpForForgotPasswordRes = *res;
    ShowDialog("Success ", engine::RichText::Escape(res->message));
    if (auto* splash = ScreenController_Splash::instance.get())
        splash->ChangeView(splash->loginCanvas.get());
    if (setForgotPWDScreen) AnimationManager::ScaleOutPopup(setForgotPWDScreen.get());
    OnResetFields();
    engine::Transcript::Emit("password reset", {{"step", "done"}});
}

// Puts both steps back to their starting state, so the next visit begins at step 1 with empty
// fields. Widgets that aren't bound are skipped.
void VerifyOtpForForgotPasswordView::OnResetFields() {
    for (auto* field : {&confirmPasswordInput, &newPasswordInput, &otpInput})
        if (*field) (*field)->SetText("");
    if (setForgotPWDScreen) setForgotPWDScreen->transform()->localScale = {0, 0, 0};
    // The two buttons and the content type are reset together: whatever the player last chose,
    // both fields are masked again and the buttons are back in their matching state.
    if (hidePwdBtn) hidePwdBtn->SetActive(true);
    if (showPwdBtn) showPwdBtn->SetActive(false);
    for (auto* field : {&newPasswordInput, &confirmPasswordInput})
        if (*field) (*field)->SetContentType(engine::InputField::ContentType::Password);
    if (auto* first = SendOtpForForgotPasswordView::instance.get()) {
        first->OnResetField();
        if (first->sendOTPByEmailScreen) {
            first->sendOTPByEmailScreen->SetActive(true);
            AnimationManager::OpenPopup(first->sendOTPByEmailScreen.get(), true);
        }
    }
}

// Both fields go through the same call, so the password and its confirmation change together.
void VerifyOtpForForgotPasswordView::Btn_ShowUserPassword() {
    InputValidationUtil::ShowUserPassword(newPasswordInput.get());
    InputValidationUtil::ShowUserPassword(confirmPasswordInput.get());
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
}

void VerifyOtpForForgotPasswordView::OnRegInfoPassword(engine::Button* button) {
    if (infoPanel) infoPanel->SetActive(!infoPanel->activeSelf());
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
    if (button) AnimationManager::ButtonPressed(button);
}

void ViewForgotpasswordCanvas::Awake() {
    UIView::Awake();
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void ViewForgotpasswordCanvas::OnDialogMessage(const std::string& msg) {
    Alert(msg);
}

void ViewForgotpasswordCanvas::OnResetField() {
    if (emailInput) emailInput->SetText("");
}

void ViewForgotpasswordCanvas::OnRegistration() {
    engine::Log::Debug("Add Registration Functionality");
}

void ViewForgotpasswordCanvas::ChangeView(UIView* view) {
    if (auto* splash = ScreenController_Splash::instance.get()) splash->ChangeView(view);
}

void ViewForgotpasswordCanvas::Btn_GenerateOTPEmailView() {
    std::string message;
    if (!InputValidationUtil::ValidateEmail(Text(emailInput), message)) {
        engine::Log::Debug(message);
        return OnDialogMessage(message);
    }
    // A recall enters the routine directly, with this name still set from the first call.
    recallMethodName = "RecallAPI";
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

engine::Routine ViewForgotpasswordCanvas::TryToGetResponse() {
    // The first handler fills error_ and the second reads it, so the record has to outlive both
    // calls; as a member it does.
    auto res = co_await WebRequest::Post<MessageResponse>(
        WebApiUrls::SendOtpForgotPasswordResponseURL,
        engine::WriteJson(GenerateOtpModule::Request{"EMAIL"}),
        MessageHandler([this](const std::string& msg) { StoreError(msg, error_); },
                       [this](int64_t code) {
                           ApiLoader::OnApiLoaderActive(false, 0, 1);
                           // Its own answer's message: no other screen's error record.
                           if (code == 400) return Alert(engine::RichText::Escape(error_.message));
                           NotFoundErrorHandling(code);
                       }));
    if (isResponseSuccess && res && Classes::instance)
        Classes::instance->generateOtpEmailRes = *res;
    // There is no early return in this routine, so the flag and the overlay are reset on success
    // and failure alike.
    isResponseSuccess = false;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
}

}  // namespace client
