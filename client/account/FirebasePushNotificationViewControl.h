#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/core/ApiView.h"
#include "client/core/WebRequest.h"
#include "client/records/account/FirebasePushNotificationModule.h"
#include "engine/Json.h"

namespace client {

// Sends the device's push token to the server after sign-in and after logout. Silent: the
// player never sees a dialog or the busy overlay for it.
class FirebasePushNotificationViewControl : public ApiView {
  public:
    static inline engine::Ref<FirebasePushNotificationViewControl> instance;
    static constexpr const char* kTokenKey = "FCM Token";

    void PostTokenAPIcall();
    void RecallAPI() { PostTokenAPIcall(); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse(std::string token);
    void OnWebReqMessage(const std::string& msg, bool value, const WebExchange* www);
    void ErrorHandlingPopUp(int64_t responseCode);
};

}  // namespace client
