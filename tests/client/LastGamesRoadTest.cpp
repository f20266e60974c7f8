// The first collection's last games played from their slots: the comb, the doors, the boxes
// and the girls and drinks. A spin opens the bonus, the taps stage the server's total, one
// close credits it, the collect returns and the slot's sequence goes on once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/games_a/grovelin/GrovelinGamePlayManager.h"
#include "client/bonus/games_a/hivora/HivoraBonusController.h"
#include "client/bonus/games_a/lumfest/LumfestGamePlayManager.h"
#include "client/bonus/games_a/quillon/QuillonRewardManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusLoaderKit.h"
#include "tests/support/BonusRoadKit.h"

using namespace client;
using engine::GameObject;
using test_support::Cents;
using test_support::kFeaturePlay;
using test_support::Shown;

namespace {

// The four play functions share one signature so that the case table can hold a pointer to any of
// them. They tap only through scene paths, like a player, and read the game component just to know
// when a tap is possible and what to expect. All of them end by collecting the popup.
class LastGamesRoad : public test_support::BonusRoad {
  public:
    void PlayComb(GameObject* bonus, double total, unsigned seed) {
        auto* game = bonus->GetComponent<hivora::HivoraBonusController>();
        // With no chances there is no comb to play, and the round goes straight to the collect
        // popup.
        if (game->chances > 0) {
            for (int n : TapOrder(22, seed)) {
                // The fire that ends stage one can come before all 22 cells are open, and the
                // remaining numbers of the order are then left untapped.
                if (game->stageIndex == 1) break;
                EXPECT_TRUE(Click(bonus, "StageOne/HexaGrid/Cell_" + std::to_string(n))) << n;
                engine.RunFor(0.2);
            }
            // The score is compared in cents after multiplying back, which magnifies its rounding.
            // For a total of 43.21 and a multiplier of 4, the score 10.8025 becomes 1080 cents and
            // 4320 after multiplying, one cent off; the bound allows 4 / 2 + 1 = 3.
            ASSERT_EQ(game->stageIndex, 1);
            // Every bee was found before the last fire: the score is the total over x.
            EXPECT_LE(std::abs(Cents(game->newScore()) * game->multiplier - Cents(total)),
                      game->multiplier / 2 + 1);
            ASSERT_TRUE(Run([&] { return !game->switchingStage; }, 10));
            EXPECT_TRUE(Click(bonus, "StageTwo/HexaGrid/Cell_" + std::to_string(seed % 22 + 1)));
        }
        CollectPopup(bonus);
    }
    void PlayDoors(GameObject* bonus, double total, unsigned seed) {
        auto* game = bonus->GetComponent<quillon::RewardManager>();
        std::mt19937 gen(seed);
        for (int stage = 0; stage < game->totalNumberOfStage; ++stage) {
            // A tap made while the previous door still reveals would not count, so the loop waits
            // for the game to accept one again.
            ASSERT_TRUE(Run([&] { return game->isTapActive; }, 10));
            EXPECT_TRUE(Click(bonus, "Doors/Door_" + std::to_string(gen() % 3 + 1)));
            engine.RunFor(0.1);
        }
        // With zero stages no door opens, so there is no revealed total and no label to compare;
        // only the popup remains.
        if (game->totalNumberOfStage > 0) {
            EXPECT_EQ(Cents(bonus->GetComponent<BonusKit>()->revealedTotal()), Cents(total));
            EXPECT_EQ(game->gtText->text(), "TOKENS: " + GlobalUtils::F2(total));
        }
        CollectPopup(bonus);
    }
    // The total stays unnamed because this game shows stars, not tokens, while it is played. The
    // parameter itself is needed to match the other play functions.
    void PlayBoxes(GameObject* bonus, double, unsigned seed) {
        auto* game = bonus->GetComponent<grovelin::GamePlayManager>();
        std::mt19937 gen(seed);
        for (int stage = 0; stage < grovelin::GamePlayManager::kStages; ++stage) {
            ASSERT_TRUE(Run([&] { return game->isTapPossible; }, 30));
            EXPECT_TRUE(Click(bonus, "Boxes/Box_" + std::to_string(gen() % 3 + 1)));
            engine.RunFor(0.1);
        }
        // After the third box the stars still have to reach the counter, so it is read only once
        // the game has ended.
        ASSERT_TRUE(Run([&] { return !game->gameStarted; }, 30));
        EXPECT_EQ(game->star, game->totalStar);
        EXPECT_EQ(game->starText->text(), ":  " + std::to_string(game->totalStar));
        CollectPopup(bonus);
    }
    void PlayGirls(GameObject* bonus, double total, unsigned seed) {
        auto* game = bonus->GetComponent<lumfest::GamePlayManager>();
        // The remainders keep the picks on existing objects. Seed 8 taps Girl_1, then Girl_2 as
        // the refused tap, and later Drink_4.
        EXPECT_TRUE(Click(bonus, "Girls/Girl_" + std::to_string(seed % 4 + 1)));
        engine.RunFor(0.5);
        // Taps during the feedback count for nothing.
        Click(bonus, "Girls/Girl_" + std::to_string((seed + 1) % 4 + 1));
        ASSERT_TRUE(Run([&] { return game->isTapPossible; }, 20));
        EXPECT_TRUE(Click(bonus, "DrinkBar/Drink_" + std::to_string(seed % 5 + 1)));
        ASSERT_TRUE(Run([&] { return !game->gameStarted; }, 20));
        // The score label is still counting when the game ends; two seconds let it reach the total
        // before the text is compared.
        engine.RunFor(2);
        EXPECT_EQ(game->scoreText->text(), GlobalUtils::F2(total));
        CollectPopup(bonus);
    }
};

using Player = void (LastGamesRoad::*)(GameObject*, double, unsigned);

// One row of the table. An empty forced text leaves the feature answer to the server, and played
// is the number of chances the bonus should report, with -1 meaning that it is not checked.
struct RoadCase {
    const char* name;
    const char* gameId;
    const char* code;
    Player play;
    std::string forced;
    unsigned seed = 1;
    int played = -1;
};

// The forced rows cover the edges: 300 lives must arrive in the game as 13, and zero chances must
// still pay the server's total with nothing played.
const RoadCase kCases[] = {
    {"comb", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e15", "HVRA", &LastGamesRoad::PlayComb, "", 1},
    {"comb, 300 lives", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e15", "HVRA", &LastGamesRoad::PlayComb,
     R"({"code":"HVRA_COMB","chances":300,"totalCents":4321})", 2, 13},
    {"comb, no lives", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e15", "HVRA", &LastGamesRoad::PlayComb,
     R"({"code":"HVRA_COMB","chances":0,"totalCents":700})", 3, 0},
    {"doors", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e16", "QLLN", &LastGamesRoad::PlayDoors, "", 4},
    {"doors, one stage", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e16", "QLLN", &LastGamesRoad::PlayDoors,
     R"({"code":"QLLN_DOORS","chances":1,"totalCents":999})", 5, 1},
    {"doors, no stage", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e16", "QLLN", &LastGamesRoad::PlayDoors,
     R"({"code":"QLLN_DOORS","chances":0,"totalCents":999})", 6, 0},
    {"boxes", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e17", "GRVL", &LastGamesRoad::PlayBoxes, "", 7},
    {"girls and drinks", "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e18", "LMFS", &LastGamesRoad::PlayGirls,
     "", 8},
};

class LastGamesRoadTable : public LastGamesRoad, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(LastGamesRoadTable, TheRoundStagesTheServersTotalClosesOnceAndTheSlotGoesOn) {
    const RoadCase& c = GetParam();
    RoadStart start;
    // A fatal failure inside a helper only leaves that helper, so this wrapper is what stops the
    // test before it uses a bonus that never opened.
    ASSERT_NO_FATAL_FAILURE(EnterTheBonus(c.gameId, c.code, c.forced, start));
    GameObject* bonus = start.bonus;
    const std::string session = start.session;
    auto* kit = start.kit;
    const auto& options = Classes::instance->luckBasedFeatureOptionRes.featureOptions;
    // The expected amount comes from the stored server answer, so random and forced rounds go
    // through the same checks.
    const double total = options.front().tokens;
    if (c.played >= 0) EXPECT_EQ(kit->data().chances, c.played);
    (this->*c.play)(bonus, total, c.seed);

    ExpectOneRoundBack(session);
    // The amount is checked twice, as logged at the finish and as stored from the close answer, so
    // a wrong display and a wrong credit fail separately.
    EXPECT_TRUE(Seen("bonus finish amount=" + GlobalUtils::F2(total)));
    const auto& closed = Classes::instance->closeBonusGameRes;
    EXPECT_EQ(Cents(closed.totalWin), Cents(total));
}

INSTANTIATE_TEST_SUITE_P(LastGames, LastGamesRoadTable, ::testing::ValuesIn(kCases),
                         test_support::RoadCaseName());

}  // namespace
