/*
 * Checks a password change locally, sends it to the server and reports the outcome. A click runs
 * the checks, raises the loading overlay and starts the request routine. Success closes the popup
 * and empties the fields, while a failure goes to ErrorHandlingPopUp, which works from the error
 * stored in Classes. The request reads the input fields again when it starts, so a recall sends
 * what they hold at that time.
 */
#include "client/account/ChangePasswordView.h"

#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/InputValidationUtil.h"
#include "client/core/WebApiUrls.h"
#include "client/records/account/AccountRecords.h"
#include "engine/Transcript.h"

namespace client {

namespace {

// An unset field reads as empty, so Check rejects a missing current-password field like a blank
// one.
std::string Text(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

}  // namespace

void ChangePasswordView::Awake() {
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

// The current password is tested only for being empty; whether it is correct is left to the
// server. It comes first, so with three blank fields the user is told about this one.
std::string ChangePasswordView::Check(const std::string& current, const std::string& password,
                                      const std::string& confirmation) {
    if (current.empty()) return "Current password should not be empty";
    return NewPasswordCheck(password, confirmation);
}

std::string ChangePasswordView::NewPasswordCheck(const std::string& password,
                                                 const std::string& confirmation) {
    std::string message;
    if (!InputValidationUtil::ValidatePassword(password, message)) return message;
    // ValidatePassword fills the message directly, but this check delivers it through a callback,
    // hence the capture by reference.
    if (!InputValidationUtil::IsValidateConfirmPasswordBool(
            password, confirmation, [&message](const std::string& m) { message = m; }))
        return message;
    return {};
}

void ChangePasswordView::On_ChangePasswordClicked() {
    // Stops a second tap from sending the change twice while the first request is still running.
    if (RequestPending()) return;
    if (std::string failed =
            Check(Text(currPasswordInput), Text(newPasswordInput), Text(confirmPasswordInput));
        !failed.empty())
        return ShowDialog(ConstantMessages::TitleAlertMsg, failed);
    // Raised only after the checks pass, so a local failure never leaves the overlay covering its
    // own dialog.
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRequest(TryToGetResponse());
}

engine::Routine ChangePasswordView::TryToGetResponse() {
    // Must match the name registered in Awake, or the recall would not find its action.
    recallMethodName = "RecallAPI";
    // Sent as typed: the one password rule refuses blanks at either end before this.
    ChangePasswordModule::Request request{Text(currPasswordInput), Text(newPasswordInput),
                                          Text(confirmPasswordInput), false};
    auto res = co_await WebRequest::Put<MessageResponse>(
        WebApiUrls::ChangePasswordResponseURL, engine::WriteJson(request),
        MessageHandler(
            [](const std::string& msg) {
                if (Classes::instance)
                    StoreError(msg, Classes::instance->changePasswordModuleError);
            },
            [this](int64_t code) { ErrorHandlingPopUp(code); }));
    if (!isResponseSuccess || !res) co_return;
    // The flag is used up here, so that a later request cannot take this success for its own.
    isResponseSuccess = false;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (Classes::instance) Classes::instance->changePasswordModuleRes = *res;
    AnimationManager::ScaleOutPopup(gameObject());
    // The message is server text and the dialog takes rich text, so any tags in it are escaped to
    // show literally.
    ShowDialog("Success ", engine::RichText::Escape(res->message));
    // Leaves no passwords behind in the closed popup.
    OnResetFields();
    engine::Transcript::Emit("password changed");
}

void ChangePasswordView::ErrorHandlingPopUp(int64_t code) {
    // Depends on the request's message callback having stored the error first. Without Classes the
    // error is blank, so even a 400 goes on to the general handling below.
    const ChangePasswordModule::Error error = Classes::instance
                                                  ? Classes::instance->changePasswordModuleError
                                                  : ChangePasswordModule::Error{};
    if (code == 400 && error.message == "VALIDATION ERROR") {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        const auto& d = error.fieldErrorDetails;
        // The new password's detail is listed ahead of the current one's.
        const std::string detail = FirstFieldDetail({d.newPassword, d.currentPassword});
        if (!detail.empty())
            ShowDialog(ConstantMessages::TitleAlertMsg, engine::RichText::Escape(detail));
        return;
    }
    ServerMessageErrorHandling(code, error.message);
}

void ChangePasswordView::OnRegInfoPassword(engine::Button* btn) {
    if (pwdInfoPanel) pwdInfoPanel->SetActive(!pwdInfoPanel->activeSelf());
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
    if (btn) AnimationManager::ButtonPressed(btn);
}

void ChangePasswordView::Btn_ShowUserPassword() {
    // Iterates over pointers to the refs, which avoids copying them.
    for (auto* field : {&currPasswordInput, &newPasswordInput, &confirmPasswordInput})
        InputValidationUtil::ShowUserPassword(field->get());
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
}

// Also masks the fields again, since the eye button may have left them readable. It runs both
// before the popup opens and after a successful change.
void ChangePasswordView::OnResetFields() {
    for (auto* field : {&currPasswordInput, &newPasswordInput, &confirmPasswordInput}) {
        if (!*field) continue;
        (*field)->SetText("");
        (*field)->SetContentType(engine::InputField::ContentType::Password);
    }
    if (hidePwdBtn) hidePwdBtn->SetActive(true);
    if (showPwdBtn) showPwdBtn->SetActive(false);
}

}  // namespace client
