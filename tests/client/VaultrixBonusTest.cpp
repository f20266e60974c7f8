// The Vaultrix locker bonus: opened by the bonus loader from data put into the response store
// by hand, with its close answered on loopback; the idle wave, the picks and their amounts,
// the one close request, the grey layer, the collect pop-up and the way back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/LuckBasedView.h"
#include "client/bonus/games_a/vaultrix/VaultrixScene.h"
#include "client/bonus/games_a/vaultrix/Vaultrix_BonusGame.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/lobby/GameLaunch.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotScene.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusRoadKit.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using client::vaultrix::Vaultrix_BonusGame;
using client::vaultrix::Vaultrix_Reward_Enum;
using engine::GameObject;
using test_support::Shown;

namespace {

// Rounds to the nearest cent instead of cutting off, because a decimal amount is rarely exact in a
// double: 0.29 * 100 comes out as 28.999999999999996, which a plain cast would turn into 28 and
// llround turns into 29. Sums and comparisons of money in these tests go through here so that they
// are exact.
int64_t Cents(double amount) {
    return std::llround(amount * 100);
}

// Builds the close answer by joining raw JSON pieces around the three numbers. std::to_string
// writes a double with six decimals, so 812.5 goes out as 812.500000, which is still a valid JSON
// number and keeps whole cents intact.
std::string CloseAnswer(double win, double gameTokens, double sweepTokens) {
    return R"({"freeSpin":0,"totalWin":)" + std::to_string(win) + R"(,"token":{"gameTokens":)" +
           std::to_string(gameTokens) + R"(,"sweepTokens":)" + std::to_string(sweepTokens) +
           R"(},"bigWin":0,"megaWin":0})";
}

// Fixture that plays the locker bonus without a slot around it. Open fills the response store,
// scripts the close on the local server and lets the loader build the bonus; a test then taps
// lockers, steps the engine, and compares three views of the same round: the game's fields, the
// transcript lines and the requests the server logged. The server is declared before the engine,
// so it is destroyed after it and outlives the client that talks to it.
class VaultrixBonus : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // The order matters: the server has to be running before the client services are pointed at
    // it, and the bonus is registered before a test asks the loader for its template.
    void SetUp() override {
        devserver::ServerOptions options;
        options.control = true;
        options.seed = 11;
        server.Start(options);
        test_support::ResetClientState();
        test_support::StartClientServices(server);
        vaultrix::RegisterVaultrixBonus();
        GameObject::Create("BonusApi")->AddComponent<LuckBasedView>();
        loader = GameObject::Create("BonusGameLoader")->AddComponent<BonusGameLoader>();
        // A list of one entry, so index 0 in Open can stand for nothing but the locker bonus.
        loader->bonusGameList = {
            {"VLTX_LOCKER", vaultrix::kVaultrixTemplate, BONUS_TYPE::LUCK_BASED, ""}};
        capture = std::make_unique<engine::TranscriptCapture>();
    }
    void TearDown() override {
        capture.reset();
        engine::Prefs::Close();
    }

    // A new bonus session with the data the bonus API would have stored, then the loader's
    // way in.
    void Open(int chances, double total, double closeWin = -1) {
        // A fresh session id per opening gives a fresh close path, so CloseRequests starts from
        // zero even when a test opens several bonuses on one server: the first round counts under
        // vault-play-1, the second under vault-play-2.
        GlobalData::gameFeaturePlaySessionId = "vault-play-" + std::to_string(++sessions);
        closePath = "engine/v1/game/feature/play/close/" + GlobalData::gameFeaturePlaySessionId;
        auto* store = Classes::instance.get();
        store->luckBasedGameInfoRes.sessionCounter = chances;
        store->luckBasedFeatureOptionRes.featureOptions.resize(1);
        store->luckBasedFeatureOptionRes.featureOptions[0].tokens = total;
        // A negative closeWin means "the same as the total", so a win of 0 can still be scripted
        // as itself. The two balances are fixed values that the tests look for in GlobalData after
        // the close.
        server.Script(closePath, {200, CloseAnswer(closeWin < 0 ? total : closeWin, 812.5, 24.75)});
        loader->CURRENT_BONUS_INDEX = 0;
        loader->waitForResponse = false;
        loader->LoadBonusGame(0);
        // A failing ASSERT returns from Open alone, not from the test that called it; the failure
        // is recorded, but the test's next line still runs.
        ASSERT_TRUE(engine.RunUntil([this] { return loader->bonusGameGo.get() != nullptr; }, 5));
        engine.Step(1.0 / 60);  // the game starts
        Forget();
    }
    // Looked up anew on each call, because the bonus object goes away after the collect; from then
    // on this gives nullptr. Locker, Popup and the text helpers do no such check and need an open
    // bonus.
    Vaultrix_BonusGame* Game() const {
        GameObject* go = loader->bonusGameGo.get();
        return go ? go->GetComponent<Vaultrix_BonusGame>() : nullptr;
    }
    GameObject* Locker(int n) const {
        return loader->bonusGameGo->Find("LockerContainer/Content_" + std::to_string(n));
    }
    // Goes through the event system as a player's press would, so the state of the locker's button
    // counts. Calling the game's pick handler directly would skip that.
    bool Tap(int n) { return engine::EventSystem::ClickObject(Locker(n)); }
    GameObject* Popup() const { return Game()->collectRewardPopupObj.get(); }
    std::string TotalText() const { return Game()->tokenValueText->text(); }
    std::string ChancesText() const { return Game()->chancesValueText->text(); }

    size_t CloseRequests() const { return test_support::CountRequests(server, closePath); }
    // The amounts of the "bonus reveal" lines, in order.
    std::vector<double> Revealed() {
        // The group takes digits and dots but no minus sign, so a line with a negative amount
        // drops out of the result and shows up as a wrong number of amounts.
        const std::regex re("bonus reveal .*amount=([0-9.]+)");
        std::vector<double> out;
        std::smatch m;
        for (const auto& line : Lines())
            if (std::regex_search(line, m, re)) out.push_back(std::stod(m[1]));
        return out;
    }
    bool Run(const std::function<bool()>& done, double limit = 10) {
        return engine.RunUntil(done, limit);
    }

    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 3}};
    BonusGameLoader* loader = nullptr;
    int sessions = 0;
    std::string closePath;
    std::unique_ptr<engine::TranscriptCapture> capture;
};

// The wave moves by half a second per diagonal, with three lockers in a row. Counting row and
// column from 0, a locker wakes at (row + column) * 0.5 s: locker 1 at once, 2 and 4 at 0.5, 3 at
// 1.0, and 12, in row 3 and column 2, at 2.5. The checks sit just before and just after those
// moments.
TEST_F(VaultrixBonus, TheLockersWakeInADiagonalWave) {
    Open(3, 30);
    const double start = engine::Clock::Seconds();
    auto idle = [this](int n) { return Locker(n)->Find("Idle")->activeSelf(); };
    auto closed = [this](int n) { return Locker(n)->Find("Default")->activeSelf(); };
    for (int n = 1; n <= 12; ++n) EXPECT_TRUE(Locker(n)->activeSelf()) << n;
    engine.RunFor(0.05);
    EXPECT_TRUE(idle(1));
    EXPECT_FALSE(closed(1));
    EXPECT_FALSE(idle(2));
    // Runs up to a moment measured from the start rather than for a fixed stretch. RunFor advances
    // in frames, and small overshoots added up over several calls could otherwise carry a check
    // past the edge it tests.
    engine.RunFor(0.45 - (engine::Clock::Seconds() - start));
    EXPECT_FALSE(idle(2));
    engine.RunFor(0.1);
    EXPECT_TRUE(idle(2));
    EXPECT_TRUE(idle(4));  // the next row's first locker is on the same diagonal
    EXPECT_FALSE(idle(3));
    engine.RunFor(0.5);
    EXPECT_TRUE(idle(3));
    engine.RunFor(2.4 - (engine::Clock::Seconds() - start));
    EXPECT_FALSE(idle(12));
    EXPECT_TRUE(closed(12));
    engine.RunFor(0.2);
    EXPECT_TRUE(idle(12));
    EXPECT_FALSE(closed(12));
}

// Runs whole rounds one after another on the same loader, each from opening to the way back, so
// leftovers of one round would disturb the next. The zero-chance case makes no tap and still has
// to send its close.
TEST_F(VaultrixBonus, PicksRevealTheTotalSplitByKindAndTheLastOneClosesOnce) {
    const struct {
        int chances;
        double total;
        double closeWin;
        int played;
    } cases[] = {
        {0, 25.00, 25.00, 0},   {1, 17.35, 17.35, 1}, {4, 100.01, 100.01, 4},
        {4, 9.99, 12.50, 4},     // the pop-up shows the server's win, not the split
        {15, 50.00, 50.00, 12},  // no more picks than lockers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chances);
        Open(c.chances, c.total, c.closeWin);
        Vaultrix_BonusGame* game = Game();
        ASSERT_NE(game, nullptr);
        // Everything is drawn before the first pick.
        EXPECT_EQ(game->numberOfChances, c.played);
        ASSERT_EQ(game->rewardValueList.size(), size_t(c.played));
        ASSERT_EQ(game->rewardSelectionEnumList.size(), size_t(c.played));
        EXPECT_EQ(TotalText(), "0");
        EXPECT_EQ(ChancesText(), std::to_string(c.played));
        // A kind's enum value is also its weight in the split, so an expected share is total *
        // weight / sum of weights. If four draws weighed 1, 1, 2 and 2, a total of 9.99 would give
        // shares of 1.665, 1.665, 3.33 and 3.33.
        float weights = 0;
        for (auto kind : game->rewardSelectionEnumList) weights += float(int(kind));

        for (int n = 1; n <= c.played; ++n) {
            // Checked before each pick, the last included, to show that the close waits until the
            // chances are used up. No frame runs between the taps, so the counter text has to
            // change within the press itself.
            EXPECT_EQ(CloseRequests(), 0u);
            ASSERT_TRUE(Tap(n));
            EXPECT_EQ(ChancesText(), std::to_string(c.played - n));
        }
        EXPECT_EQ(game->gameStarted, false);
        // The close goes out while the last locker is still opening.
        ASSERT_TRUE(Run([this] { return CloseRequests() == 1; }, 0.5));
        // With twelve picks locker 12 has already been opened, so there is no spare locker to try.
        // The result of the extra tap is ignored, since what counts is that no reveal and no
        // chance is added.
        if (c.played < 12) {  // a pick beyond the last changes nothing
            Tap(12);
            EXPECT_EQ(Count("bonus reveal"), size_t(c.played));
            EXPECT_EQ(game->currentChance, c.played);
            // The idle wave may or may not have reached locker 12 by now, so either look is
            // accepted. The check fails if the closed locker is hidden and its reward is showing,
            // which would mean that the extra tap opened it.
            EXPECT_TRUE(Locker(12)->Find("Default")->activeSelf() ||
                        !Locker(12)->Find("Reward")->activeSelf());
        }

        const std::vector<double> amounts = Revealed();
        ASSERT_EQ(amounts.size(), size_t(c.played));
        int64_t cents = 0;
        for (size_t i = 0; i < amounts.size(); ++i) {
            EXPECT_GE(amounts[i], 0);
            const float weight = float(int(game->rewardSelectionEnumList[i]));
            // The tolerance is a cent and a little more, because rounded shares need not add up to
            // the total. Shares of 1.665, 1.665, 3.33 and 3.33 rounded to 1.67, 1.67, 3.33 and
            // 3.33 make 10.00 instead of 9.99, so one amount has to give way by a cent.
            EXPECT_NEAR(amounts[i], c.total * weight / weights, 0.011) << i;
            EXPECT_EQ(Cents(amounts[i]), Cents(game->rewardValueList[i])) << i;
            cents += Cents(amounts[i]);
        }
        // The shares must add up to the total to the cent, whatever was rounded on the way.
        // Without picks nothing is revealed, so the sum stays 0 although the total is 25.00.
        if (c.played > 0) EXPECT_EQ(cents, Cents(c.total));

        ASSERT_TRUE(Run([this] { return Count("bonus close") == 1; }, 2));
        EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 812.5);
        EXPECT_DOUBLE_EQ(GlobalData::SweepToken(), 24.75);
        EXPECT_DOUBLE_EQ(Classes::instance->closeBonusGameRes.totalWin, c.closeWin);
        // Together with the 0.15 s below this brackets the pop-up's delay of four seconds after
        // the close: still hidden at 3.9, showing at about 4.05.
        engine.RunFor(3.9);
        EXPECT_FALSE(Popup()->activeSelf());
        // The lockers left are greyed by now.
        GameObject* grey = game->greayOutLocker.get();
        EXPECT_TRUE(grey->activeSelf());
        EXPECT_FLOAT_EQ(grey->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
        if (c.played > 0) EXPECT_EQ(TotalText(), GlobalUtils::F2(c.total));
        engine.RunFor(0.15);
        EXPECT_TRUE(Popup()->activeSelf());
        engine.RunFor(2.0);  // the pop-up's count-up
        // The two labels have different sources. In the case with 9.99 and 12.50 the running total
        // ends on 9.99, the sum of the lockers, while the pop-up counts up to 12.50 from the close
        // answer.
        EXPECT_EQ(Popup()->Find("ScoreText")->GetComponent<engine::Text>()->text(),
                  GlobalUtils::F2(c.closeWin));
        ASSERT_TRUE(engine::EventSystem::ClickObject(Popup()->Find("CollectButton")));
        ASSERT_TRUE(Run([this] { return Count("bonus back") == 1; }, 6));
        EXPECT_EQ(Count("bonus collect"), 1u);
        EXPECT_EQ(loader->bonusGameGo.get(), nullptr);
        // Counted again after the collect and the way back, so a second close sent from either of
        // those would be caught too.
        EXPECT_EQ(CloseRequests(), 1u);
        Forget();
    }
}

TEST_F(VaultrixBonus, APickedLockerOpensOnItsKindAndTakesNoSecondPress) {
    Open(3, 12);
    Vaultrix_BonusGame* game = Game();
    // Locker 12 is picked before the idle wave reaches it.
    ASSERT_TRUE(Tap(12));
    Tap(12);  // its button no longer takes presses
    EXPECT_EQ(game->currentChance, 1);
    EXPECT_EQ(Count("bonus reveal"), 1u);
    GameObject* locker = Locker(12);
    EXPECT_FALSE(locker->Find("Default")->activeSelf());
    // The pick itself swaps the closed picture for the idle skeleton, since the wave would not
    // have done so before 2.5 s. The opening clip plays on that skeleton, so the object has to be
    // active at once.
    EXPECT_TRUE(locker->Find("Idle")->activeSelf());
    EXPECT_FALSE(game->tutorialText->activeSelf());

    const Vaultrix_Reward_Enum kind = game->rewardSelectionEnumList[0];
    // Kinds count from 1 and the table from 0, hence the minus one. Of the clips, the first opens
    // the locker on the idle skeleton, the second follows on the same skeleton, and the third
    // plays on the reward.
    const auto& clips = game->LockerAnimationsData[size_t(int(kind) - 1)].animationNM;
    auto* idle = locker->Find("Idle")->GetComponent<engine::SkeletonAnimation>();
    EXPECT_EQ(idle->AnimationName(), clips[0]);
    EXPECT_FALSE(locker->Find("Reward")->activeSelf());
    // Waits for the clip's own length because the kind is drawn at random and the clips need not
    // be equally long. The extra 0.05 s gives the follow-up clip a few frames to start.
    engine.RunFor(idle->ClipLength(clips[0]) + 0.05);
    EXPECT_EQ(idle->AnimationName(), clips[1]);
    GameObject* reward = locker->Find("Reward");
    EXPECT_TRUE(reward->activeSelf());
    auto* rewardSkeleton = reward->GetComponentInChildren<engine::SkeletonAnimation>();
    EXPECT_EQ(rewardSkeleton->AnimationName(), clips[2]);
    // Coins of the kind: many for diamonds, a few otherwise.
    size_t coins = 0;
    for (int i = 0; i < rewardSkeleton->gameObject()->childCount(); ++i)
        coins += rewardSkeleton->gameObject()->GetChild(i)->name.rfind("Coin_", 0) == 0;
    EXPECT_EQ(coins, kind == Vaultrix_Reward_Enum::Diamond ? 40u : 10u);
    GameObject* amount = reward->Find("RewardAmountTemplate(Clone)");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->GetComponentInChildren<engine::Text>()->text(),
              "+" + GlobalUtils::F2(game->rewardValueList[0]));
    // By now the amount has settled at 0.9 of its size, the reward skeleton has faded out, and the
    // running total has taken in this first share.
    engine.RunFor(1.6);
    EXPECT_NEAR(amount->transform()->localScale.x, 0.9f, 1e-4);
    EXPECT_NEAR(rewardSkeleton->skeleton.color.a, 0.0f, 1e-4);
    EXPECT_EQ(TotalText(), GlobalUtils::F2(game->rewardValueList[0]));
    // Every coin has landed and gone; the total's panel is back at its size.
    coins = 0;
    for (int i = 0; i < rewardSkeleton->gameObject()->childCount(); ++i)
        coins += rewardSkeleton->gameObject()->GetChild(i)->name.rfind("Coin_", 0) == 0;
    EXPECT_EQ(coins, 0u);
    EXPECT_EQ(game->coinEffect->transform()->parent()->localScale, engine::Vec3::One());
    EXPECT_EQ(CloseRequests(), 0u);
}

TEST_F(VaultrixBonus, ACoinBurstHoldsAtMostFiftyCoins) {
    Open(3, 12);
    auto* coins = Game()->coinEffect.get();
    GameObject* spawn = Locker(1);
    const struct {
        int amount;
        int spawned;
    } cases[] = {{0, 0}, {-3, 0}, {5, 5}, {120, 50}};
    // The children are counted right after the call, without a frame in between, so the coins have
    // to be created inside it. Two seconds later the count must be back where it was, or bursts
    // would pile up on the locker.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const int before = spawn->childCount();
        coins->SpawnCoinEffect(spawn->transform(), coins->transform(), c.amount, 60, 2);
        EXPECT_EQ(spawn->childCount() - before, c.spawned);
        engine.RunFor(2.0);
        EXPECT_EQ(spawn->childCount(), before);
    }
    const int before = spawn->childCount();
    coins->SpawnCoinEffect(spawn->transform(), coins->transform(), 5, 60, 7);  // no such kind
    EXPECT_EQ(spawn->childCount(), before);
}

// The tap spends the single chance and so already leads to the close; the two direct calls come on
// top of it. The extra second after the first answer gives a late second request time to arrive
// before the count.
TEST_F(VaultrixBonus, ASecondFinishSendsNothingMore) {
    Open(1, 8);
    ASSERT_TRUE(Tap(5));
    Game()->FinishGame();
    Game()->FinishGame();
    ASSERT_TRUE(Run([this] { return Count("bonus close") == 1; }, 2));
    engine.RunFor(1.0);
    EXPECT_EQ(CloseRequests(), 1u);
}

// ---- the whole road: a spin of the Vaultrix slot triggers the bonus ----

constexpr const char* kVaultrixGameId = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e09";

// Here the chances, total and session come from the devserver through a real spin, not from values
// stored by hand as in the fixture above. That is why these tests can compare the client's
// balances with the server's own player record.
class VaultrixRoad : public test_support::BonusRoad {
  protected:
    void OpenVaultrix() { OpenSlot(kVaultrixGameId, "VLTX"); }
    // A spin that triggers the locker bonus, its start pressed: the bonus object, or nullptr.
    GameObject* SpinIntoTheBonus() { return BonusRoad::SpinIntoTheBonus("VLTX"); }
};

TEST_F(VaultrixRoad, ABonusSpinPlaysTheLockersClosesOnceAndTheSlotGoesOn) {
    OpenVaultrix();
    GameObject* bonus = SpinIntoTheBonus();
    ASSERT_NE(bonus, nullptr);
    // Copied by value, so the request count at the end belongs to this bonus whatever the global
    // holds once the slot has gone on.
    const std::string session = GlobalData::gameFeaturePlaySessionId;
    ASSERT_FALSE(session.empty());
    // The bank's character reacts to the bonus symbols.
    EXPECT_TRUE(Seen("theme play component=VaultrixCharacterHandler clip=Ch_Happy_Animation"));
    EXPECT_TRUE(Seen("theme play component=VaultrixCharacterHandler clip=bg_Door_open"));
    BonusGameLoader* loader = BonusGameLoader::Instance();
    auto* game = bonus->GetComponent<Vaultrix_BonusGame>();
    auto* kit = bonus->GetComponent<BonusKit>();
    const double total = Classes::instance->luckBasedFeatureOptionRes.featureOptions.at(0).tokens;
    const int chances = Classes::instance->luckBasedGameInfoRes.sessionCounter;
    ASSERT_GT(chances, 0);
    EXPECT_EQ(game->numberOfChances, chances);
    const std::string lockers = bonus->Path() + "/LockerContainer/Content_";
    for (int n = 1; n <= chances; ++n) {
        // Taps every second locker, 1, 3, 5 and so on, to show that picks need not follow the
        // order of the lockers. With twelve lockers the pattern has room for six chances, the
        // sixth landing on locker 11.
        ASSERT_TRUE(engine::EventSystem::ClickPath(lockers + std::to_string(n * 2 - 1)));
        engine.RunFor(0.3);
    }
    EXPECT_EQ(kit->revealed(), chances);
    EXPECT_EQ(Cents(kit->revealedTotal()), Cents(total));

    ASSERT_TRUE(Run([this] { return Seen("bonus close"); }, 10));
    const auto& closed = Classes::instance->closeBonusGameRes;
    EXPECT_EQ(Cents(closed.totalWin), Cents(total));
    const std::string collect = bonus->Path() + "/FinishPopup/CollectButton";
    ASSERT_TRUE(Run([&] { return Shown(collect.c_str()); }, 10));
    EXPECT_EQ(game->tokenValueText->text(), GlobalUtils::F2(total));
    ASSERT_TRUE(engine::EventSystem::ClickPath(collect));
    ASSERT_TRUE(Run([this] { return Seen("bonus back"); }, 10));
    // The slot's sequence goes on from there.
    ASSERT_TRUE(Run([this] { return Index("slot idle", Index("bonus back")) >= 0; }, 30));
    // The first idle line in the whole transcript has to be the one found from the way back
    // onwards. An earlier one would mean that the slot went idle while the bonus was still being
    // played.
    EXPECT_EQ(Index("slot idle"), Index("slot idle", Index("bonus back")));

    EXPECT_EQ(RequestsTo("engine/v1/game/feature/play/close/" + session), 1u);
    const auto player = server.FindPlayer(devserver::kDemoEmail);
    ASSERT_TRUE(player.has_value());
    // The client's balance, the close answer and the server's record must agree to the cent. The
    // server keeps whole cents and the client doubles, hence the conversion.
    EXPECT_EQ(Cents(GlobalData::GameToken()), player->current.gameTokenCents);
    EXPECT_EQ(Cents(GlobalData::SweepToken()), player->current.sweepTokenCents);
    EXPECT_EQ(Cents(closed.token.gameTokens), player->current.gameTokenCents);
    EXPECT_EQ(loader->bonusGameGo.get(), nullptr);
}

struct ForcedRoundCase {
    int chances;
    int picks;  // what the twelve lockers hold of them
};

// The server's edges through force-bonus: no chances close at once; more chances than lockers
// play the twelve, and either way the finish reports the server's total.
TEST_F(VaultrixRoad, ForcedChancesBeyondTheLockersOrNoneStillEndOnTheServersTotal) {
    OpenVaultrix();
    for (const ForcedRoundCase& c : {ForcedRoundCase{0, 0}, ForcedRoundCase{40, 12}}) {
        ASSERT_EQ(server.ForceBonusJson(R"({"code":"VLTX_LOCKER","chances":)" +
                                        std::to_string(c.chances) + R"(,"totalCents":800})"),
                  "");
        // Marks where the previous round's way back stands in the transcript. The searches below
        // begin there, so the finish line of the first round cannot satisfy the wait of the
        // second.
        const int before = Index("bonus back");
        GameObject* bonus = SpinIntoTheBonus();
        ASSERT_NE(bonus, nullptr);
        auto* kit = bonus->GetComponent<BonusKit>();
        // The kit keeps both numbers: what the server granted and what the lockers can hold, so 40
        // granted chances are played as 12.
        EXPECT_EQ(kit->data().serverChances, c.chances);
        EXPECT_EQ(kit->data().chances, c.picks);
        const std::string lockers = bonus->Path() + "/LockerContainer/Content_";
        for (int n = 1; n <= c.picks; ++n) {
            ASSERT_TRUE(engine::EventSystem::ClickPath(lockers + std::to_string(n)));
            engine.RunFor(0.3);
        }
        // Twelve picks share out the full 800 cents, while a round without chances reveals
        // nothing. The finish line below still reads 8.00 in both, because it takes the server's
        // total and not the sum of the reveals.
        EXPECT_EQ(Cents(kit->revealedTotal()), c.picks > 0 ? 800 : 0);
        ASSERT_TRUE(
            Run([&] { return Index("bonus finish amount=8.00 panel=win", before) >= 0; }, 20))
            << c.chances;
        const std::string collect = bonus->Path() + "/FinishPopup/CollectButton";
        ASSERT_TRUE(Run([&] { return Shown(collect.c_str()); }, 10));
        ASSERT_TRUE(engine::EventSystem::ClickPath(collect));
        ASSERT_TRUE(Run([&] { return Index("bonus back", before) >= 0; }, 10));
        ASSERT_TRUE(Run([&] { return Index("slot idle", Index("bonus back", before)) >= 0; }, 30));
    }
}

}  // namespace
