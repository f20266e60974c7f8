#pragma once

#include <functional>
#include <string>

#include "engine/Routine.h"

namespace client {

// Where a game launch leaves the lobby for the game's initialisation chain. The slot and keno
// frameworks put their chain's entry here when they register; a launch of a kind that has no
// chain yet ends at once, and the lobby stays usable.
class GameLaunch {
  public:
    // (game id, whether the game has a jackpot, currency name "GAME_TOKEN" or "SWEEP_TOKEN")
    using Chain = std::function<void(const std::string&, bool, const std::string&)>;
    // GameInitializationAPIHandling::CallInitializationAPIs
    static inline Chain slotChain;
    // KenoGameInitializationAPIHandling::CallInitializationAPIs
    static inline Chain kenoChain;

    // Hands over to the keno chain for category "KENO", the slot chain for any other, with the
    // selected currency's name. False when there is no such chain (the launch has failed).
    static bool StartChain(const std::string& gameCode, const std::string& gameID,
                           bool containsJackPot, const std::string& category);
    // A launch that cannot go on: lifts the lobby's tap blocker, closes the currency popup,
    // hides the busy overlay and drops the game scene's background load. Chains call it when
    // they give up.
    static void Fail(const std::string& reason);

    // Starts a connectivity probe and resumes once the connection is there.
    static engine::Task<void> WaitForInternet();

    // The launch sequence of a tile and of the currency popup: busy overlay, connectivity
    // wait, the game scene's background load, the chain; then it watches the load and fails
    // the launch if the scene cannot be loaded. Started on the caller's behaviour.
    static engine::Routine LoadGameScene(std::string gameCode, std::string gameID,
                                         bool containsJackPot, std::string category, bool logType);
};

}  // namespace client
