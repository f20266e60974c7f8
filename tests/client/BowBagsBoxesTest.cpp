// The Tuskan bow, the Cloverkin bags and the Calavra boxes from their slots against the
// in-process game server: the play, the one close, the finish with the server's figure, the
// collect and the way back; then each game's own rules.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusDecorations.h"
#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_c/calavra/CalavraBonus.h"
#include "client/bonus/games_c/cloverkin/CloverkinBonus.h"
#include "client/bonus/games_c/tuskan/TuskanBonus.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusLoaderKit.h"
#include "tests/support/BonusRoadKit.h"

using namespace client;
using engine::GameObject;

namespace {

using test_support::Cents;
using test_support::RevealedCents;

// Plays three bonus games through their scene objects with taps and drags on the engine's clock,
// and checks what they show and send against the server's figure. A fixture adds pointer and bow
// helpers to the shared bonus road. One parameterised test runs a common course over a table of
// rows, where a function per game does the playing and the kit's data says how many reveals to
// expect. A test that forces a bonus does it after the slot is opened and before the spin that
// leads into the bonus. Later tests hold one game's own rules, and the pure text and angle
// functions are tested without a scene.
constexpr const char* kTuskanId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c09";
constexpr const char* kCloverkinId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c07";
constexpr const char* kCalavraId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c08";
constexpr const char* kLoaderPath = "SlotGame/BonusGameLoader/";

// Brings the base's Run within reach of the free play functions through public wrappers, since a
// Road holds plain functions that get the fixture only by reference.
class BowBagsBoxes : public test_support::BonusRoad {
  public:
    void Wait(double seconds) { engine.RunFor(seconds); }
    bool Until(const std::function<bool()>& done, double limit) { return Run(done, limit); }
    // The result says only whether the click landed on something that took it, not whether the
    // game counted it. The 0.05 s afterwards gives the game frames to react, so a caller may read
    // texts straight away.
    bool Tap(const std::string& path) {
        const bool hit = engine::EventSystem::ClickPath(path);
        engine.RunFor(0.05);
        return hit;
    }
    // A finger pressed at `from`, moved to `to` and lifted, as the bow is drawn.
    void Draw(engine::Vec2 from, engine::Vec2 to) {
        // Each pointer step gets engine time of its own, so the game sees press, move and lift in
        // separate frames. Queued together, the move could fall into the same frame as the press
        // and leave no drag to measure.
        engine::Input::QueuePointerDown(from);
        engine.RunFor(0.05);
        engine::Input::QueuePointerMove(to);
        engine.RunFor(0.1);
        engine::Input::QueuePointerUp(to);
        engine.RunFor(0.05);
    }
    // Draws the bow so that it points at a world point, and lets go.
    void ShootAt(tuskan::BowScript* bow, engine::Vec3 target) {
        const engine::Vec3 pivot = bow->transform()->position();
        // Degrees counted from straight up, positive to the left, which is how a rotation about z
        // turns. A target 100 to the left and 100 above the pivot gives atan2(100, 100), so 45;
        // one straight above gives 0.
        const float aim = std::atan2(-(target.x - pivot.x), target.y - pivot.y) * 180 / 3.14159265f;
        // The transform may hold a small lean to the right as 350, so the angle is brought to -10
        // before the pull is worked out from it.
        const float from = tuskan::BowScript::SignedAngle(bow->transform()->localEulerAngles.z);
        const engine::Vec2 start{1000, 700};
        const float reach = std::hypot(start.x, start.y);
        // One pixel towards the lower left corner turns the bow by one degree, so the pull is the
        // difference between the wanted and the present angle. With the bow at 10 and an aim of 30
        // the finger ends 20 pixels nearer the corner; a negative difference moves it further
        // away. The bow stops at 60 degrees either way, so a target beyond that can't be reached.
        Draw(start, start * ((reach - (aim - from)) / reach));
    }
    // Waits for the next arrow on the bow; false once the game is over.
    bool Ready(tuskan::BowScript* bow) {
        // The game's end also stops the wait, because the last arrow may never be replaced by one
        // that can be shot. The answer rests on isGameOver alone; a wait that runs into its 5 s
        // limit with the game still going returns true.
        Run([bow] { return !bow->isLastArrowInProgress || bow->isGameOver; }, 5);
        return !bow->isGameOver;
    }
    // Hits the tutorial animal once it stands.
    bool EndTheTutorial(GameObject* bonus) {
        auto* bow = bonus->GetComponentInChildren<tuskan::BowScript>();
        // The animal is looked up only after it has had 4.2 s to take its place, since the aim is
        // worked out once from its position at that moment and isn't corrected while the arrow
        // flies.
        engine.RunFor(4.2);
        GameObject* first = bonus->Find("Tuskans/TutorialTuskan");
        if (!bow || !first) return false;
        ShootAt(bow, first->transform()->position());
        return Run([bow] { return !bow->isTutOnGoing; }, 3);
    }
};

// What one slot's bonus round is played with.
struct Road {
    const char* gameId;
    const char* code;
    const char* bonusCode;
    const char* root;
    std::optional<int> chances;  // forced, else the server's draw
    std::function<bool(BowBagsBoxes&, GameObject* bonus, int chances)> play;
    const char* collect;  // under the root
    // Set for a game whose amount follows from the score reached. Such a row has no pieces to
    // compare one by one, and its way back is checked by a different helper.
    bool skill = false;
};

// GoogleTest finds this by argument-dependent lookup when it names a parameter in a failure;
// without it the struct would be printed as raw bytes.
void PrintTo(const Road& road, std::ostream* os) {
    *os << road.code << (road.chances ? " chances " + std::to_string(*road.chances) : "");
}

// The tutorial animal, then every arrow straight up until none is left.
bool ShootEveryArrow(BowBagsBoxes& t, GameObject* bonus, int) {
    if (!t.EndTheTutorial(bonus)) return false;
    auto* bow = bonus->GetComponentInChildren<tuskan::BowScript>();
    // Twelve rounds are more than the arrows allow. The count starts at 10, the tutorial's shot is
    // free and every arrow put on the bow afterwards takes one, so nine can be shot before the
    // count reaches 0. The bound only keeps a game that never ends from looping for ever.
    for (int shot = 0; shot < 12 && t.Ready(bow); ++shot) {
        const engine::Vec3 at = bow->transform()->position();
        t.ShootAt(bow, {at.x, at.y + 600, 0});
    }
    return bow->isGameOver;
}

// Every chance, each bag tapped twice, then one bag more: only the chances count.
bool OpenTheBags(BowBagsBoxes& t, GameObject* bonus, int chances) {
    const std::string root = bonus->Path();
    // The extra round must hit its bag too, or the play counts as failed. That the game gives
    // nothing for it shows later, when the test compares the number of reveals with the chances.
    for (int n = 1; n <= chances + 1; ++n) {
        if (!t.Tap(root + "/Bags/Bag_" + std::to_string(n))) return false;
        // The second tap's result is left aside on purpose: whether an opened bag still takes a
        // click doesn't matter, only that no second amount is revealed.
        t.Tap(root + "/Bags/Bag_" + std::to_string(n));
        t.Wait(0.5);
    }
    return true;
}

// Every chance, a second tap on an opened box doing nothing, then a box after the last.
bool PickEveryBox(BowBagsBoxes& t, GameObject* bonus, int chances) {
    const std::string root = bonus->Path();
    for (int n = 1; n <= chances; ++n) {
        if (!t.Tap(root + "/Boxes/Box_" + std::to_string(n))) return false;
        t.Tap(root + "/Boxes/Box_" + std::to_string(n));
        t.Wait(0.5);
    }
    // With all boxes opened there is no next one to tap, hence the bound. The result is ignored
    // because the boxes are locked after the last pick and the click may find nothing to take it.
    if (chances < calavra::kBoxes) t.Tap(root + "/Boxes/Box_" + std::to_string(chances + 1));
    return true;
}

class BowBagsBoxesRoads : public BowBagsBoxes, public ::testing::WithParamInterface<Road> {};

TEST_P(BowBagsBoxesRoads, TheBonusShowsTheServersFigureClosesOnceAndGoesBack) {
    const Road& road = GetParam();
    OpenSlot(road.gameId, road.code);
    // An empty answer from ForceBonusJson means the server accepted the forced bonus. Rows without
    // a number skip this and play whatever the server draws, so their checks can't assume a fixed
    // amount.
    if (road.chances)
        ASSERT_EQ(
            server.ForceBonusJson(std::string(R"({"code":")") + road.bonusCode + R"(","chances":)" +
                                  std::to_string(*road.chances) + R"(,"totalCents":1280})"),
            "");
    GameObject* bonus = SpinIntoTheBonus(road.code);
    ASSERT_NE(bonus, nullptr);
    const std::string root = std::string(kLoaderPath) + road.root + "(Clone)";
    ASSERT_EQ(bonus->Path(), root);
    auto* kit = bonus->GetComponent<BonusKit>();
    ASSERT_NE(kit, nullptr);
    // Session id, chances and pieces are read before the play, so that the later checks compare
    // against what the round started with and not against values the close or the way back may
    // have changed.
    const std::string session = GlobalData::gameFeaturePlaySessionId;
    // Taken from the kit and not from the row. The rows that force more chances than there are
    // bags or boxes rely on this, since the number of reveals expected below is the one the kit
    // really plays with.
    const int chances = kit->data().chances;
    const std::vector<float> split = kit->pieces();
    ASSERT_TRUE(road.play(*this, bonus, chances));

    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 60));
    const auto& closed = Classes::instance->closeBonusGameRes;
    const int64_t figure = ServersFigureCents(road.skill);
    EXPECT_EQ(Cents(closed.totalWin), figure);
    if (!road.skill) {
        const std::vector<int64_t> reveals = RevealedCents(Lines());
        ASSERT_EQ(int(reveals.size()), chances);
        int64_t sum = 0;
        for (size_t i = 0; i < reveals.size(); ++i) {
            // Compared in whole cents, so float rounding can't make equal amounts differ. The
            // index matters as well: the first reveal must be the first piece, whichever bag or
            // box was tapped.
            EXPECT_EQ(reveals[i], Cents(split.at(i))) << i;
            sum += reveals[i];
        }
        // A round without chances reveals nothing, yet its total needn't be zero: the server can
        // be made to give 0 chances with 500 cents. The sum can match the figure only where
        // something was revealed.
        if (chances > 0) EXPECT_EQ(sum, figure);
    }
    const std::string collect = root + "/" + road.collect;
    ASSERT_TRUE(Run([&] { return test_support::Shown(collect); }, 20));
    ASSERT_TRUE(Seen("bonus finish amount=" + GlobalUtils::F2(closed.totalWin)));
    engine.RunFor(2);  // a collect takes a tap once its pop-up has opened
    ASSERT_TRUE(engine::EventSystem::ClickPath(collect));
    engine::EventSystem::ClickPath(collect);  // a second tap does nothing more
    EXPECT_EQ(Count("bonus close"), 1u);
    if (!road.skill) {
        ExpectOneRoundBack(session);
        return;
    }
    ExpectBackOnceAfterTheCollect(session);
}

// Rows with no forced number play the server's own draw; the others reach the edges, such as a
// single chance that must carry the whole total. A row that leaves out the last member keeps skill
// at false.
const Road kRoads[] = {
    {kTuskanId, "TSKN", "TSKN_BOW", "TuskanBonus", std::nullopt, ShootEveryArrow,
     "FinishPopup/CollectButton", true},
    {kCloverkinId, "CLVK", "CLVK_BAGS", "CloverkinBonus", std::nullopt, OpenTheBags,
     "Banner/CollectButton"},
    {kCloverkinId, "CLVK", "CLVK_BAGS", "CloverkinBonus", 1, OpenTheBags, "Banner/CollectButton"},
    {kCloverkinId, "CLVK", "CLVK_BAGS", "CloverkinBonus", 2, OpenTheBags, "Banner/CollectButton"},
    // More chances than bags to open: three taps, which still add up to the total.
    {kCloverkinId, "CLVK", "CLVK_BAGS", "CloverkinBonus", 5, OpenTheBags, "Banner/CollectButton"},
    {kCalavraId, "CLVR", "CLVR_BOX", "CalavraBonus", std::nullopt, PickEveryBox,
     "WinPopup/ContinueButton"},
    {kCalavraId, "CLVR", "CLVR_BOX", "CalavraBonus", 1, PickEveryBox, "WinPopup/ContinueButton"},
    {kCalavraId, "CLVR", "CLVR_BOX", "CalavraBonus", 5, PickEveryBox, "WinPopup/ContinueButton"},
    // More chances than boxes: one pick a box.
    {kCalavraId, "CLVR", "CLVR_BOX", "CalavraBonus", 7, PickEveryBox, "WinPopup/ContinueButton"},
};

INSTANTIATE_TEST_SUITE_P(Slots, BowBagsBoxesRoads, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             // Gives names such as CLVK_5 or TSKN_drawn. GoogleTest needs each
                             // name in the suite to be unique, so two rows with the same code must
                             // differ in their chances.
                             return std::string(info.param.code) + "_" +
                                    (info.param.chances ? std::to_string(*info.param.chances)
                                                        : std::string("drawn"));
                         });

// ---- Tuskan ----

TEST(TuskanAim, TheBowsAngleReadsWithinAHalfTurnEitherWay) {
    // The range is open at -180 and closed at 180, so both half turns read as 180. Whole turns
    // drop out first: 1e9 leaves 280 after division by 360, which reads as -80.
    const struct {
        float degrees, signedAngle;
    } cases[] = {{0, 0},      {10, 10},        {350, -10}, {-10, -10},
                 {190, -170}, {-190, 170},     {720, 0},   {180, 180},
                 {-180, 180}, {359.5f, -0.5f}, {-350, 10}, {1e9f, std::fmod(1e9f, 360.0f) - 360}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(tuskan::BowScript::SignedAngle(c.degrees), c.signedAngle) << c.degrees;
    // NaN would spoil every later sum and comparison, so it must come out as a plain 0.
    EXPECT_EQ(tuskan::BowScript::SignedAngle(NAN), 0);
}

TEST(TuskanAim, APressWhileTheBowLeansALittleKeepsItsLean) {
    const engine::Vec2 start{1000, 700};
    const float reach = std::hypot(start.x, start.y);
    // The aim is the bow's signed angle plus the pixels pulled, held within 60 either way. From
    // 350 a pull of 5 gives -10 + 5 = -5, and a pull of -100 gives -110, cut to -60.
    const struct {
        float bowAngle;  // as a transform may hold it
        float pulled;    // pixels nearer the lower left corner
        float aim;
    } cases[] = {{350, 0, -10}, {350, 5, -5},  {350, -100, -60}, {10, 0, 10},
                 {0, 75, 60},   {0, -75, -60}, {-30, 20, -10}};
    for (const auto& c : cases) {
        const engine::Vec2 to = start * ((reach - c.pulled) / reach);
        EXPECT_NEAR(
            tuskan::BowScript::AimAngle(start, to, tuskan::BowScript::SignedAngle(c.bowAngle), 60),
            c.aim, 0.01f)
            << c.bowAngle << " pulled " << c.pulled;
    }
}

TEST_F(BowBagsBoxes, TuskanTiersCountTheTutorialAndEveryHitOnTheBarHalvesToEven) {
    OpenSlot(kTuskanId, "TSKN");
    GameObject* bonus = SpinIntoTheBonus("TSKN");
    ASSERT_NE(bonus, nullptr);
    auto* bow = bonus->GetComponentInChildren<tuskan::BowScript>();
    auto* ui = bonus->GetComponentInChildren<tuskan::UIManager>();
    ASSERT_EQ(Classes::instance->skillBasedGameInfoRes.featureOptionCount, 4);
    EXPECT_EQ(bow->Tier(), 0);
    ASSERT_TRUE(EndTheTutorial(bonus));
    EXPECT_TRUE(Seen("sound name=BOW_RELEASE"));
    EXPECT_TRUE(test_support::Shown(bonus->Path() + "/Timer"));
    // The bar starts at 1 and the tutorial's hit counts: 4 x 21 / 100 = 0.84, 4 x 41 / 100 = 1.64.
    const struct {
        // The hits are running totals without the tutorial's, 10 points each: 1 + 10 + 10 makes
        // 21. At 101 the product is 4.04, which rounds to 4, but the tiers are indexes into four
        // options and stop at 3.
        int hits, score, tier;
    } cases[] = {{0, 11, 0}, {1, 21, 1}, {3, 41, 2}, {9, 101, 3}};
    int given = 0;
    for (const auto& c : cases) {
        for (; given < c.hits; ++given) ui->UpdateScore(10);
        EXPECT_EQ(ui->progress->score, c.score);
        EXPECT_EQ(bow->Tier(), c.tier) << c.score;
    }
    // The shown score follows 1.5 s to 2.5 s behind.
    EXPECT_LT(ui->currentScore, 100);
    engine.RunFor(2.6);
    // The bar stands at 101 while the shown score is 100, because the 1 the bar starts with is no
    // earned point.
    EXPECT_EQ(ui->currentScore, 100);
    EXPECT_EQ(test_support::TextAt(ui->scoreText->gameObject()->Path()), "Score : 100");
    bow->GameOver();
    // The second call must change nothing; the single option request counted below proves that the
    // game reports its end once.
    bow->GameOver();
    ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 20));
    const auto requests =
        test_support::RequestsTo(server, "engine/v1/game/feature/play/action/option/value");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(
        requests[0].query.find("option=" + Classes::instance->skillBasedFeatureOptionRes.at(3)),
        std::string::npos)
        << requests[0].query;
    EXPECT_TRUE(Seen("bonus finish amount=[0-9.]+ panel=congratulation"));
}

TEST_F(BowBagsBoxes, TuskansLastArrowIsMadeButNeverShotAndNoHitTakesTheFirstOption) {
    OpenSlot(kTuskanId, "TSKN");
    GameObject* bonus = SpinIntoTheBonus("TSKN");
    ASSERT_NE(bonus, nullptr);
    auto* bow = bonus->GetComponentInChildren<tuskan::BowScript>();
    // The tutorial costs no arrow.
    engine.RunFor(1);
    // Checked while the tutorial still runs with its own arrow on the bow, then lowered to 2 so
    // that one real shot is left: the next arrow takes it to 1, the one after that to 0.
    EXPECT_EQ(bow->arrowCount, 10);
    bow->arrowCount = 2;
    ASSERT_TRUE(EndTheTutorial(bonus));
    // One arrow more, shot up and away: it leaves the view and is gone.
    ASSERT_TRUE(Ready(bow));
    EXPECT_EQ(bow->arrowCount, 1);
    const engine::Vec3 at = bow->transform()->position();
    // A Ref turns false once its object is destroyed, so the wait below can watch the arrow leave
    // without touching a dead object. The bow's own arrow member can't serve, as it moves on to
    // the next arrow.
    const engine::Ref<GameObject> flown = bow->arrow->gameObject();
    ShootAt(bow, {at.x, at.y + 600, 0});
    ASSERT_TRUE(Run([&] { return !flown; }, 3));
    // Making the next arrow uses the last one up: the game ends with it on the bow.
    ASSERT_TRUE(Run([bow] { return bow->isGameOver; }, 3));
    EXPECT_EQ(bow->arrowCount, 0);
    ASSERT_NE(bow->arrow.get(), nullptr);
    const size_t releases = Count("sound name=BOW_RELEASE");
    ShootAt(bow, {at.x, at.y + 600, 0});
    engine.RunFor(1);
    EXPECT_EQ(Count("sound name=BOW_RELEASE"), releases);
    ASSERT_NE(bow->arrow.get(), nullptr);
    // Still a child of the bow, so the draw after the end neither let the arrow go nor removed it.
    EXPECT_EQ(bow->arrow->gameObject()->parent(), bow->gameObject());
    // Only the tutorial was hit, so the bar is at 11 and 4 x 11 / 100 = 0.44 rounds to tier 0,
    // which leads to the consolation panel.
    EXPECT_TRUE(Seen("bonus result score=[0-9]+ option=0"));
    ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 20));
    EXPECT_TRUE(Seen("bonus finish amount=[0-9.]+ panel=consolation"));
    EXPECT_EQ(Count("bonus result"), 1u);
}

TEST_F(BowBagsBoxes, TuskansClockEndsThePlayAndNoAnimalComesAfter) {
    OpenSlot(kTuskanId, "TSKN");
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"TSKN_BOW","duration":"00:05"})"), "");
    GameObject* bonus = SpinIntoTheBonus("TSKN");
    ASSERT_NE(bonus, nullptr);
    auto* bow = bonus->GetComponentInChildren<tuskan::BowScript>();
    ASSERT_TRUE(EndTheTutorial(bonus));
    EXPECT_FALSE(bow->isGameOver);
    // The limit of 8 s leaves room above the forced 5 s clock, and no arrow is shot meanwhile, so
    // the clock is what ends the play.
    ASSERT_TRUE(Run([this] { return Seen("bonus result"); }, 8));
    EXPECT_TRUE(bow->isGameOver);
    EXPECT_EQ(test_support::TextAt(bonus->Path() + "/Timer/TimeText"), "00:00");
    // The animal on the field finishes its run; none follows it.
    engine.RunFor(6);
    EXPECT_TRUE(bonus->GetComponentsInChildren<tuskan::TuskanController>().empty());
    EXPECT_EQ(Count("bonus result"), 1u);
}

TEST_F(BowBagsBoxes, TuskansFinishPopUpOpensAndCollectsOnceThroughTheKit) {
    OpenSlot(kTuskanId, "TSKN");
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"TSKN_BOW","duration":"00:05"})"), "");
    GameObject* bonus = SpinIntoTheBonus("TSKN");
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(EndTheTutorial(bonus));
    // Captures from here on, before the pop-up opens, so the entry that arms its timer is among
    // those counted.
    engine::LogCapture log;
    const std::string collect = bonus->Path() + "/FinishPopup/CollectButton";
    ASSERT_TRUE(Run([&] { return test_support::Shown(collect); }, 20));
    engine.RunFor(1);
    // One way back armed for the unattended pop-up, by the pop-up itself.
    size_t returns = 0;
    for (const auto& entry : log.Entries())
        returns += entry.message.find("Register Force Close Timer:20") != std::string::npos;
    EXPECT_EQ(returns, 1u);
    EXPECT_EQ(Count("bonus finish"), 1u);
    ASSERT_TRUE(engine::EventSystem::ClickPath(collect));
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 20));
    EXPECT_EQ(Count("bonus collect"), 1u);
}

TEST_F(BowBagsBoxes, ATuskanTutorialLeftAloneEndsBy30sForceCloseWithTheFirstOption) {
    OpenSlot(kTuskanId, "TSKN");
    GameObject* bonus = SpinIntoTheBonus("TSKN");
    ASSERT_NE(bonus, nullptr);
    // The tutorial's own force close replaces the slot's 45 s one.
    engine.RunFor(25);
    EXPECT_FALSE(Seen("bonus close"));
    // 25 s and at most 15 s more make 40 s, which is still short of 45 s. Coming back within this
    // wait therefore shows that the shorter timer did it.
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 15));
    EXPECT_EQ(Count("bonus close"), 1u);
    EXPECT_FALSE(Seen("bonus result"));
    const auto requests =
        test_support::RequestsTo(server, "engine/v1/game/feature/play/action/option/value");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(
        requests[0].query.find("option=" + Classes::instance->skillBasedFeatureOptionRes.at(0)),
        std::string::npos);
}

// ---- Cloverkin ----

TEST(CloverkinChances, TheCounterSaysChancesThenChance) {
    const struct {
        int chances;
        const char* words;
    } cases[] = {
        {3, "3 Chances left"}, {2, "2 Chances left"}, {1, "1 Chance left"}, {0, "0 Chances left"}};
    for (const auto& c : cases)
        EXPECT_EQ(cloverkin::TapOnBagLogic::ChancesText(c.chances), c.words);
}

TEST_F(BowBagsBoxes, CloverkinBagsShowTheKitsPiecesToTheCentAndDecoysOnTheOtherColours) {
    OpenSlot(kCloverkinId, "CLVK");
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"CLVK_BAGS","chances":3,"totalCents":1280})"), "");
    GameObject* bonus = SpinIntoTheBonus("CLVK");
    ASSERT_NE(bonus, nullptr);
    const std::string root = bonus->Path();
    auto* kit = bonus->GetComponent<BonusKit>();
    auto* intro = bonus->GetComponentInChildren<cloverkin::StartingAnimationHandler>();
    const std::vector<float> pieces = kit->pieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(test_support::TextAt(root + "/Chances/ChancesText"), "3 Chances left");
    // The counter isn't rewritten after the last bag, so it keeps the words of the tap before and
    // never shows 0 during the play.
    const char* after[] = {"2 Chances left", "1 Chance left", "1 Chance left"};
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(Tap(root + "/Bags/Bag_" + std::to_string(n)));
        EXPECT_EQ(test_support::TextAt(root + "/Bags/Bag_" + std::to_string(n) + "/Amount"),
                  "+" + GlobalUtils::F2(pieces[size_t(n - 1)]));
        EXPECT_EQ(test_support::TextAt(root + "/Chances/ChancesText"), after[n - 1]);
    }
    ASSERT_TRUE(Tap(root + "/Bags/Bag_4"));
    EXPECT_EQ(kit->revealed(), 3);
    // Each colour at most once, in the game's random order.
    std::vector<int> order = intro->place;
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(Run([&] { return test_support::Shown(root + "/Banner"); }, 20));
    EXPECT_EQ(test_support::TextAt(root + "/Banner/ScoreText"), "12.80");
    EXPECT_TRUE(Seen("bonus finish amount=12.80 panel=banner"));
    engine.RunFor(1.5);  // the scene closes behind the banner
    for (int i = 0; i < cloverkin::kColourSlots; ++i) {
        const std::string text = test_support::TextAt(root + "/Rainbow/Colours/Colour_" +
                                                      std::to_string(intro->place[size_t(i)] + 1));
        if (i < 3) {
            EXPECT_EQ(text, GlobalUtils::F2(pieces[size_t(i)])) << i;
        } else {
            const double decoy = std::stod(text);
            EXPECT_GE(decoy, 100) << i;
            EXPECT_LE(decoy, 300) << i;
        }
    }
}

TEST_F(BowBagsBoxes, CloverkinWithNoChancesClosesAtOnceAndTakesNoTap) {
    OpenSlot(kCloverkinId, "CLVK");
    // The total of 500 cents without a chance to reveal it is the edge case here: the close
    // mustn't wait for a tap that can never count.
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"CLVK_BAGS","chances":0,"totalCents":500})"), "");
    GameObject* bonus = SpinIntoTheBonus("CLVK");
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    Tap(bonus->Path() + "/Bags/Bag_1");
    EXPECT_EQ(bonus->GetComponent<BonusKit>()->revealed(), 0);
    EXPECT_EQ(Count("bonus close"), 1u);
}

// ---- Calavra ----

TEST(CalavraWords, TheHintNamesTheChancesOfFiveAndTheCounterIsAPlainNumber) {
    calavra::ClvBonusDataHelper game;
    const struct {
        int amounts;
        const char* text;
    } hints[] = {{1, "PICK ANY ONE OF FIVE"},
                 {3, "PICK ANY THREE OF FIVE"},
                 {5, "PICK ANY FIVE OF FIVE"},
                 {0, "PICK ANY ZERO OF FIVE"},
                 {9, "PICK ANY FIVE OF FIVE"}};
    for (const auto& c : hints) EXPECT_EQ(game.PickText(c.amounts), c.text) << c.amounts;
    const struct {
        double amount;
        // Trailing zeros are dropped, unlike the two decimals of GlobalUtils::F2, and the noise of
        // binary fractions must not show: 0.1 + 0.2 is slightly above 0.3 as a double.
        const char* text;
    } numbers[] = {{12.8, "12.8"}, {12.75, "12.75"}, {5, "5"}, {0, "0"}, {0.1 + 0.2, "0.3"}};
    for (const auto& c : numbers)
        EXPECT_EQ(calavra::ClvBonusDataHelper::PlainNumber(c.amount), c.text) << c.amount;
}

TEST_F(BowBagsBoxes, CalavraWithOneChanceShowsTheWholeTotalInTheBoxPickedAndFinishes) {
    OpenSlot(kCalavraId, "CLVR");
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"CLVR_BOX","chances":1,"totalCents":1280})"), "");
    GameObject* bonus = SpinIntoTheBonus("CLVR");
    ASSERT_NE(bonus, nullptr);
    const std::string root = bonus->Path();
    EXPECT_EQ(test_support::TextAt(root + "/PickHint/PickText"), "PICK ANY ONE OF FIVE");
    // One chance marker, still open; the labels wait hidden.
    EXPECT_TRUE(test_support::Shown(root + "/Chances/Chance_1/Open"));
    EXPECT_FALSE(test_support::Shown(root + "/Chances/Chance_2"));
    EXPECT_EQ(test_support::TextAt(root + "/Boxes/Box_3/CoinText"), "$ 500");
    ASSERT_TRUE(Tap(root + "/Boxes/Box_3"));
    EXPECT_EQ(test_support::TextAt(root + "/Boxes/Box_3/CoinText"), "12.80");
    EXPECT_FALSE(test_support::Shown(root + "/Chances/Chance_1/Open"));
    // Every other box is locked with the last pick.
    EXPECT_FALSE(Tap(root + "/Boxes/Box_1"));
    EXPECT_EQ(bonus->GetComponent<BonusKit>()->revealed(), 1);
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    // After the finish the counter shows two decimals. During the picks it uses the plain form,
    // which would read 12.8.
    EXPECT_EQ(test_support::TextAt(root + "/Counter/WinText"), "12.80");
    ASSERT_TRUE(Run([&] { return test_support::Shown(root + "/WinPopup"); }, 5));
    EXPECT_TRUE(Seen("bonus finish amount=12.80 panel=winpopup"));
    EXPECT_EQ(Count("bonus close"), 1u);
}

TEST_F(BowBagsBoxes, CalavrasHintFadesAtTheFirstPressAnywhere) {
    OpenSlot(kCalavraId, "CLVR");
    ASSERT_EQ(server.ForceBonusJson(R"({"code":"CLVR_BOX","chances":3})"), "");
    GameObject* bonus = SpinIntoTheBonus("CLVR");
    ASSERT_NE(bonus, nullptr);
    auto* hint = bonus->Find("PickHint")->GetComponent<FadeInFadeOut>();
    engine::Text* text = hint->text.get();
    // Longer than the fade itself is given below, so a hint that faded by itself without a press
    // would be caught here.
    engine.RunFor(1.5);
    EXPECT_FALSE(hint->isTapped);
    EXPECT_GT(text->color.a, 0.9f);
    // A press on the background, on no box.
    engine::Input::QueueTap({150, 150});
    engine.RunFor(0.05);
    EXPECT_TRUE(hint->isTapped);
    engine.RunFor(1.5);
    EXPECT_LT(text->color.a, 0.05f);
    auto* kit = bonus->GetComponent<BonusKit>();
    // The press that fades the hint must not cost a chance, which is why two boxes can still be
    // opened afterwards with one of the three markers left open.
    EXPECT_EQ(kit->revealed(), 0);
    // While picking, the counter is the plain sum of the boxes opened.
    ASSERT_TRUE(Tap(bonus->Path() + "/Boxes/Box_2"));
    ASSERT_TRUE(Tap(bonus->Path() + "/Boxes/Box_4"));
    EXPECT_EQ(test_support::TextAt(bonus->Path() + "/Counter/WinText"),
              calavra::ClvBonusDataHelper::PlainNumber(kit->revealedTotal()));
    EXPECT_FALSE(test_support::Shown(bonus->Path() + "/Chances/Chance_2/Open"));
    EXPECT_TRUE(test_support::Shown(bonus->Path() + "/Chances/Chance_3/Open"));
}

}  // namespace
