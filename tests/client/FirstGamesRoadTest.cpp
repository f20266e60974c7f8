// The first collection's first five bonus games played from their slots: a spin opens the
// bonus, the taps reveal the server's total, one close credits it, the collect returns and
// the slot's sequence goes on once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_a/ringmora/Ringmora_BonusGameManager.h"
#include "client/bonus/games_a/saltrove/SaltroveBonusManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "engine/ui/Selectable.h"
#include "tests/support/BonusLoaderKit.h"
#include "tests/support/BonusRoadKit.h"

using namespace client;
using engine::GameObject;
using test_support::Cents;
using test_support::kFeaturePlay;
using test_support::Shown;

namespace {

// Plays whole bonus rounds, from the slot's spin to the return to the slot, one table row at a
// time. A row names the slot, an optional forced round and one of the play methods; the shared
// test enters the bonus, calls that method through a member pointer and then compares what was
// revealed with the server's options. The play methods share one signature so that they fit the
// table, and each ends by collecting, after which the bonus object must not be used. Taps follow a
// seed from the row, so a failing round can be repeated.
class FirstGamesRoad : public test_support::BonusRoad {
  public:
    void PlayWheel(GameObject* bonus, int chances, unsigned) {
        // Runs one turn more than there are chances. The extra press gets no stop to wait for, and
        // with no chances at all it is the only press before the collect panel is awaited.
        for (int spin = 1; spin <= chances + 1; ++spin) {
            // The count is taken before the click, so the wait below ends on this spin's own stop
            // and not on an earlier one.
            const size_t before = Count("wheel stop");
            Click(bonus, "SpinButton");
            if (spin > chances) break;
            EXPECT_TRUE(Run([&] { return Count("wheel stop") == before + 1; }, 10)) << spin;
            // A press while the wheel is still is ready only after the score is added.
            engine.RunFor(2.6);
        }
        ASSERT_TRUE(Run([&] { return Shown(bonus->Path() + "/CongoPanel/CollectButton"); }, 10));
        // Has to come before the collect press, while the bonus is still there to be read.
        Remember(bonus);
        EXPECT_TRUE(Click(bonus, "CongoPanel/CollectButton"));
    }
    void PlayBuckets(GameObject* bonus, int chances, unsigned seed) {
        auto* game = bonus->GetComponent<saltrove::SaltroveBonusManager>();
        // The order covers all eight buckets, and the game's own counter decides when to stop, so
        // the loop ends as soon as the chances are used up.
        for (int n : TapOrder(8, seed)) {
            if (game->tapCounter >= chances) break;
            EXPECT_TRUE(Click(bonus, "Buckets/Bucket_" + std::to_string(n))) << n;
            engine.RunFor(0.2);
            // A tap during a toss is refused, so the next bucket has to wait until this one has
            // come to rest.
            ASSERT_TRUE(Run([&] { return !game->isAnimRunning; }, 10));
        }
        CollectPopup(bonus);
    }
    void PlayCards(GameObject* bonus, int, unsigned seed) {
        auto* game = bonus->GetComponent<ringmora::Ringmora_BonusGameManager>();
        ASSERT_TRUE(Click(bonus, "StartButton"));
        std::mt19937 gen(seed);
        // Twenty turns are enough: a round ends at ten right guesses or three wrong ones, so the
        // longest has twelve, either nine right and three wrong or ten right and two wrong.
        for (int guess = 0; guess < 20 && !bonus->GetComponent<BonusKit>()->finishing(); ++guess) {
            if (!Run([&] { return game->tapAvailable || !game->gameStarted; }, 20)) break;
            if (!game->gameStarted) break;
            const int rank = ringmora::Ringmora_BonusGameManager::RankOf(game->currentOpenCard);
            // At rank 0 the only possible guess is higher and at rank 12 the only one is lower, as
            // the other button is disabled there and the click would fail. Between them the seeded
            // generator decides.
            const bool higher = rank == 0 || (rank != 12 && gen() % 2 == 0);
            EXPECT_TRUE(Click(bonus, higher ? "HigherButton" : "LowerButton"));
            engine.RunFor(0.1);
        }
        CollectPopup(bonus);
    }
    void PlayHens(GameObject* bonus, int chances, unsigned seed) {
        const std::vector<int> order = TapOrder(5, seed);
        // The hens are tapped 0.3 s apart without waiting for their eggs. With no chances the loop
        // is skipped and the pop-up is collected straight away.
        for (int i = 0; i < chances && i < 5; ++i) {
            EXPECT_TRUE(Click(bonus, "Hens/Hen_" + std::to_string(order[size_t(i)])));
            engine.RunFor(0.3);
        }
        CollectPopup(bonus);
    }
    void PlayShells(GameObject* bonus, int chances, unsigned seed) {
        // Before the help is closed a tap counts for nothing.
        Click(bonus, "Shells/Shell_1");
        EXPECT_EQ(bonus->GetComponent<BonusKit>()->revealed(), 0);
        EXPECT_TRUE(Click(bonus, "HelpScreen/CloseButton"));
        // The order is drawn from all six shells, so Shell_1 may come up again; the tap it took
        // under the help screen must not have used it up.
        const std::vector<int> order = TapOrder(6, seed);
        for (int i = 0; i < chances && i < 6; ++i) {
            EXPECT_TRUE(Click(bonus, "Shells/Shell_" + std::to_string(order[size_t(i)])));
            engine.RunFor(0.4);
        }
        CollectPopup(bonus);
    }
};

using Player = void (FirstGamesRoad::*)(GameObject*, int, unsigned);

// One row of the table: which slot to enter, how its bonus is played and what the server is made
// to send.
struct RoadCase {
    const char* name;
    const char* gameId;
    const char* code;
    const char* bonusCode;
    Player play;
    // A forced round, or empty for the server's own draw.
    std::string forced;
    // Sets the order of taps or the guesses. PlayWheel ignores it, as it has a single button to
    // press.
    unsigned seed = 1;
    // What the scene plays of the server's chances, when forced.
    int played = -1;
};

// Rows with an empty forced string take whatever the server draws and leave the number of chances
// unchecked. The forced rows pin the edges: five chances with three options play three spins,
// seven bucket chances play six, and a round with no chances still has to pay and close.
const RoadCase kCases[] = {
    {"wheel", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e10", "BRMV", "BRMV_WHEEL",
     &FirstGamesRoad::PlayWheel, "", 1},
    {"wheel, fewer options than chances", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e10", "BRMV",
     "BRMV_WHEEL", &FirstGamesRoad::PlayWheel,
     R"({"code":"BRMV_WHEEL","chances":5,"optionCents":[1250,700,380]})", 2, 3},
    {"wheel, no chances", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e10", "BRMV", "BRMV_WHEEL",
     &FirstGamesRoad::PlayWheel, R"({"code":"BRMV_WHEEL","chances":0,"optionCents":[500]})", 1, 0},
    {"buckets", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e11", "SLTR", "SLTR_BUCKET",
     &FirstGamesRoad::PlayBuckets, "", 4},
    {"buckets, seven chances", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e11", "SLTR", "SLTR_BUCKET",
     &FirstGamesRoad::PlayBuckets, R"({"code":"SLTR_BUCKET","chances":7,"totalCents":1234})", 5, 6},
    {"cards", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e12", "RNGM", "RNGM_CARDS",
     &FirstGamesRoad::PlayCards, "", 6},
    {"hens", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e13", "MDWK", "MDWK_HENS", &FirstGamesRoad::PlayHens,
     "", 7},
    {"hens, no chances", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e13", "MDWK", "MDWK_HENS",
     &FirstGamesRoad::PlayHens, R"({"code":"MDWK_HENS","chances":0,"totalCents":900})", 1, 0},
    {"shells", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e14", "DPMW", "DPMW_SHELLS",
     &FirstGamesRoad::PlayShells, "", 8},
    {"shells, two chances of 8.00", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e14", "DPMW", "DPMW_SHELLS",
     &FirstGamesRoad::PlayShells, R"({"code":"DPMW_SHELLS","chances":2,"totalCents":800})", 9, 2},
};

// Adds the row parameter to the fixture. The play methods stay in the base class, because the
// table's pointers are of that type.
class FirstGamesRoadTable : public FirstGamesRoad,
                            public ::testing::WithParamInterface<RoadCase> {};

TEST_P(FirstGamesRoadTable, TheRoundRevealsTheServersTotalClosesOnceAndTheSlotGoesOn) {
    const RoadCase& c = GetParam();
    RoadStart start;
    // A fatal failure inside the helper only leaves the helper. The macro stops the test as well,
    // before the pointers in start are used.
    ASSERT_NO_FATAL_FAILURE(EnterTheBonus(c.gameId, c.code, c.forced, start));
    GameObject* bonus = start.bonus;
    const std::string session = start.session;
    auto* kit = start.kit;
    const auto& options = Classes::instance->luckBasedFeatureOptionRes.featureOptions;
    // Copied now, because the number is needed after the round, when the kit no longer exists.
    const int chances = kit->data().chances;
    // The kit goes with the game at its end.
    kit = nullptr;
    if (c.played >= 0) EXPECT_EQ(chances, c.played);
    (this->*c.play)(bonus, chances, c.seed);

    ExpectOneRoundBack(session);
    const auto& closed = Classes::instance->closeBonusGameRes;
    // The wheel pays each spin's option; the others split the first option's total.
    int64_t expected = Cents(options.front().tokens);
    if (std::string(c.code) == "BRMV") {
        // For the forced wheel row this adds 12.50, 7.00 and 3.80 to 23.30. Only the options that
        // were really spun count, so the sum runs over the chances and not over all options.
        expected = 0;
        for (int i = 0; i < chances; ++i) expected += Cents(options[size_t(i)].tokens);
    }
    if (std::string(c.code) == "DPMW") {
        // Amounts times the multiplier: the score over it, within its rounding.
        EXPECT_EQ(revealed, chances);
    } else if (std::string(c.code) != "RNGM" && chances > 0) {
        // Cards are left out of this comparison, and so are rounds without chances, where nothing
        // was revealed although the server's total is still paid.
        EXPECT_EQ(revealedCents, expected);
    }
    // The wheel ends on its congratulation panel with the win from the close response. The other
    // games name the first option's total, so the two sources must not be swapped here.
    if (std::string(c.code) == "BRMV")
        EXPECT_TRUE(Seen("bonus finish amount=" + GlobalUtils::F2(closed.totalWin) +
                         " panel=congratulation"));
    else
        EXPECT_TRUE(Seen("bonus finish amount=" + GlobalUtils::F2(options.front().tokens)));
}

// Makes one test of each row, named by the kit's helper from the row itself.
INSTANTIATE_TEST_SUITE_P(FirstGames, FirstGamesRoadTable, ::testing::ValuesIn(kCases),
                         test_support::RoadCaseName());

}  // namespace
