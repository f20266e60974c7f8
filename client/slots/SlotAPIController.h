#pragma once

#include <string>

#include "client/core/ApiView.h"
#include "client/core/WebRequest.h"
#include "client/records/slots/SlotRecords.h"
#include "engine/Event.h"

namespace client {

// The slot scene's link to the server during play: one spin request per spin, the reels held
// for the minimum spin time, the result handed to the controller, the raw jackpot texts to the
// jackpot displays, failures turned into repeats or a dialog back to the lobby, and the game
// session closed when the scene goes.
class SlotAPIController : public ApiView {
  public:
    static inline engine::Ref<SlotAPIController> Instance;
    static inline engine::Event<std::string> apiJackpotResultSuccess;
    static inline engine::Event<std::string> updateJackpotIconProgress;

    float defaultSpinTime = 3.0f;
    double lastSpinTime = 0;
    std::string piggyPotsJsonString;
    std::string jackpotIconCountJsonString;

    void CallSpinAPI();
    void RecallSpinAPI() { CallSpinAPI(); }
    static std::string GetJSONStringForSpinRequest(double betToken,
                                                   const std::string& gameSessionId);
    void CallCloseGameSessionAPI();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine SpinRoutine();
    engine::Routine StopAfterMinimumSpinTime(SpinResult result);
    engine::Routine StopReelsOnAPIIssue();
    void OnWebReqMessage(const std::string& msg, bool success, const WebExchange* request);
    void SlotGameSpinResponseFromServer(const SpinResult& resObj);
    void ErrorHandlingPopUp(int64_t responseCode);
    void GenerateDialogBox(const std::string& message);
    static void KickPlayerOnAPIIssue();
    double StopDelay() const;
};

}  // namespace client
