/*
 * Assembles the account panels' labels, buttons, input fields and dropdowns from plain UI objects.
 * Each builder makes an object with scene::UI, adds its components, links them to one another and
 * returns the component the caller goes on to configure. The other builders use Label for their
 * captions, so a change to its font size or alignment reaches them all.
 */
#pragma once

#include <string>

#include "client/core/SceneBuilding.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

// The small widgets the account panels are built from.
namespace client::account_widgets {

inline engine::Text* Label(const char* name, engine::GameObject* parent, engine::Vec2 size,
                           engine::Vec2 pos, const std::string& text = {}) {
    auto* label = scene::UI(name, parent, size, pos)->AddComponent<engine::Text>();
    label->SetFontSize(32);
    label->SetText(text);
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Captions lie on top of their control, so they must not catch the tap meant for it.
    label->raycastTarget = false;
    return label;
}

inline engine::Button* Button(const char* name, engine::GameObject* parent, engine::Vec2 pos,
                              const char* text) {
    auto* go = scene::UI(name, parent, {260, 70}, pos);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = "btn_green";
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = image;
    Label("Label", go, {260, 70}, {0, 0}, text);
    return button;
}

inline engine::InputField* Field(const char* name, engine::GameObject* parent, engine::Vec2 pos,
                                 const char* hint) {
    auto* go = scene::UI(name, parent, {600, 70}, pos);
    go->AddComponent<engine::Image>()->sprite = "input_field";
    auto* input = go->AddComponent<engine::InputField>();
    // The typed text and the hint cover the same area, and the input field needs a ref to both.
    input->textComponent = Label("Text", go, {600, 70}, {0, 0});
    input->placeholder = Label("Placeholder", go, {600, 70}, {0, 0}, hint);
    return input;
}

inline engine::Dropdown* DropDown(const char* name, engine::GameObject* parent, engine::Vec2 pos,
                                  engine::Vec2 size = {600, 70}) {
    auto* go = scene::UI(name, parent, size, pos);
    go->AddComponent<engine::Image>()->sprite = "dropdown";
    auto* dropdown = go->AddComponent<engine::Dropdown>();
    // Stays empty here; the dropdown gets the ref through which it can show its selection.
    dropdown->captionText = Label("Label", go, size, {0, 0});
    return dropdown;
}

// The button runs the view's operation; the listener is copied with the view's canvas.
template <class View>
void OnClick(engine::Button* button, View* view, void (View::*action)()) {
    // Only the method pointer is captured. The view arrives as an argument, so a copied listener
    // can act on the copy's view, where a captured pointer would still lead to the first one.
    button->onClick.AddPersistentListener<View>(view, [action](View& v) { (v.*action)(); });
}

}  // namespace client::account_widgets
