#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Canvas.h"

// Small helpers the scene builders share.
namespace client::scene {

// A UI object of the given size at an anchored position.
inline engine::GameObject* UI(const char* name, engine::GameObject* parent, engine::Vec2 size,
                              engine::Vec2 pos = {0, 0}) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    go->rectTransform()->sizeDelta = size;
    go->rectTransform()->anchoredPosition = pos;
    return go;
}

// Fills its parent.
inline engine::GameObject* Stretch(engine::GameObject* go) {
    auto* rt = go->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    return go;
}

// A root canvas scaled from 1920 x 1080, matching height.
inline engine::GameObject* ScreenCanvas(const char* name, int sortingOrder) {
    auto* root = engine::GameObject::CreateUI(name);
    root->rectTransform()->sizeDelta = {1920, 1080};
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    return root;
}

}  // namespace client::scene
