#pragma once

#include "client/core/ApiView.h"
#include "engine/ui/Text.h"

namespace client {

// A stand-alone profile fetch bound to a button: refreshes the stored profile and nothing
// else (the balances stay as they are).
class GetProfileView : public ApiView {
  public:
    static inline engine::Ref<GetProfileView> instance;

    engine::Ref<engine::Text> txtPlayerName, txtPlayerId, txtGameToken, txtSweepToken, txtState,
        txtEmail, txtPhone;

    void Btn_ProfileView() { StartRoutine(TryToGetResponse()); }
    void RecallAPI() { Btn_ProfileView(); }
    void OnDialogMessage(const std::string&) {}

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

}  // namespace client
