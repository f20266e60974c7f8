#pragma once

#include "engine/GameObject.h"

namespace client {

class SlotController;

// The coin shower, the jackpot pot labels, the jackpot-symbol progress bars and the symbol
// copies that fly into them, added under root. They find the header, footer and reels
// through the controller when they start, so this may run before or after the panels.
void BuildSlotCoinsAndJackpots(engine::GameObject* root, SlotController* controller);

}  // namespace client
