// The Rajmora slot's fortune wheel and duel, opened by the loader from data put into the
// response store, then both played from the slot through its controller with Contrabo's
// sorting game: one close each, the server's figure on the finish, the balances written
// back and one way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_c/rajmora_duel/RajmoraDuel.h"
#include "client/bonus/games_c/rajmora_duel/RajmoraDuelScene.h"
#include "client/bonus/games_c/rajmora_wheel/RajmoraWheelScene.h"
#include "client/bonus/games_c/rajmora_wheel/RajmoraWheelSpin.h"
#include "client/core/GlobalUtils.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusLoaderKit.h"
#include "tests/support/BonusRoadKit.h"
#include "tests/support/RajmoraPlay.h"

using namespace client;
using engine::GameObject;
using test_support::Cents;

namespace {

// Opens the wheel and the duel through the loader with a session count, rewards and sometimes a
// total chosen by the test, then drives them by taps or by the shared play helpers. SetUp
// registers both templates, which Open then asks for by name, and Game hands back the component
// whose fields the tests read or set. Results are checked in three places: the game's fields and
// labels, the log lines, and the number of close requests. A test that opens several rounds has to
// end each one and let the loader finish before the next Open.
class RajmoraGames : public test_support::BonusOnLoader {
  protected:
    void SetUp() override {
        BonusOnLoader::SetUp();
        rajmora_wheel::RegisterRajmoraWheelBonus();
        rajmora_duel::RegisterRajmoraDuelBonus();
    }
    // The play helpers take their way of passing time from outside. The callable holds this
    // fixture, so it must not be kept beyond the test.
    test_support::RunUntil Runner() {
        return [this](const std::function<bool()>& done, double limit) { return Run(done, limit); };
    }
};

// Brings an angle into one turn so that two angles can be compared. fmod keeps the sign, hence the
// added 360: -3552 leaves -312, which becomes 48.
float Normalized(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

// ---- wheel ----

TEST_F(RajmoraGames, EachSpinStopsAtItsSectorsAngleOnTheSectorShowingItsReward) {
    const std::vector<double> rewards{12.5, 7, 3, 20.25, 1};
    const double sum = 12.5 + 7 + 3 + 20.25 + 1;
    ASSERT_NE(Open(rajmora_wheel::kRajmoraWheelTemplate, 5, rewards, sum), nullptr);
    auto* wheel = Game<rajmora_wheel::RajmoraWheelSpin>();
    // Starts the wheel off its zero, to show that the stopping angle below does not depend on
    // where the turn began.
    wheel->wheel->transform()->localEulerAngles.z = 48;
    EXPECT_EQ(wheel->txt_NumberOfSpinRemain->text(), "5");
    // The other ten sectors show decoys, to the cent as the rewards.
    for (int k = 0; k < wheel->parts; ++k) {
        // NextExpoNo lists the sectors that carry the rewards, one per spin; the rest are the
        // decoys.
        if (std::count(wheel->NextExpoNo.begin(), wheel->NextExpoNo.end(), k)) continue;
        const std::string shown = wheel->ScoreTxt[size_t(k)]->text();
        // The point and two digits make 3: "105.20" has 6 characters and its point at index 3.
        EXPECT_EQ(shown.size() - shown.find('.'), 3u) << shown;
        EXPECT_GE(std::stod(shown), 105.2 - 0.05);
        EXPECT_LE(std::stod(shown), 1415.6 + 0.05);
    }
    // The flown score drops trailing zeros, unlike the sector's label: 12.5 flies while the sector
    // reads 12.50.
    const char* flown[] = {"12.5", "7", "3", "20.25", "1"};
    for (int spin = 0; spin < 5; ++spin) {
        SCOPED_TRACE(spin);
        ASSERT_TRUE(Tap("SpinButton"));
        engine.RunFor(1);
        Tap("SpinButton");  // mid-turn: nothing
        // The count must be exactly one more than before, so a spin started by the tap in mid-turn
        // would show here or in the next round of the loop.
        ASSERT_TRUE(Run([&] { return Count("wheel stop") == size_t(spin + 1); }, 10));
        EXPECT_EQ(wheel->cntr, spin + 1);
        const int sector = wheel->NextExpoNo[size_t(spin)];
        // 24 degrees a sector: the turn ends at -3600 + 24 k.
        EXPECT_NEAR(wheel->WheelAngle(), -3600.0f + 24.0f * float(sector), 1e-3f);
        // The sector's own angle is the turn's opposite: for sector 2 the wheel ends at -3552,
        // which is 48 within one turn, and the negated sector angle has to come to 48 as well.
        EXPECT_NEAR(Normalized(wheel->WheelAngle()),
                    Normalized(-wheel->_sectorsAngles[size_t(sector)]), 1e-3f);
        // That sector's label is the one under the pointer, and it shows reward i.
        const float atPointer = Normalized(
            wheel->ScoreTxt[size_t(sector)]->transform()->localEulerAngles.z + wheel->WheelAngle());
        // Just under 360 is as close to the pointer as just over 0, so the shorter way round is
        // measured.
        EXPECT_LT(std::min(atPointer, 360 - atPointer), 0.5f);
        EXPECT_EQ(wheel->ScoreTxt[size_t(sector)]->text(), GlobalUtils::F2(rewards[size_t(spin)]));
        EXPECT_TRUE(Seen("wheel stop spin=" + std::to_string(spin + 1) +
                         " left=" + std::to_string(4 - spin) + " sector=" + std::to_string(sector) +
                         " reward=" + GlobalUtils::F2(rewards[size_t(spin)])));
        EXPECT_EQ(wheel->scoreAnim->text(), flown[spin]);
        engine.RunFor(2.6);
    }
    ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 5));
    EXPECT_EQ(Count("bonus reveal"), 5u);
    // Compared in whole cents, since adding up the revealed amounts can leave a rounding error.
    EXPECT_EQ(Cents(Kit()->revealedTotal()), Cents(sum));
    EXPECT_EQ(Cents(Classes::instance->closeBonusGameRes.totalWin), Cents(sum));
    EXPECT_EQ(wheel->txt_FinalScore->text(), GlobalUtils::F2(sum));
    EXPECT_TRUE(Seen("bonus finish amount=" + GlobalUtils::F2(sum) + " panel=congratulation"));
    Tap("SpinButton");
    engine.RunFor(1);
    EXPECT_EQ(Count("wheel stop"), 5u);
    EXPECT_EQ(CloseRequests(), 1u);
    ASSERT_TRUE(Run(
        [this] {
            return test_support::ShownAt(loader->bonusGameGo->Path() + "/CongoPanel/CollectButton");
        },
        5));
    ASSERT_TRUE(Tap("CongoPanel/CollectButton"));
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 5));
}

TEST_F(RajmoraGames, EveryRewardUpToOnePerSectorGetsItsSpinAndShowsOnItsSector) {
    struct Case {
        const char* name;
        int sessionCounter;
        int options;
        // Follows from the number of rewards, with the 15 sectors as its limit: 4 rewards give 4
        // spins even for a session count of 2, and 17 give 15.
        int spins;
    };
    const Case cases[] = {
        {"as many as the session count", 4, 4, 4},
        {"more rewards than the session count", 2, 4, 4},
        {"more rewards than sectors", 17, 17, 15},
        {"no reward", 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> rewards;
        for (int i = 0; i < c.options; ++i) rewards.push_back(1.5 + i);
        ASSERT_NE(Open(rajmora_wheel::kRajmoraWheelTemplate, c.sessionCounter, rewards, 5),
                  nullptr);
        auto* wheel = Game<rajmora_wheel::RajmoraWheelSpin>();
        ASSERT_EQ(wheel->NextExpoNo.size(), size_t(c.spins));
        // A set drops duplicates, so equal sizes mean that no sector was given twice. Two rewards
        // on one sector would leave only one of them on its label.
        EXPECT_EQ(std::set<int>(wheel->NextExpoNo.begin(), wheel->NextExpoNo.end()).size(),
                  size_t(c.spins));
        for (int i = 0; i < c.spins; ++i)
            EXPECT_EQ(wheel->ScoreTxt[size_t(wheel->NextExpoNo[size_t(i)])]->text(),
                      GlobalUtils::F2(rewards[size_t(i)]))
                << i;
        EXPECT_EQ(wheel->txt_NumberOfSpinRemain->text(), std::to_string(c.spins));
        if (c.spins == 0) {
            // Nothing to spin: the round closes at once and the panel shows the server's win.
            ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 5));
            EXPECT_EQ(wheel->txt_FinalScore->text(), GlobalUtils::F2(5));
        } else if (c.spins == 4) {
            ASSERT_TRUE(test_support::PlayRajmoraWheel(loader->bonusGameGo.get(), Runner()));
            EXPECT_EQ(Count("wheel stop"), 4u);
            // What the spins reveal is the sum of the rewards, 12 here, and not the total of 5
            // passed to Open.
            EXPECT_EQ(Cents(Kit()->revealedTotal()), Cents(1.5 + 2.5 + 3.5 + 4.5));
            ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 5));
        }
        // The round with 15 spins is opened but not played, so it must not have sent a close.
        EXPECT_EQ(CloseRequests(), c.spins == 0 || c.spins == 4 ? 1u : 0u);
        Leave();
        // The loader's way back is over before the next round opens.
        engine.RunFor(3.5);
    }
}

// ---- duel ----

TEST_F(RajmoraGames, EightChancesGiveFourSpinsASideTurnAboutAndOneClose) {
    ASSERT_NE(Open(rajmora_duel::kRajmoraDuelTemplate, 8, {9.5}), nullptr);
    auto* ui = Game<rajmora_duel::UIManager>();
    EXPECT_FALSE(ui->isDebug);
    EXPECT_TRUE(Seen("duel start spins=4"));
    EXPECT_EQ(ui->vortagBtn->gameObject()->activeSelf(), false);
    // Gives the name of the game-over panel that came up, or an empty string when the play failed.
    const std::string panel = test_support::PlayRajmoraDuel(loader->bonusGameGo.get(), Runner());
    ASSERT_FALSE(panel.empty());
    auto award = [this](const std::string& panelName) {
        return loader->bonusGameGo->Find(panelName + "/Award")
            ->GetComponent<engine::Text>()
            ->text();
    };
    // The server's total for the bonus, whatever the scores.
    EXPECT_EQ(award(panel), "9.5");
    EXPECT_EQ(Count("duel spin"), 8u);
    int at = -1;
    for (int spin = 0; spin < 8; ++spin) {
        const std::string who = spin % 2 == 0 ? "Rajmora" : "Vortag";
        // The text is a pattern, so .* stands for any score. Searching on from the previous hit
        // checks the order too. Each side has its own count: spins 0 and 1 both leave 3, and spins
        // 6 and 7 leave 0.
        at = Index("duel spin character=" + who + " score=.* left=" + std::to_string(3 - spin / 2),
                   at);
        EXPECT_GE(at, 0) << spin;
    }
    EXPECT_EQ(ui->rajmoraSpinLeftTxt->text(), "0 OF 8 SPINS REMAINING");
    // Each score is what its sticky symbols say: 1 an own symbol, 0.5 a bonus symbol.
    auto* slot = Game<rajmora_duel::SlotController>();
    // Goes through pointers to the two lists, so that the comparison after the inner loop can tell
    // by address whose score to expect.
    for (const auto* reels : {&slot->reelRajmoraScripts, &slot->reelVortagScripts}) {
        float score = 0;
        for (const auto& reel : *reels)
            for (int k = 0; k < reel->stickySymbol->childCount(); ++k) {
                GameObject* sticky = reel->stickySymbol->GetChild(k);
                // Symbols that are not active earn nothing. Two own symbols and one bonus showing
                // would give 2.5.
                if (!sticky->activeSelf()) continue;
                score += sticky->GetComponent<engine::Image>()->sprite == "duel_bonus" ? 0.5f : 1;
            }
        // Exact equality is fine for these floats, because sums of 1 and 0.5 carry no rounding
        // error.
        EXPECT_EQ(score, reels == &slot->reelRajmoraScripts ? ui->rajmoraScore : ui->vortagScore);
    }
    EXPECT_EQ(CloseRequests(), 1u);
    std::string lower = panel;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    // The log has the panel's name in lower case, and the $ ties the match to the end of the line.
    EXPECT_TRUE(Seen("bonus finish amount=9.50 panel=" + lower + "$"));
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 5));
}

TEST_F(RajmoraGames, TheHigherScorePicksTheGameOverPanel) {
    // The limits belong to the lower panel: 2 still gives panel 2 and 2.5 gives 3, 5 gives 5 and
    // 5.5 gives 8. Panel 8 also takes 12.
    const std::pair<float, int> cases[] = {{0, 2}, {2, 2},    {2.5f, 3}, {3, 3},
                                           {5, 5}, {5.5f, 8}, {12, 8}};
    for (const auto& [score, panel] : cases)
        EXPECT_EQ(rajmora_duel::UIManager::GameOverPanelOf(score), panel) << score;
}

TEST_F(RajmoraGames, TheSessionCountGivesHalfItsChancesToEachSide) {
    // Half is rounded down and then held to 8: 15 gives 7, 1 gives 0, and 40 would give 20 but
    // stops at 8.
    const std::pair<int, int> cases[] = {{16, 8}, {15, 7}, {1, 0}, {0, 0}, {40, 8}};
    for (const auto& [chances, spins] : cases) {
        SCOPED_TRACE(chances);
        ASSERT_NE(Open(rajmora_duel::kRajmoraDuelTemplate, chances, {4}), nullptr);
        auto* ui = Game<rajmora_duel::UIManager>();
        EXPECT_EQ(ui->rajmoraSpinLeft, spins);
        EXPECT_EQ(ui->vortagSpinLeft, spins);
        EXPECT_TRUE(Seen("duel start spins=" + std::to_string(spins)));
        if (spins == 0) {
            // Rajmora still spins once; the game is over at the turn change.
            const std::string panel =
                test_support::PlayRajmoraDuel(loader->bonusGameGo.get(), Runner());
            EXPECT_FALSE(panel.empty());
            EXPECT_EQ(Count("duel spin"), 1u);
            EXPECT_EQ(CloseRequests(), 1u);
            ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 5));
            engine.RunFor(0.5);
            Forget();
        } else {
            // A round with spins left is abandoned here, while the one above has already gone back
            // by itself and is just forgotten.
            Leave();
        }
        engine.RunFor(3.5);
    }
}

TEST_F(RajmoraGames, VortagsLastSpinBreaksATieAndNeverMakesOneByAPlainWin) {
    ASSERT_NE(Open(rajmora_duel::kRajmoraDuelTemplate, 2, {4}), nullptr);
    // Lets the duel get going before its scores and rows are overwritten below.
    engine.RunFor(1);
    auto* ui = Game<rajmora_duel::UIManager>();
    auto* slot = Game<rajmora_duel::SlotController>();
    rajmora_duel::ReelScript* vortag = slot->reelVortagScripts[0].get();
    rajmora_duel::ReelScript* rajmora = slot->reelRajmoraScripts[0].get();
    struct Case {
        const char* name;
        rajmora_duel::ReelScript* reel;
        float rajmoraScore, vortagScore;
        std::vector<int> free;
        // The scores the reel's own side may end on after one draw, starting from the values
        // given.
        std::set<float> allowed;
    };
    // From a tie at 2, a bonus makes 2.5, and a second win brings 3 or 3.5. At 3 to 2 a plain win
    // would make 3 and tie, so Vortag may stay at 2 or reach 2.5. Rajmora's reel at the same tie
    // may also win nothing.
    const Case cases[] = {
        {"tied: his reel lands a bonus first", vortag, 2, 2, {1, 2, 3, 4}, {2.5f, 3, 3.5f}},
        {"one win behind: a bonus, never a tie", vortag, 3, 2, {1, 2, 3, 4}, {2, 2.5f}},
        {"tied, no free row: nothing", vortag, 2, 2, {}, {2}},
        {"Rajmora's reels keep no such rule", rajmora, 2, 2, {1, 2, 3, 4}, {2, 2.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<float> seen;
        for (unsigned seed = 1; seed <= 80; ++seed) {
            engine::Random::Seed(seed);
            // The draw changes the scores, the free rows and the list of wins, so all of them are
            // put back for every seed. Otherwise one draw would feed the next.
            ui->rajmoraScore = c.rajmoraScore;
            ui->vortagScore = c.vortagScore;
            // The rule under test belongs to Vortag's last spin, so he is given exactly one.
            ui->vortagSpinLeft = 1;
            c.reel->availableIdPos = c.free;
            slot->winTransform.clear();
            c.reel->ChooseWinOrLose();
            const float mine = c.reel == vortag ? ui->vortagScore : ui->rajmoraScore;
            EXPECT_TRUE(c.allowed.count(mine)) << mine << " seed " << seed;
            seen.insert(mine);
        }
        // Over the seeds each allowed outcome (all but the rare double) turns up.
        EXPECT_GE(seen.size(), std::min<size_t>(c.allowed.size(), 2));
    }
}

TEST_F(RajmoraGames, AWinRowIsDrawnBelowTheLastFreeEntrySoOneLeftIsTaken) {
    ASSERT_NE(Open(rajmora_duel::kRajmoraDuelTemplate, 2, {4}), nullptr);
    engine.RunFor(1);  // the welcome has gone and the reels have started
    auto* ui = Game<rajmora_duel::UIManager>();
    auto* slot = Game<rajmora_duel::SlotController>();
    rajmora_duel::ReelScript* reel = slot->reelRajmoraScripts[1].get();
    // The row taken is used below as an index into this list, so it has to be filled before the
    // draws begin.
    ASSERT_EQ(reel->mySymbolId.size(), 6u);
    struct Case {
        std::vector<int> free;
        int taken;
    };
    // With 3 alone, row 3 is taken; of 2 and 4 only 2 can be. Of 4, 1 and 3 either 4 or 1 may
    // come, so -1 stands for no fixed row.
    const Case cases[] = {{{3}, 3}, {{2, 4}, 2}, {{4, 1, 3}, -1}};
    for (const Case& c : cases) {
        int wins = 0;
        for (unsigned seed = 1; seed <= 200 && wins < 5; ++seed) {
            engine::Random::Seed(seed);
            ui->rajmoraScore = ui->vortagScore = 0;
            reel->availableIdPos = c.free;
            slot->winTransform.clear();
            reel->ChooseWinOrLose();
            // A win removes its row from the free ones. An unchanged count means that this seed
            // lost, and the next one is tried.
            if (reel->availableIdPos.size() == c.free.size()) continue;
            ++wins;
            ASSERT_EQ(slot->winTransform.size(), 1u);
            // The row's number follows the first four characters of the object's name.
            const int taken = std::stoi(slot->winTransform[0]->name.substr(4));
            if (c.taken > 0) EXPECT_EQ(taken, c.taken);
            // Never the last entry while others are free.
            if (c.free.size() > 1) EXPECT_NE(taken, c.free.back());
            const int symbol = reel->mySymbolId[size_t(taken)];
            EXPECT_TRUE(symbol == 0 || symbol == reel->bonusId) << symbol;
        }
        // Makes sure that the checks above really ran: five wins have to turn up within the 200
        // seeds.
        EXPECT_EQ(wins, 5);
    }
}

TEST_F(RajmoraGames, DebugComesOnlyFromItsSettingAndThenClosesNothing) {
    engine::Settings::Global().Override("rajmoraDuelDebug", "true");
    ASSERT_NE(Open(rajmora_duel::kRajmoraDuelTemplate, 6, {4}), nullptr);
    // Put back right after the opening. The open round keeps its debug flag, and the one opened
    // later in this test must not get it.
    engine::Settings::Global().Override("rajmoraDuelDebug", "false");
    auto* ui = Game<rajmora_duel::UIManager>();
    EXPECT_TRUE(ui->isDebug);
    // In debug the session count is not used: 6 chances would give 3 spins a side, as the second
    // opening shows.
    EXPECT_TRUE(Seen("duel start spins=8"));
    // One spin a side is enough to reach the game-over panel, so the other seven are skipped.
    ui->rajmoraSpinLeft = ui->vortagSpinLeft = 1;
    const std::string panel = test_support::PlayRajmoraDuel(loader->bonusGameGo.get(), Runner());
    ASSERT_FALSE(panel.empty());
    // The award shows this word in place of a server amount, as no close is sent in debug.
    EXPECT_EQ(loader->bonusGameGo->Find(panel + "/Award")->GetComponent<engine::Text>()->text(),
              "isDebug");
    EXPECT_EQ(CloseRequests(), 0u);
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 5));
    engine.RunFor(0.5);
    Forget();

    ASSERT_NE(Open(rajmora_duel::kRajmoraDuelTemplate, 6, {4}), nullptr);
    EXPECT_FALSE(Game<rajmora_duel::UIManager>()->isDebug);
    EXPECT_TRUE(Seen("duel start spins=3"));
}

TEST_F(RajmoraGames, TheRestartButtonNeverReloadsTheSlotScene) {
    ASSERT_NE(Open(rajmora_duel::kRajmoraDuelTemplate, 6, {4}), nullptr);
    GameObject* bonus = loader->bonusGameGo.get();
    engine::Scene* before = engine::SceneManager::GetActiveScene();
    // Made active by the test so that the tap has a button to hit.
    bonus->Find("RestartButton")->SetActive(true);
    ASSERT_TRUE(Tap("RestartButton"));
    engine.RunFor(2);
    // The same scene and the same bonus object 2 s after the tap show that nothing was loaded
    // anew.
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), before);
    EXPECT_EQ(loader->bonusGameGo.get(), bonus);
}

}  // namespace
