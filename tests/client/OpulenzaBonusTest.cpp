// The wheel-and-ball bonus: the server's total staged as a slot value times a multiplier,
// the spin ending on that pair, the count-up and the pop-up showing the total.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "client/bonus/games_b/opulenza/OpulenzaBonus.h"
#include "client/core/GlobalUtils.h"
#include "engine/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusRoadKit.h"

using namespace client;
using client::opulenza::FortuneBonusGameManager;
using engine::GameObject;

namespace {

constexpr const char* kGameId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b13";

TEST(OpulenzaMultiplier, ARemainderFreeCandidateOrOneNeverTheLastDrawn) {
    const struct Case {
        float total;
        std::set<int> results;  // every one of them comes up in the draws
    } cases[] = {
        {11, {1}},
        {143, {1}},
        {2.5f, {1}},
        {0.07f, {1}},
        {10, {2, 5}},  // each is tried before the other one time in two
        {7, {7, 1}},   // 1 only when 7 is the candidate drawn last
        {2520, {2, 3, 4, 5, 6, 7, 8, 9}},
    };
    engine::Random::Seed(32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        std::set<int> seen;
        int ones = 0;
        constexpr int kDraws = 800;
        for (int i = 0; i < kDraws; ++i) {
            const int m = FortuneBonusGameManager::GetMultiplier(c.total);
            seen.insert(m);
            ones += m == 1;
        }
        EXPECT_EQ(seen, c.results);
        if (c.total == 7) EXPECT_NEAR(double(ones) / kDraws, 1.0 / 8, 0.04);
    }
}

TEST(OpulenzaSlotText, AbbreviatedWithTwoDecimalsAndNoZeroCents) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {{12, "12"},      {12.5, "12.50"}, {999, "999"},
                 {1500, "1.50K"}, {1000, "1K"},    {2'500'000, "2.50M"},
                 {3e9, "3B"},     {0, "0"},        {1'000'000'000, "1000M"}};
    for (const auto& c : cases)
        EXPECT_EQ(FortuneBonusGameManager::SlotText(c.amount), c.text) << c.amount;
}

class OpulenzaRound : public test_support::BonusRoad {
  protected:
    // The round up to its staging, with the server's total forced.
    GameObject* Open(int64_t totalCents) {
        OpenSlot(kGameId, "OPLZ");
        EXPECT_EQ(server.ForceBonusJson(R"({"code":"OPLZ_WHEEL","totalCents":)" +
                                        std::to_string(totalCents) + "}"),
                  "");
        return SpinIntoTheBonus("OPLZ");
    }
    static std::string Text(GameObject* bonus, const std::string& path) {
        return test_support::TextAt(bonus->Path() + "/" + path);
    }
};

struct Staging {
    int64_t totalCents;
    std::set<int> multipliers;
    const char* total;  // as the count-up and the pop-up end
};

class OpulenzaStaging : public OpulenzaRound, public ::testing::WithParamInterface<Staging> {};

TEST_P(OpulenzaStaging, ThePairMakesTheTotalTheDecoysStayWithinFourTimesTheValue) {
    const Staging& c = GetParam();
    GameObject* bonus = Open(c.totalCents);
    ASSERT_NE(bonus, nullptr);
    auto* game = bonus->GetComponent<FortuneBonusGameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(FortuneWheelGameInterface::Instance.get(), game);  // what the kit's spin reads
    const double total = double(c.totalCents) / 100;
    const int m = game->_finalMultiplayer;
    EXPECT_TRUE(c.multipliers.count(m)) << m;
    const double v = game->targetTokens;
    EXPECT_NEAR(v * m, total, 1e-6);
    const int target = game->targetIndex;
    ASSERT_GE(target, 0);
    ASSERT_LT(target, FortuneBonusGameManager::kSlots);
    EXPECT_TRUE(Seen("opulenza target index=" + std::to_string(target) +
                     " value=" + GlobalUtils::F2(v) + " multiplier=" + std::to_string(m)));
    // The target pair shows v and m; every other reward slot a decoy in [0, 4v].
    const std::string n = std::to_string(target + 1);
    EXPECT_EQ(Text(bonus, "Wheel/Reward_" + n + "/Text"), FortuneBonusGameManager::SlotText(v));
    EXPECT_EQ(Text(bonus, "MultiplierRing/Mult_" + n + "/Text"), "X" + std::to_string(m));
    const auto& rewards = game->wheelRewardsLists.gameTokenRewardsList;
    ASSERT_EQ(rewards.size(), size_t(FortuneBonusGameManager::kSlots));
    for (size_t i = 0; i < rewards.size(); ++i) {
        EXPECT_GE(rewards[i], 0) << i;
        EXPECT_LE(rewards[i], 4 * v + 1e-4) << i;
    }

    // The spin: one tap, a second one does nothing; the ball stops on the target.
    ASSERT_TRUE(Click(bonus, "SpinButton"));
    EXPECT_FALSE(test_support::Shown(bonus->Path() + "/Timer"));
    Click(bonus, "SpinButton");
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 20));
    EXPECT_EQ(Count("bonus close"), 1u);
    EXPECT_TRUE(test_support::Shown(bonus->Path() + "/HighLight"));
    engine.RunFor(3);
    EXPECT_EQ(Text(bonus, "ScoreText"), std::string("Token\n") + c.total);
    EXPECT_EQ(Text(bonus, "MultiplierText"),
              FortuneBonusGameManager::SlotText(v) + " X " + std::to_string(m) + " = " + c.total);
    ASSERT_TRUE(Run([this] { return Seen("bonus finish"); }, 10));
    EXPECT_TRUE(Seen("bonus finish amount=" + GlobalUtils::F2(total) + " panel=win"));
    engine.RunFor(2);
    EXPECT_EQ(Text(bonus, "FinishPopup/ScoreText"), GlobalUtils::F2(total));
}

const Staging kStagings[] = {
    {1100, {1}, "11"},    {14300, {1}, "143"}, {250, {1}, "2.50"},
    {1000, {2, 5}, "10"}, {700, {7, 1}, "7"},
};

INSTANTIATE_TEST_SUITE_P(Totals, OpulenzaStaging, ::testing::ValuesIn(kStagings),
                         [](const ::testing::TestParamInfo<Staging>& info) {
                             return "T" + std::to_string(info.param.totalCents);
                         });

TEST_F(OpulenzaRound, TheServersOwnDrawIsWholeTokensSoTheMultiplierCanShow) {
    OpenSlot(kGameId, "OPLZ");
    GameObject* bonus = SpinIntoTheBonus("OPLZ");
    ASSERT_NE(bonus, nullptr);
    const auto& options = Classes::instance->luckBasedFeatureOptionRes.featureOptions;
    ASSERT_FALSE(options.empty());
    const int64_t cents = std::llround(options.front().tokens * 100);
    EXPECT_GT(cents, 0);
    EXPECT_EQ(cents % 100, 0) << cents;
}

TEST_F(OpulenzaRound, TheCollectReleaseLeavesThroughTheLoaderOnce) {
    GameObject* bonus = Open(2000);
    ASSERT_NE(bonus, nullptr);
    const std::string session = GlobalData::gameFeaturePlaySessionId;
    ASSERT_TRUE(Click(bonus, "SpinButton"));
    const std::string collect = bonus->Path() + "/FinishPopup/CollectButton";
    ASSERT_TRUE(Run([&] { return test_support::Shown(collect); }, 30));
    engine.RunFor(2);  // the total counts up before the collect shows
    ASSERT_TRUE(test_support::Shown(collect));
    // A press alone does nothing; the release collects, even off the button (the tap target's
    // own release, not the button's click), and a second tap adds nothing.
    const engine::Vec2 at = engine::RectTransformUtility::WorldCenter(
        GameObject::FindInScenes(collect)->rectTransform());
    engine::EventSystem::PointerDown(at);
    engine.RunFor(0.5);
    EXPECT_FALSE(Seen("bonus collect"));
    engine::EventSystem::PointerUp(at + engine::Vec2{0, 400});
    engine.RunFor(0.1);
    engine::EventSystem::ClickPath(collect);
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 20));
    engine.RunFor(2);
    EXPECT_EQ(Count("bonus collect"), 1u);
    EXPECT_EQ(Count("bonus back"), 1u);
    EXPECT_EQ(RequestsTo(std::string(test_support::kFeaturePlay) + "close/" + session), 1u);
    EXPECT_EQ(BonusGameLoader::Instance()->bonusGameGo.get(), nullptr);
}

}  // namespace
