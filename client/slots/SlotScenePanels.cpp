/*
 * Builds the fixed UI of a slot scene: one canvas holding the header bar, the footer bar, a hidden
 * kickout warning and a hidden info panel. BuildSlotPanels drives the work. The small builders
 * create widgets and store pointers to them in the panel components, which own no layout
 * themselves. The header and footer have to exist before UIManager and FullScreenController are
 * wired, since both take buttons or rectangles from them. The controller receives the two finished
 * panels last.
 */
#include "client/core/SceneBuilding.h"
#include "client/core/Shimmer.h"
#include "client/slots/FullScreenController.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotGameHeaderPanel.h"
#include "client/slots/SlotSceneParts.h"
#include "client/slots/SpinButtonScript.h"
#include "client/slots/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace client {

using engine::GameObject;
using engine::Vec2;

namespace {

// Above the reels, below the pop-ups.
constexpr int kPanelsSortingOrder = 10;
// Bar heights in canvas units at the 1920x1080 reference size. Each one sizes both the bar and its
// background picture, so the two cannot drift apart.
constexpr float kHeaderHeight = 140;
constexpr float kFooterHeight = 180;
// Offsets from the middle of the footer's bottom edge, not from its centre, because the widgets
// placed here go through OnBottomEdge. The spin, stop and free-spin buttons share kSpinAt and so
// occupy the same spot; the two hint labels share the point 86 units higher.
constexpr Vec2 kSpinAt{663, 64};
constexpr Vec2 kSpinLabelAt{663, 150};

using scene::Bar;
using scene::Picture;
using scene::Press;
using scene::Words;

// Puts both anchors on one point, the middle of the parent's bottom edge. With the anchors equal,
// sizeDelta remains the widget's real size and the position given to the builder counts from that
// edge. It hands back the same component, so a builder call can be wrapped and assigned in one
// expression.
template <class T>
T* OnBottomEdge(T* c) {
    auto* rt = c->gameObject()->rectTransform();
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    return c;
}

// A balance: the group that dims, its figure, the shimmer that marks the chosen currency and
// the tap that says the currency is fixed here.
struct Balance {
    engine::CanvasGroup* group;
    engine::Text* value;
    GameObject* shimmer;
};

// The member pointer picks which panel method answers the tap, so both currencies share this
// builder. The panel must already exist, as the listener is bound to it here.
Balance MakeBalance(const char* name, GameObject* header, const char* sprite, float x,
                    SlotGameHeaderPanel* panel, void (SlotGameHeaderPanel::*tap)()) {
    engine::Button* button = Press(name, header, sprite, {360, 90}, {x, 0});
    GameObject* go = button->gameObject();
    // The lambda captures the member pointer by value because it runs long after this function has
    // returned.
    button->onClick.AddPersistentListener<SlotGameHeaderPanel>(
        panel, [tap](SlotGameHeaderPanel& p) { (p.*tap)(); });
    // The shimmer pointer stays null only until the next statement fills it.
    Balance balance{go->AddComponent<engine::CanvasGroup>(),
                    Words("Value", go, "0.00", 40, {300, 70}, {30, 0}), nullptr};
    balance.shimmer = Picture("Shimmer", go, "balance_shimmer", {360, 90})->gameObject();
    balance.shimmer->AddComponent<ShimmerUIScript>();
    return balance;
}

SlotGameHeaderPanel* BuildHeader(GameObject* canvas) {
    GameObject* header = Bar("Header", canvas, 1, kHeaderHeight);
    auto* panel = header->AddComponent<SlotGameHeaderPanel>();
    BuildGameHeader(header, panel);
    return panel;
}

}  // namespace

// Fills every pointer the header panel needs from this content, so the panel component must be
// created first and must not be null. Any bar can be passed as the parent, since positions are
// relative to it.
void BuildGameHeader(GameObject* header, SlotGameHeaderPanel* panel) {
    Picture("Background", header, "header_bg", {1920, kHeaderHeight});
    panel->btnHome = Press("HomeButton", header, "btn_home", {100, 100}, {-880, 0});
    engine::Image* icon = Picture("GameIcon", header, "", {240, 110}, {-680, 0});
    // The icon starts switched off and stays so until code enables it through imgHeaderGameIcon.
    icon->SetEnabled(false);
    panel->imgHeaderGameIcon = icon;
    panel->btnProfile = Press("ProfileButton", header, "profile_frame", {110, 110}, {-480, 0});
    panel->profileImg = Picture("Photo", panel->btnProfile->gameObject(), "", {96, 96});

    // The two balances are 360 wide and their centres are 400 apart (-140 and 260), which leaves a
    // gap of 40. Widening them in MakeBalance eats into that gap.
    const Balance game = MakeBalance("GameTokens", header, "balance_game_token", -140, panel,
                                     &SlotGameHeaderPanel::OnGameTokenButtonTap);
    panel->gameTokenCG = game.group;
    panel->txtGameToken = game.value;
    panel->gameShimmer = game.shimmer;
    const Balance sweep = MakeBalance("SweepTokens", header, "balance_sweep_token", 260, panel,
                                      &SlotGameHeaderPanel::OnSweepTokenButtonTap);
    panel->sweepTokenCG = sweep.group;
    panel->txtSweepToken = sweep.value;
    panel->sweepShimmer = sweep.shimmer;

    panel->btnSettingMenu = Press("SettingsButton", header, "btn_settings", {100, 100}, {640, 0});
    auto* sound = Picture("SoundToggle", header, "btn_sound", {100, 100}, {760, 0});
    // The toggle gets its taps through this picture, so the picture has to be a raycast target.
    sound->raycastTarget = true;
    auto* toggle = sound->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = sound;
    toggle->graphic = Picture("On", sound->gameObject(), "btn_sound_on", {100, 100});
    // Sets the starting state without calling listeners, so building the scene does not count as
    // the player switching the sound.
    toggle->SetIsOnWithoutNotify(true);
    panel->toggleSound = toggle;

    // Hangs below the bar: its upper edge is at -120 + 45 = -75, while the 140-high bar ends at
    // -70. It is hidden until a balance tap needs it.
    auto* notice = Picture("Notification", header, "notice_bg", {900, 90}, {0, -120});
    Words("Message", notice->gameObject(), "The currency can be changed in the lobby only.", 32,
          {860, 80});
    panel->notificationObj = notice->gameObject()->AddComponent<engine::CanvasGroup>();
    notice->gameObject()->SetActive(false);
}

namespace {

SlotGameFooterPanel* BuildFooter(GameObject* canvas) {
    GameObject* footer = Bar("Footer", canvas, 0, kFooterHeight);
    Picture("Background", footer, "footer_bg", {1920, kFooterHeight});
    auto* panel = footer->AddComponent<SlotGameFooterPanel>();
    // Despite the field's name this is a CanvasGroup, so it governs the whole footer and
    // everything parented to it at once.
    panel->graphicRaycaster = footer->AddComponent<engine::CanvasGroup>();

    panel->btnInfo = Press("InfoButton", footer, "btn_info", {100, 100}, {-860, 0});
    Words("TotalBetLabel", footer, "TOTAL BET", 28, {300, 40}, {-470, 50});
    panel->btnDecreaseBet = Press("BetDecrease", footer, "btn_minus", {90, 90}, {-640, 0});
    panel->txtCurrentBet = Words("TotalBet", footer, "0.00", 44, {260, 80}, {-470, -10});
    panel->btnIncrementBet = Press("BetIncrease", footer, "btn_plus", {90, 90}, {-300, 0});
    panel->btnMaxBet = Press("MaxBet", footer, "btn_max_bet", {180, 90}, {-140, 0});
    Words("TotalWinLabel", footer, "TOTAL WIN", 28, {300, 40}, {200, 50});
    panel->txtTotalWin = Words("TotalWin", footer, "0.00", 44, {300, 80}, {200, -10});

    // The spin cluster sits on the footer's bottom edge, where the full-screen view moves it.
    panel->imgSpinContainer =
        OnBottomEdge(Picture("SpinContainer", footer, "spin_container", {170, 170}, kSpinAt));
    engine::Button* spin =
        OnBottomEdge(Press("SpinButton", footer, "btn_spin", {120, 120}, kSpinAt));
    auto* animator = spin->gameObject()->AddComponent<engine::Animator>();
    // The two resting states loop. The tap effect plays once for 0.3 seconds and then moves on to
    // Spin_Lock, so after a tap the button looks locked until another state is played.
    animator->AddState("Spin_Normal", 1.0f, true);
    animator->AddState("Spin_Lock", 1.0f, true);
    animator->AddState("NormalSpinTapEffect", 0.3f, false, "Spin_Lock");
    spin->gameObject()->AddComponent<SpinButtonScript>();
    panel->spinButton = spin;
    panel->animatorSpinButton = animator;
    panel->txtHoldForAutoSpinLable = OnBottomEdge(
        Words("HoldForAutoSpin", footer, "HOLD FOR AUTOSPIN", 22, {260, 30}, kSpinLabelAt));

    panel->btnStopAutoSpin =
        OnBottomEdge(Press("StopAutoSpinButton", footer, "btn_stop", {120, 120}, kSpinAt));
    // Stop lies exactly over the spin button, so it starts hidden, as do its label and the
    // free-spin indicator below.
    panel->btnStopAutoSpin->gameObject()->SetActive(false);
    panel->txtClickToStopAutoLable = OnBottomEdge(
        Words("ClickToStopAuto", footer, "CLICK TO STOP AUTO", 22, {260, 30}, kSpinLabelAt));
    panel->txtClickToStopAutoLable->gameObject()->SetActive(false);

    engine::Button* freeSpin = OnBottomEdge(
        Press("FreeSpinIndicator", footer, "free_spin_indicator", {150, 150}, kSpinAt));
    // Relies on Press putting the Image on the same object as the button; on a child it would not
    // be found here.
    panel->imgFreeSpinIndicatorButton = freeSpin->GetComponent<engine::Image>();
    panel->txtFreeSpinCount = Words("Count", freeSpin->gameObject(), "0", 64, {140, 90});
    freeSpin->gameObject()->SetActive(false);
    return panel;
}

// Parented to the canvas rather than the footer, so the footer's CanvasGroup does not affect it,
// although the footer panel holds the pointers used to show it and set its text.
GameObject* BuildKickoutWarning(GameObject* canvas, SlotGameFooterPanel* footer) {
    auto* panel = Picture("KickoutWarning", canvas, "warning_panel", {1000, 300})->gameObject();
    footer->txtKickoutWarning = Words("Message", panel, "", 40, {940, 240});
    footer->panelKickoutWarning = panel;
    panel->SetActive(false);
    return panel;
}

}  // namespace

// Works without a controller: everything is still built and wired together, and only the last two
// assignments are skipped.
void BuildSlotPanels(GameObject* root, SlotController* controller) {
    auto* canvasObject = GameObject::CreateUI("SlotUI", root);
    canvasObject->rectTransform()->sizeDelta = {1920, 1080};
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = kPanelsSortingOrder;
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    // Matching height alone makes the scale the screen height over 1080. A 1280x720 screen gives
    // 0.667, and a wider screen gains room at the sides without enlarging the bars.
    scaler->matchWidthOrHeight = 1;

    SlotGameHeaderPanel* header = BuildHeader(canvasObject);
    SlotGameFooterPanel* footer = BuildFooter(canvasObject);
    BuildKickoutWarning(canvasObject, footer);

    // While open, the panel catches taps on its area, so they do not reach widgets beneath it.
    auto* info = Picture("InfoPanel", canvasObject, "info_panel_bg", {1700, 900});
    info->raycastTarget = true;
    info->gameObject()->SetActive(false);

    auto* ui = GameObject::Create("UIManager", root)->AddComponent<UIManager>();
    ui->infoPanel = info->gameObject();
    ui->btnHome = header->btnHome;

    auto* camera = GameObject::Create("Main Camera", root)->AddComponent<SlotCamera>();
    // Sits on the canvas object but works on rectangles inside it, so it can only be wired once
    // both bars are built.
    auto* fullScreen = canvasObject->AddComponent<FullScreenController>();
    fullScreen->mainCam = camera;
    fullScreen->spinBtnRect = footer->spinButton->gameObject()->rectTransform();
    fullScreen->headerPanel = header->gameObject()->rectTransform();
    fullScreen->footerPanel = footer->gameObject()->rectTransform();

    if (!controller) return;
    controller->headerPanel = header;
    controller->footerPanel = footer;
}

}  // namespace client
