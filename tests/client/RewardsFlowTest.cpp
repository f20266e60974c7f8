// The rewards and redeem roads through taps in the lobby against the in-process devserver:
// the daily bonus with its gating, claims, failures and stored day; the bonus list claim; the
// redeem screen's withdraw and its history tab. After the next profile the header shows the
// server's balances.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/LobbyScene.h"
#include "client/wallet/BonusUI.h"
#include "client/wallet/DailyBonusView.h"
#include "client/wallet/WithdrawViews.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/LobbyEntry.h"
#include "tests/support/ServerTestKit.h"

using namespace client;
using engine::GameObject;
using test_support::Shown;
using test_support::TextAt;

namespace {

// 2026-03-07 12:00 UTC.
constexpr int64_t kSaturdayNoonMs = 1772884800000;
// The three prefixes end in a slash, so a test appends only the name of the child it taps or
// reads.
constexpr const char* kFooter = "LobbyCanvas/Footer/";
constexpr const char* kDaily = "LobbyCanvas/DailyBonusPanel/";
constexpr const char* kRedeem = "UI_RedeemViewCanvas(Clone)/Panel/";

// Each test starts signed in, in the lobby, with its own devserver and an empty transcript. Tests
// drive the client through taps, wait for a transcript line, then compare what is on screen with
// what the server answered.
class RewardsFlow : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // The order matters: tokens are cleared before sign-in, the server takes its time from the
    // test clock, and the control client needs the port of a started server. Forget() comes last
    // so that the lines written during sign-in don't count; a test may then expect exact counts,
    // or wait for the first "lobby header".
    void SetUp() override {
        test_support::ClearTokens();
        devserver::ServerOptions options;
        options.control = true;
        options.seed = 23;
        options.nowMs = clock.Follow();
        server.Start(options);
        test_support::StartClientServices(server, dir.path());
        control = test_support::LoopbackClient(server.Port());
        ASSERT_TRUE(test_support::SignInToLobby(engine, clock));
        Forget();
    }
    // The members are destroyed only after this body, so the prefs are closed while the data
    // directory still exists.
    void TearDown() override {
        control.reset();
        engine::Prefs::Close();
    }

    // The result tells whether the condition came true within the limit, so callers wrap it in
    // ASSERT_TRUE to stop a test that would go on in the wrong state.
    bool Run(const std::function<bool()>& done, double limit = 30) {
        return clock.RunUntil(engine, done, limit);
    }
    bool Click(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    // ASSERT_EQ needs a void function and leaves only this helper: a refused control call marks
    // the test as failed, but the test's next lines still run.
    void Control(const std::string& action, const nlohmann::json& body) {
        ASSERT_EQ(test_support::PostControl(*control, action, body), 200)
            << action << " " << body.dump();
    }
    // Asks the server directly with the client's current access token, past the client's own
    // state, and returns only the token balances out of the profile.
    nlohmann::json Profile() {
        auto result = control->Get("/player/v1/player/profile",
                                   test_support::Bearer(WebRequest::accessToken));
        return test_support::BodyOf(result)["statistics"]["currentTokens"];
    }
    static std::string HeaderGame() { return TextAt("LobbyCanvas/Header/GameTokens/Amount"); }
    static std::string HeaderSweep() { return TextAt("LobbyCanvas/Header/SweepTokens/Amount"); }
    bool WaitDialog() {
        return Run([] { return CommonUIDialogBox::Current().has_value(); }, 10);
    }
    // The short run gives the closed dialog frames to go away before the next tap or the next
    // check for a dialog.
    void CloseDialog() {
        CommonUIDialogBox::Close();
        engine.RunFor(0.3);
    }
    // The daily bonus button, then the details' answer.
    bool TapDaily() {
        // Both counts are taken before the tap. A test may tap several times, and an older line or
        // request must not pass for the new answer.
        const size_t before = Count("daily bonus details");
        const size_t requests =
            test_support::CountRequests(server, "player/v1/player/bonus-detail");
        if (!Click(std::string(kFooter) + "DailyBonusButton")) return false;
        // Either sign ends the wait. The transcript line covers details that were written there;
        // the other branch covers an answer without such a line, known by a new request and a
        // loader that has gone. The loader alone would not do, since it may not be up yet right
        // after the tap.
        return Run([&] {
            return Count("daily bonus details") > before ||
                   (test_support::CountRequests(server, "player/v1/player/bonus-detail") >
                        requests &&
                    !ApiLoaderShown());
        });
    }
    static bool ApiLoaderShown() { return ApiLoader::IsShown(); }
    // Lets the lobby read the profile again and waits for its header.
    bool RefreshProfile() {
        // The count is read before the request goes out, so only a header written after this call
        // ends the wait. LobbyManager::instance must exist, so this works only in the lobby.
        const size_t before = Count("lobby header");
        LobbyManager::instance->TryToGetProfileResponse();
        return Run([&] { return Count("lobby header") > before; });
    }
    // Compares text with text, formatting the server's numbers through the same F2 as the expected
    // header. Call it once the header has been read anew, as the balances are fetched from the
    // server at this moment.
    void ExpectHeaderIsTheServers() {
        const auto tokens = Profile();
        EXPECT_EQ(HeaderGame(), GlobalUtils::F2(tokens["gameTokens"].get<double>()));
        EXPECT_EQ(HeaderSweep(), GlobalUtils::F2(tokens["sweepTokens"].get<double>()));
    }

    // Declared first and so destroyed last: the server and the engine, which both run on this
    // clock, are gone before it.
    test_support::ServerClock clock;
    devserver::Server server;
    engine::TranscriptCapture capture;
    // The start time is fixed, so the day that the claim stores is known in advance.
    engine::Engine engine{{.seed = 3, .epochUtcMs = kSaturdayNoonMs}};
    std::unique_ptr<httplib::Client> control;
    test_support::TempDataDir dir{"rewards-flow"};
};

TEST_F(RewardsFlow, TheDailyBonusClaimStreamsCoinsAndStoresTheDay) {
    // The stored day depends on the local zone: noon UTC on the 7th is already 02:00 on the 8th at
    // UTC+14. Pinning the zone keeps the 7 expected below true on every machine.
    test_support::FixedZone zone("UTC0");
    const std::string game = HeaderGame();
    ASSERT_TRUE(TapDaily());
    EXPECT_EQ(Count("daily bonus details active=true claimed=false game=500.00 sweep=1.00"), 1u);
    ASSERT_TRUE(Run([] { return Shown(std::string(kDaily) + "ClaimButton"); }));
    EXPECT_EQ(TextAt(std::string(kDaily) + "GameTokenIcon/Amount"), "500\nGame Tokens");
    // The tests leave this pause between opening a panel and tapping in it, so that the panel has
    // settled.
    engine.RunFor(0.6);
    ASSERT_TRUE(Click(std::string(kDaily) + "ClaimButton"));
    ASSERT_TRUE(Run([this] { return Seen("daily bonus claim game=500.00 sweep=1.00"); }));
    EXPECT_EQ(engine::Prefs::GetInt("TodayDate"), 7);
    EXPECT_EQ(engine::Prefs::GetInt("BonusClaimed"), 1);
    // The header grows from the claim itself, before any new profile is read: 10,000 and the bonus
    // of 500 make 10,500.
    EXPECT_EQ(HeaderGame(), GlobalUtils::F2(10'500.0));
    ASSERT_TRUE(Run([this] { return Seen("coin stream game=true sweep=true coins=20"); }));
    engine.RunFor(1);
    EXPECT_FALSE(Shown(std::string(kDaily) + "ClaimButton"));
    ASSERT_TRUE(RefreshProfile());
    ExpectHeaderIsTheServers();
    // Matching the server is not enough, as an unchanged header and an uncredited account would
    // match too. This shows that the balance really moved.
    EXPECT_NE(HeaderGame(), game);

    // Today's is collected: the next tap says so, with no title.
    ASSERT_TRUE(TapDaily());
    ASSERT_TRUE(WaitDialog());
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "");
    EXPECT_EQ(CommonUIDialogBox::Current()->message,
              "You have already collected today's bonus! \n Come back tomorrow.");
    CloseDialog();

    // No daily bonus any more: the button goes, silently.
    Control("rewards", {{"dailyToday", false}});
    Click(std::string(kFooter) + "DailyBonusButton");
    ASSERT_TRUE(Run([] { return !ApiLoader::IsShown(); }));
    // A dialog that came late would be missed by an immediate check, so a second passes before its
    // absence is tested.
    engine.RunFor(1);
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value()) << test_support::DialogText();
    EXPECT_FALSE(Shown(std::string(kFooter) + "DailyBonusButton"));
}

TEST_F(RewardsFlow, DetailsThatDoNotPassOpenNothing) {
    struct Case {
        nlohmann::json control;
    };
    // The cases share one server, and each control call changes only the keys it names. The second
    // therefore sets active back to true, and the third gives the game tokens an amount again, so
    // that the closed parent alone stops the panel. Of the three braces, the outer is the Case,
    // the next the JSON object and the inner a key with its value.
    const Case cases[] = {
        {{{"active", false}}},
        {{{"active", true}, {"gameTokenCents", 0}, {"sweepTokenCents", 0}}},
        {{{"gameTokenCents", 100}, {"parentActive", false}}},
    };
    for (const Case& c : cases) {
        // Names the control body in a failure message, since the checks below are the same for
        // every case.
        SCOPED_TRACE(c.control.dump());
        Control("rewards", c.control);
        ASSERT_TRUE(TapDaily());
        engine.RunFor(1);
        EXPECT_FALSE(Shown(std::string(kDaily) + "ClaimButton"));
        EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
    }
}

TEST_F(RewardsFlow, AClosedParentAtTheClaimAlertsAndHidesTheButton) {
    ASSERT_TRUE(TapDaily());
    engine.RunFor(0.6);
    // Must follow the tap: with the parent closed beforehand, the details would not pass and there
    // would be no claim button to tap.
    Control("rewards", {{"parentActive", false}});
    const std::string game = HeaderGame();
    ASSERT_TRUE(Click(std::string(kDaily) + "ClaimButton"));
    ASSERT_TRUE(WaitDialog());
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "ALERT!!");
    CloseDialog();
    engine.RunFor(1);
    EXPECT_FALSE(Shown(std::string(kDaily) + "ClaimButton"));
    EXPECT_FALSE(Shown(std::string(kFooter) + "DailyBonusButton"));
    // The refused claim must add nothing to the balance on screen.
    EXPECT_EQ(HeaderGame(), game);
}

TEST_F(RewardsFlow, AClaimThatFailsSendsTheDetailsAgainAndCanBeClaimedLater) {
    ASSERT_TRUE(TapDaily());
    engine.RunFor(0.6);
    // The scripted 500 answers one claim; the later claim in this test gets the server's normal
    // answer.
    server.Script("player/v1/player/bonus",
                  devserver::ScriptedAnswer{500, R"({"message":"down"})"});
    // Counted after the panel has opened, so the request of that first tap doesn't end the wait
    // below. Only the one sent after the failed claim does.
    const size_t details = test_support::CountRequests(server, "player/v1/player/bonus-detail");
    ASSERT_TRUE(Click(std::string(kDaily) + "ClaimButton"));
    ASSERT_TRUE(Run([&] {
        return test_support::CountRequests(server, "player/v1/player/bonus-detail") > details;
    }));
    // The claim is not sent again on its own after the 500. The count also takes the path as a
    // whole, as the bonus-detail requests are not in it.
    EXPECT_EQ(test_support::CountRequests(server, "player/v1/player/bonus"), 1u);
    ASSERT_TRUE(WaitDialog());
    EXPECT_EQ(test_support::DialogText(),
              std::string("ALERT!! ") + ConstantMessages::OutcomeUnknownMsg);
    CloseDialog();
    engine.RunFor(1);
    // The panel opens anew and its claim works.
    ASSERT_TRUE(TapDaily());
    engine.RunFor(0.6);
    ASSERT_TRUE(Click(std::string(kDaily) + "ClaimButton"));
    ASSERT_TRUE(Run([this] { return Seen("daily bonus claim game=500.00"); }));
    engine.RunFor(3);
    // A later details 404 is no claim's: no dialog.
    Control("rewards", {{"dailyToday", false}});
    Click(std::string(kFooter) + "DailyBonusButton");
    engine.RunFor(2);
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value()) << test_support::DialogText();
}

TEST_F(RewardsFlow, TheBonusListClaimsARowAndTheHeaderGrows) {
    ASSERT_TRUE(Click(std::string(kFooter) + "BonusButton"));
    // Waits for the line with any number of rows, so a wrong number fails at once in the next
    // check and not by running out of time.
    ASSERT_TRUE(Run([this] { return Seen("bonus list rows="); }));
    EXPECT_EQ(Count("bonus list rows=4"), 1u) << Matching("bonus")[0];
    EXPECT_EQ(Count("bonus row action=DAILY_PURCHASE_BONUS state=claimable"), 1u);
    engine.RunFor(0.6);
    // Kept as a number, because the expected header is worked out from it: this balance plus 200,
    // then formatted.
    const double game = GlobalData::GameToken();
    // Rows: the daily bonus, the welcome bonus (claimed), the purchase bonus, verification.
    const std::string list = "UI_BonusList(Clone)/";
    // Rows here count from zero, so Row_2 is the third, the purchase bonus. Its button only opens
    // the claim panel; the claim goes out from the button in that panel.
    ASSERT_TRUE(Click(list + "Panel/Scroll/Container/Row_2/Claim Button"));
    engine.RunFor(0.6);
    ASSERT_TRUE(Click(list + "ClaimPanel/ClaimButton"));
    // claimed=false marks a first claim that pays out. The repeated claim further down is answered
    // with claimed=true.
    ASSERT_TRUE(
        Run([this] { return Seen("bonus claim action=DAILY_PURCHASE_BONUS claimed=false"); }));
    EXPECT_EQ(HeaderGame(), GlobalUtils::F2(game + 200));
    ASSERT_TRUE(Run([this] { return Seen("coin stream game=true sweep=true coins=20"); }));
    engine.RunFor(1);
    EXPECT_FALSE(Shown(list + "ClaimPanel"));
    // The row's button stays in the list but can't be pressed any more, so its state is checked
    // and not its absence.
    EXPECT_FALSE(
        engine::GameObject::FindInScenes(list + "Panel/Scroll/Container/Row_2/Claim Button")
            ->GetComponent<engine::Button>()
            ->interactable);
    ASSERT_TRUE(Click(list + "Panel/CloseButton"));
    engine.RunFor(1);
    EXPECT_FALSE(BonusUI::instance);
    ASSERT_TRUE(RefreshProfile());
    ExpectHeaderIsTheServers();

    // A second claim of the day is refused by the server's answer: no coins.
    Forget();
    // The row of a collected bonus offers no claim to tap, so the test names the action itself and
    // calls the handler directly to reach the server's refusal.
    BonusUI::claimBonusAction = "DAILY_PURCHASE_BONUS";
    ASSERT_TRUE(Click(std::string(kFooter) + "BonusButton"));
    ASSERT_TRUE(Run([this] { return Seen("bonus list rows="); }));
    EXPECT_EQ(Count("bonus row action=DAILY_PURCHASE_BONUS state=claimed"), 1u);
    BonusUI::instance->On_BtnBonusClaimed();
    ASSERT_TRUE(WaitDialog());
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "ALERT!!");
    EXPECT_EQ(Count("bonus claim action=DAILY_PURCHASE_BONUS claimed=true"), 1u);
    // Leaves time for a coin stream to start. The transcript was cleared before this second round,
    // so the stream of the first claim is not counted.
    engine.RunFor(3);
    EXPECT_EQ(Count("coin stream"), 0u);
}

TEST_F(RewardsFlow, ARedeemSendsTheRequestAndTheHistoryListsIt) {
    ASSERT_TRUE(Click("LobbyCanvas/Header/RedeemButton"));
    ASSERT_TRUE(Run([this] { return Seen("redeem open withdrawable=20.00 minimum=5"); }));
    engine.RunFor(0.6);
    auto* amount = engine::GameObject::FindInScenes(std::string(kRedeem) + "Amount")
                       ->GetComponent<engine::InputField>();
    amount->Select();
    amount->TypeText("10");
    amount->Submit();
    // Submit checks the amount within the same call, so no wait is needed. 10 passes, lying
    // between the minimum of 5 and the 20.00 that can be withdrawn.
    ASSERT_TRUE(Seen("redeem amount value=10 ok=true"));

    // The history first: one request however often the tab turns on.
    auto* tab = engine::GameObject::FindInScenes(std::string(kRedeem) + "HistoryToggle")
                    ->GetComponent<engine::Toggle>();
    tab->SetIsOn(true);
    ASSERT_TRUE(Run([this] { return Seen("withdraw history rows=0"); }));
    // Reports the tab as turned on a second time while it is on already. The single search request
    // expected below shows that this doesn't load the history again.
    WithdrawRequestHistoryView::instance->gameObject()
        ->GetComponent<UI_RedeemViewController>()
        ->UpdateSelectionToggle(true);
    engine.RunFor(1);
    auto searches = test_support::RequestsTo(server, "player/v1/withdraw/search");
    ASSERT_EQ(searches.size(), 1u);
    auto body = nlohmann::json::parse(searches[0].body);
    EXPECT_EQ(body["pageSize"], 25);
    EXPECT_EQ(body["pageNumber"], 0);
    EXPECT_EQ(body["directionId"], "DESC");
    EXPECT_EQ(body["playerId"], Classes::instance->playerProfRes.player.id);
    EXPECT_TRUE(Shown(std::string(kRedeem) + "HistoryPanel/NoHistory"));
    tab->SetIsOn(false);
    engine.RunFor(1);

    // A failed payment keeps the screen and reads no profile.
    Control("withdraw", {{"paymentStatus", "FAILED"}});
    // Taken before the confirm, so that any profile read caused by the failed payment would show
    // as a difference.
    const size_t profiles = test_support::CountRequests(server, "player/v1/player/profile");
    ASSERT_TRUE(Click(std::string(kRedeem) + "ConfirmButton"));
    ASSERT_TRUE(WaitDialog());
    EXPECT_EQ(CommonUIDialogBox::Current()->message,
              "Skrill merchant account is unreachable, Please try after sometime.");
    CloseDialog();
    EXPECT_TRUE(UI_RedeemViewController::instance);
    EXPECT_EQ(test_support::CountRequests(server, "player/v1/player/profile"), profiles);

    // The amount typed earlier is still in place. The FAILED status held for one request only, so
    // this one goes through as PENDING.
    ASSERT_TRUE(Click(std::string(kRedeem) + "ConfirmButton"));
    ASSERT_TRUE(Run(
        [this] { return Seen("withdraw request provider=SKRILL amount=10.00 status=PENDING"); }));
    ASSERT_TRUE(WaitDialog());
    EXPECT_EQ(CommonUIDialogBox::Current()->message, "Withdraw request submitted successfully!");
    CloseDialog();
    // Any header line will do here: those of the sign-in were forgotten and the failed payment
    // read no profile, so the first one belongs to this request.
    ASSERT_TRUE(Run([this] { return Count("lobby header") > 0; }));
    engine.RunFor(1);
    EXPECT_FALSE(UI_RedeemViewController::instance);
    ExpectHeaderIsTheServers();
    EXPECT_EQ(HeaderSweep(), "15.00");

    // Reopened, the history lists both requests, newest first.
    ASSERT_TRUE(Click("LobbyCanvas/Header/RedeemButton"));
    // 20.00 less one withdrawal of 10.00. Had the failed request been charged as well, nothing
    // would be left.
    ASSERT_TRUE(Run([this] { return Seen("redeem open withdrawable=10.00"); }));
    engine.RunFor(0.6);
    engine::GameObject::FindInScenes(std::string(kRedeem) + "HistoryToggle")
        ->GetComponent<engine::Toggle>()
        ->SetIsOn(true);
    ASSERT_TRUE(Run([this] { return Seen("withdraw history rows=2"); }));
    // History rows count from one, unlike those of the bonus list, so Row_1 is the newest request.
    EXPECT_EQ(TextAt(std::string(kRedeem) + "HistoryPanel/Content/Row_1/Status"), "PENDING");
    EXPECT_EQ(TextAt(std::string(kRedeem) + "HistoryPanel/Content/Row_2/Status"), "FAILED");
    EXPECT_TRUE(Shown(std::string(kRedeem) + "HistoryPanel/Content/Row_1/PendingImage"));
}

TEST_F(RewardsFlow, TheDebugLogAndTranscriptLeaveOutEveryBankDetail) {
    // The log settings are shared by the whole process, so they are kept here and put back at the
    // end for the tests that follow.
    const bool enabled = engine::Log::Enabled();
    const engine::LogLevel level = engine::Log::MinLevel();
    engine::Log::SetEnabled(true);
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    engine::LogCapture logs;
    ASSERT_TRUE(Click("LobbyCanvas/Header/RedeemButton"));
    ASSERT_TRUE(Run([this] { return Seen("redeem open"); }));
    engine.RunFor(0.6);
    auto* cash = WithdrawCashView::instance.get();
    // The method is chosen before the fields are filled, and the request is then sent by a direct
    // call, with 6 just above the minimum of 5.
    cash->OnChoosePaymentMethod("BANK_ACCOUNT");
    cash->inputAmount->SetText("6");
    cash->inputAccountHolderName->SetText("Ann Example");
    cash->inputAccountNumber->SetText("99887766");
    cash->inputBankName->SetText("First Bank");
    cash->inputRoutingNumber->SetText("021000021");
    cash->WithdrawRequest();
    ASSERT_TRUE(Run([this] { return Seen("withdraw request provider=BANK_ACCOUNT"); }));
    // The same texts as typed into the fields above. Change both together, or the search looks for
    // values that were never entered.
    const char* details[] = {"Ann Example", "99887766", "First Bank", "021000021"};
    // Guards against an empty success: if the request body were not logged at all, the loop would
    // find no bank detail and prove nothing. One entry must hold the bank name's key with its
    // masked value.
    bool sawBody = false;
    for (const auto& entry : logs.Entries()) {
        for (const char* value : details)
            EXPECT_EQ(entry.message.find(value), std::string::npos) << entry.message;
        sawBody |= entry.message.find("\"bankName\":\"***\"") != std::string::npos;
    }
    EXPECT_TRUE(sawBody);  // the body was logged, without its values
    // The transcript is written apart from the log, so it is searched for the same values
    // separately.
    for (const std::string& line : Lines())
        for (const char* value : details) EXPECT_EQ(line.find(value), std::string::npos) << line;
    engine::Log::SetMinLevel(level);
    engine::Log::SetEnabled(enabled);
}

}  // namespace
