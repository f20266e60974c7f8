// A keno game against the local game server: the launch chain and its shared retry budget,
// the draw request and its failures, the result queue, the grid, footer and auto play, the
// idle timers, the pay column, and a round played by taps from the spots to the coin fly.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/ApiLoader.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoEventSequenceHandlerManager.h"
#include "client/keno/KenoGameFooterPanel.h"
#include "client/keno/KenoGameHeaderPanel.h"
#include "client/keno/KenoGridNumberPanel.h"
#include "client/keno/KenoScene.h"
#include "client/keno/KenoSpotsDrawnView.h"
#include "client/keno/PayoutDisplayController.h"
#include "client/lobby/GameLaunch.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using test_support::DialogText;

namespace {

constexpr const char* kKeno = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e06";
constexpr const char* kTicket = "7d2e9f40-1a3b-4c5d-8e6f-0a1b2c3d4e51";
constexpr const char* kDraw = "keno/v1/spot";
constexpr const char* kPlay = "KenoGame/Footer/PlayButton";
// Twenty numbers holding 3, 7, 12 and 25 of the demo ticket, but not 40 or the fireball.
constexpr const char* kWinningDraw =
    R"({"drawn":[3,7,12,25,50,51,52,53,54,55,56,57,58,59,60,61,62,63,64,65]})";

std::string Path(const std::string& prefix, const std::string& id) {
    return prefix + id;
}

class KenoGame : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        test_support::ClearTokens();
        devserver::ServerOptions options;
        options.seed = 41;
        options.control = true;
        options.nowMs = clock.Follow();
        server.Start(options);
        test_support::StartClientServices(server, dir.path());
        RegisterKenoScenes();
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        capture = std::make_unique<engine::TranscriptCapture>();
        if (getenv("KENO_DEBUG")) engine::Log::SetMinLevel(engine::LogLevel::Debug);
    }
    void TearDown() override { capture.reset(); }

    bool Run(const std::function<bool()>& done, double limit = 30) {
        return clock.RunUntil(engine, done, limit);
    }
    void SignIn() {
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine, nullptr, [this] { clock.Sync(); }));
        engine.RunFor(3.0);
    }
    void Launch(const char* currency = "GAME_TOKEN") {
        GameLaunch::kenoChain(kKeno, true, currency);
    }
    // Signs in, runs the chain and opens the scene, as a launch from the lobby does.
    void OpenGame(const char* currency = "GAME_TOKEN") {
        SignIn();
        GlobalData::SetSelectedTokenType(ParseSlotGameTokenType(currency));
        Launch(currency);
        ASSERT_TRUE(Run([this] { return Seen("keno session"); }));
        engine::SceneManager::LoadScene("KNOA");
        ASSERT_TRUE(
            Run([] { return KenoGameFooterPanel::instance && KenoGridNumberPanel::instance; }));
        engine.RunFor(1.0);
        Forget();
        server.ClearRequests();
    }
    bool Tap(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    void Mark(const std::vector<int>& spots) {
        for (int n : spots) ASSERT_TRUE(Tap("KenoGame/Grid/" + std::to_string(n))) << n;
    }
    size_t RequestsTo(const std::string& path) { return test_support::CountRequests(server, path); }
    std::vector<std::string> KenoPaths() {
        std::vector<std::string> out;
        for (auto& r : server.Requests())
            if (r.path.rfind("keno/", 0) == 0) out.push_back(r.path);
        return out;
    }
    int64_t ServerGameTokens() {
        return server.FindPlayer(devserver::kDemoEmail).value().current.gameTokenCents;
    }
    void Hold(const std::string& path, double seconds) {
        engine::GameObject* go = engine::GameObject::FindInScenes(path);
        ASSERT_NE(go, nullptr);
        const engine::Vec2 at = engine::RectTransformUtility::WorldCenter(go->rectTransform());
        engine::EventSystem::PointerDown(at);
        engine.RunFor(seconds);
        engine::EventSystem::PointerUp(at);
    }

    test_support::ServerClock clock;
    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 5}};
    std::unique_ptr<engine::TranscriptCapture> capture;
    test_support::TempDataDir dir{"keno"};
};

TEST_F(KenoGame, TheChainStoresEveryStepInOrderAndOpensTheSessionInTheCurrencyPassed) {
    SignIn();
    server.ClearRequests();
    Launch("SWEEP_TOKEN");
    ASSERT_TRUE(Run([this] { return Seen("keno session"); }));
    const std::string id = kKeno;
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
    EXPECT_EQ(requests[2].query, std::string("gameId=") + kKeno + "&ticketId=" + kTicket);
    EXPECT_EQ(requests.back().body,
              std::string(R"({"gameTokenType":"SWEEP_TOKEN","kenoGameId":")") + kKeno + "\"}");
    EXPECT_TRUE(Seen("keno session id=.* currency=SWEEP_TOKEN minSpots=2 maxSpots=10"));
}

TEST_F(KenoGame, TheStepsShareOneRetryBudgetThatEveryLaunchStartsAfresh) {
    SignIn();
    const std::string detail = Path("keno/v1/game/", kKeno);
    const std::string table = "keno/v1/keno/paytable/";
    // Two failures at step 1, then two at step 3: the budget of three is spent.
    server.Script(detail, {500, "{}"});
    server.Script(detail, {500, "{}"});
    server.Script(table, {500, "{}"});
    server.Script(table, {500, "{}"});
    Launch();
    ASSERT_TRUE(Run([this] { return Seen("launch failed"); }));
    EXPECT_EQ(RequestsTo(detail), 3u);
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
    for (int i = 0; i < 3; ++i) server.Script(table, {500, "{}"});
    Launch();
    ASSERT_TRUE(Run([this] { return Seen("keno session"); }));
    EXPECT_EQ(RequestsTo(table), 4u);
}

TEST_F(KenoGame, ANotFoundPayTableIsRetriedThenShowsItsDialogAndFreesTheLobby) {
    SignIn();
    for (int i = 0; i < 4; ++i) server.Script("keno/v1/keno/paytable/", {404, "{}"});
    Launch();
    ASSERT_TRUE(Run([this] { return Seen("launch failed"); }));
    EXPECT_EQ(RequestsTo("keno/v1/keno/paytable/"), 4u);
    EXPECT_EQ(DialogText(), "OOPS!! Something went wrong. Please try again later.");
    EXPECT_EQ(RequestsTo("keno/v1/keno/game/session"), 0u);
}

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
        EXPECT_EQ(RequestsTo(tickets), 1u);
        EXPECT_EQ(RequestsTo("keno/v1/keno/paytable/"), 0u);
        CommonUIDialogBox::Close();
        engine.RunFor(0.5);
    }
}

TEST_F(KenoGame, ARoundByTapsChargesPaysByCoinsAndLeavesTheServersBalance) {
    OpenGame();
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
    const auto body = server.Requests().back().body;
    EXPECT_NE(body.find(R"("selectedSpots":[3,7,12,25,40],"spots":5,"spotType":"NONE")"),
              std::string::npos);

    // Two auto rounds from a hold, then Stop; Home -> Yes closes the session.
    Forget();
    Hold(kPlay, 1.2);
    EXPECT_TRUE(Seen("keno auto on"));
    ASSERT_TRUE(Run([this] { return Count("keno round end auto=true") >= 2; }, 60));
    ASSERT_TRUE(Tap("KenoGame/Footer/StopButton"));
    EXPECT_TRUE(Seen("keno auto off"));
    // The round in progress (or the pause) ends, and no further round starts.
    ASSERT_TRUE(Run([] { return KenoGameFooterPanel::instance->isButtonInteractable; }, 30));
    const size_t draws = RequestsTo(kDraw);
    engine.RunFor(5.0);
    EXPECT_EQ(RequestsTo(kDraw), draws);
    EXPECT_EQ(ToCents(GlobalData::GameToken()), ServerGameTokens());
    ASSERT_TRUE(Tap("KenoGame/Header/HomeButton"));
    engine.RunFor(1.0);
    ASSERT_TRUE(Tap("UI_GameLeavePanel(Clone)/Panel/YesButton"));
    ASSERT_TRUE(Run([this] { return Seen("keno session close"); }));
    ASSERT_TRUE(Run([this] {
        return RequestsTo("keno/v1/game/feature/play/action/" +
                          Classes::instance->kenoGameSessionCreateModuleRes.id) == 1;
    }));
}

TEST_F(KenoGame, DrawFailuresShowTheirDialogAndRetryOnlyServerErrors) {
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
        {"500 four times",
         {{500, "{}"}, {500, "{}"}, {500, "{}"}, {500, "{}"}},
         4,
         "OOPS!! We have encountered a server error.Please try again later."},
        // A run of retries that ended well keeps its count.
        {"500 then a draw", {{500, "{}"}}, 2, "", 1},
    };
    Mark({3, 7});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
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
        EXPECT_EQ(KenoGameManager::instance->kenoSpotDrawnView->count, c.countAfter);
        KenoGameManager::instance->kenoSpotDrawnView->count = 0;
        EXPECT_TRUE(KenoGameFooterPanel::instance->isButtonInteractable);
    }
}

}  // namespace
