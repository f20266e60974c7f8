/*
 * Holds the settings screen's behaviour and the code that builds its template. Awake and Start
 * decide which buttons remain, from the scene, the client kind and the stored account settings,
 * and Start then opens the main panel and reports what is shown. Button clicks open sub-panels,
 * dialogs or outside links, whose addresses come from the stored about-us response. Closing the
 * main panel destroys the whole canvas, while closing a sub-panel normally just shrinks it away.
 * The builder at the end wires each button to its field and its action, and is registered under a
 * landscape and a portrait path.
 */
#include "client/lobby/ViewSettingCanvas.h"

#include "client/account/AccountSettingsPanels.h"
#include "client/account/CheckKycStatusView.h"
#include "client/account/LogoutView.h"
#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/LobbyHooks.h"
#include "client/core/SceneBuilding.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/OutsideLink.h"
#include "client/lobby/TileManagerUpdate.h"
#include "client/lobby/TutorialManager.h"
#include "client/wallet/AboutUsView.h"
#include "client/wallet/MarketingTemplateController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Transcript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

using engine::GameObject;

namespace {

void Play(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

const AboutUsModule::Response& AboutUs() {
    static const AboutUsModule::Response empty;
    return Classes::instance ? Classes::instance->aboutUsModuleRes : empty;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    // The comma goes in front of each name once something has been joined: "logOut" and "kycBtn"
    // give "logOut,kycBtn", and an empty list gives an empty string.
    for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
    return joined;
}

void Hide(engine::Ref<GameObject>& go) {
    if (go) go->SetActive(false);
}

}  // namespace

// Pairs each button field with the name that goes into the settings event. A button missing from
// this list may be on screen yet is not reported.
std::vector<std::pair<const char*, engine::Ref<GameObject>*>> ViewSettingCanvas::Buttons() {
    return {{"sweepRules", &sweepRules},     {"privacyPolicyBtn", &privacyPolicyBtn},
            {"termsBtn", &termsBtn},         {"aboutUsBtn", &aboutUsBtn},
            {"policyBtn", &policyBtn},       {"logOut", &logOut},
            {"changePwdBtn", &changePwdBtn}, {"kycBtn", &kycBtn},
            {"faqsBtn", &faqsBtn},           {"deleteAccount", &deleteAccount},
            {"helpBtn", &helpBtn},           {"tutorialBtn", &tutorialBtn}};
}

std::vector<std::string> ViewSettingCanvas::ShownButtons() const {
    std::vector<std::string> shown;
    // Buttons() hands out mutable pointers, hence the cast; they are only read here. activeSelf
    // looks at the button's own switch, so the state of the panel around it does not matter.
    for (auto& [name, ref] : const_cast<ViewSettingCanvas*>(this)->Buttons())
        if (*ref && (*ref)->activeSelf()) shown.emplace_back(name);
    return shown;
}

std::string ViewSettingCanvas::WebSiteName(const std::string& website) {
    // Drops one trailing slash for display, so "site/" becomes "site" and "site//" becomes
    // "site/". The empty test comes first because back() needs at least one character.
    if (!website.empty() && website.back() == '/') return website.substr(0, website.size() - 1);
    return website;
}

void ViewSettingCanvas::Awake() {
    instance = this;
    // Lets code outside this class open either panel, and does nothing while no settings canvas
    // exists.
    LobbyHooks::OpenAboutUsOrPolicy = [](bool aboutUs) {
        if (ViewSettingCanvas* settings = instance.get())
            settings->OpenPopUp(aboutUs ? settings->panel_AboutUs.get()
                                        : settings->panel_PrivacyPolicy.get());
    };
    // An address already set on the component wins; the global setting fills in only when it is
    // empty.
    if (supportEmail.empty()) supportEmail = engine::Settings::Global().GetString("supportEmail");
    if (ApverTxt) ApverTxt->SetText("App ver : " + engine::Application::version());
    const bool kycRequired =
        Classes::instance && Classes::instance->withdrawSettingDetailsModuleRes.kycRequired;
    // Has to come before the two blocks below. They can hide this button again but do not show it,
    // so the account setting cannot bring it back in a game or in the reduced client.
    if (kycBtn) kycBtn->SetActive(kycRequired);
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Having no active scene counts as being in a game.
    const bool inGame = !scene || scene->name != "LobbyScene";
    if (inGame) {
        for (auto* button : {&changePwdBtn, &logOut, &kycBtn, &faqsBtn, &tutorialBtn})
            Hide(*button);
        // With the lobby's buttons gone, the rest are enlarged: by 1.1 in portrait and by 1.25
        // otherwise.
        const float scale = GlobalData::isGameInPortraitMode ? 1.1f : 1.25f;
        if (settingsBtnParent) settingsBtnParent->transform()->localScale = {scale, scale, scale};
    }
    // Adds to the in-game block rather than replacing it. In a game on the reduced client,
    // sweepRules, privacyPolicyBtn, termsBtn and helpBtn are left here, and Start then removes the
    // first and the third.
    if (!GlobalData::isIosSeletion) {
        for (auto* button :
             {&aboutUsBtn, &policyBtn, &changePwdBtn, &faqsBtn, &deleteAccount, &kycBtn})
            Hide(*button);
        if (helpBtn) helpBtn->SetActive(true);
    }
    if (canvasScaler) GlobalUtils::OnChangeCanvasRes(canvasScaler.get());
}

void ViewSettingCanvas::ShowAboutUs() {
    // Escaped because the label reads its text as rich text, where markup characters in the stored
    // value would otherwise act as tags.
    if (copyRightsText) copyRightsText->SetText(engine::RichText::Escape(AboutUs().copyRights));
    if (webSiteNametext)
        webSiteNametext->SetText(engine::RichText::Escape(WebSiteName(AboutUs().website)));
}

void ViewSettingCanvas::Start() {
    if (panel_Setting) OpenPopUp(panel_Setting.get());
    // Fills the labels with whatever is stored already. The callback below fills them again when
    // AboutUsView reports a stored response, and holds a Ref because this canvas may be closed by
    // then.
    ShowAboutUs();
    if (auto* about = gameObject()->GetComponent<AboutUsView>())
        about->onStored = [self = engine::Ref<ViewSettingCanvas>(this)] {
            if (self) self->ShowAboutUs();
        };
    if (!GlobalData::isIosSeletion) {
        Hide(sweepRules);
        Hide(termsBtn);
    }
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Emitted last, so the button list reflects what was hidden both in Awake and just above.
    engine::Transcript::Emit("settings open", {{"scene", scene ? scene->name : std::string()},
                                               {"buttons", JoinNames(ShownButtons())}});
}

void ViewSettingCanvas::OpenPopUp(GameObject* targetView) {
    AnimationManager::OpenPopup(targetView, true);
}

void ViewSettingCanvas::ClosePopup(GameObject* targetView) {
    AnimationManager::ScaleOutPopup(targetView);
}

void ViewSettingCanvas::OnScaleOutPopUp(GameObject* targetView) {
    if (!targetView) return;
    const std::string name = targetView->name;
    // Worked out before the animation starts, so the callback needs just the result and not the
    // panel. The match is on part of the name: a panel called "AboutUsPanel(Clone)" still counts
    // as "AboutUsPanel".
    const bool handsOver =
        (panel_PrivacyPolicy && name.find(panel_PrivacyPolicy->name) != std::string::npos) ||
        (panel_AboutUs && name.find(panel_AboutUs->name) != std::string::npos);
    AnimationManager::ScaleOutPopup(
        targetView, [self = engine::Ref<ViewSettingCanvas>(this), handsOver] {
            MarketingTemplateController* templates = MarketingTemplateController::instance.get();
            // Runs once the panel has shrunk. If one of the two information panels was closed and
            // marketing templates are waiting, the next one is shown and this whole canvas is
            // destroyed; in the other cases the canvas stays open.
            if (!handsOver || !templates || templates->marketingTemplatesQueue.empty()) return;
            templates->ShowMarketingTemplate();
            if (self) engine::Destroy(self->gameObject());
        });
}

// The canvas is destroyed from the animation's callback, since destroying it at once would cut the
// closing animation short. Without a main panel there is nothing to animate and it goes
// immediately.
void ViewSettingCanvas::OnCurrentScreenDestroy() {
    engine::Transcript::Emit("settings close");
    GameObject* root = gameObject();
    if (panel_Setting)
        AnimationManager::ScaleOutPopup(panel_Setting.get(), [r = engine::Ref<GameObject>(root)] {
            if (r) engine::Destroy(r.get());
        });
    else
        engine::Destroy(root);
}

// Hands over to the status view when there is one, and shows the coming-soon screen otherwise.
void ViewSettingCanvas::OnVeriffClicked() {
    if (CheckKycStatusView::instance)
        CheckKycStatusView::instance->GetKycStatus(true);
    else
        OnComingSoonScreen();
}

void ViewSettingCanvas::OnComingSoonScreen() {
    if (ComingsoonControl::instance) ComingsoonControl::instance->OnCommingSoonScreenGenerate();
}

void ViewSettingCanvas::On_BtnHelpClicekd() {
    CommonUIDialogBox::OnDialogBoxGenerated("HELP", "Mail to <u>" + supportEmail + "</u>", {},
                                            false, "OK");
}

void ViewSettingCanvas::On_BtnTutorialClicked() {
    if (TileManagerUpdate::instance) TileManagerUpdate::instance->CloseAll();
    // Must come before the tutorial canvas is activated: a TutorialManager reads its flag shortly
    // after being enabled and closes itself if the tutorial is recorded as done.
    TutorialManager::DeleteTutorialData();
    if (LobbyManager::instance && LobbyManager::instance->tutorialCanvas)
        LobbyManager::instance->tutorialCanvas->SetActive(true);
    // Settings close last, whether or not there was a tutorial canvas to show.
    OnCurrentScreenDestroy();
}

void ViewSettingCanvas::OpenLink(const std::string& url, const char* sound) {
    Play(sound);
    OpenOutsideLink(url);
}

void ViewSettingCanvas::OnOPenLinkURL(engine::Text* _urlStr) {
    // The label was filled with escaped rich text, so the markup is taken off before the text is
    // used as an address.
    if (_urlStr) OpenLink(engine::RichText::Strip(_urlStr->text()), GlobalAudio::menuOpen);
}

void ViewSettingCanvas::On_DeleteBtnClicked() {
    const std::string status =
        Classes::instance ? Classes::instance->deleteAccountRequestStatusModuleError.status : "";
    engine::Log::Info("Account status :" + status);
    // The choice rests on the wording of the stored status: text containing "Not Found" opens the
    // request screen, and other text opens the one for cancelling a request.
    GameObject* screen = status.find("Not Found") != std::string::npos
                             ? reqAccDeleteScreen.get()
                             : cancelAccDeletionScreen.get();
    if (screen) OpenPopUp(screen);
}

void ViewSettingCanvas::Btn_AboutUs() {
    OpenLink(AboutUs().website, GlobalAudio::uiClick);
}

void ViewSettingCanvas::Btn_TermsCondition() {
    // The full client opens the terms' own link, while the reduced one opens the general website.
    // Btn_PrivacyPolicy chooses in the same way.
    OpenLink(GlobalData::isIosSeletion ? AboutUs().termsCondition : AboutUs().website,
             GlobalAudio::uiClick);
}

void ViewSettingCanvas::Btn_PrivacyPolicy() {
    OpenLink(GlobalData::isIosSeletion ? AboutUs().privacyPolicy : AboutUs().website,
             GlobalAudio::uiClick);
}

void ViewSettingCanvas::Btn_SweepRules() {
    OpenLink(AboutUs().sweepRulesLink, GlobalAudio::uiClick);
}

void ViewSettingCanvas::Btn_Faqs() {
    OpenLink(AboutUs().faqUrl, GlobalAudio::uiClick);
}

// ---- the template ----

namespace {

using engine::Vec2;
using scene::ScreenCanvas;
using scene::UI;

engine::Text* Label(const char* name, GameObject* parent, const std::string& text, Vec2 size,
                    Vec2 pos = {0, 0}) {
    auto* t = UI(name, parent, size, pos)->AddComponent<engine::Text>();
    t->SetFontSize(32);
    t->SetText(text);
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Keeps the label out of hit testing, so a click on a button's caption reaches the button
    // beneath it.
    t->raycastTarget = false;
    return t;
}

// Builds one clickable image. The action receives the view as an argument when clicked, so it need
// not capture it. An empty text, as used for the close buttons, adds no label.
template <typename Fn>
GameObject* SettingButton(const char* name, GameObject* parent, const std::string& text, Vec2 pos,
                          ViewSettingCanvas* view, Fn fn, Vec2 size = {360, 80}) {
    auto* go = UI(name, parent, size, pos);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = "btn_setting";
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = image;
    if (!text.empty()) Label("Label", go, text, size);
    button->onClick.AddPersistentListener<ViewSettingCanvas>(view, fn);
    return go;
}

using PanelField = engine::Ref<GameObject> ViewSettingCanvas::*;

// A sub-panel that pops in over the main one, with its own close button.
void SubPanel(const char* name, GameObject* root, ViewSettingCanvas* view, PanelField field) {
    auto* panel = UI(name, root, {1200, 700});
    panel->AddComponent<engine::Image>()->sprite = "setting_subpanel";
    // Sub-panels start inactive and are meant to appear through OpenPopUp.
    panel->SetActive(false);
    // Listeners of a template capture values only: the panel is found through the view.
    SettingButton("CloseButton", panel, "", {560, 310}, view,
                  [field](ViewSettingCanvas& v) { v.OnScaleOutPopUp((v.*field).get()); }, {90, 90});
    // Filled after the close button has been made. That order works because the listener carries
    // the member pointer and reads the field only when clicked.
    view->*field = panel;
}

// Builds the whole settings object for one orientation and returns its root. The two layouts
// differ in sizes, positions and column count but share the same buttons and actions.
GameObject* SettingCanvas(bool portrait) {
    GameObject* root = ScreenCanvas("UI_SettingCanvas", 300);
    if (portrait) {
        root->rectTransform()->sizeDelta = {1080, 1920};
        root->GetComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
        // Zero makes the scaler follow the width alone, so the portrait layout keeps its 1080
        // units across on taller or shorter screens.
        root->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0;
    }
    root->AddComponent<LogoutView>();
    root->AddComponent<AboutUsView>();
    auto* view = root->AddComponent<ViewSettingCanvas>();
    view->camRef = root->GetComponent<engine::Canvas>();
    view->canvasScaler = root->GetComponent<engine::CanvasScaler>();

    auto* panel = UI("Panel", root, portrait ? Vec2{1000, 1500} : Vec2{1600, 900});
    panel->AddComponent<engine::Image>()->sprite = "setting_panel";
    // Starts at zero size, so the panel is not seen before Start opens it as a popup.
    panel->transform()->localScale = {0, 0, 0};
    view->panel_Setting = panel;
    Label("Title", panel, "SETTINGS", {600, 80}, {0, portrait ? 680.0f : 390.0f});
    SettingButton("CloseButton", panel, "",
                  {portrait ? 440.0f : 740.0f, portrait ? 680.0f : 390.0f}, view,
                  [](ViewSettingCanvas& v) { v.OnCurrentScreenDestroy(); }, {90, 90});

    auto* buttons = UI("Buttons", panel, portrait ? Vec2{900, 1100} : Vec2{1500, 600}, {0, 20});
    view->settingsBtnParent = buttons;
    // One row of the button table. The action is a plain function pointer, so the lambdas below
    // cannot capture anything and work through the view they are given.
    struct Entry {
        const char* name;
        const char* text;
        engine::Ref<GameObject> ViewSettingCanvas::* field;
        void (*action)(ViewSettingCanvas&);
    };
    // The order here sets the place in the grid, so inserting an entry moves those after it by one
    // slot.
    const Entry entries[] = {
        {"SweepRulesButton", "SWEEP RULES", &ViewSettingCanvas::sweepRules,
         [](ViewSettingCanvas& v) { v.Btn_SweepRules(); }},
        {"PrivacyPolicyButton", "PRIVACY POLICY", &ViewSettingCanvas::privacyPolicyBtn,
         [](ViewSettingCanvas& v) { v.OpenPopUp(v.panel_PrivacyPolicy.get()); }},
        {"TermsButton", "TERMS", &ViewSettingCanvas::termsBtn,
         [](ViewSettingCanvas& v) { v.Btn_TermsCondition(); }},
        {"AboutUsButton", "ABOUT US", &ViewSettingCanvas::aboutUsBtn,
         [](ViewSettingCanvas& v) { v.OpenPopUp(v.panel_AboutUs.get()); }},
        {"PolicyButton", "POLICY", &ViewSettingCanvas::policyBtn,
         [](ViewSettingCanvas& v) { v.Btn_PrivacyPolicy(); }},
        {"LogoutButton", "LOG OUT", &ViewSettingCanvas::logOut,
         [](ViewSettingCanvas& v) {
             // LogoutView is added to the same root further up, which is why it is looked up on
             // the view's own object.
             if (auto* logout = v.gameObject()->GetComponent<LogoutView>())
                 logout->OnLogoutBtnClicked();
         }},
        {"ChangePasswordButton", "CHANGE PASSWORD", &ViewSettingCanvas::changePwdBtn,
         [](ViewSettingCanvas& v) {
             if (AccountSettingsPanels::instance)
                 AccountSettingsPanels::instance->OpenChangePassword();
             else
                 v.OnComingSoonScreen();
         }},
        {"KycButton", "VERIFY", &ViewSettingCanvas::kycBtn,
         [](ViewSettingCanvas& v) { v.OnVeriffClicked(); }},
        {"FaqsButton", "FAQS", &ViewSettingCanvas::faqsBtn,
         [](ViewSettingCanvas& v) { v.Btn_Faqs(); }},
        {"DeleteAccountButton", "DELETE ACCOUNT", &ViewSettingCanvas::deleteAccount,
         [](ViewSettingCanvas& v) {
             // The account panels decide which deletion screen to open when they exist; the view's
             // own choice by status is the fallback.
             if (AccountSettingsPanels::instance)
                 AccountSettingsPanels::instance->OpenDeletion();
             else
                 v.On_DeleteBtnClicked();
         }},
        {"HelpButton", "HELP", &ViewSettingCanvas::helpBtn,
         [](ViewSettingCanvas& v) { v.On_BtnHelpClicekd(); }},
        {"TutorialButton", "TUTORIAL", &ViewSettingCanvas::tutorialBtn,
         [](ViewSettingCanvas& v) { v.On_BtnTutorialClicked(); }},
    };
    const int columns = portrait ? 2 : 3;
    int index = 0;
    for (const Entry& e : entries) {
        // Centres the columns around zero. With three columns, index 4 is column 1 of row 1, which
        // gives x 0 and y 140; with two columns, index 3 is column 1 of row 1, which gives x 210
        // and y 140.
        const float x = (float(index % columns) - float(columns - 1) / 2) * 420;
        // Integer division gives the row, and each row sits 110 below the one before. The twelve
        // entries fill four rows in landscape, the last at y -80.
        const float y = 250 - float(index / columns) * 110;
        auto* go = SettingButton(e.name, buttons, e.text, {x, y}, view, e.action);
        // Stores the button in the view field named by the entry, which is how Awake and Start can
        // later hide it.
        view->*e.field = go;
        ++index;
    }
    view->helpBtn->SetActive(false);  // the reduced client's
    // Kept out of the table and without a field of its own, so the hiding in Awake and Start does
    // not touch it and the settings event does not list it.
    SettingButton("SoundButton", buttons, "SOUND", {0, -200}, view,
                  [](ViewSettingCanvas& v) { v.OpenPopUp(v.panel_SoundVibration.get()); });

    const float bottom = portrait ? -650.0f : -370.0f;
    view->copyRightsText = Label("CopyRights", panel, "", {900, 40}, {0, bottom});
    view->webSiteNametext = Label("WebSite", panel, "", {600, 40}, {0, bottom + 45});
    auto* website = view->webSiteNametext->gameObject();
    auto* link = website->AddComponent<engine::Button>();
    link->onClick.AddPersistentListener<ViewSettingCanvas>(
        view, [](ViewSettingCanvas& v) { v.OnOPenLinkURL(v.webSiteNametext.get()); });
    view->ApverTxt = Label("AppVersion", panel, "", {400, 40}, {0, bottom - 45});

    SubPanel("SoundVibrationPanel", root, view, &ViewSettingCanvas::panel_SoundVibration);
    SubPanel("PrivacyPolicyPanel", root, view, &ViewSettingCanvas::panel_PrivacyPolicy);
    SubPanel("AboutUsPanel", root, view, &ViewSettingCanvas::panel_AboutUs);
    // The account's own screens: password change and the deletion request or its count-down,
    // the one pair of deletion screens the canvas opens.
    auto* panels = AccountSettingsPanels::Add(
        root, view->deleteAccount ? view->deleteAccount->GetComponentInChildren<engine::Text>(true)
                                  : nullptr);
    // These fields point at screens built by AccountSettingsPanels, so the view's own deletion
    // path opens the same objects rather than a second pair.
    view->reqAccDeleteScreen = panels->deleteRequestPanel;
    view->cancelAccDeletionScreen = panels->pendingDeletionPanel;
    view->deletionTxt = panels->deletionTxt;
    view->cancelReqTimer = panels->cancelReqTimer;
    // Looked up by name, so it depends on the pending-deletion panel keeping a child called
    // "CancelButton".
    view->cancelReqBtn = panels->pendingDeletionPanel->Find("CancelButton");
    return root;
}

}  // namespace

void RegisterSettingCanvas() {
    // Registers a builder for each path; the canvas itself is made when the builder runs. The
    // first path is the one ViewLobbyCanvas::OnSettingClick asks for, so the two strings have to
    // stay the same.
    engine::Resources::Register("CommonScreens/UI_SettingCanvas",
                                [] { return SettingCanvas(false); });
    engine::Resources::Register("CommonScreens/UI_SettingCanvas_Portraits",
                                [] { return SettingCanvas(true); });
}

}  // namespace client
