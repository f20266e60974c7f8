// The rules of the first collection's first five bonus games, each opened by the loader
// from data put into the response store: where the wheel stops, which buckets grey, the
// card draws and their end, the hens' eggs and the rooster, the shells' multiplier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/games_a/brimvale/BrimvaleScene.h"
#include "client/bonus/games_a/brimvale/BrimvaleWheelSpin.h"
#include "client/bonus/games_a/deepmaw/DeepmawScene.h"
#include "client/bonus/games_a/deepmaw/DeepmawShellBonus.h"
#include "client/bonus/games_a/meadowick/MeadowickHenBonus.h"
#include "client/bonus/games_a/meadowick/MeadowickScene.h"
#include "client/bonus/games_a/ringmora/RingmoraScene.h"
#include "client/bonus/games_a/ringmora/Ringmora_BonusGameManager.h"
#include "client/bonus/games_a/saltrove/SaltroveBonusManager.h"
#include "client/bonus/games_a/saltrove/SaltroveScene.h"
#include "client/bonus/games_c/rajmora_wheel/RajmoraWheelScene.h"
#include "client/bonus/games_c/rajmora_wheel/RajmoraWheelSpin.h"
#include "client/core/GlobalUtils.h"
#include "engine/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusLoaderKit.h"

using namespace client;
using engine::GameObject;
using test_support::Cents;

namespace {

// Checks the rules inside each bonus game without a slot around it. Open puts chances, options
// and, where given, the credited win into place and has the loader build the game; Game and Kit
// then give access to its parts, Tap presses a button by its path and Run lets time pass until a
// condition holds or a limit is reached. Expectations compare the game's fields, its texts and its
// transcript lines. Tests that play several rounds leave each one before opening the next, and
// those that depend on the draw seed the engine's generator before Open.
class FirstGamesRules : public test_support::BonusOnLoader {
  protected:
    void SetUp() override {
        BonusOnLoader::SetUp();
        brimvale::RegisterBrimvaleBonus();
        saltrove::RegisterSaltroveBonus();
        ringmora::RegisterRingmoraBonus();
        meadowick::RegisterMeadowickBonus();
        deepmaw::RegisterDeepmawBonus();
    }
    std::string TextOf(const std::string& path) {
        GameObject* go = loader->bonusGameGo ? loader->bonusGameGo->Find(path) : nullptr;
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }
};

// ---- wheel ----

float Normalized(float degrees) {
    // fmod keeps the sign of its input, so a negative angle needs a full turn added: -450 gives
    // -90 and then 270, while 725 gives 5.
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}

TEST_F(FirstGamesRules, EveryWheelStopLandsOnTheSectorShowingThatSpinsReward) {
    // Each round opens a new wheel with its own random layout and starting angle, so the stop
    // cannot be right by way of one lucky position.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(Open(brimvale::kBrimvaleTemplate, 3, {12.5, 4.2, 7.75}), nullptr);
        auto* wheel = Game<brimvale::BrimvaleWheelSpin>();
        // Whatever angle the wheel had before.
        wheel->wheel->transform()->localEulerAngles.z = engine::Random::Range(-720.0f, 720.0f);
        const std::vector<float> rewards{12.5f, 4.2f, 7.75f};
        std::set<std::string> decoys;
        for (int k = 0; k < wheel->parts; ++k) {
            const std::string shown = wheel->ScoreTxt[size_t(k)]->text();
            // NextExpoNo holds the sectors where the spins will stop. They show the real rewards
            // and are skipped here, which leaves the sectors that only fill the wheel.
            if (std::find(wheel->NextExpoNo.begin(), wheel->NextExpoNo.end(), k) !=
                wheel->NextExpoNo.end())
                continue;
            const double value = std::stod(shown);
            // The fillers lie between 105.2 and 1415.6; the 0.05 allows for the rounding of the
            // printed text.
            EXPECT_GE(value, 105.2 - 0.05);
            EXPECT_LE(value, 1415.6 + 0.05);
            decoys.insert(shown);
        }
        // A set drops repeats, so this size is reached only if no two filler sectors show the same
        // text. The 3 stands for the reward sectors.
        EXPECT_EQ(decoys.size(), size_t(wheel->parts - 3));
        for (int spin = 0; spin < 3; ++spin) {
            ASSERT_TRUE(Tap("SpinButton"));
            engine.RunFor(1);
            // A press mid-spin changes nothing.
            Tap("SpinButton");
            // The counter already includes the running spin and must not rise with the second
            // press, or a reward would be skipped.
            EXPECT_EQ(wheel->cntr, spin + 1);
            ASSERT_TRUE(Run([&] { return Count("wheel stop") == size_t(spin + 1); }, 10));
            const int sector = wheel->NextExpoNo[size_t(spin)];
            EXPECT_EQ(wheel->ScoreTxt[size_t(sector)]->text(),
                      GlobalUtils::F2(rewards[size_t(spin)]));
            // Sector k sits k steps clockwise: the wheel turned it under the pointer.
            const float labelAngle =
                wheel->ScoreTxt[size_t(sector)]->transform()->localEulerAngles.z;
            // Adding the label's own angle to the wheel's gives where the label points now. Zero
            // is under the pointer, and since 359.8 is just as close as 0.2, the check below takes
            // the shorter way round.
            const float atPointer = Normalized(labelAngle + wheel->WheelAngle());
            EXPECT_LT(std::min(atPointer, 360 - atPointer), 0.5f) << spin;
            engine.RunFor(2.6);
        }
        EXPECT_EQ(Cents(Kit()->revealedTotal()), Cents(12.5 + 4.2 + 7.75));
        ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 5));
        // After the last spin the button takes nothing.
        Tap("SpinButton");
        engine.RunFor(1);
        // The late press must neither start a fourth spin nor send a second close request, which
        // is why both are counted after a second has passed.
        EXPECT_EQ(Count("wheel stop"), 3u);
        EXPECT_EQ(CloseRequests(), 1u);
        ASSERT_TRUE(Tap("CongoPanel/CollectButton"));
        ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 5));
        // The loader lets go of the bonus some time after the return is logged, and the next Open
        // should not meet the old one.
        ASSERT_TRUE(Run([this] { return loader->bonusGameGo.get() == nullptr; }, 5));
        engine.RunFor(0.5);
        // The transcript counts have to start from zero again, because the next round compares the
        // number of stops with its own spin number.
        Forget();
    }
}

TEST_F(FirstGamesRules, BothWheelsShowEachRewardTheRunningTotalAndTheBannerToTheCent) {
    // SetUp registers only the five games of this collection, so the second wheel is added here,
    // before it is opened.
    rajmora_wheel::RegisterRajmoraWheelBonus();
    struct Case {
        const char* name;
        std::string templateName;
        std::vector<double> rewards;
        double credited;
        std::vector<std::string> sectors;
        std::string total;
    };
    // Two-digit texts are spelled out, so that 10.4 has to appear as 10.40. The credited amount
    // equals the sum of the rewards, 10.40 + 8.25 = 18.65 and 3.46 + 18.01 = 21.47, and the
    // running total has to reach the same cents by adding spin by spin.
    const Case cases[] = {
        {"Brimvale", brimvale::kBrimvaleTemplate, {10.4, 8.25}, 18.65, {"10.40", "8.25"}, "18.65"},
        {"Rajmora",
         rajmora_wheel::kRajmoraWheelTemplate,
         {3.46, 18.01},
         21.47,
         {"3.46", "18.01"},
         "21.47"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(c.templateName, int(c.rewards.size()), c.rewards, c.credited), nullptr);
        // Both wheels are reached through the type they share, so the same steps serve either
        // template.
        FortuneWheelSpin* wheel = Game<FortuneWheelSpin>();
        ASSERT_NE(wheel, nullptr);
        for (size_t spin = 0; spin < c.rewards.size(); ++spin) {
            ASSERT_TRUE(Tap("SpinButton"));
            ASSERT_TRUE(Run([&] { return Count("wheel stop") == spin + 1; }, 10));
            EXPECT_EQ(wheel->ScoreTxt[size_t(wheel->NextExpoNo[spin])]->text(), c.sectors[spin]);
            engine.RunFor(2.6);
        }
        ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 5));
        // The running total, the final panel and the transcript must agree with each other; a
        // rounding slip in one of them would show the player two different wins.
        EXPECT_EQ(wheel->scoreDisp->text(), c.total);
        EXPECT_EQ(wheel->txt_FinalScore->text(), c.total);
        EXPECT_TRUE(Seen("bonus finish amount=" + c.total));
        Leave();
    }
}

TEST_F(FirstGamesRules, TheWheelSpinsTheLeastOfChancesOptionsAndSectors) {
    struct Case {
        int chances;
        std::vector<double> options;
        int spins;
    };
    const std::vector<double> many(20, 1.0);
    // Each limit is the smallest once: two options against five chances, two chances against three
    // options, and the wheel's 15 sectors against 30 chances and 20 options.
    for (const Case& c : {Case{5, {3, 2}, 2}, Case{2, {3, 2, 1}, 2}, Case{30, many, 15}}) {
        ASSERT_NE(Open(brimvale::kBrimvaleTemplate, c.chances, c.options), nullptr);
        auto* wheel = Game<brimvale::BrimvaleWheelSpin>();
        EXPECT_EQ(wheel->sessionCounter, c.spins);
        // One stop sector is chosen per spin, so this list must have the same length as the number
        // of spins and the label shown to the player.
        EXPECT_EQ(wheel->NextExpoNo.size(), size_t(c.spins));
        EXPECT_EQ(wheel->txt_NumberOfSpinRemain->text(), std::to_string(c.spins));
        Leave();
    }
}

// ---- buckets ----

TEST_F(FirstGamesRules, TheGreyedBucketsAreExactlyTheUntapped) {
    ASSERT_NE(Open(saltrove::kSaltroveTemplate, 3, {10}), nullptr);
    auto* game = Game<saltrove::SaltroveBonusManager>();
    std::set<int> kinds;
    for (int n : {2, 5, 7}) {
        ASSERT_TRUE(Tap("Buckets/Bucket_" + std::to_string(n)));
        // Taps during a toss are refused.
        EXPECT_FALSE(game->IsClicked(loader->bonusGameGo->Find("Buckets/Bucket_1")) &&
                     Tap("Buckets/Bucket_1"));
        // The next bucket is tapped after the toss has ended, since a tap before that would be
        // refused and fail the assertion above.
        ASSERT_TRUE(Run([&] { return !game->isAnimRunning; }, 10));
    }
    for (int kind : game->itemList) kinds.insert(kind);
    // The three chances draw three different kinds of item, so a repeated kind would make the set
    // smaller.
    EXPECT_EQ(kinds.size(), 3u);
    for (int n = 1; n <= 8; ++n) {
        GameObject* bucket = loader->bonusGameGo->Find("Buckets/Bucket_" + std::to_string(n));
        // The two states exclude each other and together cover all eight buckets: the three tapped
        // ones are clicked and not greyed, the five others are greyed and not clicked.
        const bool tapped = n == 2 || n == 5 || n == 7;
        EXPECT_EQ(game->IsClicked(bucket), tapped) << n;
        EXPECT_EQ(game->IsGreyed(bucket), !tapped) << n;
    }
    // The single option of 10.00 is split over the three buckets, and the parts have to add up to
    // exactly 1000 cents with no rounding left over.
    EXPECT_EQ(Cents(Kit()->revealedTotal()), 1000);
    ASSERT_TRUE(Run([this] { return Seen("bonus finish amount=10.00"); }, 10));
    EXPECT_EQ(TextOf("Tokens"), "10.00");
    EXPECT_EQ(CloseRequests(), 1u);
}

// ---- cards ----

TEST_F(FirstGamesRules, CardsNeverRepeatAreTwoRanksApartAndEndByTheRules) {
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding before Open makes the whole deal repeatable, first card included, so a failing
        // seed named in the trace can be played again.
        engine::Random::Seed(uint64_t(seed));
        // The total is 25 and the credited win 30, two different numbers on purpose: the pop-up
        // check at the end can then tell which of them is shown.
        ASSERT_NE(Open(ringmora::kRingmoraTemplate, 1, {25}, 30), nullptr);
        auto* game = Game<ringmora::Ringmora_BonusGameManager>();
        // Guesses before the start press are refused.
        Tap("HigherButton");
        engine.RunFor(1);
        EXPECT_FALSE(Seen("card draw"));
        ASSERT_TRUE(Tap("StartButton"));
        std::set<std::string> seen;
        // Far below any rank, so the first card passes the distance check: even rank 0 is 100
        // away.
        int previous = -100;
        for (int guess = 0; guess < 20 && game->gameStarted; ++guess) {
            if (!Run([&] { return game->tapAvailable || !game->gameStarted; }, 20)) break;
            if (!game->gameStarted) break;
            const std::string card = game->currentOpenCard;
            // insert reports false in second when the card was already in the set, which is how a
            // repeat within the round is caught.
            EXPECT_TRUE(seen.insert(card).second) << card;
            const int rank = ringmora::Ringmora_BonusGameManager::RankOf(card);
            EXPECT_GE(std::abs(rank - previous), 2) << card;
            previous = rank;
            auto* higher = game->higherButton.get();
            auto* lower = game->lowerButton.get();
            // A guess that no card could fulfil is not offered: nothing is higher than rank 12 or
            // lower than rank 0.
            EXPECT_EQ(higher->interactable, rank != 12);
            EXPECT_EQ(lower->interactable, rank != 0);
            // Alternates with the turn and starts differently from seed to seed, so both
            // directions are played. With seed 1 the first guess is lower and the second higher,
            // unless the card is at an end of the range.
            const bool upward = rank == 0 || (rank != 12 && (seed + guess) % 2 == 0);
            ASSERT_TRUE(Tap(upward ? "HigherButton" : "LowerButton"));
            // A second press while the card is revealed is refused.
            Tap(upward ? "LowerButton" : "HigherButton");
            engine.RunFor(0.1);
        }
        ASSERT_TRUE(Run([&] { return Kit()->finishing(); }, 20));
        engine.RunFor(5);
        // A round ends with ten right guesses or with no lives left. Either is accepted, as the
        // seed decides which comes first.
        EXPECT_TRUE(game->currentChancesVal == 10 || game->totalLivesVal == 0)
            << game->currentChancesVal << " " << game->totalLivesVal;
        // Each accepted guess draws one card and either adds to the right ones or costs one of
        // three lives. Ten right with two lives left makes 10 + 1 = 11 draws, so a second press
        // that got through would break the sum.
        EXPECT_EQ(Count("card draw .*guess=(higher|lower)"),
                  size_t(game->currentChancesVal + (3 - game->totalLivesVal)));
        // The pop-up shows the server's total, not the close's win.
        ASSERT_TRUE(Run([this] { return Seen("bonus finish amount=25.00"); }, 10));
        EXPECT_EQ(CloseRequests(), 1u);
        Leave();
    }
}

TEST_F(FirstGamesRules, TheVerdictLineReadsTheNewCardTheGuessThePreviousCardAndEquals) {
    struct Case {
        const char* guess;
        const char* words;
    };
    for (const Case& c :
         {Case{"HigherButton", "Higher\nThan"}, Case{"LowerButton", "Lower\nThan"}}) {
        SCOPED_TRACE(c.guess);
        ASSERT_NE(Open(ringmora::kRingmoraTemplate, 1, {25}), nullptr);
        auto* game = Game<ringmora::Ringmora_BonusGameManager>();
        ASSERT_TRUE(Tap("StartButton"));
        ASSERT_TRUE(Run([&] { return game->tapAvailable; }, 10));
        // The shown card may rule the guess out: the first open card is drawn again.
        for (int draw = 0; draw < 50; ++draw) {
            // Higher cannot be tapped on rank 12, nor lower on rank 0. In that case the round is
            // left and opened anew until the first card allows the guess; fifty tries make a miss
            // very unlikely.
            const int rank = ringmora::Ringmora_BonusGameManager::RankOf(game->currentOpenCard);
            if (std::string(c.guess) == "HigherButton" ? rank != 12 : rank != 0) break;
            Leave();
            ASSERT_NE(Open(ringmora::kRingmoraTemplate, 1, {25}), nullptr);
            game = Game<ringmora::Ringmora_BonusGameManager>();
            ASSERT_TRUE(Tap("StartButton"));
            ASSERT_TRUE(Run([&] { return game->tapAvailable; }, 10));
        }
        // Must be read before the tap, because currentOpenCard holds the new card once it has been
        // drawn.
        const std::string previous = game->currentOpenCard;
        ASSERT_TRUE(Tap(c.guess));
        const std::string line = loader->bonusGameGo->Path() + "/Verdict";
        ASSERT_TRUE(Run([&] { return test_support::Shown(line); }, 10));
        engine.RunFor(0.25);
        const std::string current = game->currentOpenCard;
        GameObject* verdict = loader->bonusGameGo->Find("Verdict");
        EXPECT_EQ(verdict->Find("VC1")->GetComponent<engine::Image>()->sprite,
                  "ringmora_small_" + current);
        EXPECT_EQ(TextOf("Verdict/Words"), c.words);
        EXPECT_EQ(verdict->Find("VC2")->GetComponent<engine::Image>()->sprite,
                  "ringmora_small_" + previous);
        EXPECT_EQ(TextOf("Verdict/Equal"), "=");
        for (const char* part : {"VC1", "Words", "VC2", "Equal"})
            EXPECT_TRUE(test_support::Shown(line + "/" + part)) << part;
        const int was = ringmora::Ringmora_BonusGameManager::RankOf(previous);
        const int now = ringmora::Ringmora_BonusGameManager::RankOf(current);
        // Equal ranks need no case of their own, since neighbouring cards are at least two ranks
        // apart. Exactly one of the two marks is then visible.
        const bool right = std::string(c.guess) == "HigherButton" ? was < now : now < was;
        EXPECT_EQ(test_support::Shown(loader->bonusGameGo->Path() + "/Correct"), right);
        EXPECT_EQ(test_support::Shown(loader->bonusGameGo->Path() + "/InCorrect"), !right);
        engine.RunFor(2);
        // The line is hidden again 2 s later, so that the next guess starts without the old
        // verdict.
        EXPECT_FALSE(test_support::Shown(line));
        Leave();
    }
}

TEST_F(FirstGamesRules, TheCardCountDownEndsTheRound) {
    ASSERT_NE(Open(ringmora::kRingmoraTemplate, 1, {25}), nullptr);
    auto* game = Game<ringmora::Ringmora_BonusGameManager>();
    ASSERT_TRUE(Tap("StartButton"));
    EXPECT_NEAR(game->timerObj->timeRemaining, 300, 0.5);
    engine.RunFor(10);
    // Ten seconds in, the round must still be open; otherwise the wait below would also pass for a
    // game that ends far too early.
    EXPECT_FALSE(Kit()->finishing());
    // No guess at all: the 300 s run out.
    ASSERT_TRUE(Run([&] { return Kit()->finishing(); }, 300));
    // No right guess and all three lives left: neither of the other two ways to end a round
    // applies, so the clock alone ended it.
    EXPECT_EQ(game->currentChancesVal, 0);
    EXPECT_EQ(game->totalLivesVal, 3);
    ASSERT_TRUE(Run([this] { return Seen("bonus finish amount=25.00"); }, 10));
}

TEST_F(FirstGamesRules, ASkewedQuadLeansItsCornersByTheSkew) {
    // The corners run from bottom left over top left and top right to bottom right. The first skew
    // moves the top by +5 and the bottom by -5 in x, the second moves the right side by +2 and the
    // left by -2 in y, so top left (0, 50) becomes (5, 48).
    const auto quad = ringmora::SkewedImage::SkewedQuad({0, 0, 100, 50}, 5, 2);
    EXPECT_EQ(quad[0].position, (engine::Vec2{-5, -2}));
    EXPECT_EQ(quad[1].position, (engine::Vec2{5, 48}));
    EXPECT_EQ(quad[2].position, (engine::Vec2{105, 52}));
    EXPECT_EQ(quad[3].position, (engine::Vec2{95, 2}));
    // The texture coordinates stay those of an upright quad, so the picture leans together with
    // its corners.
    EXPECT_EQ(quad[1].uv, (engine::Vec2{0, 1}));
    EXPECT_EQ(quad[3].uv, (engine::Vec2{1, 0}));
}

// ---- hens ----

TEST_F(FirstGamesRules, HensNeverLayOnlyRottenEggsAndTheRoosterLaughsAtRottenOnes) {
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(uint64_t(seed));
        ASSERT_NE(Open(meadowick::kMeadowickTemplate, 3, {9}), nullptr);
        auto* game = Game<meadowick::GameManager>();
        // Kind 0 is the rotten egg. At least one other kind must be in the draw, or there would be
        // no egg to show the total.
        EXPECT_TRUE(std::any_of(game->itemList.begin(), game->itemList.end(),
                                [](int kind) { return kind != 0; }));
        // The draw is opened from its end: with three chances, tap 1 takes position 2, tap 2
        // position 1 and tap 3 position 0.
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(Tap("Hens/Hen_" + std::to_string(n)));
            // The tapped hen takes no second tap.
            Tap("Hens/Hen_" + std::to_string(n));
            // Tap n opens draw position chances - n.
            const int kind = game->itemList[size_t(3 - n)];
            // Waiting for exactly n eggs also covers the repeated tap, which must not lay one of
            // its own.
            ASSERT_TRUE(Run([&] { return Count("egg laid") == size_t(n); }, 3));
            // The rooster's Happy clip belongs to the rotten egg and to no other, so the
            // comparison is checked in both directions.
            EXPECT_EQ(game->roosterClip == "Happy", kind == 0) << n;
            engine.RunFor(2.1);
        }
        EXPECT_EQ(Cents(Kit()->revealedTotal()), 900);
        ASSERT_TRUE(Run([this] { return Seen("bonus finish amount=9.00"); }, 10));
        EXPECT_EQ(TextOf("Score"), "Tokens: 9.00");
        EXPECT_EQ(CloseRequests(), 1u);
        Leave();
    }
}

TEST_F(FirstGamesRules, TheHenCloseGoesOutBeforeTheLastEgg) {
    ASSERT_NE(Open(meadowick::kMeadowickTemplate, 2, {6}), nullptr);
    ASSERT_TRUE(Tap("Hens/Hen_1"));
    ASSERT_TRUE(Tap("Hens/Hen_4"));
    // Two frames are far too short for the eggs. The round already counts as finishing after the
    // last tap, so the close does not wait for the animation.
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(Kit()->finishing());
    EXPECT_LT(Count("egg laid"), 2u);
}

// ---- shells ----

TEST_F(FirstGamesRules, TheFirstShellHoldsAnAmountAndScoreTimesMultiplierIsTheTotal) {
    struct Case {
        int chances;
        double total;
    };
    // Six seeds vary the multiplier and the split, and the totals include uneven ones such as
    // 37.31, which leave a remainder when divided.
    for (int seed = 1; seed <= 6; ++seed)
        for (const Case& c : {Case{4, 37.31}, Case{2, 8.0}, Case{5, 123.45}}) {
            SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(c.chances));
            engine::Random::Seed(uint64_t(seed));
            ASSERT_NE(Open(deepmaw::kDeepmawTemplate, c.chances, {c.total}), nullptr);
            auto* game = Game<deepmaw::GameManager>();
            // The tap may reach the object under the help screen, but nothing may be revealed by
            // it.
            EXPECT_FALSE(Tap("Shells/Shell_1") && Kit()->revealed() > 0);
            ASSERT_TRUE(Tap("HelpScreen/CloseButton"));
            for (int n = 1; n <= c.chances; ++n) {
                ASSERT_TRUE(Tap("Shells/Shell_" + std::to_string(n)));
                // If the multiplier came first, there would be no amount yet for it to act on, so
                // the first shell must not show one.
                if (n == 1) EXPECT_EQ(Count("shell open .*value=[0-9]X"), 0u);
                // The singular is used for one and for none: with four chances the label reads
                // CHANCES after taps 1 and 2 and CHANCE after taps 3 and 4.
                EXPECT_EQ(TextOf("ChanceLabel"), c.chances - n > 1 ? "CHANCES" : "CHANCE");
                engine.RunFor(0.6);
            }
            // Exactly one shell of the round holds the multiplier, and it is 2, 3 or 4; the others
            // hold amounts.
            EXPECT_EQ(Count("shell open .*value=[234]X"), 1u);
            EXPECT_EQ(TextOf("MultiplierBox"), std::to_string(game->multiplier) + "X");
            // For 37.31 and a multiplier of 3 the box shows 12.44, and 12.44 x 3 = 37.32 is one
            // cent off. The division below is in whole numbers, so 3 / 2 allows exactly that one
            // cent.
            const double score = std::stod(TextOf("ScoreBox"));
            // The score is total / x to the cent: the product within x / 2 cents.
            EXPECT_LE(std::abs(Cents(score) * game->multiplier - Cents(c.total)),
                      game->multiplier / 2)
                << score << " x" << game->multiplier;
            ASSERT_TRUE(
                Run([&] { return Seen("bonus finish amount=" + GlobalUtils::F2(c.total)); }, 10));
            EXPECT_EQ(CloseRequests(), 1u);
            Leave();
        }
}

// An amount of exactly 2.00, 3.00 or 4.00 is still an amount: 8.00 over two shells with a
// multiplier of 4 shows +2.00 and 4X.
TEST_F(FirstGamesRules, AnAmountEqualToAMultiplierStillCountsAsAnAmount) {
    // The seed decides the multiplier, so seeds are tried until 4 comes up. Rounds with 2 or 3 are
    // checked in full as well, with amounts of 4.00 and 2.67.
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(uint64_t(seed));
        ASSERT_NE(Open(deepmaw::kDeepmawTemplate, 2, {8.0}), nullptr);
        auto* game = Game<deepmaw::GameManager>();
        const int x = game->multiplier;
        ASSERT_TRUE(Tap("HelpScreen/CloseButton"));
        ASSERT_TRUE(Tap("Shells/Shell_3"));
        ASSERT_TRUE(Tap("Shells/Shell_6"));
        engine.RunFor(0.6);
        // The plus is escaped because the text is matched as a pattern. With two shells the first
        // holds the whole amount, 8.00 / x, and the second the multiplier.
        EXPECT_TRUE(Seen("shell open shell=Shell_3 left=1 value=\\+" + GlobalUtils::F2(8.0 / x)));
        EXPECT_TRUE(Seen("shell open shell=Shell_6 left=0 value=" + std::to_string(x) + "X"));
        EXPECT_EQ(TextOf("ScoreBox"), GlobalUtils::F2(8.0 / x));
        Leave();
        if (x == 4) return;  // the case that matters was played
    }
    // Reached only if none of the forty seeds gave a 4. Without this line the test would pass
    // although its main case was not played.
    ADD_FAILURE() << "no seed drew the multiplier 4";
}

TEST_F(FirstGamesRules, NoChancesEndTheHensAndShellsAtOnce) {
    for (const char* templ :
         {meadowick::kMeadowickTemplate, deepmaw::kDeepmawTemplate, saltrove::kSaltroveTemplate}) {
        SCOPED_TRACE(templ);
        ASSERT_NE(Open(templ, 0, {5}), nullptr);
        // Checked right after Open, with no tap and no time passing: a round without chances has
        // no last tap that could end it, so the game must do so itself and still show the server's
        // 5.00.
        EXPECT_TRUE(Kit()->finishing());
        ASSERT_TRUE(Run([this] { return Seen("bonus finish amount=5.00"); }, 10));
        EXPECT_EQ(CloseRequests(), 1u);
        Leave();
    }
}

}  // namespace
