/*
 * Covers the screen, swaps scenes and uncovers it again. OnNextScene shows the overlay canvas and
 * starts Switch, which fades in, prepares the lobby if that is the target, loads the scene and
 * starts FadeOut. Switches may overlap, so they share sceneLoaderCallCounter, and the canvas is
 * turned off only when the last of them has faded out.
 */
#include "client/core/SceneLoader.h"

#include "client/core/AddressableManager.h"
#include "client/core/GlobalData.h"
#include "client/core/OrientationManager.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"

namespace client {

void SceneLoader::Awake() {
    // Only the loader that is kept goes on to record the scene.
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) currentScene = active->name;
}

SceneLoader* SceneLoader::Create(engine::GameObject* parent) {
    auto* root = engine::GameObject::CreateUI("UI_SceneLoader", parent);
    // The root stays inactive while it is built, so the loader wakes with its canvas, group and
    // scaler already assigned.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 800;
    canvas->SetEnabled(false);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    auto* cover = engine::GameObject::CreateUI("Cover", root);
    cover->rectTransform()->anchorMin = {0, 0};
    cover->rectTransform()->anchorMax = {1, 1};
    cover->rectTransform()->sizeDelta = {0, 0};
    cover->AddComponent<engine::Image>()->sprite = "loading_cover";
    auto* loader = root->AddComponent<SceneLoader>();
    loader->canvasReff = canvas;
    loader->canvasGroup = group;
    loader->canvasScaler = scaler;
    root->SetActive(true);
    return loader;
}

void SceneLoader::OnNextScene(const std::string& name) {
    // The fade in Switch changes only the alpha, so the canvas must be enabled first for the
    // overlay to appear.
    if (canvasReff) canvasReff->SetEnabled(true);
    StartRoutine(Switch(name));
}

// The name is taken by value because the routine outlives the call that started it.
engine::Routine SceneLoader::Switch(std::string name) {
    // One lookup, not a chain: with A to B and B to C, asking for A loads B. The lobby test below
    // sees the redirected name, so a lobby sent elsewhere skips the lobby's preparation.
    if (auto it = redirects.find(name); it != redirects.end()) name = it->second;
    if (engine::Tween::IsTweening("AddressbleSceneLoad"))
        engine::Tween::Kill("AddressbleSceneLoad");
    ++sceneLoaderCallCounter;
    engine::Transcript::Emit("scene load", {{"name", name}});
    if (canvasGroup) {
        auto fade =
            engine::Tween::Fade(canvasGroup.get(), 1.0f, 1.5f).SetEase(engine::Ease::Linear);
        co_await fade.WaitForCompletion();
    }
    if (name == "LobbyScene") {
        // Turns the screen only when the game ran in portrait and the screen still stands that
        // way.
        if (GlobalData::isGameInPortraitMode && engine::IsPortrait(engine::Screen::orientation()) &&
            OrientationManager::Instance)
            OrientationManager::Instance->ShowLoading(engine::ScreenOrientation::LandscapeLeft, 0);
        // Waiting here keeps the lobby from loading before its tiles' animations have been
        // fetched.
        co_await ReloadTileAnimations();
    }
    // The switch ends when its own load ends, so two switches to one scene both finish.
    auto load = engine::SceneManager::LoadScene(name);
    co_await engine::WaitUntil([load] { return load->isDone; });
    FadeOut();
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) currentScene = active->name;
    On_CameraReffSet();
}

engine::Routine SceneLoader::ReloadTileAnimations() {
    AddressableManager* manager = AddressableManager::instance.get();
    if (!manager) co_return;
    // The old icons are released before the new load overwrites skeletonloadHandle.
    manager->GameIconAddressableRelease();
    engine::Ref<AddressableManager> ref(manager);
    manager->skeletonloadHandle = manager->content().LoadAssetsAsync(
        manager->gameIconLabelName, manager,
        [ref](const std::string& name, const std::string& bytes) {
            // Each animation is keyed by its own asset name, the game code, as it arrives.
            if (ref) ref->skeletonassetsDirectory[name] = bytes;
        });
    co_await engine::Content::Await(manager->skeletonloadHandle);
}

void SceneLoader::FadeOut() {
    if (!canvasGroup) return;
    engine::Tween::Fade(canvasGroup.get(), 0.0f, 1.5f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            // With two overlapping switches the count is 2: the first fade-out leaves 1 and the
            // canvas stays on, the second reaches 0 and turns it off.
            if (--sceneLoaderCallCounter <= 0) {
                sceneLoaderCallCounter = 0;
                if (canvasReff) canvasReff->SetEnabled(false);
            }
        });
}

// The headless engine has no cameras; the persistent canvases need nothing more.
void SceneLoader::On_CameraReffSet() {}

}  // namespace client
