#include "client/account/GetRefreshToken.h"

#include "client/account/GenerateNewAccessToken.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace client {

void GetRefreshToken::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void GetRefreshToken::GenerateAccessToken() {
    StartRoutine(TryToGetResponse());
}

engine::Routine GetRefreshToken::TryToGetResponse() {
    const std::string url = WebApiUrls::GetAccessTokenResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    std::string stored = engine::Prefs::GetString("REFRESH_TOKEN");
    std::string body = engine::WriteJson(
        GetAccessToken::Request{stored.empty() ? WebRequest::refreshToken : stored});
    auto result = co_await WebRequest::Post<GetAccessToken::Response>(
        url, body, [this](const std::string& msg, bool value, const WebExchange* www) {
            OnWebReqMessage(msg, value, www);
        });
    FinalResponseFromServer(std::move(result));
}

void GetRefreshToken::OnWebReqMessage(const std::string& msg, bool value, const WebExchange* www) {
    engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
    isResponseSuccess = value;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (!www)
        RetryOrShowFixedDialog(1);
    else if (!value)
        RetryOrShowFixedDialog(www->status());
}

void GetRefreshToken::FinalResponseFromServer(std::optional<GetAccessToken::Response> resObj) {
    if (!isResponseSuccess || !resObj) return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->getAccessTokenRes = *resObj;
    StoreTokenPair(resObj->accessToken, resObj->refreshToken);
}

}  // namespace client
