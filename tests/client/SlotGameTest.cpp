// A slot game against the local game server: the initialisation chain, the spin road with its
// minimum spin time and failures, the presentation sequence and the idle timers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/account/GenerateNewAccessToken.h"
#include "client/compose/CoreServices.h"
#include "client/compose/SplashScene.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/SceneLoader.h"
#include "client/core/ScreenController_Splash.h"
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
#include "engine/Prefs.h"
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

// The fixture all these tests share. The scene, the local server, the engine clock and helpers
// such as Run, Seen and RequestsTo come from the base. Two records feed the checks: the requests
// the server received, reset with server.ClearRequests(), and the transcript lines, reset with
// Forget(). Resetting one leaves the other as it was.
class SlotGame : public test_support::SlotSceneTest {
  protected:
    // The builder of "Empty" adds nothing, so a test that loads it sees only what leaving the slot
    // scene causes.
    void SetUp() override {
        SlotSceneTest::SetUp();
        engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    }
    void SignIn() { SignInAndSettle(); }
    // The id and the code must name the same game: the id goes into request paths, and the same
    // code "HRNS" is what ForceSpin takes to queue results.
    void OpenGame(const char* gameId = kHorns, const char* code = "HRNS") {
        SlotSceneTest::OpenGame(gameId, code);
    }
    // Returns the game requests in the order they arrived. rfind with position 0 matches only at
    // the start, so "player/v1/refreshToken" is dropped and a token refresh cannot upset an exact
    // comparison.
    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (auto& r : server.Requests())
            if (r.path.rfind("engine/", 0) == 0) out.push_back(r.path);
        return out;
    }
    // The ASSERT macros inside return only from this function and not from the calling test, so
    // the call has to be the last statement of its test.
    void ExpectOneEndingOfADeadSession(bool refreshInFlight);
};

TEST_F(SlotGame, TheChainFetchesEverythingInOrderAndJackpotsOnlyForJackpotGames) {
    SignIn();
    server.ClearRequests();
    GameLaunch::slotChain(kJammer, true, "SWEEP_TOKEN");  // the argument is not read
    ASSERT_TRUE(Run([this] { return Seen("slot session"); }));
    const std::string id = kJammer;
    // Comparing the whole list checks order, duplicates and absence at once: a jackpot request for
    // this game would show up as an extra entry.
    EXPECT_EQ(Paths(),
              (std::vector<std::string>{"engine/v1/game/" + id, "engine/v1/game/paylines",
                                        "engine/v1/game/paytable/list", "engine/v1/game/rule/list",
                                        "engine/v1/game/session"}));
    auto* store = Classes::instance.get();
    EXPECT_EQ(store->slotGameStructureDetailsRes.column, 5);
    EXPECT_EQ(store->slotGamePayLinesDataRes.payLines.size(), 20u);
    EXPECT_FALSE(store->slotGamePayTableDataList.empty());
    EXPECT_FALSE(store->slotGameSessionData.id.empty());
    // This looks at the last request of any kind, so it also requires that nothing was sent after
    // the session request.
    EXPECT_NE(server.Requests().back().body.find(R"("gameTokenType":"SWEEP_TOKEN")"),
              std::string::npos);

    server.ClearRequests();
    GameLaunch::slotChain(kHorns, false, "GAME_TOKEN");
    // Waits on the request count because the transcript still holds "slot session" from the first
    // launch. Seen would be true at once, before this chain had done anything.
    ASSERT_TRUE(Run([this] { return RequestsTo("engine/v1/game/session") == 1; }));
    EXPECT_EQ(RequestsTo("engine/v1/game/jackpot/piggy"), 1u);
    EXPECT_EQ(RequestsTo("engine/v1/game/jackpot/jackpot-detail"), 1u);
    // Read as soon as the session request is out, so the jackpot reply must already be stored when
    // the chain reaches its last step.
    EXPECT_FALSE(store->slotGameJackpotBalance.empty());
}

// A scripted answer serves one request, and after the last one the server answers normally. One
// 500 is therefore followed by a good reply, while four use up the first attempt and its three
// repeats.
TEST_F(SlotGame, AFailedStepRepeatsAndAFourthFailureEndsTheLaunchWithTheDialog) {
    SignIn();
    const std::string table = "engine/v1/game/paytable/list";
    server.Script(table, {500, "{}"});
    GameLaunch::slotChain(kJammer, false, "GAME_TOKEN");
    ASSERT_TRUE(Run([this] { return Seen("slot session"); }));
    EXPECT_EQ(RequestsTo(table), 2u);  // one repeat, a second later

    // Both records are cleared. Otherwise the two table requests of the first launch would add to
    // the four expected below, and its "slot session" would still be visible.
    server.ClearRequests();
    Forget();
    for (int i = 0; i < 4; ++i) server.Script(table, {500, "{}"});
    GameLaunch::slotChain(kJammer, false, "GAME_TOKEN");
    // A fixed run instead of a wait: it goes on past the fourth failure, so a fifth request would
    // have time to arrive and be counted.
    engine.RunFor(8.0);
    EXPECT_EQ(RequestsTo(table), 4u);
    EXPECT_EQ(DialogText(), "OOPS!! We have encountered a server error.Please try again later.");
    EXPECT_TRUE(Seen("launch failed"));
    EXPECT_EQ(RequestsTo("engine/v1/game/session"), 0u);
}

// Resident memory of this process, in bytes.
size_t ResidentBytes() {
    // The first two fields of statm are the total size and the resident size, both in pages. With
    // 4096-byte pages, 2000 resident pages give 8,192,000 bytes. If the file cannot be read the
    // result is 0.
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

// A list of `n` copies of `item`, as JSON text.
std::string Repeated(const std::string& item, int n) {
    // The comma goes before each item but the first, so "0.1" three times gives [0.1,0.1,0.1] and
    // n = 0 gives []. The result is JSON itself and can be passed back in as an item, which is how
    // the spin grids below are built.
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + item;
    return out + "]";
}

// Each body is well-formed JSON with status 200, so only the check of its values can reject it.
// The cases cover the structure, the pay lines, the pay table, the rules and the first jackpot
// step, since each of these replies carries its own lists or counts.
TEST_F(SlotGame, AbsurdServerCountsFailTheLaunchWithTheDialogInsteadOfFillingMemory) {
    SignIn();
    const std::string id = kHorns;
    const std::string structure = "engine/v1/game/" + id;
    // Valid bet lists, shared by the first four cases so that the row or column count is the only
    // thing wrong in them.
    const std::string bets = R"("gameTokenBetValue":[0.1],"sweepTokenBetValue":[0.1])";
    // Five entries, all in row 0: a valid line for five reels, so that 5000 copies are wrong only
    // in their number.
    const std::string line = "[0,0,0,0,0]";
    // The path selects the step whose reply is replaced. The steps before it get the server's real
    // data, so the launch gets exactly as far as the reply under test.
    const struct Case {
        const char* name;
        std::string path;
        std::string body;
    } cases[] = {
        {"a billion columns", structure, "{" + bets + R"(,"row":3,"column":1000000000})"},
        {"a billion rows", structure, "{" + bets + R"(,"row":1000000000,"column":5})"},
        {"no rows", structure, "{" + bets + R"(,"row":0,"column":5})"},
        {"negative columns", structure, "{" + bets + R"(,"row":3,"column":-5})"},
        {"a thousand bet steps", structure,
         R"({"gameTokenBetValue":)" + Repeated("0.1", 1000) + R"(,"row":3,"column":5})"},
        {"too many pay lines", "engine/v1/game/paylines",
         R"({"payLines":)" + Repeated(line, 5000) + "}"},
        {"a pay line past the last row", "engine/v1/game/paylines",
         R"({"payLines":[[0,1,2,3,9]]})"},
        {"a pay line longer than the reels", "engine/v1/game/paylines",
         R"({"payLines":[[0,0,0,0,0,0,0]]})"},
        {"payouts beyond the reels", "engine/v1/game/paytable/list",
         R"([{"icon":{"code":"A"},"winPayout":)" + Repeated("1", 40) + "}]"},
        {"too many symbols", "engine/v1/game/paytable/list",
         Repeated(R"({"icon":{"code":"A"},"winPayout":[1]})", 2000)},
        {"too many rules", "engine/v1/game/rule/list",
         Repeated(R"({"gameIcon":{"code":"A"},"description":"x"})", 2000)},
        {"too many jackpots", "engine/v1/game/jackpot/piggy",
         Repeated(R"({"id":"j","tokens":1})", 500)},
    };
    // Taken after the case bodies are built, so their own size is already part of the starting
    // value.
    const size_t before = ResidentBytes();
    for (const Case& c : cases) {
        // Every case runs the same checks on the same lines. The trace adds the case name to a
        // failure message.
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        // Without this the "launch failed" of the case before would satisfy the wait below
        // immediately.
        Forget();
        server.Script(c.path, {200, c.body});
        GameLaunch::slotChain(kHorns, false, "GAME_TOKEN");
        ASSERT_TRUE(Run([this] { return Seen("launch failed"); }));
        EXPECT_EQ(DialogText(),
                  "OOPS!! We have encountered a server error.Please try again later.");
        EXPECT_FALSE(ApiLoader::IsShown());
        // The same reply would come again: no repeat, and no session.
        EXPECT_EQ(RequestsTo(c.path), 1u);
        EXPECT_EQ(RequestsTo("engine/v1/game/session"), 0u);
        // The dialog is closed and given half a second, so that the text read in the next round
        // belongs to that round's failure.
        CommonUIDialogBox::Close();
        engine.RunFor(0.5);
    }
    // The limit is 64 MiB of growth over all cases together, while a billion entries of even one
    // byte would take over 900 MiB. Adding to the starting value, instead of subtracting it, keeps
    // the unsigned arithmetic from wrapping if memory shrank.
    EXPECT_LT(ResidentBytes(), before + (64u << 20));

    // The real structure still opens the game afterwards.
    server.ClearRequests();
    // Each bad reply was consumed by the single request of its case, so this launch gets real data
    // throughout. The transcript needs no reset, because none of the cases got as far as a
    // session.
    GameLaunch::slotChain(kHorns, false, "GAME_TOKEN");
    ASSERT_TRUE(Run([this] { return Seen("slot session"); }));
}

// The status is 200 here too, but the content does not fit five reels of three rows. Such a reply
// is treated like a failed request: dialog, reels stopped, no result shown. It is not sent again,
// since the server may have played the spin already.
TEST_F(SlotGame, ASpinResultThatDoesNotFitTheGameIsAFailedSpinNeverRepeated) {
    OpenGame();
    const std::string path = "engine/v1/spin";
    const std::string cell = R"({"code":"A"})";
    // Three cells make a correct reel and five such reels a correct grid. Cases that are about
    // another field use that grid, so for "a win line past the rows" only row 7 is out of the
    // range 0 to 2.
    const std::string reel = Repeated(cell, 3);
    const struct Case {
        const char* name;
        std::string fields;
    } cases[] = {
        {"six reels", R"("spin":)" + Repeated(reel, 6)},
        {"a reel of four rows", R"("spin":[)" + reel + "," + reel + "," + reel + "," + reel + "," +
                                    Repeated(cell, 4) + "]"},
        {"no grid", R"("spin":[])"},
        {"a win line past the rows",
         R"("spin":)" + Repeated(reel, 5) + R"(,"winLines":[{"index":0,"payLine":[0,0,7]}])"},
        {"a negative win line index",
         R"("spin":)" + Repeated(reel, 5) + R"(,"winLines":[{"index":-4,"payLine":[0]}])"},
        {"a billion free spins",
         R"("spin":)" + Repeated(reel, 5) + R"(,"remainingFreeSpin":1000000000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        Forget();
        server.Script(path,
                      {200, "{" + c.fields + R"(,"token":{"gameTokens":5,"sweepTokens":1}})"});
        ASSERT_TRUE(Spin());
        // Waits for the dialog because a rejected reply must not produce the "slot result" line
        // that marks a good spin.
        ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
        EXPECT_EQ(DialogText(), "OOPS!! Something went sideways!!");
        EXPECT_EQ(RequestsTo(path), 1u);
        // Longer than the minimum spin time of about 3 seconds, so the reels have had to stop, and
        // a result that was merely held back would have appeared.
        engine.RunFor(3.5);
        EXPECT_TRUE(Seen("sound name=REEL_STOP"));
        EXPECT_FALSE(Seen("slot result"));
        // Closed without pressing its button. The button leads to the lobby, and the next case
        // still needs the open game.
        CommonUIDialogBox::Close();
        engine.RunFor(0.5);
    }
}

// The jackpot steps are optional, unlike the pay table: a 500 is not repeated there, no dialog
// appears and the launch goes on. Both steps fail here, with different statuses, and the two
// failures together must still start one session and not one each.
TEST_F(SlotGame, AFailedJackpotStepStillLeadsToExactlyOneSession) {
    SignIn();
    server.Script("engine/v1/game/jackpot/piggy", {500, "{}"});
    server.Script("engine/v1/game/jackpot/jackpot-detail", {404, "{}"});
    GameLaunch::slotChain(kHorns, false, "GAME_TOKEN");
    ASSERT_TRUE(Run([this] { return Seen("slot session"); }));
    // Time for a late repeat or a second session to show before the counts are checked.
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
    // Balance and bet are read before the tap, because the deduction happens during Spin() and not
    // when the reply arrives.
    const double before = header->GameTokenBalance();
    const double bet = footer->GetTotalBetAmount();
    ASSERT_TRUE(Spin());
    EXPECT_DOUBLE_EQ(header->GameTokenBalance(), before - bet);  // deducted on the client
    // Taken just after the tap, so the measured time can fall slightly short of the full 3
    // seconds. The check accepts 2.99 for that reason.
    const double sent = engine::Clock::Seconds();
    ASSERT_TRUE(Run([this] { return Seen("slot result"); }));
    EXPECT_GE(engine::Clock::Seconds() - sent, 2.99);  // the minimum spin time
    ASSERT_TRUE(Run([this] { return Seen("slot idle"); }));
    const auto player = server.FindPlayer(devserver::kDemoEmail);
    ASSERT_TRUE(player.has_value());
    // The server keeps whole cents and the client keeps tokens as a double, so 90050 cents must
    // read as 900.5.
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), player->current.gameTokenCents / 100.0);
    const auto& result = SlotController::instance->spinResult;
    EXPECT_EQ(result.spin.size(), 5u);
    EXPECT_EQ(RequestsTo("engine/v1/spin"), 1u);
}

// Spin() is called once. The other three requests have to come from the game itself, each started
// after the presentation of the spin before.
TEST_F(SlotGame, FreeSpinsRunWithoutTapsAndChargeNothing) {
    OpenGame();
    devserver::ForcedSpin forced;
    forced.freeSpins = 3;
    server.ForceSpin("HRNS", forced);
    ASSERT_TRUE(Spin());
    // The long limit covers four spins in a row, each held for at least about 3 seconds and
    // followed by its own presentation.
    ASSERT_TRUE(Run([this] { return Seen("slot idle"); }, 120));
    EXPECT_EQ(RequestsTo("engine/v1/spin"), 4u);  // the trigger and three free spins
    EXPECT_TRUE(Seen("slot step row=scatter-symbols"));
    EXPECT_GE(Count("slot next spin"), 3u);
    EXPECT_FALSE(SlotController::instance->isFreeSpinGameOn);
    EXPECT_EQ(SlotController::instance->currentFreeSpinCount, 0);
}

TEST_F(SlotGame, FreeSpinsThatWonEndEvenWithoutACongratulationPopup) {
    OpenGame();
    // With no popup there is nothing to report that it was closed, so the end of the free spins
    // must not depend on that report.
    SlotController::instance->freeSpinCongratulationPopup = nullptr;
    devserver::ForcedSpin trigger;
    trigger.freeSpins = 1;
    // Forced results are used in the order they are queued: the trigger for the tapped spin, then
    // the winning grid for the free spin.
    server.ForceSpin("HRNS", trigger);
    devserver::ForcedSpin win;  // the free spin: a full grid of one symbol always pays
    // The outer list holds the five reels and the inner one the three rows.
    win.grid.assign(5, std::vector<std::string>(3, "M1"));
    server.ForceSpin("HRNS", win);
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Run([this] { return Seen("slot idle"); }, 120));
    EXPECT_EQ(RequestsTo("engine/v1/spin"), 2u);
    EXPECT_FALSE(SlotController::instance->isFreeSpinGameOn);
    // The free spin did win, so a zero here means the sum was reset and cannot leak into the next
    // round of free spins.
    EXPECT_DOUBLE_EQ(SlotController::instance->totalWinsInFreeSpinGames, 0);
    // The next spin is charged again.
    auto* header = SlotController::instance->headerPanel.get();
    const double before = header->GameTokenBalance();
    ASSERT_TRUE(Spin());
    EXPECT_DOUBLE_EQ(header->GameTokenBalance(),
                     before - SlotController::instance->footerPanel->GetTotalBetAmount());
}

// A 503 differs from the 500 that the same step tolerates: it means the whole service is down, so
// the chain must stop even at an optional step.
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
    // An absolute time in UTC milliseconds, not a duration: 600,000 ms ahead is 10 minutes. The
    // warning is due at 300 seconds and the removal at 600. The runs of 299, 2 and 300 seconds
    // stop at 299, 301 and 601, one second to either side of the warning and one after the
    // removal.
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
    // Arms timers for one minute. The run of 120 seconds below goes well past that, so a timer
    // left alive would have removed the player.
    controller->UpdateSessionExpiryTime(double(engine::Clock::NowUtcMs()) + 60'000);
    controller->UpdateSessionExpiryTime(0);  // a reply without an expiry
    engine.RunFor(120);
    EXPECT_FALSE(Seen("slot idle kick-out"));
    // Regaining focus compares the clock with the expiry again. An expiry of 0 must count as none
    // there, since read as a time it lies far in the past.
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
    // One second past the expiry with no timers running. The check that follows shows that nothing
    // else removes the player, so the removal seen later is due to the focus change.
    engine.RunFor(61);
    EXPECT_FALSE(Seen("slot idle kick-out"));
    // Focus is taken away first so that the next call is a real change from unfocused to focused.
    engine::Application::SetFocus(false);
    engine::Application::SetFocus(true);
    engine.RunFor(0.1);
    EXPECT_TRUE(Seen("slot idle kick-out"));
}

TEST_F(SlotGame, SpinFailuresShowTheirDialogWithoutARepeatAndOkLeavesForTheLobby) {
    OpenGame();
    const std::string path = "engine/v1/spin";
    // The number of failures is how many bad replies are scripted, and requests is how many spins
    // may reach the server. Both are 1 in every row: a repeat would get a good reply and show up
    // as a second request.
    const struct {
        int status;
        int failures;
        size_t requests;
        const char* dialog;
    } cases[] = {
        // The server may have played it: never sent again.
        {500, 1, 1, "OOPS!! We have encountered a server error.Please try again later."},
        {408, 1, 1, "OOPS!! Your session has expired"},
        {404, 1, 1, "OOPS!! Something went sideways!!"},
        {502, 1, 1, "OOPS!! We have encountered a server error.Please try again later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server.ClearRequests();
        Forget();
        for (int i = 0; i < c.failures; ++i) server.Script(path, {c.status, "{}"});
        ASSERT_TRUE(Spin());
        // Either outcome ends the wait. A spin that wrongly recovered would reach idle with no
        // dialog and then fail on the text below, without using up the 30 seconds.
        ASSERT_TRUE(Run([this] { return Seen("slot idle") || !DialogText().empty(); }, 30));
        EXPECT_EQ(RequestsTo(path), c.requests);
        EXPECT_EQ(DialogText(), c.dialog);
        if (*c.dialog) {
            // The reels stop first, and the spin button comes back under the dialog.
            engine.RunFor(3.5);
            EXPECT_TRUE(Seen("sound name=REEL_STOP"));
            // The 502 row has to stay last: it alone presses the button, which leaves the game
            // that the other rows still need.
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

// The spin meets a 401, one refresh succeeds, and the spin goes through with the new token. The
// player sees no dialog.
TEST_F(SlotGame, AnExpiredAccessTokenIsRefreshedAndTheSpinCompletes) {
    OpenGame();
    server.ExpireAccessTokens();
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Run([this] { return Seen("slot idle"); }, 30));
    EXPECT_TRUE(Seen("player/v1/refreshToken status=200"));
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
}

// A dead refresh token with a slot open: the spin's 401 asks for one refresh, the refusal ends
// the session at once, and one dialog leads back to the splash once.
void SlotGame::ExpectOneEndingOfADeadSession(bool refreshInFlight) {
    // The dialog's button leads to the splash scene, so that scene has to be registered before it
    // is pressed.
    RegisterSplashScene();
    OpenGame();
    if (refreshInFlight) {
        // The timer's refresh is on its way when the server revokes the token.
        server.Script("player/v1/refreshToken", devserver::ScriptedAnswer::Delayed(300));
        GenerateNewAccessToken::instance->RegenerateAccessTokenWhenUserUnathorized();
        // Waits until the refresh has reached the server, so that the tokens are revoked while its
        // answer is still pending.
        ASSERT_TRUE(Run([this] { return RequestsTo("player/v1/refreshToken") == 1; }, 10));
    }
    // Both calls are needed. With only the refresh token revoked, the access token would still be
    // good and the spin would not get its 401.
    server.RevokeRefreshTokens();
    server.ExpireAccessTokens();
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Run([] { return CommonUIDialogBox::Current().has_value(); }, 30));
    // Repeats and timer ticks would have shown by now.
    engine.RunFor(10.0);
    // One request in both variants: the spin's 401 either starts the refresh itself or has to join
    // the one already under way.
    EXPECT_EQ(RequestsTo("player/v1/refreshToken"), 1u);
    // There is no new token to send the spin with, so it must not go out a second time.
    EXPECT_EQ(RequestsTo("engine/v1/spin"), 1u);
    EXPECT_EQ(Count("dialog title"), 1u);
    EXPECT_EQ(DialogText(), "ALERT!! Your last session is expired!<br>Contact Support for help.");
    EXPECT_TRUE(WebRequest::accessToken.empty());
    EXPECT_TRUE(GenerateNewAccessToken::SessionEnded());
    // Nothing that needs the token goes out while the dialog waits.
    const size_t before = server.Requests().size();
    GenerateNewAccessToken::instance->RegenerateAccessTokenWhenUserUnathorized();
    SlotAPIController::Instance->CallSpinAPI();
    engine.RunFor(3.0);
    EXPECT_EQ(server.Requests().size(), before);

    CommonUIDialogBox::PressButton();
    // The wipe happens once: a key written after it survives the way back.
    engine::Prefs::SetString("AfterTheWipe", "kept");
    ASSERT_TRUE(Run(
        [] {
            // The instance may be null until the splash scene is built, so it is tested before its
            // canvas is used.
            auto* splash = ScreenController_Splash::instance.get();
            return splash && splash->loginCanvas && splash->loginCanvas->IsShown();
        },
        60));
    engine.RunFor(5.0);
    EXPECT_EQ(Count("scene load name=SplashScene"), 1u);
    EXPECT_EQ(Count("dialog title"), 1u);
    EXPECT_EQ(engine::Prefs::GetString("AfterTheWipe"), "kept");
    // Shows that the wipe did take place. Without this check, a surviving "AfterTheWipe" could
    // also mean that nothing was wiped at all.
    EXPECT_FALSE(engine::Prefs::HasKey("REFRESH_TOKEN"));
    EXPECT_EQ(RequestsTo("player/v1/refreshToken"), 1u);
}

TEST_F(SlotGame, ADeadRefreshTokenEndsTheSessionOnceFromASpin) {
    ExpectOneEndingOfADeadSession(false);
}

TEST_F(SlotGame, ADeadRefreshTokenEndsTheSessionOnceWhenTheRevokeMeetsARefreshInFlight) {
    ExpectOneEndingOfADeadSession(true);
}

// Its answer leaves the game: a later dialog waits behind it instead of taking its place.
TEST_F(SlotGame, TheSpinErrorDialogCannotBeReplaced) {
    OpenGame();
    server.Script("engine/v1/spin", {404, "{}"});
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }, 30));
    CommonUIDialogBox::OnDialogBoxGenerated("ALERT!!", "later", {}, false, "OK");
    EXPECT_EQ(DialogText(), "OOPS!! Something went sideways!!");
    // The press must reach the first dialog. The lobby load below proves it did, because the later
    // box was given no such action.
    CommonUIDialogBox::PressButton();
    engine.RunFor(0.5);
    EXPECT_TRUE(Seen("scene load name=LobbyScene"));
}

// A spin reply the server could give, on a grid of regular symbols that pays nothing.
std::string SpinReply(const engine::Json& extra, double gameTokens) {
    engine::Json grid = engine::Json::array();
    // One symbol per reel, different on each of the five, so no symbol continues from one reel to
    // the next and no line pays.
    const char* columns[] = {"M1", "L1", "M2", "L2", "M3"};
    for (const char* code : columns) {
        engine::Json column = engine::Json::array();
        // The row number is appended to the code, so "M1" gives the ids M10, M11 and M12, and the
        // 15 cells all differ.
        for (int row = 0; row < 3; ++row)
            column.push_back({{"id", std::string(code) + std::to_string(row)},
                              {"code", code},
                              {"iconType", {{"type", "REGULAR"}, {"name", code}}}});
        grid.push_back(column);
    }
    engine::Json reply = {{"spin", grid},
                          {"totalWin", 0},
                          {"token", {{"gameTokens", gameTokens}, {"sweepTokens", 25}}},
                          {"remainingFreeSpin", 0}};
    // Keys in extra replace those of the basic reply, so a totalWin of 88 takes the place of the
    // 0. The gameTokens value stays the one passed in unless extra has a token of its own.
    reply.update(extra);
    return reply.dump();
}

// The presentation rows a spin result leads to, in order, and what the pop-ups and the header
// show on the way.
TEST_F(SlotGame, TheSequencerPlaysTheRowsOfEachResultInOrder) {
    OpenGame();
    auto* header = SlotController::instance->headerPanel.get();
    // Listed with the larger jackpot first, so that showing 8 before 80 proves the client sorts
    // them and does not follow the reply's order. The total is the sum of the two.
    const engine::Json twoJackpots = {
        {"totalWin", 88},
        {"jackpots",
         {{{"code", "STSJGT"}, {"win", 80}, {"winLines", engine::Json::array()}},
          {{"code", "STSJST"}, {"win", 8}, {"winLines", engine::Json::array()}}}}};
    // The total of 140 holds a big win of 100 and a jackpot of 40. The expected rows have no
    // big-win row, because the jackpot takes its place.
    const engine::Json bigWinAndJackpot = {
        {"totalWin", 140},
        {"bigWin", 100},
        {"jackpots", {{{"code", "STSJGT"}, {"win", 40}, {"winLines", engine::Json::array()}}}}};
    const std::vector<std::vector<std::string>> losing = {{"M1", "M1", "M1"},
                                                          {"L1", "L1", "L1"},
                                                          {"M2", "M2", "M2"},
                                                          {"L2", "L2", "L2"},
                                                          {"M3", "M3", "M3"}};
    const std::vector<std::vector<std::string>> paying(5, std::vector<std::string>(3, "M1"));
    const struct Case {
        const char* name;
        std::string reply;  // scripted; empty: forced spins below
        std::vector<std::vector<std::vector<std::string>>> freeSpinGrids;
        std::vector<std::string> rows;  // of the last spin
        std::vector<std::string> popups;
    } cases[] = {
        {"a big win with a jackpot shows the jackpot alone",
         SpinReply(bigWinAndJackpot, 9000),
         {},
         {"pre-result", "jackpot", "post-result"},
         {"popup open kind=jackpot amount=40.00 code=STSJGT"}},
        {"two jackpots come smallest first",
         SpinReply(twoJackpots, 9100),
         {},
         {"pre-result", "jackpot", "jackpot", "post-result"},
         {"popup open kind=jackpot amount=8.00 code=STSJST",
          "popup open kind=jackpot amount=80.00 code=STSJGT"}},
        {"the last free spin with nothing won ends without a total",
         "",
         {losing},
         {"pre-result", "post-result"},
         {}},
        // A full grid of one symbol pays a mega win on every line.
        {"the last free spin with a win shows the total",
         "",
         {paying},
         {"pre-result", "win-lines", "mega-win", "post-result", "free-spin-total"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.reply.empty()) {
            server.Script("engine/v1/spin", {200, c.reply});
        } else {
            devserver::ForcedSpin trigger;
            // The trigger grants as many free spins as there are grids, so the last queued grid is
            // also the last free spin.
            trigger.freeSpins = int(c.freeSpinGrids.size());
            server.ForceSpin("HRNS", trigger);
            for (const auto& grid : c.freeSpinGrids) {
                devserver::ForcedSpin spin;
                spin.grid = grid;
                server.ForceSpin("HRNS", spin);
            }
        }
        // Clears the "slot idle" of the case before, which would otherwise end the wait below
        // before the new spin had played.
        Forget();
        ASSERT_TRUE(Spin());
        ASSERT_TRUE(Run([this] { return Seen("slot idle"); }, 120));
        // The rows after the last spin's result.
        std::vector<std::string> rows, popups;
        int last = -1;
        for (int i = 0; (i = Index("slot result", i)) >= 0;) last = i;
        // Searches on from the last result and keeps what follows "row=", so "slot step
        // row=win-lines" gives "win-lines". The 4 is the length of "row=".
        for (int i = last; (i = Index("slot step row=", i)) >= 0;)
            rows.push_back(lines[size_t(i)].substr(lines[size_t(i)].find("row=") + 4));
        for (int i = last; (i = Index("popup open kind=jackpot", i)) >= 0;)
            popups.push_back(lines[size_t(i)].substr(lines[size_t(i)].find("popup open")));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(popups, c.popups);
        EXPECT_FALSE(SlotController::instance->isFreeSpinGameOn);
        // The reply's own balance, 9000 or 9100, must replace the amount the client worked out
        // when it deducted the bet. Forced spins have no reply text here to compare with.
        if (!c.reply.empty())
            EXPECT_DOUBLE_EQ(header->GameTokenBalance(),
                             engine::Json::parse(c.reply)["token"]["gameTokens"].get<double>());
        engine.RunFor(3.0);
    }
}

TEST_F(SlotGame, LeavingTheSceneClosesTheGameSession) {
    OpenGame();
    engine::SceneManager::LoadScene("Empty");
    engine.RunFor(1.0);
    // The id is read after the scene is gone, so the stored session data has to outlive the slot.
    // A count of 1 also rules out closing the same session twice.
    EXPECT_EQ(RequestsTo("engine/v1/game/session/" + Classes::instance->slotGameSessionData.id),
              1u);
}

}  // namespace
