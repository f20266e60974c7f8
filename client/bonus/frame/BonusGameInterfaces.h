#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace client {

// What the frame asks of the slot game a bonus opens over. Each hook is filled in the file of
// the slot class it reaches, when the program starts, so a program that has the class has its
// hook; an empty hook (no slot in the program) is skipped.
struct BonusSlotHooks {
    // The base game is back: the slot presents what waited for the bonus.
    static inline void (*resumeBaseGame)() = nullptr;
    // A forced close: the slot's bonus pop-ups still waiting for their start button go.
    static inline void (*hideBonusPopups)() = nullptr;
    // After a forced close: the slot's header shows the balances.
    static inline void (*showBalances)() = nullptr;
    // The bonus API gave up: the player leaves the game screen.
    static inline void (*exitGame)() = nullptr;

    static void Call(void (*hook)()) {
        if (hook) hook();
    }
};

// What the kit's wheel animator reads of the wheel-and-ball bonus. That game derives its
// controller from this and registers it in Instance when it is created; the frame never
// includes a game.
class FortuneWheelGameInterface : public engine::Behaviour {
  public:
    static inline engine::Ref<FortuneWheelGameInterface> Instance;

    // The segment the spin must stop on, chosen by the game before the spin.
    int targetIndex = 0;
    engine::Ref<engine::Button> spinButton;

    // The wheel has stopped: the game closes the bonus, once.
    virtual void GameFinish() = 0;
};

// What the kit's artefact display reads of the treasure-room bonus, registered the same way.
class ArtefactRevealInterface : public engine::Behaviour {
  public:
    static inline engine::Ref<ArtefactRevealInterface> Instance;

    // The artefact indices in the order they are revealed.
    std::vector<int> list;
    // How many have been revealed so far.
    int numberIncrease = 0;
};

}  // namespace client
