// The keno table's staging of a result against the local game server: the tier choice and
// the pop-ups' loops, the tunnel's balls, the hit flights, the extra-ball game and the info
// pages, and a forced big win with the extra ball played by taps to its collect.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/keno/BallFeedBackAnimation.h"
#include "client/keno/ExtraBallGridNumberPanel.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoEventSequenceHandlerManager.h"
#include "client/keno/KenoGameInfoPanel.h"
#include "client/keno/KenoNumber.h"
#include "client/keno/KenoWinPopups.h"
#include "client/keno/RandomSpotPoolController.h"
#include "engine/Tween.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/Layout.h"
#include "tests/support/KenoTestKit.h"

using namespace client;
using test_support::DialogText;

namespace {

// Tests built on this fixture store a draw result by hand in the shared response, fire the game's
// own actions or taps, step the engine, and then read the log lines, the scene objects and the
// step queue to see what was staged.
class KenoPresentation : public test_support::KenoGameFixture {
  protected:
    // This is a reference to the one response object the game code reads too, so a test assigns an
    // empty value first and then fills in only the fields its case needs.
    KenoSpotsDrawnModule::Response& Draw() { return Classes::instance->kenoSpotsDrawnModuleRes; }
    KenoEventSequenceHandlerManager& Queue() { return *KenoEventSequenceHandlerManager::instance; }
    // The steps a stored result registers, in the configured order.
    std::vector<std::string> Registered() {
        // The queue is emptied on both sides of the call: first so that only this result's steps
        // are listed, and afterwards so that the listed steps are not left behind to be run.
        // Nothing is played here; the listeners only register and the names are read after
        // sorting.
        Queue().ResetEvents();
        KenoController::actionKenoAPIResultReceived.Invoke();
        Queue().SortEventList();
        std::vector<std::string> out;
        for (const auto& e : Queue().kenoResultEventList) out.push_back(e.eventName);
        Queue().ResetEvents();
        return out;
    }
    // A step after the one under test, counting how often the sequence reaches it.
    int* Probe() {
        // The fixture's vector owns the counter, while the queued step and the caller hold plain
        // pointers to it. It therefore stays valid until the fixture is destroyed, even if the
        // step runs after the caller's scope has ended. The step is appended straight to the list,
        // with no sort after it.
        auto* count = new int(0);
        probes.emplace_back(count);
        Queue().kenoResultEventList.push_back(
            {99, KenoEventName::NA, "probe", {[count] { ++*count; }}});
        return count;
    }
    // Steps one frame at a time until done; the seconds it took, or -1.
    double TimeUntil(const std::function<bool()>& done, double limit = 10) {
        // Time is the engine's clock, so the result does not depend on the speed of the machine.
        // The condition is tested before each step: one that already holds gives 0, and a later
        // one is seen with a precision of about a frame, which the 0.05 s tolerances below allow
        // for. The -1 of a timeout fails all of those comparisons.
        const double start = engine::Time::time();
        while (engine::Time::time() - start < limit) {
            if (done()) return engine::Time::time() - start;
            engine.Step(1.0 / 60);
        }
        return -1;
    }
    // The matching lines without their time stamps.
    std::vector<std::string> Said(const std::string& pattern) {
        std::vector<std::string> out;
        for (std::string line : Matching(pattern)) {
            // Cuts through the first space, so "t=1.50 keno hit number=3" becomes "keno hit
            // number=3". Were there no space, npos + 1 wraps to 0 and nothing is erased.
            if (line.rfind("t=", 0) == 0) line.erase(0, line.find(' ') + 1);
            out.push_back(line);
        }
        return out;
    }
    // Counts starts only, by exact clip name, so other kinds of event for the same clip do not add
    // to the number.
    size_t SoundStarts(const std::string& clip) {
        size_t n = 0;
        for (const auto& e : engine::AudioRecorder::Get().Events())
            if (e.kind == engine::AudioEventKind::Start && e.clip == clip) ++n;
        return n;
    }
    // Keeps the counters handed out by Probe alive for the whole test.
    std::vector<std::unique_ptr<int>> probes;
};

// Only the registration is checked here: each case stores a result and compares the whole list of
// step names, so an extra, missing or misplaced step fails it.
TEST_F(KenoPresentation, TheResultChoosesItsStepsInTheConfiguredOrder) {
    OpenGame();
    using F = KenoSpotsDrawnModule::Feature;
    struct Case {
        const char* name;
        std::vector<F> features;
        double bigWin, megaWin, totalWin;
        std::vector<std::string> steps;
    };
    // Every case expects these three steps first, whatever was won.
    const std::vector<std::string> base = {"ballWithdraw", "tunnelNumberSelection",
                                           "spotSelection"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> out = base;
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
    // The rows read name, features, bigWin, megaWin, totalWin, steps. The first has a bigWin of 50
    // and yet no "bigWin" step, because "veloricWin" takes its place. The last two carry the same
    // features: with a total of 0 no extra-ball step is expected, while with 50 both follow the
    // tier's pop-up.
    const Case cases[] = {
        {"veloric wins over big", {{"1", "V", "CW", "p"}}, 50, 0, 80, with({"veloricWin"})},
        {"big and mega both", {}, 50, 200, 250, with({"bigWin", "megaWin"})},
        {"extra ball without a win", {{"1", "E", "EB", "p"}}, 0, 0, 0, with({})},
        {"extra ball after a tier",
         {{"1", "E", "EB", "p"}},
         50,
         0,
         50,
         with({"bigWin", "extraBall", "extraBallGameCall"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the fields a case does not set, so nothing carries over from the case before it.
        Draw() = {};
        Draw().features = c.features;
        Draw().bigWin = c.bigWin;
        Draw().megaWin = c.megaWin;
        Draw().totalWin = c.totalWin;
        EXPECT_EQ(Registered(), c.steps);
    }
}

TEST_F(KenoPresentation, BigThenMegaShowTheirAmountsAndLoopOneMoreTimeThanAsked) {
    OpenGame();
    auto* big = engine::GameObject::FindInScenes("KenoGame/PopupCanvas")
                    ->GetComponent<KenoGameBigWinPopUp>();
    ASSERT_NE(big, nullptr);
    // This counts the loops added to the first one, so 2 gives the three completions of "Loop"
    // expected below.
    big->additionalAnimationLoopCounter = 2;
    int loops = 0;
    // The listener hears every animation of the pop-up, so the name is checked to leave out those
    // played before and after the loop. It refers to a local variable and is cleared before the
    // test ends.
    big->skeletonAnimation->state.Complete.AddGlobal([&](engine::TrackEntry e) {
        if (e.animationName() == "Loop") ++loops;
    });
    // With effects off the pop-ups still have to run through their whole sequence, but neither
    // opening clip may start.
    AudioManager::SetIsSFX(false);
    Draw() = {};
    Draw().bigWin = 50;
    Draw().megaWin = 200;
    Draw().totalWin = 250;
    KenoController::actionKenoAPIResultReceived.Invoke();
    Queue().InitiateEventTrigger();
    ASSERT_TRUE(Run([this] { return Seen("keno round end"); }));
    // Each search begins at the index the previous one returned, so the lines are looked for in
    // playing order: big opens, big closes, mega opens.
    const int bigAt = Index("popup open kind=big amount=50.00");
    const int bigClosed = Index("popup close kind=big", bigAt);
    const int megaAt = Index("popup open kind=mega amount=200.00", bigClosed);
    EXPECT_GE(bigAt, 0);
    EXPECT_GE(megaAt, 0);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(SoundStarts("BIG_WIN_POPUP_IN"), 0u);
    EXPECT_EQ(SoundStarts("MEGA_WIN_POPUP_IN"), 0u);
    big->skeletonAnimation->state.Complete.Clear();
    // The setting is static and would otherwise stay off for whatever runs next in the same
    // process.
    AudioManager::SetIsSFX(true);
}

TEST_F(KenoPresentation, BallsStackOneMarkerShortEachAndTheLastSettledAdvancesOnce) {
    OpenGame();
    auto* pool = RandomSpotPoolController::instance.get();
    ASSERT_NE(pool, nullptr);
    // The path has to be set before the copy below is taken, since the markers are read from the
    // points it leaves.
    pool->SetBallPath();
    const std::vector<engine::Vec3> markers = pool->points;
    // 20 fills the tunnel, 5 fills part of it, 25 is more than it takes and 0 draws nothing. In
    // all four cases the sequence has to move on exactly once, also when there is no ball whose
    // settling could do it.
    for (size_t count : {size_t(20), size_t(5), size_t(25), size_t(0)}) {
        SCOPED_TRACE(count);
        Forget();
        // Sends the balls of the previous case out of the tunnel; the three seconds let them
        // finish before the next draw.
        KenoController::actionResetGame.Invoke();
        engine.RunFor(3.0);
        Draw() = {};
        for (size_t i = 0; i < count; ++i) Draw().randomGeneratedSpots.push_back(int32_t(i + 1));
        int* probe = Probe();
        pool->OnRandomSpotDrawing();
        engine.RunFor(8.0);
        EXPECT_EQ(*probe, 1);
        // Numbers past the twentieth get no ball, so a draw of 25 is expected to log count=20.
        const size_t rolled = std::min<size_t>(count, 20);
        EXPECT_TRUE(Seen(fmt::format("keno balls count={}", rolled)));
        for (size_t k = 0; k < rolled; ++k) {
            // The first ball rests at the last marker and each later one a marker before it. With
            // five balls, ball 4 lies at markers[size - 5].
            const engine::Vec3 at = pool->totalRandomSpot[k]->transform()->LocalPosition();
            EXPECT_NEAR(at.y, markers[markers.size() - 1 - k].y, 0.01) << k;
        }
        if (rolled > 0) EXPECT_TRUE(pool->isBallActiveInGame);
    }
}

TEST_F(KenoPresentation, ABallStillRollingOutHoldsTheNextDrawsBall) {
    OpenGame();
    auto* pool = RandomSpotPoolController::instance.get();
    Draw() = {};
    for (int i = 1; i <= 20; ++i) Draw().randomGeneratedSpots.push_back(i);
    Probe();
    // A full first draw is played to its end, so that there are settled balls for the reset to
    // roll out.
    pool->OnRandomSpotDrawing();
    engine.RunFor(8.0);
    ASSERT_TRUE(pool->isBallActiveInGame);
    BallRolling* first = pool->totalRandomSpot[0].get();
    KenoController::actionResetGame.Invoke();
    // One frame is enough to start the roll-out but not to finish it, and the next line makes sure
    // the ball is still on its way.
    engine.Step(1.0 / 60);
    ASSERT_TRUE(engine::Tween::IsTweening(first->resetBallId()));
    int* probe = Probe();
    // The second draw asks for the same ball while its roll-out tween is running. Two frames later
    // its spin must not have begun, as both would move one object at once.
    pool->OnRandomSpotDrawing();
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(engine::Tween::IsTweening(first->spinId()));
    // The wait only delays the draw: once the ball is out it rolls in again, and the sequence
    // still advances once.
    engine.RunFor(10.0);
    EXPECT_EQ(*probe, 1);
}

TEST_F(KenoPresentation, FlightsGoHalfASecondApartToTheCellOfTheSameNumber) {
    OpenGame();
    auto* pool = RandomSpotPoolController::instance.get();
    auto* feedback =
        engine::GameObject::FindInScenes("KenoGame/HitFeedback")->GetComponent<BallFeedBackAnimation>();
    // At this speed a flight lasts half a second, which the times below are built on.
    feedback->speed = 2;
    Draw() = {};
    // The three numbers to be hit come first among twenty different ones, so each has a ball in
    // the tunnel.
    Draw().randomGeneratedSpots = {3, 7, 12, 30, 31, 32, 33, 34, 35, 36,
                                   37, 38, 39, 41, 42, 43, 44, 45, 46, 47};
    Draw().totalWin = 5;
    Probe();
    pool->OnRandomSpotDrawing();
    engine.RunFor(8.0);
    // Stores the cells that count as matched, then reports hits on 3, 7 and 12 whatever the cells
    // are. This lets a case report more hits than it has cells. Only the last hit can be the
    // fireball.
    auto hitAll = [&](std::vector<int32_t> cells, bool fireballLast) {
        Draw().matchingSpots = cells;
        KenoController::matchedDrawnNumber.Invoke(3, false, 1);
        KenoController::matchedDrawnNumber.Invoke(7, false, 2);
        KenoController::matchedDrawnNumber.Invoke(12, fireballLast, 3);
    };

    // The balls stay in the tunnel between the cases.
    pool->isBallActiveInGame = false;
    // Three hits, the last the fireball: flights of 0.5 s start at 1.0, 1.5 and 2.0 s.
    hitAll({3, 7, 12}, true);
    // The landings are counted from the log below, so lines from before this case have to go
    // first.
    Forget();
    int* probe = Probe();
    feedback->StartMatchingSpotAnimation();
    const double start = engine::Time::time();
    std::vector<double> landed;
    const double end = TimeUntil([&] {
        // Runs once a frame and notes the time whenever the log holds more hits than were noted so
        // far. The count comes before the probe check, so a landing in the final frame is still
        // noted.
        if (Count("keno hit") > landed.size()) landed.push_back(engine::Time::time() - start);
        return *probe == 1;
    });
    // One second of lead, two gaps of 0.5 s and the last flight of 0.5 s make 2.5 s.
    EXPECT_NEAR(end, 2.5, 0.05);
    // Only two landings are required, because the third falls together with the end of the
    // sequence and its line may come just after the probe. The extra 0.2 s below lets it arrive
    // before the full list is compared.
    ASSERT_GE(landed.size(), 2u);
    EXPECT_NEAR(landed[0], 1.5, 0.05);
    EXPECT_NEAR(landed[1], 2.0, 0.05);
    engine.RunFor(0.2);
    EXPECT_EQ(Said("keno hit"), (std::vector<std::string>{
                                        "keno hit number=3 fireball=false",
                                        "keno hit number=7 fireball=false",
                                        "keno hit number=12 fireball=true"}));
    // The grid has one fireball object, and it is expected to hang under the cell that was hit
    // last.
    EXPECT_EQ(KenoGridNumberPanel::instance->gridFireball->transform()->parent(),
              KenoGridNumberPanel::instance->GetKenoNumber(12)->transform());

    // Fewer cells than balls: only the ball whose number has a cell flies.
    for (const auto& ball : pool->totalRandomSpot) ball->ResetGame();
    // Three hits are reported but only 7 has a cell.
    hitAll({7}, false);
    Forget();
    probe = Probe();
    feedback->StartMatchingSpotAnimation();
    // 7 was reported second, yet it flies at once: 1.0 s of lead and 0.5 s of flight. Had 3 kept a
    // slot of its own, this would be 2.0 s.
    EXPECT_NEAR(TimeUntil([&] { return *probe == 1; }), 1.5, 0.05);
    // Gives a stray flight time to land and show up in the log before the lines are compared.
    engine.RunFor(1.0);
    EXPECT_EQ(Said("keno hit"),
              (std::vector<std::string>{"keno hit number=7 fireball=false"}));

    // No hits: a second, then on.
    for (const auto& ball : pool->totalRandomSpot) ball->ResetGame();
    Draw().matchingSpots = {};
    probe = Probe();
    feedback->StartMatchingSpotAnimation();
    EXPECT_NEAR(TimeUntil([&] { return *probe == 1; }), 1.0, 0.05);
}

// Opens the extra-ball game on a stored set-up, as the result sequence does.
void OpenExtra(engine::Engine& engine, int size, int picks) {
    // As a collect leaves it: the panel closed.
    ExtraBallGridNumberPanel::instance->extraBallGridNumberPanel->SetActive(false);
    // The set-up is written straight into the shared response, so the flag below is raised by hand
    // as well, before the game is opened.
    Classes::instance->getFeatureDetailByFeatureIdModuleRes.kenoGameConfig =
        GetFeatureDetailByFeatureIdModule::KenoGameConfig{1, size, picks, 3, {}};
    ExtraBallGridNumberPanel::instance->ExtraBallTriggerAPIRes = true;
    ExtraBallGridNumberPanel::instance->OpenExtraBallGame();
    engine.RunFor(1.0);
}

TEST_F(KenoPresentation, TheExtraGridIsSizedByItsSetUpAndCountsThePicksItAsks) {
    OpenGame();
    auto* panel = ExtraBallGridNumberPanel::instance.get();
    // side is the width of a grid cell and first the size of the picture inside it.
    struct Case {
        int size;
        float side;
        engine::Vec2 first;
    };
    for (const Case& c : {Case{10, 162, {123, 128}}, Case{15, 162, {123, 128}},
                          Case{20, 142, {113, 118}}}) {
        SCOPED_TRACE(c.size);
        // The same panel is opened again for each size, so the exact count that follows also shows
        // that no cells of the previous grid are left in the list.
        OpenExtra(engine, c.size, 3);
        ASSERT_EQ(panel->extraBallNumberList.size(), size_t(c.size));
        EXPECT_EQ(panel->gridContainer->GetComponent<engine::GridLayoutGroup>()->cellSize.x, c.side);
        EXPECT_EQ(panel->extraBallNumberList[0]->transform()->GetChild(0)->gameObject()
                      ->rectTransform()->sizeDelta.x,
                  c.first.x);
        // Cells are numbered from 1, so the last one carries the size of the grid.
        EXPECT_EQ(panel->extraBallNumberList.back()->Number(), c.size);
    }

    // Four picks asked: the notices count towards four, and a fifth is refused.
    OpenExtra(engine, 10, 4);
    EXPECT_TRUE(Seen("keno extra notice text=\"SELECT 4 SPOTS\""));
    const std::string grid = "KenoGame/ExtraBallCanvas/Panel/Grid/";
    // Play with too few picks only raises the dialog, which is closed again before the grid is
    // tapped.
    ASSERT_TRUE(Tap("KenoGame/ExtraBallCanvas/Panel/PlayButton"));
    EXPECT_EQ(DialogText(), "ALERT!! Select 4 spots.");
    CommonUIDialogBox::Close();
    for (int n : {9, 2, 5}) ASSERT_TRUE(Tap(grid + std::to_string(n)));
    EXPECT_TRUE(Seen("keno extra notice text=\"SELECT 1 MORE\""));
    ASSERT_TRUE(Tap(grid + "1"));
    EXPECT_TRUE(Seen("keno extra notice text=\"TAP ON PLAY TO CONTINUE!\""));
    // The fifth tap is refused as a whole: the dialog shows and the four earlier picks stay as
    // they were.
    ASSERT_TRUE(Tap(grid + "3"));
    EXPECT_EQ(DialogText(), "ALERT!! Maximum 4 spots can be selected!");
    CommonUIDialogBox::Close();
    // The picks come back in ascending order, although they were tapped as 9, 2, 5, 1.
    EXPECT_EQ(panel->GetListOfSelectedNumbers(), (std::vector<int32_t>{1, 2, 5, 9}));
    // Tapping a chosen cell gives it up, so the count drops from four to three and the notice asks
    // for one more.
    ASSERT_TRUE(Tap(grid + "9"));
    EXPECT_EQ(Said("keno extra notice").back(), "keno extra notice text=\"SELECT 1 MORE\"");
}

TEST_F(KenoPresentation, AForcedBigWinWithTheExtraBallIsPlayedByTapsToItsCollect) {
    OpenGame();
    // An empty string means the server accepted the forced draw. extraDrawn fixes the second game
    // too: against the picks 2, 5 and 8 made below, the numbers 2, 5 and 9 give two hits.
    ASSERT_EQ(server.ForceDrawJson(
                  R"({"drawn":[3,7,12,25,50,51,52,53,54,55,56,57,58,59,60,61,62,63,64,40],)"
                  R"("features":["EB"],"bigWin":true,"extraSize":10,"extraDrawn":[2,5,9]})"),
              "");
    // All five marked numbers are in the forced draw. 40 is drawn last, which makes its hit the
    // fireball.
    Mark({3, 7, 12, 25, 40});
    ASSERT_TRUE(Tap(test_support::kKenoPlay));
    ASSERT_TRUE(Run([this] { return Seen("popup open kind=extraball"); }));
    EXPECT_TRUE(Seen("popup open kind=big"));
    EXPECT_TRUE(Seen("keno hit number=40 fireball=true"));
    // The button cannot be tapped yet at the moment the pop-up opens, so the same tap succeeds
    // only later.
    EXPECT_FALSE(Tap("KenoGame/PopupCanvas/ExtraBallWinPopup/StartButton"));
    // The award waits for Start as long as the player does.
    engine.RunFor(20.0);
    EXPECT_FALSE(Seen("keno extra open"));
    ASSERT_TRUE(Tap("KenoGame/PopupCanvas/ExtraBallWinPopup/StartButton"));
    ASSERT_TRUE(Run([this] { return Seen("keno extra open size=10 picks=3"); }));
    engine.RunFor(1.0);
    const std::string grid = "KenoGame/ExtraBallCanvas/Panel/Grid/";
    for (int n : {8, 2, 5}) ASSERT_TRUE(Tap(grid + std::to_string(n)));
    // Read before Play, so that the balance can be compared with the win once the result is in.
    const double before = GlobalData::GameToken();
    ASSERT_TRUE(Tap("KenoGame/ExtraBallCanvas/Panel/PlayButton"));
    EXPECT_TRUE(Seen("keno extra play spots=\"2,5,8\""));
    // Taps after Play animate but change nothing.
    ASSERT_TRUE(Run([] { return !ApiLoader::IsShown(); }));
    // Before Play this second tap on 8 would have given it up; now the selection has to stay 2, 5,
    // 8.
    ASSERT_TRUE(Tap(grid + "8"));
    EXPECT_EQ(ExtraBallGridNumberPanel::instance->GetListOfSelectedNumbers(),
              (std::vector<int32_t>{2, 5, 8}));
    ASSERT_TRUE(Run([this] { return Seen("keno extra result"); }));
    EXPECT_TRUE(Seen("keno extra result numbers=\"2,5,9\" hits=2"));
    const double win = Classes::instance->playExtraKenoGameAsFeatureModuleRes.totalWin;
    EXPECT_GT(win, 0);
    // The pop-up keeps its score as a float, so the win is narrowed in the same way before the two
    // are compared.
    EXPECT_DOUBLE_EQ(PopUpScriptCanvas::ScoreValue, float(win));
    // Both sides are turned into whole cents so that rounding in the doubles cannot fail the
    // check. The win is already in the shown balance here, before Collect is tapped.
    EXPECT_EQ(ToCents(GlobalData::GameToken()), ToCents(before) + ToCents(win));
    engine.RunFor(3.0);
    ASSERT_TRUE(Tap("KenoGame/ExtraBallCanvas/CongratulationPopup/CollectButton"));
    ASSERT_TRUE(Run([this] { return Seen("keno round end"); }));
    EXPECT_TRUE(Seen("keno extra collect"));
    // After the collect the client's balance has to agree with the server's own, and the header
    // has to show it. The server counts in cents, so 12345 would read "123.45".
    EXPECT_EQ(ToCents(GlobalData::GameToken()), ServerGameTokens());
    EXPECT_EQ(test_support::TextAt("KenoGame/Header/GameTokens/Value"),
              fmt::format("{:.2f}", double(ServerGameTokens()) / 100));

    // A second game starts from a fresh grid, empty slots and the opening notice.
    Forget();
    OpenExtra(engine, 10, 3);
    EXPECT_TRUE(Seen("keno extra notice text=\"SELECT 3 SPOTS\""));
    auto* panel = ExtraBallGridNumberPanel::instance.get();
    for (const auto& cell : panel->extraBallNumberList) EXPECT_FALSE(cell->NumberSelected());
    // The first game was played through its Play button, so the button has to be usable again for
    // the second.
    EXPECT_TRUE(panel->btnPlay->interactable);
}

TEST_F(KenoPresentation, TheInfoPagesTableOneColumnPerEntryAndPagingWraps) {
    OpenGame();
    auto& table = Classes::instance->payTableByGameIdRes;
    table.clear();
    for (int spot : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        PayTableByGameIdModule::Response entry;
        entry.gameTokenType = "GAME_TOKEN";
        entry.spot = spot;
        // An entry for n spots holds n payouts of 1.5 times the hits, with 0 at two hits to get a
        // cell that pays nothing.
        for (int k = 1; k <= spot; ++k) entry.winPayout.push_back(k == 2 ? 0 : k * 1.5);
        table.push_back(entry);
    }
    // Another currency and a gap leave no column.
    table.erase(table.begin() + 5);  // no 6
    // The sweep entry has the very spot count just removed, so a column for 6 would appear if the
    // currency were ignored.
    table.push_back({});
    table.back().gameTokenType = "SWEEP_TOKEN";
    table.back().spot = 6;
    Classes::instance->gameDetailByGameIdRes.basicRules = "Pick <b>spots</b> & play";
    ASSERT_TRUE(Tap("KenoGame/Footer/InfoButton"));
    engine.RunFor(1.0);
    EXPECT_TRUE(Seen("keno info page=1"));
    const std::string rows = "KenoGame/InfoPanel/PayTable/Rows/";
    // The row is the number of hits and the column the number of spots picked.
    auto cell = [&](int hits, int spot) {
        return test_support::TextAt(rows + std::to_string(hits) + "/SpotContainer/" +
                                    std::to_string(spot) + "/Txt_Spot");
    };
    EXPECT_EQ(test_support::TextAt(rows + "TableTitle/SpotContainer/10/Txt_Spot"), "10\nSPOTS");
    EXPECT_EQ(engine::GameObject::FindInScenes(rows + "TableTitle/SpotContainer/6"), nullptr);
    EXPECT_EQ(cell(1, 3), "1.5X");
    // A dash stands for a payout of 0 here, and two lines down for more hits than spots, where the
    // entry has no payout at all.
    EXPECT_EQ(cell(2, 3), "-");
    EXPECT_EQ(cell(3, 3), "4.5X");
    EXPECT_EQ(cell(4, 3), "-");
    // 10 times 1.5 is a whole number and is shown without decimals, while 7 times 1.5 keeps its
    // one.
    EXPECT_EQ(cell(10, 10), "15X");
    EXPECT_EQ(cell(7, 7), "10.5X");
    // The server's markup is read as it was sent, not obeyed.
    EXPECT_EQ(test_support::TextAt("KenoGame/InfoPanel/Rules/GameRules/Text"),
              "Pick <b>spots</b> & play");
    // Going back from page 1 wraps to page 3. The two taps on Next then go from 3 to 1 and on to
    // 2.
    ASSERT_TRUE(Tap("KenoGame/InfoPanel/PreviousButton"));
    EXPECT_TRUE(Seen("keno info page=3"));
    ASSERT_TRUE(Tap("KenoGame/InfoPanel/NextButton"));
    ASSERT_TRUE(Tap("KenoGame/InfoPanel/NextButton"));
    EXPECT_EQ(Said("keno info page").back(), "keno info page=2");
    ASSERT_TRUE(Tap("KenoGame/InfoPanel/CloseButton"));
    // The panel is checked after a second, so that its closing has time to finish.
    engine.RunFor(1.0);
    EXPECT_FALSE(engine::GameObject::FindInScenes("KenoGame/InfoPanel")->activeSelf());
}

}  // namespace
