/*
 * Opens the link its caller passes in, not the stored updateLink, then plays the click sound if an
 * audio manager exists.
 */
#include "client/account/ViewUpdateAppVersion.h"

#include "client/core/AudioManager.h"
#include "engine/Application.h"

namespace client {

void ViewUpdateAppVersion::On_BtnUpdateClicked(const std::string& link) {
    engine::Application::OpenURL(link);
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
}

}  // namespace client
