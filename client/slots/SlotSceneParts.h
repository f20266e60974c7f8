#pragma once

#include <string>

#include "engine/GameObject.h"

namespace client {

class SlotController;
class SlotGameBonusPopup;
class SlotGameHeaderPanel;

// The pieces a slot scene is assembled from. Each adds its objects under root (still
// inactive while the scene is built) and wires them into the controller on root.
void BuildSlotReels(engine::GameObject* root, SlotController* controller);
void BuildSlotWinPresentation(engine::GameObject* root, SlotController* controller);
void BuildSlotPanels(engine::GameObject* root, SlotController* controller);
void BuildSlotPopups(engine::GameObject* root, SlotController* controller);
// The scene's bonus loader (see BuildBonusLoader), hiding the reel area and the panels while a
// bonus is open, so call it after those are built.
void BuildSlotBonusLoader(engine::GameObject* root, SlotController* controller,
                          const std::string& gameCode);
// A hidden bonus pop-up with its start button, under the pop-up canvas.
SlotGameBonusPopup* BuildSlotBonusPopup(engine::GameObject* canvas, const std::string& name);
// An animated win symbol's template, for the game's symbol catalogue.
engine::GameObject* BuildWinSymbolTemplate(const std::string& code, engine::GameObject* parent);

// The per-game part of a slot scene: the game's own controller class on root, and after the
// common pieces its extra pop-ups and theme components.
SlotController* AddSlotController(engine::GameObject* root, const std::string& gameCode);
void BuildSlotGameExtras(engine::GameObject* root, SlotController* controller,
                         const std::string& gameCode);
// A game header's content under `header`, wired into `panel`: balances, photo and buttons
// (HomeButton, ProfileButton, SettingsButton, SoundToggle). The keno header shares it.
void BuildGameHeader(engine::GameObject* header, SlotGameHeaderPanel* panel);

}  // namespace client
