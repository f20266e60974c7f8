/*
 * Builds the keno scene's object tree in code and registers that builder under each keno game
 * code. Build makes an inactive root, hangs the table, bars, panels and effects below it, joins
 * them by setting pointers and click listeners, and switches the root on last. Objects meant for
 * copying are parked under one hidden templates object. How a result is staged is data: a list of
 * named steps on the sequence manager, each bound to one method of a component built earlier.
 */
#include "client/keno/KenoScene.h"

#include "client/core/SceneBuilding.h"
#include "client/keno/BallFeedBackAnimation.h"
#include "client/keno/ExtraBallGridNumberPanel.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoEventSequenceHandlerManager.h"
#include "client/keno/KenoGameFooterPanel.h"
#include "client/keno/KenoGameHeaderPanel.h"
#include "client/keno/KenoGameInitializationAPIHandling.h"
#include "client/keno/KenoGridNumberPanel.h"
#include "client/keno/KenoPanels.h"
#include "client/keno/KenoSceneParts.h"
#include "client/keno/KenoSpotsDrawnView.h"
#include "client/keno/KenoWinEffects.h"
#include "client/keno/KenoWinPopups.h"
#include "client/keno/PayoutDisplayController.h"
#include "client/keno/RandomSpotPoolController.h"
#include "client/lobby/GameLaunch.h"
#include "client/slots/SlotSceneParts.h"
#include "engine/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"

namespace client {

using engine::GameObject;
using engine::Vec2;
using scene::Picture;
using scene::Press;
using scene::Words;

namespace {

// Read both by KenoGameCodes and by the registration loop, so a code added here is reported and
// gets a scene in one step.
constexpr const char* kKenoGameCodes[] = {"KNOA"};
constexpr Vec2 kCellSize{84, 84};

// Hands its argument back so that it can wrap the expression that builds an object.
GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

// The number component shares the object with the button, so the button's own image serves as the
// base picture, with the overlay and the digits as children above it.
KenoNumber* BuildCellTemplate(GameObject* templates) {
    engine::Button* button = Press("Cell", templates, "keno_ball_normal", kCellSize, {0, 0});
    GameObject* cell = button->gameObject();
    auto* number = cell->AddComponent<KenoNumber>();
    number->_numberImgObjParent = cell->GetComponent<engine::Image>();
    engine::Image* overlay = Picture("Overlay", cell, "", kCellSize);
    // Alpha 0 keeps the overlay invisible until its colour is changed.
    overlay->color = {1, 1, 1, 0};
    number->_numberImgObj = overlay;
    number->_textObj = Words("Number", cell, "0", 34, kCellSize);
    number->selectionBallAnimation = cell->AddComponent<SelectionBallAnimation>();
    return number;
}

KenoGridNumberPanel* BuildGrid(GameObject* root, GameObject* templates) {
    // Ten columns by eight rows of 84 make 840 x 672, room for 80 cells, the same number as
    // KenoReplyLimits::kMaxNumber. Change the two together.
    GameObject* gridObject = scene::UI("Grid", root, {kCellSize.x * 10, kCellSize.y * 8});
    auto* grid = gridObject->AddComponent<KenoGridNumberPanel>();
    grid->gridContainer = gridObject;
    grid->cellTemplate = BuildCellTemplate(templates)->gameObject();
    grid->cleanEffect = gridObject->AddComponent<KenoBoardCleanEffect>();
    // Hidden in its own right as well as through its parent, so moving it out of the templates
    // does not by itself make it show.
    grid->gridFireball =
        Hidden(Picture("GridFireball", templates, "keno_fireball", kCellSize)->gameObject());
    return grid;
}

KenoGameFooterPanel* BuildFooter(GameObject* root) {
    GameObject* footer = scene::Bar("Footer", root, 0, 160);
    Picture("Background", footer, "keno_footer_bg", {1920, 160});
    auto* panel = footer->AddComponent<KenoGameFooterPanel>();
    panel->btnDecreaseBet = Press("BetDownButton", footer, "btn_minus", {100, 100}, {-700, 0});
    panel->betAmountField = Words("BetAmount", footer, "0.00", 40, {200, 80}, {-580, 0});
    panel->btnIncreaseBet = Press("BetUpButton", footer, "btn_plus", {100, 100}, {-460, 0});
    // Sits 55 above the bet amount at the same x, and starts hidden.
    panel->objectMaxBetLable =
        Hidden(Words("MaxBet", footer, "MAX BET", 24, {200, 40}, {-580, 55})->gameObject());
    panel->txtTotalWinAmount = Words("TotalWin", footer, "0.00", 40, {240, 80}, {-260, 0});
    auto* info = Press("InfoButton", footer, "btn_info", {110, 110}, {-850, 0});
    // This handler is given the button that was pressed, so the listener keeps a Ref to it. The
    // clear and random handlers below get null instead.
    info->onClick.AddPersistentListener<KenoGameFooterPanel>(
        panel, [info = engine::Ref<engine::Button>(info)](KenoGameFooterPanel& p) {
            p.ON_BtnInfoClicked(info.get());
        });
    auto* clear = Press("ClearButton", footer, "btn_clear", {150, 110}, {320, 0});
    clear->onClick.AddPersistentListener<KenoGameFooterPanel>(
        panel, [](KenoGameFooterPanel& p) { p.ON_BtnClearGridClicked(nullptr); });
    auto* random = Press("RandomButton", footer, "btn_random", {150, 110}, {500, 0});
    random->onClick.AddPersistentListener<KenoGameFooterPanel>(
        panel, [](KenoGameFooterPanel& p) { p.ON_BtnRandomClicked(nullptr); });

    engine::Button* play = Press("PlayButton", footer, "btn_play", {220, 140}, {720, 0});
    // No click listener is added to the play button here, unlike its neighbours; it carries a
    // SpinButtonControl.
    play->gameObject()->AddComponent<SpinButtonControl>();
    // The two looks are children of the play button and cover it exactly. The ready one starts
    // visible and the running one hidden.
    panel->idlePlayButton =
        Picture("ReadyLook", play->gameObject(), "btn_play_ready", {220, 140})->gameObject();
    panel->blurPlayButton = Hidden(
        Picture("RunningLook", play->gameObject(), "btn_play_blur", {220, 140})->gameObject());
    // The auto play look lies over the play button, so a tap there stops auto play.
    engine::Button* stop = Press("StopButton", footer, "btn_play_auto", {220, 140}, {720, 0});
    // Must start hidden: it has the play button's size and place, and would otherwise take the
    // taps meant for play.
    panel->autoPlayButton = Hidden(stop->gameObject());
    stop->onClick.AddPersistentListener<KenoGameFooterPanel>(
        panel, [](KenoGameFooterPanel& p) { p.On_BtnStopAutoSpinClicked(); });
    return panel;
}

PayoutDisplayController* BuildPayColumn(GameObject* root, GameObject* templates) {
    GameObject* column = scene::UI("PayColumn", root, {300, 620}, {420, 60});
    column->AddComponent<engine::CanvasGroup>();
    column->AddComponent<KenoRunningGameCanvasGroupInteractableHandling>();
    auto* pay = column->AddComponent<PayoutDisplayController>();
    // The controller receives only the row, not its labels as fields. Before renaming a child,
    // check for code that finds it by name.
    GameObject* row = scene::UI("Row", templates, {300, 56});
    Picture("Bg", row, "keno_pay_row", {300, 56});
    Words("txt_Hits", row, "-", 28, {100, 56}, {-90, 0});
    Words("txt_Wins", row, "-", 28, {180, 56}, {50, 0});
    Hidden(Picture("img_veloricWin", row, "keno_veloric", {180, 56}, {50, 0})->gameObject());
    pay->rowTemplate = row;
    pay->parentContainer = scene::UI("Rows", column, {300, 560}, {0, 250});
    pay->txt_jackpotAmount = Words("TopPrize", column, "0.00", 32, {300, 50}, {0, 300});
    // The column is 620 high, so its lower edge is 310 below its centre; at -800 the line starts
    // well outside it, until something moves it through winLineTrans.
    auto* line = Picture("WinLine", column, "keno_win_line", {300, 8}, {0, -800});
    pay->winLineTrans = line->gameObject()->rectTransform();
    return pay;
}

void BuildPanels(GameObject* root) {
    GameObject* notice = scene::UI("Notice", root, {900, 60}, {-300, -330});
    notice->AddComponent<KenoNoticeDisplay>()->txtMessage =
        Words("Message", notice, "", 36, {900, 60});

    GameObject* busy = scene::UI("DrawingBalls", root, {600, 120}, {-300, 60});
    Picture("Background", busy, "keno_busy_bg", {600, 120});
    // The loader, the spin mode toast and the expiry handler sit on the root, not on the panels
    // they drive, so hiding a panel does not switch off the component that has to show it again.
    auto* loader = root->AddComponent<KenoDrawingBallAPILoader>();
    loader->canvasGroupTextPanel = busy->AddComponent<engine::CanvasGroup>();
    loader->txtContent = Words("Text", busy, "", 40, {560, 100});

    GameObject* toast = Hidden(scene::UI("SpinModeToast", root, {600, 120}, {0, -200}));
    auto* notification = root->AddComponent<KenoSpinModeNotification>();
    notification->SpinModeNotificationPanel = toast->AddComponent<engine::CanvasGroup>();
    notification->txt_spinModeNotification = Words("Text", toast, "", 36, {560, 100});

    GameObject* warning = Hidden(scene::UI("KickoutWarning", root, {900, 300}, {0, 0}));
    Picture("Background", warning, "keno_warning_bg", {900, 300});
    auto* expiry = root->AddComponent<KenoSessionExpiryHandling>();
    expiry->panelKickoutWarning = warning;
    expiry->txtKickoutWarning = Words("Text", warning, "", 32, {860, 200}, {0, 40});
    engine::Button* ok = Press("OkButton", warning, "btn_ok", {200, 80}, {0, -100});
    // The OK button ends in ShowKickoutWarningPopup(false), by way of ClosePopup.
    ok->onClick.AddPersistentListener<KenoSessionExpiryHandling>(
        expiry, [](KenoSessionExpiryHandling& e) { e.ClosePopup(); });
}

WinningTokenEffects* BuildCoins(GameObject* root, GameObject* templates) {
    // The same offset as Build gives the grid, so the spawn point lies at the grid's centre.
    GameObject* coins = scene::UI("Coins", root, {10, 10}, {-300, 60});
    auto* effects = coins->AddComponent<WinningTokenEffects>();
    effects->gameToken =
        Picture("GameTokenCoin", templates, "coin_game_token", {60, 60})->gameObject();
    effects->sweepToken =
        Picture("SweepTokenCoin", templates, "coin_sweep_token", {60, 60})->gameObject();
    effects->coinSpawnPos = coins->transform();
    return effects;
}

void Build(engine::Scene&) {
    GameObject* root = scene::ScreenCanvas("KenoGame", 0);
    // Off before the first component is added, so that none of them starts running while its
    // references are still unset.
    root->SetActive(false);
    auto* controller = root->AddComponent<KenoController>();
    auto* manager = root->AddComponent<KenoGameManager>();
    // A child of the root that stays hidden when the root is switched on, which keeps the
    // templates out of sight during play.
    GameObject* templates = Hidden(scene::UI("Templates", root, {0, 0}));

    KenoGridNumberPanel* grid = BuildGrid(root, templates);
    // Shifted left to make room: the grid covers x -720 to 120, and the pay column, 300 wide
    // around 420, covers 270 to 570.
    grid->gameObject()->rectTransform()->anchoredPosition = {-300, 60};
    BuildPayColumn(root, templates);
    KenoGameFooterPanel* footer = BuildFooter(root);
    GameObject* headerObject = scene::Bar("Header", root, 1, 140);
    auto* header = headerObject->AddComponent<KenoGameHeaderPanel>();
    // Has to come before the loop below, which reads the header's two currency groups.
    BuildGameHeader(headerObject, header);
    // The particles behind each currency, drawn first of its button.
    for (auto [cg, field] :
         {std::pair{header->sweepTokenCG.get(), &KenoGameHeaderPanel::objectSweepTokenParticles},
          std::pair{header->gameTokenCG.get(), &KenoGameHeaderPanel::objectGameTokenParticles}}) {
        // A header without this currency's group gets no particles, and its field is left as it
        // was.
        if (!cg) continue;
        GameObject* particles = Hidden(scene::UI("Particles", cg->gameObject(), {360, 110}));
        particles->SetSiblingIndex(0);
        particles->AddComponent<engine::ParticleSystem>()->rateOverTime = 6;
        // Writes through the member pointer paired with the group, so one loop body fills two
        // different fields.
        header->*field = particles;
    }
    BuildPanels(root);
    BuildCoins(root, templates);
    // Built before the event list, because the steps there take their targets from it.
    const KenoPresentation show = BuildKenoPresentation(root, templates);
    controller->infoPanel = BuildKenoInfoPanel(root, templates);

    auto* view = root->AddComponent<KenoSpotsDrawnView>();
    root->AddComponent<KenoAPIController>();
    auto* spotWin = root->AddComponent<KenoWinningTokenAnimation>();
    auto* queue = root->AddComponent<KenoEventSequenceHandlerManager>();
    // Only steps this scene stages: an entry without a handler would hold the sequence.
    auto step = [](auto* target, auto run) {
        // Binds a component and one of its methods into a call without arguments. The Ref is
        // tested when the step runs, not when the list is built, so a step whose component has
        // gone by then does nothing.
        return std::function<void()>([t = engine::Ref(target), run] {
            if (t) (t.get()->*run)();
        });
    };
    // An entry is identified either by its enum value or, under NA, by the string next to it. A
    // new entry needs a target that already exists at this point.
    queue->kenoPredefinedEventList = {
        {0,
         KenoEventName::ballWithdraw,
         "",
         {step(show.pool, &RandomSpotPoolController::OnRandomSpotDrawing)}},
        {0,
         KenoEventName::NA,
         "tunnelNumberSelection",
         {step(grid, &KenoGridNumberPanel::DisplayResult)}},
        {0,
         KenoEventName::NA,
         "spotSelection",
         {step(show.feedback, &BallFeedBackAnimation::StartMatchingSpotAnimation)}},
        {0,
         KenoEventName::NA,
         "spotWin",
         {step(spotWin, &KenoWinningTokenAnimation::PlaySponWinAnimation)}},
        {0, KenoEventName::bigWin, "", {step(show.bigWin, &KenoGameBigWinPopUp::OpenBigWinPopup)}},
        {0,
         KenoEventName::megaWin,
         "",
         {step(show.megaWin, &KenoGameMegaWinPopUp::OpenMegaWinPopup)}},
        {0,
         KenoEventName::NA,
         "veloricWin",
         {step(show.veloricWin, &KenoGameVeloricWinPopUp::OpenVeloricWinPopup)}},
        {0,
         KenoEventName::NA,
         "extraBall",
         {step(show.extraBall, &KenoGameExtraBallWinPopup::OpenExtraBallWinPopup)}},
        {0,
         KenoEventName::NA,
         "extraBallGameCall",
         {step(show.extraBallGame, &ExtraBallGridNumberPanel::OpenExtraBallGame)}},
    };
    // The manager was added near the start, but the parts it points to exist only now.
    manager->headerPanel = header;
    manager->footerPanel = footer;
    manager->kenoController = controller;
    manager->kenoSpotDrawnView = view;
    // Must stay last: from here on the components are live and may use any reference set above.
    root->SetActive(true);
}

}  // namespace

// The span refers to a static array, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const char* const> KenoGameCodes() {
    return kKenoGameCodes;
}

void RegisterKenoScenes() {
    // The codes share one builder, so their scenes have the same layout.
    for (const char* code : kKenoGameCodes) engine::SceneManager::Register(code, Build);
    // The lambda captures nothing, so it can be kept for as long as the launcher likes. Until this
    // assignment runs, the lobby does not have this chain to call.
    GameLaunch::kenoChain = [](const std::string& gameId, bool containsJackPot,
                               const std::string& currency) {
        KenoGameInitializationAPIHandling::Launch(gameId, containsJackPot, currency);
    };
}

}  // namespace client
