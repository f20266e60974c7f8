/*
 * Turns both win decorations on or off together, skipping whichever is not set.
 */
#include "client/slots/SlotAnimationController.h"

namespace client {

void SlotAnimationController::SetAnimationsEnabled(bool on) {
    if (auto* frame = frameDecorAnimation.get()) frame->SetEnabled(on);
    if (auto* bg = slotBgAnimation.get()) bg->SetEnabled(on);
}

}  // namespace client
