#pragma once

#include <functional>

#include "client/slots/CoinsEffectScript.h"
#include "engine/GameObject.h"

namespace client {

// The keno coin fly: the slot's coin motion into the balance of the currency of play, counted
// up from the old to the new figure, then the caller's step goes on.
class WinningTokenEffects : public CoinsEffectScript {
  public:
    static inline engine::Ref<WinningTokenEffects> instance;

    void OnWinningTokenAnimation(double oldTokenValue, double newTokenValue,
                                 std::function<void()> callBack);

  protected:
    void Awake() override;
};

// The spot-win step of the result sequence: the footer counts the win, the coins carry it
// into the balance, then the next step starts.
class KenoWinningTokenAnimation : public engine::Behaviour {
  public:
    void KenoResultReceived();
    void PlaySponWinAnimation();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace client
