#pragma once

#include <string>

#include "client/core/ApiView.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace client {

// Asks the server to send a one-time code to the player's e-mail address.
class GenerateOtpEmailView : public ApiView {
  public:
    engine::Ref<engine::Text> emailTextFld, otpInforTxt;
    engine::Ref<engine::GameObject> veriFyOTPPanel;
    engine::Ref<engine::InputField> emailInput;

    void Btn_GenerateOTPEmailView();
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

// Asks the server to send a one-time code by SMS to the player's phone.
class GenerateOtpPhoneView : public ApiView {
  public:
    engine::Ref<engine::Text> phoneTextFld, otpInforTxt;
    engine::Ref<engine::GameObject> veriFyOTPPanel;

    void Btn_GenerateOtpPhoneView();
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

// Sends the typed code for the e-mail address (Email) or the phone (Phone).
class VerifyOtpView : public ApiView {
  public:
    engine::Ref<engine::InputField> otpInput;

  protected:
    explicit VerifyOtpView(bool phone) : phone_(phone) {}
    void Awake() override;
    void Verify();

    engine::Task<ChangeSeen> ConfirmChange() override;

  private:
    engine::Routine TryToGetResponse(std::string code);
    void ErrorHandlingPopUp(int64_t code);
    void ShowVerified(const std::string& message);
    const char* ReceiverType() const { return phone_ ? "PHONE" : "EMAIL"; }
    bool phone_;
};

class VerifyOtpEmailView : public VerifyOtpView {
  public:
    static inline engine::Ref<VerifyOtpEmailView> instance;
    VerifyOtpEmailView() : VerifyOtpView(false) {}
    void Btn_VerifyOTPEmailView() { Verify(); }

  protected:
    void Awake() override {
        VerifyOtpView::Awake();
        instance = this;
    }
};

class VerifyOtpPhoneView : public VerifyOtpView {
  public:
    static inline engine::Ref<VerifyOtpPhoneView> instance;
    VerifyOtpPhoneView() : VerifyOtpView(true) {}
    void Btn_VerifyOTPPhoneView() { Verify(); }

  protected:
    void Awake() override {
        VerifyOtpView::Awake();
        instance = this;
    }
};

// The one code panel: its verify button goes to the kind of code asked for last.
class ViewOtpVerifyPanel : public engine::Behaviour {
  public:
    static inline engine::Ref<ViewOtpVerifyPanel> instance;
    engine::Ref<engine::InputField> otpIPFld;
    bool isEmailOtpActive = false, isPhoneOtpActive = false;

    void OnOTPVerified();
    void OnResetVerifyScreen(bool flag) { isEmailOtpActive = isPhoneOtpActive = flag; }
    void OnResetField() {
        if (otpIPFld) otpIPFld->SetText("");
    }

  protected:
    void Awake() override { instance = this; }
    void OnEnable() override { OnResetField(); }
};

}  // namespace client
