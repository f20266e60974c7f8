// A keno game against the local game server: the launch chain and its shared retry budget,
// the draw request and its failures, the result queue, the grid, footer and auto play, the
// idle timers, the pay column, and a round played by taps from the spots to the coin fly.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/ApiLoader.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/keno/KenoApiViews.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoEventSequenceHandlerManager.h"
#include "client/keno/KenoGameFooterPanel.h"
#include "client/keno/KenoGameHeaderPanel.h"
#include "client/keno/KenoGridNumberPanel.h"
#include "client/keno/KenoNumber.h"
#include "client/keno/KenoPanels.h"
#include "client/keno/KenoScene.h"
#include "client/keno/KenoSpotsDrawnView.h"
#include "client/keno/PayoutDisplayController.h"
#include "client/keno/ScreenTouchActionHandler.h"
#include "client/lobby/GameLaunch.h"
#include "devserver/Server.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/FaultProxy.h"
#include "tests/support/KenoTestKit.h"

using namespace client;
using test_support::DialogText;

namespace {

// The ticket id that the local server's ticket list gives for this game. The launch has to pass it
// on to the pay table request.
constexpr const char* kTicket = "7d2e9f40-1a3b-4c5d-8e6f-0a1b2c3d4e51";
constexpr const char* kDraw = "keno/v1/spot";
constexpr const char* kPlay = test_support::kKenoPlay;
// Twenty numbers holding 3, 7, 12 and 25 of the demo ticket, but not 40 or the fireball.
constexpr const char* kWinningDraw =
    R"({"drawn":[3,7,12,25,50,51,52,53,54,55,56,57,58,59,60,61,62,63,64,65]})";

std::string Path(const std::string& prefix, const std::string& id) {
    return prefix + id;
}

using KenoGame = test_support::KenoGameFixture;
using test_support::kKeno;
using test_support::MakeView;

// Follows a launch through its four requests. Later steps use what earlier ones stored: the pay
// table query carries the id of the ticket fetched by the step before it.
TEST_F(KenoGame, TheChainStoresEveryStepInOrderAndOpensTheSessionInTheCurrencyPassed) {
    SignIn();
    server.ClearRequests();
    Launch("SWEEP_TOKEN");
    ASSERT_TRUE(Run([this] { return Seen("keno session"); }));
    const std::string id = kKeno;
    // Comparing the whole list pins the order and also rules out a repeated or an extra keno
    // request.
    EXPECT_EQ(KenoPaths(), (std::vector<std::string>{
                               "keno/v1/game/" + id, "keno/v1/keno/ticket-configuration/game/" + id,
                               "keno/v1/keno/paytable/", "keno/v1/keno/game/session"}));
    auto* store = Classes::instance.get();
    EXPECT_EQ(store->gameDetailByGameIdRes.code, "KNOA");
    ASSERT_EQ(store->getTicketListByGameIdModuleRes.size(), 1u);
    EXPECT_EQ(store->payTableByGameIdRes.size(), 18u);
    EXPECT_FALSE(store->kenoGameSessionCreateModuleRes.id.empty());
    EXPECT_EQ(GlobalData::kenoMinimumSpots, 2);
    EXPECT_EQ(GlobalData::kenoMaximumSpots, 10);
    const auto requests = server.Requests();
    // Index 2 is the pay table request, which holds because the list above has fixed the order.
    EXPECT_EQ(requests[2].query, std::string("gameId=") + kKeno + "&ticketId=" + kTicket);
    EXPECT_EQ(requests.back().body,
              std::string(R"({"gameTokenType":"SWEEP_TOKEN","kenoGameId":")") + kKeno + "\"}");
    EXPECT_TRUE(Seen("keno session id=.* currency=SWEEP_TOKEN minSpots=2 maxSpots=10"));
}

// The retries are counted for the launch as a whole and not for each step, so a step can fail for
// good after fewer repeats of its own when an earlier step has used some up.
TEST_F(KenoGame, TheStepsShareOneRetryBudgetThatEveryLaunchStartsAfresh) {
    SignIn();
    const std::string detail = Path("keno/v1/game/", kKeno);
    const std::string table = "keno/v1/keno/paytable/";
    // Two failures at step 1, then two at step 3: the budget of three is spent.
    server.Script(detail, {500, "{}"});
    // Scripted answers are used up one for each request, after which the server answers by itself.
    // The first step therefore fails twice and succeeds on its third request, leaving one retry
    // for the steps after it.
    server.Script(detail, {500, "{}"});
    server.Script(table, {500, "{}"});
    server.Script(table, {500, "{}"});
    Launch();
    ASSERT_TRUE(Run([this] { return Seen("launch failed"); }));
    EXPECT_EQ(RequestsTo(detail), 3u);
    // The first table failure takes the last retry and the second finds none left: two requests
    // here, against the three of the first step.
    EXPECT_EQ(RequestsTo(table), 2u);
    EXPECT_EQ(DialogText(), "OOPS!! We have encountered a server error.Please try again later.");
    EXPECT_FALSE(ApiLoader::IsShown());
    CommonUIDialogBox::Close();

    // A launch after retries that succeeded starts with the whole budget.
    server.ClearRequests();
    Forget();
    server.Script(detail, {500, "{}"});
    Launch();
    ASSERT_TRUE(Run([this] { return Seen("keno session"); }));
    server.ClearRequests();
    Forget();
    // Three failures need all three retries, so the fourth request succeeds only if the retry
    // spent by the launch before was given back. With a count carried over, this launch would end
    // in the dialog.
    for (int i = 0; i < 3; ++i) server.Script(table, {500, "{}"});
    Launch();
    ASSERT_TRUE(Run([this] { return Seen("keno session"); }));
    EXPECT_EQ(RequestsTo(table), 4u);
}

// At this step a 404 is repeated like a server error: one request and three repeats. It ends with
// a text of its own, and the session request is not sent because the chain stops here.
TEST_F(KenoGame, ANotFoundPayTableIsRetriedThenShowsItsDialogAndFreesTheLobby) {
    SignIn();
    for (int i = 0; i < 4; ++i) server.Script("keno/v1/keno/paytable/", {404, "{}"});
    Launch();
    ASSERT_TRUE(Run([this] { return Seen("launch failed"); }));
    EXPECT_EQ(RequestsTo("keno/v1/keno/paytable/"), 4u);
    EXPECT_EQ(DialogText(), "OOPS!! Something went wrong. Please try again later.");
    EXPECT_EQ(RequestsTo("keno/v1/keno/game/session"), 0u);
}

// Each body arrives with status 200, so the transport sees a success and it is the content that
// ends the launch: an empty list, a ticket without bets for the currency asked for, or a maximum
// of 100,000 spots.
TEST_F(KenoGame, ATicketListWithoutAGameToOpenEndsTheLaunchLikeAFailedStep) {
    SignIn();
    const std::string tickets = Path("keno/v1/keno/ticket-configuration/game/", kKeno);
    const struct Case {
        const char* name;
        const char* currency;
        const char* body;
    } cases[] = {
        {"no tickets", "GAME_TOKEN", "[]"},
        {"no sweep ladder", "SWEEP_TOKEN",
         R"([{"id":"t","minimumSpots":2,"maximumSpots":10,"gameTokenBetValue":[1]}])"},
        {"absurd spot limits", "GAME_TOKEN",
         R"([{"id":"t","minimumSpots":2,"maximumSpots":100000,"gameTokenBetValue":[1]}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        server.ClearRequests();
        server.Script(tickets, {200, c.body});
        Launch(c.currency);
        ASSERT_TRUE(Run([this] { return Seen("launch failed"); }));
        EXPECT_EQ(DialogText(),
                  "OOPS!! We have encountered a server error.Please try again later.");
        EXPECT_FALSE(ApiLoader::IsShown());
        // A single request shows that unusable content is not retried, unlike a failed status. The
        // pay table step is not reached either.
        EXPECT_EQ(RequestsTo(tickets), 1u);
        EXPECT_EQ(RequestsTo("keno/v1/keno/paytable/"), 0u);
        CommonUIDialogBox::Close();
        engine.RunFor(0.5);
    }
}

// With a bet of 1.00, five spots are marked and the forced draw holds four of them, 3, 7, 12 and
// 25, while 40 misses. The win is 15.00, so the balance first drops by 1 and then ends 14 above
// where it began.
TEST_F(KenoGame, ARoundByTapsChargesPaysByCoinsAndLeavesTheServersBalance) {
    OpenGame();
    // An empty return means the server took the draw. Anything else is printed by the failed
    // assertion, before a round with other numbers can confuse the checks below.
    ASSERT_EQ(server.ForceDrawJson(kWinningDraw), "");
    Mark({3, 7, 12, 25, 40});
    EXPECT_EQ(KenoGridNumberPanel::instance->GetListOfSelectedNumbers(),
              (std::vector<int>{3, 7, 12, 25, 40}));
    const double before = GlobalData::GameToken();
    ASSERT_TRUE(Tap(kPlay));
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), before - 1.0);  // charged at once
    ASSERT_TRUE(Run([this] { return Seen("keno round end"); }));
    EXPECT_TRUE(Seen("keno play bet=1.* spots=5"));
    EXPECT_TRUE(Seen("keno draw .*hits=4 spotWin=15"));
    EXPECT_TRUE(Seen("keno step name=tunnelNumberSelection"));
    EXPECT_TRUE(Seen("keno step name=spotWin"));
    EXPECT_TRUE(Seen("coins landed"));
    // The charged balance plus the win is the server's figure to the cent.
    EXPECT_EQ(ToCents(GlobalData::GameToken()), ServerGameTokens());
    EXPECT_EQ(test_support::TextAt("KenoGame/Header/GameTokens/Value"),
              fmt::format("{:.2f}", double(ServerGameTokens()) / 100));
    EXPECT_EQ(test_support::TextAt("KenoGame/Footer/TotalWin"), "15.00");
    // The last request is still the draw at this point, because nothing else has been sent since.
    // The spots are listed in full and their count is sent beside them.
    const auto body = server.Requests().back().body;
    EXPECT_NE(body.find(R"("selectedSpots":[3,7,12,25,40],"spots":5,"spotType":"NONE")"),
              std::string::npos);

    // Two auto rounds from a hold, then Stop; Home -> Yes closes the session.
    Forget();
    // A press of 1.2 seconds is long enough to count as a hold and turns auto play on, where the
    // tap above played a single round.
    Hold(kPlay, 1.2);
    EXPECT_TRUE(Seen("keno auto on"));
    ASSERT_TRUE(Run([this] { return Count("keno round end auto=true") >= 2; }, 60));
    ASSERT_TRUE(Tap("KenoGame/Footer/StopButton"));
    EXPECT_TRUE(Seen("keno auto off"));
    // The round in progress (or the pause) ends, and no further round starts.
    ASSERT_TRUE(Run([] { return KenoGameFooterPanel::instance->isButtonInteractable; }, 30));
    // Counted only once the buttons are live again, so that the round in progress at the Stop
    // cannot add to it. Five further seconds then have to leave the number unchanged.
    const size_t draws = RequestsTo(kDraw);
    engine.RunFor(5.0);
    EXPECT_EQ(RequestsTo(kDraw), draws);
    EXPECT_EQ(ToCents(GlobalData::GameToken()), ServerGameTokens());
    ASSERT_TRUE(Tap("KenoGame/Header/HomeButton"));
    engine.RunFor(1.0);
    ASSERT_TRUE(Tap("UI_GameLeavePanel(Clone)/Panel/YesButton"));
    ASSERT_TRUE(Run([this] { return Seen("keno session close"); }));
    // The transcript line shows that the client began the close, and this waits for the request
    // itself to reach the server, exactly once for this session's id.
    ASSERT_TRUE(Run([this] {
        return RequestsTo("keno/v1/game/feature/play/action/" +
                          Classes::instance->kenoGameSessionCreateModuleRes.id) == 1;
    }));
}

// The same game behind a proxy that can lose a reply after the server has acted on it.
class KenoGameBehindAProxy : public KenoGame {
  protected:
    // The base fixture goes first because the proxy needs the port of a running server. The client
    // services are then started again with the proxy's address, so that the client's requests pass
    // through it and can be tampered with.
    void SetUp() override {
        KenoGame::SetUp();
        proxy = std::make_unique<test_support::FaultProxy>(server.Port());
        test_support::StartClientServices(proxy->BaseUrl(), dir.path());
    }
    // Stopped before the base fixture is torn down, in the reverse order of SetUp, because the
    // proxy forwards to that fixture's server.
    void TearDown() override {
        proxy->Stop();
        KenoGame::TearDown();
    }
    // A draw the server played whose answer the client never gets right: the dialog, the
    // balances as the server has them, and the draw neither re-sent nor repeated.
    void DrawIsPlayedOnce(test_support::FaultProxy::Rule fault) {
        // Shared by the two tests below, which differ in the fault alone. The server charges the
        // bet and works out the win, but the client sees neither, so its own arithmetic cannot
        // give the right balance and it has to ask.
        OpenGame();
        Mark({3, 7});
        proxy->Add(std::move(fault));
        ASSERT_TRUE(Tap(kPlay));
        ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
        EXPECT_EQ(DialogText(),
                  "OOPS!! We have encountered a server error.Please try again later.");
        // The profile request is how the client reads its balances again after the failure.
        // Without it the figures would stay at the client's own guess.
        ASSERT_TRUE(Run([this] { return RequestsTo("player/v1/player/profile") > 0; }));
        engine.RunFor(5.0);
        EXPECT_EQ(RequestsTo(kDraw), 1u);
        // The server counts what got through and the proxy counts what the client sent. One on
        // both sides rules out a repeat from the client as well as one that was lost on the way.
        EXPECT_EQ(proxy->Requests(kDraw), 1u);
        // Tokens times 100 against the server's cents, to within half a cent.
        EXPECT_NEAR(GlobalData::GameToken() * 100, double(ServerGameTokens()), 0.5);
    }
    std::unique_ptr<test_support::FaultProxy> proxy;
};

TEST_F(KenoGameBehindAProxy, ADrawWhoseReplyIsLostIsPlayedOnceAndTheBalancesAreReadAgain) {
    DrawIsPlayedOnce({.pathPart = kDraw, .fault = test_support::Fault::LoseReply});
}

// Here the client does receive an answer, but the proxy has replaced it with an empty object and
// status 500. The server has played the draw all the same, so a repeat would charge the player a
// second time.
TEST_F(KenoGameBehindAProxy, ADrawAnsweredWithAServerErrorAfterItWasPlayedIsNeverRepeated) {
    DrawIsPlayedOnce({.pathPart = kDraw,
                      .fault = test_support::Fault::Patch,
                      .patch = [](const std::string&) { return std::string("{}"); },
                      .status = 500});
}

// Only the extra play itself is sent once: the set-up read before it is asked for again.
TEST_F(KenoGameBehindAProxy, AnExtraBallSetUpWhoseReplyIsLostIsAskedForAgain) {
    OpenGame();
    auto* detail = MakeView<GetFeatureDetailByFeatureIdView>();
    bool stored = false;
    detail->afterSuccess = [&] { stored = true; };
    const std::string path = "keno/v1/game/feature/play/action/p1";
    const char* body =
        R"({"kenoGameConfig":{"startingNumber":1,"endingNumber":80,"spotSelection":3}})";
    // One answer for each request that reaches the server. The first two are used up although
    // their replies are lost, and the third is the one the client gets to read.
    for (int i = 0; i < 3; ++i) server.Script(path, {200, body});
    // Two lost in a row: more than the transport's own one retry of a GET.
    proxy->Next(path, test_support::Fault::LoseReply, 2);
    detail->Btn_GetFeatureDetailByFeatureId("p1");
    // Waiting for either outcome lets a failed read end the wait with its dialog, which the next
    // check then reports, instead of running into the time limit.
    ASSERT_TRUE(Run([&] { return stored || !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), "");
    EXPECT_TRUE(stored);
    EXPECT_EQ(RequestsTo(path), 3u);
}

// Each status has its own dialog text, and in each case one request is all that goes out. The draw
// differs in this from the launch steps, which repeat a 500, because a repeated draw could cost a
// second bet.
TEST_F(KenoGame, DrawFailuresShowTheirDialogAndAreNeverRepeated) {
    OpenGame();
    const struct Case {
        const char* name;
        std::vector<devserver::ScriptedAnswer> answers;
        size_t requests;
        const char* dialog;
        int countAfter = 0;
    } cases[] = {
        {"400", {{400, "{}"}}, 1, "OOPS!! Something went sideways!!"},
        {"404", {{404, "{}"}}, 1, "OOPS!! Something went sideways!!"},
        {"408", {{408, "{}"}}, 1, "OOPS!! Your session has expired"},
        {"511",
         {{511, "{}"}},
         1,
         "OOPS!! Problems connecting to the server due to an IP address conflict"},
        // A draw may have been played before a server error: it is never sent again.
        {"500",
         {{500, "{}"}},
         1,
         "OOPS!! We have encountered a server error.Please try again later."},
        {"502",
         {{502, "{}"}},
         1,
         "OOPS!! We have encountered a server error.Please try again later."},
    };
    // Marked once for all the rows, so the picks have to outlive a failed round. If a failure
    // cleared them, the next Play would stop at the check for two spots and send nothing.
    Mark({3, 7});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        // The request count starts afresh so that the exact number expected below belongs to this
        // row.
        server.ClearRequests();
        for (const auto& answer : c.answers) server.Script(kDraw, answer);
        ASSERT_TRUE(Tap(kPlay));
        if (*c.dialog) {
            ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
            engine.RunFor(2.0);  // nothing more goes out
            EXPECT_EQ(DialogText(), c.dialog);
            CommonUIDialogBox::Close();
        } else {
            ASSERT_TRUE(Run([this] { return Seen("keno round end"); }));
        }
        EXPECT_EQ(RequestsTo(kDraw), c.requests);
        // The draw view's retry counter has to be back at zero after a failure. It is also cleared
        // by hand, so that a wrong value in one row does not spill into the next.
        EXPECT_EQ(KenoGameManager::instance->kenoSpotDrawnView->count, c.countAfter);
        KenoGameManager::instance->kenoSpotDrawnView->count = 0;
        // A failed round has to unlock the footer, or the player could not start another.
        EXPECT_TRUE(KenoGameFooterPanel::instance->isButtonInteractable);
    }
}

}  // namespace

namespace {

// Runs each view by itself, outside the launch chain, with its inputs set by hand. All share the
// one store in Classes, so the answers may arrive in any order as long as each lands in its own
// field.
TEST_F(KenoGame, EveryViewAsksItsPathAndStoresItsAnswer) {
    SignIn();
    const std::string id = kKeno;
    auto* detail = MakeView<GameDetailByGameIdView>();
    detail->gameId = id;
    auto* features = MakeView<GetFeatureByGameIdView>();
    features->gameId = id;
    features->tokenType = "GAME_TOKEN";
    auto* jackpots = MakeView<GetJackpotByGameIdView>();
    jackpots->gameId = id;
    jackpots->tokenType = "GAME_TOKEN";
    auto* piggy = MakeView<GetPiggyBalanceByGameIdView>();
    piggy->gameId = id;
    piggy->tokenType = "SWEEP_TOKEN";
    auto* tickets = MakeView<GetTicketListByGameIdView>();
    tickets->gameId = id;
    auto* table = MakeView<PayTableByGameIdView>();
    table->gameId = id;
    table->ticketId = kTicket;
    auto* list = MakeView<GetKenoGameListView>();
    auto* session = MakeView<KenoGameSessionCreateView>();
    session->gameId = id;
    server.ClearRequests();
    detail->Btn_GameDetailByGameId();
    features->Btn_GetFeatureByGameId();
    jackpots->Btn_GetJackpotByGameId();
    // The same method name as on the game list view below, but on this view it fills the piggy
    // balance.
    piggy->Btn_GetKenoGameList();
    tickets->Btn_GetTicketListByGameId();
    table->Btn_PayTableByGameId();
    list->Btn_GetKenoGameList();
    session->Btn_GameSessionCreate();
    auto* store = Classes::instance.get();
    // Waits for three of the answers only. The half second after it lets the others land before
    // their fields are read.
    ASSERT_TRUE(Run([&] {
        return !store->kenoGameSessionCreateModuleRes.id.empty() &&
               store->getKenoGameListModuleRes.size() == 1 && !store->payTableByGameIdRes.empty();
    }));
    engine.RunFor(0.5);
    EXPECT_EQ(store->gameDetailByGameIdRes.code, "KNOA");
    EXPECT_EQ(store->getFeatureByGameIdModuleRes.size(), 2u);
    EXPECT_EQ(store->getJackpotByGameIdModuleRes.size(), 1u);
    // This view asked for SWEEP_TOKEN while the feature and jackpot views asked for GAME_TOKEN, so
    // the type that comes back shows that the view's own field was sent.
    EXPECT_EQ(store->getPiggyBalanceByGameIdModuleRes.at(0).gameTokenType, "SWEEP_TOKEN");
    EXPECT_EQ(store->getTicketListByGameIdModuleRes.at(0).id, kTicket);
    EXPECT_EQ(store->getKenoGameListModuleRes.at(0).code, "KNOA");
    EXPECT_EQ(RequestsTo("keno/v1/keno/game-feature/feature-detail"), 1u);
    // The standalone session is for the view's own game.
    for (const auto& r : server.Requests())
        if (r.path == "keno/v1/keno/game/session")
            EXPECT_NE(r.body.find(std::string(R"("kenoGameId":")") + kKeno), std::string::npos);
    EXPECT_FALSE(ApiLoader::IsShown());
}

// Views differ in what they do with a failure: some repeat, some end at once, and titles and texts
// vary. Each family is driven here by one view of its own with scripted answers.
TEST_F(KenoGame, TheViewFamiliesRetryAndEndAsTheirRulesSay) {
    SignIn();
    const std::string id = kKeno;
    auto* detail = MakeView<GameDetailByGameIdView>();
    detail->gameId = id;
    const std::string detailPath = "keno/v1/game/" + id;
    // Standard: three repeats a second apart, then the fixed text, and the count starts over.
    for (int i = 0; i < 4; ++i) server.Script(detailPath, {500, "{}"});
    detail->Btn_GameDetailByGameId();
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    EXPECT_EQ(RequestsTo(detailPath), 4u);
    EXPECT_EQ(DialogText(), "OOPS!! We have encountered a server error.Please try again later.");
    // A counter left at three would make the next press give up on its first failure.
    EXPECT_EQ(detail->count, 0);
    CommonUIDialogBox::Close();

    // Game list and ticket list: a 404 ends at once, with its own title, keeping the count.
    auto* list = MakeView<GetKenoGameListView>();
    // One scripted 404 is enough. If the view asked again it would get the server's ordinary
    // answer and no dialog would open, so the dialog itself proves that it ended at once.
    server.Script("keno/v1/game/list", {404, "{}"});
    list->Btn_GetKenoGameList();
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), "OOPS!! We have encountered a server error.Please try again later.");
    CommonUIDialogBox::Close();
    auto* tickets = MakeView<GetTicketListByGameIdView>();
    tickets->gameId = id;
    server.Script("keno/v1/keno/ticket-configuration/game/" + id, {404, "{}"});
    tickets->Btn_GetTicketListByGameId();
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), "ALERT!! We have encountered a server error.Please try again later.");
    // The same rule checked by count: the launch chain repeats a 404 on the pay table, but this
    // view stops after its first request.
    EXPECT_EQ(RequestsTo("keno/v1/keno/ticket-configuration/game/" + id), 1u);
    CommonUIDialogBox::Close();

    // Feature: a 408 says so, and OK leaves the game.
    auto* feature = MakeView<GetFeatureDetailByFeatureIdView>();
    server.Script("keno/v1/game/feature/play/action/p1", {408, "{}"});
    feature->Btn_GetFeatureDetailByFeatureId("p1");
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), "OOPS!! Your session has expired");
    EXPECT_EQ(feature->count, 0);
}

// The extra game needs a play session from the last draw's features. The first half has none and
// must send nothing; the second plants features and checks which session is chosen.
TEST_F(KenoGame, TheExtraBallPlaysTheFirstFeaturesSessionAndNeverWithoutOne) {
    OpenGame();
    auto* play = MakeView<PlayExtraKenoGameAsFeatureView>();
    play->selectedSpotsList = {1, 2, 3};
    // With no session to play, the call has to return without a request, and the busy overlay must
    // not be left on the screen.
    play->Btn_ExtraKenoGamesFeature();
    engine.RunFor(1.0);
    EXPECT_EQ(RequestsTo("keno/v1/game/feature/play/extrakeno"), 0u);
    EXPECT_FALSE(ApiLoader::IsShown());

    // Written straight into the store the view reads. The first feature has another name and code
    // and is passed over; of the two alike after it, the earlier one gives its session, so the
    // body names "first" and not "second".
    auto& draw = Classes::instance->kenoSpotsDrawnModuleRes;
    draw.features = {{"f0", "Veloric", "CW", "none"},
                     {"f1", "Extra", "EB", "first"},
                     {"f2", "Extra", "EB", "second"}};
    EXPECT_EQ(play->CreateJsonString(), R"({"gamePlaySessionId":"first","kenoGameSessionId":")" +
                                            Classes::instance->kenoGameSessionCreateModuleRes.id +
                                            R"(","selectedSpots":[1,2,3]})");
}

TEST_F(KenoGame, TheQueueRunsInTheConfiguredOrderAndAnUnknownNameEndsTheRoundAtOnce) {
    OpenGame();
    auto* queue = KenoEventSequenceHandlerManager::instance.get();
    ASSERT_NE(queue, nullptr);
    std::vector<std::string> ran;
    // The position in this list sets the order of running. Each handler has to call
    // TriggerEventInSequence when it is done, because that call hands control to the next one; a
    // handler that left it out would stall the round.
    queue->kenoPredefinedEventList = {
        {0, KenoEventName::NA, "first", {[&] {
             ran.push_back("first");
             queue->TriggerEventInSequence();
         }}},
        {1, KenoEventName::NA, "second", {[&] {
             ran.push_back("second");
             queue->TriggerEventInSequence();
         }}},
    };
    int completed = 0;
    KenoController::actionEventSequenceCompleted.AddGlobal([&] { ++completed; });
    // Registered in the opposite order on purpose: "first" still runs first because the configured
    // list decides.
    queue->RegisterEvents("second");
    queue->RegisterEvents("first");
    queue->InitiateEventTrigger();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(completed, 1);
    // No handler matches this name, so nothing can pass control on. The queue has to report
    // completion itself, or the round would wait for good: the count goes to two while the list of
    // handlers run stays at two.
    queue->RegisterEvents("nobody");
    queue->InitiateEventTrigger();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(ran.size(), 2u);
    // The listener holds a reference to a local counter, so it has to be gone before this test
    // returns.
    KenoController::actionEventSequenceCompleted.Clear();
}

// Works through the grid's own rules in one game: the limit of ten, toggling, quick pick and
// clearing. Each part starts from the picks the one before it left behind.
TEST_F(KenoGame, TheGridKeepsItsLimitQuickPicksWithoutRepeatsAndClearsByTheWave) {
    OpenGame();
    auto* grid = KenoGridNumberPanel::instance.get();
    Mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(Tap("KenoGame/Grid/11"));
    EXPECT_EQ(DialogText(), "ALERT!! You cannot select more than 10 spots!");
    EXPECT_EQ(grid->GetListOfSelectedNumbers().size(), 10u);
    CommonUIDialogBox::Close();
    ASSERT_TRUE(Tap("KenoGame/Grid/10"));  // a picked cell always toggles off
    EXPECT_EQ(grid->GetListOfSelectedNumbers().size(), 9u);

    // Quick pick keeps the size and takes none of the last ticket, one every 0.1 s.
    const auto before = grid->GetListOfSelectedNumbers();
    ASSERT_TRUE(Tap("KenoGame/Footer/RandomButton"));
    // The first number comes at once and the others 0.1 s apart, at 0.1, 0.2, 0.3 and 0.4 s, which
    // makes five after 0.45 s. The second that follows is ample for the remaining four.
    engine.RunFor(0.45);
    EXPECT_EQ(grid->GetListOfSelectedNumbers().size(), 5u);
    engine.RunFor(1.0);
    const auto after = grid->GetListOfSelectedNumbers();
    ASSERT_EQ(after.size(), 9u);
    // Checks against the nine picks held before the button was pressed; none of them may come
    // back.
    for (int n : after) EXPECT_EQ(std::count(before.begin(), before.end(), n), 0) << n;
    // A ticket of 50 (more than half the board) still picks, from the whole grid.
    grid->spotSelectionLimit = 50;
    // Some of the nine quick picks may already lie between 1 and 50. Those are skipped, so the
    // ticket ends with exactly the numbers 1 to 50.
    for (int n = 1; n <= 50; ++n)
        if (!grid->GetKenoNumber(n)->NumberSelected()) grid->SelectNumber(n);
    // Leaving out the last ticket would leave 80 - 50 = 30 numbers for 50 picks, which cannot be
    // done without repeats. The rule has to give way here, or the pick would never finish.
    grid->RandomSpotSelectionButtonAction();
    // Fifty picks at 0.1 s each take about 5 seconds.
    engine.RunFor(6.0);
    EXPECT_EQ(grid->GetListOfSelectedNumbers().size(), 50u);
    grid->spotSelectionLimit = 10;

    // Clear: the wave sweeps 17 diagonals 0.05 s apart; the buttons wait for it.
    ASSERT_TRUE(Tap("KenoGame/Footer/ClearButton"));
    // 17 steps of 0.05 s come to 0.85 s, so the buttons are still locked after 0.5 s and free
    // again after 1.0 s.
    EXPECT_FALSE(KenoGameFooterPanel::instance->isButtonInteractable);
    engine.RunFor(0.5);
    EXPECT_FALSE(KenoGameFooterPanel::instance->isButtonInteractable);
    engine.RunFor(0.5);
    EXPECT_TRUE(KenoGameFooterPanel::instance->isButtonInteractable);
    EXPECT_TRUE(grid->GetListOfSelectedNumbers().empty());
}

// On_SpinValidation is called directly, so no draw is sent. It looks at the number of spots and at
// the balance against the chosen bet, and opens a dialog that tells the player what to change.
TEST_F(KenoGame, TheFooterChecksTheTicketAndTheBalanceBeforeARound) {
    OpenGame();
    auto* footer = KenoGameFooterPanel::instance.get();
    EXPECT_EQ(footer->betValue, (std::vector<double>{1, 2, 5, 10, 20}));  // sorted
    EXPECT_EQ(test_support::TextAt("KenoGame/Footer/BetAmount"), "1.00");
    EXPECT_FALSE(test_support::Shown("KenoGame/Footer/MaxBet"));
    struct Case {
        const char* name;
        std::vector<int> spots;
        double balance;
        const char* dialog;
    };
    // The bet is 1.00 in these rows. A balance of 0.5 does not cover even that and asks for funds;
    // 1.5 covers it once and passes, although it would not pay for a second round.
    const Case cases[] = {
        {"one spot", {5}, 100, "ALERT!! Select at least 2 spots."},
        {"balance under the bet",
         {5, 6},
         0.5,
         "Insufficient Balance Please add funds to play the game."},
        {"balance of a bet and a half", {5, 6}, 1.5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the picks of the row before, which would otherwise count towards this row's
        // spots.
        KenoGridNumberPanel::instance->HardReset();
        for (int n : c.spots) KenoGridNumberPanel::instance->SelectNumber(n);
        KenoGameHeaderPanel::instance->SetGameTokenBalance(c.balance);
        EXPECT_EQ(footer->On_SpinValidation(), !*c.dialog);
        EXPECT_EQ(DialogText(), c.dialog);
        CommonUIDialogBox::Close();
    }
    // A larger bet than the balance, with a balance of at least one token.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tap("KenoGame/Footer/BetUpButton"));
    EXPECT_TRUE(test_support::Shown("KenoGame/Footer/MaxBet"));
    Tap("KenoGame/Footer/BetUpButton");  // at the top: nothing changes
    EXPECT_EQ(footer->currentBetIndex, 4);
    EXPECT_EQ(test_support::TextAt("KenoGame/Footer/BetAmount"), "20.00");
    // A balance of 5 is under the bet of 20 but still covers the bets of 1, 2 and 5, so the advice
    // is to lower the bet and not to add funds.
    KenoGameHeaderPanel::instance->SetGameTokenBalance(5);
    EXPECT_FALSE(footer->On_SpinValidation());
    EXPECT_EQ(DialogText(),
              "Insufficient Balance Please decrease your bet amount to play the game");
    CommonUIDialogBox::Close();
    // Exactly the bet plays.
    KenoGameHeaderPanel::instance->SetGameTokenBalance(20);
    // 20 against 20: the comparison has to let an equal balance through.
    EXPECT_TRUE(footer->On_SpinValidation());
}

// What matters is how long the button is held: half a second plays one round, while a little over
// a second turns auto play on.
TEST_F(KenoGame, AShortPressPlaysOnceAndAHoldStartsAutoPlayWhichAStopInThePauseEnds) {
    OpenGame();
    Mark({3, 7});
    Hold(kPlay, 0.5);
    ASSERT_TRUE(Run([this] { return Seen("keno round end"); }));
    EXPECT_EQ(RequestsTo(kDraw), 1u);
    EXPECT_FALSE(Seen("keno auto on"));

    Forget();
    Hold(kPlay, 1.05);
    EXPECT_TRUE(Seen("keno auto on"));
    ASSERT_TRUE(Run([this] { return Seen("keno round end auto=true"); }));
    // Stop during the pause: no further round.
    engine.RunFor(0.2);
    ASSERT_TRUE(Tap("KenoGame/Footer/StopButton"));
    // Taken straight after the Stop, without waiting for a round to finish. The pause has no round
    // in progress, so five more seconds must add no draw.
    const size_t draws = RequestsTo(kDraw);
    engine.RunFor(5.0);
    EXPECT_EQ(RequestsTo(kDraw), draws);
    EXPECT_TRUE(KenoGameFooterPanel::instance->isButtonInteractable);
}

// The watch has two timers set from the expiry, a warning at half the time left and a kick-out at
// its end. It can also be asked to compare the clock by itself, which covers a return to the game
// after the timers did not run.
TEST_F(KenoGame, TheIdleWatchWarnsAtHalfTimeKicksOutAtTheEndAndADrawRenewsIt) {
    OpenGame();
    auto* watch =
        engine::GameObject::FindInScenes("KenoGame")->GetComponent<KenoSessionExpiryHandling>();
    ASSERT_NE(watch, nullptr);
    const double now = double(engine::Clock::NowUtcMs());
    // With 120 seconds to go the warning is due at 60: nothing yet at 59.5, shown at 60.5.
    watch->UpdateSessionExpiryTime(now + 120'000);
    engine.RunFor(59.5);
    EXPECT_FALSE(Seen("keno idle warning"));
    engine.RunFor(1.0);
    EXPECT_TRUE(Seen("keno idle warning"));
    EXPECT_TRUE(test_support::Shown("KenoGame/KickoutWarning"));
    // A draw renews both timers with the server's new expiry.
    Mark({3, 7});
    ASSERT_TRUE(Tap(kPlay));
    ASSERT_TRUE(Run([this] { return Seen("keno round end"); }));
    EXPECT_FALSE(test_support::Shown("KenoGame/KickoutWarning"));
    // The old expiry falls well inside these two minutes. No kick-out shows that the draw moved
    // the timer and did not merely hide the warning.
    engine.RunFor(120.0);
    EXPECT_FALSE(Seen("keno idle kick-out"));

    // Back in focus after the expiry: out at once; after half of it: the warning at once.
    watch->UpdateSessionExpiryTime(double(engine::Clock::NowUtcMs()) + 10'000);
    // Drops the pending timers, as if the game had been out of focus. Whatever appears from here
    // on comes from RefreshSessionExpiryTime.
    watch->CancelInvoke();
    // Clears the transcript, which still holds the first warning; without this the check below
    // would pass on that old line.
    Forget();
    // Seven of the ten seconds are past the half but short of the end, so the refresh warns. Four
    // more make eleven, and the next refresh sends the player out.
    engine.RunFor(7.0);
    watch->RefreshSessionExpiryTime();
    EXPECT_TRUE(Seen("keno idle warning"));
    engine.RunFor(4.0);
    watch->RefreshSessionExpiryTime();
    EXPECT_TRUE(Seen("keno idle kick-out"));
    EXPECT_TRUE(GlobalData::PlayerKickoutFromSlotGame());
}

// Reads one named part from each row of the pay column, top to bottom. A part that is missing, has
// no text or is switched off gives an empty string, so a hidden figure can be told from one that
// shows "-". Without the rows object the result is empty.
std::vector<std::string> Column(const char* part) {
    std::vector<std::string> out;
    engine::GameObject* rows = engine::GameObject::FindInScenes("KenoGame/PayColumn/Rows");
    for (int i = 0; rows && i < rows->childCount(); ++i) {
        engine::GameObject* child = rows->GetChild(i)->Find(part);
        auto* text = child ? child->GetComponent<engine::Text>() : nullptr;
        out.push_back(text && child->activeSelf() ? text->text() : "");
    }
    return out;
}

// The scripted table lists ten spots before two and puts a sweep entry in between, so the right
// row can be found only by matching currency and spot count, not by position.
TEST_F(KenoGame, ThePayColumnShowsTheEntryOfTheSpotCountAtTheBet) {
    // A gapped table: no entry for three spots, and one for ten.
    Classes::instance->payTableByGameIdRes.clear();
    SignIn();
    GlobalData::SetSelectedTokenType(SlotGameTokenType::GAME_TOKEN);
    server.Script(
        "keno/v1/keno/paytable/",
        {200,
         R"([{"gameTokenType":"GAME_TOKEN","spot":10,"winPayout":[0,0,0,0,2,20,100,500,2000,10000]},)"
         R"({"gameTokenType":"SWEEP_TOKEN","spot":2,"winPayout":[0,99]},)"
         R"({"gameTokenType":"GAME_TOKEN","spot":2,"winPayout":[0,15]}])"});
    Launch();
    ASSERT_TRUE(Run([this] { return Seen("keno session"); }));
    // The launch above runs the request chain alone, so the scene is loaded here by hand, and it
    // then shows the scripted table.
    engine::SceneManager::LoadScene("KNOA");
    ASSERT_TRUE(Run([] { return KenoGridNumberPanel::instance != nullptr; }));
    engine.RunFor(1.0);
    const std::vector<std::string> blank(10, "-");
    EXPECT_EQ(Column("txt_Hits"), blank);  // no spots
    Mark({1});
    EXPECT_EQ(Column("txt_Hits"), blank);  // one spot
    // Mark adds to the picks already there, so this makes two spots. The entry [0,15] pays nothing
    // for one hit and 15 for two, and the column lists the highest hit count first.
    Mark({2});
    EXPECT_EQ(Column("txt_Hits"),
              (std::vector<std::string>{"2", "1", "-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(Column("txt_Wins")[0], "15.00");
    // A hit count that pays nothing keeps its row but shows a dash for the win.
    EXPECT_EQ(Column("txt_Wins")[1], "-");
    Mark({3});
    EXPECT_EQ(Column("txt_Hits"), blank);  // no entry for three spots
    Mark({4, 5, 6, 7, 8, 9, 10});
    const auto hits = Column("txt_Hits");
    EXPECT_EQ(hits.front(), "10");
    EXPECT_EQ(hits.back(), "1");
    EXPECT_EQ(Column("txt_Wins")[0], "");  // the top prize's row shows its picture instead
    EXPECT_EQ(test_support::TextAt("KenoGame/PayColumn/TopPrize"), "10000.00");
    ASSERT_TRUE(Tap("KenoGame/Footer/BetUpButton"));  // 2.00
    EXPECT_EQ(test_support::TextAt("KenoGame/PayColumn/TopPrize"), "20000.00");
    // Row 4 counted from zero stands for 10 - 4 = 6 hits, the sixth entry of the table, which is
    // 20. At the bet of 2.00 that gives 40.00.
    EXPECT_EQ(Column("txt_Wins")[4], "40.00");  // six hits pay 20x
}

// The access token runs out between marking and Play. One refresh has to be enough for the round
// to finish, with the player's balance still equal to the server's.
TEST_F(KenoGame, AnExpiredAccessTokenIsRenewedAndTheDrawCompletes) {
    OpenGame();
    Mark({3, 7});
    server.ExpireAccessTokens();
    ASSERT_TRUE(Tap(kPlay));
    ASSERT_TRUE(Run([this] { return Seen("keno round end"); }));
    EXPECT_EQ(RequestsTo("player/v1/refreshToken"), 1u);
    EXPECT_EQ(ToCents(GlobalData::GameToken()), ServerGameTokens());
}

TEST_F(KenoGame, TheDrawsDialogLeavesTheGameForTheLobby) {
    OpenGame();
    Mark({3, 7});
    server.Script(kDraw, {404, "{}"});
    ASSERT_TRUE(Tap(kPlay));
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    CommonUIDialogBox::PressButton();
    // The active scene can be null while one is being swapped for the other, so it is checked
    // before its name is read.
    ASSERT_TRUE(Run([] {
        return engine::SceneManager::GetActiveScene() &&
               engine::SceneManager::GetActiveScene()->name == "LobbyScene";
    }));
    // Leaving through the dialog has to close the session just as the Home button does.
    ASSERT_TRUE(Run([this] { return Seen("keno session close"); }));
}

// In a sweep game the sweep side is the one lit, for its canvas group, shimmer and particles
// alike. The currency was fixed at launch, so tapping either balance changes nothing and brings up
// a notice.
TEST_F(KenoGame, TheHeaderMarksTheCurrencyOfPlayAndATapOnACurrencyOnlySaysItIsFixed) {
    OpenGame("SWEEP_TOKEN");
    auto* header = KenoGameHeaderPanel::instance.get();
    EXPECT_TRUE(header->sweepTokenCG->interactable);
    EXPECT_FALSE(header->gameTokenCG->interactable);
    EXPECT_TRUE(header->sweepShimmer->activeSelf());
    EXPECT_FALSE(header->gameShimmer->activeSelf());
    // The particles play behind the currency of play only.
    ASSERT_TRUE(header->objectSweepTokenParticles && header->objectGameTokenParticles);
    EXPECT_TRUE(header->objectSweepTokenParticles->activeInHierarchy());
    EXPECT_FALSE(header->objectGameTokenParticles->activeInHierarchy());
    // Index 0 puts the particles before their siblings, which are drawn after and so over them.
    EXPECT_EQ(header->objectSweepTokenParticles->GetSiblingIndex(), 0);
    EXPECT_TRUE(
        header->objectSweepTokenParticles->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(KenoGameFooterPanel::instance->betValue, (std::vector<double>{0.1, 0.2, 0.5, 1}));
    ASSERT_TRUE(Tap("KenoGame/Header/GameTokens"));
    ASSERT_TRUE(Tap("KenoGame/Header/SweepTokens"));  // the notice shows: nothing more
    EXPECT_TRUE(test_support::Shown("KenoGame/Header/Notification"));
    // Two taps but one sound: the second came while the notice was still showing and was ignored.
    EXPECT_EQ(Count("sound name=WRONG_TAP"), 1u);
    engine.RunFor(4.0);
    EXPECT_FALSE(test_support::Shown("KenoGame/Header/Notification"));

    // The charge shows at once, and the session state holds it.
    header->SetSweepTokenBalance(10);
    Mark({3, 7});
    ASSERT_TRUE(Tap(kPlay));
    // The smallest bet on the sweep ladder is 0.1, so 10 becomes 9.90 before any answer has been
    // waited for.
    EXPECT_EQ(test_support::TextAt("KenoGame/Header/SweepTokens/Value"), "9.90");
    EXPECT_DOUBLE_EQ(GlobalData::SweepToken(), 9.9);
}

// Follows two displays through one round: the panel that covers the wait for the draw and the line
// of advice, whose text depends on the number of spots and the stage of the round.
TEST_F(KenoGame, TheBusyPanelAndTheNoticeLineFollowTheRound) {
    OpenGame();
    Mark({3});
    EXPECT_TRUE(Seen(R"(keno notice text="MARK SPOT AND PLAY")"));
    Mark({7});
    ASSERT_TRUE(Tap(kPlay));
    EXPECT_TRUE(Seen(R"(keno notice text="GOOD LUCK!")"));
    // However fast the answer, "Drawing Balls" stays for its opening, then fades out.
    engine.RunFor(1.4);
    EXPECT_TRUE(test_support::Shown("KenoGame/DrawingBalls"));
    // Only the start of the text is compared, so whatever follows the words is left open.
    EXPECT_EQ(test_support::TextAt("KenoGame/DrawingBalls/Text").rfind("Drawing Balls", 0), 0u);
    engine.RunFor(0.8);
    EXPECT_FALSE(test_support::Shown("KenoGame/DrawingBalls"));
    ASSERT_TRUE(Run([this] { return Seen("keno round end"); }));
    // The round's result, then the prompt again once the round is over.
    const int result = Index(R"re(keno notice text="(HARD LUCK!|CONGRATULATIONS!)")re");
    ASSERT_GE(result, 0);
    // The search starts at the result, because the same prompt was already logged when the first
    // spot was marked.
    EXPECT_GE(Index(R"(keno notice text="MARK SPOT AND PLAY")", result), 0);

    Forget();
    // Eight more spots with 3 and 7 make ten, the most the ticket allows, so the line stops asking
    // for spots and points to Play.
    Mark({1, 2, 4, 5, 6, 8, 9, 10});
    EXPECT_TRUE(Seen(R"(keno notice text="TAP ON PLAY TO CONTINUE")"));
    ASSERT_TRUE(Tap("KenoGame/Footer/ClearButton"));
    EXPECT_TRUE(Seen(R"(keno notice text="MARK SPOTS")"));
}

TEST_F(KenoGame, LeavingAfterALogoutSendsNoSessionClose) {
    OpenGame();
    // Without a stored refresh token the client counts as logged out, so leaving the scene must
    // not send a request on behalf of the old session.
    engine::Prefs::DeleteKey("REFRESH_TOKEN");
    engine::SceneManager::LoadScene("LobbyScene");
    engine.RunFor(2.0);
    EXPECT_FALSE(Seen("keno session close"));
    EXPECT_EQ(RequestsTo("keno/v1/game/feature/play/action/" +
                         Classes::instance->kenoGameSessionCreateModuleRes.id),
              0u);
}

// These answers have status 200 but cannot be shown. The bet may already have been played on the
// server, so the round ends in a dialog and the request is not sent again.
TEST_F(KenoGame, ADrawThatCannotBeStagedIsAFailedRoundNeverRepeated) {
    OpenGame();
    Mark({3, 7});
    std::string many = "[";
    // Each number is i % 80 + 1 and so lies between 1 and 80. It is the length of 500 that is
    // wrong here, not the values.
    for (int i = 0; i < 500; ++i) many += (i ? "," : "") + std::to_string(i % 80 + 1);
    many += "]";
    // The other two bodies have a sound list of drawn numbers but a match on cell 900, which the
    // board does not have, and a win of 1e300, far too large to count in cents.
    const std::string cases[] = {
        R"({"randomGeneratedSpots":)" + many + "}",
        R"({"randomGeneratedSpots":[1,2],"matchingSpots":[900]})",
        R"({"randomGeneratedSpots":[1,2],"spotWin":1e300})",
    };
    for (const std::string& body : cases) {
        SCOPED_TRACE(body.substr(0, 60));
        Forget();
        server.ClearRequests();
        server.Script(kDraw, {200, body});
        ASSERT_TRUE(Tap(kPlay));
        ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
        engine.RunFor(2.0);
        EXPECT_EQ(DialogText(), "OOPS!! Something went sideways!!");
        EXPECT_EQ(RequestsTo(kDraw), 1u);
        // The draw line is missing from the transcript, so the answer was turned away before any
        // of it reached the board.
        EXPECT_FALSE(Seen("keno draw"));
        CommonUIDialogBox::Close();
    }
}

// A cell has two images: the upper one fades in with the new sprite, and the lower one takes that
// sprite over when the fade ends.
TEST_F(KenoGame, ACellFadesItsNewSpriteInAndAMatchDropsTheFireballsLayer) {
    OpenGame();
    KenoNumber* cell = KenoGridNumberPanel::instance->GetKenoNumber(5);
    ASSERT_NE(cell, nullptr);
    cell->_colorChangeSpeed = 2;
    cell->ChangeUI("picked", {1, 1, 1, 1}, "Select");
    engine.RunFor(0.25);
    // At a speed of 2 the alpha grows by 2 a second: 0.5 after 0.25 s and full after 0.5 s. Until
    // then the lower image keeps its old sprite.
    EXPECT_NEAR(cell->_numberImgObj->color.a, 0.5f, 0.05f);
    EXPECT_NE(cell->_numberImgObjParent->sprite, "picked");
    engine.RunFor(0.3);
    EXPECT_EQ(cell->_numberImgObjParent->sprite, "picked");
    // The upper image is clear again after the handover, ready for the next fade.
    EXPECT_FLOAT_EQ(cell->_numberImgObj->color.a, 0);

    // An empty label swaps at once, without a fade.
    cell->ChangeUI("plain", {1, 1, 1, 1}, "");
    // No frame has run since the call, so the swap happened inside it.
    EXPECT_EQ(cell->_numberImgObjParent->sprite, "plain");

    // The fireball gives the cell a canvas of its own, which lifts it out of the grid's drawing
    // order.
    KenoGridNumberPanel::instance->ApplyFireBallAnimation(cell);
    EXPECT_TRUE(cell->isFireBall);
    auto* layer = cell->GetComponent<engine::Canvas>();
    ASSERT_NE(layer, nullptr);
    // Drawn above its neighbours, not in the grid's order.
    for (int neighbour : {4, 6}) {
        KenoNumber* other = KenoGridNumberPanel::instance->GetKenoNumber(neighbour);
        // The neighbours have no such layer, so the canvas they are drawn on is looked up among
        // their parents.
        const engine::Canvas* below = other->gameObject()->GetComponentInParent<engine::Canvas>();
        ASSERT_NE(below, nullptr);
        EXPECT_GT(layer->EffectiveSortingOrder(), below->EffectiveSortingOrder()) << neighbour;
    }
    EXPECT_EQ(layer->EffectiveSortingOrder(), 7);
    // A cell that turns into a match ends its fireball: the flag is cleared and the extra canvas
    // removed, or the cell would stay above its neighbours. The removal is checked after a few
    // frames have run.
    cell->ChangeUI("hit", {1, 1, 1, 1}, "Match");
    engine.RunFor(0.1);
    EXPECT_FALSE(cell->isFireBall);
    EXPECT_EQ(cell->GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(KenoGame, TheHeadersProfileAndSettingsClick) {
    OpenGame("SWEEP_TOKEN");
    for (const char* button : {"ProfileButton", "SettingsButton"}) {
        SCOPED_TRACE(button);
        Forget();
        ASSERT_TRUE(Tap(std::string("KenoGame/Header/") + button));
        // The transcript is cleared for each button, so one click sound belongs to this tap, and a
        // button wired twice would show up as two.
        EXPECT_EQ(Count("sound name=UI_CLICK"), 1u);
        engine.RunFor(1.0);
    }
}

// Needs no game or server, just an engine of its own and one UI object. The action runs once per
// frame while the pointer is down, wherever on the screen that is.
TEST(ScreenTouchActionHandler, RunsItsActionEveryFrameOfAHoldOnly) {
    engine::Engine engine;
    auto* handler = engine::GameObject::CreateUI("Touch")->AddComponent<ScreenTouchActionHandler>();
    int calls = 0;
    handler->action.AddListener([&calls] { ++calls; });
    engine.RunFor(0.5);
    EXPECT_EQ(calls, 0);
    engine::Input::QueuePointerDown({10, 10});
    for (int frame = 0; frame < 5; ++frame) engine.Step(1.0 / 60);
    // Five frames give five calls, so the frame in which the press arrives already counts.
    EXPECT_EQ(calls, 5);
    engine::Input::QueuePointerUp({10, 10});
    engine.Step(1.0 / 60);
    const int atRelease = calls;
    engine.RunFor(0.5);
    EXPECT_EQ(calls, atRelease);
    // The release frame may or may not make one last call, so five or six are both accepted. After
    // it the number must stand still.
    EXPECT_LE(atRelease, 6);
}

}  // namespace
