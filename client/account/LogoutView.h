#pragma once

#include <string>

#include "client/core/ApiView.h"
#include "engine/Json.h"

namespace client {

struct Logout {
    struct Request {
        std::string refreshToken;
    };
    struct Response {
        std::string msg;
    };
};

CASINO_RECORD(Logout::Request, refreshToken)
CASINO_RECORD(Logout::Response, msg)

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
