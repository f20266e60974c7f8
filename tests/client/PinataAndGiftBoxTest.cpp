// The pinata and gift box bonuses from their slots: the pieces that fly and the body that
// cracks, the score that catches up, the extra boxes and the finish that always comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/games_b/sombrita/SombritaBonus.h"
#include "client/core/GlobalUtils.h"
#include "engine/anim/Animation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusRoadKit.h"

using namespace client;
using engine::GameObject;

namespace {

constexpr const char* kSombritaId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b11";

class PinataAndGiftBox : public test_support::BonusRoad {
  protected:
    // The slot's next bonus with these numbers, opened: the bonus object, or nullptr.
    GameObject* Open(const char* gameId, const char* code, const char* bonusCode, int chances,
                     int totalCents) {
        OpenSlot(gameId, code);
        const std::string forced = std::string(R"({"code":")") + bonusCode + R"(","chances":)" +
                                   std::to_string(chances) + R"(,"totalCents":)" +
                                   std::to_string(totalCents) + "}";
        if (!server.ForceBonusJson(forced).empty()) return nullptr;
        GameObject* bonus = SpinIntoTheBonus(code);
        if (bonus) root = bonus->Path();
        return bonus;
    }
    bool Tap(const std::string& path) {
        const bool hit = engine::EventSystem::ClickPath(root + "/" + path);
        engine.RunFor(0.05);
        return hit;
    }
    std::string Text(const std::string& path) { return test_support::TextAt(root + "/" + path); }
    engine::Rigidbody2D* Body(const char* piece) {
        return GameObject::FindInScenes(root + "/Pinata/" + piece)
            ->GetComponent<engine::Rigidbody2D>();
    }
    bool Dynamic(const char* piece) {
        return Body(piece)->bodyType == engine::RigidbodyType2D::Dynamic;
    }
    size_t Closes() { return FeatureRequests("close/"); }

    std::string root;
};

TEST_F(PinataAndGiftBox, LoosePiecesFlyWithTheirDependentsWhileTheBodyCracksByHitNumber) {
    GameObject* bonus = Open(kSombritaId, "SMBR", "SMBR_PINATA", 4, 4000);
    ASSERT_NE(bonus, nullptr);
    auto* crack = bonus->Find("Pinata")->GetComponent<engine::Animation>();
    EXPECT_EQ(Text("ChancesText"), "Chances : 4");
    engine.RunFor(0.5);

    ASSERT_TRUE(Tap("Pinata/5"));
    EXPECT_TRUE(crack->IsPlaying("crack_1"));
    EXPECT_FALSE(Dynamic("5"));
    ASSERT_TRUE(Tap("Pinata/4"));
    EXPECT_TRUE(Dynamic("4"));
    EXPECT_TRUE(Dynamic("7"));  // hangs from 4
    EXPECT_FALSE(bonus->Find("Pinata/7/Shape")->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FALSE(Dynamic("6"));
    EXPECT_FALSE(Tap("Pinata/7"));  // its collider off, it takes no tap
    ASSERT_TRUE(Tap("Pinata/5"));
    EXPECT_TRUE(crack->IsPlaying("crack_3"));
    EXPECT_EQ(Text("ChancesText"), "Chances : 1");
    EXPECT_EQ(Count("bonus reveal"), 3u);
    EXPECT_EQ(Closes(), 0u);
    EXPECT_TRUE(bonus->Find("Rope")->activeSelf());

    // A piece in flight still takes a hit: the last one breaks the pinata apart.
    ASSERT_TRUE(Tap("Pinata/4"));
    Tap("Pinata/5");
    EXPECT_EQ(Count("bonus reveal"), 4u);
    EXPECT_FALSE(bonus->Find("Rope")->activeSelf());
    EXPECT_FALSE(bonus->Find("Hook")->activeSelf());
    EXPECT_TRUE(bonus->Find("AreaEffector")->activeSelf());
    EXPECT_TRUE(Dynamic("5"));
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    EXPECT_EQ(Closes(), 1u);
}

TEST_F(PinataAndGiftBox, TheScoreCatchesUpAfterTheFirstHitAndThePopupShowsTheServersTotal) {
    GameObject* bonus = Open(kSombritaId, "SMBR", "SMBR_PINATA", 3, 1275);
    ASSERT_NE(bonus, nullptr);
    auto* kit = bonus->GetComponent<BonusKit>();
    const std::vector<float> pieces = kit->pieces();
    ASSERT_EQ(pieces.size(), 3u);
    engine.RunFor(0.6);
    ASSERT_TRUE(Tap("Pinata/2"));
    EXPECT_EQ(Text("FlyingScore"), "+" + GlobalUtils::F2(pieces[0]));
    engine.RunFor(1.0);
    ASSERT_TRUE(Tap("Pinata/5"));
    EXPECT_EQ(Text("ScorePlate/ScoreText"), "0.00");
    engine.RunFor(0.5);  // 1.5 s after the first hit: both hits shown
    EXPECT_EQ(Text("ScorePlate/ScoreText"), GlobalUtils::F2(pieces[0] + pieces[1]));
    engine.RunFor(1.0);  // the second hit's own catch-up was dropped with the first
    EXPECT_EQ(Text("ScorePlate/ScoreText"), GlobalUtils::F2(pieces[0] + pieces[1]));

    ASSERT_TRUE(Tap("Pinata/3"));
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    const double closedAt = engine::Clock::Seconds();
    const std::string collect = root + "/FinishPopup/CollectButton";
    ASSERT_TRUE(Run([&] { return test_support::Shown(collect); }, 10));
    EXPECT_GE(engine::Clock::Seconds() - closedAt, 1.9);
    EXPECT_EQ(Text("ScorePlate/ScoreText"), "12.75");
    EXPECT_TRUE(Seen("bonus finish amount=12.75"));
    CollectPopup(bonus);
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 10));
    EXPECT_EQ(Closes(), 1u);
}

TEST_F(PinataAndGiftBox, HitsAndEffectPoolsAreBoundedByTheCrackAnimations) {
    GameObject* bonus = Open(kSombritaId, "SMBR", "SMBR_PINATA", 20, 2000);
    ASSERT_NE(bonus, nullptr);
    auto* pool = bonus->GetComponent<sombrita::PoolManager>();
    auto* game = bonus->GetComponent<sombrita::PinnataBonusManager>();
    const int holds = game->SceneHolds();
    EXPECT_EQ(int(pool->effects.size()), holds);
    EXPECT_EQ(int(pool->coinEffects.size()), holds);
    EXPECT_EQ(Text("ChancesText"), "Chances : " + std::to_string(holds));
    engine.RunFor(0.6);
    for (int n = 0; n < holds + 2; ++n) Tap("Pinata/5");
    EXPECT_EQ(int(Count("bonus reveal")), holds);
    // Every hit showed its own spark where the finger was.
    for (const auto& spark : pool->effects) EXPECT_TRUE(spark->activeSelf());
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    EXPECT_EQ(Closes(), 1u);
}

}  // namespace
