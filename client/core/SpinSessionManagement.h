#pragma once

#include <string>

#include "engine/GameObject.h"

namespace client {

// Counts the player's slot spins per currency across app runs and decides when the lobby
// suggests playing with sweep tokens: a game-token player who has made a drawn number of
// game-token spins without a sweep-token one is asked once, on the next return to the lobby.
class SpinSessionManagement : public engine::Behaviour {
  public:
    static inline engine::Ref<SpinSessionManagement> instance;

    static constexpr const char* sweepTokenSpinCountString = "SWEEP_TOKEN_SPIN_COUNT";
    static constexpr const char* gameTokenSpinCountString = "GAME_TOKEN_SPIN_COUNT";
    static constexpr const char* gameTokenSpinCountTargetString = "GAME_TOKEN_SPIN_COUNT_TARGET";

    int sweepTokenSpinCount = 0;
    int gameTokenSpinCount = 0;
    int gameTokenSpinCountTarget = -1;  // -1: no suggestion pending
    bool isPlayerComesFromBaseGame = false;
    // The distance to a new target: the minimum included, the maximum not.
    int minimumValueForSpinCountTarget = 100;
    int maximumValueForSpinCountTarget = 150;

    void UpdateSpinCounts();
    void UpdatePlayerAction();
    bool IsShowSweepTokenPlaySuggestionPopup();
    void SetGameTokenSpinCountTarget();
    void ClearData();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void StoreTarget(int target);
};

}  // namespace client
