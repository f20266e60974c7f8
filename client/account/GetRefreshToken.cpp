/*
 * Waits for the shared token refresh and then hides the loader.
 */
#include "client/account/GetRefreshToken.h"

#include "client/account/GenerateNewAccessToken.h"
#include "client/core/ApiLoader.h"

namespace client {

void GetRefreshToken::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void GetRefreshToken::GenerateAccessToken() {
    recallMethodName = "RecallAPI";
    StartRoutine(TryToGetResponse());
}

engine::Routine GetRefreshToken::TryToGetResponse() {
    // The outcome is dropped: the loader goes away after success and failure alike, and at once
    // when there is no instance.
    if (GenerateNewAccessToken::instance) co_await GenerateNewAccessToken::instance->AwaitRefresh();
    ApiLoader::OnApiLoaderActive(false, 0, 1);
}

}  // namespace client
