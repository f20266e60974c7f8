/*
 * Posts the device type to the activity address and drops the answer, so nothing else waits for or
 * depends on the result.
 */
#include "client/wallet/ActivityView.h"

#include "client/core/ConstantMessages.h"
#include "client/core/GlobalUtils.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/records/wallet/LobbyServicesRecords.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

void ActivityView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

engine::Routine ActivityView::TryToGetResponse() {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + WebApiUrls::ActivityResponseURL);
    recallMethodName = "RecallAPI";
    ActivityModule::Request request;
    request.device = GlobalUtils::DeviceType();
    const std::string body = engine::WriteJson(request);
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    engine::Transcript::Emit("activity sent");
    // The status handler is empty: a failed post opens no dialog here and the routine simply runs
    // on to its end.
    co_await WebRequest::Post<ActivityModule::Response>(WebApiUrls::ActivityResponseURL, body,
                                                        LoggedMessageStep([](int64_t) {}));
    // Cleared after success and failure alike, so no result carries over into a later request.
    isResponseSuccess = false;
}

}  // namespace client
