#pragma once

#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoader.h"
#include "engine/GameObject.h"

namespace client {

// Resources paths of the frame's own templates.
inline constexpr const char* kBonusTransitionTemplate = "BonusFrame/Transition";
inline constexpr const char* kWeGotYouBackTemplate = "BonusFrame/WeGotYouBackPopup";

// The bonus codes the server's features name for a slot game, with their games. Entries
// without a game template open nothing yet: the loader hands straight back to the base game.
std::vector<BonusGameLoader::BonusGameData> SlotBonusList(const std::string& gameCode);

// A slot scene's bonus loader under root, with the bonus API views, the bonus list of the
// slot game gameCode, its transition and its return pop-up. The slot side names the objects
// it hides while a bonus is open.
BonusGameLoader* BuildBonusLoader(engine::GameObject* root, const std::string& gameCode);

}  // namespace client
