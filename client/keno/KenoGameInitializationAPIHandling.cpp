/*
 * Loads what a keno game needs in a chain of four requests: game detail, ticket list, pay table
 * and session. Each step stores its reply in Classes and starts the next, so a step that fails
 * ends the chain there. The ticket step supplies the ticket id that the pay table request needs.
 * The session is created last, and its success turns the loader off and starts the content load.
 */
#include "client/keno/KenoGameInitializationAPIHandling.h"

#include "client/core/AddressableManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "client/keno/KenoReplyCheck.h"
#include "client/lobby/GameLaunch.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

void KenoGameInitializationAPIHandling::Awake() {
    instance = this;
    // These names must match the strings that the steps below put into recallMethodName, since the
    // name is what links a stopped step to the call that repeats it. The plain RecallAPI belongs
    // to the session step.
    RegisterRecall("RecallAPIForGameDetail", [this] { TryToGetGameDetailResponse(); });
    RegisterRecall("RecallAPIGetTicketList", [this] { TryToGetTicketListResponse(); });
    RegisterRecall("RecallAPIForGetPayTable", [this] { TryToGetPayTableResponse(); });
    RegisterRecall("RecallAPI", [this] { TryToGetGameSessionResponse(); });
    hidesOverlayOnError = true;
}

// The body names just the currency and the game; the bet and the spots are not part of opening a
// session.
std::string KenoGameInitializationAPIHandling::CreateJsonStringForGameSession() const {
    return engine::WriteJson(
        KenoGameSessionCreateModule::Request{ToString(slotGameTokenType), gameId});
}

// Shared by all four requests, so a failed one ends in ErrorHandlingPopUp with its status code
// whichever step it came from.
OnWebReqMessage KenoGameInitializationAPIHandling::Callback() {
    return StepCallback([this](int64_t code) { ErrorHandlingPopUp(code); }, false, true);
}

void KenoGameInitializationAPIHandling::ErrorHandlingPopUp(int64_t code) {
    FailStep(code);
}

void KenoGameInitializationAPIHandling::GiveUp(const std::string& why) {
    FailUnusable(why);
}

engine::Routine KenoGameInitializationAPIHandling::GameDetail() {
    const std::string url = WebApiUrls::GameDetailByGameId + WebRequest::EscapeURL(gameId);
    engine::Log::Debug(ConstantMessages::ApiName + url);
    // Set before the request goes out, so a failure finds this step's name and not the previous
    // one's.
    recallMethodName = "RecallAPIForGameDetail";
    auto res = co_await WebRequest::Get<GameDetailByGameIdModule::Response>(url, Callback());
    // Stops quietly, as the callback passed to the request is what handles the error.
    if (!isResponseSuccess || !res) co_return;
    // The flag is shared by the steps, so it is cleared here; otherwise this success could be
    // taken for the success of the next request.
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->gameDetailByGameIdRes = *res;
    TryToGetTicketListResponse();
}

engine::Routine KenoGameInitializationAPIHandling::TicketList() {
    const std::string url = WebApiUrls::GetTicketListByGameId + WebRequest::EscapeURL(gameId);
    engine::Log::Debug(ConstantMessages::ApiName + url);
    recallMethodName = "RecallAPIGetTicketList";
    auto res = co_await WebRequest::GetList<GetTicketListByGameIdModule::Response>(url, Callback());
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    // Checked before anything is stored, so a rejected list reaches neither Classes nor the spot
    // limits.
    if (auto why = CheckKenoTickets(*res); !why.empty()) co_return GiveUp(why);
    // Without a ticket, or a ladder for the currency of play, there is no game to open.
    if (res->empty()) co_return GiveUp("no ticket configuration");
    // The first ticket is the one in play: the footer also takes its bets from the front of the
    // stored list. The ladder tested here is the one for slotGameTokenType, so a ticket with bets
    // in the other currency alone is turned down.
    const auto& first = res->front();
    const auto& ladder = slotGameTokenType == SlotGameTokenType::SWEEP_TOKEN
                             ? first.sweepTokenBetValue
                             : first.gameTokenBetValue;
    if (ladder.empty()) co_return GiveUp("no bets for " + ToString(slotGameTokenType));
    if (Classes::instance) Classes::instance->getTicketListByGameIdModuleRes = *res;
    // Must be set before the pay table step, which puts it in its address.
    ticketId = first.id;
    // The footer compares the number of selected spots with this minimum before each round.
    GlobalData::kenoMinimumSpots = first.minimumSpots;
    GlobalData::kenoMaximumSpots = first.maximumSpots;
    TryToGetPayTableResponse();
}

// Runs after TicketList because the table is asked for by game and ticket together. The reply is
// checked before it is stored, as the info panel later builds its grid from it.
engine::Routine KenoGameInitializationAPIHandling::PayTable() {
    const std::string url = WebApiUrls::PayTableByGameId + WebRequest::EscapeURL(gameId) +
                            "&ticketId=" + WebRequest::EscapeURL(ticketId);
    engine::Log::Debug(ConstantMessages::ApiName + url);
    recallMethodName = "RecallAPIForGetPayTable";
    auto res = co_await WebRequest::GetList<PayTableByGameIdModule::Response>(url, Callback());
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (auto why = CheckKenoPayTable(*res); !why.empty()) co_return GiveUp(why);
    if (Classes::instance) Classes::instance->payTableByGameIdRes = *res;
    TryToGetGameSessionResponse();
}

// Comes last on purpose of order: when an earlier reply is rejected, the chain ends before a
// session has been requested.
engine::Routine KenoGameInitializationAPIHandling::GameSession() {
    const std::string url = WebApiUrls::KenoGameSessionCreateURL;
    engine::Log::Debug(ConstantMessages::ApiName + url);
    recallMethodName = "RecallAPI";
    const std::string body = CreateJsonStringForGameSession();
    engine::Log::Debug(ConstantMessages::RequestData + body);
    auto res =
        co_await WebRequest::Post<KenoGameSessionCreateModule::Response>(url, body, Callback());
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    // The id kept here is the one KenoAPIController sends when it closes the session.
    if (Classes::instance) Classes::instance->kenoGameSessionCreateModuleRes = *res;
    engine::Transcript::Emit("keno session", {{"id", res->id},
                                              {"game", gameId},
                                              {"currency", ToString(slotGameTokenType)},
                                              {"minSpots", GlobalData::kenoMinimumSpots},
                                              {"maxSpots", GlobalData::kenoMaximumSpots}});
    // Reached only once the session exists, so the loader stays up across the four requests as far
    // as this chain is concerned.
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (AddressableManager::instance) AddressableManager::instance->Load();
}

}  // namespace client
