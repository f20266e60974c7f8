#pragma once

#include "client/core/ApiView.h"

namespace client {

// Fetches the lobby's global settings with the registration screen and shows registration's
// invitation-code block exactly when the server requires a code.
class GlobalSettingsView : public ApiView {
  public:
    static inline engine::Ref<GlobalSettingsView> instance;

    // The registration screen's first showing; later ones keep the answer.
    void OnScreenStart();
    void Btn_GetGlobalSettings() { StartRoutine(TryToGetResponse()); }
    void RecallAPI() { Btn_GetGlobalSettings(); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
    bool started_ = false;
};

}  // namespace client
