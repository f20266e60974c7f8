#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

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

// A full-width bar along the top (y 1) or bottom (y 0) edge of its parent.
inline engine::GameObject* Bar(const char* name, engine::GameObject* parent, float edge,
                               float height) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    auto* rt = go->rectTransform();
    rt->anchorMin = {0, edge};
    rt->anchorMax = {1, edge};
    rt->pivot = {0.5f, edge};
    rt->sizeDelta = {0, height};
    return go;
}

// A picture that takes no taps.
inline engine::Image* Picture(const char* name, engine::GameObject* parent, const char* sprite,
                              engine::Vec2 size, engine::Vec2 pos = {0, 0}) {
    auto* image = UI(name, parent, size, pos)->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

// A centred label that takes no taps.
inline engine::Text* Words(const char* name, engine::GameObject* parent, const std::string& text,
                           int fontSize, engine::Vec2 size, engine::Vec2 pos = {0, 0}) {
    auto* label = UI(name, parent, size, pos)->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetText(text);
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

// A button on its picture.
inline engine::Button* Press(const char* name, engine::GameObject* parent, const char* sprite,
                             engine::Vec2 size, engine::Vec2 pos) {
    auto* image = Picture(name, parent, sprite, size, pos);
    image->raycastTarget = true;
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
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
