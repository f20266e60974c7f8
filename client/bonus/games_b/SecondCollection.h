#pragma once

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace client {

// Registers the scene builders of the second collection's bonus games ("BonusGames/<Name>")
// and the stand-alone colour-jar scene.
void RegisterSecondCollection();
// A second-collection slot scene's own parts, by its game code.
void BuildSecondCollectionSlotExtras(engine::GameObject* root, const std::string& gameCode);

namespace games_b {

// Over the slot's own canvases and pop-ups, under the loader's transition.
inline constexpr int kSortingOrder = 100;

// A sound of the bonus list, when a sound manager is there.
void PlaySfx(const std::string& name);

}  // namespace games_b
}  // namespace client
