/*
 * Builds three hidden popups under a settings parent, connects their buttons to view components
 * placed on the popups themselves, and opens the right one on request. Add creates the objects and
 * fills the refs that the rest depends on. Awake then passes the two deletion texts to
 * DeletionTexts, and the Open methods hand a popup to AnimationManager. Which deletion popup
 * appears depends on the status text held in Classes, so that text has to be current before
 * OpenDeletion runs.
 */
#include "client/account/AccountSettingsPanels.h"

#include "client/account/AccountWidgets.h"
#include "client/account/ChangePasswordView.h"
#include "client/account/DeleteAccountViews.h"
#include "client/core/AnimationManager.h"
#include "client/core/Classes.h"
#include "client/core/SceneBuilding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace client {

using engine::GameObject;
using engine::Vec2;
using scene::UI;

using namespace account_widgets;

namespace {

engine::InputField* Secret(const char* name, GameObject* parent, Vec2 pos, const char* hint) {
    auto* input = Field(name, parent, pos, hint);
    input->SetContentType(engine::InputField::ContentType::Password);
    return input;
}

GameObject* Panel(const char* name, GameObject* parent) {
    auto* panel = UI(name, parent, {1200, 800});
    panel->AddComponent<engine::Image>()->sprite = "profile_panel";
    // Starts inactive, so the popup stays out of sight until AnimationManager opens it.
    panel->SetActive(false);
    return panel;
}

}  // namespace

AccountSettingsPanels* AccountSettingsPanels::Add(GameObject* parent, engine::Text* deletionTxt) {
    auto* panels = parent->AddComponent<AccountSettingsPanels>();
    panels->deletionTxt = deletionTxt;

    auto* change = Panel("ChangePassword", parent);
    panels->changePasswordPanel = change;
    auto* view = change->AddComponent<ChangePasswordView>();
    view->currPasswordInput = Secret("CurrentPassword", change, {0, 250}, "Current Password");
    view->newPasswordInput = Secret("NewPassword", change, {0, 140}, "New Password");
    view->confirmPasswordInput = Secret("ConfirmPassword", change, {0, 30}, "Confirm Password");
    // Shares y 140 with the new-password field, but its handler passes all three fields on, not
    // just the one beside it.
    auto* eye = Button("EyeButton", change, {440, 140}, "SHOW");
    OnClick(eye, view, &ChangePasswordView::Btn_ShowUserPassword);
    // showPwdBtn is left unset here, which is why ChangePasswordView tests both refs before
    // touching them.
    view->hidePwdBtn = eye->gameObject();
    OnClick(Button("ChangeButton", change, {0, -150}, "CHANGE"), view,
            &ChangePasswordView::On_ChangePasswordClicked);

    auto* request = Panel("DeleteRequest", parent);
    panels->deleteRequestPanel = request;
    Label("Message", request, {1000, 200}, {0, 150},
          "Your account will be scheduled for deletion.<br>You can cancel the request until then.");
    OnClick(Button("ConfirmButton", request, {0, -150}, "DELETE"),
            request->AddComponent<DeleteAccountRequestView>(),
            &DeleteAccountRequestView::On_DeleteAccountRequestClicked);

    auto* pending = Panel("PendingDeletion", parent);
    panels->pendingDeletionPanel = pending;
    // Created without text; Awake passes this label on through DeletionTexts.
    panels->cancelReqTimer = Label("Timer", pending, {1000, 300}, {0, 150});
    OnClick(Button("CancelButton", pending, {0, -150}, "CANCEL REQUEST"),
            pending->AddComponent<DeleteAccountRequestCancelView>(),
            &DeleteAccountRequestCancelView::Btn_DeleteAccountRequest);

    // Sits on the parent and not on a popup, because the popups start inactive.
    parent->AddComponent<DeleteAccountRequestStatusView>();
    return panels;
}

// Copies the refs as they stand at this moment, so both texts must be set by then.
void AccountSettingsPanels::Awake() {
    instance = this;
    DeletionTexts::deletionTxt = deletionTxt;
    DeletionTexts::cancelReqTimer = cancelReqTimer;
}

void AccountSettingsPanels::OpenChangePassword() {
    if (!changePasswordPanel) return;
    // Clears the fields before the popup shows, so an earlier, abandoned entry does not reappear.
    if (auto* view = changePasswordPanel->GetComponent<ChangePasswordView>()) view->OnResetFields();
    AnimationManager::OpenPopup(changePasswordPanel.get(), true);
}

void AccountSettingsPanels::OpenDeletion() {
    const std::string status =
        Classes::instance ? Classes::instance->deleteAccountRequestStatusModuleError.status : "";
    // A case-sensitive substring test: "404 Not Found" selects the request panel, while any other
    // text, the empty one included, selects the pending panel.
    const bool none = status.find("Not Found") != std::string::npos;
    GameObject* panel = none ? deleteRequestPanel.get() : pendingDeletionPanel.get();
    if (panel) AnimationManager::OpenPopup(panel, true);
}

}  // namespace client
