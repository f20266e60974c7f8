#pragma once

#include <span>
#include <string>

namespace engine {
class GameObject;
}

namespace client {

// The slot games this build carries a scene for, by game code.
std::span<const char* const> SlotGameCodes();

// Registers one scene per slot game (its address is the game code) and hands the lobby's
// launch the slot initialisation chain.
void RegisterSlotScenes();

// A bonus game's own objects in its slot's scene, added under the scene's root after the
// slot's theme. What registers the bonus games names them by the slot's game code.
using SlotScenePart = void (*)(engine::GameObject* root);
void RegisterSlotScenePart(const std::string& gameCode, SlotScenePart build);

}  // namespace client
