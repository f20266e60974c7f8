#pragma once

#include <string>

#include "client/core/UIView.h"
#include "client/core/WebRequest.h"
#include "client/records/account/Registration.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace client {

// The registration canvas: checks the new player's form, sends it, and on success signs the
// player in like a login and enters the sign-in chain at its game-list step. Never repeated.
class RegistrationView : public UIView {
  public:
    static inline engine::Ref<RegistrationView> instance;

    engine::Ref<engine::InputField> firstNameInput, lastNameInput, emailInput, passwordInput,
        confirmPasswordInput, invitationCodeInput;
    engine::Ref<engine::Toggle> termPrivacyTgl;
    engine::Ref<engine::GameObject> showPwdBtn, hidePwdBtn, infoPanel, invitationCodeParent;
    std::string privacyPolicyUrl;

    void On_BtnRegistrationClicked();
    bool IsValidateEmail();
    bool IsValidatePassword();
    bool IsValidateConfirmPassword();
    void OnDialogMessage(const std::string& msg);
    void OnEmailReset();
    void OnNameChangeValue(engine::InputField* field);
    void OnChangeValue(engine::InputField* field);
    void Btn_ShowUserPassword();
    void OnRegInfoPassword(engine::Button* button);
    void OnResetField();
    void On_BtnTermsClicked(const std::string& termsLink);
    void On_PrivacyPolicyClicked();
    void ClickOnInviteCode();
    void UIClickSound(const std::string& name);
    void RecallAPI() {}

    // The first failed form rule's message, "" when the form is complete.
    std::string CheckValidationOfAllFields() const;
    // The first failed rule of the two names, "" when both pass.
    static std::string NameComplaint(const std::string& firstName, const std::string& lastName);
    // The first-letter rule: a leading digit empties the text, a leading letter is capitalised.
    static std::string FirstLetterRule(const std::string& text);

  protected:
    void Awake() override;
    void OnEnable() override { instance = this; }

  private:
    engine::Routine TryToGetResponse();
    std::string CreateJsonString() const;
    void ErrorHandlingPopUp(int64_t code);
};

}  // namespace client
