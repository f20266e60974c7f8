// The bonus API views against the local game server: the luck-based and skill-based chains
// with what they store, the close that writes the balances back once, and the failure path.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/LuckBasedView.h"
#include "client/bonus/frame/SkillBasedView.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/WebRequest.h"
#include "client/slots/UIManager.h"
#include "devserver/Server.h"
#include "devserver/SlotMath.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "tests/support/BonusPlay.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using nlohmann::json;
using test_support::DialogText;

namespace {

constexpr const char* kVaultrix = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e09";
constexpr const char* kRajmora = "3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e02";
// The common prefix of the bonus requests. BonusRequests filters the server's log by it, so other
// client traffic does not disturb the comparisons.
const std::string kFeature = "engine/v1/game/feature/play/";

class BonusApi : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        test_support::ClearTokens();
        LuckBasedView::onCloseBonusGame.Clear();
        SkillBasedView::OnSkillBaseBonusGameClose.Clear();
        devserver::ServerOptions options;
        options.seed = 41;
        options.control = true;
        // Makes the duel a skill-based bonus, which the tests of SkillBasedView rely on.
        options.skillBasedBonuses = {"RJMR_DUEL"};
        server.Start(options);
        test_support::StartClientServices(server, dir.path());
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        capture = std::make_unique<engine::TranscriptCapture>();
        SignIn();

        auto* views = engine::GameObject::Create("BonusViews");
        luck = views->AddComponent<LuckBasedView>();
        skill = views->AddComponent<SkillBasedView>();
        loader = views->AddComponent<BonusGameLoader>();
        views->AddComponent<UIManager>();
        // Starts from false, so a true seen later was set by the call under test.
        loader->waitForResponse = false;
        Forget();
    }
    // The close events are static and their handlers capture locals of the test body by reference.
    // They have to be emptied before another test can raise them.
    void TearDown() override {
        LuckBasedView::onCloseBonusGame.Clear();
        SkillBasedView::OnSkillBaseBonusGameClose.Clear();
        capture.reset();
    }

    bool Run(const std::function<bool()>& done, double limit = 30) {
        return engine.RunUntil(done, limit);
    }
    void SignIn() {
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine));
        engine.RunFor(3.0);
    }

    // A spin of the slot with the bonus forced, played beside the client; the bonus play
    // session goes where the slot controller puts it.
    void TriggerBonus(const char* gameId, const char* gameCode, const char* bonusCode) {
        // This global is the one link between the spin and the views: Path reads it, so a path has
        // to be built after the trigger whose session it means.
        GlobalData::gameFeaturePlaySessionId =
            test_support::PlayBonusSpin(server, gameId, gameCode, bonusCode);
        ASSERT_FALSE(GlobalData::gameFeaturePlaySessionId.empty());
        // Drops the spin's own requests, so the counts that follow cover just the bonus calls of
        // the new session.
        server.ClearRequests();
        Forget();
    }
    // The session id is read at the time of the call, so the same step gives a different path
    // after the next TriggerBonus.
    std::string Path(const std::string& step) {
        return kFeature + step + GlobalData::gameFeaturePlaySessionId;
    }
    std::vector<std::string> BonusRequests() {
        std::vector<std::string> out;
        for (const auto& r : server.Requests()) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test. The query is left out of the entry and has to be checked
            // separately.
            if (r.path.rfind(kFeature, 0) == 0) out.push_back(r.method + " " + r.path);
        }
        return out;
    }
    size_t RequestsTo(const std::string& path) { return test_support::CountRequests(server, path); }
    // Whole cents, so that balances can be compared exactly.
    int64_t ServerGameTokenCents() {
        return server.FindPlayer(devserver::kDemoEmail).value().current.gameTokenCents;
    }

    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 9}};
    std::unique_ptr<engine::TranscriptCapture> capture;
    LuckBasedView* luck = nullptr;
    SkillBasedView* skill = nullptr;
    BonusGameLoader* loader = nullptr;
    test_support::TempDataDir dir{"bonus-api"};
};

TEST_F(BonusApi, TheLuckBasedChainStoresTheInformationThenTheOptionsAndLetsTheLoaderIn) {
    TriggerBonus(kVaultrix, "VLTX", "VLTX_LOCKER");
    luck->LuckBasedGameInfoApiCall();
    // The flag goes up within the call itself, before any answer, and comes down once the options
    // are in. Waiting for it therefore covers both requests.
    EXPECT_TRUE(loader->waitForResponse);
    ASSERT_TRUE(Run([this] { return !loader->waitForResponse; }));
    EXPECT_EQ(BonusRequests(),
              (std::vector<std::string>{"GET " + Path("meta/"), "GET " + Path("action/")}));

    const auto& store = *Classes::instance;
    EXPECT_EQ(store.luckBasedGameInfoRes.featureName, "Vaultrix Locker");
    const int chances = store.luckBasedGameInfoRes.sessionCounter;
    EXPECT_GE(chances, 3);
    EXPECT_LE(chances, 6);
    EXPECT_EQ(store.luckBasedGameInfoRes.duration, "02:00");
    ASSERT_EQ(store.luckBasedFeatureOptionRes.featureOptions.size(), 1u);
    const double total = store.luckBasedFeatureOptionRes.featureOptions[0].tokens;
    // A few times the 2.00 bet on twenty lines.
    EXPECT_GE(total, 4.0);
    EXPECT_LE(total, 10.0);
    EXPECT_TRUE(Seen("bonus data kind=luck chances=" + std::to_string(chances)));
    // No request failed, so no repeat was counted.
    EXPECT_EQ(luck->count, 0);
}

TEST_F(BonusApi, TheCloseWritesTheBalancesBackAndGoesOutOncePerSession) {
    TriggerBonus(kVaultrix, "VLTX", "VLTX_LOCKER");
    luck->LuckBasedGameInfoApiCall();
    ASSERT_TRUE(Run([this] { return !loader->waitForResponse; }));
    const double total = Classes::instance->luckBasedFeatureOptionRes.featureOptions[0].tokens;
    const int64_t before = ServerGameTokenCents();

    std::vector<double> heard;
    auto* game = engine::GameObject::Create("Game");
    LuckBasedView::onCloseBonusGame.Add(game, [&](const CloseBonusGame::Response& response) {
        heard.push_back(response.totalWin);
    });
    // The last pick and a time-out end the round in the same frame.
    luck->CloseBonusGameApiCall();
    // The engine does not run between the two calls, so the second one comes while the first is
    // still unanswered and must join it instead of sending its own.
    luck->CloseBonusGame();
    ASSERT_TRUE(Run([&] { return !heard.empty(); }));
    // Time for a second PUT or a second event to turn up, if there were one.
    engine.RunFor(1.0);
    EXPECT_EQ(RequestsTo(Path("close/")), 1u);
    EXPECT_EQ(server.Requests().back().method, "PUT");
    EXPECT_EQ(server.Requests().back().body, "");
    // Two calls, yet one entry: the subscriber hears a single answer for both.
    EXPECT_EQ(heard, std::vector<double>{total});
    // The product has to be rounded, not cut off: 4.35 times 100 is slightly below 435 as a double
    // and would be truncated to 434.
    EXPECT_EQ(ServerGameTokenCents(), before + std::llround(total * 100));
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), double(ServerGameTokenCents()) / 100.0);
    EXPECT_TRUE(Seen("bonus close win="));
    // The luck-based close leaves the store to the game that asked.
    EXPECT_EQ(Classes::instance->closeBonusGameRes.totalWin, 0);

    // A forced close after the answer: nothing is sent, the caller still hears the answer.
    luck->CloseBonusGameApiCall();
    ASSERT_TRUE(Run([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard.back(), total);
    EXPECT_EQ(RequestsTo(Path("close/")), 1u);

    // The server refuses a second close of the session, and credits nothing more.
    httplib::Client http("127.0.0.1", server.Port());
    auto again =
        http.Put("/" + Path("close/"), {{"Authorization", "Bearer " + WebRequest::accessToken}}, "",
                 "application/json");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 400);
    EXPECT_EQ(json::parse(again->body)["message"], "Bonus game is already closed");
    EXPECT_EQ(ServerGameTokenCents(), before + std::llround(total * 100));

    // The next bonus session has a close of its own.
    TriggerBonus(kVaultrix, "VLTX", "VLTX_LOCKER");
    luck->CloseBonusGameApiCall();
    ASSERT_TRUE(Run([&] { return heard.size() == 3; }));
    // The count is 1 again, because TriggerBonus emptied the log and Path now names the new
    // session.
    EXPECT_EQ(RequestsTo(Path("close/")), 1u);
}

TEST_F(BonusApi, TheSkillBasedChainResolvesTheOptionReachedThenCloses) {
    TriggerBonus(kRajmora, "RJMR", "RJMR_DUEL");
    skill->CallGetBonusGameInfo();
    EXPECT_TRUE(loader->waitForResponse);
    ASSERT_TRUE(Run([this] { return !loader->waitForResponse; }));
    const auto& store = *Classes::instance;
    EXPECT_EQ(store.skillBasedGameInfoRes.GetDurationInSeconds(), 90);
    EXPECT_EQ(store.skillBasedGameInfoRes.sessionCounter, 3);
    // A copy, so the ids used below stay the same whatever the later answers write to the store.
    const std::vector<std::string> ids = store.skillBasedFeatureOptionRes;
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_TRUE(Seen("bonus data kind=skill chances=3 options=4"));

    // No subscriber: the close still stores its answer and writes the balances.
    const int64_t before = ServerGameTokenCents();
    skill->FinishBonusGame(ids[1]);
    // With nobody subscribed there is no event to wait for, so the stored win serves as the sign
    // that the close was answered.
    ASSERT_TRUE(Run([&] { return store.closeBonusGameRes.totalWin > 0; }));
    // The order matters: the value of the option reached is fetched first, and the close that
    // credits it comes last.
    EXPECT_EQ(BonusRequests(),
              (std::vector<std::string>{
                  "GET " + Path("meta/"), "GET " + Path("action/options/all/"),
                  "GET " + kFeature + "action/option/value", "PUT " + Path("close/")}));
    // This request carries the session id in its query, not in its path, so the list above cannot
    // show which session and option were asked for.
    for (const auto& r : server.Requests()) {
        if (r.path == kFeature + "action/option/value")
            EXPECT_EQ(r.query, "gameFeaturePlaySessionId=" + GlobalData::gameFeaturePlaySessionId +
                                   "&option=" + ids[1]);
    }
    ASSERT_EQ(store.skillBasedFeatureOptionViewRes.featureOptions.size(), 1u);
    const double win = store.skillBasedFeatureOptionViewRes.featureOptions[0].tokens;
    EXPECT_EQ(store.skillBasedFeatureOptionViewRes.featureOptions[0].code, ids[1]);
    EXPECT_EQ(store.closeBonusGameRes.totalWin, win);
    EXPECT_EQ(ServerGameTokenCents(), before + std::llround(win * 100));
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), double(ServerGameTokenCents()) / 100.0);

    // A forced close that names another option sends nothing and hears the same close.
    std::vector<double> heard;
    auto* owner = engine::GameObject::Create("Loader");
    SkillBasedView::OnSkillBaseBonusGameClose.Add(
        owner,
        [&](const CloseBonusGame::Response& response) { heard.push_back(response.totalWin); });
    // The session is already closed with ids[1]. Naming ids[0] now must change neither the win nor
    // the balance.
    skill->FinishBonusGame(ids[0]);
    skill->CloseBonusGameApiCall();
    ASSERT_TRUE(Run([&] { return !heard.empty(); }));
    engine.RunFor(1.0);
    // Both calls fall in the same frame and lead to one event, which carries the win of the first
    // close.
    EXPECT_EQ(heard, std::vector<double>{win});
    // Still the four requests listed above, so neither call reached the server.
    EXPECT_EQ(BonusRequests().size(), 4u);
}

TEST_F(BonusApi, ARepeatedOptionValueReusesTheKeptQuery) {
    TriggerBonus(kRajmora, "RJMR", "RJMR_DUEL");
    skill->CallGetBonusGameInfo();
    ASSERT_TRUE(Run([this] { return !loader->waitForResponse; }));
    const std::string value = kFeature + "action/option/value";
    // One failure, so the first request for the value fails and its repeat gets the real answer.
    server.Script(value, {500, "{}"});
    skill->FinishBonusGame(Classes::instance->skillBasedFeatureOptionRes[2]);
    // Read before the engine runs again, so this is the query of the first attempt, built before
    // any answer came.
    const std::string kept = skill->parameter;
    ASSERT_TRUE(Run([&] { return Classes::instance->closeBonusGameRes.totalWin > 0; }));
    std::vector<std::string> queries;
    for (const auto& r : server.Requests())
        if (r.path == value) queries.push_back(r.query);
    // The repeat must send the same text. A query built anew could name another option or lose the
    // session id.
    EXPECT_EQ(queries, (std::vector<std::string>{kept, kept}));
    EXPECT_EQ(skill->count, 1);
}

TEST_F(BonusApi, TwoFailedInformationRequestsAreRepeatedAndTheChainGoesOn) {
    TriggerBonus(kVaultrix, "VLTX", "VLTX_LOCKER");
    // The scripted answers are used in order: 500 for the first request, 502 for the second, and
    // the third reaches the real handler. That makes the three requests counted below.
    server.Script(Path("meta/"), {500, "{}"});
    server.Script(Path("meta/"), {502, "{}"});
    luck->LuckBasedGameInfoApiCall();
    ASSERT_TRUE(Run([this] { return !loader->waitForResponse; }));
    EXPECT_EQ(RequestsTo(Path("meta/")), 3u);
    EXPECT_EQ(RequestsTo(Path("action/")), 1u);
    EXPECT_GT(Classes::instance->luckBasedGameInfoRes.sessionCounter, 0);
    // A later success does not give the repeats back.
    EXPECT_EQ(luck->count, 2);
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
}

TEST_F(BonusApi, AFailureThatOutlastsTheRepeatsShowsTheDialogWhoseButtonLeavesTheGame) {
    // The number of requests is the first try plus the allowed repeats: 3 gives 4, and 0 gives 1.
    // The status picks the dialog text, where 500 has its own and 400 and 404 share the general
    // one.
    const struct {
        const char* name;
        int status;
        int recalls;
        size_t requests;
        const char* dialog;
    } cases[] = {
        {"server error", 500, 3, 4,
         "OOPS!! We have encountered a server error.Please try again later."},
        {"the server's refusal", 400, 3, 4, "OOPS!! Something went wrong. Please try again later."},
        {"no repeats allowed", 404, 0, 1, "OOPS!! Something went wrong. Please try again later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerBonus(kVaultrix, "VLTX", "VLTX_LOCKER");
        GlobalData::countOfApiRecall = c.recalls;
        // One more failure than the longest row needs, so a surplus repeat would fail as well and
        // show up in the count. ClearScripts removes what is left.
        for (int i = 0; i < 5; ++i) server.Script(Path("action/"), {c.status, "{}"});
        luck->LuckBasedGameInfoApiCall();
        ASSERT_TRUE(Run([] { return CommonUIDialogBox::Current().has_value(); }));
        // The dialog is already up, and these seconds would reveal a repeat sent after it.
        engine.RunFor(3.0);
        EXPECT_EQ(DialogText(), c.dialog);
        EXPECT_EQ(RequestsTo(Path("action/")), c.requests);
        // Giving up sets the repeat count back to 0, unlike a success after repeats, which leaves
        // it as it was.
        EXPECT_EQ(luck->count, 0);
        // The chain did not advance, and the loader no longer waits for data that is lost.
        EXPECT_FALSE(loader->waitForResponse);
        // waitForResponse is false after a success too, so this second flag is what tells lost
        // data from data that arrived.
        EXPECT_TRUE(loader->BonusDataFailed());
        CommonUIDialogBox::Close();
        server.ClearScripts();
        loader->waitForResponse = false;
    }
    // The last dialog's button takes the player out of the game.
    GlobalData::countOfApiRecall = 0;
    server.Script(Path("action/"), {500, "{}"});
    // Enters the chain at its second step, so no information request is made. With repeats set to
    // 0, the one scripted failure is enough to bring up the dialog.
    luck->GetFeatureOptions();
    ASSERT_TRUE(Run([] { return CommonUIDialogBox::Current().has_value(); }));
    CommonUIDialogBox::PressButton();
    EXPECT_TRUE(Run([this] { return Seen("scene load name=LobbyScene"); }));
}

TEST(BonusRecords, TheDurationReadsAsMinutesAndSeconds) {
    // The first two fields count as minutes and seconds, and a third is ignored: "1:02:03" gives 1
    // times 60 plus 2, which is 62. An empty text, a missing colon, a non-number or a negative
    // part gives -1.
    const struct {
        const char* duration;
        int seconds;
    } cases[] = {{"01:30", 90}, {"00:45", 45}, {"2:05", 125}, {"1:02:03", 62},
                 {"", -1},      {"90", -1},    {"a:10", -1},  {"-1:30", -1}};
    for (const auto& c : cases) {
        SkillBasedGameInfo::Response info;
        info.duration = c.duration;
        EXPECT_EQ(info.GetDurationInSeconds(), c.seconds) << c.duration;
    }
}

TEST(BonusRecords, AnswersReadWithTheirLooseFields) {
    // A null freeSpins must not make the whole answer fail, and the symbol stays open JSON that is
    // looked up by key.
    auto options = engine::ReadJson<LuckBasedFeatureOption::Response>(
        R"({"featureOptions":[{"code":"A","tokens":12.5,"freeSpins":null,"multiplier":2,
            "symbol":{"code":"BONUS"}}]})");
    ASSERT_TRUE(options) << options.error;
    EXPECT_EQ(options->featureOptions[0].tokens, 12.5);
    EXPECT_EQ(options->featureOptions[0].multiplier, 2.0f);
    EXPECT_EQ(options->featureOptions[0].symbol["code"], "BONUS");
    // Here the multiplier is text such as "x2", while the luck-based record above reads it as a
    // number, so the two records cannot share one type for it.
    auto view = engine::ReadJson<SkillBonusGameOptionView::Response>(
        R"({"featureOptions":[{"code":"B","tokens":3,"multiplier":"x2"}]})");
    ASSERT_TRUE(view) << view.error;
    EXPECT_EQ(view->featureOptions[0].multiplier, "x2");
    auto info = engine::ReadJson<SkillBasedGameInfo::Response>(R"({"sessionCounter":3})");
    ASSERT_TRUE(info);
    // A missing field stays empty, so a caller can tell "not sent" from a value that was sent.
    EXPECT_FALSE(info->sessionBased.has_value());
    auto close = engine::ReadJson<CloseBonusGame::Response>(
        R"({"totalWin":4.2,"token":{"gameTokens":10,"sweepTokens":1.5},"bigWin":0})");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->token.sweepTokens, 1.5);
}

}  // namespace
