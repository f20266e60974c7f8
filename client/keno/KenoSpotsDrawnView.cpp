/*
 * Runs one keno draw as a web call: the table's state becomes a JSON body, the reply is checked
 * and stored, and the result sequence is started from it. TryToGetResponse drives the round, while
 * the reply callback OnWebReqMessage records success in isResponseSuccess, which the routine reads
 * after its await. The failure dialogs built here release the table first and lead back to the
 * lobby. The reply has to be stored before the result event fires, because listeners take no
 * argument and read it from Classes.
 */
#include "client/keno/KenoSpotsDrawnView.h"

#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoEventSequenceHandlerManager.h"
#include "client/keno/KenoGameFooterPanel.h"
#include "client/keno/KenoGridNumberPanel.h"
#include "client/keno/KenoReplyCheck.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

void KenoSpotsDrawnView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

// A missing footer, store or grid doesn't stop the request; the fields it would have filled keep
// their defaults.
std::string KenoSpotsDrawnView::CreateJsonString() {
    KenoSpotsDrawnModule::Request body;
    if (KenoGameFooterPanel::instance)
        body.betToken = KenoGameFooterPanel::instance->GetTotalBetAmount();
    if (Classes* store = Classes::instance.get()) {
        body.kenoGameSessionId = store->kenoGameSessionCreateModuleRes.id;
        // With several tickets in the list the first one is sent, and with an empty list
        // kenoTicketId stays at its default.
        if (!store->getTicketListByGameIdModuleRes.empty())
            body.kenoTicketId = store->getTicketListByGameIdModuleRes.front().id;
    }
    if (KenoGridNumberPanel::instance)
        for (int n : KenoGridNumberPanel::instance->GetListOfSelectedNumbers())
            body.selectedSpots.push_back(n);
    // Counted after the loop so that it agrees with the list: four selected numbers give spots =
    // 4, none give 0.
    body.spots = int32_t(body.selectedSpots.size());
    body.spotType = "NONE";
    return engine::WriteJson(body);
}

engine::Routine KenoSpotsDrawnView::TryToGetResponse() {
    KenoController::actionGameStarted.Invoke(true);
    const std::string url = WebApiUrls::KenoSpotsDrawnURL;
    engine::Log::Debug(ConstantMessages::ApiName + url);
    // Must match the name registered in Awake, since the two are tied together only by this
    // string.
    recallMethodName = "RecallAPI";
    const std::string body = CreateJsonString();
    engine::Log::Debug(ConstantMessages::RequestData + body);
    auto result = co_await WebRequest::Post<KenoSpotsDrawnModule::Response>(
        url, body, [this](const std::string& text, bool success, const WebExchange* request) {
            OnWebReqMessage(text, success, request);
        });
    // Without a result nothing is stored, so Classes still holds the previous draw.
    if (!result) co_return;
    if (isResponseSuccess) {
        // A reply that cannot be staged is a failed round, never repeated: it was played.
        const std::string unusable = CheckKenoDraw(*result);
        if (!unusable.empty()) {
            engine::Log::Warning("keno draw cannot be used: " + unusable);
            isResponseSuccess = false;
            GenerateDialogBox(ConstantMessages::SpinAPICommonErrorMsg);
            co_return;
        }
    }
    // A reply marked as failed gets here too; the flag test at the top of FinalResponseFromServer
    // drops it.
    FinalResponseFromServer(*result);
}

void KenoSpotsDrawnView::OnWebReqMessage(const std::string& text, bool success,
                                         const WebExchange* request) {
    engine::Log::Debug(std::string(ConstantMessages::ResponseData) + text);
    isResponseSuccess = success;
    if (success) return;
    // Tested before the ordinary error path, because a draw that may have been played also may
    // have moved money: the balances are read again and the handling ends here.
    if (WebRequest::MayHaveActed(WebApiUrls::KenoSpotsDrawnURL, request)) {
        // The server may have played it: show the failure, never send the draw again.
        count = 0;
        GenerateDialogBox(ConstantMessages::ErrorCode500Msg);
        RereadBalances();
        return;
    }
    if (Classes::instance) {
        // Text that doesn't parse as an error leaves the stored error as it was.
        if (auto error = engine::ReadJson<KenoSpotsDrawnModule::Error>(text))
            Classes::instance->kenoSpotsDrawnModuleError = *error;
    }
    ErrorHandlingPopUp(request->status());
}

void KenoSpotsDrawnView::ErrorHandlingPopUp(int64_t code) {
    engine::Log::Error("Response Code :" + std::to_string(code));
    InGameErrorHandling(code, [this](const std::string& message) { GenerateDialogBox(message); });
}

void KenoSpotsDrawnView::GenerateDialogBox(const std::string& message) {
    // The table is released before the dialog opens. The dialog's action captures nothing and
    // calls a static method, so it doesn't depend on this view still existing.
    KenoController::actionGameStarted.Invoke(false);
    KenoController::actionUpdateGameButtonInteraction.Invoke(true);
    ShowDialog(
        ConstantMessages::TitleOopsMsg, message, [] { KickPlayerOnAPIIssue(); }, true);
}

void KenoSpotsDrawnView::KickPlayerOnAPIIssue() {
    engine::Log::Debug("Something went wrong...Kickout player from game screen");
    KenoGameManager::OpenLobbyScene();
}

void KenoSpotsDrawnView::FinalResponseFromServer(const KenoSpotsDrawnModule::Response& result) {
    if (!isResponseSuccess) return;
    // Clearing the flag uses up the success, so the same reply can't be staged a second time.
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->kenoSpotsDrawnModuleRes = result;
    std::string codes, numbers;
    // The comma goes in front of each entry but the first, so the codes CW and EB become "CW,EB".
    for (const auto& feature : result.features) codes += (codes.empty() ? "" : ",") + feature.code;
    for (int32_t n : result.randomGeneratedSpots)
        numbers += (numbers.empty() ? "" : ",") + std::to_string(n);
    engine::Transcript::Emit("keno draw", {{"numbers", numbers},
                                           {"hits", int64_t(result.matchingSpots.size())},
                                           {"spotWin", result.spotWin},
                                           {"totalWin", result.totalWin},
                                           {"features", codes}});
    KenoController::actionGameStarted.Invoke(false);
    // Listeners register their steps during this call, so the queue may only be started
    // afterwards; the other way round it would start without them.
    KenoController::actionKenoAPIResultReceived.Invoke();
    if (KenoEventSequenceHandlerManager* queue = KenoEventSequenceHandlerManager::instance.get())
        queue->InitiateEventTrigger();
    ApiLoader::OnApiLoaderActive(false, 0, 1);
}

}  // namespace client
