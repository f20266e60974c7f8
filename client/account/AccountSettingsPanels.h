#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace client {

// The settings screen's account panels: change password, the deletion request and the pending
// deletion with its count-down. The settings canvas builds them with Add and binds its entries
// to OpenChangePassword and OpenDeletion.
class AccountSettingsPanels : public engine::Behaviour {
  public:
    static inline engine::Ref<AccountSettingsPanels> instance;

    engine::Ref<engine::GameObject> changePasswordPanel, deleteRequestPanel, pendingDeletionPanel;
    engine::Ref<engine::Text> deletionTxt, cancelReqTimer;

    // Builds the three panels, hidden, under `parent`, and the deletion status view that
    // fetches once the canvas starts; `deletionTxt` is the caption of the delete-account entry.
    static AccountSettingsPanels* Add(engine::GameObject* parent, engine::Text* deletionTxt);

    void OpenChangePassword();
    // The request panel while no deletion is pending, else the pending one with its count-down.
    void OpenDeletion();

  protected:
    void Awake() override;
};

}  // namespace client
