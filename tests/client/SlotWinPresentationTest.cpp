/*
 * Checks how slot wins are shown: pay lines drawn over the reels, animated symbol copies laid over
 * winning cells, the win label, and the timing of each presentation. The fixture builds a 5 by 3
 * slot scene and keeps a grid of icons in step with the visible cells, because the controller is
 * given the grid while the symbol controller works on the cells. Tests call the controller,
 * advance the engine by simulated time, then look at the line objects, the shown copies and the
 * label. Each raise of the feature-popup event adds to a shared counter, which tells whether a
 * presentation handed on to the next step.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/slots/SlotAnimationController.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotSceneParts.h"
#include "client/slots/SlotWinLineController.h"
#include "client/slots/SlotWinSymbolController.h"
#include "client/slots/SlotWinSymbolPrefab.h"
#include "client/slots/SymbolScript.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

using namespace client;
using engine::GameObject;
using engine::Vec3;

namespace {

using Grid = std::vector<std::vector<SlotIconData>>;

// Grid and cell accessors are indexed column first, then row. Row 0 is the top and row 2 the
// bottom.
constexpr int kColumns = 5;
constexpr int kRows = 3;
constexpr engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// The type name lets an icon count as special under an unrelated code: the pool test marks FS as a
// scatter this way, and the highlight test does it with X.
SlotIconData Icon(std::string code, std::string typeName = "") {
    SlotIconData icon;
    icon.code = std::move(code);
    icon.iconType.name = std::move(typeName);
    return icon;
}

// The index picks the drawn path and colour from the stored pay lines. The payLine vector gives
// the winning row for each column from the left, with -1 for a column that takes no part, and it
// may be shorter than five entries.
WinLineData Line(int index, std::vector<int> payLine, double win) {
    return {index, std::move(payLine), win};
}

FeatureData Feature(SlotIconData icon) {
    FeatureData f;
    f.icon = std::move(icon);
    return f;
}

// The count runs over the recorder's whole event list, so it accumulates within a test. Compare it
// with a running total or with a count taken earlier.
int StartsOf(const char* clip) {
    int n = 0;
    for (const auto& e : engine::AudioRecorder::Get().Events())
        if (e.kind == engine::AudioEventKind::Start && e.clip == clip) ++n;
    return n;
}

// The slot scene's reels and win presentation, built by their scene builders around a
// controller whose own set-up and sequencer stay off: the test counts what would run next.
class SlotWinPresentation : public ::testing::Test {
  protected:
    // The order matters: the symbol and pay line data are in the store before the scene is built,
    // and the controller pointers are read only after the builders have run and the root is
    // active.
    void SetUp() override {
        engine::Prefs::Close();
        GlobalData::Reset();
        store = GameObject::Create("Classes")->AddComponent<Classes>();
        // Ordinary symbols come from the pay table and special ones from the game rules. LoadPools
        // has to read both lists to get a pool for each code used in the tests.
        for (const char* code : {"A", "K", "WILD"})
            store->slotGamePayTableDataList.push_back({Icon(code), {}});
        for (const char* code : {"SCATTER", "BONUS", "FS"})
            store->slotGameRuleDataList.push_back({Icon(code), ""});
        // Line 0 the middle row, 1 the top, 2 the bottom, 3 a V; the rest the middle row.
        auto& table = store->slotGamePayLinesDataRes.payLines;
        table = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}};
        table.resize(20, {1, 1, 1, 1, 1});
        audio = GameObject::Create("Audio")->AddComponent<AudioManager>();
        audio->gameObject()->AddComponent<SnapShotHandler>();

        root = GameObject::Create("Slot");
        // The root stays inactive until the reels, the win presentation and the dimmer are wired
        // to the controller, so its components do not become active half connected.
        root->SetActive(false);
        controller = root->AddComponent<SlotController>();
        controller->SetEnabled(false);
        BuildSlotReels(root, controller);
        BuildSlotWinPresentation(root, controller);
        dimmer = GameObject::Create("FrameDimmer", root)->AddComponent<engine::SpriteRenderer>();
        // The dimmer starts fully transparent, so an alpha of 0.7 during a presentation and 0
        // after it are both the work of the code under test.
        dimmer->color.a = 0;
        controller->translucentPanelSlotFrame = dimmer;
        root->SetActive(true);
        lines = controller->winLineController.get();
        symbols = controller->winSymbolController.get();
        setter = controller->slotIconSetter.get();
        lines->winLineSO->colorList = {kRed, kGreen, kBlue};
        lines->SetColorList(20);
        // This handler is added first, so a handler that a test adds later can read the counter
        // with the current raise already included.
        controller->triggerSlotFeaturePopups.Add(controller, [this] { ++raised; });
        SetGrid("K");
    }
    void TearDown() override { engine::Prefs::Close(); }

    // This is left out of SetUp so that a test can fill the pools from its own icon list. Without
    // it the lines and the label still work, but no symbol copies appear.
    void LoadPools() {
        std::vector<SlotIconData> icons;
        for (const auto& row : store->slotGamePayTableDataList) icons.push_back(row.icon);
        for (const auto& rule : store->slotGameRuleDataList) icons.push_back(rule.gameIcon);
        symbols->LoadWinningSymbols(icons, kColumns, kRows);
    }
    SymbolScript* Cell(int column, int row) const {
        return setter->reelData[column].symbolVisible[row].get();
    }
    // Every visible cell shows `code`, as a placed result does; the grid mirrors it.
    void SetGrid(const std::string& code) {
        grid.assign(kColumns, std::vector<SlotIconData>(kRows, Icon(code)));
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) Cell(c, r)->Code = code;
    }
    // Changes the grid and the cell together, since a mismatch would make the controller and the
    // symbol controller see different results. Leaving out the last argument also clears a dynamic
    // code set earlier on that cell.
    void Put(int column, int row, const std::string& code, const std::string& dynamic = "") {
        grid[column][row] = Icon(code);
        Cell(column, row)->Code = code;
        Cell(column, row)->DynamicCode = dynamic;
    }
    // Gathers copies from the pools of all columns, so its size is the number of animated symbols
    // on screen, wherever they stand.
    std::vector<SlotWinSymbolPrefab*> Shown() const {
        std::vector<SlotWinSymbolPrefab*> out;
        for (const auto& pool : symbols->winningAnimatedSymbolList)
            for (const auto& s : pool)
                if (s && s->IsShown()) out.push_back(s.get());
        return out;
    }
    // The shown copy over the cell, or null.
    SlotWinSymbolPrefab* ShownOver(int column, int row) const {
        // Searches only the pool of the cell's own column and compares positions exactly, so a
        // copy that is shown but slightly off its cell counts as missing.
        const Vec3 at = Cell(column, row)->transform()->position();
        for (const auto& s : symbols->winningAnimatedSymbolList[column])
            if (s && s->IsShown() && s->transform()->position() == at) return s.get();
        return nullptr;
    }
    // A cell's own picture is switched off while a copy covers it. A picture left off after a
    // reset would leave a hole in the reel.
    bool CellPictureShown(int column, int row) const {
        return Cell(column, row)->spriteRenderer->enabled();
    }
    Vec3 CellCentre(int column, int row) const {
        return Cell(column, row)->transform()->position();
    }
    std::string Label() const { return lines->paylineTxt->text(); }

    // Being a fixture member, the engine exists before SetUp creates the first object. The raw
    // pointers below only refer to scene objects, and the fixture deletes none of them.
    engine::Engine engine;
    Classes* store = nullptr;
    AudioManager* audio = nullptr;
    GameObject* root = nullptr;
    SlotController* controller = nullptr;
    SlotWinLineController* lines = nullptr;
    SlotWinSymbolController* symbols = nullptr;
    SlotIconSetter* setter = nullptr;
    engine::SpriteRenderer* dimmer = nullptr;
    Grid grid;
    int raised = 0;
};

TEST_F(SlotWinPresentation, PayLineColoursRepeatThePalette) {
    ASSERT_EQ(lines->lineColorList.size(), 60u);
    const struct {
        int line;
        engine::Color color;
    } cases[] = {{0, kRed}, {1, kGreen}, {2, kBlue}, {3, kRed}, {4, kGreen}, {19, kGreen}};
    for (const auto& c : cases) EXPECT_EQ(lines->GetLineColor(c.line), c.color) << c.line;
    EXPECT_EQ(lines->GetLineColor(60), engine::Color{});  // past the list: plain white
}

// Five cell centres plus one extra point at each side make seven points, so column c sits at index
// c + 1. Without anchors the ends lie 0.95 beyond the outer centres. With anchors only their x is
// used: the start anchor is at y 3, yet the expected y is still that of the first cell.
TEST_F(SlotWinPresentation, ALineRunsThroughTheCellCentresWithPaddedOrAnchoredEnds) {
    for (bool anchoredEnds : {false, true}) {
        SCOPED_TRACE(anchoredEnds);
        if (anchoredEnds) {
            auto* start = GameObject::Create("Start", root);
            start->transform()->localPosition = {-6, 3, 0};
            auto* end = GameObject::Create("End", root);
            end->transform()->localPosition = {6.5f, -3, 0};
            lines->winLinePositions.lineStartPos = start->transform();
            lines->winLinePositions.lineEndPos = end->transform();
        }
        // The line is cleared first so that the second pass draws a new one with the anchors in
        // place, instead of going on with the line from the first pass.
        lines->ClearLineRend();
        lines->DrawSingleWinLineRed(3);  // rows 0, 1, 2, 1, 0
        const auto& points = lines->lineRend->GetPositions();
        ASSERT_EQ(points.size(), 7u);
        const int rows[] = {0, 1, 2, 1, 0};
        for (int c = 0; c < kColumns; ++c) EXPECT_EQ(points[c + 1], CellCentre(c, rows[c])) << c;
        const Vec3 first = CellCentre(0, 0), last = CellCentre(4, 0);
        const float startX = anchoredEnds ? -6 : first.x - 0.95f;
        const float endX = anchoredEnds ? 6.5f : last.x + 0.95f;
        EXPECT_EQ(points[0], Vec3(startX, first.y, 0));
        EXPECT_EQ(points[6], Vec3(endX, last.y, 0));
    }
}

// The width is chosen when the controller is constructed, so the flag has to be set before
// AddComponent. The fixture's own controller was built earlier, after the global data was reset,
// and draws with the wider 0.1 at both ends.
TEST_F(SlotWinPresentation, LineWidthFollowsTheOrientationAtConstruction) {
    for (bool portrait : {true, false}) {
        GlobalData::isGameInPortraitMode = portrait;
        auto* fresh = GameObject::Create("Lines")->AddComponent<SlotWinLineController>();
        EXPECT_FLOAT_EQ(fresh->payLineWidth, portrait ? 0.05f : 0.1f);
    }
    lines->DrawSingleWinLineRed(4);
    EXPECT_FLOAT_EQ(lines->lineRend->startWidth, 0.1f);
    EXPECT_FLOAT_EQ(lines->lineRend->endWidth, 0.1f);
    EXPECT_EQ(lines->lineRend->startColor, kGreen);
    EXPECT_EQ(lines->lineRend->endColor, kGreen);
}

// One pass moves the texture by -10 in x and -1 in y over two seconds, so one second gives (-5,
// -0.5). After 2.5 seconds the second pass is a quarter done, which gives an x of -2.5 and not
// -12.5.
TEST_F(SlotWinPresentation, AnAnimatedLineScrollsItsOwnTextureEndlessly) {
    lines->DrawSingleWinLineRed(0);
    engine::LineRenderer* line = lines->lineRend.get();
    engine.RunFor(1.0);
    const engine::Vec2 half = line->material->GetTextureOffset("_MainTex");
    EXPECT_NEAR(half.x, -5, 0.1);
    EXPECT_NEAR(half.y, -0.5, 0.01);
    engine.RunFor(1.5);  // restarted: a quarter into the second pass
    EXPECT_NEAR(line->material->GetTextureOffset("_MainTex").x, -2.5, 0.1);
    // The template's material must not move. If drawn lines shared it, one line's scrolling would
    // show on the others and carry over into lines created later.
    const auto* templ = lines->winLineSO->lineRendObj->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(templ->material->GetTextureOffset("_MainTex"), engine::Vec2(0, 0));

    lines->ClearLineRend();
    lines->useAnimatedWinningLineObject = false;
    lines->DrawSingleWinLineRed(0);
    engine.RunFor(1.0);
    EXPECT_EQ(lines->lineRend->material->name, "WinLine");
    EXPECT_EQ(lines->lineRend->material->GetTextureOffset("_MainTex"), engine::Vec2(0, 0));
}

// A second single draw recolours the existing object, so the list stays at one. After a clear, a
// single draw adds one object and the multiple draw three more, which makes four. The sound count
// is also four but for another reason: three single draws plus one sound for the whole multiple
// draw.
TEST_F(SlotWinPresentation, TheSingleLineIsReusedUntilClearedAndEveryDrawSoundsTheMatch) {
    lines->DrawSingleWinLineRed(0);
    lines->DrawSingleWinLineRed(1);
    EXPECT_EQ(lines->lineObjectList.size(), 1u);
    EXPECT_EQ(lines->lineRend->startColor, kGreen);
    lines->ClearLineRend();
    EXPECT_TRUE(lines->lineObjectList.empty());
    // The reference must turn null along with the cleared object, since the next single draw has
    // to create a new line.
    EXPECT_FALSE(lines->lineRend);
    lines->DrawSingleWinLineRed(2);
    EXPECT_TRUE(lines->lineRend);
    lines->DrawMultipleWinLineRed({0, 1, 2});
    EXPECT_EQ(lines->lineObjectList.size(), 4u);
    engine.Step(1.0 / 60);
    EXPECT_EQ(StartsOf("PAYLINE_MATCH"), 4);

    AudioManager::SetIsSFX(false);
    lines->DrawSingleWinLineRed(0);
    engine.Step(1.0 / 60);
    EXPECT_EQ(StartsOf("PAYLINE_MATCH"), 4);
}

// A line win needs one copy of a symbol per column, while a special symbol can fill several rows
// of the same column and so needs one copy per row. Specials here are SCATTER and BONUS by code,
// FS by its type name in lower case, and WILD through the extra-use list. A code with no prefab is
// logged and skipped, and the other pools still load.
TEST_F(SlotWinPresentation, PoolsHoldOneCopyPerSymbolAndOnePerRowForSpecials) {
    symbols->extraUseSymbolList = {"WILD"};
    engine::LogCapture log;
    std::vector<SlotIconData> icons = {Icon("A"),       Icon("K"),     Icon("WILD"),
                                       Icon("SCATTER"), Icon("BONUS"), Icon("FS", "scatter"),
                                       Icon("NONE")};
    symbols->LoadWinningSymbols(icons, kColumns, kRows);
    ASSERT_EQ(symbols->winningAnimatedSymbolList.size(), size_t(kColumns));
    for (const auto& pool : symbols->winningAnimatedSymbolList) {
        std::map<std::string, int> counts;
        for (const auto& s : pool) {
            ++counts[s->Code];
            EXPECT_FALSE(s->IsShown());
            EXPECT_EQ(s->gameObject()->parent(), symbols->transformWinSymbolContainer.get());
        }
        EXPECT_EQ(counts,
                  (std::map<std::string, int>{
                      {"A", 1}, {"K", 1}, {"WILD", 3}, {"SCATTER", 3}, {"BONUS", 3}, {"FS", 3}}));
    }
    EXPECT_TRUE(log.Contains("No symbol code found for : NONE"));

    symbols->AppendWinningSymbols("A", kColumns, 2);
    // Each column held 1 + 1 + 4 * 3 = 14 copies, and the append added two more, one for each row
    // asked for.
    EXPECT_EQ(symbols->winningAnimatedSymbolList[4].size(), 16u);
    // This reference is kept from before the destroy to show that the copies themselves are gone
    // and the list was not merely emptied.
    const engine::Ref<SlotWinSymbolPrefab> some = symbols->winningAnimatedSymbolList[0][0];
    symbols->DestroyWinningSymbols();
    EXPECT_TRUE(symbols->winningAnimatedSymbolList.empty());
    EXPECT_FALSE(some);

    // With zero columns there is nothing to fill, so the list stays empty and no pool is created.
    symbols->LoadWinningSymbols(icons, 0, kRows);
    EXPECT_TRUE(symbols->winningAnimatedSymbolList.empty());
}

TEST_F(SlotWinPresentation, APartialPayLineAnimatesItsColumnsButTheLineCrossesAll) {
    LoadPools();
    for (int c = 0; c < kColumns; ++c) Put(c, 1, "A");
    controller->ShowAllWinningLinesAndSymbolsInLoop(grid, {Line(0, {1, 1, 1, -1, -1}, 5)});
    for (int c = 0; c < 3; ++c) {
        SlotWinSymbolPrefab* copy = ShownOver(c, 1);
        ASSERT_NE(copy, nullptr) << c;
        EXPECT_EQ(copy->Code, "A");
        EXPECT_FALSE(CellPictureShown(c, 1));
        // The symbol and its frame are separate skeletons, and both must loop, because the copy
        // stays up for as long as its line is being shown.
        for (auto* skeleton : {copy->skeletonAnimation.get(), copy->skeletonAnimationFrame.get()}) {
            const engine::TrackEntry entry = skeleton->state.GetCurrent(0);
            EXPECT_EQ(entry.animationName(), "animation");
            EXPECT_TRUE(entry.loop());
        }
    }
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_TRUE(CellPictureShown(3, 1));
    EXPECT_TRUE(CellPictureShown(4, 1));
    const auto& points = lines->lineRend->GetPositions();
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points[5], CellCentre(4, 1));

    symbols->ResetSymbolAnimationState();
    EXPECT_TRUE(Shown().empty());
    for (int c = 0; c < kColumns; ++c) EXPECT_TRUE(CellPictureShown(c, 1));
}

// Column 0 shows two scatters at once, so the second one must take another copy from the same pool
// and not move the first. This is the case the one-per-row pools exist for.
TEST_F(SlotWinPresentation, SpecialSymbolsTakeAFreeCopyForEveryCellShowingThem) {
    LoadPools();
    Put(0, 0, "SCATTER");
    Put(0, 2, "SCATTER");
    Put(3, 1, "SCATTER");
    symbols->PlaySpecialSymbolAnimation("SCATTER", true);
    EXPECT_EQ(Shown().size(), 3u);
    for (auto [c, r] : {std::pair{0, 0}, {0, 2}, {3, 1}}) {
        EXPECT_NE(ShownOver(c, r), nullptr);
        EXPECT_FALSE(CellPictureShown(c, r));
    }

    // A stand-in for a dynamic symbol shows that symbol's copy.
    Put(1, 0, "BONUS", "A");
    // Both cells carry the code BONUS, but only the one standing in for A is asked for, so one
    // copy appears. Starting this animation also takes down the three scatter copies and brings
    // their cells' pictures back.
    Put(2, 2, "BONUS", "K");
    symbols->PlaySpecialSymbolAnimation("BONUS", "A");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(ShownOver(1, 0)->Code, "A");
    EXPECT_TRUE(CellPictureShown(0, 0));

    engine::LogCapture log;
    // A request for a code with no copy in that column returns null and logs the column and the
    // code, so callers have to allow for null.
    EXPECT_EQ(symbols->GetAnimationSpecialSymbolObject(2, "NONE"), nullptr);
    EXPECT_TRUE(log.Contains("reelIndex: 2, animated symbol: NONE not found!"));
}

// With no lines the event is raised inside the call itself, before any time passes. With lines,
// they stay for two seconds and are then cleared. The event follows about a quarter of a second
// later: it is still absent after 2.2 seconds and raised by 2.3. The dimmer is back to transparent
// by 2.8.
TEST_F(SlotWinPresentation, AllWinningLinesContinueAtOnceWithoutLinesElseAfterTheirTime) {
    LoadPools();
    controller->ShowAllWinningLines(grid, {});
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(lines->lineObjectList.empty());

    raised = 0;
    controller->ShowAllWinningLines(grid, {Line(0, {1, 1, 1, 1, 1}, 2), Line(3, {0, 1, 2}, 1)});
    EXPECT_EQ(lines->lineObjectList.size(), 2u);
    EXPECT_TRUE(Shown().empty());  // lines only: the loop animates the symbols later
    engine.RunFor(1.95);
    EXPECT_FLOAT_EQ(dimmer->color.a, 0.7f);  // the frame dims while the lines show
    EXPECT_EQ(lines->lineObjectList.size(), 2u);
    engine.RunFor(0.1);
    EXPECT_TRUE(lines->lineObjectList.empty());
    EXPECT_EQ(raised, 0);
    engine.RunFor(0.15);
    EXPECT_EQ(raised, 0);
    engine.RunFor(0.1);
    EXPECT_EQ(raised, 1);
    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(dimmer->color.a, 0);
}

// Three wins are cycled and five steps are checked, so the fourth step proves the wrap back to the
// first win. Each pass looks 0.1 seconds into a step and then runs the remaining 1.9, which keeps
// the checks away from the moment of change.
TEST_F(SlotWinPresentation, TheLineLoopCyclesEveryTwoSecondsUntilTheNextSpin) {
    LoadPools();
    // One A among the Ks makes the top row differ, so the check on column 0 shows that the copy
    // follows the cell's symbol as well as its row.
    Put(0, 0, "A");
    const std::vector<WinLineData> won = {Line(0, {1, 1, 1}, 1.5), Line(1, {0, 0, 0}, 2),
                                          Line(2, {2, 2, 2}, 30)};
    controller->ShowAllWinningLinesAndSymbolsInLoop(grid, won);
    const struct {
        engine::Color color;
        int row;
        const char* text;
    } expected[] = {{kRed, 1, "This payline pays you 1.5 Tokens"},
                    {kGreen, 0, "This payline pays you 2 Tokens"},
                    {kBlue, 2, "This payline pays you 30 Tokens"},
                    {kRed, 1, "This payline pays you 1.5 Tokens"},
                    {kGreen, 0, "This payline pays you 2 Tokens"}};
    for (const auto& step : expected) {
        engine.RunFor(0.1);
        EXPECT_EQ(lines->lineRend->startColor, step.color) << step.text;
        EXPECT_EQ(Label(), step.text);
        EXPECT_EQ(lines->lineObjectList.size(), 1u);
        ASSERT_EQ(Shown().size(), 3u);
        EXPECT_EQ(ShownOver(0, step.row)->Code, grid[0][step.row].code);
        engine.RunFor(1.9);
    }
    // The loop has no end of its own and must not continue the sequence, however long it runs.
    // Only a stop or a new presentation ends it.
    engine.RunFor(30);
    EXPECT_EQ(raised, 0);

    controller->StopWinningLinesAndSymbols();
    EXPECT_TRUE(lines->lineObjectList.empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Label(), "Playing 20 lines. Good Luck!");
    // Five seconds cover more than two loop steps, so a loop that survived the stop would have
    // redrawn a line and rewritten the label by now.
    engine.RunFor(5);
    EXPECT_TRUE(lines->lineObjectList.empty());
    EXPECT_EQ(Label(), "Playing 20 lines. Good Luck!");
    EXPECT_FLOAT_EQ(dimmer->color.a, 0);
    EXPECT_EQ(raised, 0);
}

// The length of a highlight is two seconds times the number of items it steps through. Checks fall
// about 0.1 seconds either side of the end, so the continuation must come neither early nor late,
// and by then the copies and lines must be gone.
TEST_F(SlotWinPresentation, HighlightsShowEachItemForTwoSecondsThenContinue) {
    const struct {
        const char* name;
        const char* sound;
        double seconds;
        void (*start)(SlotController*, const Grid&);
    } cases[] = {
        {"two scatter features", "SCATTER_SYMBOL_HILIGHT", 4.0,
         [](SlotController* c, const Grid&) { c->ShowWinningScatterSymbols(); }},
        {"one bonus feature", "BONUS_SYMBOL_HILIGHT", 2.0,
         [](SlotController* c, const Grid&) { c->ShowWinningBonusSymbols(); }},
        {"jackpot symbol", "JACKPOT_SYMBOL_HILIGHT", 2.0,
         [](SlotController* c, const Grid&) { c->ShowWinningJackpotSymbols("BONUS"); }},
        {"jackpot with two lines", "JACKPOT_SYMBOL_HILIGHT", 4.0,
         [](SlotController* c, const Grid& g) {
             c->ShowWinningJackpotSymbols(g, {Line(1, {0, 0, 0}, 5), Line(2, {2, 2, 2}, 5)});
         }},
    };
    LoadPools();
    Put(1, 1, "SCATTER");
    Put(4, 2, "SCATTER");
    Put(2, 0, "BONUS");
    // Two of the four features count as scatters, SCATTER by its code and X by its type name,
    // which gives 2 * 2 = 4 seconds. One counts as a bonus, giving 2 seconds, and K belongs to
    // neither highlight.
    controller->spinResult.features = {Feature(Icon("SCATTER")), Feature(Icon("X", "ScatterFS")),
                                       Feature(Icon("BONUS")), Feature(Icon("K"))};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        raised = 0;
        // Both jackpot cases use the same sound, and its earlier starts stay recorded, so the
        // check is for one more start and not for a fixed number.
        const int soundsBefore = StartsOf(c.sound);
        c.start(controller, grid);
        engine.Step(1.0 / 60);
        EXPECT_EQ(StartsOf(c.sound), soundsBefore + 1);
        EXPECT_FALSE(Shown().empty());
        engine.RunFor(c.seconds - 0.1);
        EXPECT_FALSE(Shown().empty());
        EXPECT_EQ(raised, 0);
        engine.RunFor(0.2);
        EXPECT_EQ(raised, 1);
        EXPECT_TRUE(Shown().empty());
        EXPECT_TRUE(lines->lineObjectList.empty());
    }
}

// A stop must leave the label alone when nothing has been presented. After a presentation it
// undoes everything: the copies, the hidden cell pictures, the lines and the text.
TEST_F(SlotWinPresentation, StoppingResetsSymbolsClearsLinesAndWritesTheDefaultText) {
    LoadPools();
    lines->paylineTxt->SetText("untouched");
    controller->StopWinningLinesAndSymbols();  // nothing ever presented
    EXPECT_EQ(Label(), "untouched");

    Put(0, 0, "A");
    controller->ShowWinningJackpotSymbols(grid, {Line(1, {0, 0, 0}, 5)});
    // One second is halfway through the single item, so the highlight is stopped while its wait is
    // still pending.
    engine.RunFor(1.0);
    ASSERT_FALSE(Shown().empty());
    controller->StopWinningLinesAndSymbols();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(CellPictureShown(0, 0));
    EXPECT_TRUE(lines->lineObjectList.empty());
    EXPECT_EQ(Label(), "Playing 20 lines. Good Luck!");
    engine.RunFor(5);
    EXPECT_EQ(raised, 0);  // the stopped highlight never continues the sequence
}

// Two presentations running together would fight over the same lines and label, so starting one
// has to cancel the other. The 2.5 seconds pass the loop's next label update at two seconds as
// well as the single continuation of the new presentation.
TEST_F(SlotWinPresentation, ANewPresentationStopsTheRunningOne) {
    controller->ShowAllWinningLinesAndSymbolsInLoop(grid, {Line(0, {1, 1, 1}, 7)});
    controller->ShowAllWinningLines(grid, {Line(2, {2, 2, 2}, 1)});
    lines->paylineTxt->SetText("");
    engine.RunFor(2.5);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Label(), "");  // the loop wrote no more
}

// With no lines to show, the first call raises the event before it returns, and the handler starts
// the loop inside that call. The outer call must not then overwrite or forget the record of the
// running loop, or the stop below would miss it. The 4.5 seconds leave room for two further loop
// steps to show up.
TEST_F(SlotWinPresentation, AStepThatEndsAtOnceLeavesTheNextOneToBeStopped) {
    // The next step starts from inside the one ending, as the sequencer does.
    controller->triggerSlotFeaturePopups.Add(controller, [this] {
        // The fixture's handler has already counted this raise, so the condition holds for the
        // first one, and a later raise would not start another loop.
        if (raised == 1) controller->ShowAllWinningLinesAndSymbolsInLoop(grid, {Line(0, {1}, 3)});
    });
    controller->ShowAllWinningLines(grid, {});
    ASSERT_EQ(Label(), "This payline pays you 3 Tokens");
    controller->StopWinningLinesAndSymbols();
    lines->paylineTxt->SetText("");
    engine.RunFor(4.5);
    EXPECT_EQ(Label(), "");
    EXPECT_TRUE(lines->lineObjectList.empty());
}

// The wording depends on the win pattern option, and amounts are written without padding zeros:
// 100 stays 100, while 0.25 keeps both decimals.
TEST_F(SlotWinPresentation, ThePayLineLabelNamesLinesOrWays) {
    const struct {
        WinPatternOption option;
        double win;
        const char* text;
    } cases[] = {{WinPatternOption::LINES, 12.5, "This payline pays you 12.5 Tokens"},
                 {WinPatternOption::WAYS, 100, "This way pays you 100 Tokens"},
                 {WinPatternOption::LINES, 0.25, "This payline pays you 0.25 Tokens"}};
    for (const auto& c : cases) {
        controller->winPatternOption = c.option;
        controller->ShowPaylineWinValue(c.win, {1, 1, 1});
        EXPECT_EQ(Label(), c.text);
    }
}

// The frame is assigned before the first step, and that step is expected to switch its animation
// off until a win asks for it. The background animation stays null, so both stopping and starting
// have to cope with a missing one.
TEST_F(SlotWinPresentation, FrameAnimationsStopAtStartAndRunOnRequest) {
    auto* go = GameObject::Create("FrameAnimations", root);
    auto* frame = GameObject::Create("Frame", go)->AddComponent<engine::SkeletonAnimation>();
    auto* animations = go->AddComponent<SlotAnimationController>();
    animations->frameDecorAnimation = frame;  // no background animation in this game
    engine.Step(1.0 / 60);
    EXPECT_FALSE(frame->enabled());
    animations->StartWinAnimations();
    EXPECT_TRUE(frame->enabled());
}

}  // namespace
