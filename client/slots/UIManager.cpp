/*
 * Holds the slot scene's single manager and wires its exits: the home button goes through the
 * leave panel, while a bonus that gave up goes straight to the lobby. The first copy becomes the
 * instance, later ones destroy themselves, and the instance alone releases the loaded scene
 * content.
 */
#include "client/slots/UIManager.h"

#include "client/bonus/frame/BonusGameInterfaces.h"
#include "client/core/AddressableManager.h"
#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalAudio.h"
#include "client/core/SceneLoader.h"

namespace client {

namespace {

// A bonus whose API gave up takes the player out of the game.
[[maybe_unused]] const bool kBonusExitHookFilled = [] {
    // Set during static initialisation, before a manager exists, so the hook looks the instance up
    // when it is called.
    BonusSlotHooks::exitGame = [] {
        if (UIManager::instance) UIManager::instance->ExitGame();
    };
    return true;
}();

}  // namespace

void UIManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void UIManager::Start() {
    if (btnHome) btnHome->onClick.AddListener(this, [this] { OpenGameLeavePanel(); });
}

void UIManager::OnDestroy() {
    // A copy that went away at once never held the scene.
    if (instance.id() != id()) return;
    AddressableManager* content = AddressableManager::instance.get();
    if (!content || !content->handle) return;
    content->content().Release(content->handle);
    // Cleared after the release, so the check above stops a second release of the same handle.
    content->handle.reset();
}

void UIManager::OpenInfoPanel() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
    AnimationManager::OpenPopup(infoPanel.get(), true);
}

void UIManager::OpenGameLeavePanel() {
    if (CommonScreenControl::instance)
        CommonScreenControl::instance->OnCommonScreenGenerate(kGameLeavePanel, true);
}

void UIManager::ExitGame() {
    if (SceneLoader::instance) SceneLoader::instance->OnNextScene("LobbyScene");
}

}  // namespace client
