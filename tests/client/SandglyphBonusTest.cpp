// The treasure-room artefact bonus: the order of looks drawn once, one dig at a time, the
// reveals in split order, the congratulation panel with the server's win and one collect.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/bonus/games_b/sandglyph/SandglyphBonus.h"
#include "client/core/GlobalUtils.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "tests/support/BonusRoadKit.h"

using namespace client;
using engine::GameObject;
using sandglyph::ArtEffectPositionHandler;

namespace {

constexpr const char* kGameId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b12";

TEST(SandglyphLooks, TheOrderIsDrawnOncePerBonusAndASecondEnableKeepsIt) {
    // The engine comes first because objects and components need it. Fixed seeds make each draw
    // repeatable.
    engine::Engine engine{engine::EngineOptions{1, 1'700'000'000'000}};
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        auto* room = GameObject::Create("Room");
        auto* handler = room->AddComponent<ArtEffectPositionHandler>();
        // The order is sorted in a copy, so the handler's own list stays as drawn. Equality with 0
        // to 5 proves that each look appears exactly once.
        std::vector<int> sorted = handler->list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        const std::vector<int> drawn = handler->list;
        // The object and the component are each switched off and on, since either one enables the
        // handler again. A new draw there would change the looks in the middle of a bonus.
        room->SetActive(false);
        room->SetActive(true);
        handler->SetEnabled(false);
        handler->SetEnabled(true);
        EXPECT_EQ(handler->list, drawn);
        EXPECT_EQ(ArtefactRevealInterface::Instance.get(), handler);
        engine::Destroy(room);
        // The step lets the destruction take effect before the next pass creates its own handler
        // and expects the shared instance to point to it.
        engine.Step(0.02);
    }
}

class SandglyphRound : public test_support::BonusRoad {
  protected:
    // The bonus is forced after the slot is open and before the spin that leads into it; an empty
    // reply means the server accepted it. The function returns a value, so it cannot use ASSERT,
    // and the caller has to check for null.
    GameObject* Open(const std::string& forced) {
        OpenSlot(kGameId, "SNDG");
        EXPECT_EQ(server.ForceBonusJson(forced), "");
        return SpinIntoTheBonus("SNDG");
    }
};

TEST_F(SandglyphRound, OneDigAtATimeTheLooksInTheDrawnOrderAndTheServersWinOnThePanel) {
    // Two chances allow two digs. The total is in cents, so 1275 must appear as 12.75 in the
    // transcript, on the panel and in the score box.
    GameObject* bonus = Open(R"({"code":"SNDG_ARTEFACT","chances":2,"totalCents":1275})");
    ASSERT_NE(bonus, nullptr);
    const std::string root = bonus->Path();
    auto* kit = bonus->GetComponent<BonusKit>();
    auto* game = bonus->GetComponent<sandglyph::TreasureRoomGameManager>();
    auto* order = bonus->GetComponent<ArtEffectPositionHandler>();
    ASSERT_TRUE(kit && game && order);
    EXPECT_TRUE(test_support::Shown(root + "/Chances/Chance_2"));
    EXPECT_FALSE(test_support::Shown(root + "/Chances/Chance_3"));
    // Before the instructions are read the artefacts take no taps.
    Click(bonus, "Artefacts/Artefact_1");
    EXPECT_EQ(kit->revealed(), 0);
    ASSERT_TRUE(Click(bonus, "HelpPanel/GotItButton"));
    engine.RunFor(1);
    EXPECT_FALSE(test_support::Shown(root + "/HelpPanel"));

    ASSERT_TRUE(Click(bonus, "Artefacts/Artefact_1"));
    EXPECT_EQ(kit->revealed(), 1);
    auto* chance =
        GameObject::FindInScenes(root + "/Chances/Chance_2")->GetComponent<engine::Image>();
    EXPECT_EQ(chance->sprite, game->sprite_BlackPlough);  // markers go from the last shown
    const std::string value = root + "/Artefacts/Artefact_1/ValueText";
    // The value is still hidden 2.2 s after the tap and visible at 2.4 s. Later waits add to the
    // same clock: the early tap comes at 3.1 s and the accepted one at 3.4 s.
    engine.RunFor(2.2);
    EXPECT_FALSE(test_support::Shown(value));
    engine.RunFor(0.2);
    EXPECT_TRUE(test_support::Shown(value));
    EXPECT_EQ(test_support::TextAt(value), "+ " + GlobalUtils::F2(kit->pieces().at(0)));
    // The first look shown is the first of the drawn order.
    auto* look = GameObject::FindInScenes(root + "/Artefacts/Artefact_1/Look")
                     ->GetComponent<engine::SkeletonAnimation>();
    const std::vector<std::string> names = {"Mask", "Scarab", "Vase", "Ankh", "Crown", "Idol"};
    // The drawn number is an index into these names, so an order that starts with 2 plays
    // "Vase_Reveal" now and "Vase_Loop" once the dig is over.
    EXPECT_EQ(look->AnimationName(), names.at(size_t(order->list.at(0))) + "_Reveal");
    // Still digging: the next artefact takes no tap until 3.3 s after the first.
    engine.RunFor(0.7);
    Click(bonus, "Artefacts/Artefact_2");
    EXPECT_EQ(kit->revealed(), 1);
    engine.RunFor(0.3);
    EXPECT_EQ(order->numberIncrease, 1);
    EXPECT_EQ(look->AnimationName(), names.at(size_t(order->list.at(0))) + "_Loop");
    ASSERT_TRUE(Click(bonus, "Artefacts/Artefact_2"));
    EXPECT_EQ(kit->revealed(), 2);
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    // The panel's delay is measured from the close, so the time is taken as soon as that line is
    // seen.
    const double closeAt = engine::Time::time();
    // A tap after the last pick digs nothing.
    engine.RunFor(3.4);
    Click(bonus, "Artefacts/Artefact_3");
    EXPECT_FALSE(test_support::Shown(root + "/Artefacts/Artefact_3/Digging"));
    const std::string panel = root + "/Congratulation";
    // 3.4 s have already passed since the close, so the panel may appear up to 3.85 s after it,
    // the upper end of the tolerance.
    ASSERT_TRUE(Run([&] { return test_support::Shown(panel); }, 5));
    EXPECT_NEAR(engine::Time::time() - closeAt, 3.6, 0.25);
    EXPECT_TRUE(Seen("bonus finish amount=12.75 panel=congratulation"));
    EXPECT_EQ(test_support::TextAt(panel + "/ScoreText"), "12.75");
    EXPECT_EQ(test_support::TextAt(root + "/ScoreBox/ScoreText"), "Score : 12.75");
}

}  // namespace
