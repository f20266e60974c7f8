/*
 * Builds a bonus game's win popup by reshaping the shared win panel and handing it to the kit, and
 * attaches skeleton animations with their clip lengths.
 */
#include "client/bonus/frame/BonusWinPopup.h"

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusWinPanel.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Selectable.h"

namespace client::games_c {

engine::SkeletonAnimation* Skeleton(engine::GameObject* go, Clips clips) {
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->clipLengths = std::move(clips);
    return skeleton;
}

// Starts from the shared panel and changes only its body size and its control. The kit may be
// null: the panel is built all the same, and the caller then has to open it.
BonusWinPanel* BuildWinPanel(engine::GameObject* root, BonusKit* kit, const WinPanelLook& look,
                             const char* control, const char* controlSprite) {
    BonusWinPanel* panel = BuildBonusWinPanel(root, "WinPopup", control, controlSprite, look);
    // A larger body, and the control lower down, hidden until the panel shows it.
    panel->panel->gameObject()->rectTransform()->sizeDelta = {1000, 700};
    engine::GameObject* button = panel->continueButton->gameObject();
    button->rectTransform()->anchoredPosition = {0, -250};
    button->SetActive(false);
    if (kit) kit->finishPopup = panel->gameObject();
    return panel;
}

}  // namespace client::games_c
