/*
 * Loads a slot game's data as a chain of web requests in which each step starts the next: bet
 * list, pay lines, pay table, rules, two jackpot lists if the game has them, and the session.
 * Replies are stored in Classes::instance, and the pay line and pay table checks read the bet
 * list's structure from there, so the order matters. A required step that fails ends the chain,
 * and its recall name says where to resume. The session step ends by turning the loader off and
 * starting the asset load.
 */
#include "client/slots/GameInitializationAPIHandling.h"

#include "client/core/AddressableManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "client/lobby/GameLaunch.h"
#include "client/records/slots/SlotRecords.h"
#include "client/slots/SlotReplyCheck.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

void GameInitializationAPIHandling::Awake() {
    instance = this;
    // These names must equal the recallMethodName strings set in the steps, or a repeat finds no
    // method to run.
    RegisterRecall("RecallAPITryToGetSlotBetListResponse",
                   [this] { TryToGetSlotBetListResponse(); });
    RegisterRecall("RecallAPITryToGetSlotPayLinesResponse",
                   [this] { TryToGetSlotPayLinesResponse(); });
    RegisterRecall("RecallAPITryToGetSlotPayTableResponse",
                   [this] { TryToGetSlotPayTableResponse(); });
    RegisterRecall("RecallAPITryToGetSlotRuleResponse", [this] { TryToGetSlotRuleResponse(); });
    RegisterRecall("RecallAPITryToGetGameSessionResponse",
                   [this] { TryToGetGameSessionResponse(); });
    hidesOverlayOnError = true;
}

namespace {

const SlotGameStructureDetails& Structure() {
    // Static, so the returned reference stays valid when there is no Classes instance; the checks
    // then see an empty structure.
    static const SlotGameStructureDetails none;
    return Classes::instance ? Classes::instance->slotGameStructureDetailsRes : none;
}

}  // namespace

std::string GameInitializationAPIHandling::GetJSONStringForGameIdAndTokenType(
    const std::string& gameTokenType) const {
    return engine::WriteJson(SlotGameIdAndTokenTypeRequestData{gameId, gameTokenType});
}

OnWebReqMessage GameInitializationAPIHandling::Callback(bool optionalStep) {
    // Failure codes go through ErrorHandlingPopUpLogin to FailStep; optionalStep marks the steps
    // the chain can do without.
    return StepCallback([this](int64_t code) { ErrorHandlingPopUpLogin(code); }, optionalStep,
                        false);
}

void GameInitializationAPIHandling::ErrorHandlingPopUpLogin(int64_t responseCode) {
    FailStep(responseCode);
}

bool GameInitializationAPIHandling::Usable(const std::string& why) {
    // An empty reason means the reply passed its check. Otherwise the step is failed here, and the
    // caller only has to leave.
    if (why.empty()) return true;
    FailUnusable(why);
    return false;
}

engine::Routine GameInitializationAPIHandling::SlotBetList() {
    const std::string url = WebApiUrls::slotGameBetListResponseURL + WebRequest::EscapeURL(gameId);
    engine::Log::Debug(ConstantMessages::ApiName + url);
    // Set before the request, so a failure during this step repeats this step and not the one
    // before.
    recallMethodName = "RecallAPITryToGetSlotBetListResponse";
    auto res = co_await WebRequest::Get<SlotGameStructureDetails>(url, Callback());
    if (!isResponseSuccess || !res) co_return;
    // Cleared once read, so the next step cannot take this success for its own.
    isResponseSuccess = false;
    // Checked before it is stored, so a rejected structure never reaches the later steps.
    if (!Usable(CheckSlotStructure(*res))) co_return;
    if (Classes::instance) Classes::instance->slotGameStructureDetailsRes = *res;
    TryToGetSlotPayLinesResponse();
}

engine::Routine GameInitializationAPIHandling::SlotPayLines() {
    const std::string url = WebApiUrls::slotGamePayLineResponseURL + WebRequest::EscapeURL(gameId);
    engine::Log::Debug(ConstantMessages::ApiName + url);
    recallMethodName = "RecallAPITryToGetSlotPayLinesResponse";
    auto res = co_await WebRequest::Get<SlotGamePayLinesData>(url, Callback());
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    // Compared with the structure that the bet list step stored, which is why that step has to
    // come first.
    if (!Usable(CheckSlotPayLines(*res, Structure()))) co_return;
    if (Classes::instance) Classes::instance->slotGamePayLinesDataRes = *res;
    TryToGetSlotPayTableResponse();
}

engine::Routine GameInitializationAPIHandling::SlotPayTable() {
    engine::Log::Debug(ConstantMessages::ApiName + WebApiUrls::slotGamePayTableResponseURL);
    recallMethodName = "RecallAPITryToGetSlotPayTableResponse";
    // Unlike the steps before it, this one posts a JSON body, because the reply is asked for by
    // game and currency.
    auto res = co_await WebRequest::PostList<SlotGamePayTableData>(
        WebApiUrls::slotGamePayTableResponseURL, GetJSONStringForGameIdAndTokenType(Currency()),
        Callback());
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (!Usable(CheckSlotPayTable(*res, Structure()))) co_return;
    if (Classes::instance) Classes::instance->slotGamePayTableDataList = *res;
    TryToGetSlotRuleResponse();
}

engine::Routine GameInitializationAPIHandling::SlotRules() {
    const std::string url = WebApiUrls::slotGameRuleResponseURL + WebRequest::EscapeURL(gameId);
    engine::Log::Debug(ConstantMessages::ApiName + url);
    recallMethodName = "RecallAPITryToGetSlotRuleResponse";
    auto res = co_await WebRequest::GetList<SlotGameRuleData>(url, Callback());
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    // This step cannot go on without a Classes instance, since the choice of the next step is read
    // from it.
    if (!Usable(CheckSlotRules(*res)) || !Classes::instance) co_return;
    Classes::instance->slotGameRuleDataList = *res;
    // Games without a jackpot go straight to the session; the others get there through both
    // jackpot steps.
    if (Classes::instance->slotGameStructureDetailsRes.containsJackPot)
        TryToGetJackpotBalanceResponse();
    else
        TryToGetGameSessionResponse();
}

// The jackpot steps go on with or without their data, and are never repeated: a repeat would
// run the rest of the chain a second time, with a second session and scene switch.
engine::Routine GameInitializationAPIHandling::JackpotBalance() {
    const std::string url = WebApiUrls::slotGameJackpotBalance + WebRequest::EscapeURL(gameId) +
                            "&tokenType=" + Currency();
    engine::Log::Debug(ConstantMessages::ApiName + url);
    auto res = co_await WebRequest::GetList<SlotGameJackpotBalance>(url, Callback(true));
    // Maintenance and blocked answers never reach the callback: the chain stops there.
    if (!answered_) co_return;
    // A failed request is passed over, but a reply that arrives and does not pass its check still
    // stops the chain.
    if (isResponseSuccess && res && !Usable(CheckSlotJackpots(res->size()))) co_return;
    if (isResponseSuccess && res && Classes::instance)
        Classes::instance->slotGameJackpotBalance = *res;
    // Cleared whether or not data came, so the next step starts from false.
    isResponseSuccess = false;
    TryToGetJackpotDetailCodeListResponse();
}

engine::Routine GameInitializationAPIHandling::JackpotDetailCodes() {
    const std::string url = WebApiUrls::slotGameJackpotDetailResponseURL +
                            WebRequest::EscapeURL(gameId) + "&tokenType=" + Currency();
    engine::Log::Debug(ConstantMessages::ApiName + url);
    auto res = co_await WebRequest::GetList<SlotGameJackpotDetailCodeData>(url, Callback(true));
    if (!answered_) co_return;
    // Same rule as for the balances: no data lets the chain go on, unusable data ends it.
    if (isResponseSuccess && res && !Usable(CheckSlotJackpots(res->size()))) co_return;
    if (isResponseSuccess && res && Classes::instance)
        Classes::instance->slotGameJackpotDetailCodeData = *res;
    isResponseSuccess = false;
    TryToGetGameSessionResponse();
}

engine::Routine GameInitializationAPIHandling::GameSession() {
    engine::Log::Debug(ConstantMessages::ApiName + WebApiUrls::slotGameCreateSessionResponseURL);
    recallMethodName = "RecallAPITryToGetGameSessionResponse";
    // Requested last, so no session is asked for when an earlier step has stopped the chain.
    auto res = co_await WebRequest::Post<SlotCreateGameSessionRequestData>(
        WebApiUrls::slotGameCreateSessionResponseURL,
        GetJSONStringForGameIdAndTokenType(Currency()), Callback());
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->slotGameSessionData = *res;
    engine::Transcript::Emit("slot session", {{"game", gameId}, {"currency", Currency()}});
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // Reached only with a session stored, so what is loaded next can rely on the data gathered by
    // the required steps.
    if (AddressableManager::instance) AddressableManager::instance->Load();
}

}  // namespace client
