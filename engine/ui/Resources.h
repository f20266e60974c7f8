#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"

namespace engine {

// Templates by resource path. A builder creates an object tree, with its components and
// values, the way a scene builder does: objects it creates without a parent go to a hidden
// scene that is never loaded, so nothing in a template wakes, updates, draws, takes a
// raycast or is found by GameObject::FindInScenes, and scene loads leave it alone.
// Templates keep the active flags they were built with, so their copies do too. Builders
// and templates belong to the engine and end with it.
class Resources {
  public:
    using Builder = std::function<GameObject*()>;

    // Registering a path again drops the template the old builder made.
    static void Register(std::string path, Builder builder);
    static bool Has(const std::string& path);
    // The template, built on first use. Null (and a warning) when no builder has the path or
    // the builder returned nothing.
    static GameObject* Load(const std::string& path);
    // A live deep copy of the template under parent, or at the root of the scene being built
    // or the active scene. Its root is named with "(Clone)", as Instantiate does.
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
};

}  // namespace engine
