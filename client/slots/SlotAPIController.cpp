/*
 * Carries each spin to the server and back: a press of the spin button starts a request, the
 * callback records success or handles failure, and the routine then checks the result, stores the
 * balances and waits out the minimum spin time before stopping the reels. isResponseSuccess links
 * the callback to the routine, and lastSpinTime links the request to the delay. Failures that end
 * in a dialog also stop the reels, without a result, and the dialog leads out of the game.
 */
#include "client/slots/SlotAPIController.h"

#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotReplyCheck.h"
#include "client/slots/UIManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"

namespace client {

namespace {

// The close outlives the scene that asks for it, so it runs on the response store, which
// lives as long as the app.
engine::Routine CloseSession(std::string url) {
    // The url is a by-value parameter because the routine runs on after its caller has returned.
    co_await WebRequest::Post<SlotGameCloseSpinSessionRequestData>(
        url, "", [](const std::string& msg, bool, const WebExchange*) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
        });
}

}  // namespace

void SlotAPIController::Awake() {
    Instance = this;
    // The key must equal the recallMethodName that SpinRoutine stores.
    RegisterRecall("RecallSpinAPI", [this] { RecallSpinAPI(); });
}

void SlotAPIController::OnEnable() {
    SlotGameFooterPanel::_OnSpinButtonPressed.Add(this, [this] { CallSpinAPI(); });
}

void SlotAPIController::OnDisable() {
    SlotGameFooterPanel::_OnSpinButtonPressed.RemoveOwner(this);
    // Without a stored refresh token no close request is sent.
    if (!engine::Prefs::GetString("REFRESH_TOKEN").empty()) CallCloseGameSessionAPI();
}

std::string SlotAPIController::GetJSONStringForSpinRequest(double betToken,
                                                           const std::string& gameSessionId) {
    return engine::WriteJson(SlotGameSpinRequestData{betToken, gameSessionId});
}

void SlotAPIController::CallSpinAPI() {
    engine::Log::Debug("CallSpinAPI.......");
    recallMethodName = "CallSpinAPI";
    StartRoutine(SpinRoutine());
}

engine::Routine SlotAPIController::SpinRoutine() {
    const double bet = SlotController::instance && SlotController::instance->footerPanel
                           ? SlotController::instance->footerPanel->CurrentBet()
                           : 0.0;
    // Taken before the request, so the wait for the server counts towards the minimum spin time.
    lastSpinTime = engine::Time::time();
    const std::string sessionId =
        Classes::instance ? Classes::instance->slotGameSessionData.id : std::string();
    const std::string body = GetJSONStringForSpinRequest(bet, sessionId);
    recallMethodName = "RecallSpinAPI";
    engine::Log::Debug("SlotGameSpin API Call : " + body);
    engine::Transcript::Emit("slot spin", {{"bet", bet}});
    auto res = co_await WebRequest::Post<SpinResult>(
        WebApiUrls::slotGameSpinResponseURL, body,
        [this](const std::string& msg, bool success, const WebExchange* request) {
            OnWebReqMessage(msg, success, request);
        });
    // No record means there is nothing to apply; failures are answered in OnWebReqMessage.
    if (!res) co_return;
    // A result that does not fit the game is a failed spin, never repeated: the server has
    // played it.
    const std::string unusable =
        CheckSpinResult(*res, Classes::instance ? Classes::instance->slotGameStructureDetailsRes
                                                : SlotGameStructureDetails{});
    if (!unusable.empty() && isResponseSuccess) {
        engine::Log::Warning("spin result cannot be used: " + unusable);
        isResponseSuccess = false;
        GenerateDialogBox(ConstantMessages::SpinAPICommonErrorMsg);
        co_return;
    }
    SlotGameSpinResponseFromServer(*res);
}

void SlotAPIController::OnWebReqMessage(const std::string& msg, bool success,
                                        const WebExchange* request) {
    engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
    isResponseSuccess = success;
    if (success) {
        // The record is already read; the raw texts are wanted only by jackpot displays.
        if (!apiJackpotResultSuccess.HasHandlers() && !updateJackpotIconProgress.HasHandlers())
            return;
        // Only the two fields are built: the grid is most of the text.
        const auto keep = [](int depth, engine::Json::parse_event_t event, engine::Json& parsed) {
            // Returning false for a key drops it together with its value. In
            // {"piggyPots":{"a":1},"grid":[2]} the key "grid" is at depth 1 and goes, while "a" is
            // at depth 2 and stays with its parent.
            if (event != engine::Json::parse_event_t::key || depth != 1) return true;
            const auto& key = parsed.get_ref<const std::string&>();
            return key == "piggyPots" || key == "sessionIconCount";
        };
        // The final false turns a parse error into a discarded value, which is_object then
        // rejects, instead of an exception.
        const engine::Json reply = engine::Json::parse(msg, keep, false);
        if (reply.is_object()) {
            if (apiJackpotResultSuccess.HasHandlers() && reply.contains("piggyPots"))
                piggyPotsJsonString = reply["piggyPots"].dump();
            if (updateJackpotIconProgress.HasHandlers() && reply.contains("sessionIconCount"))
                jackpotIconCountJsonString = reply["sessionIconCount"].dump();
        }
        return;
    }
    // A spin without an answer may have been played: repeating it would charge again.
    if (WebRequest::MayHaveActed(WebApiUrls::slotGameSpinResponseURL, request)) {
        count = 0;
        GenerateDialogBox(ConstantMessages::ErrorCode500Msg);
        RereadBalances();
        return;
    }
    // Without an exchange to read a status from, code 1 is passed on.
    ErrorHandlingPopUp(request ? request->status() : 1);
}

void SlotAPIController::SlotGameSpinResponseFromServer(const SpinResult& resObj) {
    // The flag is used up here, so one success is applied once; after a failure the balances, the
    // expiry and the reels are left to the error path.
    if (!isResponseSuccess) return;
    isResponseSuccess = false;
    GlobalData::SetSweepToken(resObj.token.sweepTokens);
    GlobalData::SetGameToken(resObj.token.gameTokens);
    if (SlotController::instance)
        SlotController::instance->UpdateSessionExpiryTime(resObj.gameSessionExpiryAt);
    // The routine takes its own copy of the result, since resObj refers to a local of SpinRoutine,
    // which may end while the reels still turn.
    StartRoutine(StopAfterMinimumSpinTime(resObj));
}

double SlotAPIController::StopDelay() const {
    // With the default of 3 seconds, an answer after 1.2 seconds leaves a delay of 1.8; an answer
    // after 4 seconds gives 0, never a negative wait.
    const double elapsed = engine::Time::time() - lastSpinTime;
    return elapsed < defaultSpinTime ? defaultSpinTime - elapsed : 0.0;
}

engine::Routine SlotAPIController::StopAfterMinimumSpinTime(SpinResult result) {
    co_await engine::WaitSeconds(StopDelay());
    // The controller gets the result first, the jackpot displays after it. The pointer is to this
    // routine's own copy, so StopSpin has to copy what it keeps.
    if (SlotController::instance) SlotController::instance->StopSpin(&result);
    if (!piggyPotsJsonString.empty() && apiJackpotResultSuccess.HasHandlers())
        apiJackpotResultSuccess.Invoke(piggyPotsJsonString);
    if (!jackpotIconCountJsonString.empty() && updateJackpotIconProgress.HasHandlers())
        updateJackpotIconProgress.Invoke(jackpotIconCountJsonString);
}

void SlotAPIController::ErrorHandlingPopUp(int64_t responseCode) {
    InGameErrorHandling(responseCode,
                        [this](const std::string& message) { GenerateDialogBox(message); });
}

void SlotAPIController::GenerateDialogBox(const std::string& message) {
    // The reels stop in a routine of their own, so the dialog is asked for at once even when part
    // of the minimum spin time is left.
    StartRoutine(StopReelsOnAPIIssue());
    // Its answer leaves the game, so no later dialog may take its place.
    ShowDialog(
        ConstantMessages::TitleOopsMsg, message, [] { KickPlayerOnAPIIssue(); }, true);
}

engine::Routine SlotAPIController::StopReelsOnAPIIssue() {
    co_await engine::WaitSeconds(StopDelay());
    // A null result tells StopSpin to stop the reels and clear the spin's state.
    if (SlotController::instance) SlotController::instance->StopSpin(nullptr);
}

void SlotAPIController::KickPlayerOnAPIIssue() {
    engine::Log::Debug("Something went wrong...Kickout player from game screen");
    if (UIManager::instance) UIManager::instance->ExitGame();
}

void SlotAPIController::CallCloseGameSessionAPI() {
    recallMethodName.clear();
    engine::Log::Debug("CloseSlotGameSpinSession API Call");
    if (!Classes::instance) return;
    const std::string id = Classes::instance->slotGameSessionData.id;
    Classes::instance->StartRoutine(
        CloseSession(WebApiUrls::slotGameCloseSpinSessionResponseURL + WebRequest::EscapeURL(id)));
}

}  // namespace client
