#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/ui/UI.h"

namespace uitest {

using namespace engine;

// The screen is process-wide: every UI test starts at the default size and leaves it there.
struct DefaultScreen {
    DefaultScreen() { Screen::SetResolution(1920, 1080); }
    ~DefaultScreen() { Screen::SetResolution(1920, 1080); }
};

inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                          GameObject* parent = nullptr) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// An image-backed rectangle, centred on its parent plus pos.
inline Image* MakeBox(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->anchoredPosition = pos;
    go->rectTransform()->sizeDelta = size;
    return go->AddComponent<Image>();
}

inline Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                          int* clicks) {
    Image* image = MakeBox(name, parent, pos, size);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
}

// A plain rectangle with no components, for layout children.
inline RectTransform* MakeRect(const std::string& name, GameObject* parent, Vec2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->sizeDelta = size;
    return go->rectTransform();
}

}  // namespace uitest
