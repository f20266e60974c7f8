/*
 * Assembles a win pop-up in code: a hidden full-size object with a mask, an animated body and an
 * animated continue button, all wired into one BonusWinPanel. The caller supplies the clip names,
 * and each name goes both to a skeleton with its length and to the panel that refers to it.
 */
#include "client/bonus/games_c/WinPopupKit.h"

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusWinPanel.h"
#include "client/core/AudioManager.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/SkeletonAnimation.h"

namespace client::games_c {

engine::SkeletonAnimation* Skeleton(engine::GameObject* go, Clips clips) {
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->clipLengths = std::move(clips);
    return skeleton;
}

BonusWinPanel* BuildWinPanel(engine::GameObject* root, BonusKit* kit, const WinPanelClips& clips,
                             const char* control, const char* controlSprite) {
    auto* popup = scene::Stretch(engine::GameObject::CreateUI("WinPopup", root));
    // Hidden before its parts are added, so a half-built panel is never on screen.
    popup->SetActive(false);
    auto* panel = popup->AddComponent<BonusWinPanel>();
    auto* mask = popup->AddComponent<engine::Image>();
    mask->color = {0, 0, 0, 0};
    panel->blackMask = mask;
    panel->panel = Skeleton(scene::UI("Body", popup, {1000, 700}),
                            {{clips.panelIn, 1}, {clips.panelLoop, 1}, {clips.panelOut, 0.5f}});
    panel->panelIn = clips.panelIn;
    panel->panelLoop = clips.panelLoop;
    panel->panelOut = clips.panelOut;
    engine::Button* button = scene::Press(control, popup, controlSprite, {320, 110}, {0, -250});
    panel->continueAnimation = Skeleton(button->gameObject(), {{clips.buttonIn, 0.5f},
                                                               {clips.buttonLoop, 1},
                                                               {clips.buttonPressed, 0.3f},
                                                               {clips.buttonOut, 0.5f}});
    panel->continueButton = button;
    // The button starts hidden apart from the pop-up, so activating the pop-up alone doesn't show
    // it.
    button->gameObject()->SetActive(false);
    panel->buttonIn = clips.buttonIn;
    panel->buttonLoop = clips.buttonLoop;
    panel->buttonPressed = clips.buttonPressed;
    panel->buttonOut = clips.buttonOut;
    // The kit is optional: with null the panel is still built and returned, but no kit knows the
    // pop-up.
    if (kit) kit->finishPopup = popup;
    return panel;
}

}  // namespace client::games_c
