/*
 * Checks a form asking for an invitation code, posts it and shows the server's answer.
 * On_BtnRequestInviteClicked stops at the first complaint; otherwise it shows the loader and
 * starts TryToGetResponse, which trims the fields into the request. Success closes the form and
 * shows the server's message, while a failure is stored in Classes and turned into a dialog by
 * ErrorHandlingPopUp. RecallAPI is registered in Awake under the name the request sets in
 * recallMethodName.
 */
#include "client/wallet/RequestInvitationView.h"

#include "client/account/RegistrationView.h"
#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/InputValidationUtil.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Log.h"
#include "engine/Strings.h"
#include "engine/Transcript.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

std::string FieldText(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

}  // namespace

void RequestInvitationView::Awake() {
    // An override replaces the base method, so the base set-up has to be called explicitly.
    UIView::Awake();
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

// Runs at every activation, not once as Awake does, so instance follows the view enabled last and
// the opening animation plays again.
void RequestInvitationView::OnEnable() {
    instance = this;
    AnimationManager::OpenPopup(gameObject(), true);
}

void RequestInvitationView::OnResetField() {
    for (auto* field : {&firstNameInput, &lastNameInput, &emailInput, &phoneNumberInput, &msgInput})
        if (*field) (*field)->SetText("");
}

// Trims the e-mail field and keeps its text; OnResetField is the one that clears.
void RequestInvitationView::OnEmailReset() {
    OnNameChangeValue(emailInput.get());
}

void RequestInvitationView::OnNameChangeValue(engine::InputField* field) {
    if (field) field->SetText(engine::Trimmed(field->text()));
}

void RequestInvitationView::OnChangeValue(engine::InputField* field) {
    if (!field) return;
    const std::string ruled = RegistrationView::FirstLetterRule(field->text());
    // Text that already obeys the rule isn't written back, so a call made while the field is
    // changing doesn't cause a needless second change.
    if (ruled != field->text()) field->SetText(ruled);
}

// Shows the complaint itself as well as returning the verdict, whereas FirstComplaint leaves the
// dialog to its caller.
bool RequestInvitationView::IsValidateEmail() {
    return InputValidationUtil::IsValidateEmailBool(
        FieldText(emailInput),
        [](const std::string& message) { ShowDialog(ConstantMessages::TitleAlertMsg, message); });
}

void RequestInvitationView::UIClickSound(const std::string& name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

// Returns the first problem found, in the order names, e-mail, phone, message, and "" when there
// is none. With phone and message both empty, the player hears about the phone first.
std::string RequestInvitationView::FirstComplaint() const {
    std::string message =
        RegistrationView::NameComplaint(FieldText(firstNameInput), FieldText(lastNameInput));
    if (!message.empty()) return message;
    // The validator writes its complaint into message, which is still empty at this point.
    if (!InputValidationUtil::ValidateEmail(FieldText(emailInput), message)) return message;
    if (FieldText(phoneNumberInput).empty()) return "Phone number should not be empty";
    if (FieldText(msgInput).empty()) return "Message should not be empty";
    return {};
}

void RequestInvitationView::On_BtnRequestInviteClicked() {
    if (const std::string complaint = FirstComplaint(); !complaint.empty())
        return ShowDialog(ConstantMessages::TitleAlertMsg, complaint);
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

engine::Routine RequestInvitationView::TryToGetResponse() {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + WebApiUrls::InviteCode);
    recallMethodName = "RecallAPI";
    // The body is complete before the wait, so edits made while the request is under way don't
    // alter it. A recall builds it again from the fields as they then stand, without passing
    // through FirstComplaint.
    InviteCodeModule::Request request;
    request.firstName = engine::Trimmed(FieldText(firstNameInput));
    request.lastName = engine::Trimmed(FieldText(lastNameInput));
    request.email = engine::Trimmed(FieldText(emailInput));
    request.phone = engine::Trimmed(FieldText(phoneNumberInput));
    request.message = engine::Trimmed(FieldText(msgInput));
    const std::string body = engine::WriteJson(request);
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    engine::Transcript::Emit("invite code request sent");
    auto res = co_await WebRequest::Post<InviteCodeModule::Response>(
        WebApiUrls::InviteCode, body,
        MessageHandler(
            [](const std::string& failure) {
                // Stored for ErrorHandlingPopUp, which reads inviteCodeError when the code is 400.
                if (Classes::instance) StoreError(failure, Classes::instance->inviteCodeError);
            },
            [this](int64_t code) { ErrorHandlingPopUp(code); }));
    // Hidden before the result is tested, so the loader goes away on failure too.
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (!isResponseSuccess || !res) co_return;
    OnDestroyCloneObj();
    ShowDialog("INVITE CODE", engine::RichText::Escape(res->message));
}

// "VALIDATION ERROR" is a general heading, so the text comes from the field details instead. Any
// other message is returned as it is; the comparison is exact, including case.
std::string RequestInvitationView::ValidationMessage(const InviteCodeModule::Error& error) {
    if (error.message != "VALIDATION ERROR") return error.message;
    const auto& details = error.fieldErrorDetails;
    return FirstFieldDetail(
        {details.firstName, details.lastName, details.email, details.password, details.phone});
}

void RequestInvitationView::ErrorHandlingPopUp(int64_t code) {
    // Just a 400 is explained in the server's own words. A 500 gets its fixed message, and any
    // other code, such as 503, gets the one for unknown errors.
    if (code != 400) {
        count = 0;
        ShowDialog(ConstantMessages::TitleOopsMsg, code == 500
                                                       ? ConstantMessages::ErrorCode500Msg
                                                       : ConstantMessages::UnknownErrorCodeMsg);
        return;
    }
    const std::string message = ValidationMessage(
        Classes::instance ? Classes::instance->inviteCodeError : InviteCodeModule::Error{});
    // With no text to show, no dialog opens.
    if (!message.empty())
        ShowDialog(ConstantMessages::TitleAlertMsg, engine::RichText::Escape(message));
}

void RequestInvitationView::OnDestroyCloneObj() {
    // What gets destroyed is the parent, which takes this form with it. That waits for the end of
    // the animation, and the Ref is tested because the parent may already be gone by then.
    engine::GameObject* parent = gameObject()->parent();
    AnimationManager::ScaleOutPopup(gameObject(), [root = engine::Ref<engine::GameObject>(parent)] {
        if (root) engine::Destroy(root.get());
    });
}

}  // namespace client
