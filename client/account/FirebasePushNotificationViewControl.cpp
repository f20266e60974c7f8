/*
 * Posts the push token kept in Prefs to the server and stores the reply on Classes. A recall goes
 * through PostTokenAPIcall again, so a retry sends the token as it is then, and with no token
 * nothing is sent.
 */
#include "client/account/FirebasePushNotificationViewControl.h"

#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace client {

void FirebasePushNotificationViewControl::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void FirebasePushNotificationViewControl::PostTokenAPIcall() {
    std::string token = engine::Prefs::GetString(kTokenKey);
    if (token.empty()) return;
    StartRoutine(TryToGetResponse(std::move(token)));
}

// The token is taken by value because the coroutine may still need it after PostTokenAPIcall has
// returned.
engine::Routine FirebasePushNotificationViewControl::TryToGetResponse(std::string token) {
    const std::string url = WebApiUrls::FirebasePushNotificationResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    std::string body =
        engine::WriteJson(FirebasePushNotificationModule::Request{token, "MOBILE_APP"});
    auto res = co_await WebRequest::Post<FirebasePushNotificationModule::Response>(
        url, body, [this](const std::string& msg, bool value, const WebExchange* www) {
            OnWebReqMessage(msg, value, www);
        });
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->pushNotificationModuleRes = *res;
}

void FirebasePushNotificationViewControl::OnWebReqMessage(const std::string& msg, bool value,
                                                          const WebExchange* www) {
    engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
    isResponseSuccess = value;
    // Without an exchange there is no status code, so 1 stands in; being neither 400 nor 404, it
    // leads to ScheduleRetry.
    if (!www) return ErrorHandlingPopUp(1);
    if (value) return;
    auto error = engine::ReadJson<FirebasePushNotificationModule::Error>(msg);
    if (error && Classes::instance) Classes::instance->pushNotificationModuleError = *error;
    ErrorHandlingPopUp(www->status());
}

// Shows nothing despite its name. 400 and 404 end the attempt with no retry, and other codes are
// retried for as long as ScheduleRetry accepts them.
void FirebasePushNotificationViewControl::ErrorHandlingPopUp(int64_t responseCode) {
    if (responseCode == 400 || responseCode == 404) return;
    if (!ScheduleRetry(responseCode)) count = 0;
}

}  // namespace client
