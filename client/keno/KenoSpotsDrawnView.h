#pragma once

#include <cstdint>
#include <string>

#include "client/core/ApiView.h"
#include "client/core/WebRequest.h"
#include "client/records/keno/KenoRecords.h"

namespace client {

// One keno round is one call: the ticket goes up, the answer is stored and turned into the
// result sequence. A draw moves money, so a call that got no reply is never sent again.
class KenoSpotsDrawnView : public ApiView {
  public:
    static inline engine::Ref<KenoSpotsDrawnView> instance;

    void Btn_SpotsDrawn() { StartRoutine(TryToGetResponse()); }
    void RecallAPI() { Btn_SpotsDrawn(); }
    // The body from the current ticket, bet, session and ticket configuration.
    static std::string CreateJsonString();

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
    void OnWebReqMessage(const std::string& text, bool success, const WebExchange* request);
    void ErrorHandlingPopUp(int64_t code);
    void GenerateDialogBox(const std::string& message);
    void FinalResponseFromServer(const KenoSpotsDrawnModule::Response& result);
    static void KickPlayerOnAPIIssue();
};

}  // namespace client
