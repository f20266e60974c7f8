#pragma once

#include <string>
#include <vector>

#include "client/bonus/frame/BonusKit.h"
#include "engine/GameObject.h"

namespace engine {
class Animation;
class SkeletonAnimation;
}  // namespace engine

namespace client {

class BonusFinishPopup;

// What the bonus games' scene builders share.
namespace scene {

// A bonus game's root (as BonusRoot, the kit on it) over its full-screen "Background"
// picture; with a holder name the picture lies in a stretched holder of that name.
engine::GameObject* BonusScene(const char* name, const char* background, BonusKit** kit,
                               const char* holder = nullptr);

// The game's behaviour on the root, playing with the root's kit.
template <class Game>
Game* AddBonusGame(engine::GameObject* root) {
    auto* game = root->AddComponent<Game>();
    game->bonusKit = root->GetComponent<BonusKit>();
    return game;
}

// The canvas finish pop-up under root, the one the kit shows when the round has closed.
BonusFinishPopup* KitFinishPopup(engine::GameObject* root, BonusKit& kit);
// One of a game's several canvas finish pop-ups: its object's name, the name it reports
// itself by and the sound it opens with.
BonusFinishPopup* NamedFinishPopup(engine::GameObject* root, const char* name, const char* panel,
                                   const char* sound);

// A clip player on go that plays only when asked, its clips each `length` seconds long.
engine::Animation* Clips(engine::GameObject* go, const std::vector<std::string>& clips,
                         float length);
// A skeleton on go, its clips each `length` seconds long.
engine::SkeletonAnimation* Skeleton(engine::GameObject* go, const std::vector<std::string>& clips,
                                    float length);

}  // namespace scene

}  // namespace client
