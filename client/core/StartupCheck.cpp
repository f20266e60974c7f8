/*
 * Fetches the published app versions in a routine that first waits, frame by frame, for the
 * network.
 */
#include "client/core/StartupCheck.h"

#include "client/account/UpdateModule.h"
#include "client/core/CheckInternet.h"
#include "client/core/Classes.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Transcript.h"

namespace client {

engine::Routine FetchAppVersion() {
    // Requests one check; the loop below has no time limit and ends only when Available turns
    // true.
    if (CheckInternet::instance) CheckInternet::instance->CheckInternetByCourutine();
    while (!CheckInternet::Available()) co_await engine::NextFrame();
    auto res =
        co_await WebRequest::Get<UpdateModule::Response>(WebApiUrls::BuildUpdateResponseURL, {});
    // A failed request leaves the stored answer as it was.
    if (!res) co_return;
    if (Classes::instance) Classes::instance->updateRes = *res;
    engine::Transcript::Emit(
        "app version", {{"production", res->android.production}, {"review", res->android.review}});
}

}  // namespace client
