#include "client/lobby/ViewLobbyCanvas.h"

#include "client/core/AnimationManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalData.h"

namespace client {

std::array<engine::Ref<engine::GameObject>*, 6> ViewLobbyCanvas::SweepParts() {
    return {&headerSweepTokens, &redeemIcon,        &shopIcon,
            &specialOfferIcon,  &tokenNotification, &dailyBonusSweep};
}

void ViewLobbyCanvas::Awake() {
    instance = this;
    if (GlobalData::isIosSeletion) return;
    for (auto* part : SweepParts())
        if (*part) (*part)->SetActive(false);
}

void ViewLobbyCanvas::OnRemap(const engine::RefRemap& remap) {
    for (auto* part : SweepParts()) remap.Apply(*part);
}

void ViewLobbyCanvas::OnProfileClick(engine::Button* btnClicked) {
    if (!GlobalData::isIosSeletion) return;
    AnimationManager::ButtonPressed(btnClicked);
    if (!Classes::instance || Classes::instance->playerProfRes.player.id.empty()) return;
    if (CommonScreenControl::instance)
        CommonScreenControl::instance->OnCommonScreenGenerate(
            "CommonScreens/UI_PlayerProfileCanvas", true);
}

}  // namespace client
