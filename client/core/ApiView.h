#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "client/core/WebRequest.h"
#include "engine/GameObject.h"

namespace client {

// The state and error rule every request view shares: the success flag of the last callback,
// the retry count, and the name of the operation that repeats the request.
class ApiView : public engine::Behaviour {
  public:
    bool isResponseSuccess = false;
    int count = 0;
    std::string recallMethodName;

  protected:
    // The view's repeat operations, by name.
    void RegisterRecall(const std::string& name, std::function<void()> operation);
    // Runs the operation named by recallMethodName after the recall interval.
    void ScheduleRecall();
    bool RecallPending() const { return IsInvoking(kRecallInvoke); }

    // Schedules a repeat while count is below the budget and the last callback failed;
    // false when the budget is spent (count is left for the caller to reset).
    bool ScheduleRetry(int64_t code);
    // The common retry rule for 500 and every other code: repeat while count is below the
    // budget and the last callback failed; else reset count and show the fixed dialog.
    // Returns true when a repeat was scheduled.
    bool RetryOrShowFixedDialog(int64_t code, std::function<void()> dialogAction = {},
                                bool mustRun = false);
    // 400: the server's message at once; other codes: RetryOrShowFixedDialog.
    void BaselineErrorHandling(int64_t code, const std::string& errorMessage);
    // 404: `title` ("ALERT!!" unless given) with the server-error text, no repeat; other codes:
    // RetryOrShowFixedDialog.
    void NotFoundErrorHandling(int64_t code, const char* title = nullptr);

    // The in-game rule of a game's play requests: 400 and 404, 408 and 511 end at once with
    // their texts; any other code repeats while the budget lasts (and a recall is named), then
    // ends with the server-error text. `dialog` shows the ending message.
    void InGameErrorHandling(int64_t code, const std::function<void(const std::string&)>& dialog);

    // A request that moves money or state and got no reply at all (status 0) may have been
    // played on the server: its view shows the error and never sends it again.
    static bool NoReply(const WebExchange* request) { return request && request->status() == 0; }

    // mustRun: the action must not be lost to a later dialog (ending the session).
    static void ShowDialog(const std::string& title, const std::string& message,
                           std::function<void()> action = {}, bool mustRun = false);
    // Set by views that show the busy overlay for their request; it is hidden before a dialog.
    bool hidesOverlayOnError = false;

  private:
    static constexpr const char* kRecallInvoke = "__recall";
    std::unordered_map<std::string, std::function<void()>> recalls_;
};

}  // namespace client
