/*
 * Builds the lobby scene in code. RegisterLobbyScene registers the tile and profile templates and
 * the scene's builder under their names; when the scene is loaded, Build makes the canvases, hangs
 * the controllers on them and lets helper functions create the controls. The helpers store
 * references to those controls in the controllers' fields and bind the taps to their methods, so
 * the controllers must exist before the helpers run. Some parts find each other by object name or
 * by child position, which makes names and the order of creation part of the contract.
 */
#include "client/lobby/LobbyScene.h"

#include "client/account/CheckKycStatusView.h"
#include "client/chat/ChatScene.h"
#include "client/core/AnimationManager.h"
#include "client/core/SceneBuilding.h"
#include "client/core/Shimmer.h"
#include "client/lobby/AccountPanels.h"
#include "client/lobby/CurrencyPlaySelectionPopup.h"
#include "client/lobby/LobbyJackpotsManager.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/PlayerProfileManager.h"
#include "client/lobby/PreloadAddressables.h"
#include "client/lobby/QuitGameControl.h"
#include "client/lobby/SocialMediaHandler.h"
#include "client/lobby/TileInfoPanel.h"
#include "client/lobby/TileManager.h"
#include "client/lobby/TileManagerUpdate.h"
#include "client/lobby/ToggleSwitch.h"
#include "client/lobby/TutorialManager.h"
#include "client/lobby/ViewChooseSweepTokenSuggestionNotification.h"
#include "client/lobby/ViewLobbyCanvas.h"
#include "client/wallet/ActivityView.h"
#include "client/wallet/LobbyJackpotViews.h"
#include "client/wallet/LobbyRewards.h"
#include "client/wallet/LobbyServicesScreens.h"
#include "client/wallet/WithdrawSettingDetailsView.h"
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

// Registration and loading share these keys, so a template is found only under the exact text it
// was registered with.
constexpr const char* kCategoryTemplate = "Lobby/CategoryTile";
constexpr const char* kGameTileTemplate = "Lobby/GameTile";
constexpr const char* kProfileCanvas = "CommonScreens/UI_PlayerProfileCanvas";
constexpr const char* kProfileCanvasPortrait = "CommonScreens/UI_PlayerProfileCanvas_Portrait";

// Anchored and pivoted at the middle of the parent's left edge.
GameObject* LeftAligned(GameObject* go) {
    auto* rt = go->rectTransform();
    // With the pivot on the left edge as well, an object made wider grows to the right and its
    // left edge stays put. A category tile relies on this when its parts have different widths.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0.5f};
    return go;
}

engine::Image* Picture(const char* name, GameObject* parent, const char* sprite, Vec2 size,
                       Vec2 pos = {0, 0}, bool raycast = false) {
    // Raycasts are off unless asked for, so art laid over a button does not take the button's
    // taps. The backdrops and blockers that must catch taps pass true.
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
    // A caption lies on top of its button, so it has to let the tap through to the image below.
    label->raycastTarget = false;
    return label;
}

engine::Button* MakeButton(const char* name, GameObject* parent, const char* sprite, Vec2 size,
                           Vec2 pos, const std::string& text = {}) {
    auto* go = UI(name, parent, size, pos);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    auto* button = go->AddComponent<engine::Button>();
    // The image is both the button's look and its tap area. The caption child is made only for a
    // non-empty text, and callers that fetch a Text from the button's children depend on having
    // passed one.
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
    // Without forced expansion, spare room is not shared out among the children. Three children
    // 300 wide with a spacing of 20 take 3 * 300 + 2 * 20 = 940, and the fitter sets the row to
    // that width plus its padding.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    go->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    return row;
}

// ---- templates ----

GameObject* CategoryTile() {
    auto* root = UI("CategoryTile", nullptr, TileManagerUpdate::kClosedSize);
    // The template is handed out inactive, so a tile has to be switched on before it shows.
    root->SetActive(false);
    LeftAligned(Picture("Animation", root, "", TileManagerUpdate::kClosedSize)->gameObject());
    auto* buttons = LeftAligned(UI("ButtonContainer", root, {490, 120}, {0, -290}));
    Picture("Button", buttons, "", {100, 100}, {380, 0});
    auto* toggleObject = LeftAligned(UI("Toggle", root, TileManagerUpdate::kClosedSize));
    auto* area = toggleObject->AddComponent<engine::Image>();
    // An alpha of 0 hides the image but keeps it as the toggle's tap area. It covers the closed
    // size, so a tap anywhere on the closed tile reaches the toggle.
    area->color.a = 0;
    toggleObject->AddComponent<engine::Toggle>()->targetGraphic = area;
    auto* container = LeftAligned(UI("TileContiner", root, {490, 700}));
    // The category's art keeps the first 490 px; the games line up after it.
    Row(container, 20)->padding = {510, 20, 0, 0};
    // The group lets all the games in the container be faded together through one alpha.
    container->AddComponent<engine::CanvasGroup>();
    return root;
}

GameObject* GameTile() {
    // The parts are added from back to front: the art, the click area, the loading ring, then the
    // buttons and the banner. A part moved further down would cover the ones before it.
    auto* root = UI("GameTile", nullptr, {300, 420});
    root->SetActive(false);
    auto* picture = Picture("Picture", root, "", {300, 420});
    // Only the Image component is off; the object itself stays active, so enabling the component
    // is enough to show the picture.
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
    // The bar, the edge and the percentage are all children of this base, so switching the base
    // hides or shows the whole ring at once.
    preload->loadingBase->gameObject()->SetActive(false);
    preload->loadingBar =
        Picture("LoadingBar", preload->loadingBase->gameObject(), "ring_fill", {160, 160});
    preload->loadingBar->type = engine::Image::Type::Filled;
    preload->loadingBar->fillMethod = engine::Image::FillMethod::Radial360;
    // A radial fill draws the share of the circle given by the amount: 0 draws nothing, 0.25 a
    // quarter and 1 the full ring.
    preload->loadingBar->SetFillAmount(0);
    preload->edgeRectParent =
        Picture("Edge", preload->loadingBase->gameObject(), "ring_edge", {160, 160});
    preload->progressText =
        Label("ProgressText", preload->loadingBase->gameObject(), "00%", 36, {160, 60});
    preload->sizeTxt = Label("SizeText", root, "", 28, {280, 40}, {0, -180});
    auto* play = MakeButton("Play", root, "btn_play", {200, 200}, {0, 0});
    // Play and download share one place and size at the middle of the tile. Play starts hidden, so
    // the two do not overlap at first.
    play->gameObject()->SetActive(false);
    // The handler receives its target as an argument and captures no part of the tile. New
    // handlers in the template should keep this form, so that they work on the object the event
    // hands them.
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
    // The event's bool is ignored here: CompletedDownload runs whichever value it carries.
    preload->CompletionEvent.AddPersistentListener<PreloadAddressables>(
        preload, [](PreloadAddressables& p, bool) { p.CompletedDownload(); });
    return root;
}

// The switch between the profile's game-token and sweep-token figures; the knob starts on
// the sweep-token side.
void AddCurrencySwitch(GameObject* parent) {
    auto* root = UI("CurrencySwitch", parent, {520, 80}, {0, -320});
    auto* toggle = root->AddComponent<ToggleSwitch>();
    // Builds one half of the switch and fills three fields of the ToggleSwitch through the
    // reference parameters. Each half is 240 wide and centred 130 from the middle, so they cover
    // -250 to -10 and 10 to 250, which leaves a gap of 20 and fits the 520 of the root.
    auto side = [&](const char* name, const char* text, float x, engine::Ref<engine::Image>& button,
                    engine::Ref<engine::Text>& label, engine::Ref<GameObject>& background) {
        // Made before the button so that the highlight lies behind it.
        background =
            Picture((std::string(name) + "BG").c_str(), root, "switch_highlight", {240, 70}, {x, 0})
                ->gameObject();
        background->SetActive(false);
        auto* tap = MakeButton(name, root, "switch_side", Vec2{240, 70}, Vec2{x, 0}, text);
        button = tap->gameObject()->GetComponent<engine::Image>();
        label = tap->gameObject()->GetComponentInChildren<engine::Text>();
        // Both halves run the same call, which is not told which half was tapped: a tap on either
        // one toggles.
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

// The landscape canvas, or the portrait one the portrait games' headers open.
GameObject* ProfileCanvas(bool portrait) {
    GameObject* root =
        ScreenCanvas(portrait ? "UI_PlayerProfileCanvas_Portrait" : "UI_PlayerProfileCanvas", 300);
    if (portrait) {
        // The portrait canvas is designed at 1080 by 1920 and a match of 0 scales by width alone.
        // A screen 540 wide gives a scale of 0.5, whatever its height, and the 1000 wide panel
        // keeps 40 units free on each side.
        root->rectTransform()->sizeDelta = {1080, 1920};
        auto* scaler = root->GetComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 0;
    }
    auto* panel = UI("Panel", root, portrait ? Vec2{1000, 1600} : Vec2{1600, 900});
    panel->AddComponent<engine::Image>()->sprite = "profile_panel";
    panel->SetActive(false);  // shown once the first profile answer has arrived
    // The manager sits on the root and not on the panel, so it stays active while the panel is
    // hidden and can show the panel later.
    auto* manager = root->AddComponent<PlayerProfileManager>();
    manager->camRef = root->GetComponent<engine::Canvas>();
    manager->canvasScaler = root->GetComponent<engine::CanvasScaler>();

    auto* profileTab = UI("ProfileTab", panel, {1500, 700}, {0, -60});
    manager->playerProfileTab = profileTab;
    manager->proPicImg.push_back(Picture("Photo", profileTab, "", {200, 200}, {-600, 200}));
    // Rows share their width and x and differ only in y. On the tab they step down by 60, from 280
    // to -80; inside a small container such as SkrillId, y 0 puts the text level with its middle.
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
    // The mark and the verify button share one place, so no more than one of them should show. The
    // email row starts with its button; the phone row starts with both hidden.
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
    // These rows sit under SweepDetails, so hiding playerDetailsSweep hides both payment ids with
    // it. The two token rows below hang on the tab itself and are switched one by one.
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
    // The profile tab is the one open at first. Both tabs fill the same rectangle, so the hidden
    // one must stay off until the other is closed.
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
    // Comes after both tabs exist, because it is handed the two of them as parents.
    AddStatisticsServices(root, profileTab, statsTab);

    MakeButton("ProfileTabButton", panel, "tab", {300, 80}, {-200, 400}, "PROFILE")
        ->onClick.AddPersistentListener<PlayerProfileManager>(manager, [](PlayerProfileManager& m) {
            m.OnTabMenuClick();
            m.OnPlayerProfileTab();
        });
    MakeButton("StatisticsTabButton", panel, "tab", {300, 80}, {200, 400}, "STATISTICS")
        ->onClick.AddPersistentListener<PlayerProfileManager>(manager, [](PlayerProfileManager& m) {
            m.OnTabMenuClick();
            m.OnStatisticsClick();
            // This listener switches the tabs itself, after the manager's calls. The checks allow
            // for a tab that no longer exists.
            if (m.playerProfileTab) m.playerProfileTab->SetActive(false);
            if (m.statesticsTab) m.statesticsTab->SetActive(true);
        });
    MakeButton("CloseButton", panel, "btn_close", {90, 90}, {740, 400})
        ->onClick.AddPersistentListener<PlayerProfileManager>(
            manager, [](PlayerProfileManager& m) { m.OnCurrentScreenDestroy(); });
    // Runs last, when the manager's own fields are filled and the tabs are in place, so what it
    // adds to the panel comes after them.
    AddAccountPanels(panel, manager);
    return root;
}

// ---- the scene ----

// One of the two currency buttons: its fade group, its highlight (whose first child gets the
// press effect) and its balance.
struct CurrencyButton {
    // The struct owns nothing: it only carries the pointers from MakeCurrencyButton to
    // BuildHeader, which copies them into the lobby's fields.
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
    // LobbyManager::Press takes child 0 of the highlight and asks it for a Button, so the icon
    // needs this component and must stay the first child. Its image takes no raycasts, so real
    // taps still go to the outer button.
    Picture("Icon", b.shimmer, "shimmer", {360, 100})->gameObject()->AddComponent<engine::Button>();
    b.shimmer->AddComponent<ShimmerUIScript>();
    b.amount = Label("Amount", b.root, "0.00", 40, {300, 80}, {30, 0});
    return b;
}

void BuildHeader(GameObject* canvas, LobbyManager* lobby, ViewLobbyCanvas* view) {
    auto* header = UI("Header", canvas, {0, 140});
    auto* rt = header->rectTransform();
    // The anchors span the whole top edge, so a width of 0 means "as wide as the canvas". With the
    // pivot at the top, the 140 of height hangs down from that edge.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    header->AddComponent<engine::Image>()->sprite = "header_bar";
    header->GetComponent<engine::Image>()->raycastTarget = false;

    auto* profile = MakeButton("ProfileButton", header, "profile_frame", {120, 120}, {-860, -70});
    // The listener needs the button as well as the view, so it captures it in a Ref and not as a
    // bare pointer. The other header and footer handlers that pass their button on do the same.
    profile->onClick.AddPersistentListener<ViewLobbyCanvas>(
        view, [profile = engine::Ref<engine::Button>(profile)](ViewLobbyCanvas& v) {
            v.OnProfileClick(profile.get());
        });
    lobby->headerProPic = Picture("Photo", profile->gameObject(), "", {110, 110});
    lobby->playerName = Label("PlayerName", header, "", 36, {500, 60}, {-520, -70});

    // BuildTutorial looks for "GameTokens", "SweepTokens" and "SettingsButton" by name under the
    // header. With one of them renamed, its coach mark would lose its target.
    CurrencyButton game = MakeCurrencyButton("GameTokens", header, "btn_game_token", 80);
    // Replaces the y of 0 that MakeCurrencyButton gave; -70 puts the button level with the others
    // in the header.
    game.root->rectTransform()->anchoredPosition = {80, -70};
    game.root->GetComponent<engine::Button>()->onClick.AddPersistentListener<LobbyManager>(
        lobby, [](LobbyManager& l) { l.OnGameTokenButtonClick(); });
    CurrencyButton sweep = MakeCurrencyButton("SweepTokens", header, "btn_sweep_token", 480);
    sweep.root->rectTransform()->anchoredPosition = {480, -70};
    sweep.root->GetComponent<engine::Button>()->onClick.AddPersistentListener<LobbyManager>(
        lobby, [](LobbyManager& l) { l.OnSweepTokenButtonClick(); });
    // Game tokens are the currency until the player picks one.
    sweep.group->alpha = 0.5f;
    // Together with the alpha of 0.5 this is the same state that SetVisibilityOfToken(1) sets, so
    // a player without a stored choice sees a correct highlight without that call.
    sweep.shimmer->SetActive(false);
    lobby->gameTokenCG = game.group;
    lobby->sweepTokenCG = sweep.group;
    lobby->gameShimmer = game.shimmer;
    lobby->sweepShimmer = sweep.shimmer;
    lobby->gameToken = game.amount;
    lobby->sweepsToken = sweep.amount;
    view->headerSweepTokens = sweep.root;

    auto* settings = MakeButton("SettingsButton", header, "btn_settings", {100, 100}, {880, -70});
    settings->onClick.AddPersistentListener<ViewLobbyCanvas>(
        view, [b = engine::Ref<engine::Button>(settings)](ViewLobbyCanvas& v) {
            v.OnSettingClick(b.get());
        });
    auto* shop = MakeButton("ShopButton", header, "btn_shop", {100, 100}, {760, -70});
    shop->onClick.AddPersistentListener<ViewLobbyCanvas>(
        view, [b = engine::Ref<engine::Button>(shop)](ViewLobbyCanvas& v) {
            v.OnShopIconClick(b.get());
        });
    view->shopIcon = shop->gameObject();
    // The redeem control's view asks for the withdrawable amount first.
    auto* redeem = MakeButton("RedeemButton", header, "btn_redeem", {100, 100}, {640, -70});
    view->redeemIcon = redeem->gameObject();
    // The social fan's button stays hidden until the setting names a link.
    auto* social = MakeButton("SocialButton", header, "btn_social", {100, 100}, {-720, -70});
    social->gameObject()->SetActive(false);
    auto* fan = UI("SocialFan", header, {10, 10}, {-720, -70});
    fan->transform()->localEulerAngles = {0, 0, -180};
    // The handler sits on the fan and the button that opens it lies outside, in the header, so
    // hiding the fan does not take the button away.
    auto* handler = fan->AddComponent<SocialMediaHandler>();
    auto* place = fan->AddComponent<RadialObjectPlace>();
    place->radius = 180;
    handler->btnSocialSharing = social;
    handler->uiOptionsParent = fan;
    social->onClick.AddPersistentListener<SocialMediaHandler>(
        handler, [](SocialMediaHandler& h) { h.On_BtnShowSocialClicked(); });
    // Makes a hidden link button at the middle of the fan. No position is given here and no tap is
    // bound; the caller only stores the object in the handler's field.
    auto link = [&](const char* name, const char* sprite) {
        auto* button = MakeButton(name, fan, sprite, {90, 90}, {0, 0});
        button->gameObject()->SetActive(false);
        return button->gameObject();
    };
    handler->btnFbMessenger = link("FacebookButton", "btn_facebook");
    handler->btnInstagram = link("InstagramButton", "btn_instagram");
    handler->btnWhatsApp = link("WhatsAppButton", "btn_whatsapp");
    handler->btnTwitter = link("TwitterButton", "btn_twitter");

    // Beside the live chat's button.
    auto* badge = UI("ChatBadge", header, {60, 60}, {-150, -40});
    badge->AddComponent<engine::Image>()->sprite = "badge";
    badge->GetComponent<engine::Image>()->raycastTarget = false;
    // The badge starts both inactive and at scale 0, so showing it takes two things: switching it
    // on and bringing the scale up.
    badge->transform()->localScale = {0, 0, 0};
    badge->SetActive(false);
    lobby->uReadChatCountParent = badge;
    lobby->txt_TotalURChatCount = Label("Count", badge, "0", 30, {60, 60});

    // Its y is measured from the top edge of the canvas, as the anchors set below make it. 100 is
    // above the edge, where LobbyManager's toast routine starts; -115 brings it into view, and 300
    // takes it out again.
    auto* toast = UI("Notification", canvas, {900, 110}, {0, 100});
    toast->rectTransform()->anchorMin = toast->rectTransform()->anchorMax = {0.5f, 1};
    toast->AddComponent<engine::Image>()->sprite = "toast";
    toast->GetComponent<engine::Image>()->raycastTarget = false;
    toast->SetActive(false);
    lobby->notificationObj = toast;
    // The text is a child of the toast, so LobbyManager can set it while the toast is still hidden
    // and it appears with the rest.
    lobby->notificationDesc = Label("Message", toast, "", 36, {860, 90});
}

TileInfoPanel* BuildInfoPanel(GameObject* canvas) {
    auto* root = Stretch(UI("TileInfoPanel", canvas, {0, 0}));
    auto* panel = root->AddComponent<TileInfoPanel>();
    // The backdrop fills the canvas and takes raycasts, so the tiles behind cannot be tapped while
    // the panel is open, even at an alpha of 0.
    panel->transculateImage =
        Stretch(Picture("Backdrop", root, "", {0, 0}, {0, 0}, true)->gameObject())
            ->GetComponent<engine::Image>();
    panel->transculateImage->color = {0, 0, 0, 0};
    auto* box = UI("Panel", root, {1000, 600});
    box->AddComponent<engine::Image>()->sprite = "info_panel";
    // Starting at scale 0 on a clear backdrop, the panel stays out of sight after its root is
    // switched on, until the box is scaled up.
    box->transform()->localScale = {0, 0, 0};
    panel->panel = box;
    panel->infoText = Label("Text", box, "", 34, {900, 420}, {0, 40});
    MakeButton("CloseButton", box, "btn_close", {90, 90}, {450, 250})
        ->onClick.AddPersistentListener<TileInfoPanel>(panel, [](TileInfoPanel& p) { p.Close(); });
    // Switched off after everything is wired. The returned pointer stays good, and Build hands it
    // to the TileManager.
    root->SetActive(false);
    return panel;
}

void BuildFooter(GameObject* canvas, ViewLobbyCanvas* view) {
    auto* footer = UI("Footer", canvas, {0, 140});
    auto* rt = footer->rectTransform();
    // The mirror of the header: the anchors span the bottom edge and the pivot is at the bottom,
    // so the bar stands 140 high on that edge and the buttons' y of 70 is its middle.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    auto* image = footer->AddComponent<engine::Image>();
    image->sprite = "footer_bar";
    image->raycastTarget = false;
    auto* daily = MakeButton("DailyBonusButton", footer, "btn_daily_bonus", {160, 120}, {-600, 70});
    // The view's parameter has no name because the call is static. The view is still the
    // listener's target, as for the other buttons.
    daily->onClick.AddPersistentListener<ViewLobbyCanvas>(
        view, [](ViewLobbyCanvas&) { ViewLobbyCanvas::HideSweepTokenSuggestionNotification(); });
    view->dailyBonusSweep = daily->gameObject();
    auto* offer =
        MakeButton("SpecialOfferButton", footer, "btn_special_offer", {160, 120}, {-200, 70});
    offer->onClick.AddPersistentListener<ViewLobbyCanvas>(
        view, [b = engine::Ref<engine::Button>(offer)](ViewLobbyCanvas& v) {
            v.OnSpecialOfferClick(b.get());
        });
    view->specialOfferIcon = offer->gameObject();
    auto* invite = MakeButton("InviteButton", footer, "btn_invite", {160, 120}, {200, 70});
    invite->onClick.AddPersistentListener<ViewLobbyCanvas>(
        view, [b = engine::Ref<engine::Button>(invite)](ViewLobbyCanvas& v) {
            v.OnInvitationBtnClick(b.get());
        });
    auto* bonus = MakeButton("BonusButton", footer, "btn_bonus", {160, 120}, {600, 70});
    // Uses only static calls, so the view is again just the target; the captured button is the one
    // that gets the press effect.
    bonus->onClick.AddPersistentListener<ViewLobbyCanvas>(
        view, [b = engine::Ref<engine::Button>(bonus)](ViewLobbyCanvas&) {
            AnimationManager::ButtonPressed(b.get());
            ViewLobbyCanvas::HideSweepTokenSuggestionNotification();
        });
    view->btnBonus = bonus->gameObject();
}

// The jackpot strip under the header: a still row when the panels fit, a scrolling one
// when they do not, and the panel template both copy.
void BuildJackpotStrip(GameObject* canvas) {
    // The strip is 1000 wide and a panel 300, with 20 between them: three panels take 940 and fit,
    // four take 1260 and do not.
    auto* strip = UI("JackpotStrip", canvas, {1000, 110}, {0, 320});
    auto* manager = strip->AddComponent<LobbyJackpotsManager>();
    manager->spritePanelList = {"jackpot_panel_red", "jackpot_panel_blue", "jackpot_panel_green"};
    auto* bg = Stretch(Picture("Background", strip, "jackpot_strip_bg", {0, 0})->gameObject());
    manager->blackBGPanel = bg;
    auto* still = UI("StillRow", strip, {1000, 110});
    // Built by hand and not with Row, because this row must keep its 1000 width and centre its
    // panels. Row would add a fitter and align them to the left.
    auto* row = still->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    manager->transformJackpotContainerStatic = still->rectTransform();
    manager->horizontalLayoutGroupJackpotContainerStatic = row;
    auto* scroll = UI("ScrollRow", strip, {0, 110});
    Row(scroll, 20);
    // With the pivot at the left, the row grows to the right as panels are added, so its x is the
    // position of its first panel's side.
    scroll->rectTransform()->pivot = {0, 0.5f};
    manager->transformJackpotContainerScrollView = scroll->rectTransform();
    // The panel carries its own component, image and two texts, with the component's fields
    // already set. The manager needs only this one reference to get a complete panel.
    auto* panelObject = UI("PanelTemplate", strip, {300, 100});
    auto* panel = panelObject->AddComponent<LobbyJackpotIndividualPanel>();
    panel->imgPanel = panelObject->AddComponent<engine::Image>();
    panel->txtName = Label("Name", panelObject, "", 28, {280, 40}, {0, 25});
    panel->txtValue = Label("Value", panelObject, "0.00", 34, {280, 50}, {0, -20});
    manager->panelTemplate = panel;
}

// The back key's quit panel; its canvas is off until the key is pressed.
void BuildQuitPanel() {
    GameObject* root = ScreenCanvas("QuitCanvas", 850);
    auto* quit = root->AddComponent<QuitGameControl>();
    quit->canvasRef = root->GetComponent<engine::Canvas>();
    // Only the canvas component is switched off. The object stays active, so the QuitGameControl
    // on it keeps running and can turn the canvas on again.
    quit->canvasRef->SetEnabled(false);
    auto* panel = UI("Panel", root, {900, 500});
    panel->AddComponent<engine::Image>()->sprite = "dialog_panel";
    panel->transform()->localScale = {0, 0, 0};
    // The panel has its own switch besides the canvas, so enabling the canvas alone shows nothing
    // yet.
    panel->SetActive(false);
    quit->gameQuitPanel = panel;
    Label("Message", panel, "Do you want to quit?", 40, {800, 120}, {0, 90});
    MakeButton("QuitButton", panel, "btn_yes", {260, 90}, {-160, -120}, "QUIT")
        ->onClick.AddPersistentListener<QuitGameControl>(
            quit, [](QuitGameControl& q) { q.On_QuickBtnClicked(); });
    MakeButton("CancelButton", panel, "btn_no", {260, 90}, {160, -120}, "CANCEL")
        ->onClick.AddPersistentListener<QuitGameControl>(
            quit, [](QuitGameControl& q) { q.On_QuitCancel(); });
}

void BuildSuggestionToast(GameObject* canvas, LobbyManager* lobby) {
    auto* root = Stretch(UI("SweepTokenSuggestion", canvas, {0, 0}));
    auto* toast = root->AddComponent<ViewChooseSweepTokenSuggestionNotification>();
    auto* panel = UI("Panel", root, {1000, 200}, {0, 330});
    panel->rectTransform()->anchorMin = panel->rectTransform()->anchorMax = {0.5f, 1};
    panel->AddComponent<engine::Image>()->sprite = "suggestion_panel";
    Label("Message", panel, "Play with SWEEP TOKENS for a chance to win more!", 34, {900, 80},
          {0, 40});
    toast->rectTransformObject = panel->rectTransform();
    // The two buttons get no listener here; they are only handed to the component as references.
    toast->btnPositive =
        MakeButton("PositiveButton", panel, "btn_yes", {260, 80}, {-150, -50}, "PLAY NOW");
    toast->btnNegative =
        MakeButton("NegativeButton", panel, "btn_no", {260, 80}, {150, -50}, "LATER");
    // The panel and its root are switched separately. LobbyManager activates the root, which wakes
    // the component on it, and the panel stays hidden until it is switched on itself.
    panel->SetActive(false);
    root->SetActive(false);
    lobby->viewChooseSweepTokenSuggestionNotification = root;
}

// One coach mark; its control comes from the scene or, for the tiles, from the tile builder.
LobbyTutorialData Step(const char* id, const char* text, GameObject* target, Vec2 maskSize,
                       float delay = 0) {
    LobbyTutorialData data;
    data.id = id;
    data.tutorialDescription = text;
    // Without a target tPosRect stays unset, and whoever places the mark must fill it first.
    if (target) data.tPosRect = target->rectTransform();
    data.maskSize = maskSize;
    data.delay = delay;
    // Half the mask's height plus 60 puts the arrow 60 below the mask's lower edge: a mask 100
    // high gives -110, one 200 high gives -160.
    data.arrowOffset = {0, -maskSize.y / 2 - 60, 0};
    data.zRotation = 180;
    data.sBoxOffset = {0, -40, 0};
    return data;
}

void BuildTutorial(GameObject* header, LobbyManager* lobby) {
    // The starter has a canvas of its own, because the tutorial below it is switched off at the
    // end of this function. On the same object the starter would be switched off too.
    GameObject* starterRoot = ScreenCanvas("TutorialCanvas", 800);
    auto* starter = starterRoot->AddComponent<ActivateTutorialInGameplay>();

    GameObject* root = ScreenCanvas("Tutorial", 800);
    root->SetParent(starterRoot);
    auto* tutorial = root->AddComponent<TutorialManager>();
    // The replay shows it again; it lays itself out when the flag says so.
    lobby->tutorialCanvas = root;
    tutorial->tutorialGroup = root->AddComponent<engine::CanvasGroup>();
    // Being active is not enough to show the tutorial: the alpha has to be raised as well, which
    // lets it fade in.
    tutorial->tutorialGroup->alpha = 0;
    starter->tutorial = tutorial;
    // The player taps only the coach mark's buttons while it shows.
    auto* blocker = Stretch(Picture("Blocker", root, "", {0, 0}, {0, 0}, true)->gameObject());
    // Added before the masks, the arrow and the buttons, so it dims and blocks what lies behind
    // without covering Next and Skip.
    blocker->GetComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    tutorial->maskCircleImageRect = Picture("MaskCircle", root, "mask_circle", {200, 200});
    tutorial->maskRoundImageRect = Picture("MaskRound", root, "mask_round", {200, 200});
    // Both mask shapes exist from the start, but only the circle is active, so they do not show on
    // top of each other.
    tutorial->maskRoundImageRect->gameObject()->SetActive(false);
    auto* arrow = Picture("Arrow", root, "tutorial_arrow", {120, 120});
    arrow->type = engine::Image::Type::Filled;
    // An amount of 0 draws nothing, so the arrow stays unseen until the fill is raised, although
    // its object is active.
    arrow->SetFillAmount(0);
    tutorial->arrowImage = arrow;
    tutorial->arrowRect = arrow->rectTransform();
    // As a child of the arrow, the anchor moves and turns with it. No field keeps it, so it can be
    // reached only through the arrow.
    UI("SpeechAnchor", arrow->gameObject(), {10, 10}, {0, -70});
    auto* speech = UI("SpeechBox", root, {600, 200});
    speech->AddComponent<engine::Image>()->sprite = "speech_box";
    tutorial->speechBoxObjRect = speech->rectTransform();
    tutorial->speechBoxGroup = speech->AddComponent<engine::CanvasGroup>();
    // Has an alpha of its own, so the speech box can appear later than the rest of the tutorial.
    tutorial->speechBoxGroup->alpha = 0;
    tutorial->speechPointerImage =
        Picture("Pointer", speech, "speech_pointer", {40, 40})->rectTransform();
    tutorial->descriptionText = Label("Description", speech, "", 32, {560, 120});
    auto* next = MakeButton("NextButton", root, "btn_next", {260, 90}, {0, 0}, "Next");
    next->onClick.AddPersistentListener<TutorialManager>(
        tutorial, [](TutorialManager& t) { t.OnGotItButtonClick(); });
    tutorial->nextButton = next->gameObject()->rectTransform();
    tutorial->gotItButton = next;
    // Finds the caption that MakeButton added for "Next"; a button made without a text would leave
    // this field empty.
    tutorial->nextLabel = next->gameObject()->GetComponentInChildren<engine::Text>();
    auto* skip = MakeButton("SkipButton", root, "btn_skip", {260, 90}, {0, 0}, "Skip");
    skip->onClick.AddPersistentListener<TutorialManager>(
        tutorial, [](TutorialManager& t) { t.OnSkipButtonClick(); });
    tutorial->skipButton = skip->gameObject()->rectTransform();

    // The header's controls must exist by now. Step accepts a missing one and then leaves its mark
    // without a target.
    auto* game = header->Find("GameTokens");
    auto* sweep = header->Find("SweepTokens");
    // The masks follow the size of the controls they surround: 360 by 100 for a currency button,
    // 200 by 200 for the download button. The 80 by 80 around the 70 by 70 info button leaves a
    // margin of 5 on each side.
    tutorial->tutorialData = {
        Step("GameTokens", "Play with GAME TOKENS for fun.", game, {360, 100}),
        Step("SweepTokens", "Play with SWEEP TOKENS to win prizes.", sweep, {360, 100}),
        Step("SlotGame", "Open the slot games here.", nullptr, {120, 120}),
        Step("KenoGame", "Keno games are here.", nullptr, {120, 120}),
        Step("FishGame", "Fish games are coming soon.", nullptr, {120, 120}),
        // The slot category opens for this one: give its drawer time.
        Step("TileInfo", "Read about a game here.", nullptr, {80, 80}, 1),
        Step("DownloadGame", "Download a game once, then play it any time.", nullptr, {200, 200}),
        Step("Settings", "Sounds, links and the tutorial again are in the settings.",
             header->Find("SettingsButton"), {100, 100}),
    };
    // Hidden only after all references are set; the starter above it stays active.
    root->SetActive(false);
}

void Build(engine::Scene&) {
    GameObject* canvas = ScreenCanvas("LobbyCanvas", 0);
    Stretch(Picture("Background", canvas, "lobby_background", {0, 0})->gameObject());
    auto* view = canvas->AddComponent<ViewLobbyCanvas>();
    // Before the lobby controller, whose start sends the activity log.
    canvas->AddComponent<ActivityView>();
    auto* lobby = canvas->AddComponent<LobbyManager>();

    // A band 700 high across the whole canvas, its middle 80 below the canvas's middle.
    auto* viewport = UI("Viewport", canvas, {0, 700}, {0, -80});
    viewport->rectTransform()->anchorMin = {0, 0.5f};
    viewport->rectTransform()->anchorMax = {1, 0.5f};
    auto* strip = UI("Strip", viewport, {1550, 700}, {960, 0});
    strip->rectTransform()->anchorMin = strip->rectTransform()->anchorMax = {0, 0.5f};
    // Row adds a fitter, so the 1550 given above is only a starting width: the strip takes the
    // width of its categories once they are in it.
    Row(strip, 40);
    // Allowing all toggles to be off lets a second tap close the open category and leave none
    // open.
    strip->AddComponent<engine::ToggleGroup>()->allowSwitchOff = true;

    // These helpers write into the lobby and view created above. The header must also come before
    // the tutorial and the rewards, which use its controls.
    BuildHeader(canvas, lobby, view);
    BuildFooter(canvas, view);
    BuildJackpotStrip(canvas);
    BuildSuggestionToast(canvas, lobby);
    BuildLiveChatPanel();

    // Has the same rectangle as the viewport and is added after it, so while active this clear
    // image takes the taps meant for the tiles. The header and the footer stay outside it.
    auto* clickDisable = UI("ClickDisable", canvas, {0, 700}, {0, -80});
    clickDisable->rectTransform()->anchorMin = {0, 0.5f};
    clickDisable->rectTransform()->anchorMax = {1, 0.5f};
    clickDisable->AddComponent<engine::Image>()->color.a = 0;
    clickDisable->SetActive(false);

    TileInfoPanel* infoPanel = BuildInfoPanel(canvas);

    auto* rotate = Stretch(UI("ChangeOrientationPanel", canvas, {0, 0}));
    rotate->AddComponent<engine::Image>()->color = {0, 0, 0, 0.9f};
    // Inactive and at alpha 0, so the panel has to be switched on and faded in before the player
    // sees it.
    rotate->AddComponent<engine::CanvasGroup>()->alpha = 0;
    auto* device = Picture("Device", rotate, "rotate_device", {300, 300});
    device->transform()->localEulerAngles = {0, 0, 90};
    Label("Message", rotate, "Please rotate your device", 40, {900, 80}, {0, -260});
    rotate->SetActive(false);

    GameObject* popupCanvas = ScreenCanvas("CurrencyPopupCanvas", 100);
    auto* popup = popupCanvas->AddComponent<CurrencyPlaySelectionPopup>();
    auto* preventHit =
        Stretch(Picture("PreventHit", popupCanvas, "", {0, 0}, {0, 0}, true)->gameObject());
    // The clear image fills the popup's canvas and takes raycasts, so while it is active a tap
    // does not reach the lobby behind. It is added before the box, whose buttons therefore stay
    // usable above it.
    preventHit->GetComponent<engine::Image>()->color.a = 0;
    preventHit->SetActive(false);
    popup->preventHit = preventHit;
    auto* box = UI("Popup", popupCanvas, {1100, 600});
    box->AddComponent<engine::Image>()->sprite = "currency_popup";
    // Only the box and the blocker start hidden. The popup's component sits on the canvas object,
    // which stays active.
    box->SetActive(false);
    popup->mainContainer = box;
    Label("Title", box, "PLAY WITH", 48, {900, 80}, {0, 200});
    MakeButton("GameTokenButton", box, "btn_game_token", {400, 160}, {-230, -40}, "GAME TOKENS")
        ->onClick.AddPersistentListener<CurrencyPlaySelectionPopup>(
            popup, [](CurrencyPlaySelectionPopup& p) { p.OnGameTokenPlayButtonClicked(); });
    MakeButton("SweepTokenButton", box, "btn_sweep_token", {400, 160}, {230, -40}, "SWEEP TOKENS")
        ->onClick.AddPersistentListener<CurrencyPlaySelectionPopup>(
            popup, [](CurrencyPlaySelectionPopup& p) { p.OnSweepTokenPlayButtonClicked(); });

    // These request views sit on a plain object of their own and not on the canvas, so hiding the
    // lobby's screens does not switch them off.
    auto* views = GameObject::Create("LobbyViews");
    views->AddComponent<GetAllLobbyJackpotView>();
    views->AddComponent<FindLobbyJackpotByIdView>();
    AddLobbyServices(views);
    views->AddComponent<WithdrawSettingDetailsView>();
    views->AddComponent<CheckKycStatusView>();

    auto* managers = GameObject::Create("TileManager");
    auto* tiles = managers->AddComponent<TileManager>();
    tiles->tileInfoPanel = infoPanel;
    tiles->changeOrientationPanel = rotate;
    tiles->changeOrientationImage = device->gameObject();
    // Loads the same key as the category manager below, so a change to GameTile shows in both.
    tiles->tileTemplate = engine::Resources::Load(kGameTileTemplate);
    tiles->tileData.tileInfoData = {
        {"HRNS", "Horns of Plenty<br>Five reels, wins left to right, with a jackpot."},
        {"KNOA", "Keno Aloha<br>Pick your spots and watch the draw."},
    };
    auto* categories = managers->AddComponent<TileManagerUpdate>();
    // Paired by position with buttonSprite: entry 0 of both is slot, 1 is keno and 2 is fish. A
    // category added to one list needs its partner at the same place in the other.
    categories->mainTiles = {"category_slot", "category_keno", "category_fish"};
    categories->buttonSprite = {"arrow_slot", "arrow_keno", "arrow_fish"};
    categories->categoryTemplate = engine::Resources::Load(kCategoryTemplate);
    categories->gameTileTemplate = engine::Resources::Load(kGameTileTemplate);
    categories->parentTrans = strip;
    categories->clickDisable = clickDisable;

    // Find depends on the name "Header" given in BuildHeader. The result is used without a check,
    // so the header must exist and keep that name.
    BuildTutorial(canvas->Find("Header"), lobby);
    BuildQuitPanel();
    // Takes the two balance labels that BuildHeader stored in the lobby, so it cannot run before
    // it.
    AddLobbyRewards(canvas, lobby->gameToken.get(), lobby->sweepsToken.get());
    // BuildTutorial sets tutorialCanvas, so this has to come after it. The object is inactive by
    // then, but its component can still be fetched.
    categories->tutorial = lobby->tutorialCanvas->GetComponent<TutorialManager>();
}

}  // namespace

void RegisterLobbyScene() {
    // Build loads both tile templates, so they must be registered before the scene is opened.
    // Nothing is built here: the scene's objects are made when Build runs.
    engine::Resources::Register(kCategoryTemplate, CategoryTile);
    engine::Resources::Register(kGameTileTemplate, GameTile);
    // ProfileCanvas needs an argument, so a small lambda fixes the orientation for each of the two
    // keys.
    engine::Resources::Register(kProfileCanvas, [] { return ProfileCanvas(false); });
    engine::Resources::Register(kProfileCanvasPortrait, [] { return ProfileCanvas(true); });
    RegisterRewardScreens();
    engine::SceneManager::Register("LobbyScene", Build);
}

}  // namespace client
