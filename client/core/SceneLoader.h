#pragma once

#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace client {

// Switches the installed scenes behind a full-screen overlay that fades in, loads the scene,
// and fades out; on the way to the lobby it turns the screen back to landscape and reloads
// the lobby tiles' animations first.
class SceneLoader : public engine::Behaviour {
  public:
    static inline engine::Ref<SceneLoader> instance;

    std::string currentScene;
    int sceneLoaderCallCounter = 0;
    engine::Ref<engine::Canvas> canvasReff;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    // Scenes a build shows under another name: the browser build sends the lobby and the
    // phone splash to its own splash.
    static inline std::map<std::string, std::string> redirects;

    void OnNextScene(const std::string& name);
    void FadeOut();
    void On_CameraReffSet();

    // The overlay object, persistent, hidden at start.
    static SceneLoader* Create(engine::GameObject* parent);

  protected:
    void Awake() override;

  private:
    engine::Routine Switch(std::string name);
    engine::Routine ReloadTileAnimations();
};

}  // namespace client
