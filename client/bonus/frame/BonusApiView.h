#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "client/core/WebRequest.h"
#include "client/records/bonus/BonusGameRecords.h"

namespace client {

// What the luck-based and skill-based bonus views share: one message callback, the failure
// path that repeats by name and then leaves the game through the "OOPS!!" dialog, and the
// close of a bonus session, sent once however many end conditions ask for it.
class BonusApiView : public ApiView {
  public:
    void OnWebReqMessage(const std::string& text, bool success, const WebExchange* request);
    virtual void ErrorHandlingPopUp(int64_t responseCode);
    static void KickPlayerOnAPIIssue();

  protected:
    template <class T>
    engine::Task<std::optional<T>> Get(const std::string& endpoint, const std::string& suffix,
                                       const char* recall) {
        Announce(endpoint, recall);
        return WebRequest::Get<T>(endpoint + suffix, Callback());
    }
    engine::Task<std::optional<std::vector<std::string>>> GetIds(const std::string& endpoint,
                                                                 const std::string& suffix,
                                                                 const char* recall);
    // The bonus play session of the round, as it goes into a URL.
    static std::string SessionPath();
    // True once per successful answer: a result step runs only after its own success.
    bool TakeSuccess();
    // A bonus data step that did not succeed: unless a repeat is on its way, the round's
    // data is lost and the loader stops waiting for it.
    void DataStepFailed();

    // False when this session's close has already been asked for; a close answer already in
    // is then raised again on the next frame for the late caller.
    bool BeginClose();
    // The close request of the session BeginClose let through; a repeat sends it again.
    engine::Routine CloseRequest(const char* recall);
    // The result step of the close, after a kind's own storing.
    virtual void StoreCloseAnswer(const CloseBonusGame::Response&) {}
    virtual void RaiseCloseEvent(const CloseBonusGame::Response& response) = 0;

  private:
    void Announce(const std::string& endpoint, const char* recall);
    engine::Task<std::optional<CloseBonusGame::Response>> PutClose(const char* recall);
    client::OnWebReqMessage Callback();
    // The close's own callback: a close the server already carried out counts as done, and
    // one without an answer is not repeated.
    client::OnWebReqMessage CloseCallback();
    // The answer of a close that was carried out but whose reply was not seen: the balances
    // read again, and as the win what they gained over the close.
    engine::Task<std::optional<CloseBonusGame::Response>> ReadBackClose();
    static int64_t BalanceCents(double gameTokens, double sweepTokens);
    void GiveUpClose();

    bool closedOnServer_ = false;
    bool closeUnheard_ = false;  // no definite answer: the server may have carried it out
    // Both balances of the session when the close went out.
    int64_t balanceCentsBeforeClose_ = 0;

    std::optional<std::string> closeSessionId_;
    std::optional<CloseBonusGame::Response> closeAnswer_;
};

}  // namespace client
