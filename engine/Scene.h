#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class GameObject;

class Scene {
  public:
    explicit Scene(std::string n) : name(std::move(n)) {}
    std::string name;
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// A scene load in progress. With allowSceneActivation off it stops at progress 0.9 until
// the flag is set.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string sceneName;
    Event<> completed;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Loads at the start of the next frame and replaces the active scene.
    static std::shared_ptr<AsyncOperation> LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          bool allowSceneActivation = true);
    // Drops a load that has not been activated yet (a preload nobody will use).
    static void CancelLoad(const std::shared_ptr<AsyncOperation>& op);
    static Scene* GetActiveScene();
    // The scene objects are built into while a builder runs; the active scene otherwise.
    static Scene* TargetScene();
    static Event<Scene*>& sceneLoaded();
};

}  // namespace engine
