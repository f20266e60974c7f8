// Contrabo's sorting game by its rules, then the Rajmora wheel and duel (through the Rajmora
// slot's controller) and Contrabo played from their slots: one close each, the finish
// showing the server's figure, the balances written back and one way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/games_c/contrabo/StashrunController.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "engine/Random.h"
#include "tests/support/BonusLoaderKit.h"
#include "tests/support/BonusRoadKit.h"
#include "tests/support/RajmoraPlay.h"

using namespace client;
using engine::GameObject;
using test_support::Cents;
using test_support::kFeaturePlay;
using test_support::Shown;

namespace {

constexpr const char* kContraboId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c06";

// Adds to the shared bonus kit the moves these games need: a forced way into one Rajmora bonus,
// and Contrabo's tutorial and belt played by clicks. The helpers return values and stop early on a
// failed step, so the tests check what they hand back before going on.
class ThirdCollectionRoad : public test_support::BonusRoad {
  protected:
    // Hands the fixture's own Run to the play helpers of RajmoraPlay.h, which are not members and
    // could not call it otherwise. The closure holds `this`, so it must not outlive the test.
    test_support::RunUntil Runner() {
        return [this](const std::function<bool()>& done, double limit) { return Run(done, limit); };
    }
    // A Rajmora spin that opens only `code`, its own pop-up's start pressed.
    GameObject* SpinIntoRajmora(const std::string& code) {
        devserver::ForcedSpin forced;
        forced.grid = {{"L1", "M2", "L3"},
                       {"L2", "M3", "L4"},
                       {"L3", "M4", "L1"},
                       {"L4", "M1", "L2"},
                       {"L1", "M2", "L3"}};
        forced.bonus = true;
        // The pop-up path below is built from the same code that is forced here, so the button
        // waited for belongs to the bonus the server was told to open.
        forced.bonusCodes = {code};
        server.ForceSpin("RJMR", forced);
        if (!Spin()) return nullptr;
        const std::string start = "SlotGame/PopupCanvas/BonusPopup_" + code + "/StartButton";
        if (!Run([&] { return Shown(start); }, 60)) return nullptr;
        if (!engine::EventSystem::ClickPath(start)) return nullptr;
        BonusGameLoader* loader = BonusGameLoader::Instance();
        if (!Run([loader] { return loader->bonusGameGo.get() != nullptr; }, 20)) return nullptr;
        // The game object can be there while the transition is still in the scene, so the two
        // waits come in this order and the caller's first click finds the transition gone.
        if (!Run([] { return !GameObject::FindInScenes(kTransition); }, 10)) return nullptr;
        engine.RunFor(0.1);
        return loader->bonusGameGo.get();
    }

    // The three tutorial items, each only on its hinted button (the other one first, which
    // does nothing), then the count-down. The kinds the tutorial brought, in order.
    std::vector<std::string> PlayTutorial(GameObject* bonus) {
        auto* game = bonus->GetComponent<contrabo::StashrunController>();
        std::vector<std::string> kinds;
        for (int i = 0; i < 3; ++i) {
            const bool hinted = Run(
                [&] {
                    return bonus->Find("LeftButton/hand")->activeSelf() ||
                           bonus->Find("RightButton/hand")->activeSelf();
                },
                20);
            EXPECT_TRUE(hinted) << i;
            // An ASSERT needs a void function, so a missing hint is recorded by the EXPECT and the
            // shorter list goes back. The caller's comparison with three kinds then fails too,
            // instead of front() being called on a list that may be empty.
            if (!hinted) return kinds;
            const bool left = bonus->Find("LeftButton/hand")->activeSelf();
            auto* item = game->tresureItems.front().get();
            kinds.push_back(contrabo::TresureWord(item->tresureType));
            EXPECT_TRUE(item->PathPaused());
            // The hand and the buckets are separate state: this ties them together, so the hinted
            // side is also the side whose bucket takes the waiting item's kind.
            EXPECT_EQ(game->GetBucket(left)->tresureType, item->tresureType);
            EXPECT_TRUE(Click(bonus, left ? "RightButton" : "LeftButton"));
            // Half a second is left for a late reaction, so a throw that started with a delay
            // would show up in the two checks below. The game must also still be paused, waiting
            // for the hinted button.
            engine.RunFor(0.5);
            EXPECT_FALSE(item->Collected) << "the other button threw it";
            EXPECT_TRUE(game->pauseGame);
            EXPECT_TRUE(Click(bonus, left ? "LeftButton" : "RightButton"));
            EXPECT_TRUE(item->Collected);
            engine.RunFor(0.5);
        }
        // The third throw is followed by the intro panel and then by the end of the pause. Waiting
        // for both in this order keeps the caller from acting while the count-down still holds the
        // game.
        EXPECT_TRUE(Run([&] { return bonus->Find("IntroPanel")->activeSelf(); }, 10));
        EXPECT_TRUE(Run([&] { return !game->pauseGame; }, 10));
        return kinds;
    }
    // Throws every item as it comes: `correct` of them right (all for -1), then wrong ones.
    void PlayBelt(GameObject* bonus, int correct) {
        auto* game = bonus->GetComponent<contrabo::StashrunController>();
        int thrown = 0;
        // The guard caps the loop at 200 throws, so a game that does not end fails the caller's
        // checks instead of hanging the test.
        for (int guard = 0; guard < 200 && game->gameStarted; ++guard) {
            if (!Run([&] { return !game->tresureItems.empty() || !game->gameStarted; }, 10)) break;
            // The wait above also ends when the game does, and the list may be empty then, so this
            // check has to come before front().
            if (!game->gameStarted) break;
            const auto* item = game->tresureItems.front().get();
            const bool leftIsRight = game->GetBucket(true)->tresureType == item->tresureType;
            const bool right = correct < 0 || thrown < correct;
            // Equality picks the side for the four combinations. Matching bucket on the left and a
            // right throw wanted: left. Matching on the left, a miss wanted: right. Matching on
            // the right, a right throw wanted: false against true, so right. Matching on the
            // right, a miss wanted: false against false, so left.
            EXPECT_TRUE(Click(bonus, leftIsRight == right ? "LeftButton" : "RightButton"));
            ++thrown;
            engine.RunFor(0.7);
        }
    }
};

// ---- Contrabo's rules ----

TEST_F(ThirdCollectionRoad, ContraboEndsOnceWhenTheLastChanceAndTheTimeGoInOneFrame) {
    OpenSlot(kContraboId, "CNTB");
    GameObject* bonus = SpinIntoTheBonus("CNTB");
    ASSERT_NE(bonus, nullptr);
    // Kept while the round is open, so the request checks after the close do not depend on what
    // the global holds by then.
    const std::string session = GlobalData::gameFeaturePlaySessionId;
    EXPECT_EQ(PlayTutorial(bonus), (std::vector<std::string>{"Diamond", "Gold", "Diamond"}));
    EXPECT_EQ(Count("stash item"), 3u);  // the fourth spawn call only started the count-down
    auto* game = bonus->GetComponent<contrabo::StashrunController>();
    auto* timer = game->timerModule.get();
    ASSERT_TRUE(timer->timerIsRunning);
    // Both end conditions before the game's next frame.
    timer->timerIsRunning = false;
    game->healthModule->Decrease(3);
    // A single frame is stepped, so the game meets the stopped clock and the three lost chances in
    // the same update. A longer run here could let one end condition be handled before the other
    // was seen.
    engine.Step(1.0 / 60);
    EXPECT_FALSE(game->gameStarted);
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    // Time for a second result or close to turn up; the counts below would prove little if taken
    // at the moment of the first close.
    engine.RunFor(3);
    EXPECT_EQ(Count("bonus result"), 1u);
    size_t views = 0;
    for (const auto& r : server.Requests())
        views += r.path.find("option/value") != std::string::npos &&
                 r.query.find(session) != std::string::npos;
    EXPECT_EQ(views, 1u);
    // The close request carries the session in its path, while the option view carries it in the
    // query, which is why the loop above filters on both path and query.
    EXPECT_EQ(RequestsTo(kFeaturePlay + std::string("close/") + session), 1u);
    // The time ran out too: the time-up screen.
    EXPECT_TRUE(Seen("bonus finish amount=.* panel=timeup"));
}

TEST_F(ThirdCollectionRoad, ContrabosLeftBucketIsTheOneWhosePointLiesFurtherLeft) {
    OpenSlot(kContraboId, "CNTB");
    GameObject* bonus = SpinIntoTheBonus("CNTB");
    ASSERT_NE(bonus, nullptr);
    auto* game = bonus->GetComponent<contrabo::StashrunController>();
    contrabo::TresureBucket* b0 = game->buckets[0].get();
    contrabo::TresureBucket* b1 = game->buckets[1].get();
    struct Case {
        float x0, x1;
        contrabo::TresureBucket *left, *right;
    };
    // The last row is the tie: with both points at x = 40 the second bucket answers for the left
    // and for the right, so the two calls do not always name different buckets.
    const Case cases[] = {{-500, 500, b0, b1}, {500, -500, b1, b0}, {40, 40, b1, b1}};
    for (const Case& c : cases) {
        b0->bucketPoint->SetPosition({c.x0, 0, 0});
        b1->bucketPoint->SetPosition({c.x1, 0, 0});
        // No frame runs between moving the points and asking, so the answer has to come from the
        // current positions and not from a side remembered earlier.
        EXPECT_EQ(game->GetBucket(true), c.left) << c.x0 << " " << c.x1;
        EXPECT_EQ(game->GetBucket(false), c.right) << c.x0 << " " << c.x1;
    }
}

TEST_F(ThirdCollectionRoad, ContrabosConsolationShowsOnlyAtExactlyThreeThrowsWorth) {
    struct Case {
        bool timerRunning;
        float score;
        const char* panel;
    };
    // The third argument below is the worth of one throw, so the mark is 3 * 500 = 1500. A
    // fraction does not matter (1500.7 still counts as 1500), a score of 0 is not a consolation
    // because the test is for equality, and a stopped clock gives the time-up panel whatever the
    // score.
    const Case cases[] = {{true, 1500, "consolation"},    {true, 1500.7f, "consolation"},
                          {true, 2000, "congratulation"}, {true, 0, "congratulation"},
                          {false, 1500, "timeup"},        {false, 0, "timeup"}};
    for (const Case& c : cases)
        EXPECT_STREQ(contrabo::StashrunController::FinishPanelOf(c.timerRunning, c.score, 500),
                     c.panel)
            << c.score;
}

// ---- from the slots ----

enum class Game { Wheel, Duel, Contrabo };

// One row of the table the parameterised test runs through. `correct` and `panel` are read in the
// Contrabo branch alone, so the Rajmora rows leave them at their defaults.
struct RoadCase {
    const char* name;
    Game game;
    // JSON handed to the server before the spin to fix the bonus it deals; empty means nothing is
    // forced.
    std::string forced;
    int correct = -1;  // Contrabo: right throws after the tutorial (-1: all)
    const char* panel = "";
};

// The Contrabo rows follow from the score. No right throw after the tutorial leaves 3 * 500 =
// 1500, the consolation mark; one more makes 2000 and so the congratulation; throwing right to the
// end keeps the chances, so the clock ends the game. The forced wheel's amounts add up to 1250 +
// 700 + 333 = 2283 cents.
const RoadCase kCases[] = {
    {"wheel", Game::Wheel, ""},
    {"wheel, three rewards", Game::Wheel,
     R"({"code":"RJMR_WHEEL","chances":3,"optionCents":[1250,700,333]})"},
    {"duel", Game::Duel, ""},
    {"contrabo to the time", Game::Contrabo, "", -1, "timeup"},
    {"contrabo, misses after the tutorial", Game::Contrabo, "", 0, "consolation"},
    {"contrabo, one more then misses", Game::Contrabo, "", 1, "congratulation"},
};

class ThirdCollectionRoadTable : public ThirdCollectionRoad,
                                 public ::testing::WithParamInterface<RoadCase> {};

// Each branch plays its game and leaves in `figure` the amount the server decided. The shared
// checks at the end then ask for one finish line showing that amount and one way back to the slot.
TEST_P(ThirdCollectionRoadTable, OneCloseTheServersFigureAndOneWayBack) {
    const RoadCase& c = GetParam();
    const bool rajmora = c.game != Game::Contrabo;
    OpenSlot(rajmora ? test_support::kRajmoraId : kContraboId, rajmora ? "RJMR" : "CNTB");
    // ForceBonusJson answers with an error text, empty when it took the JSON. It has to come
    // before the spin, which is what brings the bonus.
    if (!c.forced.empty()) ASSERT_EQ(server.ForceBonusJson(c.forced), "");
    GameObject* bonus = c.game == Game::Wheel  ? SpinIntoRajmora("RJMR_WHEEL")
                        : c.game == Game::Duel ? SpinIntoRajmora("RJMR_DUEL")
                                               : SpinIntoTheBonus("CNTB");
    ASSERT_NE(bonus, nullptr);
    const std::string session = GlobalData::gameFeaturePlaySessionId;
    double figure = 0;
    if (c.game == Game::Wheel) {
        // The wheel pays the sum of its options. It is added up from the response before play
        // starts, so it is a figure independent of the close response it is compared with.
        double sum = 0;
        for (const auto& option : Classes::instance->luckBasedFeatureOptionRes.featureOptions)
            sum += option.tokens;
        ASSERT_TRUE(test_support::PlayRajmoraWheel(bonus, Runner()));
        Remember(bonus);
        figure = Classes::instance->closeBonusGameRes.totalWin;
        // Money is compared in whole cents, since sums of doubles such as 12.50 + 7.00 + 3.33 need
        // not match to the last bit.
        EXPECT_EQ(Cents(figure), Cents(sum));
        EXPECT_EQ(revealedCents, Cents(figure));
    } else if (c.game == Game::Duel) {
        EXPECT_TRUE(Seen("duel start spins=3"));
        ASSERT_FALSE(test_support::PlayRajmoraDuel(bonus, Runner()).empty());
        EXPECT_EQ(Count("duel spin"), 6u);
        // Unlike the wheel, the duel takes its prize from the first option alone, and the close
        // must report the same amount.
        figure = Classes::instance->luckBasedFeatureOptionRes.featureOptions.front().tokens;
        EXPECT_EQ(Cents(Classes::instance->closeBonusGameRes.totalWin), Cents(figure));
        // The scores are presentation only: no request carries one.
        for (const auto& r : server.Requests()) {
            EXPECT_EQ(r.path.find("score"), std::string::npos) << r.path;
            EXPECT_EQ(r.query.find("score"), std::string::npos) << r.query;
            EXPECT_EQ(r.body.find("score"), std::string::npos) << r.body;
        }
    } else {
        EXPECT_EQ(PlayTutorial(bonus).size(), 3u);
        PlayBelt(bonus, c.correct);
        auto* game = bonus->GetComponent<contrabo::StashrunController>();
        // Three tutorial throws and the right ones after them, 500 each; misses cost nothing.
        const int right = 3 + (c.correct < 0 ? 0 : c.correct);
        if (c.correct < 0)
            EXPECT_GT(game->scoreModule->score, 3 * 500) << "no throw after the tutorial";
        else
            EXPECT_EQ(game->scoreModule->score, float(right * 500));
        // The two ways to end leave different chances: right throws keep the three until the time
        // is up, while deliberate misses use them up.
        EXPECT_EQ(game->healthModule->count, c.correct < 0 ? 3 : 0);
        CollectPopup(bonus);
        // Contrabo's figure comes from the option-view response, the one asked for after play, and
        // not from the options listed at the start.
        figure = Classes::instance->skillBasedFeatureOptionViewRes.featureOptions.front().tokens;
        EXPECT_TRUE(Seen(std::string("panel=") + c.panel));
    }
    if (rajmora) {
        ExpectOneRoundBack(session);
    } else {
        // The option view is missing from this list because its session sits in the query and not
        // at the end of the path; it is counted by hand below.
        ExpectOneRoundBack(session, {"meta/", "action/options/all/", "close/"});
        size_t views = 0;
        for (const auto& r : server.Requests())
            views += r.path.find("option/value") != std::string::npos &&
                     r.query.find(session) != std::string::npos;
        EXPECT_EQ(views, 1u);
    }
    EXPECT_EQ(Count("bonus finish"), 1u);
    EXPECT_TRUE(Seen("bonus finish amount=" + GlobalUtils::F2(figure)));
}

INSTANTIATE_TEST_SUITE_P(ThirdCollectionLast, ThirdCollectionRoadTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // googletest accepts just letters, digits and underscores in these
                             // names, and they must differ from one another. "wheel, three
                             // rewards" becomes "wheel__three_rewards", comma and space turning
                             // into one underscore each.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
