// The third collection's skill games from their slots against the in-process game server:
// Lassoria's drawn race round the barrels and Kickblaze's footballs, end to end, then each
// game's own rules with contacts and fingers given to it directly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/games_c/kickblaze/KickblazeBonus.h"
#include "client/bonus/games_c/lassoria/LassoriaBonus.h"
#include "client/core/GlobalUtils.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusRoadKit.h"

using namespace client;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kLassoriaId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c01";
constexpr const char* kKickblazeId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c02";

// Fixture for both skill games. The Lassoria helpers steer the race through real pointer events,
// reading positions back from the screen, while the shared end check compares the client, the
// close response and the server's stored balance.
class ThirdCollectionSkill : public test_support::BonusRoad {
  protected:
    // The duration has to be forced between opening the slot and spinning, because the spin brings
    // the bonus. Null leaves the server's own duration in place.
    GameObject* OpenLassoria(const char* duration = nullptr) {
        OpenSlot(kLassoriaId, "LSSR");
        if (duration)
            EXPECT_EQ(server.ForceBonusJson(std::string(R"({"code":"LSSR_RACE","duration":")") +
                                            duration + "\"}"),
                      "");
        return SpinIntoTheBonus("LSSR");
    }
    GameObject* OpenKickblaze() {
        OpenSlot(kKickblazeId, "KCKB");
        return SpinIntoTheBonus("KCKB");
    }
    // Past the rules: the continue comes in 8 s after them.
    GameObject* PlayKickblaze() {
        GameObject* bonus = OpenKickblaze();
        if (!bonus) return nullptr;
        engine.RunFor(8.2);
        if (!Click(bonus, "Tutorial/ContinueButton")) return nullptr;
        engine.RunFor(0.1);
        return bonus;
    }

    // Where the screen shows an object of the race: the middle of its rectangle.
    static Vec2 OnScreen(const engine::Transform* t) {
        return engine::RectTransformUtility::WorldCenter(t->gameObject()->rectTransform());
    }
    // A player's finger there lands on the race field: on the screen, and the topmost press
    // target is the field's.
    static void ExpectOnTheField(Vec2 at) {
        EXPECT_TRUE(at.x >= 0 && at.x < float(engine::Screen::width()) && at.y >= 0 &&
                    at.y < float(engine::Screen::height()))
            << at.x << "," << at.y;
        const engine::GameObject* hit = engine::EventSystem::Raycast(at).gameObject;
        EXPECT_EQ(hit ? hit->name : "<nothing>", "RaceField") << at.x << "," << at.y;
    }
    // The finger held where the screen shows the cursor, then moved at `speed` pixels a
    // second through the screen points, a frame at a time; held down at the end.
    void Draw(const std::vector<Vec2>& points, float speed = 150) {
        auto* race = lassoria::BarrelRaceController::Instance.get();
        Vec2 at = OnScreen(race->drawLine->touchPoint.get());
        ExpectOnTheField(at);
        engine::Input::QueuePointerDown(at);
        // Pixels moved in one frame: at the default 150 a second that is 150 / 60 = 2.5.
        const float step = speed / 60;
        for (const Vec2& target : points) {
            ExpectOnTheField(target);
            // Stops when what is left is no more than one step. A stretch of 60 pixels at 2.5
            // takes 23 moves here and a last one below. The frame cap ends the loop if the target
            // is not reached.
            for (int frame = 0; frame < 100000 && (target - at).Magnitude() > step; ++frame) {
                // The direction is worked out again from the current place. The division is sound
                // because the loop condition has just shown the distance to be greater than the
                // step.
                at = at + (target - at) / (target - at).Magnitude() * step;
                engine::Input::QueuePointerMove(at);
                engine.RunFor(1.0 / 60);
            }
            // The last bit is taken exactly to the target, so rounding from one stretch does not
            // carry over into the next.
            at = target;
            engine::Input::QueuePointerMove(at);
            engine.RunFor(1.0 / 60);
        }
    }
    // The finger goes up where the cursor is now, which after a crash need not be the last point
    // drawn to. The event is queued and takes effect when the engine next runs.
    void Release() {
        engine::Input::QueuePointerUp(
            OnScreen(lassoria::BarrelRaceController::Instance->drawLine->touchPoint.get()));
    }
    // Where the screen shows the cursor, moved by an offset in pixels.
    static Vec2 FromCursor(Vec2 offset) {
        return OnScreen(lassoria::BarrelRaceController::Instance->drawLine->touchPoint.get()) +
               offset;
    }
    // Where the screen shows the active path's check points, in order.
    static std::vector<Vec2> CheckPoints(size_t count = 5) {
        std::vector<Vec2> out;
        auto* path = lassoria::BarrelRaceController::Instance->GetActivePath();
        for (auto* point : path->gameObject()->GetComponentsInChildren<lassoria::CheckPointScript>())
            if (out.size() < count) out.push_back(OnScreen(point->transform()));
        return out;
    }
    void StartRace(GameObject* bonus) {
        engine.RunFor(0.2);  // the cursor and the horse take their places
        ASSERT_TRUE(Click(bonus, "TutorialPanel/StartButton"));
        engine.RunFor(0.1);
    }
    // The finish panel's collect, then the round is back once with the server's balances.
    void CollectAndExpectBack(GameObject* bonus, const std::string& panel, const std::string& session) {
        const std::string collect = bonus->Path() + "/" + panel + "/CollectButton";
        ASSERT_TRUE(Run([&] { return test_support::Shown(collect); }, 20));
        const auto& closed = Classes::instance->closeBonusGameRes;
        const auto& view = Classes::instance->skillBasedFeatureOptionViewRes.featureOptions;
        // Stops here when the option view brought nothing, since front() on an empty list is
        // undefined.
        ASSERT_FALSE(view.empty());
        EXPECT_EQ(std::llround(closed.totalWin * 100), std::llround(view.front().tokens * 100));
        EXPECT_TRUE(Seen("bonus finish amount=" + GlobalUtils::F2(view.front().tokens)));
        EXPECT_EQ(FeatureRequests("action/option/value"), 1u);
        EXPECT_EQ(Count("bonus result"), 1u);
        engine.RunFor(2);
        ASSERT_TRUE(engine::EventSystem::ClickPath(collect));
        // The second press stands for an impatient player. Its result is not checked, because the
        // button may have stopped taking presses; what counts is that the back and close counts
        // below stay at one.
        engine::EventSystem::ClickPath(collect);
        ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 30));
        // Leaves time for a repeated return or close to be logged before they are counted.
        engine.RunFor(2);
        EXPECT_EQ(Count("bonus back"), 1u);
        EXPECT_EQ(Count("bonus close"), 1u);
        for (const char* kind : {"meta/", "action/options/all/", "close/"})
            EXPECT_EQ(RequestsTo(test_support::kFeaturePlay + std::string(kind) + session), 1u) << kind;
        const auto player = server.FindPlayer(devserver::kDemoEmail);
        ASSERT_TRUE(player.has_value());
        // The server holds cents as a whole number, the client a decimal amount, so the latter is
        // multiplied by 100 and rounded. The client's balance and the one in the close response
        // must both agree with the server's.
        EXPECT_EQ(std::llround(GlobalData::GameToken() * 100), player->current.gameTokenCents);
        EXPECT_EQ(std::llround(closed.token.gameTokens * 100), player->current.gameTokenCents);
        EXPECT_EQ(BonusGameLoader::Instance()->bonusGameGo.get(), nullptr);
    }
    // The option id the one option-view request named.
    std::string SentOption() {
        const auto requests =
            test_support::RequestsTo(server, "engine/v1/game/feature/play/action/option/value");
        if (requests.size() != 1) return "<" + std::to_string(requests.size()) + " requests>";
        const std::string& q = requests[0].query;
        const size_t at = q.find("option=");
        return at == std::string::npos ? q : q.substr(at + 7);
    }
    // Games log an index but send the id the server listed at that place, so tests translate the
    // index through the same response before comparing.
    static std::string OptionAt(int index) {
        return Classes::instance->skillBasedFeatureOptionRes.at(size_t(index));
    }
};

// ---- Lassoria ----

TEST_F(ThirdCollectionSkill, LassoriaRunToTheFinalCheckPointSendsItsIndexAndShowsTheWin) {
    GameObject* bonus = OpenLassoria();
    ASSERT_NE(bonus, nullptr);
    ASSERT_EQ(bonus->Path(), "SlotGame/BonusGameLoader/LassoriaBonus(Clone)");
    const std::string session = GlobalData::gameFeaturePlaySessionId;
    StartRace(bonus);
    auto* race = lassoria::BarrelRaceController::Instance.get();
    Draw(CheckPoints());
    // Past the slot's 45 s claim timer as well: the race is not cut off.
    ASSERT_TRUE(Run([this] { return Seen("bonus result"); }, 10));
    Release();
    // Check points count from 0, so 4 is the fifth and last. The prizes of the five add up to 10 +
    // 20 + 30 + 40 + 100 = 200, logged as 200.00 beside option 4.
    EXPECT_EQ(race->clearedCheckPoint, 4);
    EXPECT_TRUE(Seen("bonus result score=" + GlobalUtils::F2(100 + 40 + 30 + 20 + 10) + " option=4"));
    EXPECT_EQ(SentOption(), OptionAt(4));
    ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 10));
    EXPECT_TRUE(Seen("bonus finish .*panel=winpanel"));
    CollectAndExpectBack(bonus, "WinPanel", session);
}

TEST_F(ThirdCollectionSkill, LassoriaCrashBeforeAnyCheckPointSendsTheFirstOptionWithTheConsolation) {
    GameObject* bonus = OpenLassoria();
    ASSERT_NE(bonus, nullptr);
    const std::string session = GlobalData::gameFeaturePlaySessionId;
    StartRace(bonus);
    auto* race = lassoria::BarrelRaceController::Instance.get();
    // Straight left into the fence.
    Draw({FromCursor({-160, 0})});
    Release();
    EXPECT_FALSE(race->gameStarted);
    ASSERT_TRUE(Run([this] { return Seen("bonus result"); }, 5));
    // Option 0 stands both for no check point and for the first one, as the time-up test shows
    // with its score of 10.00. The score is what tells the two apart here.
    EXPECT_TRUE(Seen("bonus result score=0.00 option=0"));
    EXPECT_EQ(SentOption(), OptionAt(0));
    ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 10));
    EXPECT_TRUE(Seen("bonus finish .*panel=consolationpanel"));
    EXPECT_EQ(race->GT, 50);
    CollectAndExpectBack(bonus, "ConsolationPanel", session);
}

TEST_F(ThirdCollectionSkill, LassoriaTimeUpShowsTheTimeUpPanelEvenWithPrizesAndThePausedClockShowsOneSecond) {
    GameObject* bonus = OpenLassoria("00:04");
    ASSERT_NE(bonus, nullptr);
    // During the rules the clock stands at the duration plus the started second.
    EXPECT_EQ(test_support::TextAt(bonus->Path() + "/Header/Timer/TimeText"), "00:05");
    StartRace(bonus);
    // Clearing one point earns 10, so the run ends with a prize in hand. That is what makes the
    // time-up panel below a real choice over the win panel.
    Draw({CheckPoints(1)[0]});  // the first check point, then the finger rests
    ASSERT_TRUE(Run([this] { return Seen("bonus result"); }, 6));
    EXPECT_TRUE(Seen("bonus result score=10.00 option=0"));
    ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 10));
    Release();
    EXPECT_TRUE(Seen("bonus finish .*panel=timeuppanel"));
    // Time left is 0 now, and the display adds its started second to that, hence 00:01 and not
    // 00:00.
    EXPECT_EQ(test_support::TextAt(bonus->Path() + "/Header/Timer/TimeText"), "00:01");
}

TEST_F(ThirdCollectionSkill, LassoriaWaitsAtMostThreeSecondsForAHorseThatCannotReachTheEnd) {
    GameObject* bonus = OpenLassoria();
    ASSERT_NE(bonus, nullptr);
    StartRace(bonus);
    auto* race = lassoria::BarrelRaceController::Instance.get();
    // Saved before the first stroke, because both later targets are measured from the original
    // place and the cursor will have moved 60 pixels by then.
    const Vec2 start = FromCursor({0, 0});
    Draw({start + Vec2{60, 0}});
    // Following is switched off after the first stroke, so the horse stays behind while the line
    // goes on and cannot come to its end. That forces the waiting path.
    race->horse->follow = false;  // held where it is, as when pulled to the final flag
    // Into the fence 140 pixels left of the start: the crash comes a frame before the end.
    Draw({start + Vec2{60, 0}, start + Vec2{-150, 0}});
    Release();
    ASSERT_FALSE(race->gameStarted);
    // Together with the next wait this brackets the limit: no result 2.7 s after the stroke, but
    // one within the second that follows.
    engine.RunFor(2.7);
    EXPECT_FALSE(Seen("bonus result"));
    ASSERT_TRUE(Run([this] { return Seen("bonus result"); }, 1));
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 5));
    EXPECT_EQ(SentOption(), OptionAt(0));
}

TEST(LassoriaPaths, EveryOpeningAdvancesThePathFromTheSecondOne) {
    // Three paths open as 1, 2, 0, 1; a single path stays 0.
    const int three[] = {1, 2, 0, 1};
    // The stored index moves on before it is used, so starting from 0 the first path shown is 1
    // and path 0 has its turn third.
    int current = 0;
    for (int expected : three) {
        current = lassoria::BarrelRaceController::NextPath(current, 3);
        EXPECT_EQ(current, expected);
    }
    EXPECT_EQ(lassoria::BarrelRaceController::NextPath(0, 1), 0);
    EXPECT_EQ(lassoria::BarrelRaceController::NextPath(5, 3), 0);  // a stored index past the paths
}

// Builds the bonus directly three times, without a slot, to show that activation reads the stored
// path, moves it on and writes it back, each new object picking up where the last one stopped.
TEST_F(ThirdCollectionSkill, LassoriaOpeningsShowPathsOneTwoZeroAndStoreIt) {
    SignInAndSettle();
    // A path left by an earlier run would shift the whole sequence, so the key is cleared to begin
    // from the default.
    engine::Prefs::DeleteKey(lassoria::kPathKey);
    std::vector<int> shown;
    for (int opening = 0; opening < 3; ++opening) {
        GameObject* bonus = lassoria::BuildLassoriaBonus();
        bonus->SetActive(true);
        shown.push_back(lassoria::BarrelRaceController::CurrentPath());
        auto* race = bonus->GetComponent<lassoria::BarrelRaceController>();
        EXPECT_TRUE(race->GetActivePath()->gameObject()->activeSelf());
        int active = 0;
        // Adds the flags up as 0 or 1, which shows that opening a path also leaves the others
        // hidden.
        for (auto& path : race->Paths) active += path->gameObject()->activeSelf();
        EXPECT_EQ(active, 1);
        engine::Destroy(bonus);
        // The old game gets time to go before the next is built; the race is reached through a
        // static instance, so two of them should not overlap.
        engine.RunFor(0.1);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0}));
}

// Distance is measured from the last accepted point. After 0.5, the tries at 2 and 1.6 lie 1.5 and
// 1.1 units away and are refused, while 1.4 lies 0.9 away and is taken. A refused point does not
// become the last one: had 2 done so, 1.6 would have been accepted.
TEST(LassoriaDrawing, AJumpOfMoreThanAUnitDrawsNothingUntilTheFingerIsNearAgain) {
    engine::Engine engine;
    auto* go = GameObject::Create("Line");
    auto* line = go->AddComponent<lassoria::DrawLine>();
    line->lastPos = {0, 0, 0};
    const float unit = lassoria::kUnit;
    EXPECT_TRUE(line->AddPoint({0.5f * unit, 0, 0}));
    EXPECT_FALSE(line->AddPoint({0.5f * unit, 0, 0}));  // no move
    EXPECT_FALSE(line->AddPoint({2 * unit, 0, 0}));     // a jump
    EXPECT_FALSE(line->AddPoint({1.6f * unit, 0, 0}));
    EXPECT_TRUE(line->AddPoint({1.4f * unit, 0, 0}));   // back within reach of the last point
    // Two accepted points make two entries, so the starting position is not stored as a point
    // itself.
    EXPECT_EQ(line->linePoints.size(), 2u);
    EXPECT_EQ(line->lineCount, 2);
}

TEST(LassoriaPrizes, TheTableParsesAndABadOneGivesNoPrizes) {
    const auto data = lassoria::ParseLassoriaData(R"({"gameTokenRewardsList":[5,15],"tapChances":2})");
    EXPECT_EQ(data.gameTokenRewardsList, (std::vector<int>{5, 15}));
    EXPECT_EQ(data.tapChances, 2);
    // Text that is not JSON and JSON of the wrong shape end alike, in an empty prize list and
    // without an exception.
    EXPECT_TRUE(lassoria::ParseLassoriaData("not json").gameTokenRewardsList.empty());
    EXPECT_TRUE(lassoria::ParseLassoriaData("[1,2]").gameTokenRewardsList.empty());
}

// The clock shows the whole seconds left plus one: 59.5 gives 60, so 01:00; 0.4 gives 1; an even
// 60 gives 61, so 01:01; and 0 gives 00:01.
TEST(RaceTimer, ShowsTheStartedSecondAndKeepsShowingWhilePaused) {
    engine::Engine engine;
    auto* go = GameObject::CreateUI("Timer");
    auto* text = go->AddComponent<engine::Text>();
    auto* timer = go->AddComponent<Timer>();
    timer->timeText = text;
    timer->punchText = true;
    timer->showWhilePaused = true;
    engine.RunFor(1.0 / 60);
    const struct {
        float remaining;
        const char* shown;
    } cases[] = {{59.5f, "01:00"}, {0.4f, "00:01"}, {60, "01:01"}, {0, "00:01"}};
    for (const auto& c : cases) {
        timer->timeRemaining = c.remaining;
        // The row with 0 runs with the clock stopped, so its text is refreshed just because
        // showWhilePaused is set.
        timer->timerIsRunning = c.remaining > 0;  // a clock that ran out stays on its 0
        engine.RunFor(1.0 / 60);
        EXPECT_EQ(text->text(), c.shown) << c.remaining;
    }
    EXPECT_EQ(timer->lastTime, "00:01");
}

// ---- Kickblaze ----

// Taps every ball it can reach in flight, every tenth of a second, until the close.
bool TapTheBalls(ThirdCollectionSkill& t, engine::Engine& engine, GameObject* bonus, int every) {
    auto* balls = kickblaze::BallController::instance.get();
    if (!balls) return false;
    int seen = 0;
    // 700 turns of a tenth of a second make 70 s of play at most, after which the function reports
    // that the game did not end.
    for (int tick = 0; tick < 700; ++tick) {
        for (auto& ref : balls->ballList) {
            // The list holds references that can come back null, so the ball is checked again
            // before its component or its state is touched.
            GameObject* ball = ref.get();
            auto* kick = ball ? ball->GetComponent<kickblaze::BallThrow>() : nullptr;
            // Leaves out balls that are hidden, not yet open to taps or already dealt with, so one
            // ball is not counted as several taps.
            if (!ball || !ball->activeInHierarchy() || !kick->canTap || kick->isOnce || kick->isTapped) continue;
            // Waits until the ball is as high in the world as the screen point at y = 540; lower
            // ones are looked at again on the next tick.
            if (ball->transform()->position().y < engine::Physics2D::ScreenToWorld({0, 540}).y) continue;
            // Counts sightings of reachable balls and taps on multiples of `every`: 1 taps at each
            // sighting, 2 at every second one. It must not be 0, as it is a divisor. A ball passed
            // over is counted again on the next tick.
            if (++seen % every == 0) engine::EventSystem::ClickPath(ball->Path());
        }
        engine.RunFor(0.1);
        if (kickblaze::WinManager::instance->isBonusOver) return true;
    }
    (void)t;
    (void)bonus;
    return false;
}

TEST_F(ThirdCollectionSkill, KickblazeRulesThenBallsUntilTheEndThenTheServersFigure) {
    GameObject* bonus = OpenKickblaze();
    ASSERT_NE(bonus, nullptr);
    ASSERT_EQ(bonus->Path(), "SlotGame/BonusGameLoader/KickblazeBonus(Clone)");
    const std::string session = GlobalData::gameFeaturePlaySessionId;
    // The continue comes in with its clip.
    EXPECT_FALSE(test_support::Shown(bonus->Path() + "/Tutorial/ContinueButton"));
    engine.RunFor(8.2);
    ASSERT_TRUE(Click(bonus, "Tutorial/ContinueButton"));
    engine.RunFor(0.1);
    auto* win = kickblaze::WinManager::instance.get();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(TapTheBalls(*this, engine, bonus, 1));
    auto* score = kickblaze::ScoreController::instance.get();
    // The tier reached on the progress bar is the option index. Reading it from the bar after the
    // end lets the test check the log line and the id sent against the same number, however many
    // balls were hit.
    const int tier = kickblaze::BallController::instance->progress->GetAchievedFeatureCount();
    EXPECT_TRUE(Seen("bonus result score=" + std::to_string(score->scoreCounter) +
                     " option=" + std::to_string(tier)));
    EXPECT_EQ(SentOption(), OptionAt(tier));
    ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 10));
    EXPECT_TRUE(Seen("bonus finish .*panel=winplate"));
    CollectAndExpectBack(bonus, "WinPlate", session);
}

TEST_F(ThirdCollectionSkill, KickblazeTouchPlateHeaderAndCollectButtonPlayTheirAnimations) {
    GameObject* bonus = PlayKickblaze();
    ASSERT_NE(bonus, nullptr);
    // The touch icon goes where the screen shows the finger, playing its touch.
    GameObject* icon = bonus->Find("TouchIcon");
    ASSERT_NE(icon, nullptr);
    engine::Input::QueuePointerDown({500, 300});
    engine.RunFor(0.1);
    // The icon is compared in screen pixels, not in its own coordinates, so a slip in converting
    // the finger's position would show. Half a pixel is allowed for rounding.
    const Vec2 shown = engine::RectTransformUtility::WorldCenter(icon->rectTransform());
    EXPECT_NEAR(shown.x, 500, 0.5f);
    EXPECT_NEAR(shown.y, 300, 0.5f);
    EXPECT_TRUE(icon->GetComponent<engine::Animation>()->IsPlaying("Anim_Touch"));
    engine::Input::QueuePointerUp({500, 300});
    engine.RunFor(0.1);

    auto* win = kickblaze::WinManager::instance.get();
    win->fallCounter = 3;  // the third life lost
    ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 10));
    GameObject* plate = bonus->Find("WinPlate");
    auto* button = plate->Find("CollectButton")->GetComponent<engine::SkeletonAnimation>();
    // The button's clips follow each other: the way in first, the loop once that has finished, and
    // the way out after the press.
    EXPECT_EQ(button->state.GetCurrent(0).animationName(), "Collect_In");
    engine.RunFor(0.6);
    EXPECT_EQ(button->state.GetCurrent(0).animationName(), "Collect_Loop");
    EXPECT_TRUE(plate->GetComponent<engine::Animation>()->IsPlaying("Anim_WinPanel"));
    // As the plate closes, the header and the plate play their way out.
    bool closedOut = false;
    // The check has to sit inside the button's event, since the closing clips and the bonus itself
    // are gone by the time the round is back. `closedOut` is captured by reference and stays alive
    // until it is read at the end of the test.
    plate->GetComponent<BonusFinishPopup>()->OnButtonClick.Add(plate, [&](engine::Object*) {
        closedOut = bonus->Find("HeaderPanel")
                        ->GetComponent<engine::Animation>()
                        ->IsPlaying("Anim_HeaderPanel_REV") &&
                    plate->GetComponent<engine::Animation>()->IsPlaying("Anim_WinPanel_REV");
    });
    engine.RunFor(2);
    ASSERT_TRUE(engine::EventSystem::ClickPath(bonus->Path() + "/WinPlate/CollectButton"));
    engine.RunFor(0.1);
    EXPECT_EQ(button->state.GetCurrent(0).animationName(), "Collect_Out");
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 10));
    EXPECT_TRUE(closedOut);
}

TEST_F(ThirdCollectionSkill, KickblazeThreeUntappedLandingsEndItAndTwoInOneStepDoNotCrash) {
    GameObject* bonus = PlayKickblaze();
    ASSERT_NE(bonus, nullptr);
    auto* balls = kickblaze::BallController::instance.get();
    auto* lives = kickblaze::LifeController::instance.get();
    // The pool holds 13 balls. The test uses the first five, so the indexes below are valid.
    ASSERT_EQ(balls->ballList.size(), 13u);
    // Made by hand and passed straight to the handler, so the landings need no physics and several
    // can happen with no frame between them.
    const engine::Collision ground{nullptr, "Ground", "GROUND"};
    // A tapped ball costs no life.
    auto* saved = balls->ballList[0]->GetComponent<kickblaze::BallThrow>();
    // Marks the ball as tapped without a click. Its landing must then leave the fall counter at 0.
    saved->isOnce = true;
    saved->OnCollisionEnter(ground);
    EXPECT_EQ(kickblaze::WinManager::instance->fallCounter, 0);
    for (int i = 1; i <= 2; ++i) balls->ballList[size_t(i)]->GetComponent<kickblaze::BallThrow>()->OnCollisionEnter(ground);
    engine.RunFor(0.1);
    EXPECT_FALSE(Seen("bonus result"));
    // The third and a fourth landing before the next frame's check.
    balls->ballList[3]->GetComponent<kickblaze::BallThrow>()->OnCollisionEnter(ground);
    // The fourth landing comes before the game has noticed the third, with no icon left to change.
    // It must add no life line: the log stays at 2, 1 and 0 left, three lines in total.
    balls->ballList[4]->GetComponent<kickblaze::BallThrow>()->OnCollisionEnter(ground);
    EXPECT_EQ(Count("bonus life left=2"), 1u);
    EXPECT_EQ(Count("bonus life left=1"), 1u);
    EXPECT_EQ(Count("bonus life left=0"), 1u);
    EXPECT_EQ(Count("bonus life"), 3u);
    for (auto& image : lives->icons) EXPECT_EQ(image->sprite, lives->lostSprite);
    ASSERT_TRUE(Run([this] { return Seen("bonus result"); }, 1));
    EXPECT_EQ(Count("bonus result"), 1u);
    EXPECT_TRUE(Seen("bonus result score=0 option=0"));
    ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 10));
    // The three lives are gone with a score of 0 and time still on the clock, which selects the
    // game-over name.
    auto* plate = GameObject::FindInScenes(bonus->Path() + "/WinPlate")->GetComponent<BonusFinishPopup>();
    EXPECT_EQ(plate->popUpIn, "Game_Over_In");
}

TEST_F(ThirdCollectionSkill, KickblazeTimeAtExactlyZeroEndsItWithTheTimeUpPlate) {
    GameObject* bonus = OpenKickblaze();
    ASSERT_NE(bonus, nullptr);
    engine.RunFor(8.2);
    ASSERT_TRUE(Click(bonus, "Tutorial/ContinueButton"));
    engine.RunFor(0.1);
    // The clock starts with the play, from the server's duration.
    EXPECT_GT(TimeManager::instance->timeRemaining, 44);
    // One tap gives a score of 1, so the plate is chosen by the clock even though there is
    // something to show for the play.
    kickblaze::ScoreController::instance->ScoreUpdate();
    // Set to exactly 0 to test the edge: the end must not wait for the time to drop below zero.
    TimeManager::instance->timeRemaining = 0;
    ASSERT_TRUE(Run([this] { return Seen("bonus result"); }, 1));
    EXPECT_TRUE(Seen("bonus result score=1 option=0"));
    ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 10));
    auto* plate = GameObject::FindInScenes(bonus->Path() + "/WinPlate")->GetComponent<BonusFinishPopup>();
    EXPECT_EQ(plate->popUpIn, "Time_Up_In");
}

// The rows sit on both sides of each step: 4 taps still give tier 0 and 5 give 1, 13 give 1 and 14
// give 2. At 60 taps the tier stays at 4, the last index of five options, while the tap counter
// itself goes on.
TEST(KickblazeTiers, FiveOptionsTakeTheBarsStepRoundedHalfToEven) {
    engine::Engine engine;
    const struct {
        int taps, tier;
    } cases[] = {{0, 0}, {4, 0}, {5, 1}, {13, 1}, {14, 2}, {60, 4}};
    for (const auto& c : cases) {
        // A new bar and counter for each row, so taps from one row do not add to the next.
        auto* go = GameObject::CreateUI("Bar");
        auto* bar = go->AddComponent<Progress>();
        bar->InitProgress(5, 50);
        auto* score = go->AddComponent<kickblaze::ScoreController>();
        score->progress = bar;
        for (int i = 0; i < c.taps; ++i) score->ScoreUpdate();
        EXPECT_EQ(bar->GetAchievedFeatureCount(), c.tier) << c.taps;
        EXPECT_EQ(score->scoreCounter, c.taps);
    }
}

TEST(KickblazeRules, PopUpsDelaysAndLives) {
    // The first argument is the time left and it is looked at first: at zero or below the name is
    // Time_Up, with or without a score. With time left, the score decides between Amazing and
    // Game_Over.
    EXPECT_EQ(kickblaze::WinManager::PopUpName(0, 7), "Time_Up");
    EXPECT_EQ(kickblaze::WinManager::PopUpName(-1, 0), "Time_Up");
    EXPECT_EQ(kickblaze::WinManager::PopUpName(3, 7), "Amazing");
    EXPECT_EQ(kickblaze::WinManager::PopUpName(3, 0), "Game_Over");
    kickblaze::BallController balls;  // thresholds 5 and 12
    const struct {
        int tapped, pair;
    } pairs[] = {{0, 0}, {4, 0}, {5, -1}, {6, 1}, {11, 1}, {12, -1}, {13, 2}};
    for (const auto& p : pairs) EXPECT_EQ(balls.IntervalFor(p.tapped), p.pair) << p.tapped;

    engine::Engine engine;
    auto* go = GameObject::CreateUI("Lives");
    auto* lives = go->AddComponent<kickblaze::LifeController>();
    for (int i = 0; i < 3; ++i) lives->icons.emplace_back(go->AddComponent<engine::Image>());
    lives->MarkAllLive();
    // Lives go from the end of the row: index 0 changes the third icon and leaves the second one
    // alone.
    lives->LifeDecrease(0);
    EXPECT_EQ(lives->icons[2]->sprite, lives->lostSprite);
    EXPECT_EQ(lives->icons[1]->sprite, lives->liveSprite);
    // Indexes outside the row must be ignored, since several balls can land before the game has
    // ended.
    lives->LifeDecrease(3);   // past the last life: nothing
    lives->LifeDecrease(-1);  // nothing either
    EXPECT_EQ(lives->icons[0]->sprite, lives->liveSprite);
}

TEST(KickblazeBall, TheBodyFallsLandsOnTheGroundOnceAndIsToldItsTag) {
    engine::Engine engine;
    // Records the tag of each contact it is told of. Sitting on the ball beside the body, it shows
    // that the engine passes contacts to a behaviour through the handler interface.
    struct Listener : engine::Behaviour, engine::ICollisionHandler {
        std::vector<std::string> tags;
        void OnCollisionEnter(const engine::Collision& c) override { tags.push_back(c.tag); }
    };
    auto* ground = GameObject::Create("Ground");
    ground->tag = "GROUND";
    ground->transform()->SetPosition({0, -100, 0});
    ground->AddComponent<engine::Collider2D>()->size = {1000, 20};
    auto* ball = GameObject::Create("Ball");
    auto* body = ball->AddComponent<engine::Rigidbody>();
    // The body is switched on here explicitly, and its radius and gravity are set before the first
    // step, as the fall and the resting height depend on them.
    body->simulated = true;
    body->radius = 10;
    body->gravity = {0, -981, 0};
    auto* listener = ball->AddComponent<Listener>();
    // One step of acceleration, whatever the mass.
    body->mass = 4;
    body->AddForce({500, 0, 0}, engine::ForceMode::Acceleration);
    // One frame of 0.021 s, in which the body takes one fixed step. The sideways speed is then 500
    // times that step; had the mass of 4 counted, it would be a quarter of this.
    engine.RunFor(0.021, 0.021);
    EXPECT_NEAR(body->velocity.x, 500 * engine::Rigidbody::kFixedDeltaTime, 1e-3);
    engine.RunFor(2);
    // The fall of 80 units takes about 0.4 s, so the ball lies on the ground for most of the 2 s.
    // A single tag shows that the contact is reported on landing and not again while it rests.
    EXPECT_EQ(listener->tags, (std::vector<std::string>{"GROUND"}));
    // It rests on the ground's top, not in it.
    EXPECT_NEAR(ball->transform()->position().y, -100 + 10 + 10, 0.5);
    EXPECT_NEAR(body->velocity.y, 0, 1e-3);
}

}  // namespace
