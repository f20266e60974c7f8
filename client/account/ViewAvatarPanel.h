#pragma once

#include <string>

#include "client/records/account/PlayerProfile.h"
#include "engine/GameObject.h"

namespace engine {
class Button;
class Image;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace client {

// The grid of built-in avatars in the profile editor: one toggle per avatar, at most one on.
// An avatar id is its index in the built-in list as decimal text; any other id names an
// uploaded photo.
class ViewAvatarPanel : public engine::Behaviour {
  public:
    static inline engine::Ref<ViewAvatarPanel> instance;

    // Child k is avatar k's entry; its toggle is on the entry's first child.
    engine::Ref<engine::GameObject> avatarParent;
    engine::Ref<engine::ToggleGroup> tglGroup;
    // The edit screen's picture; the profile editor hands it over when it opens.
    engine::Ref<engine::Image> proPic;
    std::string photoId;
    int updatePhotoId = -1;
    PlayerProfile::Response playerProfRes;

    void OnAvatarSelection(int index) { updatePhotoId = index; }
    void AvatarSelected();
    void SetAvatarCheckMark(engine::Button* button);
    void OnBtnEffect(engine::Button* button);
    void OnAvatarScrollReset();

    // An id as an avatar index: -1 for an uploaded photo, text that is no whole number, or a
    // number outside the built-in list.
    static int AvatarIndex(const std::string& id);
    // Avatar k's toggle; none outside the grid.
    engine::Toggle* ToggleOf(int index) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SwitchAllOff();
};

}  // namespace client
