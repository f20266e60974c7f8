/*
 * Sends the keno game's web requests and puts usable answers into the shared Classes store. Each
 * view's Awake publishes its instance and registers a recall; its routine then calls Begin, awaits
 * WebRequest with a callback from Message, and copies the reply into the store only if Succeeded
 * agrees. Failures leave through ErrorHandling, which picks the way out by the request's family.
 * Ticket, pay table and extra-ball replies must also pass a content check before they are stored.
 * The extra-ball play builds its body from the session and the draw already in the store, so both
 * must be there first.
 */
#include "client/keno/KenoApiViews.h"

#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/SceneLoader.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoReplyCheck.h"
#include "engine/Log.h"

namespace client {

namespace {

// Null while no Classes object exists. Succeeded tests for this, so code that runs after it
// returned true uses the pointer without another check.
Classes* Store() {
    return Classes::instance.get();
}

// The play session id of the last draw's first extra-ball feature, or "".
std::string ExtraBallPlaySessionId() {
    if (!Store()) return "";
    // The capitals EB may stand anywhere in the code, and the first match wins: with the codes
    // "JP", "EB1" and "EB2" the id of "EB1" is returned, even when that id is empty.
    for (const auto& feature : Store()->kenoSpotsDrawnModuleRes.features)
        if (feature.code.find("EB") != std::string::npos) return feature.gameFeaturePlaySessionId;
    return "";
}

}  // namespace

// Builds the callback that goes along with a request. It captures the view itself, so url_ and
// method_ are read when the answer arrives, not when the callback is built.
OnWebReqMessage KenoApiView::Message(Family family, bool hidesOverlay) {
    return [this, family, hidesOverlay](const std::string& text, bool success,
                                        const WebExchange* request) {
        engine::Log::Debug(std::string(ConstantMessages::ResponseData) + text);
        // Set for failures too, so a flag left over from an earlier answer cannot make Succeeded
        // accept this one.
        isResponseSuccess = success;
        if (hidesOverlay) ApiLoader::OnApiLoaderActive(false, 0, 1);
        if (success) return;
        // A play without a definite answer may have been played: it is never sent again.
        if (family == Family::Feature && WebRequest::MayHaveActed(url_, request, method_)) {
            count = 0;
            GenerateDialogBox(ConstantMessages::ErrorCode500Msg);
            // The result is unknown but the stake may be gone, so the balances shown before the
            // play can no longer be relied on.
            RereadBalances();
            return;
        }
        // With no exchange there is no status to read, and code 1 is passed on in its place.
        ErrorHandling(family, request ? request->status() : 1);
    };
}

void KenoApiView::ErrorHandling(Family family, int64_t code) {
    switch (family) {
        case Family::Standard:
            RetryOrShowFixedDialog(code);
            return;
        case Family::GameList:
            NotFoundErrorHandling(code, ConstantMessages::TitleOopsMsg);
            return;
        case Family::TicketList:
            NotFoundErrorHandling(code);
            return;
        case Family::Feature:
            // This path gets GenerateDialogBox as its way to show a message, so a dialog it raises
            // through that callback leads back to the lobby.
            InGameErrorHandling(code,
                                [this](const std::string& message) { GenerateDialogBox(message); });
            return;
    }
}

void KenoApiView::GenerateDialogBox(const std::string& message) {
    // The callback captures nothing, which works because KickPlayerOnAPIIssue is static; the
    // dialog therefore holds no pointer to this view.
    ShowDialog(
        ConstantMessages::TitleOopsMsg, message, [] { KickPlayerOnAPIIssue(); }, true);
}

void KenoApiView::KickPlayerOnAPIIssue() {
    engine::Log::Debug("Something went wrong...Kickout player from game screen");
    KenoGameManager::OpenLobbyScene();
}

// Has to run before the request is sent, because the message step reads what is kept here. The
// recall name is the same string that the view's Awake gave to RegisterRecall, so the two must be
// changed together. Only the Feature branch of Message reads method_, which is why the session and
// game list views can post and still leave the default Get.
void KenoApiView::Begin(const std::string& url, const std::string& recall,
                        engine::HttpMethod method) {
    engine::Log::Debug(ConstantMessages::ApiName + url);
    recallMethodName = recall;
    url_ = url;
    method_ = method;
}

// Uses the flag up: after one answer the first call can return true and a second returns false
// until another success is reported. Callers therefore ask once per reply, after testing that the
// reply itself is present.
bool KenoApiView::Succeeded() {
    if (!isResponseSuccess) return false;
    isResponseSuccess = false;
    return Store() != nullptr;
}

// The strings are taken by value because the coroutine goes on using them after it has suspended,
// when the caller's temporaries are gone. The member pointer selects the list in the store, so one
// body serves features, jackpots and piggy balances.
template <class Record>
engine::Routine KenoApiView::ListInto(std::string url, std::string recall,
                                      std::vector<Record> Classes::*field) {
    Begin(url, recall);
    // The next line relies on the message step having set the success flag by the time this await
    // returns.
    auto res = co_await WebRequest::GetList<Record>(url, Message(Family::Standard));
    if (res && Succeeded()) Store()->*field = *res;
}

// ---- game detail ----

void GameDetailByGameIdView::Awake() {
    instance = this;
    RegisterRecall("RecallAPIForGameDetail", [this] { Btn_GameDetailByGameId(); });
}

engine::Routine GameDetailByGameIdView::TryToGetGameDetailResponse() {
    // Escaping keeps characters such as & or ? in the id from being read as part of the address.
    const std::string url = WebApiUrls::GameDetailByGameId + WebRequest::EscapeURL(gameId);
    Begin(url, "RecallAPIForGameDetail");
    auto res = co_await WebRequest::Get<GameDetailByGameIdModule::Response>(
        url, Message(Family::Standard));
    if (res && Succeeded()) Store()->gameDetailByGameIdRes = *res;
}

// ---- session ----

void KenoGameSessionCreateView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { StartRoutine(TryToGetResponse()); });
}

void KenoGameSessionCreateView::Btn_GameSessionCreate() {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

std::string KenoGameSessionCreateView::CreateJsonString() const {
    return engine::WriteJson(
        KenoGameSessionCreateModule::Request{ToString(GlobalData::SelectedTokenType()), gameId});
}

engine::Routine KenoGameSessionCreateView::TryToGetResponse() {
    const std::string url = WebApiUrls::KenoGameSessionCreateURL;
    Begin(url, "RecallAPI");
    const std::string body = CreateJsonString();
    engine::Log::Debug(ConstantMessages::RequestData + body);
    auto res = co_await WebRequest::Post<KenoGameSessionCreateModule::Response>(
        url, body, Message(Family::Standard));
    if (!res || !Succeeded()) co_return;
    // Stored before the scene change, so that the next scene finds the session in place when it
    // loads.
    Store()->kenoGameSessionCreateModuleRes = *res;
    engine::Log::Debug("Game Seeion Id:" + engine::WriteJson(*res));
    if (SceneLoader::instance) SceneLoader::instance->OnNextScene(sceneName);
}

// ---- the three lists ----

void GetFeatureByGameIdView::Awake() {
    instance = this;
    RegisterRecall("RecallAPIForGetFeature", [this] { Btn_GetFeatureByGameId(); });
}

engine::Routine GetFeatureByGameIdView::TryToGetFeatureResponse() {
    // Not a coroutine itself: it builds the address from the current fields and hands back the
    // routine of ListInto. A recall comes through here again and so picks up changed gameId or
    // tokenType values.
    return ListInto<GetFeatureByGameIdModule::Response>(
        WebApiUrls::GetFeatureByGameId + WebRequest::EscapeURL(gameId) +
            "&tokenType=" + WebRequest::EscapeURL(tokenType),
        "RecallAPIForGetFeature", &Classes::getFeatureByGameIdModuleRes);
}

void GetJackpotByGameIdView::Awake() {
    instance = this;
    RegisterRecall("RecallAPIForGetJackpot", [this] { Btn_GetJackpotByGameId(); });
}

engine::Routine GetJackpotByGameIdView::TryToGetJackpotResponse() {
    return ListInto<GetJackpotByGameIdModule::Response>(
        WebApiUrls::GetJackpotByGameId + WebRequest::EscapeURL(gameId) +
            "&tokenType=" + WebRequest::EscapeURL(tokenType),
        "RecallAPIForGetJackpot", &Classes::getJackpotByGameIdModuleRes);
}

void GetPiggyBalanceByGameIdView::Awake() {
    instance = this;
    RegisterRecall("RecallAPIForGetPiggyBalance", [this] { Btn_GetKenoGameList(); });
}

engine::Routine GetPiggyBalanceByGameIdView::TryToGetPiggyBalanceResponse() {
    return ListInto<GetPiggyBalanceByGameIdModule::Response>(
        WebApiUrls::GetPiggyBalanceByGameId + WebRequest::EscapeURL(gameId) +
            "&tokenType=" + WebRequest::EscapeURL(tokenType),
        "RecallAPIForGetPiggyBalance", &Classes::getPiggyBalanceByGameIdModuleRes);
}

// ---- game list, tickets, pay table ----

void GetKenoGameListView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { Btn_GetKenoGameList(); });
}

std::string GetKenoGameListView::CreateKenoGameListJsonString() {
    return engine::WriteJson(GetKenoGameListModule::Request{WebApiUrls::LobbyCode, 0, 10});
}

engine::Routine GetKenoGameListView::TryToGetKenoGameListResponse() {
    const std::string url = WebApiUrls::GetKenoGameList;
    Begin(url, "RecallAPI");
    const std::string body = CreateKenoGameListJsonString();
    engine::Log::Debug(ConstantMessages::RequestData + body);
    auto res = co_await WebRequest::PostList<GetKenoGameListModule::Response>(
        url, body, Message(Family::GameList));
    // An empty list is still a reply, so it replaces the stored one; a failed request leaves the
    // old list standing.
    if (res && Succeeded()) Store()->getKenoGameListModuleRes = *res;
}

void GetTicketListByGameIdView::Awake() {
    instance = this;
    RegisterRecall("RecallAPIGetTicketList", [this] { Btn_GetTicketListByGameId(); });
}

engine::Routine GetTicketListByGameIdView::TryToGetTicketListResponse() {
    const std::string url = WebApiUrls::GetTicketListByGameId + WebRequest::EscapeURL(gameId);
    Begin(url, "RecallAPIGetTicketList");
    auto res = co_await WebRequest::GetList<GetTicketListByGameIdModule::Response>(
        url, Message(Family::TicketList));
    if (!res || !Succeeded()) co_return;
    // An unusable list would only come again: it is not stored, and not asked for again.
    if (auto why = CheckKenoTickets(*res); !why.empty()) {
        engine::Log::Warning("keno tickets cannot be used: " + why);
        co_return ShowDialog(ConstantMessages::TitleOopsMsg, ConstantMessages::ErrorCode500Msg);
    }
    Store()->getTicketListByGameIdModuleRes = *res;
}

void PayTableByGameIdView::Awake() {
    instance = this;
    RegisterRecall("RecallAPIForGetPayTable", [this] { Btn_PayTableByGameId(); });
}

engine::Routine PayTableByGameIdView::TryToGetPayTableResponse() {
    // Both ids are needed, since the table is asked for per ticket within a game.
    const std::string url = WebApiUrls::PayTableByGameId + WebRequest::EscapeURL(gameId) +
                            "&ticketId=" + WebRequest::EscapeURL(ticketId);
    Begin(url, "RecallAPIForGetPayTable");
    auto res = co_await WebRequest::GetList<PayTableByGameIdModule::Response>(
        url, Message(Family::Standard));
    if (!res || !Succeeded()) co_return;
    // Runs before the store is touched, so a rejected table leaves the previous one in place.
    if (auto why = CheckKenoPayTable(*res); !why.empty()) {
        engine::Log::Warning("keno pay table cannot be used: " + why);
        co_return ShowDialog(ConstantMessages::TitleOopsMsg, ConstantMessages::ErrorCode500Msg);
    }
    Store()->payTableByGameIdRes = *res;
}

// ---- the extra ball ----

void GetFeatureDetailByFeatureIdView::Awake() {
    instance = this;
    // The recall starts the routine directly, because the button method needs an id as argument;
    // the id kept in gameFeaturePlaySessionId from the last start is used again.
    RegisterRecall("RecallAPIForGetFeatureDetailByFeatureId",
                   [this] { StartRoutine(TryToGetFeatureDetailByFeatureIdResponse()); });
}

void GetFeatureDetailByFeatureIdView::Btn_GetFeatureDetailByFeatureId(
    const std::string& playSessionId) {
    gameFeaturePlaySessionId = playSessionId;
    StartRoutine(TryToGetFeatureDetailByFeatureIdResponse());
}

engine::Routine GetFeatureDetailByFeatureIdView::TryToGetFeatureDetailByFeatureIdResponse() {
    const std::string url =
        WebApiUrls::GetFeatureDetailByFeatureId + WebRequest::EscapeURL(gameFeaturePlaySessionId);
    Begin(url, "RecallAPIForGetFeatureDetailByFeatureId");
    // Passing false keeps the message step from taking the overlay down, so it stays up after a
    // good answer unless afterSuccess removes it.
    auto res = co_await WebRequest::Get<GetFeatureDetailByFeatureIdModule::Response>(
        url, Message(Family::Feature, false));
    if (!res || !Succeeded()) co_return;
    // A set-up the screen cannot build would leave it waiting: it ends in the dialog.
    if (auto why = CheckKenoFeatureDetail(*res); !why.empty()) {
        engine::Log::Warning("extra ball set-up cannot be used: " + why);
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        GenerateDialogBox(ConstantMessages::SpinAPICommonErrorMsg);
        co_return;
    }
    Store()->getFeatureDetailByFeatureIdModuleRes = *res;
    engine::Log::Debug(" FinalResponseFromServer - 0 ");
    // Called last, so the callback can already read the new set-up from the store. An unset
    // callback is skipped.
    if (afterSuccess) afterSuccess();
}

void PlayExtraKenoGameAsFeatureView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { Btn_ExtraKenoGamesFeature(); });
}

// An empty string tells the caller not to send anything. The early return also covers a missing
// store, since ExtraBallPlaySessionId gives "" then, and so guards the Store() access below it.
std::string PlayExtraKenoGameAsFeatureView::CreateJsonString() const {
    const std::string playSession = ExtraBallPlaySessionId();
    if (playSession.empty()) return "";
    return engine::WriteJson(PlayExtraKenoGameAsFeatureModule::Request{
        playSession, Store()->kenoGameSessionCreateModuleRes.id, selectedSpotsList});
}

engine::Routine PlayExtraKenoGameAsFeatureView::TryToGetResponse() {
    // Raised inside the routine rather than in the button method, so a recall shows the overlay as
    // well.
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    const std::string url = WebApiUrls::PlayExtraKenoGameAsFeature;
    // Post has to be named here: the message step passes it to MayHaveActed when it decides
    // whether a failed play may be sent again.
    Begin(url, "RecallAPI", engine::HttpMethod::Post);
    const std::string body = CreateJsonString();
    if (body.empty()) {
        engine::Log::Error("Extra ball feature session id not found");
        // No answer will come: the overlay goes and the dialog leaves the game.
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        GenerateDialogBox(ConstantMessages::SpinAPICommonErrorMsg);
        co_return;
    }
    engine::Log::Debug(ConstantMessages::RequestData + body);
    auto res = co_await WebRequest::Post<PlayExtraKenoGameAsFeatureModule::Response>(
        url, body, Message(Family::Feature, false));
    if (!res || !Succeeded()) co_return;
    // It was played: an answer that cannot be staged is shown as failed, never sent again.
    if (auto why = CheckKenoExtraPlay(*res); !why.empty()) {
        engine::Log::Warning("extra ball play cannot be used: " + why);
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        GenerateDialogBox(ConstantMessages::SpinAPICommonErrorMsg);
        // The server accepted the play even though its result cannot be shown, so the balances may
        // have moved.
        RereadBalances();
        co_return;
    }
    // The order matters: the result is stored and the overlay removed before the callback starts
    // the staging that reads it.
    Store()->playExtraKenoGameAsFeatureModuleRes = *res;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (afterSuccess) afterSuccess();
}

}  // namespace client
