#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace client {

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
