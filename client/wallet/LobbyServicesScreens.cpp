/*
 * Builds lobby screens in code and wires each control to the view that answers it. The invitation
 * and invitation-code builders are handed to Resources as functions under a path, while the two
 * Add functions build at once, into the objects they are given or on a new canvas. Inside a
 * builder the widgets come first, then the view with its fields, then the click listeners.
 * Listeners are persistent ones that receive their view as an argument and reach panels and inputs
 * through its fields, so a builder should not capture a widget in them.
 */
#include "client/wallet/LobbyServicesScreens.h"

#include "client/account/AccountWidgets.h"
#include "client/account/CountryViews.h"
#include "client/core/SceneBuilding.h"
#include "client/wallet/DailyWinningPanel.h"
#include "client/wallet/DailyWinningsViews.h"
#include "client/wallet/MarketingTemplateController.h"
#include "client/wallet/PlayerInviteView.h"
#include "client/wallet/RequestInvitationView.h"
#include "client/wallet/WebGLFullScreenButtonHandler.h"
#include "engine/Settings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Resources.h"

namespace client {

using engine::GameObject;
using engine::Vec2;
using scene::Press;
using scene::ScreenCanvas;
using scene::Stretch;
using scene::UI;
using scene::Words;

using namespace account_widgets;

namespace {

// The share controller and the invite view both take their address from here, so the two agree;
// the literal is the fallback for a setting that is absent.
std::string WebSite() {
    return engine::Settings::Global().GetString("webSiteUrl", "https://www.veloraslots.com");
}

GameObject* Panel(const char* name, GameObject* parent, Vec2 size, const char* sprite) {
    auto* panel = UI(name, parent, size);
    panel->AddComponent<engine::Image>()->sprite = sprite;
    return panel;
}

// The red line starts inactive and stays unseen until the object is switched on; setting its text
// alone does not show it.
engine::Text* Alert(const char* name, GameObject* parent, Vec2 pos) {
    auto* alert = Label(name, parent, {600, 50}, pos);
    alert->color = {1, 0.3f, 0.3f, 1};
    alert->gameObject()->SetActive(false);
    return alert;
}

// The panel is named by the view's field, so a copy of the screen acts on its own panel.
template <class View>
void OnClickWith(engine::Button* button, View* view, void (View::*action)(GameObject*),
                 engine::Ref<GameObject> View::*panel) {
    // The lambda holds two member pointers and no object. The panel is read from the view at the
    // moment of the click, so the field has to be set by then, and a field that is pointed
    // elsewhere later is followed.
    button->onClick.AddPersistentListener<View>(
        view, [action, panel](View& v) { (v.*action)((v.*panel).get()); });
}

// The options, email and phone panels are siblings under the root. The options panel can therefore
// be hidden or scaled to nothing without taking an open email or phone panel with it.
GameObject* InvitePlayerCanvas() {
    GameObject* root = ScreenCanvas("UI_InvitePlayerCanvas", 300);
    auto* options = Panel("Panel", root, {1200, 800}, "invite_panel");
    // Scale zero and inactive together: activating the panel alone would still show nothing, so
    // opening it needs both undone.
    options->transform()->localScale = {0, 0, 0};
    options->SetActive(false);
    Words("Title", options, "INVITE FRIENDS", 48, {1000, 80}, {0, 320});
    auto* code = Label("InvitationCode", options, {1000, 70}, {0, 200});
    auto* email = Panel("EmailPanel", root, {1000, 600}, "invite_panel");
    email->SetActive(false);
    auto* phone = Panel("PhonePanel", root, {1000, 600}, "invite_panel");
    phone->SetActive(false);
    auto* share = UI("ShareImage", options, {600, 300}, {0, -120});
    auto* shareImage = share->AddComponent<engine::Image>();
    shareImage->sprite = "invite_share_picture";
    // The picture takes no pointer hits, so it cannot swallow a press meant for a control it
    // overlaps.
    shareImage->raycastTarget = false;

    auto* controller = root->AddComponent<NativeShareController>();
    controller->shareImage = shareImage;
    controller->webSiteUrl = WebSite();

    auto* emailField = Field("Email", email, {0, 80}, "Email");
    auto* emailAlert = Alert("Alert", email, {0, 10});
    auto* phoneDial = UI("Dial", phone, {180, 70}, {-420, 80});
    phoneDial->AddComponent<engine::Image>()->sprite = "dropdown";
    auto* dial = phoneDial->AddComponent<engine::Dropdown>();
    dial->captionText = Label("Label", phoneDial, {180, 70}, {0, 0});
    auto* phoneField = Field("Phone", phone, {110, 80}, "Phone Number");
    auto* phoneAlert = Alert("Alert", phone, {0, 10});
    // One dropdown is shared by two views: here as dialCodeDrpDwn and below as the invite view's
    // inputDial. Both work on the same list and selection, so replacing it means setting both
    // fields.
    auto* dialCodes = phone->AddComponent<GetDialCodeView>();
    dialCodes->dialCodeDrpDwn = dial;

    // Added after its parts: it shows the code and opens its panel as it is created.
    auto* view = root->AddComponent<PlayerInviteView>();
    view->camRef = root->GetComponent<engine::Canvas>();
    view->inviteOptionsPanel = options;
    view->ShareViaEmailPanel = email;
    view->ShareViaPhonePanel = phone;
    view->inputEmail = emailField;
    view->inputPhone = phoneField;
    view->inputDial = dial;
    view->emailAlertTxt = emailAlert;
    view->phoneNumberAlertTxt = phoneAlert;
    view->invitationCodeTxt = code;
    view->webSiteUrl = WebSite();

    // An option button and the close button on its panel name the same field, so what the one
    // shows the other hides. A new way of sharing needs such a pair and a field of its own on the
    // view.
    OnClickWith(Button("EmailOption", options, {-300, 60}, "EMAIL"), view,
                &PlayerInviteView::OnShowCurrentScreen, &PlayerInviteView::ShareViaEmailPanel);
    OnClickWith(Button("PhoneOption", options, {0, 60}, "PHONE"), view,
                &PlayerInviteView::OnShowCurrentScreen, &PlayerInviteView::ShareViaPhonePanel);
    auto* others = Button("OthersButton", options, {300, 60}, "OTHERS");
    OnClick(others, view, &PlayerInviteView::OnShareOthers);
    // The view keeps this button itself as well; of the email and phone options it is given only
    // the panels.
    view->othersBtn = others;
    // This close button names no panel, because it ends the whole screen; those on the email and
    // phone panels hide just their own.
    OnClick(Press("CloseButton", options, "btn_close", {90, 90}, {560, 360}), view,
            &PlayerInviteView::OnCurrentScreenDestroy);
    OnClick(Button("SendButton", email, {0, -120}, "SEND"), view,
            &PlayerInviteView::Btn_PlayerInviteViaEmail);
    OnClickWith(Press("CloseButton", email, "btn_close", {90, 90}, {460, 260}), view,
                &PlayerInviteView::OnHideCurrentScreen, &PlayerInviteView::ShareViaEmailPanel);
    OnClick(Button("SendButton", phone, {0, -120}, "SEND"), view,
            &PlayerInviteView::Btn_PlayerInviteViaPhone);
    OnClickWith(Press("CloseButton", phone, "btn_close", {90, 90}, {460, 260}), view,
                &PlayerInviteView::OnHideCurrentScreen, &PlayerInviteView::ShareViaPhonePanel);
    return root;
}

// The request view sits on the panel and not on the root, so the canvas it belongs to is passed to
// it explicitly.
GameObject* InviteCodeScreen() {
    GameObject* root = ScreenCanvas("UI_InviteCode", 350);
    auto* panel = Panel("Panel", root, {1200, 900}, "invite_panel");
    Words("Title", panel, "REQUEST AN INVITATION CODE", 44, {1100, 80}, {0, 380});
    auto* view = panel->AddComponent<RequestInvitationView>();
    view->canvas = root->GetComponent<engine::Canvas>();
    using Member = engine::Ref<engine::InputField> RequestInvitationView::*;
    // Named by the view's field, so a copy of the screen trims its own fields.
    auto named = [&](const char* name, float y, const char* hint, Member field,
                     bool firstLetterRule) {
        // The input is stored in the view's field before listeners are added, since they are
        // attached through that field. They capture only `field`, by value: `named` itself
        // captures the builder's locals by reference, and those are gone once the builder returns.
        view->*field = Field(name, panel, {0, y}, hint);
        (view->*field)
            ->onEndEdit.AddPersistentListener<RequestInvitationView>(
                view, [field](RequestInvitationView& v, const std::string&) {
                    // Runs when editing of any of the five inputs ends. The text that comes with
                    // the event is ignored and the input itself is passed on, so the handler can
                    // write back to it.
                    v.OnNameChangeValue((v.*field).get());
                });
        // The first and last name get this second listener, which runs at each change while
        // typing; email, phone and message are handled only at the end of editing.
        if (firstLetterRule)
            (view->*field)
                ->onValueChanged.AddPersistentListener<RequestInvitationView>(
                    view, [field](RequestInvitationView& v, const std::string&) {
                        v.OnChangeValue((v.*field).get());
                    });
    };
    // The rows are 100 apart, from y 260 down to -140, and the request button follows at -300. A
    // sixth row at -240 would come within 60 of the button's centre.
    named("FirstName", 260, "First Name", &RequestInvitationView::firstNameInput, true);
    named("LastName", 160, "Last Name", &RequestInvitationView::lastNameInput, true);
    named("Email", 60, "Email", &RequestInvitationView::emailInput, false);
    named("Phone", -40, "Phone Number", &RequestInvitationView::phoneNumberInput, false);
    named("Message", -140, "Message", &RequestInvitationView::msgInput, false);
    OnClick(Button("RequestButton", panel, {0, -300}, "REQUEST"), view,
            &RequestInvitationView::On_BtnRequestInviteClicked);
    OnClick(Press("CloseButton", panel, "btn_close", {90, 90}, {560, 410}), view,
            &RequestInvitationView::OnDestroyCloneObj);
    return root;
}

}  // namespace

// Nothing is built here; the functions are only stored under their paths. The paths are plain text
// keys: the marketing templates' INVITE action opens the first of them by the same string, so a
// renamed path has to change in both places.
void RegisterLobbyServicesScreens() {
    engine::Resources::Register("CommonScreens/UI_InvitePlayerCanvas", InvitePlayerCanvas);
    engine::Resources::Register("CommonScreens/UI_InviteCode", InviteCodeScreen);
    RegisterDailyWinningPanel();
}

// Both views sit on `root` while the labels they write to sit under `statsTab`. Hiding the tab
// thus hides the figures without switching the views off, as long as `root` is not placed inside
// the tab.
void AddStatisticsServices(GameObject* root, GameObject* profileTab, GameObject* statsTab) {
    auto* winnings = root->AddComponent<GetDailyWinningslView>();
    auto* block = UI("DailyWinnings", statsTab, {700, 80}, {380, 260});
    // With centred rects the value runs from x 20 to 580 in the tab (380 - 80 = 300, give or take
    // 280). The share button covers 620 to 740, which leaves 40 between them.
    winnings->txtDailyWinValue = Label("Value", block, {560, 80}, {-80, 0});
    auto* share = Press("ShareButton", statsTab, "btn_share", {120, 70}, {680, 260});
    // Hidden from the start; the view holds the button and can bring it up when there is something
    // to share.
    share->gameObject()->SetActive(false);
    winnings->shareButtonObject = share;
    share->onClick.AddPersistentListener<GetDailyWinningslView>(
        winnings, [](GetDailyWinningslView& v) { v.OnShareButtonTap(); });
    // Comes after the label and button are assigned, so the row starts from a zero figure and not
    // from an empty label.
    winnings->SetDailyWinningTokenValue(0);

    auto* referral = root->AddComponent<GetReferralLevelBonusDetailsView>();
    auto* level = UI("ReferralLevel", statsTab, {700, 200}, {380, 140});
    // The group sits on the parent of all five figures, so one alpha value fades them together.
    referral->refLevelCanvasGrp = level->AddComponent<engine::CanvasGroup>();
    referral->playerProfileTab = profileTab;
    referral->statesticsTab = statsTab;
    // Returns only the value label, because the caption never changes after this. The value reads
    // "00" until the view writes a number.
    auto figure = [&](const char* name, const char* caption, Vec2 pos) {
        auto* cell = UI(name, level, {220, 100}, pos);
        Label("Caption", cell, {220, 40}, {0, 25}, caption);
        return Label("Value", cell, {220, 50}, {0, -25}, "00");
    };
    // Three cells of 220 with gaps of 20 fill the block's 700 exactly (3 x 220 + 2 x 20), and two
    // rows of 100 fill its 200. The second row has two cells, centred at -120 and 120. A wider
    // cell would overlap its neighbour.
    referral->txt_CurrentLevel = figure("CurrentLevel", "LEVEL", {-240, 50});
    referral->txt_RequiredRefferal = figure("RequiredReferral", "REFERRALS NEEDED", {0, 50});
    referral->txt_AchivedRefferal = figure("AchievedReferral", "REFERRALS MADE", {240, 50});
    referral->txt_RequiredRecharge = figure("RequiredRecharge", "RECHARGES NEEDED", {-120, -50});
    referral->txt_AchievedRecharge = figure("AchievedRecharge", "RECHARGES MADE", {120, -50});
}

// Only the full-screen button goes under `views`; the marketing template gets a root canvas of its
// own.
void AddLobbyServices(GameObject* views) {
    // A browser build's control; it leaves at once here.
    GameObject::CreateUI("FullScreenButton", views)->AddComponent<WebGLFullScreenButtonHandler>();

    GameObject* root = ScreenCanvas("MarketingTemplateCanvas", 700);
    auto* canvas = root->GetComponent<engine::Canvas>();
    // The template is hidden by a disabled canvas, zero alpha and a container at scale zero, and
    // not by deactivating the root. The root has to stay active so that the controller's Start can
    // run its queue; ShowMarketingTemplate undoes all three.
    canvas->SetEnabled(false);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    // The backdrop is a sibling of the container, so it covers the screen at full size while the
    // container grows and shrinks.
    auto* backdrop = Stretch(UI("Backdrop", root, {0, 0}));
    backdrop->AddComponent<engine::Image>()->color = {0, 0, 0, 0.7f};
    auto* container = UI("Container", root, {1400, 900});
    container->transform()->localScale = {0, 0, 0};
    // Created before the two buttons, so that they are drawn over it.
    auto* picture = UI("Picture", container, {1400, 900})->AddComponent<engine::Image>();
    picture->raycastTarget = false;
    auto* controller = root->AddComponent<MarketingTemplateController>();
    controller->currentCanvas = canvas;
    controller->currentCanvasGroup = group;
    controller->containerTrans = container;
    controller->showImage = picture;
    auto* close = Press("CloseButton", container, "btn_close", {90, 90}, {660, 410});
    close->onClick.AddPersistentListener<MarketingTemplateController>(
        controller, [](MarketingTemplateController& c) { c.DisableMarketingTemplate(); });
    auto* redirect =
        Press("RedirectButton", container, "btn_template_plain", {360, 110}, {0, -360});
    // The label is a child of the button, so hiding the button hides its text too.
    controller->txtName = Label("Label", redirect->gameObject(), {360, 110}, {0, 0});
    redirect->onClick.AddPersistentListener<MarketingTemplateController>(
        controller, [](MarketingTemplateController& c) { c.RedirectButtonClick(); });
    // ShowMarketingTemplate decides for each template whether this button is shown.
    redirect->gameObject()->SetActive(false);
    controller->redirectButton = redirect;
}

}  // namespace client
