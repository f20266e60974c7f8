#pragma once

#include <string>

#include "client/core/UIView.h"
#include "client/records/wallet/LobbyServicesRecords.h"
#include "engine/ui/InputField.h"

namespace client {

// Registration's request for an invitation code, sent as the public contact request. Every
// failure ends in at most one dialog; nothing is repeated.
class RequestInvitationView : public UIView {
  public:
    static inline engine::Ref<RequestInvitationView> instance;

    engine::Ref<engine::InputField> firstNameInput, lastNameInput, emailInput, phoneNumberInput,
        msgInput;

    void On_BtnRequestInviteClicked();
    void OnDestroyCloneObj();
    void OnResetField();
    void OnEmailReset();
    void OnNameChangeValue(engine::InputField* field);
    void OnChangeValue(engine::InputField* field);
    bool IsValidateEmail();
    void UIClickSound(const std::string& name);
    void RecallAPI() {}

    // The first complaint about the fields, "" when all are accepted.
    std::string FirstComplaint() const;
    // The dialog text of a 400 answer; "" for none.
    static std::string ValidationMessage(const InviteCodeModule::Error& error);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
};

}  // namespace client
