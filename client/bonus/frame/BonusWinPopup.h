#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/GameObject.h"

namespace engine {
class SkeletonAnimation;
}

#include "client/bonus/frame/BonusWinPanel.h"

namespace client {
class BonusKit;
}  // namespace client

namespace client::games_c {

using Clips = std::map<std::string, float, std::less<>>;
engine::SkeletonAnimation* Skeleton(engine::GameObject* go, Clips clips);

// "WinPopup" under root: the panel class over a dark mask with its body, and the continue
// control `control` (hidden until the panel shows it a second into its opening), which the
// kit's finish opens. Texts and pictures are the game's to add.
BonusWinPanel* BuildWinPanel(engine::GameObject* root, BonusKit* kit, const WinPanelLook& look,
                             const char* control, const char* controlSprite);

}  // namespace client::games_c
