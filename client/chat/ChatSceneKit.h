#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

// Small helpers of the chat's and the support tickets' screen builders.
namespace client::scene {

// A button that runs a method of target, read through the copy's own target when the
// screen is a template.
template <class T>
void Bind(engine::Button* button, T* target, void (T::*method)()) {
    button->onClick.AddPersistentListener<T>(target, [method](T& t) { (t.*method)(); });
}

// Anchored and pivoted at the parent's top left, as the layout groups place their children.
inline engine::GameObject* TopLeft(engine::GameObject* go) {
    auto* rt = go->rectTransform();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    return go;
}

inline engine::Text* Left(engine::Text* text) {
    text->alignment = engine::TextAnchor::UpperLeft;
    return text;
}

}  // namespace client::scene
