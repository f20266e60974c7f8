/*
 * Carries a request view from its answer to a repeat, a check or a dialog. MessageHandler records
 * success and passes a failure's code to the view, which picks one of the error handlers; a
 * failure that may still have acted on the server goes to CheckChange first. The handlers share
 * count and isResponseSuccess, which decide whether another repeat is allowed. Repeats are found
 * by name and run on timers, and RequestPending joins the running request, the check and those
 * timers into one answer.
 */
#include "client/core/ApiView.h"

#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/ProfileEvents.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/records/account/PlayerProfile.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

// Wraps the read in a Routine that can be started without a caller waiting for its result.
engine::Routine RunBalanceRead() {
    co_await ApiView::ReadBalances();
}

}  // namespace

engine::Task<std::optional<PlayerProfile::Response>> ApiView::ReadBalances() {
    auto res = co_await WebRequest::Get<PlayerProfile::Response>(
        WebApiUrls::PlayerProfileResponseURL,
        [](const std::string&, bool success, const WebExchange*) {
            if (!success) engine::Log::Warning("the balances could not be read again");
        });
    if (res) {
        // The stored profile and both balances are set before the event, so a handler that reads
        // them sees the new values.
        if (Classes::instance) Classes::instance->playerProfRes = *res;
        GlobalData::SetSweepToken(res->statistics.currentTokens.sweepTokens);
        GlobalData::SetGameToken(res->statistics.currentTokens.gameTokens);
        if (ProfileEvents::OnPlayerProfileUpdate.HasHandlers())
            ProfileEvents::OnPlayerProfileUpdate.Invoke(*res);
    }
    co_return res;
}

// The code is kept across the check because onFailure needs the original failure, for example 500,
// to choose between a repeat and a dialog.
engine::Routine ApiView::CheckChange(int64_t code, std::function<void(int64_t)> onFailure) {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    engine::Transcript::Emit("outcome check", {{"state", "checking"}});
    const ChangeSeen seen = co_await ConfirmChange();
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    engine::Transcript::Emit("outcome check",
                             {{"state", seen == ChangeSeen::Done      ? "done"
                                        : seen == ChangeSeen::NotDone ? "missing"
                                                                      : "unknown"}});
    // Unknown does not reach onFailure, so it cannot lead to a repeat. Done needs nothing more
    // here, as ConfirmChange has already shown the success.
    if (seen == ChangeSeen::Unknown)
        ShowDialog(ConstantMessages::TitleAlertMsg, ConstantMessages::ChangeUnconfirmedMsg);
    else if (seen == ChangeSeen::NotDone)
        onFailure(code);
}

bool ApiView::RequestPending() const {
    // There is no gap between a check and the repeat it leads to: onFailure runs inside check_, so
    // the timer is set before the check ends.
    return request_.IsRunning() || check_.IsRunning() || RecallPending();
}

bool ApiView::StartRequest(engine::Routine request) {
    if (RequestPending()) {
        engine::Log::Info("a request of this view is still pending; the tap is ignored");
        return false;
    }
    request_ = StartRoutine(std::move(request));
    return true;
}

void ApiView::CheckOpenOutcome(std::function<engine::Task<void>()> reread,
                               std::function<void()> action, bool mustRun) {
    // This path schedules no repeat, so the next request starts with the whole budget.
    count = 0;
    check_ = StartRoutine(CheckOutcome(std::move(reread), std::move(action), mustRun));
}

engine::Routine ApiView::CheckOutcome(std::function<engine::Task<void>()> reread,
                                      std::function<void()> action, bool mustRun) {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    engine::Transcript::Emit("outcome check", {{"state", "checking"}});
    const bool read = (co_await ReadBalances()).has_value();
    // Runs even when the balances could not be read; the dialog's text depends on the balance read
    // alone.
    if (reread) co_await reread();
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    engine::Transcript::Emit("outcome check", {{"state", read ? "read" : "unread"}});
    ShowDialog(ConstantMessages::TitleAlertMsg,
               read ? ConstantMessages::OutcomeUnknownMsg : ConstantMessages::OutcomeUnconfirmedMsg,
               std::move(action), mustRun);
}

void ApiView::RereadBalances() {
    if (Classes::instance) Classes::instance->StartRoutine(RunBalanceRead());
}

void ApiView::RegisterRecall(const std::string& name, std::function<void()> operation) {
    // A second registration under the same name replaces the first, but a repeat already scheduled
    // keeps the copy of the operation it was given.
    recalls_[name] = std::move(operation);
}

void ApiView::ScheduleRecall() {
    auto it = recalls_.find(recallMethodName);
    if (it == recalls_.end()) {
        engine::Log::Error("no recall operation named " + recallMethodName);
        return;
    }
    // Drops names whose timers are no longer set, so the list does not grow with stale entries.
    std::erase_if(pendingRecalls_, [this](const std::string& name) { return !IsInvoking(name); });
    // The serial gives each repeat its own timer name, such as "__recall1" and then "__recall2",
    // so one can be tracked and removed without touching another.
    std::string name = "__recall" + std::to_string(++recallSerial_);
    pendingRecalls_.push_back(name);
    // Off the pending list before it runs, so the repeat may start the request again.
    Invoke(name, GlobalData::timeIntervalOfRecallApi, [this, name, operation = it->second] {
        std::erase(pendingRecalls_, name);
        operation();
    });
}

bool ApiView::RecallPending() const {
    // Asks the timers instead of testing for an empty list, since a name can outlast its timer
    // until the next ScheduleRecall.
    for (const auto& name : pendingRecalls_)
        if (IsInvoking(name)) return true;
    return false;
}

bool ApiView::ScheduleRetry(int64_t code) {
    // With a budget of 2, failures at count 0 and 1 are repeated and the one at count 2 is
    // refused. An answer that arrived as a success is not repeated, even if the view later reports
    // an error code for it.
    if (count >= GlobalData::countOfApiRecall || isResponseSuccess) return false;
    ++count;
    engine::Log::Debug(code == 500 ? "Recall API, When Error Code = 500"
                                   : "Recall API, When Unknown Error Code");
    ScheduleRecall();
    return true;
}

bool ApiView::RetryOrShowFixedDialog(int64_t code, std::function<void()> dialogAction,
                                     bool mustRun) {
    // When a repeat is scheduled, dialogAction is dropped without running and the overlay is left
    // as it is.
    if (ScheduleRetry(code)) return true;
    ShowFixedDialog(code, std::move(dialogAction), mustRun);
    return false;
}

void ApiView::ShowFixedDialog(int64_t code, std::function<void()> dialogAction, bool mustRun) {
    // The failure ends here, so a new attempt by the player gets the full number of repeats.
    count = 0;
    if (hidesOverlayOnError) ApiLoader::OnApiLoaderActive(false, 0, 1);
    ShowDialog(
        ConstantMessages::TitleOopsMsg,
        code == 500 ? ConstantMessages::ErrorCode500Msg : ConstantMessages::UnknownErrorCodeMsg,
        std::move(dialogAction), mustRun);
}

void ApiView::BaselineErrorHandling(int64_t code, const std::string& errorMessage) {
    if (code == 400) {
        if (hidesOverlayOnError) ApiLoader::OnApiLoaderActive(false, 0, 1);
        // The server's text is shown as it came, never read as markup.
        ShowDialog(ConstantMessages::TitleAlertMsg, engine::RichText::Escape(errorMessage));
        return;
    }
    RetryOrShowFixedDialog(code);
}

void ApiView::NotFoundErrorHandling(int64_t code, const char* title) {
    if (code == 404) {
        if (hidesOverlayOnError) ApiLoader::OnApiLoaderActive(false, 0, 1);
        ShowDialog(title ? title : ConstantMessages::TitleAlertMsg,
                   ConstantMessages::ErrorCode404Msg);
        return;
    }
    RetryOrShowFixedDialog(code);
}

// Leaves the overlay alone and shows its texts only through `dialog`, so the game decides how they
// appear.
void ApiView::InGameErrorHandling(int64_t code,
                                  const std::function<void(const std::string&)>& dialog) {
    switch (code) {
        case 400:
        case 404:
            return dialog(ConstantMessages::SpinAPICommonErrorMsg);
        case 408:
            return dialog(ConstantMessages::SpinAPIErrorCode408Msg);
        case 511:
            return dialog(ConstantMessages::SpinAPIErrorCode511Msg);
        default:
            break;
    }
    // Unlike ScheduleRetry, this also requires a recall name; a view without one goes straight to
    // the closing message instead of an error in the log.
    if (count < GlobalData::countOfApiRecall && !isResponseSuccess && !recallMethodName.empty()) {
        ++count;
        engine::Log::Debug("Recall API, When Error Code: " + std::to_string(code));
        ScheduleRecall();
        return;
    }
    count = 0;
    dialog(ConstantMessages::ErrorCode500Msg);
}

void ApiView::ServerMessageErrorHandling(int64_t code, const std::string& errorMessage) {
    if (code == 400 || code == 404) {
        if (hidesOverlayOnError) ApiLoader::OnApiLoaderActive(false, 0, 1);
        // Escaped for the same reason as in BaselineErrorHandling: the text comes from the server.
        ShowDialog(ConstantMessages::TitleAlertMsg, engine::RichText::Escape(errorMessage));
        return;
    }
    RetryOrShowFixedDialog(code);
}

std::string ApiView::FirstFieldDetail(std::initializer_list<std::string_view> details) {
    for (std::string_view detail : details)
        if (!detail.empty()) return std::string(detail);
    return {};
}

// The returned callback holds a plain `this`, so it may be called only while the view exists.
OnWebReqMessage ApiView::MessageHandler(std::function<void(const std::string&)> storeError,
                                        std::function<void(int64_t)> onFailure) {
    return [this, storeError = std::move(storeError), onFailure = std::move(onFailure)](
               const std::string& msg, bool value, const WebExchange* www) {
        engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
        // Must be set before onFailure runs, because the retry rules read it to decide on a
        // repeat.
        isResponseSuccess = value;
        // Without an exchange there is no status to pass on and no body to store, so code 1 stands
        // in for both.
        if (!www) return onFailure(1);
        if (value) return;
        // Tested before storeError, so a failure that goes to the check does not change the view's
        // error record.
        if (WebRequest::MayHaveActed(www->url(), www)) {
            check_ = StartRoutine(CheckChange(www->status(), onFailure));
            return;
        }
        // Stored before onFailure, which can then read the details of this very failure.
        if (storeError) storeError(msg);
        onFailure(www->status());
    };
}

void ApiView::ShowDialog(const std::string& title, const std::string& message,
                         std::function<void()> action, bool mustRun) {
    CommonUIDialogBox::OnDialogBoxGenerated(title, message, std::move(action), false, "OK",
                                            mustRun);
}

std::function<void(const std::string&, bool, const WebExchange*)> ApiView::LoggedMessageStep(
    std::function<void(int64_t)> onError) {
    // With no storeError the failure body is only logged; the check for an open outcome still
    // applies.
    return MessageHandler({}, std::move(onError));
}

}  // namespace client
