#pragma once

#include <string>

#include "client/core/ApiView.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace client {

// The change-password panel: the current password, the new one and its confirmation.
class ChangePasswordView : public ApiView {
  public:
    engine::Ref<engine::InputField> currPasswordInput, newPasswordInput, confirmPasswordInput;
    engine::Ref<engine::GameObject> hidePwdBtn, showPwdBtn, pwdInfoPanel;

    void On_ChangePasswordClicked();
    void OnRegInfoPassword(engine::Button* btn);
    void Btn_ShowUserPassword();
    void OnResetFields();
    void RecallAPI() { StartRequest(TryToGetResponse()); }

    // The first failed check's message, "" when the three may be sent.
    static std::string Check(const std::string& current, const std::string& password,
                             const std::string& confirmation);
    // The password rule, then the confirmation: the first failed one's message, or "".
    static std::string NewPasswordCheck(const std::string& password,
                                        const std::string& confirmation);

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
};

}  // namespace client
