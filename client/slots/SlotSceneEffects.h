#pragma once

#include "engine/GameObject.h"

namespace client {

class SlotController;

// The win celebrations (the app-wide effect manager, made once when none exists), the
// auto-spin notice and the info panel's pages. The info panel fills the object that the
// scene's UIManager opens, so this runs after BuildSlotPanels; without one it makes its own
// panel.
void BuildSlotEffectsAndInfo(engine::GameObject* root, SlotController* controller);
// The app-wide effect manager with its celebrations, made once when none exists; the keno
// scene's pop-ups play them too.
void EnsureEffectManager();

}  // namespace client
