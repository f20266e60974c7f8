/*
 * Builds the parts of the keno scene that stage a result, and the info pages.
 * BuildKenoPresentation makes the ball tunnel, characters, hit effects, win pop-ups and the extra
 * ball game, and returns pointers to those the scene calls later. Small helpers cover the repeated
 * shapes: layers, skeletons, one-shot effects and position markers. Controllers of hidden content
 * mostly sit on an object outside that content, so they can be called to open it. Templates go
 * under the caller's templates object, live pieces under its root.
 */
#include <initializer_list>
#include <string>
#include <utility>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/core/SceneBuilding.h"
#include "client/keno/BallFeedBackAnimation.h"
#include "client/keno/ExtraBallGridNumberPanel.h"
#include "client/keno/KenoApiViews.h"
#include "client/keno/KenoGameInfoPanel.h"
#include "client/keno/KenoSceneParts.h"
#include "client/keno/KenoTableDecorations.h"
#include "client/keno/KenoWinPopups.h"
#include "client/keno/RandomSpotPoolController.h"
#include "client/slots/SlotSceneEffects.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace client {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

namespace {

using ClipLengths = std::initializer_list<std::pair<const char*, float>>;

// Each pair is a clip name and its length. An initializer_list only refers to its elements; at
// namespace scope these last for the whole run, so Skeleton can take the list by value.
constexpr ClipLengths kPopupClips = {{"In", 1.0f}, {"Loop", 1.5f}, {"Out", 0.8f}};
constexpr ClipLengths kButtonClips = {{"In", 0.5f}, {"Loop", 1.0f}, {"Out", 0.5f}};
constexpr ClipLengths kCharacterClips = {{"Idle", 2.0f}, {"Action 1", 1.5f}};
// The three orders decide what covers what: pop-ups at 30, the info pages at 32 and the extra ball
// game at 34, on top of both.
constexpr int kPopupSortingOrder = 30;
constexpr int kExtraBallSortingOrder = 34;
constexpr int kInfoSortingOrder = 32;
// The tunnel: a column right of the pay table, filled from its foot upwards.
constexpr float kTunnelX = 800;
// Markers are 32 apart from y 340 down, so the last one is at 340 - 32 * 21 = -332, still inside
// the tube, whose foot is at -380. A higher count or wider step can push the first balls out of
// the tube.
constexpr int kTunnelMarkers = 22;

GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

// The zero size does not matter, since Stretch is applied straight away. Lengths are stored by
// clip name, so a name given twice would keep the later length.
engine::SkeletonAnimation* Skeleton(const char* name, GameObject* parent, ClipLengths clips) {
    auto* skeleton = Stretch(UI(name, parent, {0, 0}))->AddComponent<engine::SkeletonAnimation>();
    for (const auto& [clip, length] : clips) skeleton->clipLengths[clip] = length;
    return skeleton;
}

// A sub-canvas drawn above the table.
GameObject* Layer(const char* name, GameObject* root, int sortingOrder) {
    GameObject* go = Stretch(UI(name, root, {0, 0}));
    auto* canvas = go->AddComponent<engine::Canvas>();
    // A nested canvas takes its place from its parent unless it overrides sorting; without this
    // the order set next would have no effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
    return go;
}

// A hidden half-second particle effect that plays once and does not start by itself: whoever uses
// it has to activate and play it. A burst of 0 adds no burst at all, which suits the tunnel's
// running light.
GameObject* Effect(const char* name, GameObject* templates, int burst) {
    GameObject* go = Hidden(UI(name, templates, {10, 10}));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.5f;
    if (burst > 0) ps->bursts.push_back({0, burst});
    return go;
}

// A 1 x 1 object with no picture, used just for its position. The number in the name follows the
// order in which the path is laid.
GameObject* Marker(GameObject* parent, int i, Vec2 pos) {
    return UI(("Marker_" + std::to_string(i)).c_str(), parent, {1, 1}, pos);
}

RandomSpotPoolController* BuildTunnel(GameObject* root, GameObject* templates) {
    GameObject* tunnel = UI("BallTunnel", root, {120, 760}, {kTunnelX, 60});
    Picture("Tube", tunnel, "keno_tunnel", {120, 760});
    GameObject* path = UI("Path", tunnel, {0, 0});
    // Down from the mouth of the tunnel; the first ball goes to the foot.
    for (int i = 0; i < kTunnelMarkers; ++i)
        Marker(path, i, {0, 340 - 32.0f * float(i)});
    GameObject* way = UI("WayOut", tunnel, {0, 0});
    // Positions are relative to the tunnel: just below the foot, then right and down. The last one
    // lies at x 800 + 400 = 1200, beyond the 960 that is half the footer's width, so balls leave
    // towards the side of the screen.
    Marker(way, 0, {0, -420});
    Marker(way, 1, {220, -460});
    Marker(way, 2, {400, -700});
    GameObject* balls = UI("Balls", tunnel, {0, 0});
    // Balls enter from above the tube: its top edge is at 380 and the first path marker at 340.
    GameObject* start = UI("Start", tunnel, {1, 1}, {0, 440});

    // Belongs to the tunnel and not to the ball template, which merely refers to it, so it is not
    // part of the object that gets copied.
    GameObject* fireBall =
        Hidden(Picture("TunnelFireball", tunnel, "keno_fireball", {80, 80})->gameObject());
    // The ball template. Its picture, number and script share one small tree, and the pool below
    // receives the whole object.
    auto* ballImage = Picture("Ball", templates, "keno_tunnel_ball", {63, 63});
    auto* ball = ballImage->gameObject()->AddComponent<BallRolling>();
    ball->pooledObjImg = ballImage;
    ball->txt_Hits = Words("Number", ballImage->gameObject(), "", 28, {63, 63});
    ball->fireBall = fireBall;
    ball->outSideParent = tunnel;

    auto* pool = tunnel->AddComponent<RandomSpotPoolController>();
    pool->RandomSpotDrawn = ballImage->gameObject();
    pool->inItPos = start->transform();
    // A container of its own for the balls keeps them apart from the markers, so the children of
    // the path stay exactly the path's points.
    pool->SpotDrawnParent = balls;
    pool->pathParent = path;
    pool->resetPathparent = way;

    // The light runs round the tunnel's rim.
    auto* sweep = tunnel->AddComponent<HighLightPathAnimation>();
    // Placed under the tunnel and not the templates, because this is the light itself and not
    // something to copy. Effect makes one-shot particles, so looping is switched on afterwards.
    GameObject* light = Effect("Light", tunnel, 0);
    light->GetComponent<engine::ParticleSystem>()->loop = true;
    sweep->effect = light;
    sweep->totalSpeed = 3;
    // Clockwise from the top left. 60 and 380 are half the tube's width and height, so resizing
    // the tube means changing these too.
    const Vec2 corners[] = {{-60, 380}, {60, 380}, {60, -380}, {-60, -380}};
    // Numbered from 100 so that the names differ from the markers of the path and the way out.
    for (int i = 0; i < 4; ++i) sweep->points.emplace_back(Marker(tunnel, 100 + i, corners[i])->transform());
    sweep->disableObjects.emplace_back(
        Hidden(Picture("Glow", tunnel, "keno_tunnel_glow", {140, 780})->gameObject()));
    return pool;
}

// Nothing is returned: the two characters are reached by no pointer from the scene builder. The
// fireball character stands at the tunnel's x, 800, and near its mouth.
void BuildCharacters(GameObject* root) {
    GameObject* host = UI("Host", root, {300, 400}, {-820, -40});
    host->AddComponent<CuestarKenoCharacterController>()->skeletonGraphics =
        Skeleton("Skeleton", host, kCharacterClips);
    GameObject* fire = UI("FireballHost", root, {200, 260}, {800, 480});
    fire->AddComponent<CuestarKenoFireballCharacterController>()->skeletonGraphics =
        Skeleton("Skeleton", fire, kCharacterClips);
}

BallFeedBackAnimation* BuildFeedback(GameObject* root, GameObject* templates) {
    GameObject* host = UI("HitFeedback", root, {0, 0});
    auto* feedback = host->AddComponent<BallFeedBackAnimation>();
    // These five are templates under a hidden parent, so they do not show where they stand. The
    // last argument is the number of particles in the burst.
    feedback->blastEffect = Effect("Blast", templates, 20);
    feedback->curretObject = Effect("Trail", templates, 10);
    feedback->fireBallstartEffect = Effect("FireStart", templates, 30);
    feedback->fireBallTrailEffect = Effect("FireTrail", templates, 15);
    feedback->fireBallEndEffect = Effect("FireEnd", templates, 30);
    return feedback;
}

// A tier pop-up's content: its skeleton and the amount, which is also the animated caption.
template <class Popup>
Popup* TierPopup(GameObject* canvas, const char* name, engine::Ref<engine::Text> Popup::*amount) {
    // The component goes on the shared canvas and its content on a hidden child. That way the
    // content can be hidden while the component stays active, and several pop-ups can share one
    // canvas without hiding each other.
    auto* popup = canvas->AddComponent<Popup>();
    GameObject* content = Hidden(Stretch(UI(name, canvas, {0, 0})));
    popup->content = content;
    popup->skeletonAnimation = Skeleton("Skeleton", content, kPopupClips);
    popup->additionalAnimationLoopCounter = 1;
    engine::Text* text = Words("Amount", content, "0.00", 96, {1200, 140}, {0, -160});
    popup->txtAnimationObject = text;
    popup->textAnimaiontEffect =
        SlotGameFeatureTextAnimationClass::TextAnimationEffect::HEART_BEAT_BOX_IN_OUT;
    // The member pointer lets one template serve three classes whose amount fields have different
    // names.
    popup->*amount = text;
    return popup;
}

KenoGameExtraBallWinPopup* AwardPopup(GameObject* canvas) {
    auto* popup = canvas->AddComponent<KenoGameExtraBallWinPopup>();
    GameObject* content = Hidden(Stretch(UI("ExtraBallWinPopup", canvas, {0, 0})));
    popup->content = content;
    popup->skeletonGraphics = Skeleton("Skeleton", content, kPopupClips);
    auto* button = Skeleton("ButtonSkeleton", content, kButtonClips);
    // The same offset as the start button below, so the animated art and the area that takes the
    // tap coincide. Move both or neither.
    button->gameObject()->rectTransform()->anchoredPosition = {0, -300};
    popup->skeletonGraphicsButton = button;
    engine::Button* start = Press("StartButton", content, "btn_start", {360, 140}, {0, -300});
    // Starts inactive inside content that is hidden as well, so opening the content alone does not
    // make the button pressable.
    start->gameObject()->SetActive(false);
    popup->btnStart = start;
    return popup;
}

// One slot of the row that shows the balls drawn in the extra ball game. i sets the place: 0, 1
// and 2 give x -160, 0 and 160, centred for three slots; another count needs another starting x.
ExtraBallNumber* SlotBall(GameObject* parent, int i) {
    GameObject* go = UI(("Fireball_" + std::to_string(i)).c_str(), parent, {120, 120},
                        {-160 + 160.0f * float(i), 0});
    auto* slot = go->AddComponent<ExtraBallNumber>();
    auto* base = go->AddComponent<engine::Image>();
    base->sprite = "extra_slot_empty";
    // The slot is for display only, so taps pass through its picture.
    base->raycastTarget = false;
    slot->_numberImgObjParent = base;
    GameObject* art = Picture("FireballArt", go, "keno_fireball", {120, 120})->gameObject();
    // Shrunk to nothing instead of deactivated: the art stays active and appears once its scale is
    // raised.
    art->transform()->localScale = {0, 0, 0};
    slot->_fireBallObj = art;
    slot->_fireEffect = Hidden(Effect("Fire", go, 20));
    engine::Text* label = Words("Number", go, "", 40, {120, 120});
    label->gameObject()->SetActive(false);
    slot->_textObj = label;
    return slot;
}

ExtraBallGridNumberPanel* BuildExtraBallGame(GameObject* root, GameObject* templates) {
    GameObject* canvas = Hidden(Layer("ExtraBallCanvas", root, kExtraBallSortingOrder));
    // The canvas is off twice, as an object and as a component, and the panel inside is hidden
    // too. All three have to be switched on before the game can be seen.
    canvas->GetComponent<engine::Canvas>()->SetEnabled(false);
    // On the root, because the canvas starts hidden: the scene's extraBallGameCall step calls this
    // component while the canvas is still off.
    auto* panelComponent = root->AddComponent<ExtraBallGridNumberPanel>();
    panelComponent->ExtraBallFeaturesCanvas = canvas;

    GameObject* panel = Hidden(UI("Panel", canvas, {1100, 900}));
    panel->AddComponent<engine::Image>()->sprite = "extra_ball_panel";
    panelComponent->extraBallGridNumberPanel = panel;

    GameObject* grid = UI("Grid", panel, {900, 600}, {0, -40});
    grid->AddComponent<engine::GridLayoutGroup>()->spacing = {10, 10};
    panelComponent->gridContainer = grid;

    engine::Button* cellButton = Press("Cell", templates, "extra_ball_normal", {133, 138}, {0, 0});
    GameObject* cell = cellButton->gameObject();
    auto* number = cell->AddComponent<ExtraBallNumber>();
    number->_numberImgObjParent = cell->GetComponent<engine::Image>();
    // The first child takes the size the grid gives cells of its count.
    engine::Image* overlay = Picture("Overlay", cell, "", {133, 138});
    overlay->color = {1, 1, 1, 0};
    number->_numberImgObj = overlay;
    number->_textObj = Words("Number", cell, "0", 40, {133, 138});
    panelComponent->cellTemplate = cell;
    panelComponent->gridExtraball =
        Hidden(Picture("GridFireball", templates, "keno_fireball", {100, 100})->gameObject());

    GameObject* slots = UI("RandomBalls", panel, {600, 140}, {0, 330});
    // The number of slots comes from the panel class, so the row cannot fall out of step with the
    // code that fills it.
    for (int i = 0; i < ExtraBallGridNumberPanel::kSlots; ++i) SlotBall(slots, i);
    panelComponent->randomBallContainer = slots;

    engine::Button* play = Press("PlayButton", panel, "btn_play", {260, 110}, {0, -390});
    // Half grey, so the button looks unavailable at first. This is colour only: the listener below
    // is attached from the start.
    play->GetComponent<engine::Image>()->color = {0.5f, 0.5f, 0.5f, 1};
    play->onClick.AddPersistentListener<ExtraBallGridNumberPanel>(
        panelComponent, [](ExtraBallGridNumberPanel& p) { p.On_BtnExtraBallPlayClicked(); });
    panelComponent->btnPlay = play;

    GameObject* notice = UI("Notice", panel, {900, 60}, {0, 250});
    auto* display = notice->AddComponent<ExtraBallNoticeDisplay>();
    display->noticeDisplay = notice->AddComponent<engine::CanvasGroup>();
    display->txt_NoticeDisplay = Words("Text", notice, "", 40, {900, 60});

    for (const char* name : {"CongratulationPopup", "ConsolationPopup"}) {
        BonusFinishPopup* popup = BuildBonusFinishPopup(canvas, FinishPopupVariant::Canvas);
        popup->gameObject()->name = name;
        // The std::string makes this a comparison of text; comparing the two char pointers
        // directly would compare addresses.
        popup->panelName = std::string(name) == "CongratulationPopup" ? "congratulation" : "consolation";
        // Both pop-ups end in the same call, CollectGameToken, whether the player won or not. The
        // Ref is tested on each press, so a pop-up that outlives the panel component does nothing.
        popup->OnButtonClick.Add(panelComponent, [p = engine::Ref<ExtraBallGridNumberPanel>(
                                                      panelComponent)](engine::Object*) {
            if (p) p->CollectGameToken();
        });
        (std::string(name) == "CongratulationPopup" ? panelComponent->congratulationPopup
                                                    : panelComponent->consolationPopup) =
            popup->gameObject();
    }

    // A second warning next to the one on the main canvas, because this canvas is sorted above
    // that one and would cover it. It is added after the two finish pop-ups, so it is also drawn
    // over them.
    GameObject* warning = Hidden(UI("KickoutWarning", canvas, {900, 300}));
    Picture("Background", warning, "keno_warning_bg", {900, 300});
    Words("Text", warning, "Hey there!\nYou must play or you will be removed for idleness", 32,
          {860, 200}, {0, 40});
    Press("OkButton", warning, "btn_ok", {200, 80}, {0, -100})
        ->onClick.AddPersistentListener<ExtraBallGridNumberPanel>(
            panelComponent, [](ExtraBallGridNumberPanel& p) { p.CloseKickoutWarningPopup(); });
    panelComponent->panelKickoutWarning = warning;
    return panelComponent;
}

// A page's content: a group that fades, with its scroll view.
engine::CanvasGroup* Page(const char* name, GameObject* panel) {
    GameObject* go = UI(name, panel, {1500, 720}, {0, -20});
    return go->AddComponent<engine::CanvasGroup>();
}

// y is the centre of a box 300 high, measured from the middle of the page.
engine::Text* RulesText(const char* name, GameObject* parent, float y) {
    GameObject* box = UI(name, parent, {1400, 300}, {0, y});
    box->AddComponent<engine::VerticalLayoutGroup>();
    engine::Text* text = Words("Text", box, "", 30, {1400, 300});
    text->alignment = engine::TextAnchor::UpperLeft;
    return text;
}

}  // namespace

KenoPresentation BuildKenoPresentation(GameObject* root, GameObject* templates) {
    EnsureEffectManager();
    KenoPresentation out;
    out.pool = BuildTunnel(root, templates);
    BuildCharacters(root);
    out.feedback = BuildFeedback(root, templates);
    // One layer holds the three tier pop-ups and the extra ball award, so all four share a sorting
    // order.
    GameObject* popups = Layer("PopupCanvas", root, kPopupSortingOrder);
    out.bigWin = TierPopup(popups, "BigWinPopup",
                           &KenoGameBigWinPopUp::txtBigWinAmount);
    out.megaWin = TierPopup(popups, "MegaWinPopup", &KenoGameMegaWinPopUp::txtMegaWinAmount);
    out.veloricWin =
        TierPopup(popups, "VeloricWinPopup", &KenoGameVeloricWinPopUp::txtVeloricWinAmount);
    out.extraBall = AwardPopup(popups);
    out.extraBallGame = BuildExtraBallGame(root, templates);
    // The two feature views are added to the root only; they are not part of the returned struct.
    root->AddComponent<GetFeatureDetailByFeatureIdView>();
    root->AddComponent<PlayExtraKenoGameAsFeatureView>();
    return out;
}

GameObject* BuildKenoInfoPanel(GameObject* root, GameObject* templates) {
    // Hidden before its component is added and returned that way. KenoScene stores the result as
    // the controller's infoPanel.
    GameObject* panelObject = Hidden(Layer("InfoPanel", root, kInfoSortingOrder));
    auto* info = panelObject->AddComponent<KenoGameInfoPanel>();
    // The first child, so the pages, markers and buttons added later are drawn over the dark
    // sheet.
    GameObject* backdrop = Stretch(UI("Backdrop", panelObject, {0, 0}));
    backdrop->AddComponent<engine::Image>()->color = {0, 0, 0, 0.75f};
    info->infoBlackBg = backdrop;

    engine::CanvasGroup* table = Page("PayTable", panelObject);
    GameObject* rows = UI("Rows", table->gameObject(), {1500, 700});
    rows->AddComponent<engine::VerticalLayoutGroup>();
    info->payoutParent = rows;
    info->paytableObj = table;

    // Two templates in one: the row is copied per line, and each copy carries its own hidden
    // SpotTemplate for its cells. At 130 wide, ten cells fill the 1300 of the spot container.
    GameObject* row = UI("PayoutRow", templates, {1500, 80});
    row->AddComponent<engine::HorizontalLayoutGroup>();
    GameObject* hits = UI("HitsContainer", row, {130, 80});
    Words("Txt_Hits", hits, "HITS", 28, {130, 80});
    GameObject* spots = UI("SpotContainer", row, {1300, 80});
    spots->AddComponent<engine::HorizontalLayoutGroup>();
    auto* spotTemplate = Picture("SpotTemplate", spots, "keno_info_non_valued", {130, 80});
    Words("Txt_Spot", spotTemplate->gameObject(), "", 26, {130, 80});
    // Hidden inside the row, so a copied row does not show a blank cell; a cell copied from it has
    // to be activated.
    spotTemplate->gameObject()->SetActive(false);
    info->payoutTemplate = row;

    engine::CanvasGroup* rules = Page("Rules", panelObject);
    // With boxes 300 high, centres at 180 and -180 cover 30 to 330 and -330 to -30. That leaves a
    // gap of 60 and stays inside the page, which is 720 high.
    info->gameRulesDescription = RulesText("GameRules", rules->gameObject(), 180);
    info->jackpotRulesDescription = RulesText("JackpotRules", rules->gameObject(), -180);
    info->rulesObj = rules;
    engine::CanvasGroup* fireball = Page("Fireball", panelObject);
    info->fireballDescription = RulesText("FireballRules", fireball->gameObject(), 0);
    info->fireballObj = fireball;
    info->bonusObj = Page("Bonus", panelObject);

    GameObject* markers = UI("PageMarkers", panelObject, {200, 30}, {0, -420});
    // One marker per page, in page order. Names count from 1 while i counts from 0: i = 0 makes
    // Page_1 at x -40, i = 1 Page_2 at 0 and i = 2 Page_3 at 40.
    for (int i = 0; i < KenoGameInfoPanel::kPages; ++i)
        info->pageList.emplace_back(
            Picture(("Page_" + std::to_string(i + 1)).c_str(), markers, "info_page_marker",
                    {24, 24}, {-40 + 40.0f * float(i), 0})
                ->gameObject());

    // The three buttons hang on the panel and not on a page, so they stay in place when the page
    // changes.
    Press("PreviousButton", panelObject, "info_previous", {100, 100}, {-800, 0})
        ->onClick.AddPersistentListener<KenoGameInfoPanel>(
            info, [](KenoGameInfoPanel& p) { p.OnPreviousButtonClicked(); });
    Press("NextButton", panelObject, "info_next", {100, 100}, {800, 0})
        ->onClick.AddPersistentListener<KenoGameInfoPanel>(
            info, [](KenoGameInfoPanel& p) { p.OnNextButtonClicked(); });
    Press("CloseButton", panelObject, "info_close", {90, 90}, {800, 400})
        ->onClick.AddPersistentListener<KenoGameInfoPanel>(
            info, [](KenoGameInfoPanel& p) { p.OnCloseButtonClicked(); });
    return panelObject;
}

}  // namespace client
