// The rules of the first collection's last games: the comb's sequence and switch, the
// poster hunt in its own scene, the girls and drinks with the reward trail, the boxes' star
// plan and the doors' plan and prices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "client/bonus/frame/RewardTrail.h"
#include "client/bonus/games_a/grovelin/GrovelinGamePlayManager.h"
#include "client/bonus/games_a/grovelin/GrovelinScene.h"
#include "client/bonus/games_a/hivora/HivoraBonusController.h"
#include "client/bonus/games_a/hivora/HivoraScene.h"
#include "client/bonus/games_a/lumfest/LumfestGamePlayManager.h"
#include "client/bonus/games_a/lumfest/LumfestScene.h"
#include "client/bonus/games_a/quillon/QuillonRewardManager.h"
#include "client/bonus/games_a/quillon/QuillonScene.h"
#include "client/bonus/games_a/velvetto/VelvettoPosterGame.h"
#include "client/bonus/games_a/velvetto/VelvettoScene.h"
#include "client/core/GlobalUtils.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusLoaderKit.h"

using namespace client;
using engine::GameObject;
using test_support::Cents;

namespace {

// Opens single bonuses on a loader, without the slot around them. The templates must be registered
// before Open is called with their names; the poster game is a scene of its own and is registered
// by its test.
class LastGamesRules : public test_support::BonusOnLoader {
  protected:
    void SetUp() override {
        // The base set-up runs first, before any bonus is registered.
        BonusOnLoader::SetUp();
        hivora::RegisterHivoraBonus();
        quillon::RegisterQuillonBonus();
        grovelin::RegisterGrovelinBonus();
        lumfest::RegisterLumfestBonus();
    }
};

// ---- comb ----

TEST_F(LastGamesRules, TheCombSequenceHoldsEveryBeeAndEndsWithAFire) {
    // Twelve combinations are checked. With 2 lives and 5 bees the list must hold five bees and
    // two fires with a fire in last place, so the last life cannot be lost before the final bee
    // has been found.
    for (int lives : {1, 2, 4, 13})
        for (int bees : {1, 5, 9}) {
            const auto list = hivora::HivoraBonusController::RewardSequence(lives, bees);
            EXPECT_EQ(std::count(list.begin(), list.end(), hivora::RewardType::Bee), bees);
            EXPECT_EQ(std::count(list.begin(), list.end(), hivora::RewardType::Fire), lives);
            EXPECT_EQ(list.back(), hivora::RewardType::Fire);
        }
}

// The score after the first comb must not depend on which cells are tapped, only on the total and
// the multiplier. Eight seeds vary both the tap order and the drawn multiplier.
TEST_F(LastGamesRules, InAnyTapOrderTheCombScoreIsTheTotalOverTheMultiplier) {
    std::set<int> multipliers;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(uint64_t(seed));
        // 1 + seed % 4 gives one to four lives: seed 1 opens with 2 and seed 4 with 1.
        ASSERT_NE(Open(hivora::kHivoraTemplate, 1 + seed % 4, {37.45}), nullptr);
        auto* game = Game<hivora::HivoraBonusController>();
        multipliers.insert(game->multiplier);
        std::vector<int> order(22);
        std::iota(order.begin(), order.end(), 1);
        engine::Random::Shuffle(order);
        for (int n : order) {
            // Leaving here keeps the loop from tapping a comb that is already finished, where the
            // asserted tap would fail.
            if (game->stageIndex == 1) break;
            ASSERT_TRUE(Tap("StageOne/HexaGrid/Cell_" + std::to_string(n)));
            engine.RunFor(0.1);
        }
        ASSERT_EQ(game->stageIndex, 1);
        // The wait has to stay shorter than the stage switch, because the checks below rely on the
        // switch still running.
        engine.RunFor(1.2);
        // For a multiplier of 4, 37.45 / 4 = 9.3625 is 936 cents, and 936 * 4 = 3744 is one cent
        // off 3745, within the bound of 4 / 2 + 1 = 3.
        EXPECT_LE(std::abs(Cents(game->newScore()) * game->multiplier - 3745),
                  game->multiplier / 2 + 1);
        // During the switch no tap counts, in either comb.
        EXPECT_TRUE(game->switchingStage);
        Tap("StageTwo/HexaGrid/Cell_3");
        // The result of the tap above is ignored; what proves the refusal is that the single
        // multiplier chance has not been spent.
        EXPECT_EQ(game->multiplierChance, 1);
        ASSERT_TRUE(Run([&] { return !game->switchingStage; }, 5));
        ASSERT_TRUE(Tap("StageTwo/HexaGrid/Cell_5"));
        EXPECT_TRUE(Seen("comb reveal stage=2 reward=Multiplier value=" +
                         std::to_string(game->multiplier)));
        EXPECT_TRUE(Kit()->finishing());
        // The score counts up to two decimals at its end.
        EXPECT_EQ(game->scoreText->text(), GlobalUtils::F2(game->newScore()));
        // The product is expected as 37.45 even where the rounded score times the multiplier would
        // give 37.44, so the label must print the real total and not recompute it from the text.
        EXPECT_EQ(game->multiAnimation->text(), GlobalUtils::F2(game->newScore()) + " x " +
                                                    std::to_string(game->multiplier) + " = 37.45");
        ASSERT_TRUE(Run([this] { return Seen("bonus finish amount=37.45"); }, 10));
        // One close request per round: a second one would ask the server to settle the same bonus
        // again.
        EXPECT_EQ(CloseRequests(), 1u);
        Leave();
    }
    // The set gathers the multipliers of all eight rounds, so the check has to stand after the
    // loop.
    for (int never : {3, 5, 7}) EXPECT_EQ(multipliers.count(never), 0u);
}

// ---- posters ----

TEST_F(LastGamesRules, ThePosterGameEndsOnTheWinnersLastPosterAndAsksNoServer) {
    velvetto::RegisterVelvettoScene();
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(uint64_t(seed));
        // Requests from an earlier round would spoil the check for an empty list at the end of
        // this one.
        server.ClearRequests();
        engine::SceneManager::LoadScene(velvetto::kVelvettoScene);
        // The instance may not exist until the scene has come up, so it is tested for null before
        // its tap flag is read.
        ASSERT_TRUE(Run(
            [] {
                return velvetto::VT_GamePlayManager::instance.get() != nullptr &&
                       velvetto::VT_GamePlayManager::instance->isTapEnabel;
            },
            5));
        auto* game = velvetto::VT_GamePlayManager::instance.get();
        std::vector<int> order(10);
        std::iota(order.begin(), order.end(), 1);
        engine::Random::Shuffle(order);
        int taps = 0;
        for (int n : order) {
            // The round can be won before all ten slots are open, and no further slot is tapped
            // after that.
            if (game->won) break;
            ASSERT_TRUE(
                engine::EventSystem::ClickPath("VelvettoBonus/Slots/Slot_" + std::to_string(n)));
            ++taps;
            // A tap during the reveal is refused.
            engine::EventSystem::ClickPath("VelvettoBonus/Slots/Slot_" + std::to_string(n));
            // 1.6 s has to outlast the reveal, or the asserted click on the next slot would be
            // refused.
            engine.RunFor(1.6);
        }
        ASSERT_TRUE(game->won);
        EXPECT_EQ(Count("poster win"), 1u);
        const auto& winner = game->ladies[size_t(game->winIndex)];
        EXPECT_TRUE(Seen("poster win lady=" + std::string(velvetto::LadyName(winner.myid)) +
                         " amount=25.00"));
        // The winner's counter must stop exactly at its goal. The taps can be more than that,
        // because posters of other ladies may turn up in between.
        EXPECT_EQ(winner.selectedTime, winner.winCount);
        EXPECT_GE(taps, winner.winCount);
        // The other ladies must stay at least one poster short, otherwise two of them could have
        // won the same round.
        for (const auto& lady : game->ladies)
            if (lady.myid != winner.myid) EXPECT_LT(lady.selectedTime, lady.winCount);
        // Untapped slots show no lady.
        for (size_t i = 0; i < game->selectedLadyID.size(); ++i)
            EXPECT_EQ(
                game->selectedLadyID[i] == velvetto::LadyId::None,
                std::find(order.begin(), order.begin() + taps, int(i) + 1) == order.begin() + taps);
        // The score board gets eight seconds to finish counting before its text is compared.
        engine.RunFor(8);
        EXPECT_EQ(game->scoreBoard->text(), "25.00");
        EXPECT_TRUE(server.Requests().empty());
        Forget();
    }
}

// ---- reward trail ----

class TrailTest : public ::testing::Test {
  protected:
    // A bare engine with a fixed seed is enough here: the trail needs neither a loader nor a
    // server.
    engine::Engine engine{engine::EngineOptions{.seed = 5}};
};

// Callbacks add up on the component. The first run calls first, and the second run calls first
// again and then second, which gives three entries. Code that reuses a trail must expect its
// earlier callback to run once more.
TEST_F(TrailTest, OneTrailCompletesAndASecondRunRunsTheFirstCallbackFirst) {
    auto* go = GameObject::Create("Trail");
    auto* trail = go->AddComponent<PsEffectAnimation>();
    trail->psCount = 1;
    auto* from = GameObject::Create("From");
    auto* to = GameObject::Create("To");
    to->transform()->SetPosition({100, 50, 0});
    std::vector<std::string> calls;
    trail->OnPlayTextFeedbackAnimation(from->transform(), to->transform(),
                                       [&] { calls.push_back("first"); });
    engine.RunFor(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // The target moves during the next flight: the trail follows it.
    trail->OnPlayTextFeedbackAnimation(from->transform(), to->transform(),
                                       [&] { calls.push_back("second"); });
    engine.RunFor(0.7);
    to->transform()->SetPosition({-300, 200, 0});
    // The list is filled only while a trail is in the air, so its size is asserted before the
    // front element is taken.
    ASSERT_EQ(trail->trails.size(), 1u);
    engine::Transform* flying = trail->trails.front().trailPs->transform();
    engine.RunFor(0.45);
    const engine::Vec3 late = flying->position();
    // The old target was at (100, 50). A negative x together with a y above 50 shows that the
    // trail now heads for (-300, 200), so the target is read during the flight and not fixed at
    // its start.
    EXPECT_LT(late.x, 0);
    EXPECT_GT(late.y, 50);
    engine.RunFor(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "second"}));
}

TEST_F(TrailTest, ThePosterTrailWaitsTwoSeconds) {
    auto* trail = GameObject::Create("Trail")->AddComponent<RewradCollectAnimation>();
    trail->psCount = 1;
    auto* from = GameObject::Create("From");
    auto* to = GameObject::Create("To");
    int calls = 0;
    trail->OnPlayTextFeedbackAnimation(from->transform(), to->transform(), [&] { ++calls; });
    engine.RunFor(1.9);
    EXPECT_TRUE(trail->trails.empty());
    engine.RunFor(3);
    EXPECT_EQ(calls, 1);
}

// ---- girls and drinks ----

TEST_F(LastGamesRules, TheDrinkWindowPrintsTheProductPlainly) {
    // The factors keep two decimals while a whole product drops them. 49.999996 must also print as
    // 50, so a small float error does not show, and 10.01 keeps its cents.
    EXPECT_EQ(lumfest::GamePlayManager::CalculationText(12.5f, 4, 50.0f), "12.50 X 4.00 = 50");
    EXPECT_EQ(lumfest::GamePlayManager::CalculationText(12.5f, 4, 49.999996f), "12.50 X 4.00 = 50");
    EXPECT_EQ(lumfest::GamePlayManager::CalculationText(1.43f, 7, 10.01f), "1.43 X 7.00 = 10.01");
}

TEST_F(LastGamesRules, TheGirlsAndDrinksLabelEndsOnTheTotal) {
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(uint64_t(seed));
        ASSERT_NE(Open(lumfest::kLumfestTemplate, 1, {50}), nullptr);
        auto* game = Game<lumfest::GamePlayManager>();
        // The multiplier is drawn when the game opens and splits the total: with m = 4 the girl
        // shows 50 / 4 = 12.50 and the drink shows 4X. Both log checks use this one value.
        const int m = game->tokenManager.multiplierAmount;
        EXPECT_GE(m, 2);
        EXPECT_LE(m, 8);
        ASSERT_TRUE(Tap("Girls/Girl_2"));
        EXPECT_TRUE(Seen("lumfest pick stage=girl value=" + GlobalUtils::F2(50.0 / m)));
        Tap("Girls/Girl_3");
        Tap("DrinkBar/Drink_1");
        // Neither the second girl nor the early drink may count, so the log still holds a single
        // pick.
        EXPECT_EQ(Count("lumfest pick"), 1u);
        ASSERT_TRUE(Run([&] { return game->isTapPossible; }, 20));
        ASSERT_TRUE(Tap("DrinkBar/Drink_4"));
        Tap("DrinkBar/Drink_5");
        // The second drink is refused as well, which leaves one pick for each of the two stages.
        EXPECT_EQ(Count("lumfest pick"), 2u);
        EXPECT_TRUE(Seen("lumfest pick stage=drink value=" + std::to_string(m) + "X"));
        ASSERT_TRUE(Run([&] { return Kit()->finishing(); }, 20));
        // The score label counts up after the finish has begun, so it gets two seconds before it
        // is read.
        engine.RunFor(2);
        EXPECT_EQ(game->scoreText->text(), "50.00");
        ASSERT_TRUE(Run([this] { return Seen("bonus finish amount=50.00"); }, 10));
        EXPECT_EQ(CloseRequests(), 1u);
        Leave();
    }
}

// ---- boxes ----

TEST_F(LastGamesRules, TheStarPlanGivesEveryStageOneToThreeStars) {
    // With three stages of one to three stars, the totals 3 and 9 each allow a single plan, so
    // they can be compared exactly. Totals in between can be split in several ways and are checked
    // by sum and range.
    EXPECT_EQ(grovelin::GamePlayManager::DivideTokenAmount(3), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(grovelin::GamePlayManager::DivideTokenAmount(9), (std::vector<int>{3, 3, 3}));
    for (int seed = 1; seed <= 50; ++seed) {
        engine::Random::Seed(uint64_t(seed));
        const int total = engine::Random::Range(3, 9);
        const auto plan = grovelin::GamePlayManager::DivideTokenAmount(total);
        // The size is asserted first, because the stages later index the plan by their number.
        ASSERT_EQ(plan.size(), 3u);
        EXPECT_EQ(std::accumulate(plan.begin(), plan.end(), 0), total);
        for (int stars : plan) {
            EXPECT_GE(stars, 1);
            EXPECT_LE(stars, 3);
        }
    }
    grovelin::Stage stage;
    stage.items = {grovelin::BoxItemID::Grass, grovelin::BoxItemID::Hat,
                   grovelin::BoxItemID::Umbrella};
    // The star count picks the item by its place in the stage: three stars give the third item and
    // one star the first.
    EXPECT_EQ(grovelin::GamePlayManager::ItemFor(stage, 3), grovelin::BoxItemID::Umbrella);
    EXPECT_EQ(grovelin::GamePlayManager::ItemFor(stage, 1), grovelin::BoxItemID::Grass);
}

TEST_F(LastGamesRules, TheBoxItemDependsOnTheStarsAloneAndTheCounterEndsAtTheirSum) {
    ASSERT_NE(Open(grovelin::kGrovelinTemplate, 1, {18}), nullptr);
    auto* game = Game<grovelin::GamePlayManager>();
    for (int stage = 0; stage < 3; ++stage) {
        ASSERT_TRUE(Run([&] { return game->isTapPossible; }, 30));
        // The boxes are taken as 3, 2 and 1, yet the stars are expected in stage order, so the
        // choice of box has no influence on the result.
        ASSERT_TRUE(Tap("Boxes/Box_" + std::to_string(3 - stage)));
        const int stars = game->stars[size_t(stage)];
        EXPECT_TRUE(Seen("grovelin stage stage=" + std::to_string(stage + 1) +
                         " stars=" + std::to_string(stars) + " item=" +
                         grovelin::BoxItemName(grovelin::GamePlayManager::ItemFor(
                             game->stages[size_t(stage)], stars))));
        // A second box in the same stage is refused.
        Tap("Boxes/Box_1");
        // In the third stage the refused box is the one just opened; in the first two it is
        // another. Neither may add a log line.
        EXPECT_EQ(Count("grovelin stage"), size_t(stage + 1));
    }
    ASSERT_TRUE(Run([&] { return Kit()->finishing(); }, 30));
    EXPECT_EQ(game->star, game->totalStar);
    ASSERT_TRUE(Run([this] { return Seen("bonus finish amount=18.00"); }, 10));
    EXPECT_EQ(CloseRequests(), 1u);
}

TEST(GrovelinStars, TheRowSpreadsByTheSpacingAroundItsOffsetAndOneStarSitsAtZero) {
    grovelin::StarFeedBackAnimation row;
    // Two stars give 2 / 0.025 = 80, so they stand at -80 + 10 = -70 and 80 + 10 = 90. Three give
    // 120 and stand at -110, 10 and 130. A lone star ignores the offset and stays at 0.
    row.starSpacing = 0.025f;
    row.setXOffset = 10;
    struct Case {
        int i, n;
        float x;
    };
    // n / starSpacing either side of the offset, evenly.
    for (const Case& c : {Case{0, 1, 0}, Case{0, 2, -80 + 10}, Case{1, 2, 80 + 10},
                          Case{0, 3, -120 + 10}, Case{1, 3, 0 + 10}, Case{2, 3, 120 + 10}})
        EXPECT_NEAR(row.RowX(c.i, c.n), c.x, 1e-3f) << c.i << " of " << c.n;
}

TEST_F(LastGamesRules, TheItemComesToItsEndPoseThenThePandaReactsAndTheStarsFlyLastFirst) {
    ASSERT_NE(Open(grovelin::kGrovelinTemplate, 1, {18}), nullptr);
    auto* game = Game<grovelin::GamePlayManager>();
    ASSERT_TRUE(Run([&] { return game->isTapPossible; }, 30));
    ASSERT_TRUE(Tap("Boxes/Box_2"));
    const int stars = game->stars[0];
    // The clip is looked up from the same stage and star count that the tap uses, so the check
    // holds for whatever plan was drawn.
    const std::string clip =
        game->PandaClip(grovelin::GamePlayManager::ItemFor(game->stages[0], stars));
    auto* item = loader->bonusGameGo->GetComponentInChildren<grovelin::BoxItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemStarValue, stars);
    // Out of the box from nothing: half a second at rest, then half a second to the pose.
    EXPECT_EQ(item->transform()->localScale.x, 0);
    // 0.9 s is just short of the item's one second, so the reaction must not have begun. The 0.2 s
    // below step past that point.
    engine.RunFor(0.9);
    EXPECT_NE(game->panda->state.GetCurrent(0).animationName(), clip);
    engine.RunFor(0.2);
    const engine::Vec3 pose = game->itemEndPose->LocalPosition();
    EXPECT_NEAR(item->transform()->LocalPosition().x, pose.x, 0.01f);
    EXPECT_NEAR(item->transform()->LocalPosition().y, pose.y, 0.01f);
    EXPECT_NEAR(item->transform()->localScale.x, 1, 1e-4f);
    // A sprite item: the panda reacts looping.
    EXPECT_EQ(game->panda->state.GetCurrent(0).animationName(), clip);
    EXPECT_TRUE(game->panda->state.GetCurrent(0).loop());
    // The bubble after 2 s, the stars 3 s later, in their row.
    auto* row = game->starFeedBackAnimation.get();
    // The clock now stands at 1.1 + 5.05 = 6.15 s after the tap, just past the item's 1 s, the
    // bubble's 2 s and the stars' 3 s.
    engine.RunFor(5.05);
    ASSERT_EQ(row->starObject.size(), size_t(stars));
    for (int i = 0; i < stars; ++i)
        EXPECT_NEAR(row->starObject[size_t(i)]->transform()->LocalPosition().x, row->RowX(i, stars),
                    0.01f);
    // Each grows in turn before any leaves; the last made leaves first.
    std::vector<engine::Vec3> rest;
    // The resting places are recorded before any star leaves, as a departure is recognised by its
    // distance from them.
    for (const auto& clone : row->starObject) rest.push_back(clone->transform()->position());
    std::vector<int> order;
    // The 600 frames cap the search at ten seconds, so a star that never leaves fails the
    // comparison below instead of hanging the test.
    for (int frame = 0; frame < 600 && order.size() < size_t(stars); ++frame) {
        engine.RunFor(1.0 / 60);
        for (int i = 0; i < stars; ++i) {
            // A star may be gone by the time it is looked at, so the pointer is tested before its
            // position is read.
            const auto* clone = row->starObject[size_t(i)].get();
            const bool moved =
                clone && (clone->transform()->position() - rest[size_t(i)]).Magnitude() > 0.5f;
            // Only the first frame in which a star has moved counts, so the list holds the order
            // of departure without repeats.
            if (moved && std::find(order.begin(), order.end(), i) == order.end())
                order.push_back(i);
        }
    }
    std::vector<int> lastFirst(static_cast<size_t>(stars), 0);
    // Filling from the back gives the descending order: three stars become 2, 1, 0.
    std::iota(lastFirst.rbegin(), lastFirst.rend(), 0);
    EXPECT_EQ(order, lastFirst);
    // The counter reaches the stage's stars only after they have flown, so the text is read after
    // this wait.
    ASSERT_TRUE(Run([&] { return game->star == stars; }, 5));
    EXPECT_EQ(game->starText->text(), ":  " + std::to_string(stars));
    // Half a second after the last departure's turn the stars are gone.
    ASSERT_TRUE(Run([&] { return row->starObject.empty(); }, 5));
}

TEST_F(LastGamesRules, TheStageInstructionTypesOutACharacterEachStep) {
    ASSERT_NE(Open(grovelin::kGrovelinTemplate, 1, {18}), nullptr);
    auto* game = Game<grovelin::GamePlayManager>();
    engine::Text* text = game->instructionText.get();
    const float step = game->instructionAnimation->textSpeed;
    ASSERT_TRUE(Run([&] { return !text->text().empty(); }, 5));
    // The wait above ends as soon as the text is set, when at most one character may be visible.
    EXPECT_LE(text->maxVisibleCharacters, 1);
    // Ten steps after the first character about eleven are visible. The extra millisecond keeps
    // the last step from falling on the edge, and the tolerance of one absorbs frame timing.
    engine.RunFor(10 * step + 1e-3);
    EXPECT_NEAR(text->maxVisibleCharacters, 11, 1);
    engine.RunFor(double(text->characterCount() + 2) * step);
    // The count ends one past the number of characters, so the last one is certainly shown. The
    // two extra steps in the wait leave room for that.
    EXPECT_EQ(text->maxVisibleCharacters, text->characterCount() + 1);
}

TEST_F(LastGamesRules, TheNextStageTakesATapAsLongAfterTheLastAsEveryStageWhateverItsStars) {
    // The item's way out, the panda's 8 s and the stage change's 2 s.
    constexpr double kStageTime = 1.0 + 8 + 2;
    ASSERT_NE(Open(grovelin::kGrovelinTemplate, 1, {18}), nullptr);
    auto* game = Game<grovelin::GamePlayManager>();
    // Only two passes are timed, because after the third box there is no further stage to wait
    // for.
    for (int stage = 0; stage < 2; ++stage) {
        SCOPED_TRACE(game->stars[size_t(stage)]);
        ASSERT_TRUE(Run([&] { return game->isTapPossible; }, 30));
        const double tapped = engine::Time::time();
        ASSERT_TRUE(Tap("Boxes/Box_1"));
        ASSERT_TRUE(Run([&] { return game->isTapPossible; }, 30));
        // 1 + 8 + 2 gives 11 s from tap to tap. The stars must fly within that time and not
        // lengthen it, whether the stage has one or three.
        EXPECT_NEAR(engine::Time::time() - tapped, kStageTime, 0.1);
    }
}

// ---- doors ----

TEST_F(LastGamesRules, TheDoorPlanNeverHoldsOnlyZombies) {
    // 1 + seed % 5 runs through plans of one to five stages, each length forty times.
    for (int seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(uint64_t(seed));
        const int stages = 1 + seed % 5;
        const auto plan = quillon::RewardManager::DrawPlan(stages);
        ASSERT_EQ(plan.size(), size_t(stages));
        // An id above 0 is a prize. The prizes share the total in proportion to their ids, so a
        // plan of zeros alone would leave nothing to divide it by. With a single stage, that stage
        // must be the prize.
        EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [](int id) { return id > 0; }));
        if (stages == 1) EXPECT_GT(plan.front(), 0);
    }
}

// Two flights overlap on one component. Each has to keep its own callback, so the second start may
// neither replace nor repeat the first one's.
TEST_F(LastGamesRules, EachPrizeFlightCallsItsOwnCallbackOnceAfterTheWaitTheFlightAndTheBurst) {
    ASSERT_NE(Open(quillon::kQuillonTemplate, 2, {60}), nullptr);
    auto* flight = Game<quillon::RewardManager>()->rewardFeedBackAnimation.get();
    ASSERT_NE(flight, nullptr);
    int first = 0, second = 0;
    flight->OnRewardMoveAnimation({0, 0, 0}, {300, 200, 0}, [&] { ++first; });
    engine.RunFor(0.5);
    flight->OnRewardMoveAnimation({0, 0, 0}, {300, 200, 0}, [&] { ++second; });
    // 0.8 s, then a flight of 1 / speed, then the burst's 0.5 s.
    const double total = 0.8 + 1 / flight->speed + 0.5;
    // Together with the 0.5 s already run, this stops 0.1 s before the first flight is due. The
    // next 0.2 s pass that moment, while the second flight still has 0.4 s to go.
    engine.RunFor(total - 0.5 - 0.1);
    EXPECT_EQ(first, 0);
    engine.RunFor(0.2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    engine.RunFor(0.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Three more seconds show that neither callback runs again later.
    engine.RunFor(3);
    EXPECT_EQ(first + second, 2);
}

TEST_F(LastGamesRules, ATagsMarkWipesFromAFullCircleToNothingInHalfASecond) {
    ASSERT_NE(Open(quillon::kQuillonTemplate, 1, {60}), nullptr);
    quillon::PriceTagItem* tag = Game<quillon::RewardManager>()->priceListItems[0].get();
    ASSERT_NE(tag, nullptr);
    tag->OnRewardCollected();
    // One frame into the wipe the arc must still be nearly full. The next checks look at 0.25 s,
    // when it is partly gone, and at 0.55 s, when it has to be zero.
    engine.RunFor(1.0 / 60);
    EXPECT_GE(tag->angleMAT->GetInt("_Arc1"), 300);
    engine.RunFor(0.25 - 1.0 / 60);
    EXPECT_GT(tag->angleMAT->GetInt("_Arc1"), 0);
    EXPECT_LT(tag->angleMAT->GetInt("_Arc1"), 300);
    engine.RunFor(0.3);
    EXPECT_EQ(tag->angleMAT->GetInt("_Arc1"), 0);
}

TEST_F(LastGamesRules, AZombieTurnsTheScreenRedForTwoSecondsAndSaysSo) {
    ASSERT_NE(Open(quillon::kQuillonTemplate, 2, {60}), nullptr);
    auto* game = Game<quillon::RewardManager>();
    // The first stage is overwritten with a zombie, as the drawn plan may not start with one. It
    // must happen before the door is tapped.
    game->rewardData[0] = {RewardId::Zombie, 0};
    engine::Image* red = game->redImageAnimation->redImage.get();
    EXPECT_FALSE(red->enabled());
    ASSERT_TRUE(Tap("Doors/Door_1"));
    EXPECT_TRUE(red->enabled());
    EXPECT_EQ(test_support::TextAt(loader->bonusGameGo->Path() + "/Doors/Door_1/Reward/RevealText"),
              "Oppss..");
    EXPECT_TRUE(
        test_support::Shown(loader->bonusGameGo->Path() + "/Doors/Door_1/Reward/RevealText"));
    // The checks at 1.9 s and 2.1 s enclose the two seconds, and the image and the text must
    // disappear together.
    engine.RunFor(1.9);
    EXPECT_TRUE(red->enabled());
    engine.RunFor(0.2);
    EXPECT_FALSE(red->enabled());
    EXPECT_FALSE(
        test_support::Shown(loader->bonusGameGo->Path() + "/Doors/Door_1/Reward/RevealText"));
}

TEST_F(LastGamesRules, DoorPrizesFollowTheIdsAndDecoysLieAroundTheTotal) {
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(uint64_t(seed));
        // The seeds give 2, 3, 1, 2, 3 and 1 stages, so each length is played twice.
        const int stages = seed % 3 + 1;
        ASSERT_NE(Open(quillon::kQuillonTemplate, stages, {60}), nullptr);
        auto* game = Game<quillon::RewardManager>();
        double sum = 0;
        int idSum = 0;
        for (const auto& entry : game->rewardData) idSum += int(entry.rewardId);
        for (const auto& entry : game->rewardData) {
            // With ids 2, 3 and 4 the sum is 9 and the shares of 60 are 13.33, 20.00 and 26.67.
            // The tolerance allows a share to differ by one cent through rounding.
            EXPECT_NEAR(entry.count, 60.0 * int(entry.rewardId) / idSum, 0.011);
            sum += entry.count;
        }
        // The sum has a tighter bound than the single shares: rounding may shift a cent between
        // prizes but must not change the total.
        EXPECT_NEAR(sum, 60, 0.001);
        if (stages == 1) EXPECT_NEAR(game->rewardData.front().count, 60, 0.001);
        for (int id = 1; id <= 6; ++id) {
            const bool inPlan = std::any_of(game->rewardData.begin(), game->rewardData.end(),
                                            [id](const auto& e) { return int(e.rewardId) == id; });
            // The price text starts with one sign before the number, which is cut off because stod
            // would not parse it.
            const double price =
                std::stod(game->priceListItems[size_t(id - 1)]->priceText->text().substr(1));
            // An id outside the plan has a decoy price between half and one and a half times the
            // total, here 30 to 90.
            if (!inPlan) {
                EXPECT_GE(price, 30 - 0.01);
                EXPECT_LE(price, 90 + 0.01);
            }
        }
        for (int stage = 0; stage < stages; ++stage) {
            ASSERT_TRUE(Run([&] { return game->isTapActive; }, 10));
            ASSERT_TRUE(Tap("Doors/Door_" + std::to_string(stage % 3 + 1)));
            // While a door reveals, the others take no tap.
            Tap("Doors/Door_" + std::to_string((stage + 1) % 3 + 1));
            // The tap on the other door must leave no log line, so the count equals the number of
            // stages opened so far.
            EXPECT_EQ(Count("door open"), size_t(stage + 1));
        }
        EXPECT_EQ(game->gtText->text(), "TOKENS: 60.00");
        // The revealed prizes are added up in the kit, and the round may finish only with the full
        // 6000 cents shown.
        EXPECT_EQ(Cents(Kit()->revealedTotal()), 6000);
        ASSERT_TRUE(Run([this] { return Seen("bonus finish amount=60.00"); }, 10));
        Leave();
    }
}

}  // namespace
