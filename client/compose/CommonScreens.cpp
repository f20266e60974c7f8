/*
 * Builds the shared overlay screens in code and registers each under a resource path, so that
 * callers get them by path as they would a stored template. Small helpers make the labels and
 * buttons, and the screen functions combine them with the view component that drives the screen.
 * Buttons are bound to methods of that view, so behaviour stays in the view and only layout lives
 * here. The canvases' sorting orders decide what covers what: coming-soon 600, dialogs 920,
 * maintenance 950.
 */
#include "client/compose/CommonScreens.h"

#include <string>

#include "client/account/UI_Veriff.h"
#include "client/chat/SupportTicketViews.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonWidgets.h"
#include "client/core/DialogBox.h"
#include "client/core/ScaleHandler.h"
#include "client/core/SceneBuilding.h"
#include "client/core/ServerMaintenanceController.h"
#include "client/lobby/LeaveGameControl.h"
#include "client/lobby/ViewSettingCanvas.h"
#include "client/wallet/LobbyServicesScreens.h"
#include "client/wallet/ShopScreens.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

using engine::GameObject;

namespace {

using scene::ScreenCanvas;
using scene::UI;

// The text ignores pointer hits, so a label laid over a button or panel doesn't take the press
// meant for what is behind it.
engine::Text* Label(const char* name, GameObject* parent, const std::string& text, int size,
                    engine::Vec2 box, engine::Vec2 pos = {0, 0}) {
    auto* t = UI(name, parent, box, pos)->AddComponent<engine::Text>();
    t->SetFontSize(size);
    t->SetText(text);
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

// Sets no position: the button lands at its parent's default spot unless a layout group places it
// or the caller moves it. The label box of 240 by 80 leaves a margin of 10 units at the sides and
// 5 above and below within the 260 by 90 button.
engine::Button* MakeButton(const char* name, GameObject* parent, const std::string& label,
                           const char* sprite) {
    auto* go = UI(name, parent, {260, 90});
    go->AddComponent<engine::Image>()->sprite = sprite;
    auto* button = go->AddComponent<engine::Button>();
    Label("Label", go, label, 36, {240, 80});
    return button;
}

// A dialog: a canvas with the panel that pops in, title, message and a row of buttons whose
// own binding notes the press and closes the dialog.
GameObject* Dialog(const char* name, bool confirmation) {
    // Above the busy overlay (900), so a dialog can always be answered.
    GameObject* root = ScreenCanvas(name, 920);
    // The panel is a separate child so that it can be animated on its own, while the canvas and
    // the DialogBox component stay on the root.
    auto* panel = UI("Panel", root, {1000, 560});
    panel->AddComponent<engine::Image>()->sprite = "dialog_panel";
    auto* box = root->AddComponent<DialogBox>();
    box->canvasReff = root->GetComponent<engine::Canvas>();
    box->canvasScaler = root->GetComponent<engine::CanvasScaler>();
    box->dialogBoxReff = panel;
    box->txtTitle = Label("Title", panel, "", 48, {900, 80}, {0, 200});
    box->txtMessage = Label("Message", panel, "", 34, {900, 260}, {0, 30});
    // Only the confirmation form gets a countdown label. In the other dialogs this field stays
    // empty, so code that writes the timer has to check it first.
    if (confirmation) box->txtAutoCloseTimer = Label("Timer", panel, "", 30, {300, 50}, {0, -120});
    // The row is wide enough for all three buttons at once: 3 x 260 plus 2 gaps of 40 is 860,
    // within 900.
    auto* row = UI("Buttons", panel, {900, 100}, {0, -200});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // Without this the spare width would be shared out among the buttons and push them apart
    // instead of keeping them 40 units from each other in the middle.
    layout->childForceExpandWidth = false;
    box->btnOk = MakeButton("OkButton", row, "OK", "btn_green");
    box->btnPositive = MakeButton("PositiveButton", row, "YES", "btn_green");
    box->btnNegative = MakeButton("NegativeButton", row, "NO", "btn_red");
    // The press is noted in listeners added before the closing one below. Listeners run in the
    // order they were added, so the dialog knows which button was pressed by the time it closes.
    box->btnOk->onClick.AddPersistentListener<DialogBox>(
        box, [](DialogBox& d) { d.NotePress(d.btnOk.get()); });
    box->btnPositive->onClick.AddPersistentListener<DialogBox>(
        box, [](DialogBox& d) { d.NotePress(d.btnPositive.get()); });
    box->btnNegative->onClick.AddPersistentListener<DialogBox>(
        box, [](DialogBox& d) { d.NotePress(d.btnNegative.get()); });
    for (engine::Button* b : {box->btnOk.get(), box->btnPositive.get(), box->btnNegative.get()})
        b->onClick.AddPersistentListener<DialogBox>(box,
                                                    [](DialogBox& d) { d.OnDestroyDialogBox(); });
    // All three buttons are made in either form and only their visibility differs. The box's
    // button fields are therefore filled in both, and a dialog can switch a button on later.
    box->btnOk->gameObject()->SetActive(!confirmation);
    box->btnPositive->gameObject()->SetActive(confirmation);
    box->btnNegative->gameObject()->SetActive(confirmation);
    // Maps theme names to sprites for recolouring a button. The names are lookup keys, so renaming
    // one here breaks callers that ask for it.
    box->buttonThemeDataList = {{"green", "btn_green"}, {"red", "btn_red"}, {"blue", "btn_blue"}};
    return root;
}

// Starts from the plain form, where YES and NO are already hidden, and hides OK as well. It
// therefore opens with no button showing until one is switched on.
GameObject* WebGLDialog() {
    GameObject* root = Dialog("UI_DialogForWebGLCanvas", false);
    root->GetComponent<DialogBox>()->btnOk->gameObject()->SetActive(false);
    return root;
}

// Sorted at 950, above the dialogs at 920, so an open dialog can't cover the maintenance notice.
GameObject* Maintenance() {
    GameObject* root = ScreenCanvas("UI_ServerMaintenanceCanvas", 950);
    auto* panel = UI("Panel", root, {1200, 700});
    panel->AddComponent<engine::Image>()->sprite = "maintenance_panel";
    auto* view = root->AddComponent<ViewServerMaintenanceCanvas>();
    view->serverMaintenanceCanvas = panel;
    view->txtMaintenanceMessage = Label("Message", panel, "", 40, {1100, 400});
    auto* refresh = MakeButton("RefreshButton", panel, "REFRESH", "btn_blue");
    // Moved by hand because no layout group is at work here. The button's lower edge is at -260 -
    // 45 = -305, inside the panel's -350.
    refresh->gameObject()->rectTransform()->anchoredPosition = {0, -260};
    refresh->onClick.AddPersistentListener<ViewServerMaintenanceCanvas>(
        view, [](ViewServerMaintenanceCanvas& v) { v.OnRefreshButtonTap(); });
    return root;
}

// At 600 it lies beneath both the busy overlay and the dialogs, so either can appear on top of it.
GameObject* ComingSoon() {
    GameObject* root = ScreenCanvas("UI_ComingSoonCanvas", 600);
    auto* view = root->AddComponent<ViewComingSoonCanvas>();
    view->canvasReff = root->GetComponent<engine::Canvas>();
    auto* panel = UI("Panel", root, {900, 500});
    panel->AddComponent<engine::Image>()->sprite = "coming_soon_panel";
    // Pops in past its size and settles.
    auto* effect = panel->AddComponent<ScaleHandler>();
    // The scales are relative to the 900-wide panel: it starts at 450 units and swells to 990. The
    // start scale is also applied to the panel directly below, so it isn't seen at full size
    // before the effect begins.
    effect->startScale = {0.5f, 0.5f, 1};
    effect->effectScale = {1.1f, 1.1f, 1};
    panel->transform()->localScale = effect->startScale;
    Label("Message", panel, "COMING SOON", 56, {800, 200});
    auto* close = MakeButton("CloseButton", panel, "OK", "btn_green");
    close->gameObject()->rectTransform()->anchoredPosition = {0, -180};
    close->onClick.AddPersistentListener<ViewComingSoonCanvas>(
        view, [](ViewComingSoonCanvas& v) { v.On_CommingSoonPopUpDestroy(); });
    return root;
}

// Must stay silent when created, because a copy is made first and given its sound afterwards.
GameObject* AudioSourceClone() {
    auto* go = GameObject::Create("AudioSourceClone");
    go->AddComponent<engine::AudioSource>()->playOnAwake = false;
    return go;
}

}  // namespace

// The dialog builder takes arguments while the registry wants a function without any, hence the
// two lambdas that fix the name and the form. The other builders fit as they are. The paths are
// the keys callers load by, so they have to match exactly.
void RegisterCommonScreens() {
    engine::Resources::Register("CommonScreens/UI_DialogCanvas",
                                [] { return Dialog("UI_DialogCanvas", false); });
    engine::Resources::Register("CommonScreens/UI_DialogConfirmationCanvas",
                                [] { return Dialog("UI_DialogConfirmationCanvas", true); });
    engine::Resources::Register("CommonScreens/UI_DialogForWebGLCanvas", WebGLDialog);
    engine::Resources::Register("CommonScreens/UI_ServerMaintenanceCanvas", Maintenance);
    engine::Resources::Register("CommonScreens/UI_ComingSoonCanvas", ComingSoon);
    engine::Resources::Register("AudioSourceClone", AudioSourceClone);
    RegisterGameLeavePanel();
    RegisterSettingCanvas();
    RegisterLobbyServicesScreens();
    RegisterSupportTicketCanvas();
    RegisterShopScreens();
    RegisterVeriffCanvas();
}

}  // namespace client
