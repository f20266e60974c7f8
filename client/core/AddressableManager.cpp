#include "client/core/AddressableManager.h"

#include "engine/Engine.h"
#include "engine/Transcript.h"

namespace client {

void AddressableManager::backToslpesh() {
    engine::Transcript::Emit("scene load", {{"name", "SplashScene"}});
    if (engine::SceneManager::Has("SplashScene")) engine::SceneManager::LoadScene("SplashScene");
}

}  // namespace client
