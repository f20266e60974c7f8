#pragma once

#include <string>

#include "engine/GameObject.h"

namespace client {

class SlotController;

// The pieces a slot scene is assembled from. Each adds its objects under root (still
// inactive while the scene is built) and wires them into the controller on root.
void BuildSlotReels(engine::GameObject* root, SlotController* controller);
void BuildSlotWinPresentation(engine::GameObject* root, SlotController* controller);
void BuildSlotPanels(engine::GameObject* root, SlotController* controller);
void BuildSlotPopups(engine::GameObject* root, SlotController* controller);

// The per-game part of a slot scene: the game's own controller class on root, and after the
// common pieces its extra pop-ups and theme components.
SlotController* AddSlotController(engine::GameObject* root, const std::string& gameCode);
void BuildSlotGameExtras(engine::GameObject* root, SlotController* controller,
                         const std::string& gameCode);

}  // namespace client
