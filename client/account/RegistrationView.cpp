/*
 * Checks the sign-up form, posts it and carries a new player into the game. The button stops at
 * the first complaint; a valid form goes to the coroutine, which stores the lobby code and the
 * token pair. A player with a bonus then sees the welcome canvas, while the rest go straight on to
 * the game list call. Failures meet in ErrorHandlingPopUp, which reads the error body kept in
 * Classes. The remaining methods serve the form's widgets: tidying input, showing passwords and
 * resetting fields.
 */
#include "client/account/RegistrationView.h"

#include "client/account/GenerateNewAccessToken.h"
#include "client/account/LoginViewControl.h"
#include "client/account/ViewWelComeBonusCanvas.h"
#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/InputValidationUtil.h"
#include "client/core/ScreenController_Splash.h"
#include "client/core/WebApiUrls.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Strings.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

// A field that is not wired up reads as empty, so for a required field it ends in a complaint and
// not a crash.
std::string Text(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

// Characters, not bytes: an accented name is as long as it looks.
size_t Length(const std::string& s) {
    size_t n = 0;
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, and these are not
    // counted. "Zoë" takes four bytes but gives 3, so it passes the three-character minimum.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// A server amount as whole tokens, within what the screen can show.
int64_t WholeTokens(double amount) {
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // gives 0.
    if (!(amount > 0)) return 0;
    // The cap comes before the cast because converting a double too large for int64_t is
    // undefined. The cast drops the fraction, so 12.9 becomes 12.
    return amount >= 1e15 ? int64_t(1e15) : int64_t(amount);
}

}  // namespace

void RegistrationView::Awake() {
    UIView::Awake();
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void RegistrationView::OnDialogMessage(const std::string& msg) {
    CommonUIDialogBox::OnDialogBoxGenerated(ConstantMessages::TitleAlertMsg, msg, {}, false, "OK");
}

// This and the two checks below test one field each and open the dialog themselves.
// CheckValidationOfAllFields instead returns its text, which leaves a single dialog for the whole
// form.
bool RegistrationView::IsValidateEmail() {
    return InputValidationUtil::IsValidateEmailBool(
        Text(emailInput), [this](const std::string& m) { OnDialogMessage(m); });
}

bool RegistrationView::IsValidatePassword() {
    return InputValidationUtil::IsValidatePasswordBool(
        Text(passwordInput), [this](const std::string& m) { OnDialogMessage(m); });
}

bool RegistrationView::IsValidateConfirmPassword() {
    return InputValidationUtil::IsValidateConfirmPasswordBool(
        Text(passwordInput), Text(confirmPasswordInput),
        [this](const std::string& m) { OnDialogMessage(m); });
}

// Returns the first complaint, or an empty string when both names pass. The order matters: an
// empty first name is reported as empty and not as too short. "Jo" fails the length test and "Joe"
// passes.
std::string RegistrationView::NameComplaint(const std::string& firstName,
                                            const std::string& lastName) {
    if (firstName.empty()) return "First name should not be empty";
    if (firstName.find_first_of("@.") != std::string::npos)
        return "First name should be alphanumeric";
    if (Length(firstName) <= 2) return "First name should be minimum 3 characters";
    if (lastName.empty()) return "Last name should not be empty";
    if (Length(lastName) <= 2) return "Last name should be minimum 3 characters";
    return {};
}

// An empty result means the form may be sent. The checks run from the names down to the checkbox
// and stop at the first failure, so the player gets one message at a time.
std::string RegistrationView::CheckValidationOfAllFields() const {
    std::string message = NameComplaint(Text(firstNameInput), Text(lastNameInput));
    if (!message.empty()) return message;
    if (!InputValidationUtil::ValidateEmail(Text(emailInput), message)) return message;
    if (!InputValidationUtil::ValidatePassword(Text(passwordInput), message)) return message;
    // This helper hands its complaint to a callback and not to an out parameter, so the lambda
    // catches it in message.
    if (!InputValidationUtil::IsValidateConfirmPasswordBool(
            Text(passwordInput), Text(confirmPasswordInput),
            [&message](const std::string& m) { message = m; }))
        return message;
    if (!termPrivacyTgl || !termPrivacyTgl->isOn()) return "Checkbox must be selected";
    return {};
}

void RegistrationView::On_BtnRegistrationClicked() {
    if (std::string failed = CheckValidationOfAllFields(); !failed.empty())
        return OnDialogMessage(failed);
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

// Names and e-mail are trimmed, but both passwords go out exactly as typed, since a space can be
// part of a password. The fields are read when the coroutine starts, so a later run sends what
// they hold by then.
std::string RegistrationView::CreateJsonString() const {
    Registration::Request request;
    request.firstName = engine::Trimmed(Text(firstNameInput));
    request.lastName = engine::Trimmed(Text(lastNameInput));
    request.email = engine::Trimmed(Text(emailInput));
    request.password = Text(passwordInput);
    request.confirmPassword = Text(confirmPasswordInput);
    request.playerRegistrationType = "APP_REGISTRATION";
    request.inviteCode = Text(invitationCodeInput);
    request.isEncrypt = false;
    request.deviceInfo.device = GlobalUtils::DeviceType();
    request.deviceInfo.deviceType = "MOBILE";
    return engine::WriteJson(request);
}

engine::Routine RegistrationView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Post<Registration::Response>(
        WebApiUrls::RegistrationResponseURL, CreateJsonString(),
        [this](const std::string& msg, bool value, const WebExchange* www) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
            isResponseSuccess = value;
            if (!www) return ErrorHandlingPopUp(1);
            if (value) return;
            // Stored before ErrorHandlingPopUp is called, because that method takes its text for a
            // 400 from this slot.
            if (Classes::instance)
                if (auto error = engine::ReadJson<Registration::Error>(msg))
                    Classes::instance->registrationError = *error;
            ErrorHandlingPopUp(www->status());
        });
    if (!isResponseSuccess || !res) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        co_return;
    }
    // The tokens become a header: a pair that cannot is an unusable answer, never stored.
    if (!UsableTokenPair(res->authorization.accessToken.token,
                         res->authorization.refreshToken.token)) {
        isResponseSuccess = false;
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        // The exchange itself succeeded, so there is no error status to pass on; 1 is neither 400
        // nor 500 and leads to the unknown-error text.
        ErrorHandlingPopUp(1);
        co_return;
    }
    if (GenerateNewAccessToken::instance) GenerateNewAccessToken::instance->GenerateAccessToken();
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->registrationRes = *res;
    GlobalUtils::StoreLobbyCode(res->player.lobby.code);
    StoreTokenPair(res->authorization.accessToken.token, res->authorization.refreshToken.token);
    GlobalData::freshUserLogin = true;
    const Registration::BonusToken& reward = res->bonus.token;
    ScreenController_Splash* splash = ScreenController_Splash::instance.get();
    // The cast gives null when the canvas is absent or of another type, and the player then skips
    // the bonus screen and goes on to the game list.
    auto* welcome =
        splash ? dynamic_cast<ViewWelComeBonusCanvas*>(splash->welcomBonusCanvas.get()) : nullptr;
    if (welcome && (reward.gameTokens > 0 || reward.sweepTokens > 0)) {
        // Collecting it goes on with the chain.
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        // The amounts are handed over before the view changes, so the canvas already has them when
        // it is shown.
        welcome->OnWelComeBonus(WholeTokens(reward.gameTokens), WholeTokens(reward.sweepTokens),
                                !GlobalData::isIosSeletion);
        splash->ChangeView(welcome);
        co_return;
    }
    // The busy overlay stays up into the chain.
    if (LoginViewControl::instance) LoginViewControl::instance->CallGameListAPI();
}

void RegistrationView::ErrorHandlingPopUp(int64_t code) {
    if (code == 400) {
        // One branch is a stored object and the other a temporary, so the conditional yields a
        // copy, which the reference keeps alive to the end of the block. The pointers into details
        // below rely on that.
        const Registration::Error& error =
            Classes::instance ? Classes::instance->registrationError : Registration::Error{};
        std::string message = error.message;
        if (message == "VALIDATION ERROR") {
            const auto& details = error.fieldErrorDetails;
            message.clear();
            // Takes the first filled detail in form order. With firstName empty, lastName "Too
            // short" and email "Taken", the player sees "Too short".
            for (const std::string* field :
                 {&details.firstName, &details.lastName, &details.email, &details.password})
                if (message.empty() && !field->empty()) message = *field;
            if (message.empty()) return;
        }
        ShowDialog(ConstantMessages::TitleAlertMsg, engine::RichText::Escape(message));
        return;
    }
    count = 0;
    // Here the server's text is not used: 500 has its own fixed message, and other codes,
    // including the 1 used for a missing exchange, share the unknown-error one.
    ShowDialog(ConstantMessages::TitleOopsMsg, code == 500 ? ConstantMessages::ErrorCode500Msg
                                                           : ConstantMessages::UnknownErrorCodeMsg);
}

void RegistrationView::OnEmailReset() {
    if (emailInput) emailInput->SetText(engine::Trimmed(emailInput->text()));
}

void RegistrationView::OnNameChangeValue(engine::InputField* field) {
    if (field) field->SetText(engine::Trimmed(field->text()));
}

// Makes a name start with a capital. A leading digit empties the whole text, so "7up" becomes "",
// while "anna" becomes "Anna" and "Anna" comes back unchanged.
std::string RegistrationView::FirstLetterRule(const std::string& text) {
    if (text.empty()) return text;
    const char first = text.front();
    if (first >= '0' && first <= '9') return {};
    if (first >= 'A' && first <= 'Z') return text;
    std::string result = text;
    result.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(first)));
    return result;
}

void RegistrationView::OnChangeValue(engine::InputField* field) {
    if (!field) return;
    std::string ruled = FirstLetterRule(field->text());
    // Written back only when the rule changed something. The rule leaves its own result as it is,
    // so another call on the corrected text does not write again.
    if (ruled != field->text()) field->SetText(ruled);
}

void RegistrationView::UIClickSound(const std::string& name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

void RegistrationView::Btn_ShowUserPassword() {
    // Both password fields are passed on together, so that the two are shown or hidden by the same
    // press.
    InputValidationUtil::ShowUserPassword(passwordInput.get());
    InputValidationUtil::ShowUserPassword(confirmPasswordInput.get());
    UIClickSound(GlobalAudio::uiClick);
}

void RegistrationView::OnRegInfoPassword(engine::Button* button) {
    if (infoPanel) infoPanel->SetActive(!infoPanel->activeSelf());
    UIClickSound(GlobalAudio::uiClick);
    if (button) AnimationManager::ButtonPressed(button);
}

void RegistrationView::OnResetField() {
    // The list holds pointers to the references, which avoids copying them and lets a field that
    // is not wired up be skipped.
    for (auto* field : {&firstNameInput, &lastNameInput, &emailInput, &passwordInput,
                        &confirmPasswordInput, &invitationCodeInput})
        if (*field) (*field)->SetText("");
    if (hidePwdBtn) hidePwdBtn->SetActive(true);
    if (showPwdBtn) showPwdBtn->SetActive(false);
    // Masks both passwords again, to agree with the two buttons set just above; otherwise a form
    // left with its passwords showing would reopen that way.
    for (auto* field : {&passwordInput, &confirmPasswordInput})
        if (*field) (*field)->SetContentType(engine::InputField::ContentType::Password);
    if (infoPanel) infoPanel->SetActive(false);
    if (termPrivacyTgl) termPrivacyTgl->SetIsOn(false);
}

void RegistrationView::On_BtnTermsClicked(const std::string& termsLink) {
    engine::Application::OpenURL(termsLink);
    UIClickSound(GlobalAudio::uiClick);
}

// Opens the address held in privacyPolicyUrl, whereas the terms handler is given its link by the
// caller.
void RegistrationView::On_PrivacyPolicyClicked() {
    engine::Application::OpenURL(privacyPolicyUrl);
    UIClickSound(GlobalAudio::uiClick);
}

void RegistrationView::ClickOnInviteCode() {
    if (CommonScreenControl::instance)
        CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_InviteCode", true);
}

}  // namespace client
