#pragma once

#include "engine/GameObject.h"

namespace client {

class SlotController;
class SlotGameHeaderPanel;

// The pieces a slot scene is assembled from. Each adds its objects under root (still
// inactive while the scene is built) and wires them into the controller on root.
void BuildSlotReels(engine::GameObject* root, SlotController* controller);
void BuildSlotWinPresentation(engine::GameObject* root, SlotController* controller);
void BuildSlotPanels(engine::GameObject* root, SlotController* controller);
void BuildSlotPopups(engine::GameObject* root, SlotController* controller);
// A game header's content under `header`, wired into `panel`: balances, photo and buttons
// (HomeButton, ProfileButton, SettingsButton, SoundToggle). The keno header shares it.
void BuildGameHeader(engine::GameObject* header, SlotGameHeaderPanel* panel);

}  // namespace client
