#pragma once

#include <string>

#include "client/bonus/frame/BonusKit.h"
#include "engine/GameObject.h"

namespace client {

class Progress;

// The scene parts the bonus games of the second and third collections share.
namespace games_b {

// A sound of the bonus list, when a sound manager is there.
void PlaySfx(const std::string& name);

// The game's kit (the root's, or a new one) set for its kind and its finish screen.
BonusKit* SetUpKit(engine::Behaviour& game, engine::Ref<BonusKit>& kit, BONUS_TYPE kind,
                   const engine::Ref<engine::GameObject>& finishScreen, float delay,
                   BonusKit::FinishScore score);
// The slot's force close, re-armed with its reward for a timed play plus a margin, so that
// it never claims an option while the player still plays.
void RearmForceCloseForPlay(float playSeconds);
// The skill games' progress bar, hidden until play starts.
Progress* BuildProgressBar(engine::GameObject* parent, const char* fillSprite, engine::Vec2 pos);

}  // namespace games_b
}  // namespace client
