// The pinata and gift box bonuses from their slots: the pieces that fly and the body that
// cracks, the score that catches up, the extra boxes and the finish that always comes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/games_b/sombrita/SombritaBonus.h"
#include "client/bonus/games_b/yulemark/YulemarkBonus.h"
#include "client/core/GlobalUtils.h"
#include "engine/anim/Animation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusRoadKit.h"

using namespace client;
using engine::GameObject;

namespace {

// Plays two bonuses from a slot spin to the way back to the slot, with the chances and the total
// forced on the server beforehand. Open forces the numbers, spins into the bonus and keeps its
// path in root, which Tap, Text and Body put before the names they are given, so Open has to come
// first. Time passes only when a test runs the engine, so the waits between taps are part of what
// is checked. The tests then compare labels, physics bodies, log lines and close requests. The
// gift box tests also replace the scene's builder before opening, to settle a random draw.
constexpr const char* kSombritaId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b11";
constexpr const char* kYulemarkId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b14";

class PinataAndGiftBox : public test_support::BonusRoad {
  protected:
    // The slot's next bonus with these numbers, opened: the bonus object, or nullptr.
    GameObject* Open(const char* gameId, const char* code, const char* bonusCode, int chances,
                     int totalCents) {
        OpenSlot(gameId, code);
        // Amounts go to the server in whole cents: 1275 here is the 12.75 that the labels show
        // later.
        const std::string forced = std::string(R"({"code":")") + bonusCode + R"(","chances":)" +
                                   std::to_string(chances) + R"(,"totalCents":)" +
                                   std::to_string(totalCents) + "}";
        // An empty answer means the server took the forced bonus. With anything else there is no
        // spin, and the test's own null check ends it.
        if (!server.ForceBonusJson(forced).empty()) return nullptr;
        GameObject* bonus = SpinIntoTheBonus(code);
        if (bonus) root = bonus->Path();
        return bonus;
    }
    bool Tap(const std::string& path) {
        const bool hit = engine::EventSystem::ClickPath(root + "/" + path);
        // The short run lets the game act on the tap before the caller reads labels or counts. It
        // also moves the clock, so every tap adds 0.05 s to the timings below.
        engine.RunFor(0.05);
        return hit;
    }
    std::string Text(const std::string& path) { return test_support::TextAt(root + "/" + path); }
    // The piece is looked up and used without a null check, so it must name an existing child of
    // Pinata and Open must have succeeded.
    engine::Rigidbody2D* Body(const char* piece) {
        return GameObject::FindInScenes(root + "/Pinata/" + piece)
            ->GetComponent<engine::Rigidbody2D>();
    }
    bool Dynamic(const char* piece) {
        return Body(piece)->bodyType == engine::RigidbodyType2D::Dynamic;
    }
    // Counts the requests made to the server, whereas "bonus close" is the game's log line; the
    // tests check both.
    size_t Closes() { return FeatureRequests("close/"); }

    // Empty until Open succeeds. It is a path and not a pointer, so every use looks the object up
    // again.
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
    // The body keeps its place when hit; it turns dynamic only at the break, checked near the end
    // of this test.
    EXPECT_FALSE(Dynamic("5"));
    ASSERT_TRUE(Tap("Pinata/4"));
    EXPECT_TRUE(Dynamic("4"));
    EXPECT_TRUE(Dynamic("7"));  // hangs from 4
    EXPECT_FALSE(bonus->Find("Pinata/7/Shape")->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FALSE(Dynamic("6"));
    EXPECT_FALSE(Tap("Pinata/7"));  // its collider off, it takes no tap
    ASSERT_TRUE(Tap("Pinata/5"));
    // The crack is numbered by the hit in the whole round, not by the body's own hits: this is the
    // second hit on 5 but the third overall, after 5 and 4. The miss on 7 used no chance, so 4 - 3
    // leaves 1.
    EXPECT_TRUE(crack->IsPlaying("crack_3"));
    EXPECT_EQ(Text("ChancesText"), "Chances : 1");
    EXPECT_EQ(Count("bonus reveal"), 3u);
    EXPECT_EQ(Closes(), 0u);
    EXPECT_TRUE(bonus->Find("Rope")->activeSelf());

    // A piece in flight still takes a hit: the last one breaks the pinata apart.
    ASSERT_TRUE(Tap("Pinata/4"));
    // The chances are spent by now, so whether this tap lands does not matter; the count below has
    // to stay at 4.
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
    // One share per chance, in the order the hits reveal them: pieces[0] belongs to the first hit,
    // whichever part of the pinata it strikes.
    const std::vector<float> pieces = kit->pieces();
    ASSERT_EQ(pieces.size(), 3u);
    engine.RunFor(0.6);
    ASSERT_TRUE(Tap("Pinata/2"));
    // The flying score shows the hit's own share at once, while the plate below still waits for
    // its catch-up.
    EXPECT_EQ(Text("FlyingScore"), "+" + GlobalUtils::F2(pieces[0]));
    engine.RunFor(1.0);
    ASSERT_TRUE(Tap("Pinata/5"));
    // About 1.1 s after the first hit, so the plate has not moved yet although two shares are
    // already revealed.
    EXPECT_EQ(Text("ScorePlate/ScoreText"), "0.00");
    engine.RunFor(0.5);  // 1.5 s after the first hit: both hits shown
    EXPECT_EQ(Text("ScorePlate/ScoreText"), GlobalUtils::F2(pieces[0] + pieces[1]));
    // The second hit came at about 1.05 s, so a catch-up of its own would fall near 2.55 s. This
    // run goes past that moment, and the plate must not add the second share again.
    engine.RunFor(1.0);  // the second hit's own catch-up was dropped with the first
    EXPECT_EQ(Text("ScorePlate/ScoreText"), GlobalUtils::F2(pieces[0] + pieces[1]));

    ASSERT_TRUE(Tap("Pinata/3"));
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    const double closedAt = engine::Clock::Seconds();
    const std::string collect = root + "/FinishPopup/CollectButton";
    ASSERT_TRUE(Run([&] { return test_support::Shown(collect); }, 10));
    // The collect button may not show before the popup has had its time: at least 1.9 s on the
    // engine's clock after the close was logged.
    EXPECT_GE(engine::Clock::Seconds() - closedAt, 1.9);
    EXPECT_EQ(Text("ScorePlate/ScoreText"), "12.75");
    EXPECT_TRUE(Seen("bonus finish amount=12.75"));
    CollectPopup(bonus);
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 10));
    // Collecting sends no second close; the one sent after the last hit is the round's only one.
    EXPECT_EQ(Closes(), 1u);
}

TEST_F(PinataAndGiftBox, HitsAndEffectPoolsAreBoundedByTheCrackAnimations) {
    GameObject* bonus = Open(kSombritaId, "SMBR", "SMBR_PINATA", 20, 2000);
    ASSERT_NE(bonus, nullptr);
    auto* pool = bonus->GetComponent<sombrita::PoolManager>();
    auto* game = bonus->GetComponent<sombrita::PinnataBonusManager>();
    // The scene's own limit on hits. The 20 chances forced above exceed it, so the label and both
    // pools follow this number and not the server's.
    const int holds = game->SceneHolds();
    EXPECT_EQ(int(pool->effects.size()), holds);
    EXPECT_EQ(int(pool->coinEffects.size()), holds);
    EXPECT_EQ(Text("ChancesText"), "Chances : " + std::to_string(holds));
    engine.RunFor(0.6);
    // Two taps more than the limit, all on the body since it stays in place. The extra two must
    // reveal nothing.
    for (int n = 0; n < holds + 2; ++n) Tap("Pinata/5");
    EXPECT_EQ(int(Count("bonus reveal")), holds);
    // Every hit showed its own spark where the finger was.
    for (const auto& spark : pool->effects) EXPECT_TRUE(spark->activeSelf());
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    EXPECT_EQ(Closes(), 1u);
}

TEST_F(PinataAndGiftBox, ATapOnAPieceSwingsThePinataAwayFromTheFinger) {
    GameObject* bonus = Open(kSombritaId, "SMBR", "SMBR_PINATA", 3, 300);
    ASSERT_NE(bonus, nullptr);
    auto* swing = bonus->Find("Pinata")->GetComponent<engine::Rigidbody>();
    auto* help = bonus->Find("HelpText")->GetComponent<engine::Animation>();
    engine.RunFor(1.1);  // the help text is up
    const engine::Vec2 at =
        engine::RectTransformUtility::WorldCenter(bonus->Find("Pinata/3")->rectTransform());
    // The tap goes in through the input queue, not as a click on a path, because the swing depends
    // on where the finger is.
    engine::Input::QueueTap(at);
    engine.RunFor(0.05);
    EXPECT_EQ(Count("bonus reveal"), 1u);
    ASSERT_EQ(swing->forces.size(), 1u);
    // From the upper right piece the push goes down and to the left, followSpeed strong.
    EXPECT_LT(swing->forces[0].x, 0);
    EXPECT_LT(swing->forces[0].y, 0);
    EXPECT_NEAR(std::hypot(swing->forces[0].x, swing->forces[0].y), 10, 1e-3);
    // The press of the first hit sends the help text away, once; one off the pinata swings
    // nothing.
    EXPECT_TRUE(help->IsPlaying("Anim_HelpText_REV"));
    engine.RunFor(1);
    engine::Input::QueueTap({100, 100});
    engine.RunFor(0.05);
    // The 1 s run lets the first play of this animation end, so finding it playing here would mean
    // that the second press had started it again.
    EXPECT_FALSE(help->IsPlaying("Anim_HelpText_REV"));
    EXPECT_EQ(swing->forces.size(), 1u);
    EXPECT_EQ(Count("bonus reveal"), 1u);
}

// ---- gift boxes ----

class GiftBoxes : public PinataAndGiftBox {
  protected:
    // The gift box scene with its extra-box draw always won (-1) or always lost (99).
    static void DrawAbove(int threshold) {
        // Must run before OpenGifts, because the bonus is built from whatever builder is
        // registered under the template's name. The threshold is captured by value, so the builder
        // can outlive this call.
        engine::Resources::Register(yulemark::kYulemarkTemplate, [threshold] {
            GameObject* root = yulemark::BuildYulemarkBonus();
            root->GetComponent<yulemark::YulemarkBonusManager>()->extraBoxDrawAbove = threshold;
            return root;
        });
    }
    // Opened with the releasing pick set: the draw is the game's, the pick is the test's.
    yulemark::YulemarkBonusManager* OpenGifts(int chances, int releasingPick) {
        GameObject* bonus = Open(kYulemarkId, "YLMK", "YLMK_GIFT", chances, 1275);
        if (!bonus) return nullptr;
        auto* game = bonus->GetComponent<yulemark::YulemarkBonusManager>();
        // Counts picks from zero: 2 makes the third pick release the extra boxes. It is set after
        // opening, so it replaces what the game chose itself.
        game->rewardCunter = releasingPick;
        return game;
    }
    // One pick, then the 1.5 s the touch pad is off; a tap meanwhile does nothing.
    bool Pick(int box) {
        if (!Tap("Boxes/Box_" + std::to_string(box))) return false;
        // Taps the next box, going from 9 back to 1. If that tap lands, the pad was not off and
        // the pick counts as failed.
        if (Tap("Boxes/Box_" + std::to_string(box % 9 + 1))) return false;
        engine.RunFor(1.6);
        return true;
    }
    // The sum of the shares revealed so far, which can stay below the server's total when not
    // every share is picked.
    double RevealedTotal() {
        return GameObject::FindInScenes(root)->GetComponent<BonusKit>()->revealedTotal();
    }
    // Returns void because the ASSERT macros need it. A failed one leaves this helper only, not
    // the test that called it.
    void ContinueAndGoBack() {
        const std::string cont = root + "/FinalWinPanel/ContinueButton";
        ASSERT_TRUE(Run([&] { return test_support::Shown(cont); }, 10));
        EXPECT_EQ(Text("FinalWinPanel/GameTokens"), "12.75");
        EXPECT_TRUE(Seen("bonus finish amount=12.75 panel=finalwinpanel"));
        engine.RunFor(1.5);
        ASSERT_TRUE(engine::EventSystem::ClickPath(cont));
        // A second click right away; the 2 s run below gives a second way back time to show up in
        // the count.
        engine::EventSystem::ClickPath(cont);
        ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 10));
        engine.RunFor(2);
        EXPECT_EQ(Count("bonus back"), 1u);
        EXPECT_EQ(Closes(), 1u);
    }
};

TEST_F(GiftBoxes, ReleasedOnTheLastRegularPickTheExtraBoxesAddTwoChancesAndTheGameGoesOn) {
    DrawAbove(-1);
    yulemark::YulemarkBonusManager* game = OpenGifts(3, 2);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->tokenRewardList.size(), 5u);  // split over n + 2
    EXPECT_EQ(Text("Header/Chances/ChanceText"), "3");
    EXPECT_EQ(Text("Header/MessageText"), "Tap to select any 3 out of 9 gift boxes.");
    ASSERT_TRUE(Pick(1));
    ASSERT_TRUE(Pick(2));
    ASSERT_TRUE(Pick(3));
    EXPECT_EQ(Text("Boxes/Box_3/ExtraText"), "2 Additional Chances");
    EXPECT_EQ(Text("WinPanel/GiftBoxes/Text"), "2");
    // No chance left, but the check at the end of the pick waits for the flight.
    EXPECT_EQ(game->totalChance, 0);
    EXPECT_FALSE(game->bonusKit->finishing());
    ASSERT_TRUE(Run([this] { return Count("bonus extra") == 2; }, 5));
    EXPECT_TRUE(Seen("bonus extra chances=1"));
    EXPECT_TRUE(Seen("bonus extra chances=2"));
    EXPECT_EQ(Text("Header/Chances/ChanceText"), "2");
    engine.RunFor(1);
    // The landed boxes raised the chances from 0 to 2, so the check that waited for them finds
    // picks left and does not finish.
    EXPECT_FALSE(game->bonusKit->finishing());
    ASSERT_TRUE(Pick(4));
    ASSERT_TRUE(Pick(5));
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 5));
    // Three regular picks and two extra ones use up all five shares, so their sum reaches the full
    // 12.75.
    EXPECT_EQ(Count("bonus reveal"), 5u);
    EXPECT_EQ(GlobalUtils::F2(RevealedTotal()), "12.75");
    EXPECT_FALSE(Tap("Boxes/Box_6"));  // every box closed at the finish
    ContinueAndGoBack();
}

TEST_F(GiftBoxes, AFinishCheckFallenDuringTheFlightRunsWhenItLands) {
    DrawAbove(-1);
    yulemark::YulemarkBonusManager* game = OpenGifts(3, 2);
    ASSERT_NE(game, nullptr);
    for (int box = 1; box <= 3; ++box) ASSERT_TRUE(Pick(box));
    ASSERT_TRUE(game->isAnimationRunning);
    // As if both extra chances had gone to picks before the boxes came down.
    game->totalChance = -2;
    // Each landing box adds one chance, so -2 goes to -1 and then 0. With none left after the
    // second, the finish that was held back has to run now.
    ASSERT_TRUE(Run([this] { return Count("bonus extra") == 2; }, 5));
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 5));
    EXPECT_EQ(Closes(), 1u);
}

TEST_F(GiftBoxes, TheDrawLostSplitsOverTheChancesAndNoBoxReleasesAnything) {
    DrawAbove(99);
    // The first pick is named as the releasing one, yet with the draw lost its box must still hold
    // no extra boxes.
    yulemark::YulemarkBonusManager* game = OpenGifts(3, 0);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->tokenRewardList.size(), 3u);
    for (int box = 1; box <= 3; ++box) ASSERT_TRUE(Pick(box));
    EXPECT_EQ(game->rewardGiftItemScriptList[0]->reward.NoOfGiftBox, 0);
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 5));
    EXPECT_EQ(Count("bonus extra"), 0u);
    EXPECT_EQ(GlobalUtils::F2(RevealedTotal()), "12.75");
    ContinueAndGoBack();
}

TEST_F(GiftBoxes, WithFewerChancesThanTheReleasingPickTheFinalPanelStillShowsTheServersWin) {
    DrawAbove(-1);
    yulemark::YulemarkBonusManager* game = OpenGifts(1, 2);
    ASSERT_NE(game, nullptr);
    // One chance plus two makes three shares, but the releasing pick would be the third and is
    // never reached. Only the first share is revealed, and the panel still has to show the full
    // 12.75.
    ASSERT_EQ(game->tokenRewardList.size(), 3u);
    ASSERT_TRUE(Pick(5));
    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 5));
    EXPECT_EQ(Text("Header/GameTokensText"), GlobalUtils::F2(game->tokenRewardList[0]));
    EXPECT_LT(RevealedTotal(), 12.75);
    ContinueAndGoBack();
}
}  // namespace
