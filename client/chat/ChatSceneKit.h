#pragma once

#include <string>

#include "client/account/UploadImageView.h"
#include "client/core/SceneBuilding.h"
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

// Largest side of an attached picture, in pixels.
inline constexpr int kAttachMaxSize = 1024;

// An attach button with its upload view: a gallery pick uploaded for the next message or
// ticket. `row` shows the attachment (its picture `selection`, a "Name" and a
// "CancelButton" are added to it) and stays hidden until an upload is stored.
inline UploadImageView* AttachButton(engine::GameObject* parent, engine::Vec2 size,
                                     engine::Vec2 pos, const std::string& actionType,
                                     engine::GameObject* row, engine::Image* selection,
                                     engine::Vec2 namePos, engine::Vec2 cancelPos) {
    auto* button = Press("AttachButton", parent, "btn_attach", size, pos);
    auto* view = button->gameObject()->AddComponent<UploadImageView>();
    button->onClick.AddPersistentListener<UploadImageView>(view, [actionType](UploadImageView& v) {
        v.AddActionType(actionType);
        v.PickImage(kAttachMaxSize);
    });
    view->selectionImage = selection;
    view->uploadeImageObj = row;
    view->txt_uploadedFileName = Left(Words("Name", row, "", 22, {300, 50}, namePos));
    Bind(Press("CancelButton", row, "btn_remove", {44, 44}, cancelPos), view,
         &UploadImageView::On_BtnCancelAttachementClicked);
    row->SetActive(false);
    return view;
}

}  // namespace client::scene
