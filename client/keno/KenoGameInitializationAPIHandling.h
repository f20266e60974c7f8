#pragma once

#include <cstdint>
#include <string>

#include "client/core/ApiView.h"
#include "client/core/SlotGameTokenType.h"
#include "client/core/WebRequest.h"

namespace client {

// The keno launch chain: game detail, ticket configurations, pay table and a new play session,
// one after another; then the busy overlay goes and the preloaded keno scene is shown. The
// four steps share one retry budget, fresh for every launch.
class KenoGameInitializationAPIHandling : public ApiView {
  public:
    static inline engine::Ref<KenoGameInitializationAPIHandling> instance;

    std::string gameId;
    SlotGameTokenType slotGameTokenType = SlotGameTokenType::GAME_TOKEN;
    std::string ticketId;

    // containsJackPot is not read.
    void CallInitializationAPIs(const std::string& gameId, bool containsJackPot,
                                const std::string& slotGameTokenType);
    std::string CreateJsonStringForGameSession() const;

    void TryToGetGameDetailResponse() { StartRoutine(GameDetail()); }
    void TryToGetTicketListResponse() { StartRoutine(TicketList()); }
    void TryToGetPayTableResponse() { StartRoutine(PayTable()); }
    void TryToGetGameSessionResponse() { StartRoutine(GameSession()); }

    // The chain's entry for the lobby's launch: made on first use.
    static void Launch(const std::string& gameId, bool containsJackPot,
                       const std::string& slotGameTokenType);

  protected:
    void Awake() override;

  private:
    engine::Routine GameDetail();
    engine::Routine TicketList();
    engine::Routine PayTable();
    engine::Routine GameSession();
    OnWebReqMessage Callback();
    void ErrorHandlingPopUp(int64_t code);
    // Ends the launch as a failed step does: dialog, overlay hidden, the lobby usable again.
    void GiveUp(const std::string& why);
};

}  // namespace client
