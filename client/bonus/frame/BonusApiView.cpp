/*
 * Runs the web calls of a bonus round and closes its play session. A request is announced under
 * the name used to repeat it, the shared callback records success or opens the error dialog, and
 * TakeSuccess then lets the result step run. For a close, BeginClose must come first, because it
 * stores the session id that PutClose sends. The close callback only leaves flags behind;
 * CloseRequest reads them after the wait and takes the reply, rebuilds it from the balances, or
 * ends at a dialog that leaves the game.
 */
#include "client/bonus/frame/BonusApiView.h"

#include <string_view>
#include <utility>

#include "client/bonus/frame/BonusGameInterfaces.h"
#include "client/bonus/frame/BonusGameLoader.h"
#include "client/core/ApiLoader.h"
#include "client/core/Cents.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

namespace {

constexpr const char* kRaiseCloseAgain = "RaiseCloseAgain";
// The server's refusal of a second close of the same session: the first one was carried out.
constexpr std::string_view kAlreadyClosed = "Bonus game is already closed";

// Parsing runs with exceptions off, so a body that is not JSON fails the is_object test instead of
// throwing. A reply without a message compares as null and does not match.
bool AlreadyClosed(const std::string& text, const WebExchange* request) {
    if (!request || request->status() != 400) return false;
    const engine::Json reply = engine::Json::parse(text, nullptr, false);
    return reply.is_object() && reply.value("message", engine::Json()) == kAlreadyClosed;
}

}  // namespace

void BonusApiView::OnWebReqMessage(const std::string& text, bool success,
                                   const WebExchange* request) {
    engine::Log::Debug(std::string(ConstantMessages::ResponseData) + text);
    isResponseSuccess = success;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // Without an exchange there is no status to report, so code 1 stands in for it.
    if (!request) return ErrorHandlingPopUp(1);
    if (!success) ErrorHandlingPopUp(request->status());
}

void BonusApiView::ErrorHandlingPopUp(int64_t responseCode) {
    // The button leaves the game: no later dialog may take its place.
    RetryOrShowFixedDialog(
        responseCode, [] { KickPlayerOnAPIIssue(); }, true);
}

void BonusApiView::KickPlayerOnAPIIssue() {
    engine::Log::Debug("Something went wrong...Kickout player from game screen");
    BonusSlotHooks::Call(BonusSlotHooks::exitGame);
}

void BonusApiView::Announce(const std::string& endpoint, const char* recall) {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + endpoint);
    recallMethodName = recall;
}

client::OnWebReqMessage BonusApiView::Callback() {
    return [this](const std::string& text, bool success, const WebExchange* request) {
        OnWebReqMessage(text, success, request);
    };
}

engine::Task<std::optional<std::vector<std::string>>> BonusApiView::GetIds(
    const std::string& endpoint, const std::string& suffix, const char* recall) {
    Announce(endpoint, recall);
    return WebRequest::GetList<std::string>(endpoint + suffix, Callback());
}

std::string BonusApiView::SessionPath() {
    return WebRequest::EscapeURL(GlobalData::gameFeaturePlaySessionId);
}

bool BonusApiView::TakeSuccess() {
    if (!isResponseSuccess) return false;
    isResponseSuccess = false;
    return true;
}

void BonusApiView::DataStepFailed() {
    if (RecallPending()) return;
    if (BonusGameLoader* loader = BonusGameLoader::Instance()) loader->OnBonusDataFailed();
}

bool BonusApiView::BeginClose() {
    const std::string& session = GlobalData::gameFeaturePlaySessionId;
    // The stored id is optional so that "nothing asked yet" differs from any id, even an empty
    // one. While the first close is still waiting for its answer, a second caller just gets false,
    // and the event raised by the first one serves both.
    if (closeSessionId_ && *closeSessionId_ == session) {
        engine::Log::Warning("Bonus close already asked for session " + session);
        if (closeAnswer_) {
            // The answer is captured by value, because a BeginClose for another session may reset
            // closeAnswer_ before the next frame.
            Invoke(kRaiseCloseAgain, 0,
                   [this, answer = *closeAnswer_] { RaiseCloseEvent(answer); });
        }
        return false;
    }
    closeSessionId_ = session;
    // Without this reset, a repeated ask for the new session could raise the previous session's
    // result.
    closeAnswer_.reset();
    return true;
}

client::OnWebReqMessage BonusApiView::CloseCallback() {
    return [this](const std::string& text, bool success, const WebExchange* request) {
        // This test has to come before the general handling: there the 400 would count as a
        // failure and open the error dialog, though the session is closed.
        if (!success && AlreadyClosed(text, request)) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + text);
            isResponseSuccess = false;
            closedOnServer_ = true;
            ApiLoader::OnApiLoaderActive(false, 0, 1);
            return;
        }
        // OnWebReqMessage is bypassed here, so no retry or dialog starts. That also means the busy
        // overlay has to be taken down on this path.
        if (!success && WebRequest::MayHaveActed(WebApiUrls::CloseBonusGameResponseURL, request)) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + text);
            isResponseSuccess = false;
            closeUnheard_ = true;
            ApiLoader::OnApiLoaderActive(false, 0, 1);
            return;
        }
        OnWebReqMessage(text, success, request);
    };
}

void BonusApiView::GiveUpClose() {
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    ShowFixedDialog(
        0, [] { KickPlayerOnAPIIssue(); }, true);
}

// The id comes from BeginClose, not from GlobalData, so a repeat closes the same session even if
// the global id has changed meanwhile.
engine::Task<std::optional<CloseBonusGame::Response>> BonusApiView::PutClose(const char* recall) {
    Announce(WebApiUrls::CloseBonusGameResponseURL, recall);
    return WebRequest::Put<CloseBonusGame::Response>(
        WebApiUrls::CloseBonusGameResponseURL + WebRequest::EscapeURL(closeSessionId_.value_or("")),
        "", CloseCallback());
}

engine::Task<std::optional<CloseBonusGame::Response>> BonusApiView::ReadBackClose() {
    auto profile = co_await ReadBalances();
    if (!profile) co_return std::nullopt;
    CloseBonusGame::Response answer;
    answer.token.gameTokens = profile->statistics.currentTokens.gameTokens;
    answer.token.sweepTokens = profile->statistics.currentTokens.sweepTokens;
    // The win is what the close credited, as the balances tell it; none when they cannot.
    const int64_t credited = AddCents(
        BalanceCents(answer.token.gameTokens, answer.token.sweepTokens), -balanceCentsBeforeClose_);
    if (credited < 0) engine::Log::Warning("Bonus close read back with lower balances");
    answer.totalWin = credited > 0 ? FromCents(credited) : 0;
    co_return answer;
}

int64_t BonusApiView::BalanceCents(double gameTokens, double sweepTokens) {
    return AddCents(ToCents(gameTokens), ToCents(sweepTokens));
}

engine::Routine BonusApiView::CloseRequest(const char* recall) {
    // Taken before the request goes out, as this is the base ReadBackClose subtracts; the code
    // after the answer overwrites the global balances.
    balanceCentsBeforeClose_ = BalanceCents(GlobalData::GameToken(), GlobalData::SweepToken());
    auto res = co_await PutClose(recall);
    // The exchange reads and clears the flag in one step, so it cannot carry over into a later
    // close.
    if (std::exchange(closedOnServer_, false)) {
        engine::Log::Info("Bonus close already carried out; reading the result back");
        res = co_await ReadBackClose();
        if (!res) {
            GiveUpClose();
            co_return;
        }
        // The callback left the success flag false for this reply, so it is set here to get past
        // TakeSuccess below.
        isResponseSuccess = true;
    } else if (std::exchange(closeUnheard_, false)) {
        // Never sent again: balances that rose say the server carried it out, and by how much.
        engine::Log::Info("Bonus close answer unclear; reading the balances back");
        engine::Transcript::Emit("outcome check", {{"state", "checking"}});
        res = co_await ReadBackClose();
        if (res && res->totalWin > 0) engine::Transcript::Emit("outcome check", {{"state", "read"}});
        // A win of 0 proves nothing here: the round may have paid nothing, or the close may not
        // have reached the server. The branch above accepts 0, because there the server has
        // confirmed the close.
        if (!res || res->totalWin <= 0) {
            CheckOpenOutcome({}, [] { KickPlayerOnAPIIssue(); }, true);
            co_return;
        }
        isResponseSuccess = true;
    }
    // An ordinary failure ends here; OnWebReqMessage has already passed it to the error handling.
    if (!TakeSuccess() || !res) co_return;
    // The answer and both balances are stored before the event goes out, so a listener that reads
    // the balances, or asks for the close again, finds the new values.
    closeAnswer_ = *res;
    StoreCloseAnswer(*res);
    GlobalData::SetGameToken(res->token.gameTokens);
    GlobalData::SetSweepToken(res->token.sweepTokens);
    engine::Transcript::Emit("bonus close", {{"win", res->totalWin},
                                             {"gameTokens", res->token.gameTokens},
                                             {"sweepTokens", res->token.sweepTokens}});
    RaiseCloseEvent(*res);
}

}  // namespace client
