// Requests that move money, through a proxy that loses, patches or trickles their replies: a
// spin or a bonus close reaches the server once, the player sees the error and the balances
// the server has, a close the server already carried out counts as done, and a trickling
// reply ends at the request deadline.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/LuckBasedView.h"
#include "client/bonus/frame/SkillBasedView.h"
#include "client/compose/BonusGames.h"
#include "client/compose/CoreServices.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/lobby/GameLaunch.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotScene.h"
#include "client/slots/UIManager.h"
#include "devserver/Server.h"
#include "devserver/SlotMath.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/BonusPlay.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/FaultProxy.h"

using namespace client;
using test_support::DialogText;
using test_support::Fault;

namespace {

constexpr const char* kHorns = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e01";
constexpr const char* kVaultrix = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e09";
constexpr const char* kRajmora = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e02";
constexpr const char* kSpinPath = "engine/v1/spin";
constexpr const char* kProfilePath = "player/v1/player/profile";
constexpr const char* kServerError =
    "OOPS!! We have encountered a server error.Please try again later.";

TEST(RequestKinds, TheEndpointTableMarksTheRequestsThatMoveMoneyOrState) {
    WebApiUrls::Init("http://127.0.0.1:1/", "");
    using engine::HttpMethod;
    struct Case {
        HttpMethod method;
        std::string url;
        RequestKind kind;
    };
    const Case cases[] = {
        {HttpMethod::Post, WebApiUrls::slotGameSpinResponseURL, RequestKind::SentOnce},
        {HttpMethod::Post, WebApiUrls::CloseBonusGameResponseURL + "abc", RequestKind::SentOnce},
        {HttpMethod::Post, WebApiUrls::GetAccessTokenResponseURL, RequestKind::SentOnce},
        {HttpMethod::Post, WebApiUrls::KenoSpotsDrawnURL, RequestKind::SentOnce},
        {HttpMethod::Post, WebApiUrls::DailyBonusClaimResponseURL, RequestKind::SentOnce},
        {HttpMethod::Post, WebApiUrls::GetPaymentResponseURL + "?x=1", RequestKind::SentOnce},
        {HttpMethod::Post, WebApiUrls::WithdrawResponseURL, RequestKind::SentOnce},
        {HttpMethod::Put, WebApiUrls::ChangePasswordResponseURL, RequestKind::SentOnce},
        {HttpMethod::Post, WebApiUrls::VerifyOtpResponseURL + "EMAIL", RequestKind::SentOnce},
        {HttpMethod::Put, WebApiUrls::UpdatePlayerProfileResponseURL, RequestKind::SentOnce},
        {HttpMethod::Post, WebApiUrls::SendMessages, RequestKind::SentOnce},
        {HttpMethod::Post, WebApiUrls::CreateTicketResponseURL, RequestKind::SentOnce},
        // Neighbours that only read, or that the server refuses to apply twice.
        {HttpMethod::Get, WebApiUrls::DailyBonusDetailsResponseURL, RequestKind::Repeatable},
        {HttpMethod::Post, WebApiUrls::WithdrawRequestHistoryResponseURL, RequestKind::Repeatable},
        {HttpMethod::Post, WebApiUrls::slotGameSpinResponseURL + "s", RequestKind::Repeatable},
        {HttpMethod::Get, WebApiUrls::PlayerProfileResponseURL, RequestKind::Repeatable},
        {HttpMethod::Post, WebApiUrls::slotGameCreateSessionResponseURL, RequestKind::Repeatable},
        {HttpMethod::Get, WebApiUrls::LuckBaseGameInfoResponseURL + "abc", RequestKind::Repeatable},
        // A GET reads, whatever the address: the profile's read beside its save.
        {HttpMethod::Get, WebApiUrls::UpdatePlayerProfileResponseURL, RequestKind::Repeatable},
        {HttpMethod::Get, WebApiUrls::GetFeatureDetailByFeatureId + "7", RequestKind::Repeatable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::MethodName(c.method)) + " " + c.url);
        EXPECT_EQ(WebRequest::KindOf(c.method, c.url), c.kind);
    }
}

TEST(RequestKinds, TheRequestDeadlineIsASettingOfFortySecondsByDefault) {
    engine::Settings settings([](const std::string&) { return std::optional<std::string>(); });
    EXPECT_EQ(ClientConfig::FromSettings(settings).requestTimeoutSeconds, 40);
    settings.Override("requestTimeoutSeconds", "7.5");
    EXPECT_EQ(ClientConfig::FromSettings(settings).requestTimeoutSeconds, 7.5);
}

class MoneyRequests : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        test_support::ClearTokens();
        LuckBasedView::onCloseBonusGame.Clear();
        devserver::ServerOptions options;
        options.seed = 23;
        options.control = true;
        // The duel is played skill-based here, so the skill-based close is reached.
        options.skillBasedBonuses = {"RJMR_DUEL"};
        options.nowMs = clock.Follow();
        server.Start(options);
        proxy = std::make_unique<test_support::FaultProxy>(server.Port());
        test_support::StartClientServices(proxy->BaseUrl(), dir.path());
        RegisterSlotScenes();
        RegisterBonusGames();
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        capture = std::make_unique<engine::TranscriptCapture>();
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine, nullptr, [this] { clock.Sync(); }));
        engine.RunFor(3.0);
    }
    void TearDown() override {
        WebRequest::requestTimeoutSeconds = ClientConfig().requestTimeoutSeconds;
        LuckBasedView::onCloseBonusGame.Clear();
        capture.reset();
        proxy->Stop();
    }

    bool Run(const std::function<bool()>& done, double limit = 30) {
        return clock.RunUntil(engine, done, limit);
    }
    void OpenSlot() {
        GameLaunch::slotChain(kHorns, false, "GAME_TOKEN");
        ASSERT_TRUE(Run([this] { return Seen("slot session"); }));
        engine::SceneManager::LoadScene("HRNS");
        ASSERT_TRUE(
            Run([] { return SlotController::instance && SlotController::instance->footerPanel; }));
        engine.RunFor(1.0);
        server.ClearRequests();
        Forget();
    }
    bool Spin() { return engine::EventSystem::ClickPath("SlotGame/SlotUI/Footer/SpinButton"); }

    // A Vaultrix bonus played beside the client up to its feature options, with the luck-based
    // view ready to close it.
    void OpenBonus(const char* gameId = kVaultrix, const char* gameCode = "VLTX",
                   const char* bonusCode = "VLTX_LOCKER") {
        GlobalData::gameFeaturePlaySessionId =
            test_support::PlayBonusSpin(server, gameId, gameCode, bonusCode);
        ASSERT_FALSE(GlobalData::gameFeaturePlaySessionId.empty());
        HoldTheServersBalances();

        // One set of views for every round of a test, as a slot scene has.
        if (!loader) loader = AddBonusViews();
        luck->LuckBasedGameInfoApiCall();
        ASSERT_TRUE(Run([this] { return !loader->waitForResponse; }));
        total = Classes::instance->luckBasedFeatureOptionRes.featureOptions.at(0).tokens;
        auto* game = engine::GameObject::Create("Game");
        LuckBasedView::onCloseBonusGame.Add(
            game, [this](const CloseBonusGame::Response& r) { heard.push_back(r); });
        server.ClearRequests();
        Forget();
    }
    // What the client's own spin would have left it holding.
    void HoldTheServersBalances() {
        const auto player = ServerPlayer();
        GlobalData::SetGameToken(double(player.current.gameTokenCents) / 100);
        GlobalData::SetSweepToken(double(player.current.sweepTokenCents) / 100);
    }
    BonusGameLoader* AddBonusViews() {
        auto* views = engine::GameObject::Create("BonusViews");
        luck = views->AddComponent<LuckBasedView>();
        skill = views->AddComponent<SkillBasedView>();
        views->AddComponent<UIManager>();
        return views->AddComponent<BonusGameLoader>();
    }
    // The close-reply patch of a close that the server carries out while the client hears
    // that the session was already closed, as after a close whose answer it never heard.
    static test_support::FaultProxy::Rule CloseHeardAsAlreadyClosed() {
        return {.pathPart = "feature/play/close/",
                .fault = Fault::Patch,
                .patch =
                    [](const std::string&) {
                        return std::string(R"({"message":"Bonus game is already closed"})");
                    },
                .status = 400};
    }
    // The close-reply patch of a close that the server carries out while the client hears a
    // server error: an outcome it cannot know, so it reads the balances back.
    static test_support::FaultProxy::Rule CloseHeardAsServerError() {
        return {.pathPart = "feature/play/close/",
                .fault = Fault::Patch,
                .patch = [](const std::string&) { return std::string("{}"); },
                .status = 500};
    }
    // The luck-based close of the open round, carried out by the server while the client hears
    // a server error: the one close event the view raised.
    void CloseCarriedOutUnheard() {
        proxy->Add(CloseHeardAsServerError());
        luck->CloseBonusGameApiCall();
        ASSERT_TRUE(Run([this] { return !heard.empty() || !DialogText().empty(); }));
        EXPECT_EQ(DialogText(), "");
        ASSERT_EQ(heard.size(), 1u);
    }
    std::string ClosePath() const {
        return "engine/v1/game/feature/play/close/" + GlobalData::gameFeaturePlaySessionId;
    }

    size_t RequestsTo(const std::string& path) { return test_support::CountRequests(server, path); }
    devserver::Player ServerPlayer() { return test_support::DemoPlayer(server); }
    bool BalancesAgree() { return test_support::BalancesAgree(server); }

    test_support::ServerClock clock;
    devserver::Server server;
    std::unique_ptr<test_support::FaultProxy> proxy;
    engine::Engine engine{engine::EngineOptions{.seed = 3}};
    std::unique_ptr<engine::TranscriptCapture> capture;
    LuckBasedView* luck = nullptr;
    SkillBasedView* skill = nullptr;
    BonusGameLoader* loader = nullptr;
    double total = 0;
    std::vector<CloseBonusGame::Response> heard;
    test_support::TempDataDir dir{"money"};
};

TEST_F(MoneyRequests, ASpinWhoseReplyIsLostIsPlayedOnceAndTheBalancesAreReadAgain) {
    OpenSlot();
    proxy->Next(kSpinPath, Fault::LoseReply);
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), kServerError);
    ASSERT_TRUE(Run([this] { return RequestsTo(kProfilePath) > 0 && BalancesAgree(); }));
    engine.RunFor(5.0);
    // Played once on the server, neither re-sent by the transport nor repeated by the view.
    EXPECT_EQ(RequestsTo(kSpinPath), 1u);
    EXPECT_EQ(proxy->Requests(kSpinPath), 1u);
    EXPECT_TRUE(BalancesAgree());
    // The reels stopped under the dialog; OK leaves for the lobby as before.
    EXPECT_TRUE(Seen("sound name=REEL_STOP"));
    CommonUIDialogBox::PressButton();
    engine.RunFor(0.5);
    EXPECT_TRUE(Seen("scene load name=LobbyScene"));
}

TEST_F(MoneyRequests, ASpinWithoutAUsableReplyIsNeverRepeated) {
    OpenSlot();
    const struct {
        const char* name;
        test_support::FaultProxy::Rule rule;
        size_t played;
    } cases[] = {
        // Played, but the reply cannot be read.
        {"patched",
         {.pathPart = kSpinPath,
          .fault = Fault::Patch,
          .patch = [](const std::string&) { return std::string("{\"spin\":"); }},
         1},
        // Never reached the server: the client cannot tell.
        {"dropped", {.pathPart = kSpinPath, .fault = Fault::Drop}, 0},
        // Played, then a server error or a redirect: as open as no reply at all.
        {"server error",
         {.pathPart = kSpinPath,
          .fault = Fault::Patch,
          .patch = [](const std::string&) { return std::string("{}"); },
          .status = 500},
         1},
        {"redirect", {.pathPart = kSpinPath, .fault = Fault::Patch, .status = 302}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        Forget();
        proxy->Add(c.rule);
        ASSERT_TRUE(Spin());
        ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
        EXPECT_EQ(DialogText(), kServerError);
        ASSERT_TRUE(Run([this] { return RequestsTo(kProfilePath) > 0 && BalancesAgree(); }));
        engine.RunFor(5.0);
        EXPECT_EQ(RequestsTo(kSpinPath), c.played);
        CommonUIDialogBox::Close();  // stay, for the next case
        engine.RunFor(0.5);
    }
}

TEST_F(MoneyRequests, ATricklingSpinReplyEndsAtTheRequestDeadlineWithTheDialog) {
    OpenSlot();
    WebRequest::requestTimeoutSeconds = 0.5;
    // One byte every 50 ms passes the stall check; only the deadline ends it.
    proxy->Add({.pathPart = kSpinPath,
                .fault = Fault::Trickle,
                .trickleInterval = std::chrono::milliseconds(50)});
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }, 60));
    EXPECT_EQ(DialogText(), kServerError);
    ASSERT_TRUE(Run([this] { return RequestsTo(kProfilePath) > 0 && BalancesAgree(); }));
    EXPECT_EQ(RequestsTo(kSpinPath), 1u);
    engine.RunFor(3.5);
    EXPECT_TRUE(Seen("sound name=REEL_STOP"));
}

// The balances read back say the server carried the close out: the game ends with what they
// gained, and the close is never sent again.
TEST_F(MoneyRequests, ABonusCloseWhoseReplyIsLostIsSentOnceAndEndsWithWhatTheBalancesGained) {
    OpenBonus();
    const int64_t before = ServerPlayer().current.gameTokenCents;
    proxy->Next("feature/play/close/", Fault::LoseReply);
    luck->CloseBonusGameApiCall();
    ASSERT_TRUE(Run([this] { return !heard.empty() || !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), "");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(std::llround(heard[0].totalWin * 100), std::llround(total * 100));
    EXPECT_TRUE(BalancesAgree());
    EXPECT_TRUE(Seen("outcome check state=read"));
    engine.RunFor(5.0);
    EXPECT_EQ(RequestsTo(ClosePath()), 1u);
    EXPECT_EQ(ServerPlayer().current.gameTokenCents, before + std::llround(total * 100));
}

// A close whose answer is lost before the server acted: nothing gained, so the player is told
// the outcome is unknown, and the close is not sent again.
TEST_F(MoneyRequests, ABonusCloseLostBeforeTheServerActedIsNotRepeatedAndSaysSo) {
    OpenBonus();
    const int64_t before = ServerPlayer().current.gameTokenCents;
    server.Script(ClosePath(), devserver::ScriptedAnswer::Dropped());
    luck->CloseBonusGameApiCall();
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), std::string("ALERT!! ") + ConstantMessages::OutcomeUnknownMsg);
    engine.RunFor(5.0);
    EXPECT_EQ(RequestsTo(ClosePath()), 1u);
    EXPECT_EQ(ServerPlayer().current.gameTokenCents, before);
    EXPECT_TRUE(heard.empty());
}

TEST_F(MoneyRequests, ACloseTheServerAlreadyCarriedOutCountsAsDoneAndItsResultIsReadBack) {
    OpenBonus();
    const int64_t before = ServerPlayer().current.gameTokenCents;
    proxy->Add(CloseHeardAsAlreadyClosed());
    luck->CloseBonusGameApiCall();
    ASSERT_TRUE(Run([this] { return !heard.empty() || !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), "");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_DOUBLE_EQ(heard[0].totalWin, total);
    EXPECT_EQ(RequestsTo(ClosePath()), 1u);
    EXPECT_EQ(ServerPlayer().current.gameTokenCents, before + std::llround(total * 100));
    EXPECT_TRUE(BalancesAgree());
    EXPECT_DOUBLE_EQ(heard[0].token.gameTokens, GlobalData::GameToken());
    EXPECT_TRUE(Seen("bonus close win="));
}

TEST_F(MoneyRequests, ASkillBasedCloseAlreadyCarriedOutIsStoredWithTheWinOfTheOptionReached) {
    GlobalData::gameFeaturePlaySessionId =
        test_support::PlayBonusSpin(server, kRajmora, "RJMR", "RJMR_DUEL");
    ASSERT_FALSE(GlobalData::gameFeaturePlaySessionId.empty());
    HoldTheServersBalances();
    auto* loader = AddBonusViews();
    skill->CallGetBonusGameInfo();
    ASSERT_TRUE(Run([loader] { return !loader->waitForResponse; }));
    const std::vector<std::string> ids = Classes::instance->skillBasedFeatureOptionRes;
    ASSERT_EQ(ids.size(), 4u);
    const int64_t before = ServerPlayer().current.gameTokenCents;
    server.ClearRequests();
    proxy->Add(CloseHeardAsAlreadyClosed());
    skill->FinishBonusGame(ids[2]);
    const auto& store = *Classes::instance;
    ASSERT_TRUE(Run([&] { return store.closeBonusGameRes.totalWin > 0 || !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), "");
    const double win = store.skillBasedFeatureOptionViewRes.featureOptions.at(0).tokens;
    EXPECT_DOUBLE_EQ(store.closeBonusGameRes.totalWin, win);
    EXPECT_EQ(RequestsTo(ClosePath()), 1u);
    EXPECT_EQ(ServerPlayer().current.gameTokenCents, before + std::llround(win * 100));
    EXPECT_TRUE(BalancesAgree());
}

// A wheel pays one option a spin, so its first option is not what the close credits: the win
// read back is what the balances gained, whatever the options say.
TEST_F(MoneyRequests, ACloseReadBackCarriesTheWinTheServerCredited) {
    const struct {
        const char* gameId;
        const char* gameCode;
        const char* bonusCode;
    } cases[] = {
        {kVaultrix, "VLTX", "VLTX_LOCKER"},
        {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e10", "BRMV", "BRMV_WHEEL"},
        {kRajmora, "RJMR", "RJMR_WHEEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bonusCode);
        LuckBasedView::onCloseBonusGame.Clear();
        heard.clear();
        OpenBonus(c.gameId, c.gameCode, c.bonusCode);
        const int64_t before = ServerPlayer().current.gameTokenCents;
        ASSERT_NO_FATAL_FAILURE(CloseCarriedOutUnheard());
        const int64_t credited = ServerPlayer().current.gameTokenCents - before;
        EXPECT_GT(credited, 0);
        EXPECT_EQ(std::llround(heard[0].totalWin * 100), credited);
        EXPECT_TRUE(BalancesAgree());
        const auto& options = Classes::instance->luckBasedFeatureOptionRes.featureOptions;
        if (std::string(c.bonusCode) != "VLTX_LOCKER") {
            ASSERT_GT(options.size(), 1u);
            EXPECT_NE(std::llround(options.at(0).tokens * 100), credited);
        }
        proxy->Clear();
    }
}

// Hornstead's multiplied win pays the line win times the multipliers, neither the first option
// nor their sum: read back, the pop-up shows what the balances gained.
TEST_F(MoneyRequests, HornsteadsMultiplierReadBackShowsTheWinTheServerCredited) {
    OpenSlot();
    devserver::ForcedSpin forced;
    forced.grid = {{"L1", "M1", "L2"},
                   {"L3", "WILDMULTIPLIER", "L4"},
                   {"L2", "M1", "L1"},
                   {"L4", "WILDMULTIPLIER", "L3"},
                   {"L1", "M1", "L2"}};
    server.ForceSpin("HRNS", forced);
    proxy->Add(CloseHeardAsServerError());
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Run([this] { return Seen("slot result"); }));
    // The close goes out a few requests after the result.
    const int64_t before = ServerPlayer().current.gameTokenCents;
    ASSERT_TRUE(
        Run([this] { return Seen("popup open kind=multiplier") || !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), "");
    const int64_t credited = ServerPlayer().current.gameTokenCents - before;
    EXPECT_GT(credited, 0);
    const std::string shown = GlobalUtils::F2(FromCents(credited));
    EXPECT_TRUE(Seen("popup open kind=multiplier amount=" + shown))
        << testing::PrintToString(Matching("popup open"));
    EXPECT_TRUE(BalancesAgree());
}

}  // namespace
