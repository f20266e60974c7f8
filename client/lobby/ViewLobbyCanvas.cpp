/*
 * Turns clicks on the lobby's buttons into requests for common screens, most of them through Open,
 * which also dismisses the sweep-token toast. On waking it publishes itself as the shared
 * instance, fills two lobby hooks and, in the reduced client, hides the sweep-token parts. The
 * shop and special-offer buttons set state on the screen control before they open anything.
 */
#include "client/lobby/ViewLobbyCanvas.h"

#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/LobbyHooks.h"
#include "client/lobby/ViewChooseSweepTokenSuggestionNotification.h"

namespace client {

namespace {
void Play(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}
}  // namespace

// Hands out the addresses of the member references, so the caller works on the fields themselves.
// An entry may refer to nothing and has to be tested before use.
std::array<engine::Ref<engine::GameObject>*, 6> ViewLobbyCanvas::SweepParts() {
    return {&headerSweepTokens, &redeemIcon,        &shopIcon,
            &specialOfferIcon,  &tokenNotification, &dailyBonusSweep};
}

void ViewLobbyCanvas::Awake() {
    instance = this;
    // Both hooks go through the shared instance when they are called, and yield null or do nothing
    // while there is none.
    LobbyHooks::SpecialOfferIcon = [] {
        return instance ? instance->specialOfferIcon.get() : nullptr;
    };
    LobbyHooks::OnRedeemCashClick = [](engine::Button* btnClicked) {
        if (instance) instance->OnRedeemCashClick(btnClicked);
    };
    // What follows is for the reduced client alone. Setup meant for both clients has to stand
    // above this line.
    if (GlobalData::isIosSeletion) return;
    for (auto* part : SweepParts())
        if (*part) (*part)->SetActive(false);
}

void ViewLobbyCanvas::Start() {
    if (GlobalData::isFromNotification && CommonScreenControl::instance)
        CommonScreenControl::instance->OnCommonScreenGenerate(
            "CommonScreens/UI_SupportTicketCanvas", true);
}

void ViewLobbyCanvas::HideSweepTokenSuggestionNotification() {
    if (ViewChooseSweepTokenSuggestionNotification::instance)
        ViewChooseSweepTokenSuggestionNotification::instance->HideNotification();
}

// The common path of the buttons: press feedback, then the screen, then the toast is sent away.
// The toast is dismissed even if there is no screen control to open anything.
void ViewLobbyCanvas::Open(engine::Button* btnClicked, const std::string& screen) {
    AnimationManager::ButtonPressed(btnClicked);
    if (CommonScreenControl::instance)
        CommonScreenControl::instance->OnCommonScreenGenerate(screen, true);
    HideSweepTokenSuggestionNotification();
}

void ViewLobbyCanvas::OnProfileClick(engine::Button* btnClicked) {
    if (!GlobalData::isIosSeletion) return;
    AnimationManager::ButtonPressed(btnClicked);
    // The press has already been animated, so the button still responds while no player is stored;
    // just the screen is held back.
    if (!Classes::instance || Classes::instance->playerProfRes.player.id.empty()) return;
    // Passes null for the button because its press was reported above.
    Open(nullptr, "CommonScreens/UI_PlayerProfileCanvas");
}

void ViewLobbyCanvas::OnSettingClick(engine::Button* btnClicked) {
    Open(btnClicked, "CommonScreens/UI_SettingCanvas");
}

void ViewLobbyCanvas::OnShopIconClick(engine::Button* btnClicked) {
    if (CommonScreenControl::instance) {
        // The reset comes before the flag is set, and both come before Open, so the state is in
        // place by the time the shop screen is generated.
        CommonScreenControl::instance->OnShopOfferReset();
        CommonScreenControl::instance->isShopActive = true;
    }
    Open(btnClicked, "CommonScreens/UI_ShopView");
}

void ViewLobbyCanvas::OnSpecialOfferClick(engine::Button* btnClicked) {
    if (CommonScreenControl::instance) {
        CommonScreenControl::instance->OnShopOfferReset();
        CommonScreenControl::instance->isSpecialOfferActive = true;
    }
    Open(btnClicked, "CommonScreens/UI_SpecialOffers");
    Play(GlobalAudio::uiClick);
}

void ViewLobbyCanvas::OnInvitationBtnClick(engine::Button* btnClicked) {
    Open(btnClicked, "CommonScreens/UI_InvitePlayerCanvas");
    Play(GlobalAudio::uiClick);
}

void ViewLobbyCanvas::OnRedeemCashClick(engine::Button* btnClicked) {
    Open(btnClicked, "CommonScreens/UI_RedeemViewCanvas");
}

void ViewLobbyCanvas::OnDestroyCloneObj() {
    if (CommonScreenControl::instance) CommonScreenControl::instance->OnCommonScreenDestroy();
}

void ViewLobbyCanvas::DisableDailyBonusBtn() {
    if (btnBonus) btnBonus->SetActive(false);
}

}  // namespace client
