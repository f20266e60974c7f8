#include "client/lobby/LobbyScene.h"

#include "client/account/AccountPanels.h"
#include "client/core/SceneBuilding.h"
#include "client/core/Shimmer.h"
#include "client/core/ToggleSwitch.h"
#include "client/lobby/CurrencyPlaySelectionPopup.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/PlayerProfileManager.h"
#include "client/lobby/PreloadAddressables.h"
#include "client/lobby/TileInfoPanel.h"
#include "client/lobby/TileManager.h"
#include "client/lobby/TileManagerUpdate.h"
#include "client/lobby/ViewLobbyCanvas.h"
#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace client {

using engine::GameObject;
using engine::Vec2;

namespace {

using scene::ScreenCanvas;
using scene::Stretch;
using scene::UI;

constexpr const char* kCategoryTemplate = "Lobby/CategoryTile";
constexpr const char* kGameTileTemplate = "Lobby/GameTile";
constexpr const char* kProfileCanvas = "CommonScreens/UI_PlayerProfileCanvas";

// Anchored and pivoted at the middle of the parent's left edge.
GameObject* LeftAligned(GameObject* go) {
    auto* rt = go->rectTransform();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0.5f};
    return go;
}

engine::Image* Picture(const char* name, GameObject* parent, const char* sprite, Vec2 size,
                       Vec2 pos = {0, 0}, bool raycast = false) {
    auto* image = UI(name, parent, size, pos)->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* Label(const char* name, GameObject* parent, const std::string& text, int fontSize,
                    Vec2 size, Vec2 pos = {0, 0}) {
    auto* label = UI(name, parent, size, pos)->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetText(text);
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

engine::Button* MakeButton(const char* name, GameObject* parent, const char* sprite, Vec2 size,
                           Vec2 pos, const std::string& text = {}) {
    auto* go = UI(name, parent, size, pos);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = image;
    if (!text.empty()) Label("Label", go, text, 32, size);
    return button;
}

// A row that places its children left to right, each at its own size, and that grows to
// hold them.
engine::HorizontalLayoutGroup* Row(GameObject* go, float spacing) {
    auto* row = go->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    go->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    return row;
}

// ---- templates ----

GameObject* CategoryTile() {
    auto* root = UI("CategoryTile", nullptr, TileManagerUpdate::kClosedSize);
    root->SetActive(false);
    LeftAligned(Picture("Animation", root, "", TileManagerUpdate::kClosedSize)->gameObject());
    auto* buttons = LeftAligned(UI("ButtonContainer", root, {490, 120}, {0, -290}));
    Picture("Button", buttons, "", {100, 100}, {380, 0});
    auto* toggleObject = LeftAligned(UI("Toggle", root, TileManagerUpdate::kClosedSize));
    auto* area = toggleObject->AddComponent<engine::Image>();
    area->color.a = 0;
    toggleObject->AddComponent<engine::Toggle>()->targetGraphic = area;
    auto* container = LeftAligned(UI("TileContiner", root, {490, 700}));
    // The category's art keeps the first 490 px; the games line up after it.
    Row(container, 20)->padding = {510, 20, 0, 0};
    container->AddComponent<engine::CanvasGroup>();
    return root;
}

GameObject* GameTile() {
    auto* root = UI("GameTile", nullptr, {300, 420});
    root->SetActive(false);
    auto* picture = Picture("Picture", root, "", {300, 420});
    picture->SetEnabled(false);
    auto* bg = UI("bg", root, {300, 420});
    auto* animation = Picture("GameAnimation", bg, "", {300, 420});
    animation->gameObject()->AddComponent<engine::SkeletonAnimation>();
    auto* decoration = Picture("Decoration", bg, "tile_sparkle", {300, 420});
    decoration->gameObject()->AddComponent<engine::SkeletonAnimation>()->SetAnimationName(
        "animation");
    auto* preload = root->AddComponent<PreloadAddressables>();
    preload->bgClick =
        Stretch(Picture("BgClick", root, "", {0, 0})->gameObject())->GetComponent<engine::Image>();
    preload->bgClick->color = {0, 0, 0, 0};
    preload->loadingBase = Picture("LoadingBase", root, "ring_base", {160, 160});
    preload->loadingBase->gameObject()->SetActive(false);
    preload->loadingBar =
        Picture("LoadingBar", preload->loadingBase->gameObject(), "ring_fill", {160, 160});
    preload->loadingBar->type = engine::Image::Type::Filled;
    preload->loadingBar->fillMethod = engine::Image::FillMethod::Radial360;
    preload->loadingBar->SetFillAmount(0);
    preload->edgeRectParent =
        Picture("Edge", preload->loadingBase->gameObject(), "ring_edge", {160, 160});
    preload->progressText =
        Label("ProgressText", preload->loadingBase->gameObject(), "00%", 36, {160, 60});
    preload->sizeTxt = Label("SizeText", root, "", 28, {280, 40}, {0, -180});
    auto* play = MakeButton("Play", root, "btn_play", {200, 200}, {0, 0});
    play->gameObject()->SetActive(false);
    play->onClick.AddPersistentListener<PreloadAddressables>(
        preload, [](PreloadAddressables& p) { p.LoadScene(); });
    preload->play = play->gameObject()->GetComponent<engine::Image>();
    auto* download = MakeButton("DownloadButton", root, "btn_download", {200, 200}, {0, 0});
    download->onClick.AddPersistentListener<PreloadAddressables>(
        preload, [](PreloadAddressables& p) { p.OnAssetDownloading(); });
    preload->downloadBtn = download->gameObject();
    auto* info = MakeButton("InfoButton", root, "btn_info", {70, 70}, {110, 170});
    info->onClick.AddPersistentListener<PreloadAddressables>(
        preload, [](PreloadAddressables& p) { p.OnTileInfoClick(); });
    preload->infoBtn = info->gameObject();
    auto* banner = Picture("ComingSoonBanner", root, "coming_soon_banner", {300, 90}, {0, -150});
    banner->gameObject()->SetActive(false);
    preload->commingSoonBanner = banner->gameObject();
    preload->CompletionEvent.AddPersistentListener<PreloadAddressables>(
        preload, [](PreloadAddressables& p, bool) { p.CompletedDownload(); });
    return root;
}

// The switch between the profile's game-token and sweep-token figures; the knob starts on
// the sweep-token side.
void AddCurrencySwitch(GameObject* parent) {
    auto* root = UI("CurrencySwitch", parent, {520, 80}, {0, -320});
    auto* toggle = root->AddComponent<ToggleSwitch>();
    auto side = [&](const char* name, const char* text, float x, engine::Ref<engine::Image>& button,
                    engine::Ref<engine::Text>& label, engine::Ref<GameObject>& background) {
        background =
            Picture((std::string(name) + "BG").c_str(), root, "switch_highlight", {240, 70}, {x, 0})
                ->gameObject();
        background->SetActive(false);
        auto* tap = MakeButton(name, root, "switch_side", Vec2{240, 70}, Vec2{x, 0}, text);
        button = tap->gameObject()->GetComponent<engine::Image>();
        label = tap->gameObject()->GetComponentInChildren<engine::Text>();
        tap->onClick.AddPersistentListener<ToggleSwitch>(
            toggle, [](ToggleSwitch& t) { t.OnSwitchToggle(); });
    };
    side("GameTokenButton", "GAME TOKENS", -130, toggle->GameTokenBtn, toggle->gameTokens,
         toggle->GameTokenBG);
    side("SweepTokenButton", "SWEEP TOKENS", 130, toggle->SweepTokenBtn, toggle->sweepTokens,
         toggle->SweepTokenBG);
    auto* knob = Picture("Knob", root, "switch_knob", {60, 60}, {120, 0});
    knob->raycastTarget = false;
    toggle->switchBtn = knob->gameObject();
}

GameObject* ProfileCanvas() {
    GameObject* root = ScreenCanvas("UI_PlayerProfileCanvas", 300);
    auto* panel = UI("Panel", root, {1600, 900});
    panel->AddComponent<engine::Image>()->sprite = "profile_panel";
    panel->SetActive(false);  // shown once the first profile answer has arrived
    auto* manager = root->AddComponent<PlayerProfileManager>();
    manager->camRef = root->GetComponent<engine::Canvas>();
    manager->canvasScaler = root->GetComponent<engine::CanvasScaler>();

    auto* profileTab = UI("ProfileTab", panel, {1500, 700}, {0, -60});
    manager->playerProfileTab = profileTab;
    manager->proPicImg.push_back(Picture("Photo", profileTab, "", {200, 200}, {-600, 200}));
    auto text = [](const char* name, GameObject* parent, float y) {
        return Label(name, parent, "", 34, {900, 50}, {100, y});
    };
    manager->txt_PlayerName = text("PlayerName", profileTab, 280);
    manager->txt_Displayname = text("DisplayName", profileTab, 220);
    manager->txt_PlayerId = text("PlayerId", profileTab, 160);
    manager->txt_CountryName = text("Country", profileTab, 100);
    manager->txt_StateName = text("State", profileTab, 40);
    manager->txt_Email = text("Email", profileTab, -20);
    manager->txt_phoneNumber = text("Phone", profileTab, -80);
    manager->verifyEmailBtn =
        MakeButton("VerifyEmailButton", profileTab, "btn_verify", {160, 50}, {640, -20}, "VERIFY")
            ->gameObject();
    manager->emailVerified =
        Picture("EmailVerified", profileTab, "verified_mark", {50, 50}, {640, -20})->gameObject();
    manager->emailVerified->SetActive(false);
    manager->verifyPhNoBtn =
        MakeButton("VerifyPhoneButton", profileTab, "btn_verify", {160, 50}, {640, -80}, "VERIFY")
            ->gameObject();
    manager->verifyPhNoBtn->SetActive(false);
    manager->phoneVerified =
        Picture("PhoneVerified", profileTab, "verified_mark", {50, 50}, {640, -80})->gameObject();
    manager->phoneVerified->SetActive(false);
    auto* sweepDetails = UI("SweepDetails", profileTab, {1500, 200}, {0, -250});
    manager->playerDetailsSweep = sweepDetails;
    manager->SkrillId = UI("SkrillId", sweepDetails, {700, 50}, {-380, 40});
    manager->txt_skrillid = text("Value", manager->SkrillId.get(), 0);
    manager->CashAppId = UI("CashAppId", sweepDetails, {700, 50}, {380, 40});
    manager->txt_cashAppId = text("Value", manager->CashAppId.get(), 0);
    manager->SweepGameTokens = UI("SweepTokens", profileTab, {500, 60}, {-380, -180});
    manager->txt_SweepsToken = text("Value", manager->SweepGameTokens.get(), 0);
    manager->GameTokens = UI("GameTokens", profileTab, {500, 60}, {380, -180});
    manager->txt_GameToken = text("Value", manager->GameTokens.get(), 0);

    AddCurrencySwitch(profileTab);

    auto* statsTab = UI("StatisticsTab", panel, {1500, 700}, {0, -60});
    statsTab->SetActive(false);
    manager->statesticsTab = statsTab;
    manager->txt_StatisticsPlayerName = text("PlayerName", statsTab, 280);
    manager->txt_StatisticsDisplayname = text("DisplayName", statsTab, 220);
    manager->txt_StatisticsCountryName = text("Country", statsTab, 160);
    manager->txt_StatisticsState = text("State", statsTab, 100);
    auto* sweepStats = UI("SweepStats", statsTab, {700, 300}, {-380, -120});
    manager->sweepTokensValue = sweepStats;
    manager->txt_SweepWinningTokens = text("Winning", sweepStats, 80);
    manager->txt_SweepAccumulatedTokens = text("Accumulated", sweepStats, 0);
    manager->txt_SweepCurrentTokens = text("Current", sweepStats, -80);
    auto* gameStats = UI("GameStats", statsTab, {700, 300}, {380, -120});
    manager->gameTokensValue = gameStats;
    manager->txt_GameWinningTokens = text("Winning", gameStats, 80);
    manager->txt_GameSweepAccumulatedTokens = text("Accumulated", gameStats, 0);
    manager->txt_GameSweepCurrentTokens = text("Current", gameStats, -80);

    MakeButton("ProfileTabButton", panel, "tab", {300, 80}, {-200, 400}, "PROFILE")
        ->onClick.AddPersistentListener<PlayerProfileManager>(manager, [](PlayerProfileManager& m) {
            m.OnTabMenuClick();
            m.OnPlayerProfileTab();
        });
    MakeButton("StatisticsTabButton", panel, "tab", {300, 80}, {200, 400}, "STATISTICS")
        ->onClick.AddPersistentListener<PlayerProfileManager>(manager, [](PlayerProfileManager& m) {
            m.OnTabMenuClick();
            m.OnStatisticsClick();
            if (m.playerProfileTab) m.playerProfileTab->SetActive(false);
            if (m.statesticsTab) m.statesticsTab->SetActive(true);
        });
    MakeButton("CloseButton", panel, "btn_close", {90, 90}, {740, 400})
        ->onClick.AddPersistentListener<PlayerProfileManager>(
            manager, [](PlayerProfileManager& m) { m.OnCurrentScreenDestroy(); });
    AddAccountPanels(panel, manager);
    return root;
}

// ---- the scene ----

// One of the two currency buttons: its fade group, its highlight (whose first child gets the
// press effect) and its balance.
struct CurrencyButton {
    GameObject* root;
    engine::CanvasGroup* group;
    GameObject* shimmer;
    engine::Text* amount;
};

CurrencyButton MakeCurrencyButton(const char* name, GameObject* header, const char* sprite,
                                  float x) {
    CurrencyButton b;
    auto* button = MakeButton(name, header, sprite, {360, 100}, {x, 0});
    b.root = button->gameObject();
    b.group = b.root->AddComponent<engine::CanvasGroup>();
    b.shimmer = UI("Shimmer", b.root, {360, 100});
    Picture("Icon", b.shimmer, "shimmer", {360, 100})->gameObject()->AddComponent<engine::Button>();
    b.shimmer->AddComponent<ShimmerUIScript>();
    b.amount = Label("Amount", b.root, "0.00", 40, {300, 80}, {30, 0});
    return b;
}

void BuildHeader(GameObject* canvas, LobbyManager* lobby, ViewLobbyCanvas* view) {
    auto* header = UI("Header", canvas, {0, 140});
    auto* rt = header->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    header->AddComponent<engine::Image>()->sprite = "header_bar";
    header->GetComponent<engine::Image>()->raycastTarget = false;

    auto* profile = MakeButton("ProfileButton", header, "profile_frame", {120, 120}, {-860, -70});
    profile->onClick.AddPersistentListener<ViewLobbyCanvas>(
        view, [profile = engine::Ref<engine::Button>(profile)](ViewLobbyCanvas& v) {
            v.OnProfileClick(profile.get());
        });
    lobby->headerProPic = Picture("Photo", profile->gameObject(), "", {110, 110});
    lobby->playerName = Label("PlayerName", header, "", 36, {500, 60}, {-520, -70});

    CurrencyButton game = MakeCurrencyButton("GameTokens", header, "btn_game_token", 80);
    game.root->rectTransform()->anchoredPosition = {80, -70};
    game.root->GetComponent<engine::Button>()->onClick.AddPersistentListener<LobbyManager>(
        lobby, [](LobbyManager& l) { l.OnGameTokenButtonClick(); });
    CurrencyButton sweep = MakeCurrencyButton("SweepTokens", header, "btn_sweep_token", 480);
    sweep.root->rectTransform()->anchoredPosition = {480, -70};
    sweep.root->GetComponent<engine::Button>()->onClick.AddPersistentListener<LobbyManager>(
        lobby, [](LobbyManager& l) { l.OnSweepTokenButtonClick(); });
    // Game tokens are the currency until the player picks one.
    sweep.group->alpha = 0.5f;
    sweep.shimmer->SetActive(false);
    lobby->gameTokenCG = game.group;
    lobby->sweepTokenCG = sweep.group;
    lobby->gameShimmer = game.shimmer;
    lobby->sweepShimmer = sweep.shimmer;
    lobby->gameToken = game.amount;
    lobby->sweepsToken = sweep.amount;
    view->headerSweepTokens = sweep.root;

    auto* badge = UI("ChatBadge", header, {60, 60}, {860, -40});
    badge->AddComponent<engine::Image>()->sprite = "badge";
    badge->GetComponent<engine::Image>()->raycastTarget = false;
    badge->transform()->localScale = {0, 0, 0};
    badge->SetActive(false);
    lobby->uReadChatCountParent = badge;
    lobby->txt_TotalURChatCount = Label("Count", badge, "0", 30, {60, 60});

    auto* toast = UI("Notification", canvas, {900, 110}, {0, 100});
    toast->rectTransform()->anchorMin = toast->rectTransform()->anchorMax = {0.5f, 1};
    toast->AddComponent<engine::Image>()->sprite = "toast";
    toast->GetComponent<engine::Image>()->raycastTarget = false;
    toast->SetActive(false);
    lobby->notificationObj = toast;
    lobby->notificationDesc = Label("Message", toast, "", 36, {860, 90});
}

TileInfoPanel* BuildInfoPanel(GameObject* canvas) {
    auto* root = Stretch(UI("TileInfoPanel", canvas, {0, 0}));
    auto* panel = root->AddComponent<TileInfoPanel>();
    panel->transculateImage =
        Stretch(Picture("Backdrop", root, "", {0, 0}, {0, 0}, true)->gameObject())
            ->GetComponent<engine::Image>();
    panel->transculateImage->color = {0, 0, 0, 0};
    auto* box = UI("Panel", root, {1000, 600});
    box->AddComponent<engine::Image>()->sprite = "info_panel";
    box->transform()->localScale = {0, 0, 0};
    panel->panel = box;
    panel->infoText = Label("Text", box, "", 34, {900, 420}, {0, 40});
    MakeButton("CloseButton", box, "btn_close", {90, 90}, {450, 250})
        ->onClick.AddPersistentListener<TileInfoPanel>(panel, [](TileInfoPanel& p) { p.Close(); });
    root->SetActive(false);
    return panel;
}

void Build(engine::Scene&) {
    GameObject* canvas = ScreenCanvas("LobbyCanvas", 0);
    Stretch(Picture("Background", canvas, "lobby_background", {0, 0})->gameObject());
    auto* view = canvas->AddComponent<ViewLobbyCanvas>();
    auto* lobby = canvas->AddComponent<LobbyManager>();

    auto* viewport = UI("Viewport", canvas, {0, 700}, {0, -80});
    viewport->rectTransform()->anchorMin = {0, 0.5f};
    viewport->rectTransform()->anchorMax = {1, 0.5f};
    auto* strip = UI("Strip", viewport, {1550, 700}, {960, 0});
    strip->rectTransform()->anchorMin = strip->rectTransform()->anchorMax = {0, 0.5f};
    Row(strip, 40);
    strip->AddComponent<engine::ToggleGroup>()->allowSwitchOff = true;

    BuildHeader(canvas, lobby, view);

    auto* clickDisable = UI("ClickDisable", canvas, {0, 700}, {0, -80});
    clickDisable->rectTransform()->anchorMin = {0, 0.5f};
    clickDisable->rectTransform()->anchorMax = {1, 0.5f};
    clickDisable->AddComponent<engine::Image>()->color.a = 0;
    clickDisable->SetActive(false);

    TileInfoPanel* infoPanel = BuildInfoPanel(canvas);

    auto* rotate = Stretch(UI("ChangeOrientationPanel", canvas, {0, 0}));
    rotate->AddComponent<engine::Image>()->color = {0, 0, 0, 0.9f};
    rotate->AddComponent<engine::CanvasGroup>()->alpha = 0;
    auto* device = Picture("Device", rotate, "rotate_device", {300, 300});
    device->transform()->localEulerAngles = {0, 0, 90};
    Label("Message", rotate, "Please rotate your device", 40, {900, 80}, {0, -260});
    rotate->SetActive(false);

    GameObject* popupCanvas = ScreenCanvas("CurrencyPopupCanvas", 100);
    auto* popup = popupCanvas->AddComponent<CurrencyPlaySelectionPopup>();
    auto* preventHit =
        Stretch(Picture("PreventHit", popupCanvas, "", {0, 0}, {0, 0}, true)->gameObject());
    preventHit->GetComponent<engine::Image>()->color.a = 0;
    preventHit->SetActive(false);
    popup->preventHit = preventHit;
    auto* box = UI("Popup", popupCanvas, {1100, 600});
    box->AddComponent<engine::Image>()->sprite = "currency_popup";
    box->SetActive(false);
    popup->mainContainer = box;
    Label("Title", box, "PLAY WITH", 48, {900, 80}, {0, 200});
    MakeButton("GameTokenButton", box, "btn_game_token", {400, 160}, {-230, -40}, "GAME TOKENS")
        ->onClick.AddPersistentListener<CurrencyPlaySelectionPopup>(
            popup, [](CurrencyPlaySelectionPopup& p) { p.OnGameTokenPlayButtonClicked(); });
    MakeButton("SweepTokenButton", box, "btn_sweep_token", {400, 160}, {230, -40}, "SWEEP TOKENS")
        ->onClick.AddPersistentListener<CurrencyPlaySelectionPopup>(
            popup, [](CurrencyPlaySelectionPopup& p) { p.OnSweepTokenPlayButtonClicked(); });

    auto* managers = GameObject::Create("TileManager");
    auto* tiles = managers->AddComponent<TileManager>();
    tiles->tileInfoPanel = infoPanel;
    tiles->changeOrientationPanel = rotate;
    tiles->changeOrientationImage = device->gameObject();
    tiles->tileTemplate = engine::Resources::Load(kGameTileTemplate);
    tiles->tileData.tileInfoData = {
        {"HRNS", "Horns of Plenty<br>Five reels, wins left to right, with a jackpot."},
        {"KNOA", "Keno Aloha<br>Pick your spots and watch the draw."},
    };
    auto* categories = managers->AddComponent<TileManagerUpdate>();
    categories->mainTiles = {"category_slot", "category_keno", "category_fish"};
    categories->buttonSprite = {"arrow_slot", "arrow_keno", "arrow_fish"};
    categories->categoryTemplate = engine::Resources::Load(kCategoryTemplate);
    categories->gameTileTemplate = engine::Resources::Load(kGameTileTemplate);
    categories->parentTrans = strip;
    categories->clickDisable = clickDisable;
}

}  // namespace

void RegisterLobbyScene() {
    engine::Resources::Register(kCategoryTemplate, CategoryTile);
    engine::Resources::Register(kGameTileTemplate, GameTile);
    engine::Resources::Register(kProfileCanvas, ProfileCanvas);
    engine::SceneManager::Register("LobbyScene", Build);
}

}  // namespace client
