/*
 * Three views post to the server to request, look up and withdraw an account deletion, and write
 * the result into the shared DeletionTexts. Request and cancel run through StartRequest, and their
 * ConfirmChange settles a lost answer by reading the server's state once. A successful request
 * writes the count-down from its own answer, while a successful cancel hands over to the status
 * view for a fresh fetch. Errors are kept in records on Classes, and the status text in such a
 * record tells "no deletion exists" from other failures.
 */
#include "client/account/DeleteAccountViews.h"

#include <chrono>
#include <cmath>

#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "client/records/account/AccountRecords.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

namespace {

constexpr const char* kDeleteAccount = "Delete Account";
constexpr const char* kDeletionStatus = "Account Deletion Status";

// Hands out a reference, so callers both fill and clear the shared record through it. Without a
// Classes instance they share one static record, so storing an error and then checking it still
// works.
DeleteAccountModule::Error& StatusError() {
    static DeleteAccountModule::Error none;
    return Classes::instance ? Classes::instance->deleteAccountRequestStatusModuleError : none;
}

// A case-sensitive substring match, so a status such as "404 Not Found" counts too.
bool NoneRequested(const DeleteAccountModule::Error& error) {
    return error.status.find("Not Found") != std::string::npos;
}

std::chrono::sys_days Date(const engine::LocalDateTime& t) {
    using namespace std::chrono;
    return sys_days(year_month_day(year(t.year), month(unsigned(t.month)), day(unsigned(t.day))));
}

std::string DeleteBody() {
    return {};
}

// The deletion state as the server has it, read once after a request or cancel whose answer
// was lost.
struct DeletionState {
    // True once the server's answer was understood, whether or not a deletion exists; while false,
    // pending says nothing.
    bool read = false;
    bool pending = false;
    // Goes to On_AccReqCancelTimer as the moment of deletion in epoch milliseconds, not as a
    // number of days.
    double daysLeft = 0;
};

// Ends in one of three states: a parsed reply sets read and pending, a "Not Found" error sets read
// alone, and anything else leaves both false. The handler may hold state by reference because the
// coroutine frame keeps it alive over the await.
engine::Task<DeletionState> ReadDeletionState() {
    DeletionState state;
    auto res = co_await WebRequest::Post<DeleteAccountModule::Response>(
        WebApiUrls::DeleteAccountRequestStatusResponseURL, DeleteBody(),
        [&state](const std::string& msg, bool success, const WebExchange* www) {
            if (success || !www) return;
            auto error = engine::ReadJson<DeleteAccountModule::Error>(msg);
            state.read = error && NoneRequested(*error);
        });
    if (res) state = {true, true, double(res->dayRemainingToDelete)};
    co_return state;
}

}  // namespace

void DeletionTexts::SetCaption(const std::string& caption) {
    if (deletionTxt) deletionTxt->SetText(caption);
}

// Counts date changes, not 24-hour spans: from 23:50 on 1 March to 00:10 on 3 March is 2, though
// little more than one day passes. The same date gives 0 and an earlier one a negative number.
int64_t DeleteAccountRequestStatusView::DaysUntil(double timeToDeleteMs, int64_t nowUtcMs) {
    // Halves go to the even neighbour.
    const double seconds = std::nearbyint(timeToDeleteMs / 1000.0);
    // Both dates in local time: a UTC date against a local one is a day off near midnight.
    const auto deletion = Date(engine::Clock::ToLocal(int64_t(seconds) * 1000));
    const auto today = Date(engine::Clock::ToLocal(nowUtcMs));
    return (deletion - today).count();
}

void DeleteAccountRequestStatusView::On_AccReqCancelTimer(double timeToDelete) {
    const int64_t days = DaysUntil(timeToDelete, engine::Clock::NowUtcMs());
    if (DeletionTexts::cancelReqTimer)
        DeletionTexts::cancelReqTimer->SetText(
            "We're sorry to see you go <sprite=15><br> <br> Your account will be deleted within "
            "<color=red><b>" +
            std::to_string(days) + "</b></color> days. <br> <br> We hope to serve you again!");
    engine::Transcript::Emit("account deletion",
                             {{"state", "pending"}, {"days", std::to_string(days)}});
}

void DeleteAccountRequestView::Awake() {
    // The key has to equal the recallMethodName that TryToGetResponse sets.
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void DeleteAccountRequestView::On_DeleteAccountRequestClicked() {
    if (RequestPending()) return;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRequest(TryToGetResponse());
}

engine::Task<ApiView::ChangeSeen> DeleteAccountRequestView::ConfirmChange() {
    const DeletionState state = co_await ReadDeletionState();
    // Only a pending deletion proves that the request arrived; "none" and an unreadable state both
    // stay Unknown.
    if (!state.pending) co_return ChangeSeen::Unknown;
    AnimationManager::ScaleOutPopup(gameObject());
    // The server's own message was lost with its reply, so the text is fixed. The steps from here
    // mirror the success path of TryToGetResponse.
    ShowDialog("Success ", "Your account deletion request has been received.");
    DeletionTexts::SetCaption(kDeletionStatus);
    StatusError().status.clear();
    DeleteAccountRequestStatusView::On_AccReqCancelTimer(state.daysLeft);
    co_return ChangeSeen::Done;
}

engine::Routine DeleteAccountRequestView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Post<DeleteAccountModule::Response>(
        WebApiUrls::DeleteAccountRequestResponseURL, DeleteBody(),
        MessageHandler(
            [](const std::string& msg) {
                if (Classes::instance)
                    StoreError(msg, Classes::instance->deleteAccountRequestModuleError);
            },
            [this](int64_t code) {
                ServerMessageErrorHandling(
                    code, Classes::instance
                              ? Classes::instance->deleteAccountRequestModuleError.message
                              : std::string());
            }));
    // A failure has been dealt with by the handlers above. On success the flag is cleared so that
    // it can't carry over to the next request.
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (Classes::instance) Classes::instance->deleteAccountRequestModuleRes = *res;
    AnimationManager::ScaleOutPopup(gameObject());
    ShowDialog("Success ", engine::RichText::Escape(res->message));
    DeletionTexts::SetCaption(kDeletionStatus);
    // An earlier status fetch may have left "Not Found" here, which no longer holds once a
    // deletion is pending.
    StatusError().status.clear();
    DeleteAccountRequestStatusView::On_AccReqCancelTimer(double(res->dayRemainingToDelete));
}

void DeleteAccountRequestStatusView::Awake() {
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
    // A later copy leaves instance alone and marks itself for removal after its own fetch.
    if (!instance)
        instance = this;
    else
        removeAfterFetch_ = true;
}

void DeleteAccountRequestStatusView::Start() {
    Btn_DeleteAccountRequest();
}

void DeleteAccountRequestStatusView::Btn_DeleteAccountRequest() {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

engine::Routine DeleteAccountRequestStatusView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    // The first handler fills StatusError and the second judges the failure by it, so both must
    // use the same record.
    auto res = co_await WebRequest::Post<DeleteAccountModule::Response>(
        WebApiUrls::DeleteAccountRequestStatusResponseURL, DeleteBody(),
        MessageHandler([](const std::string& msg) { StoreError(msg, StatusError()); },
                       [this](int64_t code) {
                           // No request pending: nothing to tell the player.
                           if (NoneRequested(StatusError())) {
                               engine::Transcript::Emit("account deletion", {{"state", "none"}});
                               return;
                           }
                           if (code == 404)
                               return ServerMessageErrorHandling(code, StatusError().message);
                           RetryOrShowFixedDialog(code);
                       }));
    if (isResponseSuccess && res) {
        isResponseSuccess = false;
        if (Classes::instance) Classes::instance->deleteAccountRequestStatusModuleRes = *res;
        On_AccReqCancelTimer(double(res->dayRemainingToDelete));
        StatusError().status.clear();
        DeletionTexts::SetCaption(kDeletionStatus);
        engine::Log::Debug("check close  loader 44444");
    } else {
        DeletionTexts::SetCaption(kDeleteAccount);
    }
    // Lowered on both outcomes: the cancel view leaves its overlay up and counts on this call.
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // With a recall pending the copy must stay, as the retry runs on this object. This comes last
    // because nothing may touch the view afterwards.
    if (removeAfterFetch_ && !RecallPending()) engine::Destroy(this);
}

void DeleteAccountRequestCancelView::Awake() {
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void DeleteAccountRequestCancelView::Btn_DeleteAccountRequest() {
    if (RequestPending()) return;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRequest(TryToGetResponse());
}

engine::Task<ApiView::ChangeSeen> DeleteAccountRequestCancelView::ConfirmChange() {
    const DeletionState state = co_await ReadDeletionState();
    // Both flags matter: a failed read also has pending false, and only read true with pending
    // false shows that the cancel went through.
    if (!state.read || state.pending) co_return ChangeSeen::Unknown;
    ShowDialog("Success ", "Your account deletion request has been cancelled.");
    AnimationManager::ScaleOutPopup(gameObject());
    DeletionTexts::SetCaption(kDeleteAccount);
    // No status fetch follows on this path, so the state is reported here.
    engine::Transcript::Emit("account deletion", {{"state", "none"}});
    co_return ChangeSeen::Done;
}

engine::Routine DeleteAccountRequestCancelView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Post<DeleteAccountModule::Response>(
        WebApiUrls::DeleteAccountRequestCancelResponseURL, DeleteBody(),
        MessageHandler(
            [](const std::string& msg) {
                if (Classes::instance)
                    StoreError(msg, Classes::instance->deleteAccountRequestCancelModuleError);
            },
            [this](int64_t code) {
                const DeleteAccountModule::Error error =
                    Classes::instance ? Classes::instance->deleteAccountRequestCancelModuleError
                                      : DeleteAccountModule::Error{};
                // Nothing was left to cancel, so the overlay goes down without a dialog.
                if (NoneRequested(error)) return ApiLoader::OnApiLoaderActive(false, 0, 1);
                ServerMessageErrorHandling(code, error.message);
            }));
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->deleteAccountRequestCancelModuleRes = *res;
    ShowDialog("Success ", engine::RichText::Escape(res->message));
    AnimationManager::ScaleOutPopup(gameObject());
    DeletionTexts::SetCaption(kDeleteAccount);
    // The overlay stays until the status fetch that follows ends.
    if (DeleteAccountRequestStatusView::instance)
        DeleteAccountRequestStatusView::instance->Btn_DeleteAccountRequest();
    else
        ApiLoader::OnApiLoaderActive(false, 0, 1);
}

}  // namespace client
