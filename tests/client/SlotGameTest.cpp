// A slot game against the local game server: the initialisation chain, the spin road with its
// minimum spin time and failures, the presentation sequence and the idle timers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/CoreServices.h"
#include "client/core/GlobalData.h"
#include "client/core/SceneLoader.h"
#include "client/lobby/GameLaunch.h"
#include "client/slots/GameInitializationAPIHandling.h"
#include "client/slots/SlotAPIController.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotGameHeaderPanel.h"
#include "client/slots/SlotScene.h"
#include "devserver/Server.h"
#include "devserver/SlotMath.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/SlotTestKit.h"

using namespace client;
using test_support::DialogText;

namespace {

constexpr const char* kHorns = test_support::kHornsteadId;  // jackpots
constexpr const char* kJammer = test_support::kRajmoraId;   // none

class SlotGame : public test_support::SlotSceneTest {
  protected:
    void SetUp() override {
        SlotSceneTest::SetUp();
        engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    }
    void SignIn() { SignInAndSettle(); }
    void OpenGame(const char* gameId = kHorns, const char* code = "HRNS") {
        SlotSceneTest::OpenGame(gameId, code);
    }
    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (auto& r : server.Requests())
            if (r.path.rfind("engine/", 0) == 0) out.push_back(r.path);
        return out;
    }
};

TEST_F(SlotGame, TheChainFetchesEverythingInOrderAndJackpotsOnlyForJackpotGames) {
    SignIn();
    server.ClearRequests();
    GameLaunch::slotChain(kJammer, true, "SWEEP_TOKEN");  // the argument is not read
    ASSERT_TRUE(Run([this] { return Seen("slot session"); }));
    const std::string id = kJammer;
    EXPECT_EQ(Paths(),
              (std::vector<std::string>{"engine/v1/game/" + id, "engine/v1/game/paylines",
                                        "engine/v1/game/paytable/list", "engine/v1/game/rule/list",
                                        "engine/v1/game/session"}));
    auto* store = Classes::instance.get();
    EXPECT_EQ(store->slotGameStructureDetailsRes.column, 5);
    EXPECT_EQ(store->slotGamePayLinesDataRes.payLines.size(), 20u);
    EXPECT_FALSE(store->slotGamePayTableDataList.empty());
    EXPECT_FALSE(store->slotGameSessionData.id.empty());
    EXPECT_NE(server.Requests().back().body.find(R"("gameTokenType":"SWEEP_TOKEN")"),
              std::string::npos);

    server.ClearRequests();
    GameLaunch::slotChain(kHorns, false, "GAME_TOKEN");
    ASSERT_TRUE(Run([this] { return RequestsTo("engine/v1/game/session") == 1; }));
    EXPECT_EQ(RequestsTo("engine/v1/game/jackpot/piggy"), 1u);
    EXPECT_EQ(RequestsTo("engine/v1/game/jackpot/jackpot-detail"), 1u);
    EXPECT_FALSE(store->slotGameJackpotBalance.empty());
}

TEST_F(SlotGame, AFailedStepRepeatsAndAFourthFailureEndsTheLaunchWithTheDialog) {
    SignIn();
    const std::string table = "engine/v1/game/paytable/list";
    server.Script(table, {500, "{}"});
    GameLaunch::slotChain(kJammer, false, "GAME_TOKEN");
    ASSERT_TRUE(Run([this] { return Seen("slot session"); }));
    EXPECT_EQ(RequestsTo(table), 2u);  // one repeat, a second later

    server.ClearRequests();
    Forget();
    for (int i = 0; i < 4; ++i) server.Script(table, {500, "{}"});
    GameLaunch::slotChain(kJammer, false, "GAME_TOKEN");
    engine.RunFor(8.0);
    EXPECT_EQ(RequestsTo(table), 4u);
    EXPECT_EQ(DialogText(), "OOPS!! We have encountered a server error.Please try again later.");
    EXPECT_TRUE(Seen("launch failed"));
    EXPECT_EQ(RequestsTo("engine/v1/game/session"), 0u);
}

TEST_F(SlotGame, AFailedJackpotStepStillLeadsToExactlyOneSession) {
    SignIn();
    server.Script("engine/v1/game/jackpot/piggy", {500, "{}"});
    server.Script("engine/v1/game/jackpot/jackpot-detail", {404, "{}"});
    GameLaunch::slotChain(kHorns, false, "GAME_TOKEN");
    ASSERT_TRUE(Run([this] { return Seen("slot session"); }));
    engine.RunFor(5.0);
    EXPECT_EQ(RequestsTo("engine/v1/game/session"), 1u);
    EXPECT_EQ(RequestsTo("engine/v1/game/jackpot/piggy"), 1u);
    EXPECT_EQ(Count("slot session"), 1u);
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
}

TEST_F(SlotGame, ASpinDeductsTheBetHoldsTheReelsAndEndsWithTheServersBalance) {
    OpenGame();
    auto* footer = SlotController::instance->footerPanel.get();
    auto* header = SlotController::instance->headerPanel.get();
    const double before = header->GameTokenBalance();
    const double bet = footer->GetTotalBetAmount();
    ASSERT_TRUE(Spin());
    EXPECT_DOUBLE_EQ(header->GameTokenBalance(), before - bet);  // deducted on the client
    const double sent = engine::Clock::Seconds();
    ASSERT_TRUE(Run([this] { return Seen("slot result"); }));
    EXPECT_GE(engine::Clock::Seconds() - sent, 2.99);  // the minimum spin time
    ASSERT_TRUE(Run([this] { return Seen("slot idle"); }));
    const auto player = server.FindPlayer(devserver::kDemoEmail);
    ASSERT_TRUE(player.has_value());
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), player->current.gameTokenCents / 100.0);
    const auto& result = SlotController::instance->spinResult;
    EXPECT_EQ(result.spin.size(), 5u);
    EXPECT_EQ(RequestsTo("engine/v1/spin"), 1u);
}

TEST_F(SlotGame, FreeSpinsRunWithoutTapsAndChargeNothing) {
    OpenGame();
    devserver::ForcedSpin forced;
    forced.freeSpins = 3;
    server.ForceSpin("HRNS", forced);
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Run([this] { return Seen("slot idle"); }, 120));
    EXPECT_EQ(RequestsTo("engine/v1/spin"), 4u);  // the trigger and three free spins
    EXPECT_TRUE(Seen("slot step row=scatter-symbols"));
    EXPECT_GE(Count("slot next spin"), 3u);
    EXPECT_FALSE(SlotController::instance->isFreeSpinGameOn);
    EXPECT_EQ(SlotController::instance->currentFreeSpinCount, 0);
}

TEST_F(SlotGame, FreeSpinsThatWonEndEvenWithoutACongratulationPopup) {
    OpenGame();
    SlotController::instance->freeSpinCongratulationPopup = nullptr;
    devserver::ForcedSpin trigger;
    trigger.freeSpins = 1;
    server.ForceSpin("HRNS", trigger);
    devserver::ForcedSpin win;  // the free spin: a full grid of one symbol always pays
    win.grid.assign(5, std::vector<std::string>(3, "M1"));
    server.ForceSpin("HRNS", win);
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Run([this] { return Seen("slot idle"); }, 120));
    EXPECT_EQ(RequestsTo("engine/v1/spin"), 2u);
    EXPECT_FALSE(SlotController::instance->isFreeSpinGameOn);
    EXPECT_DOUBLE_EQ(SlotController::instance->totalWinsInFreeSpinGames, 0);
    // The next spin is charged again.
    auto* header = SlotController::instance->headerPanel.get();
    const double before = header->GameTokenBalance();
    ASSERT_TRUE(Spin());
    EXPECT_DOUBLE_EQ(header->GameTokenBalance(),
                     before - SlotController::instance->footerPanel->GetTotalBetAmount());
}

TEST_F(SlotGame, AMaintenanceAnswerOnAJackpotStepStopsTheChain) {
    SignIn();
    server.Script("engine/v1/game/jackpot/piggy", {503, "Back soon"});
    GameLaunch::slotChain(kHorns, false, "GAME_TOKEN");
    engine.RunFor(5.0);
    EXPECT_TRUE(Seen("screen maintenance"));
    EXPECT_EQ(RequestsTo("engine/v1/game/session"), 0u);
}

TEST_F(SlotGame, AnIdlePlayerIsWarnedAtHalfTimeAndRemovedAtTheEnd) {
    OpenGame();
    auto* controller = SlotController::instance.get();
    const double expiry = double(engine::Clock::NowUtcMs()) + 600'000;
    controller->UpdateSessionExpiryTime(expiry);
    engine.RunFor(299);
    EXPECT_FALSE(Seen("slot idle warning"));
    engine.RunFor(2);
    EXPECT_TRUE(Seen("slot idle warning"));
    EXPECT_FALSE(Seen("slot idle kick-out"));
    engine.RunFor(300);
    EXPECT_TRUE(Seen("slot idle kick-out"));
    EXPECT_TRUE(GlobalData::PlayerKickoutFromSlotGame());
    EXPECT_TRUE(Seen("scene load name=LobbyScene"));
}

TEST_F(SlotGame, AMissingExpiryCancelsTheOldTimersInsteadOfRemovingAPlayingPlayer) {
    OpenGame();
    auto* controller = SlotController::instance.get();
    controller->UpdateSessionExpiryTime(double(engine::Clock::NowUtcMs()) + 60'000);
    controller->UpdateSessionExpiryTime(0);  // a reply without an expiry
    engine.RunFor(120);
    EXPECT_FALSE(Seen("slot idle kick-out"));
    engine::Application::SetFocus(false);
    engine::Application::SetFocus(true);
    engine.RunFor(0.1);
    EXPECT_FALSE(Seen("slot idle kick-out"));
}

TEST_F(SlotGame, RegainingFocusAfterTheExpiryRemovesThePlayerAtOnce) {
    OpenGame();
    auto* controller = SlotController::instance.get();
    controller->UpdateSessionExpiryTime(double(engine::Clock::NowUtcMs()) + 60'000);
    controller->CancelInvoke();  // a suspended app runs no timers
    engine.RunFor(61);
    EXPECT_FALSE(Seen("slot idle kick-out"));
    engine::Application::SetFocus(false);
    engine::Application::SetFocus(true);
    engine.RunFor(0.1);
    EXPECT_TRUE(Seen("slot idle kick-out"));
}

TEST_F(SlotGame, SpinFailuresRepeatOrShowTheirDialogAndOkLeavesForTheLobby) {
    OpenGame();
    const std::string path = "engine/v1/spin";
    const struct {
        int status;
        int failures;
        size_t requests;
        const char* dialog;
    } cases[] = {
        {500, 1, 2, ""},  // one repeat, then a normal stop
        {408, 1, 1, "OOPS!! Your session has expired"},
        {404, 1, 1, "OOPS!! Something went sideways!!"},
        // The repeat of the first case still counts: repeats reset only with this dialog.
        {502, 3, 3, "OOPS!! We have encountered a server error.Please try again later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server.ClearRequests();
        Forget();
        for (int i = 0; i < c.failures; ++i) server.Script(path, {c.status, "{}"});
        ASSERT_TRUE(Spin());
        ASSERT_TRUE(Run([this] { return Seen("slot idle") || !DialogText().empty(); }, 30));
        EXPECT_EQ(RequestsTo(path), c.requests);
        EXPECT_EQ(DialogText(), c.dialog);
        if (*c.dialog) {
            // The reels stop first, and the spin button comes back under the dialog.
            engine.RunFor(3.5);
            EXPECT_TRUE(Seen("sound name=REEL_STOP"));
            if (c.status != 502) {
                CommonUIDialogBox::Close();  // stay, for the next case
                engine.RunFor(0.5);
                continue;
            }
            CommonUIDialogBox::PressButton();
            engine.RunFor(0.5);
            EXPECT_TRUE(Seen("scene load name=LobbyScene"));
            return;  // the game is left
        }
        engine.RunFor(1.0);
    }
}

TEST_F(SlotGame, AnExpiredAccessTokenIsRefreshedAndTheSpinCompletes) {
    OpenGame();
    server.ExpireAccessTokens();
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Run([this] { return Seen("slot idle"); }, 30));
    EXPECT_TRUE(Seen("player/v1/refreshToken status=200"));
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
}

TEST_F(SlotGame, LeavingTheSceneClosesTheGameSession) {
    OpenGame();
    engine::SceneManager::LoadScene("Empty");
    engine.RunFor(1.0);
    EXPECT_EQ(RequestsTo("engine/v1/game/session/" + Classes::instance->slotGameSessionData.id),
              1u);
}

}  // namespace
