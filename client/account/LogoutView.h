#pragma once

#include <string>

#include "client/core/ApiView.h"
#include "client/records/account/Logout.h"
#include "engine/Json.h"

namespace client {

// Ends the session on the server, wipes the store but for the push token, and returns to
// the splash, where the login canvas opens.
class LogoutView : public ApiView {
  public:
    void OnLogoutBtnClicked();
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

}  // namespace client
