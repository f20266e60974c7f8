/*
 * Posts a default-built merge request and files the outcome in the shared Classes object: the
 * parsed answer on success, or the error body when the server refuses. The button and the recall
 * both start the same coroutine, but only the button raises the busy overlay first.
 */
#include "client/account/MergeWithSsoView.h"

#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Log.h"

namespace client {

void MergeWithSsoView::Awake() {
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void MergeWithSsoView::Btn_CreateSupportTicket() {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

engine::Routine MergeWithSsoView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Post<MergeWithSsoModule::Response>(
        WebApiUrls::MergeWithSsoResponseURL, engine::WriteJson(MergeWithSsoModule::Request{}),
        [this](const std::string& msg, bool value, const WebExchange* www) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
            isResponseSuccess = value;
            // Taken down before the outcome is examined, so success, refusal and a missing
            // exchange all pass through this one call.
            ApiLoader::OnApiLoaderActive(false, 0, 1);
            if (!www) return NotFoundErrorHandling(1);
            if (value) return;
            if (Classes::instance)
                if (auto error = engine::ReadJson<MergeWithSsoModule::Error>(msg))
                    Classes::instance->mergeWithSsoModuleError = *error;
            NotFoundErrorHandling(www->status());
        });
    if (!isResponseSuccess || !res) co_return;
    // The flag is a member that outlives this run, so it is lowered once used.
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->mergeWithSsoModuleRes = *res;
}

}  // namespace client
