#include "engine/ui/Resources.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/UiState.h"

namespace engine {

using ui_detail::UiState;

namespace {
// Restores the scene being built even when a builder throws.
class BuildInto {
  public:
    BuildInto(Engine& engine, Scene* scene) : engine_(engine), previous_(engine.buildingScene()) {
        engine_.SetBuildingScene(scene);
    }
    ~BuildInto() { engine_.SetBuildingScene(previous_); }
    BuildInto(const BuildInto&) = delete;
    BuildInto& operator=(const BuildInto&) = delete;

  private:
    Engine& engine_;
    Scene* previous_;
};
}  // namespace

void Resources::Register(std::string path, Builder builder) {
    UiState& s = UiState::Get();
    if (auto it = s.templates.find(path); it != s.templates.end()) {
        Destroy(it->second.get());
        s.templates.erase(it);
    }
    s.builders[std::move(path)] = std::move(builder);
}

bool Resources::Has(const std::string& path) {
    return UiState::Get().builders.count(path) > 0;
}

GameObject* Resources::Load(const std::string& path) {
    UiState& s = UiState::Get();
    if (auto it = s.templates.find(path); it != s.templates.end()) {
        if (GameObject* t = it->second.get()) return t;
        s.templates.erase(it);  // destroyed: build it again
    }
    auto b = s.builders.find(path);
    if (b == s.builders.end() || !b->second) {
        Log::Warning("no resource at {}", path);
        return nullptr;
    }
    if (!s.templateScene) s.templateScene = std::make_unique<Scene>("Resources");
    Builder builder = b->second;  // the builder may register or load others
    GameObject* root = nullptr;
    {
        BuildInto into(Engine::Get(), s.templateScene.get());
        root = builder();
    }
    if (!root || !root->IsAlive()) {
        Log::Warning("resource {} built nothing", path);
        return nullptr;
    }
    if (root->scene() != s.templateScene.get()) {
        // Built under a live parent: it is no template, and it already woke.
        Log::Error("resource {} was built into a loaded scene", path);
        return nullptr;
    }
    s.templates[path] = Ref<GameObject>(root);
    return root;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    GameObject* t = Load(path);
    return t ? engine::Instantiate(t, parent) : nullptr;
}

}  // namespace engine
