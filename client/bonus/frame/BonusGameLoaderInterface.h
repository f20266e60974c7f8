#pragma once

#include <string>

#include "engine/GameObject.h"

namespace client {

// What the slot side asks of the scene's bonus loader. The loader registers itself in
// Instance when it is created; a scene without one leaves it empty, and its callers carry
// on without a bonus game.
class BonusGameLoaderInterface : public engine::Behaviour {
  public:
    static inline engine::Ref<BonusGameLoaderInterface> Instance;

    // One force close pending at a time; a time of 0 or less takes the loader's default.
    virtual void RegisterForceCloseTimer(bool closeBonusWithConsolationPrice,
                                         float forceCloseTime) = 0;
    virtual void ClearForceCloseTimer() = 0;
    // The open game's play began: an untouched play is still claimed, after playSeconds (the
    // loader's bonus play time for 0 or less) and a margin.
    virtual void StartPlayForceClose(float playSeconds) {
        RegisterForceCloseTimer(true, playSeconds);
    }
    // 0 for an empty code, else the entry whose code equals it, or -1.
    virtual int GetBonusGameIndex(const std::string& bonusGameCode) const = 0;
    virtual void LoadBonusGame(int bonusIndex) = 0;
    // Fetches the data of a bonus entry as soon as the spin that triggered it is analysed.
    virtual void CallBonusGameAPI(int bonusIndex) { (void)bonusIndex; }
    // True when the current bonus session's data request failed for good: the round has no
    // bonus to open, so nothing may wait for it.
    virtual bool BonusDataFailed() const { return false; }
    // The scene's bonus list: how many entries, and whether an entry has a game to open.
    virtual int BonusGameCount() const = 0;
    virtual bool HasBonusGameTemplate(int bonusIndex) const = 0;
};

}  // namespace client
