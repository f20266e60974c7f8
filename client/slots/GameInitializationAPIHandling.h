#pragma once

#include <string>

#include "client/core/WebRequest.h"
#include "client/lobby/GameInitializationChain.h"

namespace client {

// Fetches everything a slot game needs before its scene opens, one request after another:
// structure, pay lines, pay table, rules, the jackpot pots and codes of jackpot games, then a
// new game session; then the busy overlay goes and the preloaded game scene is shown.
class GameInitializationAPIHandling
    : public GameInitializationChain<GameInitializationAPIHandling> {
  public:
    static constexpr const char* kChainName = "GameInitializationAPIHandling";
    static constexpr const char* kWhat = "the game";

    std::string GetJSONStringForGameIdAndTokenType(const std::string& gameTokenType) const;

    void TryToGetSlotBetListResponse() { StartRoutine(SlotBetList()); }
    void TryToGetSlotPayLinesResponse() { StartRoutine(SlotPayLines()); }
    void TryToGetSlotPayTableResponse() { StartRoutine(SlotPayTable()); }
    void TryToGetSlotRuleResponse() { StartRoutine(SlotRules()); }
    void TryToGetJackpotBalanceResponse() { StartRoutine(JackpotBalance()); }
    void TryToGetJackpotDetailCodeListResponse() { StartRoutine(JackpotDetailCodes()); }
    void TryToGetGameSessionResponse() { StartRoutine(GameSession()); }

  protected:
    void Awake() override;
    void FirstStep() override { TryToGetSlotBetListResponse(); }

  private:
    engine::Routine SlotBetList();
    engine::Routine SlotPayLines();
    engine::Routine SlotPayTable();
    engine::Routine SlotRules();
    engine::Routine JackpotBalance();
    engine::Routine JackpotDetailCodes();
    engine::Routine GameSession();
    // The message callback of every step; jackpot steps never repeat (optional data).
    OnWebReqMessage Callback(bool optionalStep = false);
    void ErrorHandlingPopUpLogin(int64_t responseCode);
    // False, with the launch failed through the server-error dialog, when `why` says the
    // reply cannot be used; a repeat would only bring the same reply again.
    bool Usable(const std::string& why);
    std::string Currency() const { return ToString(slotGameTokenType); }
};

}  // namespace client
