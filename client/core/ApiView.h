#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/core/WebRequest.h"
#include "client/records/account/PlayerProfile.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Routine.h"

namespace engine {
class HttpCall;
}

namespace client {

// The state and error rule every request view shares: the success flag of the last callback,
// the retry count, and the name of the operation that repeats the request.
class ApiView : public engine::Behaviour {
  public:
    // What reading the state again told about a change whose answer was lost.
    enum class ChangeSeen { Unknown, Done, NotDone };

    bool isResponseSuccess = false;
    int count = 0;
    std::string recallMethodName;

    // After a money request without a definite answer: the player's balances as the server
    // now has them. Runs on the response store, so leaving the scene does not end it.
    static void RereadBalances();
    // One profile read, never repeated, that sets the balances and the stored profile and
    // tells every listening header; none when it failed (the balances shown stay).
    static engine::Task<std::optional<PlayerProfile::Response>> ReadBalances();

    // True from the start of the view's request until its final answer: while it is in
    // flight, while a repeat of it is scheduled and while an open outcome is being checked.
    bool RequestPending() const;
    // After a sent-once request whose outcome is open: nothing is repeated; the overlay stays
    // while the balances (and the view's own state, when `reread` is given) are read again,
    // then the player is told the outcome could not be confirmed and the balance refreshed.
    // `action` runs on the dialog's OK.
    void CheckOpenOutcome(std::function<engine::Task<void>()> reread = {},
                          std::function<void()> action = {}, bool mustRun = false);

  protected:
    // After an open outcome of this view's sent-once request (through MessageHandler): the
    // state it changes is read again. Done: the server shows the change carried out and the
    // view has shown its success; NotDone: it surely is not there, so the view's own failure
    // rule runs (a repeat within the budget); Unknown (the default, which reads nothing): the
    // player is told the outcome could not be confirmed.
    virtual engine::Task<ChangeSeen> ConfirmChange() { co_return ChangeSeen::Unknown; }
    // Starts the view's request unless one is pending (see RequestPending): a tap never joins
    // a request or its repeat. A scheduled repeat starting the request again passes.
    bool StartRequest(engine::Routine request);
    // The view's repeat operations, by name.
    void RegisterRecall(const std::string& name, std::function<void()> operation);
    // Runs the operation named by recallMethodName after the recall interval. Each failed
    // request gets a repeat of its own: a later failure never cancels an earlier one's.
    void ScheduleRecall();
    bool RecallPending() const;

    // Schedules a repeat while count is below the budget and the last callback failed;
    // false when the budget is spent (count is left for the caller to reset).
    bool ScheduleRetry(int64_t code);
    // The common retry rule for 500 and every other code: repeat while count is below the
    // budget and the last callback failed; else reset count and show the fixed dialog.
    // Returns true when a repeat was scheduled.
    bool RetryOrShowFixedDialog(int64_t code, std::function<void()> dialogAction = {},
                                bool mustRun = false);
    // Resets count and shows the fixed "OOPS!!" dialog for the code, without a repeat.
    void ShowFixedDialog(int64_t code, std::function<void()> dialogAction = {},
                         bool mustRun = false);
    // A request that renews the token pair is never repeated blind: with no answer (0) or an
    // unreadable one (1) the server may already have rotated the pair.
    static bool NoUsableAnswer(int64_t code) { return code == 0 || code == 1; }
    // 400: the server's message at once; other codes: RetryOrShowFixedDialog.
    void BaselineErrorHandling(int64_t code, const std::string& errorMessage);
    // 404: `title` ("ALERT!!" unless given) with the server-error text, no repeat; other codes:
    // RetryOrShowFixedDialog.
    void NotFoundErrorHandling(int64_t code, const char* title = nullptr);

    // The in-game rule of a game's play requests: 400 and 404, 408 and 511 end at once with
    // their texts; any other code repeats while the budget lasts (and a recall is named), then
    // ends with the server-error text. `dialog` shows the ending message.
    void InGameErrorHandling(int64_t code, const std::function<void(const std::string&)>& dialog);

    // The usual message step: log the text, keep the success flag, and hand a failure's code
    // (1 when no request finished) to onError.
    std::function<void(const std::string&, bool, const engine::HttpCall*)> LoggedMessageStep(
        std::function<void(int64_t)> onError);

    // 400 and 404: "ALERT!!" with the server's own message; other codes: RetryOrShowFixedDialog.
    void ServerMessageErrorHandling(int64_t code, const std::string& errorMessage);
    // The first detail that is not empty; "" when all are.
    static std::string FirstFieldDetail(std::initializer_list<std::string_view> details);
    // A failure body read into the view's error record; one that cannot be read leaves an
    // empty record, so nothing stale from an earlier failure is read as this one's.
    template <class Error>
    static void StoreError(const std::string& body, Error& into) {
        auto read = engine::ReadJson<Error>(body);
        into = read ? *read : Error{};
    }

    // The message callback of most views: logs the answer, sets the success flag, hands a
    // failure's body to storeError (when given) and then its code to onFailure (1 when
    // nothing arrived). A sent-once request whose outcome is open goes to ConfirmChange
    // instead, and is never repeated.
    OnWebReqMessage MessageHandler(std::function<void(const std::string&)> storeError,
                                   std::function<void(int64_t)> onFailure);

    // mustRun: the action must not be lost to a later dialog (ending the session).
    static void ShowDialog(const std::string& title, const std::string& message,
                           std::function<void()> action = {}, bool mustRun = false);
    // Set by views that show the busy overlay for their request; it is hidden before a dialog.
    bool hidesOverlayOnError = false;

  private:
    engine::Routine CheckOutcome(std::function<engine::Task<void>()> reread,
                                 std::function<void()> action, bool mustRun);
    engine::Routine CheckChange(int64_t code, std::function<void(int64_t)> onFailure);

    engine::RoutineHandle request_;
    engine::RoutineHandle check_;
    std::unordered_map<std::string, std::function<void()>> recalls_;
    std::vector<std::string> pendingRecalls_;
    uint64_t recallSerial_ = 0;
};

}  // namespace client
