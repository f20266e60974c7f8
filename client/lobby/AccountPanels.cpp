/*
 * Builds the account screens in code: a profile editor, a grid of avatars over it and a panel for
 * typing a code, with their buttons wired to the view components. The editor, list and
 * code-request views go on the manager's own object, while the panels they work with hang under
 * the given panel and start hidden. Widgets are created first and then handed to the views that
 * share them. The manager's text fields and verify buttons are read during the call, so they have
 * to be set before it.
 */
#include "client/lobby/AccountPanels.h"

#include "client/account/AccountWidgets.h"
#include "client/account/CountryViews.h"
#include "client/account/OtpViews.h"
#include "client/account/ViewAvatarPanel.h"
#include "client/account/ViewEditProfileCanvas.h"
#include "client/core/AnimationManager.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/SceneBuilding.h"
#include "client/lobby/PlayerProfileManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace client {

using engine::GameObject;
using engine::Vec2;
using scene::UI;

using namespace account_widgets;

namespace {

// The grid of built-in avatars over the editor, opened by the button beside its picture.
void AddAvatarPanel(GameObject* screen, engine::Image* proPic) {
    auto* panel = UI("AvatarPanel", screen, {1300, 500});
    panel->AddComponent<engine::Image>()->sprite = "profile_panel";
    // Stays hidden until AvatarButton opens it; that button therefore sits on the screen and not
    // in here.
    panel->SetActive(false);
    auto* avatars = panel->AddComponent<ViewAvatarPanel>();
    avatars->proPic = proPic;
    auto* scroll = UI("Scroll", panel, {1200, 260}, {0, 40});
    auto* rect = scroll->AddComponent<engine::ScrollRect>();
    // Starts with no width: anchored and pivoted at its left edge, it grows to the right as the
    // fitter below sizes it to its row. At the set width of 220 with gaps of 20, five avatars take
    // 1180 of the 1200 in view, and a sixth makes the row long enough to scroll.
    auto* grid = UI("Avatars", scroll, {0, 240});
    grid->rectTransform()->anchorMin = grid->rectTransform()->anchorMax = {0, 0.5f};
    grid->rectTransform()->pivot = {0, 0.5f};
    auto* row = grid->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 20;
    // Keeps spare room from being shared out among the entries, which would pull them apart.
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    grid->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    rect->content = grid->rectTransform();
    avatars->avatarParent = grid;
    auto* group = grid->AddComponent<engine::ToggleGroup>();
    avatars->tglGroup = group;
    for (int k = 0; k < CommonScreenControl::kBuiltInAvatars; ++k) {
        auto* entry = UI(("Avatar" + std::to_string(k)).c_str(), grid, {220, 220});
        auto* face = UI("Toggle", entry, {220, 220});
        auto* picture = face->AddComponent<engine::Image>();
        // The same index names the picture and is reported as the choice: k = 3 shows avatar_3 and
        // passes 3 to OnAvatarSelection.
        picture->sprite = "avatar_" + std::to_string(k);
        auto* toggle = face->AddComponent<engine::Toggle>();
        toggle->targetGraphic = picture;
        toggle->group = group;
        toggle->onValueChanged.AddPersistentListener<ViewAvatarPanel>(
            avatars, [k](ViewAvatarPanel& v, bool on) {
                // Picking one avatar switches the group's previous one off, and that change calls
                // the listener too; only the switch to on counts as a choice.
                if (on) v.OnAvatarSelection(k);
            });
    }
    auto* confirm = Button("ConfirmButton", panel, {0, -180}, "OK");
    confirm->onClick.AddPersistentListener<ViewAvatarPanel>(avatars, [](ViewAvatarPanel& v) {
        // The choice is taken over before the panel closes; CloseButton closes it without this
        // call.
        v.AvatarSelected();
        AnimationManager::ScaleOutPopup(v.gameObject());
    });
    Button("CloseButton", panel, {600, 200}, "X")
        ->onClick.AddPersistentListener<ViewAvatarPanel>(
            avatars, [](ViewAvatarPanel& v) { AnimationManager::ScaleOutPopup(v.gameObject()); });
    Button("AvatarButton", screen, {600, -120}, "AVATAR")
        ->onClick.AddPersistentListener<ViewAvatarPanel>(avatars, [](ViewAvatarPanel& v) {
            // Looked up through the panel's parent at the time of the click, so a copied screen
            // finds its own button; if there is none, the check mark call gets null.
            GameObject* opener = v.gameObject()->parent()->Find("AvatarButton");
            AnimationManager::OpenPopup(v.gameObject(), true);
            v.SetAvatarCheckMark(opener ? opener->GetComponent<engine::Button>() : nullptr);
            v.OnAvatarScrollReset();
        });
}

void AddEditor(GameObject* panel, PlayerProfileManager* manager, GameObject* host) {
    auto* screen = UI("EditProfile", panel, {1500, 800});
    screen->AddComponent<engine::Image>()->sprite = "profile_panel";
    screen->SetActive(false);
    manager->editProfileScreen = screen;
    // Sits on the host, since on the screen itself it would be switched off whenever the screen is
    // hidden.
    auto* editor = host->AddComponent<ViewEditProfileCanvas>();
    editor->editProfileScreen = screen;
    editor->displayNameFld = Field("DisplayName", screen, {-350, 300}, "Display Name");
    editor->displayNameFld->onValueChanged.AddPersistentListener<ViewEditProfileCanvas>(
        editor,
        [field = engine::Ref<engine::InputField>(editor->displayNameFld)](
            ViewEditProfileCanvas& v, const std::string&) { v.OnChangeValue(field.get()); });
    editor->emailIdFld = Field("Email", screen, {-350, 200}, "Email");
    editor->firstNameFld = Label("Name", screen, {600, 70}, {350, 300});
    editor->sweepTokenFld = Label("SweepTokens", screen, {300, 70}, {200, 200});
    editor->gameTokenFld = Label("GameTokens", screen, {300, 70}, {500, 200});
    auto* countryRow = UI("CountryRow", screen, {1400, 90}, {0, 100});
    editor->countryListObj = countryRow;
    editor->countryDrpDwn = DropDown("Country", screen, {-350, 100});
    // The same text object the drop-down shows its choice in, not a second label.
    editor->countrytxt = editor->countryDrpDwn->captionText.get();
    editor->countryDrpDwn->onValueChanged.AddPersistentListener<ViewEditProfileCanvas>(
        editor,
        [](ViewEditProfileCanvas& v, int) { v.OnDrpValueChangedTest(v.countryDrpDwn.get()); });
    auto* stateRow = UI("StateRow", screen, {1400, 90}, {0, 0});
    editor->stateListObj = stateRow;
    editor->stateDrpDwn = DropDown("State", screen, {-350, 0});
    editor->stateTxt = editor->stateDrpDwn->captionText.get();
    editor->stateDrpDwn->onValueChanged.AddPersistentListener<ViewEditProfileCanvas>(
        editor, [](ViewEditProfileCanvas& v, int) { v.OnStateValueChanged(v.stateDrpDwn.get()); });
    auto* phoneRow = UI("PhoneRow", screen, {1400, 90}, {0, -100});
    editor->phNoObj = phoneRow;
    // The label is a child of this object, so hiding the parent hides the dial code with it; the
    // Skrill and CashApp fields below hang in their rows the same way.
    editor->countryCodeParent = UI("DialCode", screen, {160, 70}, {-750, -100});
    editor->countryCodeTxt = Label("Value", editor->countryCodeParent.get(), {160, 70}, {0, 0});
    editor->phNoFld = Field("Phone", screen, {-350, -100}, "Phone Number");
    editor->SkrillId = UI("SkrillRow", screen, {700, 90}, {-350, -200});
    editor->skrilEmailId = Field("SkrillEmail", editor->SkrillId.get(), {0, 0}, "Skrill Email");
    editor->CashAppId = UI("CashAppRow", screen, {700, 90}, {350, -200});
    editor->cashAppId = Field("CashAppId", editor->CashAppId.get(), {0, 0}, "CashApp Id");
    editor->proPic = UI("Photo", screen, {160, 160}, {600, 0})->AddComponent<engine::Image>();
    // Has to follow the creation of proPic, because the avatar panel is given that image.
    AddAvatarPanel(screen, editor->proPic.get());
    OnClick(Button("SaveButton", screen, {0, -320}, "SAVE"), editor,
            &ViewEditProfileCanvas::Btn_UpdatePlayerProfile);
    OnClick(Button("CloseButton", screen, {650, 340}, "X"), editor,
            &ViewEditProfileCanvas::OnHideEditProScreen);

    auto* countries = host->AddComponent<GetCountriesView>();
    // The list view and the editor hold the same drop-down, so what either changes in it shows in
    // the other.
    countries->countryDrpDwn = editor->countryDrpDwn;
    auto* states = host->AddComponent<GetStatesView>();
    states->stateDrpDwn = editor->stateDrpDwn;
}

// One panel serves both email and phone codes: the two request views get the same info label and
// panel, and the three views on the panel read one input field.
void AddCodePanel(GameObject* panel, PlayerProfileManager* manager, GameObject* host) {
    auto* codePanel = UI("OtpPanel", panel, {900, 500});
    codePanel->AddComponent<engine::Image>()->sprite = "profile_panel";
    codePanel->SetActive(false);
    auto* info = Label("Info", codePanel, {800, 80}, {0, 150});
    auto* verifyPanel = codePanel->AddComponent<ViewOtpVerifyPanel>();
    verifyPanel->otpIPFld = Field("Code", codePanel, {0, 30}, "OTP");
    OnClick(Button("VerifyButton", codePanel, {0, -120}, "VERIFY"), verifyPanel,
            &ViewOtpVerifyPanel::OnOTPVerified);
    auto* verifyEmail = codePanel->AddComponent<VerifyOtpEmailView>();
    auto* verifyPhone = codePanel->AddComponent<VerifyOtpPhoneView>();
    verifyEmail->otpInput = verifyPhone->otpInput = verifyPanel->otpIPFld;

    auto* email = host->AddComponent<GenerateOtpEmailView>();
    // The reference is taken now, so replacing the manager's text object later does not reach this
    // view.
    email->emailTextFld = manager->txt_Email;
    email->otpInforTxt = info;
    email->veriFyOTPPanel = codePanel;
    auto* phone = host->AddComponent<GenerateOtpPhoneView>();
    phone->phoneTextFld = manager->txt_phoneNumber;
    phone->otpInforTxt = info;
    phone->veriFyOTPPanel = codePanel;
    // If the manager has no such object, or it carries no Button, the wiring is left out and the
    // rest still works.
    if (auto* button = manager->verifyEmailBtn
                           ? manager->verifyEmailBtn->GetComponent<engine::Button>()
                           : nullptr)
        OnClick(button, email, &GenerateOtpEmailView::Btn_GenerateOTPEmailView);
    if (auto* button = manager->verifyPhNoBtn
                           ? manager->verifyPhNoBtn->GetComponent<engine::Button>()
                           : nullptr)
        OnClick(button, phone, &GenerateOtpPhoneView::Btn_GenerateOtpPhoneView);
}

}  // namespace

// Meant to run once for a manager: a second call would add the views, the panels and their
// listeners again.
void AddAccountPanels(GameObject* panel, PlayerProfileManager* manager) {
    GameObject* host = manager->gameObject();
    AddEditor(panel, manager, host);
    AddCodePanel(panel, manager, host);
    // Without the tab the editor is still built, but no EDIT button is made for it.
    if (manager->playerProfileTab) {
        auto* edit = Button("EditButton", manager->playerProfileTab.get(), {600, 280}, "EDIT");
        // Listeners are copied with the canvas: they reach the copy's own button through it.
        edit->onClick.AddPersistentListener<PlayerProfileManager>(
            manager, [](PlayerProfileManager& m) {
                GameObject* button =
                    m.playerProfileTab ? m.playerProfileTab->Find("EditButton") : nullptr;
                m.ForEditProfileData(button ? button->GetComponent<engine::Button>() : nullptr);
            });
    }
}

}  // namespace client
