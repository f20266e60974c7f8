#pragma once

#include <cstdint>
#include <string>

#include "client/core/WebRequest.h"
#include "client/lobby/GameInitializationChain.h"

namespace client {

// The keno launch chain: game detail, ticket configurations, pay table and a new play session,
// one after another; then the busy overlay goes and the preloaded keno scene is shown. The
// four steps share one retry budget, fresh for every launch.
class KenoGameInitializationAPIHandling
    : public GameInitializationChain<KenoGameInitializationAPIHandling> {
  public:
    static constexpr const char* kChainName = "KenoGameInitializationAPIHandling";
    static constexpr const char* kWhat = "the keno game";

    std::string ticketId;

    std::string CreateJsonStringForGameSession() const;

    void TryToGetGameDetailResponse() { StartRoutine(GameDetail()); }
    void TryToGetTicketListResponse() { StartRoutine(TicketList()); }
    void TryToGetPayTableResponse() { StartRoutine(PayTable()); }
    void TryToGetGameSessionResponse() { StartRoutine(GameSession()); }

  protected:
    void Awake() override;
    void FirstStep() override { TryToGetGameDetailResponse(); }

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
