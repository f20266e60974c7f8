/*
 * Fetches lobby jackpots, either the whole list or one by id, stores the answer in Classes and
 * passes it to the caller's callback. The list view keeps one callback and one success flag as
 * members, which suits one request at a time and lets a repeat reuse them. The by-id view keeps
 * both per request, so several can run at once.
 */
#include "client/wallet/LobbyJackpotViews.h"

#include <memory>

#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Log.h"

namespace client {

void GetAllLobbyJackpotView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void GetAllLobbyJackpotView::GetAllLobbyJackpot(Callback callback) {
    // Kept as a member because RecallAPI restarts the routine without a callback; a new call
    // replaces the earlier one.
    callback_ = std::move(callback);
    StartRoutine(TryToGetResponse());
}

engine::Routine GetAllLobbyJackpotView::TryToGetResponse() {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + WebApiUrls::GetAllLobbyJackpot);
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::GetList<GetAllLobbyJackpotModule::Response>(
        WebApiUrls::GetAllLobbyJackpot,
        LoggedMessageStep([this](int64_t code) { ErrorHandlingPopUp(code); }));
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->getAllLobbyJackpotModuleRes = *res;
    if (callback_) callback_(*res);
}

void GetAllLobbyJackpotView::ErrorHandlingPopUp(int64_t code) {
    // When no repeat is scheduled, a code other than 500 sets the count back to 0, while a 500
    // leaves it where it is.
    if (!ScheduleRetry(code) && code != 500) count = 0;
}

void FindLobbyJackpotByIdView::FindLobbyJackpotById(const std::string& jackpotId,
                                                    Callback callback) {
    requestedId = jackpotId;
    StartRoutine(TryToGetResponse(jackpotId, std::move(callback)));
}

// Both parameters are taken by value, since the routine outlives the call that started it and a
// reference to the caller's string could dangle.
engine::Routine FindLobbyJackpotByIdView::TryToGetResponse(std::string jackpotId,
                                                           Callback callback) {
    recallMethodName = "RecallAPI";
    // Requests overlap (one per panel): each keeps its own success flag.
    auto success = std::make_shared<bool>(false);
    // The id becomes part of the address, so it is escaped: "a/b" is sent as a%2Fb and not as two
    // path segments.
    auto res = co_await WebRequest::Get<FindLobbyJackpotByIdModule::Response>(
        WebApiUrls::FindLobbyJackpotById + WebRequest::EscapeURL(jackpotId),
        [success](const std::string&, bool value, const WebExchange* www) {
            *success = value;
            if (!www)
                engine::Log::Debug("API Error Code = 1");
            else if (!value)
                engine::Log::Debug("API Error Code = " + std::to_string(www->status()));
        });
    if (!*success || !res) co_return;
    // Overlapping requests share this one slot, so it holds whichever answer came last; each
    // callback still gets its own.
    if (Classes::instance) Classes::instance->findLobbyJackpotByIdModuleRes = *res;
    if (callback) callback(*res);
}

}  // namespace client
