/*
 * Builds the win celebrations, the auto-spin notice and the info panel with its four pages: rules,
 * pay lines, pay table and bonus rules. The celebrations belong to one app-wide manager that is
 * made on first need and reused by later scenes, whereas the notice and the info panel are made
 * anew under each scene's root. The info panel's pages start without game data: the builder makes
 * empty texts, grids and item templates and hands them to the panel's script. The small widget
 * helpers carry the shared defaults, above all that pictures and texts ignore clicks unless a
 * caller turns them on.
 */
#include "client/slots/SlotSceneEffects.h"

#include <string>

#include "client/core/SceneBuilding.h"
#include "client/slots/EffectManager.h"
#include "client/slots/InfoPanelScript.h"
#include "client/slots/LineItemScript.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameAutoSpinNotification.h"
#include "client/slots/TableIconScript.h"
#include "client/slots/UIManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

using engine::GameObject;
using engine::Vec2;

namespace {

// Celebrations draw over the pop-ups (30); the notice sits over the panels and pots.
constexpr int kEffectSortingOrder = 40;
constexpr int kNoticeSortingOrder = 25;
// Used only when the scene's UIManager brings no info panel; otherwise the panel stays on the
// canvas it already has.
constexpr int kInfoSortingOrder = 12;
constexpr Vec2 kPanelSize{1700, 900};
constexpr Vec2 kPageSize{1500, 720};
// A pay-table row holds a value text for every count of a line of up to 6 reels.
constexpr int kPayoutTexts = 6;

// ---- effects ----

struct EffectContent {
    EffectType type;
    float rate;  // particles a second while it emits
    int burst;   // at the start of every cycle
    engine::AudioClip sound;
};

// A rate of 0 with a burst throws everything at once at each cycle start, and a burst of 0 gives a
// steady stream. Entries with an empty sound have no clip of their own.
const EffectContent kEffects[] = {
    {EffectType::ConffetyShower, 60, 0, {}},
    {EffectType::ConffetyBlast, 0, 200, {}},
    {EffectType::FireCracker, 10, 40, {"FIRE_CRACKER", 3}},
    {EffectType::CoinBigWin, 30, 20, {}},
    {EffectType::CoinMegaWin, 50, 40, {}},
    {EffectType::CoinJackPot, 80, 60, {}},
    {EffectType::GameTokenBigWin, 30, 20, {}},
    {EffectType::GameTokenMegaWin, 50, 40, {}},
    {EffectType::GameTokenJackPot, 80, 60, {}},
};

// Cycles last one second and loop, so CoinBigWin emits 30 over the second plus 20 at its start, 50
// a cycle. With a lifetime of 3 seconds about 150 particles are alive at once. Keep that product
// in mind when raising a rate. Nothing plays by itself, because playOnAwake is off.
engine::ParticleSystem* AddParticles(GameObject* go, const EffectContent& content) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 1;
    ps->loop = true;
    ps->startLifetime = 3;
    ps->rateOverTime = content.rate;
    if (content.burst > 0) ps->bursts.push_back({0, content.burst});
    go->AddComponent<engine::ParticleSystemRenderer>()->sortingOrder = kEffectSortingOrder;
    return ps;
}

// A template, left inactive: the main emitter and a sparkle layer beneath it.
engine::ParticleSystem* EffectTemplate(GameObject* parent, const EffectContent& content,
                                       const char* orientation) {
    auto* go = GameObject::Create(std::string(ToString(content.type)) + "_" + orientation, parent);
    go->SetActive(false);
    engine::ParticleSystem* ps = AddParticles(go, content);
    // The sparkles run at half the main rate and without a burst: for CoinBigWin, 15 a second. As
    // a child of the main emitter they belong to the template and are copied with it.
    AddParticles(GameObject::Create("Sparkles", go), {content.type, content.rate / 2, 0, {}});
    return ps;
}

}  // namespace

// App-wide, so a root object of its own that moves out of the scene when it wakes.
void EnsureEffectManager() {
    // Scenes may call this freely: once a manager exists, nothing more is built.
    if (EffectManager::instance) return;
    auto* go = GameObject::Create("EffectManager");
    // Inactive while it is filled, so that the manager wakes with its audio source and full effect
    // list in place.
    go->SetActive(false);
    auto* manager = go->AddComponent<EffectManager>();
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    manager->audioSource = source;
    // Each effect gets a landscape and a portrait template, 18 in all for the nine effects. They
    // are children of the manager, so they leave the scene with it and outlast the scene that
    // built them.
    for (const EffectContent& content : kEffects)
        manager->effects.push_back({content.type, EffectTemplate(go, content, "Landscape"),
                                    EffectTemplate(go, content, "Portrait"), content.sound});
    go->SetActive(true);
}

namespace {

// ---- widgets ----

engine::Image* Picture(const std::string& name, GameObject* parent, const char* sprite, Vec2 size,
                       Vec2 pos = {0, 0}) {
    auto* image = scene::UI(name.c_str(), parent, size, pos)->AddComponent<engine::Image>();
    image->sprite = sprite;
    // Off by default so that decoration never swallows a click; the buttons, page backgrounds and
    // the panel's own background switch it back on.
    image->raycastTarget = false;
    return image;
}

engine::Text* Words(const std::string& name, GameObject* parent, std::string text, int fontSize,
                    Vec2 size, Vec2 pos = {0, 0}) {
    auto* label = scene::UI(name.c_str(), parent, size, pos)->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetText(std::move(text));
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

// Long text: wraps at its width and grows downwards.
engine::Text* Paragraph(const std::string& name, GameObject* parent, int fontSize, float width) {
    engine::Text* text = Words(name, parent, "", fontSize, {width, 0});
    text->alignment = engine::TextAnchor::UpperLeft;
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    return text;
}

// Makes a picture button that calls one InfoPanelScript method. The method pointer is captured by
// value, so it stays valid after this function returns, and the panel is handed to the listener as
// its target.
void Press(const char* name, GameObject* parent, const char* sprite, Vec2 size, Vec2 pos,
           InfoPanelScript* panel, void (InfoPanelScript::*action)()) {
    auto* image = Picture(name, parent, sprite, size, pos);
    // The button is pressed through its picture, which Picture made deaf to clicks.
    image->raycastTarget = true;
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    button->onClick.AddPersistentListener<InfoPanelScript>(
        panel, [action](InfoPanelScript& p) { (p.*action)(); });
}

// A screen canvas of the scene, under root.
GameObject* MakeCanvas(const char* name, GameObject* root, int sortingOrder) {
    GameObject* canvas = scene::ScreenCanvas(name, sortingOrder);
    // Passing false keeps the canvas's local placement instead of preserving its world position.
    // Being under the root, it is also shown and hidden with the scene.
    canvas->SetParent(root, false);
    return canvas;
}

// ---- auto-spin notice ----

engine::CanvasGroup* Notice(const char* name, GameObject* parent, const char* message) {
    auto* image = Picture(name, parent, "notice_bg", {900, 90}, {0, -300});
    Words("Message", image->gameObject(), message, 36, {860, 80});
    auto* group = image->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    // The notice lies over the panels, so even while visible it must let clicks through to them.
    group->blocksRaycasts = false;
    image->gameObject()->SetActive(false);
    return group;
}

SlotGameAutoSpinNotification* BuildNotice(GameObject* root) {
    GameObject* canvas = MakeCanvas("AutoSpinNoticeCanvas", root, kNoticeSortingOrder);
    auto* notification = canvas->AddComponent<SlotGameAutoSpinNotification>();
    notification->canvasGroupAutoSpinActivatedNotification =
        Notice("AutoSpinActivated", canvas, "Auto spin activated");
    notification->canvasGroupAutoSpinDeactivatedNotification =
        Notice("AutoSpinDeactivated", canvas, "Auto spin deactivated");
    return notification;
}

// ---- info panel ----

// A page: a vertical scroll view whose content grows with what is put in it.
struct Page {
    GameObject* page;
    engine::ScrollRect* scroll;
    engine::RectTransform* content;
};

// Builds page > Scroll > Viewport > Content and returns the parts the caller needs. The content
// starts with height 0 and takes its height from a layout group, which the caller must add:
// without one the size fitter has no preferred height to apply and the page cannot scroll.
Page MakePage(const char* name, GameObject* panel, const char* title) {
    GameObject* page = scene::UI(name, panel, kPanelSize);
    Words("Title", page, title, 48, {1000, 70}, {0, 400});
    auto* view = Picture("Scroll", page, "info_page_bg", kPageSize, {0, -20});
    // The background takes clicks so that a drag can start in the empty space between items.
    view->raycastTarget = true;
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    GameObject* viewport = scene::Stretch(scene::UI("Viewport", view->gameObject(), {0, 0}));
    GameObject* content = scene::UI("Content", viewport, {kPageSize.x, 0});
    // Anchor and pivot both sit at the top centre, so added rows extend the content downwards and
    // the first row stays at the top.
    content->rectTransform()->anchorMin = content->rectTransform()->anchorMax = {0.5f, 1};
    content->rectTransform()->pivot = {0.5f, 1};
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->viewport = viewport->rectTransform();
    scroll->content = content->rectTransform();

    // The track's centre is at 1500 / 2 + 20 = 770. At 20 wide it spans 760 to 780, just right of
    // the page's edge at 750 and inside the panel's edge at 850.
    auto* track = Picture("Scrollbar", view->gameObject(), "info_scrollbar", {20, kPageSize.y},
                          {kPageSize.x / 2 + 20, 0});
    auto* bar = track->gameObject()->AddComponent<engine::Scrollbar>();
    // The scroll position counts from 0 at the bottom to 1 at the top, so the bar must run upwards
    // for the handle to follow the page.
    bar->direction = engine::Scrollbar::Direction::BottomToTop;
    auto* handle = Picture("Handle", track->gameObject(), "info_scrollbar_handle", {0, 0});
    scene::Stretch(handle->gameObject());
    bar->handleRect = handle->rectTransform();
    bar->targetGraphic = handle;
    scroll->SetVerticalScrollbar(bar);
    return {page, scroll, content->rectTransform()};
}

// With controlHeight the column sizes each child to its preferred height, which suits texts and
// grids that grow. Without it children keep the height they were made with. Spare height is never
// shared out, so rows stay packed.
engine::VerticalLayoutGroup* Column(GameObject* go, bool controlHeight, float spacing) {
    auto* column = go->AddComponent<engine::VerticalLayoutGroup>();
    column->childControlWidth = true;
    column->childControlHeight = controlHeight;
    column->childForceExpandHeight = false;
    column->spacing = spacing;
    return column;
}

// The column count is fixed, so cells and gaps must fit the parent's width: four pay lines take 4
// x 300 + 3 x 20 = 1260, and three table items 3 x 460 + 2 x 20 = 1420, both within the page's
// 1500.
engine::GridLayoutGroup* Grid(GameObject* go, Vec2 cell, int columns) {
    auto* grid = go->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {20, 20};
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    return grid;
}

engine::Image* SymbolIcon(GameObject* parent, Vec2 size, Vec2 pos) {
    engine::Image* icon = Picture("Icon", parent, "", size, pos);
    icon->color.a = 0;  // faded in once the picture is known
    return icon;
}

LineItemScript* LineTemplate(GameObject* templates) {
    GameObject* go = Picture("LineItem", templates, "payline_item_bg", {300, 200})->gameObject();
    auto* item = go->AddComponent<LineItemScript>();
    item->empty = "payline_dot_empty";
    item->filled = "payline_dot_filled";
    item->lineNumberText = Words("Number", go, "", 32, {260, 40}, {0, 75});
    GameObject* dots = scene::UI("Dots", go, {260, 140}, {0, -20});
    item->baseLine = Grid(dots, {44, 40}, 5);
    // Replaces the gap of 20 that Grid sets. Five dots then take 5 x 44 + 4 x 8 = 252 of the 260
    // available, and three rows 3 x 40 + 2 x 8 = 136 of 140; with gaps of 20 a row would need 300.
    item->baseLine->spacing = {8, 8};
    engine::Image* dot = Picture("Dot", go, item->empty.c_str(), {44, 40});
    dot->gameObject()->SetActive(false);
    item->lineDotPrefab = dot;
    return item;
}

TableIconScript* TableTemplate(GameObject* templates) {
    GameObject* go = scene::UI("TableItem", templates, {460, 220});
    auto* item = go->AddComponent<TableIconScript>();
    item->iconImage = SymbolIcon(go, {180, 180}, {-130, 0});
    GameObject* values = scene::UI("Values", go, {240, 200}, {110, 0});
    Column(values, true, 4);
    for (int k = 1; k <= kPayoutTexts; ++k) {
        engine::Text* text = Words("Value" + std::to_string(k), values, "", 30, {240, 36});
        text->alignment = engine::TextAnchor::MiddleLeft;
        // Layout groups skip inactive children, so values a symbol does not use leave no gaps in
        // the column.
        text->gameObject()->SetActive(false);
        item->valueTextList.emplace_back(text);
    }
    return item;
}

// The icon spans -710 to -530 and the text -490 to 710, which leaves 40 between them and keeps
// both inside the row's half width of 750.
TableBonusScript* BonusTemplate(GameObject* templates) {
    GameObject* go = scene::UI("BonusItem", templates, {kPageSize.x, 220});
    auto* item = go->AddComponent<TableBonusScript>();
    item->iconImage = SymbolIcon(go, {180, 180}, {-620, 0});
    item->valueText = Paragraph("Description", go, 32, 1200);
    item->valueText->rectTransform()->anchoredPosition = {110, 0};
    return item;
}

// The panel the scene's UIManager opens; one of our own when the scene has none.
GameObject* InfoPanelObject(GameObject* root) {
    // The root is still inactive while the scene is built, so the search has to include inactive
    // objects or it would miss the UIManager.
    UIManager* ui = root->GetComponentInChildren<UIManager>(true);
    if (ui && ui->infoPanel) return ui->infoPanel.get();
    GameObject* canvas = MakeCanvas("InfoCanvas", root, kInfoSortingOrder);
    auto* panel = Picture("InfoPanel", canvas, "info_panel_bg", kPanelSize);
    panel->raycastTarget = true;
    panel->gameObject()->SetActive(false);
    // The new panel is handed back to the UIManager, so both refer to the same object.
    if (ui) ui->infoPanel = panel->gameObject();
    return panel->gameObject();
}

void BuildInfoPanel(GameObject* root) {
    GameObject* panelObject = InfoPanelObject(root);
    auto* info = panelObject->AddComponent<InfoPanelScript>();

    Page rules = MakePage("RulesPage", panelObject, "Rules");
    // The three texts share one column that sets their heights, so a long game rule pushes the
    // jackpot and bonus rules down instead of running over them.
    Column(rules.content->gameObject(), true, 20);
    info->gameRuleText = Paragraph("GameRules", rules.content->gameObject(), 32, kPageSize.x);
    info->jackpotRuleText = Paragraph("JackpotRules", rules.content->gameObject(), 32, kPageSize.x);
    info->bonusInstructionRuleText =
        Paragraph("BonusRules", rules.content->gameObject(), 32, kPageSize.x);

    Page lines = MakePage("PayLinesPage", panelObject, "Pay Lines");
    Grid(lines.content->gameObject(), {300, 200}, 4);
    info->contentPaylineGrid = lines.content;

    Page table = MakePage("PayTablePage", panelObject, "Pay Table");
    Column(table.content->gameObject(), true, 40);
    // The two grids are stacked in the page's column, which takes each one's height from its rows,
    // so the second moves down as the first fills.
    info->contentPayTableM1Grid =
        Grid(scene::UI("M1Grid", table.content->gameObject(), {kPageSize.x, 0}), {460, 220}, 3)
            ->rectTransform();
    info->contentPayTableL1Grid =
        Grid(scene::UI("L1Grid", table.content->gameObject(), {kPageSize.x, 0}), {460, 220}, 3)
            ->rectTransform();

    Page bonus = MakePage("BonusRulesPage", panelObject, "Bonus Rules");
    // Bonus rows keep their own height of 220, so the column must not control it.
    Column(bonus.content->gameObject(), false, 20);
    info->contentPayTableBonusGrid = bonus.content;

    // Both lists are filled in the same step, so one index means the same page in each: 0 is the
    // rules and 3 the bonus rules. A new page has to be added to this list to appear in either.
    for (const Page& page : {rules, lines, table, bonus}) {
        info->panelObjectList.emplace_back(page.page);
        info->allScrollList.emplace_back(page.scroll);
    }

    // The templates hide behind this inactive parent rather than being inactive themselves, so a
    // copy placed under a visible page shows without being activated.
    GameObject* templates = scene::UI("Templates", panelObject, {0, 0});
    templates->SetActive(false);
    info->linePrefab = LineTemplate(templates);
    info->tablePrefab = TableTemplate(templates);
    info->tableBonusPrefab = BonusTemplate(templates);

    Press("PreviousButton", panelObject, "info_previous", {100, 100}, {-800, 0}, info,
          &InfoPanelScript::PreviousButton);
    Press("NextButton", panelObject, "info_next", {100, 100}, {800, 0}, info,
          &InfoPanelScript::NextButton);
    Press("CloseButton", panelObject, "info_close", {90, 90}, {800, 400}, info,
          &InfoPanelScript::OnCloseInfoPanel);
}

}  // namespace

// The panels must already be under the root, or their UIManager is not found and a separate panel
// is made. Without a controller everything is still built, but the notice is not linked to one.
void BuildSlotEffectsAndInfo(GameObject* root, SlotController* controller) {
    EnsureEffectManager();
    SlotGameAutoSpinNotification* notification = BuildNotice(root);
    BuildInfoPanel(root);
    if (controller) controller->autoSpinNotification = notification;
}

}  // namespace client
