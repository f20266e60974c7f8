/*
 * Drives the slot reels on a stepped virtual clock and checks when each reel starts, stops and
 * reports, which symbols land, and how anticipation delays the later reels. The fixture builds a
 * five-reel scene, presses spin, hands the controller a result grid and steps frame by frame while
 * two listeners note when the reels have stopped and when the feature sequencer is raised. Tests
 * compare those times with the configured delays, so a changed delay in the reel settings shows up
 * here. SetUp turns anticipation off, and a test that needs it switches it on before stopping the
 * reels. Grids are written column by column, one column per reel from left to right and top row
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/slots/AnticipationAnimation.h"
#include "client/slots/ReelParentScript.h"
#include "client/slots/ReelScript.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotData.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotSceneParts.h"
#include "client/slots/SymbolScript.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/SpriteRenderer.h"

using namespace client;
using engine::GameObject;

namespace {

// The length of one simulated frame; ExpectAt's tolerance and RunStop's frame count are both
// derived from it.
constexpr double kFrame = 1.0 / 60;

using Grid = std::vector<std::vector<std::string>>;

// Columns may differ in length, and the shape is kept as given, so a test can name just the cells
// that matter to a rule.
std::vector<std::vector<SlotIconData>> Icons(const Grid& grid) {
    std::vector<std::vector<SlotIconData>> out;
    for (const auto& column : grid) {
        auto& icons = out.emplace_back();
        for (const auto& code : column) icons.push_back({"", code, {}});
    }
    return out;
}

// A time seen after a step: at the expected time or within the two frames after it (a wait
// ends in the frame its time is reached; the reel's animator answers in the next).
void ExpectAt(double seen, double expected, const std::string& what) {
    // With an expected time of 0.4 s, a seen time from 0.4 up to about 0.433 s passes. The 1e-6
    // absorbs rounding from adding up many frame lengths.
    EXPECT_GE(seen, expected - 1e-6) << what;
    EXPECT_LT(seen, expected + 2 * kFrame + 1e-6) << what;
}

// Counts starts since the recorder was last cleared, so a test that wants the sounds of one phase
// clears the recorder before that phase.
int Started(const std::string& clip) {
    const auto& events = engine::AudioRecorder::Get().Events();
    return int(std::count_if(events.begin(), events.end(), [&](const engine::AudioEvent& e) {
        return e.kind == engine::AudioEventKind::Start && e.clip == clip;
    }));
}

class SlotReelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Close();
        // A fixed seed makes the strip shuffles repeat from run to run.
        engine::Random::Seed(7);
        // The symbol entries are built from these two lists, so the store is filled before the
        // reels. WILD stands in both lists, and WILDMULTIPLIER and SCATTERFS are aliases, so the
        // nine codes end up as six entries.
        auto* store = GameObject::Create("Classes")->AddComponent<Classes>();
        for (const char* code : {"A", "K", "Q", "WILD"})
            store->slotGamePayTableDataList.push_back({{"", code, {}}, {0, 0, 5}});
        for (const char* code : {"WILD", "WILDMULTIPLIER", "SCATTER", "SCATTERFS", "BONUS"})
            store->slotGameRuleDataList.push_back({{"", code, {}}, ""});
        store->slotGameStructureDetailsRes.code = "HRNS";
        audio = GameObject::Create("Audio")->AddComponent<AudioManager>();

        root = GameObject::Create("Slot");
        // The object stays inactive while components are added, so that they wake with their
        // references already set by BuildSlotReels.
        root->SetActive(false);
        // The reel routines need only the controller's fields, not its own set-up.
        controller = root->AddComponent<SlotController>();
        controller->SetEnabled(false);
        BuildSlotReels(root, controller);
        root->SetActive(true);
        SlotController::instance = controller;
        // The controller's set-up, in its order.
        setter = controller->slotIconSetter.get();
        // The order matters: the strips are drawn from the loaded symbols, and the first pictures
        // are drawn from the strips.
        setter->LoadSymbolContent();
        // A copy of the loaded settings is kept for the scene test before the live ones are
        // switched off, which gives the other tests plain stop times.
        anticipationContent = controller->anticipationSettings;
        controller->anticipationSettings.isEnableCheckAnticipation = false;
        setter->SetRandomSymbolStringInReels();
        setter->SetRandomIconsOnReels();
        probe = GameObject::Create("Probe");
        // Both listeners record the virtual time at which their action was raised; RunStop also
        // uses popupsAt as its signal to end.
        SlotController::reelAnimationStoped.Add(probe, [this] { stoppedAt = Now(); });
        controller->triggerSlotFeaturePopups.Add(probe, [this] { popupsAt = Now(); });
        engine.Step(kFrame);
    }
    void TearDown() override { engine::Prefs::Close(); }

    static double Now() { return engine::Time::time(); }
    ReelParentScript* Reel(int i) const { return controller->totalReels[size_t(i)].get(); }
    engine::Animator* Anim(int i) const { return Reel(i)->myAnim.get(); }
    SymbolScript* Cell(int reel, int row) const {
        return setter->reelData[size_t(reel)].symbolVisible[size_t(row)].get();
    }

    // What the footer and the controller's spin start do.
    void Press() {
        // The press action comes first because it applies each reel's own animator set and speed;
        // the routine then sets the reels spinning with them.
        SlotGameFooterPanel::_OnSpinButtonPressed.Invoke();
        controller->StartRoutine(controller->StartReelsRoutine());
    }
    void Spin() {
        Press();
        // The last reel starts 0.25 s after the press, so after half a second all five are
        // turning.
        engine.RunFor(0.5);
    }
    double Stop(const Grid& grid) {
        // The result must be in place before the routine starts, because the routine works out the
        // anticipating reels before its first wait. The recorded times go back to -1 so that
        // RunStop does not end on those of an earlier spin.
        controller->spinResult.spin = Icons(grid);
        stoppedAt = popupsAt = -1;
        controller->StartRoutine(controller->StopReelsRoutine());
        return Now();
    }
    // Steps until the sequencer is raised; per reel, when its animator was told to stop.
    std::array<double, 5> RunStop(double limit, const std::function<void()>& everyFrame = {}) {
        // The reels must be spinning when this is called: the first frame in which a reel is not
        // spinning is taken as its stop. A reel that does not stop within the limit keeps -1.
        std::array<double, 5> stopAt{-1, -1, -1, -1, -1};
        // The limit is in simulated seconds, so 5 allows about 300 frames. If the sequencer is not
        // raised in that time the loop ends with popupsAt at -1, and the checks fail instead of
        // the test hanging.
        for (int frame = 0; frame < int(limit / kFrame) && popupsAt < 0; ++frame) {
            engine.Step(kFrame);
            // Runs after the step, so the callback sees the state that frame ended with, including
            // the last one.
            if (everyFrame) everyFrame();
            for (int i = 0; i < 5; ++i)
                if (stopAt[size_t(i)] < 0 && !Anim(i)->GetBool("isSpinning"))
                    stopAt[size_t(i)] = Now();
        }
        return stopAt;
    }
    // Call this before Stop, which is where the settings are read. The order of the icons matters,
    // as the first type that reaches its count decides.
    void UseAnticipation(std::vector<AnticipationIcon> icons) {
        controller->anticipationSettings.isEnableCheckAnticipation = true;
        controller->anticipationSettings.iconTypes = std::move(icons);
    }

    // As a member, the engine exists before SetUp creates objects in it. The raw pointers below
    // refer to those objects and do not own them.
    engine::Engine engine;
    AudioManager* audio = nullptr;
    GameObject* root = nullptr;
    GameObject* probe = nullptr;
    SlotController* controller = nullptr;
    SlotIconSetter* setter = nullptr;
    AnticipationSettings anticipationContent;
    double stoppedAt = -1;
    double popupsAt = -1;
};

// Holds no scatter or bonus symbol, so it gives anticipation nothing to count. Reel 0 reads A, K,
// Q from the top, which makes Cell(0, 1) a K.
const Grid kPlain = {
    {"A", "K", "Q"}, {"K", "Q", "A"}, {"Q", "A", "K"}, {"A", "A", "A"}, {"K", "K", "K"}};

TEST(SlotDataTest, LookupsMapAliasesSearchInOrderAndLogMisses) {
    // Needed even for this plain data test, because the template object is created in it.
    engine::Engine engine;
    auto* templateObject = GameObject::Create("WinScatter");
    SlotDataSO data;
    data.symbols = {{"Wild", "WILD", "", false, "wild", "wild_b", {}},
                    {"Scatter", "SCATTER", "FREE", false, "scatter", "scatter_b", templateObject},
                    {"Mystery", "MYST", "", true, "myst", "myst_b", {}}};
    // Wild2 repeats the code WILD with another picture. The table below expects \"wild\", which
    // shows that the main list is searched before the extra one.
    data.extraSymbols = {{"Wild2", "WILD", "", false, "other", "other_b", {}},
                         {"Coin", "COIN", "", false, "coin", "coin_b", {}}};
    data.dynamicBonusSymbol = {"Dyn", "DYN", "", true, "dyn", "dyn_b", {}};

    // The rows cover a direct match, the two aliases, a match through the entry's alternative code
    // (FREE finds Scatter), the extra list and the dynamic entry. The last row shows that case
    // counts: lower-case wild finds nothing and gives an empty name.
    const struct {
        std::string code;
        bool blur;
        std::string picture;
    } cases[] = {{"WILD", false, "wild"},
                 {"WILDMULTIPLIER", true, "wild_b"},
                 {"SCATTERFS", false, "scatter"},
                 {"FREE", true, "scatter_b"},
                 {"COIN", false, "coin"},
                 {"DYN", false, "dyn"},
                 {"wild", false, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(data.GetSymbolSpriteFromCode(c.code, c.blur), c.picture) << c.code;
    EXPECT_EQ(data.GetSlotWinSymbolObject("SCATTERFS"), templateObject);
    EXPECT_TRUE(data.IsSymbolDynamic("MYST"));
    EXPECT_FALSE(data.IsSymbolDynamic("SCATTER"));

    // Capture starts here so that the messages checked below come from the two failed lookups.
    engine::LogCapture log;
    EXPECT_FALSE(data.IsSymbolDynamic("DYN"));  // the dynamic bonus entry is not searched here
    EXPECT_EQ(data.GetSlotWinSymbolObject("NOPE"), nullptr);
    EXPECT_TRUE(log.Contains("No symbol code found for : DYN"));
    EXPECT_TRUE(log.Contains("No symbol code found for : NOPE"));
}

TEST_F(SlotReelsTest, SceneHoldsFiveReelsOfFiveCellsAndOneEntryPerPlainCode) {
    ASSERT_EQ(controller->totalReels.size(), 5u);
    ASSERT_EQ(setter->reelData.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Reel(i)->reelAnimationSettings.reelName, "Reel-" + std::to_string(i + 1));
        // Start delays run from 0.05 to 0.25 s and stop delays from 0.4 to 2.0 s. The timeline
        // tests below rely on these values.
        EXPECT_FLOAT_EQ(Reel(i)->reelAnimationSettings.startAnimDelay, 0.05f * float(i + 1));
        EXPECT_FLOAT_EQ(Reel(i)->reelAnimationSettings.stopAnimDelay, 0.4f * float(i + 1));
        EXPECT_EQ(setter->slotReels[size_t(i)]->reelIndex, i);
        EXPECT_EQ(setter->slotReels[size_t(i)]->listReelSymbolObject.size(), 5u);
        EXPECT_EQ(setter->reelData[size_t(i)].symbolVisible.size(), 3u);
        EXPECT_EQ(setter->reelData[size_t(i)].symbolNotVisible.size(), 2u);
        EXPECT_EQ(Reel(i)->spriteRendererReelBGCurtain->sprite, "reel_curtain");
    }
    const SlotDataSO& data = *setter->slotDataSO;
    std::vector<std::string> codes;
    for (const auto& s : data.symbols) codes.push_back(s.symbolCode);
    // Pay table symbols come first, then the rule symbols not yet listed, so WILD keeps its pay
    // table place and the alias codes get no entry of their own.
    EXPECT_EQ(codes, (std::vector<std::string>{"A", "K", "Q", "WILD", "SCATTER", "BONUS"}));
    EXPECT_EQ(data.GetSymbolSpriteFromCode("SCATTERFS", true), "SCATTER_blur");
    EXPECT_EQ(setter->GetHeaderGameIcon(), "HRNS_header");
    EXPECT_EQ(SlotIconSetter::Instance.get(), setter);
    // Checks the copy taken in SetUp, since the live flag has been turned off by now.
    EXPECT_TRUE(anticipationContent.isEnableCheckAnticipation);
    std::vector<std::string> anticipated;
    for (const auto& icon : anticipationContent.iconTypes) anticipated.push_back(icon.iconType);
    EXPECT_EQ(anticipated, (std::vector<std::string>{"SCATTER", "SCATTERFS", "BONUS"}));
    const GameObject* win = data.GetSlotWinSymbolObject("WILDMULTIPLIER");
    ASSERT_NE(win, nullptr);
    EXPECT_NE(win->GetComponent<engine::SkeletonAnimation>(), nullptr);
    EXPECT_NE(win->GetChild(0)->GetComponent<engine::SkeletonAnimation>(), nullptr);

    // The strips are shuffles of every plain code; the first pictures are sharp and no cell
    // claims a code yet.
    auto sorted = [](std::vector<std::string> v) {
        // Sorts its own copy, so the comparison ignores the shuffled order and leaves the reel's
        // strip as it is.
        std::sort(v.begin(), v.end());
        return v;
    };
    for (const auto& reel : setter->slotReels)
        EXPECT_EQ(sorted(reel->listReelSymbolStringShuffled), sorted(codes));
    for (const ReelData& reel : setter->reelData)
        for (const auto* cells : {&reel.symbolVisible, &reel.symbolNotVisible})
            for (const auto& cell : *cells) {
                EXPECT_EQ(cell->spriteRenderer->sprite, cell->normalIcon);
                // Before the first spin both picture slots hold the sharp picture; the blurred
                // ones arrive with the refills while spinning.
                EXPECT_EQ(cell->blurIcon, cell->normalIcon);
                EXPECT_TRUE(cell->Code.empty());
            }
}

TEST_F(SlotReelsTest, AnticipationRuleTable) {
    // Matching symbols are added up reel by reel, and the reels after the one that reaches the
    // count anticipate. Each waits 2 s for every anticipating reel before it: in the first row
    // reel 2 completes the pair, so reels 3, 4 and 5 wait 0, 2 and 4 s. In the fourth row BONUS is
    // listed first and completes on reel 3, although SCATTER already had two on reel 1.
    const struct {
        const char* name;
        std::vector<AnticipationIcon> icons;
        Grid grid;
        std::array<bool, 5> anticipates;
        std::array<float, 5> delays;
    } cases[] = {
        {"two on reels 1 and 2",
         {{"SCATTER", 2}},
         {{"SCATTER", "A", "K"}, {"Q", "SCATTER", "A"}, {"A"}, {"A"}, {"A"}},
         {false, false, true, true, true},
         {0, 0, 0, 2, 4}},
        {"count reached only on the last reel",
         {{"SCATTER", 2}},
         {{"SCATTER"}, {"A"}, {"A"}, {"A"}, {"SCATTER"}},
         {false, false, false, false, false},
         {0, 0, 0, 0, 0}},
        {"three on the first reel",
         {{"SCATTER", 2}},
         {{"SCATTER", "SCATTER", "SCATTER"}, {"A"}, {"A"}, {"A"}, {"A"}},
         {false, true, true, true, true},
         {0, 0, 2, 4, 6}},
        {"the first icon type decides",
         {{"BONUS", 2}, {"SCATTER", 2}},
         {{"SCATTER", "SCATTER", "A"}, {"BONUS"}, {"BONUS"}, {"A"}, {"A"}},
         {false, false, false, true, true},
         {0, 0, 0, 0, 2}},
        {"codes match exactly",
         {{"SCATTER", 2}},
         {{"SCATTERFS"}, {"SCATTERFS"}, {"scatter"}, {"A"}, {"A"}},
         {false, false, false, false, false},
         {0, 0, 0, 0, 0}},
    };
    // The rows share one controller without a reset between them, so each configuration must also
    // clear the flags, delays and times left by the row before.
    for (const auto& c : cases) {
        UseAnticipation(c.icons);
        controller->spinResult.spin = Icons(c.grid);
        controller->ConfigureAnticipationReels();
        const bool any =
            std::find(c.anticipates.begin(), c.anticipates.end(), true) != c.anticipates.end();
        EXPECT_EQ(controller->anticipationSettings.HasAnticipation, any) << c.name;
        for (int i = 0; i < 5; ++i) {
            const ReelAnimation& a = Reel(i)->reelAnimationSettings;
            EXPECT_EQ(a.isAnticipation, c.anticipates[size_t(i)]) << c.name << " reel " << i;
            EXPECT_FLOAT_EQ(a.aniticipationDelay, c.delays[size_t(i)]) << c.name << " reel " << i;
            EXPECT_FLOAT_EQ(a.aniticipationTime, c.anticipates[size_t(i)] ? 2.0f : 0.0f)
                << c.name << " reel " << i;
        }
        // With no anticipating reel there is nothing to wait for, and the controller counts as
        // finished at once.
        EXPECT_EQ(controller->IsAnticipationFinished(), !any) << c.name;
    }
}

TEST_F(SlotReelsTest, AuthoredAnticipationValuesStayWhenNotAutomatic) {
    ReelAnimation& fourth = Reel(3)->reelAnimationSettings;
    // Turning this off leaves the reel's delay and time to the author; the configuration still
    // sets or clears its isAnticipation flag.
    fourth.autoTimeAndDelay = false;
    fourth.aniticipationDelay = 1.5f;
    fourth.aniticipationTime = 0.7f;
    UseAnticipation({{"SCATTER", 2}});
    // Both scatters fall on the first reel, so reels 2 to 5 anticipate. The last one waits for
    // three turns of 2 s, which gives 6, although the fourth reel's own time is 0.7 s.
    controller->spinResult.spin = Icons({{"SCATTER", "SCATTER"}, {"A"}, {"A"}, {"A"}, {"A"}});
    controller->ConfigureAnticipationReels();
    EXPECT_TRUE(fourth.isAnticipation);
    EXPECT_FLOAT_EQ(fourth.aniticipationDelay, 1.5f);
    EXPECT_FLOAT_EQ(fourth.aniticipationTime, 0.7f);
    // The reel after it still counts the fourth reel's turn in its delay.
    EXPECT_FLOAT_EQ(Reel(4)->reelAnimationSettings.aniticipationDelay, 6.0f);
    // A result without scatters clears the flag but leaves the authored time untouched.
    controller->spinResult.spin = Icons(kPlain);
    controller->ConfigureAnticipationReels();
    EXPECT_FALSE(fourth.isAnticipation);
    EXPECT_FLOAT_EQ(fourth.aniticipationTime, 0.7f);
}

TEST_F(SlotReelsTest, ReelsStartAndStopOnTheirTimelineAndPlaceTheResultOnce) {
    const double pressedAt = Now();
    Press();
    std::array<double, 5> startAt{-1, -1, -1, -1, -1};
    // Thirty frames cover 0.5 s, twice the delay of the last reel to start.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step(kFrame);
        for (int i = 0; i < 5; ++i)
            if (startAt[size_t(i)] < 0 && Anim(i)->GetBool("isSpinning"))
                startAt[size_t(i)] = Now();
    }
    for (int i = 0; i < 5; ++i) {
        ExpectAt(startAt[size_t(i)] - pressedAt, 0.05 * (i + 1),
                 "start of reel " + std::to_string(i));
        EXPECT_FLOAT_EQ(Anim(i)->speed, 1.3f);
    }
    // Spinning reels show blurred pictures, refilled from their strips.
    for (const auto& cell : setter->slotReels[0]->listReelSymbolObject) {
        const std::string& picture = cell->spriteRenderer->sprite;
        EXPECT_TRUE(picture.ends_with("_blur")) << picture;
    }
    EXPECT_EQ(ReelScript::stopReelCount, 0);

    // Includes both alias codes, to tell the code a cell stores from the picture it shows.
    const Grid grid = {{"A", "SCATTERFS", "K"},
                       {"WILDMULTIPLIER", "Q", "A"},
                       {"Q", "A", "K"},
                       {"A", "A", "A"},
                       {"K", "BONUS", "K"}};
    engine::AudioRecorder::Get().Clear();
    const double stopCalledAt = Stop(grid);
    const auto stopAt = RunStop(5);
    for (int i = 0; i < 5; ++i)
        ExpectAt(stopAt[size_t(i)] - stopCalledAt, 0.4 * (i + 1),
                 "stop of reel " + std::to_string(i));
    EXPECT_EQ(ReelScript::stopReelCount, 5);
    EXPECT_EQ(Started("REEL_STOP"), 5);
    // The last reel reports a fraction of a second after it began stopping.
    EXPECT_GT(stoppedAt, stopAt[4]);
    EXPECT_LT(stoppedAt - stopAt[4], 0.5);
    // The controller sets this to twice the time this stop took from the call to the report: a
    // stop of 2.3 s leaves 4.6.
    EXPECT_NEAR(controller->MAX_STOP_TIME, 2 * (stoppedAt - stopCalledAt), 1e-4);
    ExpectAt(popupsAt - stoppedAt, 0.4, "sequencer after the stop");

    for (int reel = 0; reel < 5; ++reel)
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Cell(reel, row)->Code, grid[size_t(reel)][size_t(row)]);
    // The cell keeps the alias code of the result but draws the base symbol's sharp picture.
    EXPECT_EQ(Cell(0, 1)->spriteRenderer->sprite, "SCATTER");
    EXPECT_EQ(Cell(1, 0)->spriteRenderer->sprite, "WILD");
    EXPECT_EQ(Cell(4, 1)->spriteRenderer->sprite, "BONUS");

    // Once placed, a reel keeps its result until its next spin blurs it.
    controller->spinResult.spin = Icons(kPlain);
    // The new result has a K in this cell, yet a second placement without a spin in between must
    // leave SCATTERFS there.
    setter->slotReels[0]->SetSlotSymbolResult();
    EXPECT_EQ(Cell(0, 1)->Code, "SCATTERFS");
    Spin();
    Stop(kPlain);
    RunStop(5);
    EXPECT_EQ(Cell(0, 1)->Code, "K");
    EXPECT_EQ(Cell(0, 1)->spriteRenderer->sprite, "K");
}

TEST_F(SlotReelsTest, AnticipationStretchesTheLastReelsOneAfterAnother) {
    UseAnticipation({{"SCATTER", 2}});
    Spin();
    engine::AudioRecorder::Get().Clear();
    // Taken before the stop, because the shake moves the root and has to bring it back to this
    // point.
    const engine::Vec3 rest = root->transform()->LocalPosition();
    AnticipationAnimation* fifth = Reel(4)->anticipationObj.get();
    // Peaks over the whole run, since the fade, the speed-up and the shake are over again by the
    // time the sequencer is raised.
    float alpha = 0, timeScale = 0, shake = 0;
    const double stopCalledAt = Stop({{"SCATTER", "A", "K"},
                                      {"Q", "SCATTER", "A"},
                                      {"A", "K", "Q"},
                                      {"A", "K", "Q"},
                                      {"A", "K", "Q"}});
    // The limit of 12 s leaves room for the last reel's stop at 8 s, the 0.5 s until its
    // anticipation ends and the 0.4 s before the sequencer.
    const auto stopAt = RunStop(12, [&] {
        alpha = std::max(alpha, fifth->skeleton->skeleton.color.a);
        timeScale = std::max(timeScale, fifth->skeleton->timeScale);
        const engine::Vec3 p = root->transform()->LocalPosition();
        shake = std::max(shake, std::abs(p.x - rest.x) + std::abs(p.y - rest.y));
    });
    // The anticipations run one after another, 2 s each.
    const double expected[] = {0.4, 0.8, 1.2 + 2.0, 1.6 + 2.0 + 2.0, 2.0 + 4.0 + 2.0};
    for (int i = 0; i < 5; ++i)
        ExpectAt(stopAt[size_t(i)] - stopCalledAt, expected[i],
                 "stop of reel " + std::to_string(i));
    EXPECT_NEAR(alpha, 1.0f, 1e-4);
    EXPECT_NEAR(timeScale, 2.0f, 1e-4);
    EXPECT_GT(shake, 0.0f);
    EXPECT_LE(shake, 0.1f + 1e-4);
    EXPECT_EQ(Started("ANTICIPATION_REEL_5"), 1);
    // The controller waits for the last anticipation to end 0.5 s after its reel stopped.
    EXPECT_GT(stoppedAt - stopCalledAt, 8.5);
    EXPECT_NEAR(controller->MAX_STOP_TIME, 2 * (stoppedAt - stopCalledAt), 1e-4);
    EXPECT_TRUE(controller->IsAnticipationFinished());
    EXPECT_FALSE(controller->anticipationShakeStarted);
    EXPECT_FALSE(engine::Tween::IsTweening("anticipation_shakeEffect"));
    // Compared exactly: the root must be set back to its rest position, as an offset left over
    // would add up from spin to spin.
    EXPECT_EQ(root->transform()->LocalPosition().x, rest.x);
    EXPECT_EQ(root->transform()->LocalPosition().y, rest.y);
    // Gives the fade-out time to finish; the effect object is switched off at its end.
    engine.RunFor(0.6);
    EXPECT_FALSE(fifth->gameObject()->activeSelf());
    EXPECT_FALSE(engine::AudioRecorder::Get().IsPlaying("ANTICIPATION_REEL_5"));
    EXPECT_FALSE(Reel(0)->anticipationObj->gameObject()->activeSelf());
}

TEST_F(SlotReelsTest, AReelWithoutAnticipationTimeStopsOnTimeAndShowsNothing) {
    ReelAnimation& third = Reel(2)->reelAnimationSettings;
    // Without the automatic values the reel can be flagged while its anticipation time stays
    // unset, which is the case under test.
    third.autoTimeAndDelay = false;
    UseAnticipation({{"SCATTER", 2}});
    Spin();
    const double stopCalledAt = Stop({{"SCATTER", "SCATTER"}, {"A"}, {"A"}, {"A"}, {"A"}});
    // Can be checked before any step, because the stop routine flags the reels as soon as it is
    // started.
    EXPECT_TRUE(third.isAnticipation);
    bool shown = false;
    double thirdStop = -1;
    // Two seconds cover this reel's stop at 1.2 s and the clearing of its flag at about 1.7 s.
    // RunStop is not used because the other reels anticipate for much longer.
    for (int frame = 0; frame < 60 * 2; ++frame) {
        engine.Step(kFrame);
        shown = shown || Reel(2)->anticipationObj->gameObject()->activeSelf();
        if (thirdStop < 0 && !Anim(2)->GetBool("isSpinning")) thirdStop = Now();
    }
    ExpectAt(thirdStop - stopCalledAt, 1.2, "stop of reel 3");
    EXPECT_FALSE(shown);
    EXPECT_FALSE(third.isAnticipation);  // cleared 0.5 s after the stop all the same
}

TEST_F(SlotReelsTest, AReelThatNeverReportsHoldsTheOthersOnlyForTheAllowance) {
    Spin();
    // Done after the spin has started, so the controller has a turning reel to wait for.
    Anim(2)->SetEnabled(false);  // its stop clip never plays
    const double stopCalledAt = Stop(kPlain);
    RunStop(10);
    EXPECT_EQ(ReelScript::stopReelCount, 4);
    // The fifth reel stops at 2 s, so a wait that lasts until 3 s is the controller giving up on
    // the missing report. The sequencer follows 0.4 s later as usual.
    ExpectAt(stoppedAt - stopCalledAt, 3.0, "allowance");
    ExpectAt(popupsAt - stopCalledAt, 3.4, "sequencer");
    EXPECT_NEAR(controller->MAX_STOP_TIME, 2 * (stoppedAt - stopCalledAt), 1e-4);
}

TEST_F(SlotReelsTest, RefillWalksTheStripAndTheCellsInCycles) {
    ReelScript* reel = setter->slotReels[0].get();
    reel->SetRandomSymbolStringList({"A", "K", "Q"});
    reel->indexValueOfRandomSymbol = 0;
    reel->InitialReelSymbol(4);
    // The strip is read forwards while the cells are filled from the given index down to 0 and
    // then from 4 again. Six changes write A, K, Q, A, K, Q into cells 4, 3, 2, 1, 0, 4, so cell 4
    // ends with Q instead of its first A.
    for (int i = 0; i < 6; ++i) reel->ChangeSymbol();
    const char* expected[] = {"K_blur", "A_blur", "Q_blur", "K_blur", "Q_blur"};
    for (int cell = 0; cell < 5; ++cell)
        EXPECT_EQ(reel->listReelSymbolObject[size_t(cell)]->spriteRenderer->sprite, expected[cell])
            << cell;
    // A refill changes pictures and claims no code; codes come with a result.
    EXPECT_TRUE(reel->listReelSymbolObject[0]->Code.empty());
}

TEST_F(SlotReelsTest, DynamicPlaceholdersShowTheDynamicBonusSymbol) {
    SlotDataSO& data = *setter->slotDataSO;
    // With a dynamic placeholder as the single symbol, each strip must shrink to the one code that
    // replaces it.
    data.symbols = {{"Mystery", "MYST", "", true, "myst", "myst_blur", {}}};
    data.dynamicBonusSymbol = {"Gem", "GEM", "", false, "gem", "gem_blur", {}};
    // The strips were drawn from the old symbols in SetUp and have to be rebuilt before the
    // pictures are set again.
    setter->SetRandomSymbolStringInReels();
    setter->SetRandomIconsOnReels();
    EXPECT_EQ(setter->slotReels[0]->listReelSymbolStringShuffled, std::vector<std::string>{"GEM"});
    EXPECT_EQ(Cell(0, 0)->spriteRenderer->sprite, "gem");
    EXPECT_EQ(Cell(0, 0)->blurIcon, "gem");

    controller->spinResult.spin = Icons({{"MYST", "GEM"}});
    setter->SetReelResult(0);
    // The placeholder keeps its own code and stores the replacement in DynamicCode. A GEM that
    // landed as itself, in the row below, leaves DynamicCode empty.
    EXPECT_EQ(Cell(0, 0)->Code, "MYST");
    EXPECT_EQ(Cell(0, 0)->DynamicCode, "GEM");
    EXPECT_EQ(Cell(0, 0)->spriteRenderer->sprite, "gem_blur");
    EXPECT_TRUE(Cell(0, 1)->DynamicCode.empty());
    setter->SetReelResult(7);  // a column the result lacks changes nothing
}

TEST_F(SlotReelsTest, AnticipationVisualsSoundOnlyForTheFiveNamedReels) {
    AnticipationAnimation* a = Reel(0)->anticipationObj.get();
    engine::AudioRecorder::Get().Clear();
    // The name passed in picks the sound, not the reel the object belongs to. An unknown name
    // still fades the visuals in but starts no sound.
    a->ActivateAnticipation("Reel-6");
    engine.RunFor(0.6);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_NEAR(a->motionBlurs[0]->color.a, 1.0f, 1e-4);
    EXPECT_TRUE(engine::AudioRecorder::Get().Events().empty());
    a->DeactivateAnticipation("Reel-6");
    // Deactivating fades out first and then switches the object off, so the check has to wait.
    engine.RunFor(0.6);
    EXPECT_FALSE(a->gameObject()->activeSelf());

    a->ActivateAnticipation("Reel-1");
    engine.RunFor(0.1);
    EXPECT_EQ(Started("ANTICIPATION_REEL_1"), 1);
    // The tween's name carries the object's instance id, so the fades of different reels do not
    // share a name.
    const std::string fadeIn = "FadeIN_" + std::to_string(a->gameObject()->GetInstanceID());
    EXPECT_TRUE(engine::Tween::IsTweening(fadeIn));
    // At 0.1 s the fade is still running; switching the object off must end it, or it would go on
    // working on a hidden object.
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(engine::Tween::IsTweening(fadeIn));
}

TEST_F(SlotReelsTest, ASpinStartAppliesTheReelsOwnAnimationSetAndSpeed) {
    ReelParentScript* reel = Reel(1);
    reel->reelAnimationSettings.useCustomAnimation = true;
    reel->reelAnimationSettings.reelAnimSpeed = 2.0f;
    auto slow = std::make_shared<ReelAnimatorSet>();
    // The report is due 0.9 into a clip of length 1, and at speed 2 that takes 0.45 s.
    slow->stopLength = 1.0f;
    slow->stopReportAt = 0.9f;
    reel->reelAnimationSettings.NormalAnimator = slow;
    engine::Animator* before = reel->myAnim.get();
    // Raised directly instead of through Press, so the swapped animator can be checked before the
    // reels start.
    SlotGameFooterPanel::_OnSpinButtonPressed.Invoke();
    ASSERT_NE(reel->myAnim.get(), before);
    EXPECT_FLOAT_EQ(reel->myAnim->speed, 2.0f);
    EXPECT_EQ(reel->animatorSet, slow);
    controller->StartRoutine(controller->StartReelsRoutine());
    engine.RunFor(0.5);
    reel->myAnim->SetBool("isSpinning", false);
    engine.RunFor(0.3);  // the default set would have reported by now
    EXPECT_EQ(ReelScript::stopReelCount, 0);
    // Now 0.6 s after the stop, past the 0.45 s at which this set reports.
    engine.RunFor(0.3);
    EXPECT_EQ(ReelScript::stopReelCount, 1);
}

}  // namespace
