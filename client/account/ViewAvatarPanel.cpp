/*
 * Keeps the toggles of the grid in step with the chosen avatar and hands the choice on as photoId.
 * The pending choice is updatePhotoId, with -1 for none: OnEnable loads it from photoId,
 * OnAvatarSelection overwrites it, and AvatarSelected turns it back into text and changes proPic.
 * Awake takes a copy of the stored profile, which SetAvatarCheckMark falls back on when nothing is
 * pending.
 */
#include "client/account/ViewAvatarPanel.h"

#include "client/core/AddressableManager.h"
#include "client/core/AnimationManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "engine/Transcript.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace client {

int ViewAvatarPanel::AvatarIndex(const std::string& id) {
    const int index = AddressableManager::TryParseInt(id);
    const int count = CommonScreenControl::instance
                          ? int(CommonScreenControl::instance->profilePicList.size())
                          : 0;
    // With 12 avatars "11" gives 11 and "12" gives -1. Without a CommonScreenControl the count is
    // 0, so every id gives -1.
    return index >= 0 && index < count ? index : -1;
}

void ViewAvatarPanel::Awake() {
    instance = this;
    if (Classes::instance) playerProfRes = Classes::instance->playerProfRes;
}

engine::Toggle* ViewAvatarPanel::ToggleOf(int index) const {
    if (!avatarParent || index < 0 || index >= avatarParent->childCount()) return nullptr;
    engine::GameObject* entry = avatarParent->GetChild(index);
    if (entry->childCount() == 0) return nullptr;
    return entry->GetChild(0)->GetComponent<engine::Toggle>();
}

void ViewAvatarPanel::SwitchAllOff() {
    if (!avatarParent) return;
    // Switched without notifying, so that clearing the grid is not taken for a choice.
    for (int i = 0; i < avatarParent->childCount(); ++i)
        if (engine::Toggle* toggle = ToggleOf(i)) toggle->SetIsOnWithoutNotify(false);
}

void ViewAvatarPanel::OnEnable() {
    // Comes first because a group that forbids switching off wants one toggle on, and the next
    // step leaves none.
    if (tglGroup) tglGroup->allowSwitchOff = true;
    SwitchAllOff();
    updatePhotoId = photoId.empty() ? -1 : AvatarIndex(photoId);
}

void ViewAvatarPanel::OnDisable() {
    updatePhotoId = -1;
}

void ViewAvatarPanel::AvatarSelected() {
    if (updatePhotoId >= 0) {
        photoId = std::to_string(updatePhotoId);
        if (proPic && CommonScreenControl::instance)
            proPic->sprite = CommonScreenControl::instance->profilePicList[size_t(updatePhotoId)];
        if (engine::Toggle* toggle = ToggleOf(updatePhotoId)) toggle->SetIsOnWithoutNotify(true);
        engine::Transcript::Emit("avatar choice", {{"id", photoId}});
    }
    // The built-in avatar is drawn plainly, not through the unverified photo's blur.
    if (transform()->localScale.x >= 1 && proPic) proPic->material = nullptr;
}

void ViewAvatarPanel::SetAvatarCheckMark(engine::Button* button) {
    AnimationManager::ButtonPressed(button);
    // With nothing pending, the mark goes to the profile's own avatar. This branch leaves photoId
    // alone, so showing the current avatar does not count as a new choice.
    if (updatePhotoId == -1) {
        const int index = AvatarIndex(playerProfRes.player.photoId);
        if (index == -1) {
            SwitchAllOff();
        } else {
            updatePhotoId = index;
            if (engine::Toggle* toggle = ToggleOf(index)) toggle->SetIsOnWithoutNotify(true);
        }
    } else {
        photoId = std::to_string(updatePhotoId);
        if (engine::Toggle* toggle = ToggleOf(updatePhotoId)) toggle->SetIsOnWithoutNotify(true);
    }
    // Once an avatar is marked, a click on it can no longer leave the grid without one.
    if (updatePhotoId >= 0 && tglGroup) tglGroup->allowSwitchOff = false;
}

void ViewAvatarPanel::OnBtnEffect(engine::Button* button) {
    AnimationManager::ButtonPressed(button);
}

void ViewAvatarPanel::OnAvatarScrollReset() {
    Invoke("OnAvatarScrollReset", 0.1, [this] {
        // Tested inside the delayed call, because the grid may have gone by then.
        if (!avatarParent) return;
        if (auto* scroll = avatarParent->GetComponentInParent<engine::ScrollRect>())
            scroll->SetNormalizedPosition({0, 0});
    });
}

}  // namespace client
