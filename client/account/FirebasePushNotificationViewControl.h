#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/core/ApiView.h"
#include "client/core/WebRequest.h"
#include "engine/Json.h"

namespace client {

struct FirebasePushNotificationModule {
    struct Request {
        std::string token;
        std::string sessionType;
    };
    struct Response {
        int64_t createdAt = 0, updatedAt = 0;
        engine::Json createdBy;
        std::string updatedBy;
        bool deleted = false;
        std::string id, fcmToken, sentId;
    };
    struct Error {
        std::string timestamp, status;
        int32_t code = 0;
        engine::Json error;
        std::string message;
    };
};

CASINO_RECORD(FirebasePushNotificationModule::Request, token, sessionType)
CASINO_RECORD(FirebasePushNotificationModule::Response, createdAt, updatedAt, createdBy, updatedBy,
              deleted, id, fcmToken, sentId)
CASINO_RECORD(FirebasePushNotificationModule::Error, timestamp, status, code, error, message)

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
