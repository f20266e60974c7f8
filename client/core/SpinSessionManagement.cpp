/*
 * Keeps two spin counters and one target in engine::Prefs and derives from them whether a popup is
 * due. Awake loads the stored values, a spin event runs UpdateSpinCounts, and the home-lobby event
 * sets the flag that IsShowSweepTokenPlaySuggestionPopup later consumes. After loading, the target
 * is changed here through StoreTarget, which keeps memory and store equal.
 */
#include "client/core/SpinSessionManagement.h"

#include <limits>

#include "client/core/GameEvents.h"
#include "client/core/GlobalData.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"

namespace client {

namespace {

// A stored value outside an int reads as the default, so a damaged store cannot overflow
// the counts.
int StoredInt(const char* key, int fallback) {
    // Read as 64 bits so the range is tested before narrowing: a stored 3000000000 gives the
    // fallback.
    const int64_t value = engine::Prefs::GetInt(key, fallback);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return fallback;
    return int(value);
}

}  // namespace

void SpinSessionManagement::Awake() {
    // A duplicate stops here and keeps its default counts.
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    sweepTokenSpinCount = StoredInt(sweepTokenSpinCountString, 0);
    gameTokenSpinCount = StoredInt(gameTokenSpinCountString, 0);
    gameTokenSpinCountTarget = StoredInt(gameTokenSpinCountTargetString, -1);
}

void SpinSessionManagement::OnEnable() {
    // A duplicate awaiting destruction must not subscribe, or one spin would be counted twice.
    if (instance.get() != this) return;
    GameEvents::spinButtonPressed.Add(this, [this] { UpdateSpinCounts(); });
    GameEvents::homeLobbyButtonPressed.Add(this, [this] { UpdatePlayerAction(); });
}

void SpinSessionManagement::OnDisable() {
    GameEvents::spinButtonPressed.RemoveOwner(this);
    GameEvents::homeLobbyButtonPressed.RemoveOwner(this);
}

void SpinSessionManagement::UpdateSpinCounts() {
    const bool sweep = GlobalData::SelectedTokenType() == SlotGameTokenType::SWEEP_TOKEN;
    if (sweep) {
        ++sweepTokenSpinCount;
        engine::Prefs::SetInt(sweepTokenSpinCountString, sweepTokenSpinCount);
        // A sweep-token spin cancels the pending target; the next game-token spin draws a new one.
        StoreTarget(-1);
    } else {
        ++gameTokenSpinCount;
        engine::Prefs::SetInt(gameTokenSpinCountString, gameTokenSpinCount);
        SetGameTokenSpinCountTarget();
    }
    engine::Transcript::Emit("spin count", {{"currency", sweep ? "SWEEP_TOKEN" : "GAME_TOKEN"},
                                            {"gameTokens", gameTokenSpinCount},
                                            {"sweepTokens", sweepTokenSpinCount},
                                            {"target", gameTokenSpinCountTarget}});
}

void SpinSessionManagement::UpdatePlayerAction() {
    isPlayerComesFromBaseGame = true;
}

bool SpinSessionManagement::IsShowSweepTokenPlaySuggestionPopup() {
    // Testing for a positive target keeps -1, which any count would reach, from being due.
    const bool due = isPlayerComesFromBaseGame && gameTokenSpinCountTarget > 0 &&
                     gameTokenSpinCount >= gameTokenSpinCountTarget;
    // Cleared whatever the result, so a second call without another lobby press gives false.
    isPlayerComesFromBaseGame = false;
    if (due) StoreTarget(-1);
    return due;
}

void SpinSessionManagement::SetGameTokenSpinCountTarget() {
    // A pending target stays put; redrawing on each spin would keep moving it out of reach.
    if (gameTokenSpinCountTarget != -1) return;
    // The count already includes the current spin: at 7, a draw of 100 to 149 gives a target of
    // 107 to 156.
    StoreTarget(gameTokenSpinCount +
                engine::Random::RangeExclusive(minimumValueForSpinCountTarget,
                                               maximumValueForSpinCountTarget));
}

void SpinSessionManagement::ClearData() {
    StoreTarget(-1);
}

void SpinSessionManagement::StoreTarget(int target) {
    gameTokenSpinCountTarget = target;
    engine::Prefs::SetInt(gameTokenSpinCountTargetString, target);
}

}  // namespace client
