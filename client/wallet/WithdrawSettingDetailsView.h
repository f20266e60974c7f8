#pragma once

#include "client/core/ApiView.h"
#include "client/records/wallet/WithdrawSettingDetailsModule.h"

namespace client {

// Fetches the lobby's purchase and withdraw settings when the lobby starts, and again on
// request; no busy overlay. The shop's channels, the card's identity check and the redeem
// screen read the stored record.
class WithdrawSettingDetailsView : public ApiView {
  public:
    static inline engine::Ref<WithdrawSettingDetailsView> instance;

    void Btn_WithdrawSettingDetails() { RecallAPI(); }
    void TryToGetResponse() { RecallAPI(); }
    void RecallAPI() { StartRoutine(SendRequest()); }

  protected:
    void Awake() override;
    void Start() override { RecallAPI(); }

  private:
    engine::Routine SendRequest();
    void ErrorHandlingPopUp(int64_t code);
};

}  // namespace client
