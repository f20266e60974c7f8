#pragma once

#include <string>

#include "client/core/ApiView.h"
#include "client/core/UIView.h"
#include "client/records/account/AccountRecords.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace client {

// The splash's forgotten-password canvas, step 1: the e-mail or player id the code goes to.
class SendOtpForForgotPasswordView : public UIView {
  public:
    static inline engine::Ref<SendOtpForForgotPasswordView> instance;
    engine::Ref<engine::InputField> emailInput;
    engine::Ref<engine::GameObject> sendOTPByEmailScreen, setForgotPWDScreen;

    void On_SendOtpBtnClicked();
    void OnResetField();
    void OnDialogMessage(const std::string& msg);
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

// Step 2: the code, the new password and its confirmation.
class VerifyOtpForForgotPasswordView : public ApiView {
  public:
    engine::Ref<engine::InputField> otpInput, newPasswordInput, confirmPasswordInput;
    engine::Ref<engine::GameObject> showPwdBtn, hidePwdBtn, infoPanel, setForgotPWDScreen;

    void On_BtnVeryfiedClicked();
    void OnResetFields();
    void Btn_ShowUserPassword();
    void OnRegInfoPassword(engine::Button* button);
    void OnDialogMessage(const std::string& msg);
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

    // The first failed check's message, "" when the step may be sent.
    static std::string Check(const std::string& code, const std::string& password,
                             const std::string& confirmation);

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

// A one-step canvas for the same first request: it asks for an e-mail code for the address.
class ViewForgotpasswordCanvas : public UIView {
  public:
    engine::Ref<engine::InputField> emailInput;

    void Btn_GenerateOTPEmailView();
    void OnResetField();
    void OnDialogMessage(const std::string& msg);
    void UpdateHeaderData() {}
    void OnRegistration();
    void ChangeView(UIView* view);
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
    GenerateOtpModule::Error error_;
};

}  // namespace client
