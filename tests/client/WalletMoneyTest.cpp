// Money on the wallet roads, to the cent: amounts typed by the player, amounts sent, and the
// balances after claims, redeems and a purchase (through a proxy that fails or loses replies)
// compared between the lobby header, the session state and the server after every step.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/compose/CoreServices.h"
#include "client/core/ApiLoader.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/LobbyScene.h"
#include "client/wallet/DailyBonusView.h"
#include "client/wallet/PaymentViews.h"
#include "client/wallet/ShopPaymentOptionView.h"
#include "client/wallet/WithdrawViews.h"
#include "devserver/Server.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/InAppBrowser.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/FaultProxy.h"
#include "tests/support/LobbyEntry.h"
#include "tests/support/ServerTestKit.h"

using namespace client;
using engine::GameObject;
using test_support::Fault;
using test_support::Shown;
using test_support::TextAt;

namespace {

// The prefixes end in a slash so that a test appends just the child's path. They are plain char
// pointers, so one side of each join has to be turned into a std::string first.
constexpr const char* kFooter = "LobbyCanvas/Footer/";
constexpr const char* kDaily = "LobbyCanvas/DailyBonusPanel/";
constexpr const char* kRedeem = "UI_RedeemViewCanvas(Clone)/Panel/";
constexpr const char* kList = "UI_BonusList(Clone)/";
constexpr const char* kOptions = "UI_ShopPaymentOptionView(Clone)/Panel/";

// The integer part needs at least one digit, so "7." is 700 cents while ".5" is refused. Outer
// spaces are dropped, inner ones are not. Thirteen integer digits still pass and fourteen do not,
// which keeps the cents far inside int64_t. Exponents, signs and grouping commas are refused
// rather than read in part: "1.5e1" is neither 15 nor 1.5.
TEST(TypedAmounts, OnlyDigitsWithAtMostTwoDecimalsAreAmounts) {
    struct Case {
        const char* text;
        std::optional<int64_t> cents;
    };
    const Case cases[] = {
        {"10", 1000},
        {"10.5", 1050},
        {" 0.25 ", 25},
        {"7.", 700},
        {"200000.01", 20000001},
        {"9999999999999.99", 999999999999999},
        {"10,5", std::nullopt},
        {"1.5e1", std::nullopt},
        {"1,000", std::nullopt},
        {"-3", std::nullopt},
        {"+3", std::nullopt},
        {"0.001", std::nullopt},
        {".5", std::nullopt},
        {"", std::nullopt},
        {"1.2.3", std::nullopt},
        {"10 5", std::nullopt},
        {"nan", std::nullopt},
        {"99999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCents(c.text), c.cents) << c.text;
}

TEST(DirectSession, TheAmountIsSentInTheGeneralFormatToTheCent) {
    engine::Engine engine;
    for (const auto& [amount, text] :
         {std::pair{12345.67, "12345.67"}, {200000.01, "200000.01"}, {9.999, "10"}}) {
        const std::string body = SkrillWebViewManager::FormBody(amount);
        // The ampersand on both sides makes the match cover the whole value; without the closing
        // one, "10" would also be found in "100" or "10.5".
        EXPECT_NE(body.find(std::string("&amount=") + text + "&"), std::string::npos) << body;
    }
}

// The lobby against the devserver behind a fault proxy.
class WalletMoney : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // The order matters: the proxy needs the port of a started server, and the client services
    // need the proxy's address. The control client goes straight to the server, so the faults a
    // test adds to the proxy cannot hit its own control calls.
    void SetUp() override {
        test_support::ClearTokens();
        devserver::ServerOptions options;
        options.control = true;
        options.seed = 23;
        options.nowMs = clock.Follow();
        server.Start(options);
        proxy = std::make_unique<test_support::FaultProxy>(server.Port());
        test_support::StartClientServices(proxy->BaseUrl(), dir.path());
        control = test_support::LoopbackClient(server.Port());
        ASSERT_TRUE(test_support::SignInToLobby(engine, clock));
        Forget();
    }
    void TearDown() override {
        control.reset();
        proxy->Stop();
        engine::Prefs::Close();
    }

    bool Run(const std::function<bool()>& done, double limit = 30) {
        return clock.RunUntil(engine, done, limit);
    }
    bool Click(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    // The ASSERT leaves only this function when it fails, so the caller runs on. The step loop
    // notices such a failure through HasFatalFailure once the step returns.
    void Control(const std::string& action, const nlohmann::json& body) {
        ASSERT_EQ(test_support::PostControl(*control, action, body), 200)
            << action << " " << body.dump();
    }
    bool WaitDialog() {
        return Run([] { return CommonUIDialogBox::Current().has_value(); }, 15);
    }
    void CloseDialog() {
        CommonUIDialogBox::Close();
        engine.RunFor(0.3);
    }
    // A missing object or one without a Button counts as not interactable, so this can be polled
    // before the screen exists. A false result therefore does not tell a disabled button from an
    // absent one.
    bool Interactable(const std::string& path) {
        GameObject* go = GameObject::FindInScenes(path);
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }
    // The lobby reads the profile, as it does when a screen closes.
    bool RefreshHeader() {
        // The count is taken before the read is started. Waiting for it to grow means that a
        // header line from an earlier step cannot pass for the new one.
        const size_t before = Count("lobby header");
        LobbyManager::instance->TryToGetProfileResponse();
        return Run([&] { return Count("lobby header") > before; });
    }

    // The daily bonus button and its panel's claim button, open and usable.
    bool OpenDailyPanel() {
        if (!Click(std::string(kFooter) + "DailyBonusButton")) return false;
        if (!Run([this] { return Interactable(std::string(kDaily) + "ClaimButton"); }))
            return false;
        engine.RunFor(0.6);
        return true;
    }
    bool ClaimDaily() {
        // The steps claim more than once within one test, so a new line has to be counted; the
        // mere presence of one would prove nothing about this click.
        const size_t before = Count("daily bonus claim");
        if (!Click(std::string(kDaily) + "ClaimButton")) return false;
        if (!Run([&] { return Count("daily bonus claim") > before; })) return false;
        engine.RunFor(3);  // the coins land and the panel closes
        return true;
    }
    bool OpenRedeem() {
        if (!Click("LobbyCanvas/Header/RedeemButton")) return false;
        if (!Run([this] { return Seen("redeem open"); })) return false;
        engine.RunFor(0.6);
        return true;
    }
    // The redeem screen must be open already, because the found object is used without a null
    // check.
    engine::InputField* AmountField() {
        return GameObject::FindInScenes(std::string(kRedeem) + "Amount")
            ->GetComponent<engine::InputField>();
    }
    // The text is added to what the field holds, and Submit is left to the caller. A test can thus
    // change the text without running the amount check again.
    void TypeAmount(const std::string& text) {
        engine::InputField* field = AmountField();
        field->Select();
        field->TypeText(text);
    }

    // Header, session state and server agree to the cent.
    void ExpectAgree(const std::string& step, bool header = true) {
        // The server's own record is the reference for both other places. Session amounts are
        // compared as whole cents, the header as its two-decimal text. Pass false for the header
        // after a step that updates the session before the lobby has read the profile again; the
        // session must agree even then.
        SCOPED_TRACE(step);
        const devserver::Player player = server.FindPlayer(devserver::kDemoEmail).value();
        EXPECT_EQ(GlobalData::GameTokenCents(), player.current.gameTokenCents);
        EXPECT_EQ(GlobalData::SweepTokenCents(), player.current.sweepTokenCents);
        if (!header) return;
        EXPECT_EQ(TextAt("LobbyCanvas/Header/GameTokens/Amount"),
                  GlobalUtils::F2(FromCents(player.current.gameTokenCents)));
        EXPECT_EQ(TextAt("LobbyCanvas/Header/SweepTokens/Amount"),
                  GlobalUtils::F2(FromCents(player.current.sweepTokenCents)));
    }

    // Members are destroyed in reverse order, so the engine and the proxy go before the server,
    // and the clock outlives the server that follows it. The proxy and the control client are
    // pointers because they need a port that exists only after SetUp has started the server.
    test_support::ServerClock clock;
    devserver::Server server;
    std::unique_ptr<test_support::FaultProxy> proxy;
    engine::TranscriptCapture capture;
    engine::Engine engine{{.seed = 3}};
    std::unique_ptr<httplib::Client> control;
    test_support::TempDataDir dir{"wallet-money"};
};

// The steps form one session and depend on their order: balances, claims and even an open panel
// carry over from one to the next. A step moved or removed can break those after it.
TEST_F(WalletMoney, ClaimsRedeemsAndAPurchaseKeepTheBalancesTheServers) {
    struct Step {
        const char* name;
        std::function<void()> act;
        // The header follows only the lobby's next profile read (a re-read sets the balances).
        bool headerFollowsNow = true;
    };
    const std::vector<Step> steps = {
        {"start", [] {}},
        {"bonus list claim",
         [this] {
             ASSERT_TRUE(Click(std::string(kFooter) + "BonusButton"));
             ASSERT_TRUE(Run([this] { return Seen("bonus list rows="); }));
             engine.RunFor(0.6);
             // The row's button only leads to the claim panel; the claim itself is made by the
             // second click, on that panel's own button.
             ASSERT_TRUE(Click(std::string(kList) + "Panel/Scroll/Container/Row_2/Claim Button"));
             engine.RunFor(0.6);
             ASSERT_TRUE(Click(std::string(kList) + "ClaimPanel/ClaimButton"));
             ASSERT_TRUE(Run([this] { return Seen("bonus claim action=DAILY_PURCHASE_BONUS"); }));
             engine.RunFor(3);
             ASSERT_TRUE(Click(std::string(kList) + "Panel/CloseButton"));
             engine.RunFor(1);
         }},
        {"daily claim answered 500: the details read again make the open panel usable",
         [this] {
             ASSERT_TRUE(OpenDailyPanel());
             // The scripted answer takes the place of the claim at the server, so nothing is
             // credited and the bonus can still be claimed in the next step. The later step with
             // the same status patches the reply in the proxy instead, after the server has done
             // its work.
             server.Script("player/v1/player/bonus", devserver::ScriptedAnswer{500, "{}"});
             const size_t details =
                 test_support::CountRequests(server, "player/v1/player/bonus-detail");
             const size_t claims = test_support::CountRequests(server, "player/v1/player/bonus");
             ASSERT_TRUE(Click(std::string(kDaily) + "ClaimButton"));
             ASSERT_TRUE(Run([&] {
                 return test_support::CountRequests(server, "player/v1/player/bonus-detail") >
                        details;
             }));
             // The player is told the outcome could not be confirmed; the claim was not repeated.
             ASSERT_TRUE(WaitDialog());
             CloseDialog();
             engine.RunFor(1);
             // The reread of bonus-detail must not count here although its path begins the same
             // way. One more request than before means the client sent the claim once and did not
             // retry it.
             EXPECT_EQ(test_support::CountRequests(server, "player/v1/player/bonus"), claims + 1);
             EXPECT_TRUE(Interactable(std::string(kDaily) + "ClaimButton"));
         }},
        {"daily claim from the same panel",
         [this] {
             // The panel is still open from the step before, so it is not opened again. That is
             // the point: the failed claim must leave it usable without a reopening.
             ASSERT_TRUE(Interactable(std::string(kDaily) + "ClaimButton"));
             ASSERT_TRUE(ClaimDaily());
         }},
        {"a large daily claim",
         [this] {
             // The bonus was just claimed, so the claims are cleared to allow another. 99'999'999
             // cents are 999999.99, a size at which a 32-bit float moves in steps of 0.0625 and
             // would lose the cents.
             Control("rewards", {{"clearClaims", true},
                                 {"gameTokenCents", 99'999'999},
                                 {"sweepTokenCents", 20'000'000}});
             ASSERT_TRUE(OpenDailyPanel());
             ASSERT_TRUE(ClaimDaily());
         }},
        {"a daily claim credited but answered 500",
         [this] {
             Control("rewards", {{"clearClaims", true}});
             ASSERT_TRUE(OpenDailyPanel());
             // Only the claim itself: the panel's details have been read already.
             proxy->Add({.pathPart = "player/v1/player/bonus",
                         .fault = Fault::Patch,
                         .patch = [](const std::string&) { return std::string("{}"); },
                         .status = 500});
             const size_t profiles =
                 test_support::CountRequests(server, "player/v1/player/profile");
             ASSERT_TRUE(Click(std::string(kDaily) + "ClaimButton"));
             ASSERT_TRUE(Run([&] {
                 return test_support::CountRequests(server, "player/v1/player/profile") > profiles;
             }));
             engine.RunFor(2);
             // The server holds the bonus as claimed, so the button must not offer it a second
             // time, unlike after the claim that was never credited.
             EXPECT_FALSE(Interactable(std::string(kDaily) + "ClaimButton"));
         },
         false},
        {"the lobby's next profile after the claim", [this] { ASSERT_TRUE(RefreshHeader()); }},
        {"redeem 200000.01",
         [this] {
             // The limit equals the typed amount exactly, 20'000'001 cents for 200000.01, so the
             // check is tried at its upper edge, where an amount read one cent too high would be
             // refused.
             Control("withdraw", {{"withdrawableCents", 20'000'001}});
             ASSERT_TRUE(OpenRedeem());
             TypeAmount("200000.01");
             AmountField()->Submit();
             ASSERT_TRUE(Seen("redeem amount value=200000.01 ok=true"));
             ASSERT_TRUE(Click(std::string(kRedeem) + "ConfirmButton"));
             ASSERT_TRUE(Run([this] {
                 return Seen("withdraw request provider=SKRILL amount=200000.01 status=PENDING");
             }));
             const auto sent = test_support::RequestsTo(server, "player/v1/withdraw");
             ASSERT_EQ(sent.size(), 1u);
             // The dump shows the value the server received. A string would appear with quotes, so
             // this also proves that the amount travels as a JSON number.
             EXPECT_EQ(nlohmann::json::parse(sent[0].body)["amount"].dump(), "200000.01");
             ASSERT_TRUE(WaitDialog());
             // Counted while the dialog is still up, because closing it is what makes the lobby
             // update its header.
             const size_t headers = Count("lobby header");
             CloseDialog();
             ASSERT_TRUE(Run([&] { return Count("lobby header") > headers; }));
         }},
        {"redeem whose reply is lost",
         [this] {
             Control("withdraw", {{"withdrawableCents", 500}});
             ASSERT_TRUE(OpenRedeem());
             TypeAmount("5");
             AmountField()->Submit();
             // Armed just before the confirm, so the withdraw request is the one it hits. The
             // server gets the request but the client never gets the answer, and the session
             // balance has to be put right from the profile.
             proxy->Next("player/v1/withdraw", Fault::LoseReply);
             const size_t profiles =
                 test_support::CountRequests(server, "player/v1/player/profile");
             ASSERT_TRUE(Click(std::string(kRedeem) + "ConfirmButton"));
             ASSERT_TRUE(WaitDialog());
             // The server counts the profile request before the client has handled the reply.
             // Waiting for the loader to go as well keeps the balances from being compared too
             // early.
             ASSERT_TRUE(Run([&] {
                 return test_support::CountRequests(server, "player/v1/player/profile") >
                            profiles &&
                        !ApiLoader::IsShown();
             }));
             engine.RunFor(1);
             // One request is from the earlier redeem and one from this step. A third would mean
             // that the client repeated a withdrawal whose outcome it did not know.
             EXPECT_EQ(test_support::CountRequests(server, "player/v1/withdraw"), 2u);
             CloseDialog();
             ASSERT_TRUE(Click(std::string(kRedeem) + "CloseButton"));
             engine.RunFor(1);
         },
         false},
        {"the lobby's next profile", [this] { ASSERT_TRUE(RefreshHeader()); }},
        {"a paid purchase whose status check fails",
         [this] {
             ASSERT_TRUE(Click("LobbyCanvas/Header/ShopButton"));
             ASSERT_TRUE(Run([this] { return Seen("shop open kind=regular"); }));
             engine.RunFor(1);
             ASSERT_TRUE(Click("UI_ShopView(Clone)/Panel/Scroll/Container/Card_0/BuyButton"));
             engine.RunFor(1);
             ASSERT_TRUE(Click(std::string(kOptions) + "SkrillButton"));
             ASSERT_TRUE(
                 Run([] { return GameObject::FindInScenes("InAppBrowser/Links/Pay") != nullptr; }));
             // Added once the payment page is up and before Pay is clicked. Only status replies
             // are turned into errors, up to four of them, so the payment goes through while the
             // client cannot confirm it.
             proxy->Add({.pathPart = "player/v1/payment/status/",
                         .fault = Fault::Patch,
                         .times = 4,
                         .patch = [](const std::string&) { return std::string("{}"); },
                         .status = 500});
             const size_t profiles =
                 test_support::CountRequests(server, "player/v1/player/profile");
             ASSERT_TRUE(Click("InAppBrowser/Links/Pay"));
             // Waits for this dialog's own text, as WaitDialog would be satisfied by whichever
             // dialog came first.
             ASSERT_TRUE(Run(
                 [] { return test_support::DialogText().find("OOPS!!") != std::string::npos; }));
             ASSERT_TRUE(Run([&] {
                 return test_support::CountRequests(server, "player/v1/player/profile") > profiles;
             }));
             engine.RunFor(1);
             CloseDialog();
         },
         false},
        {"the lobby's next profile after the purchase", [this] { ASSERT_TRUE(RefreshHeader()); }},
    };
    for (const Step& step : steps) {
        step.act();
        // An ASSERT inside a step's lambda ends only the lambda. Without this check the loop would
        // go on and run the later steps from a lobby in the wrong state.
        if (HasFatalFailure()) {
            ADD_FAILURE() << "stopped at " << step.name;
            return;
        }
        ExpectAgree(step.name, step.headerFollowsNow);
    }
}

// Each text is typed behind a checked "5". "0" makes 50, above the 20.00 that can be withdrawn;
// ",5" makes "5,5", which is no amount; "e1" makes "5e1", which a floating-point parser would take
// for 50. The empty text leaves 5, which must be sent.
TEST_F(WalletMoney, TheConfirmChecksTheAmountAsItStandsNotAsLastChecked) {
    ASSERT_TRUE(OpenRedeem());
    struct Case {
        const char* typed;  // typed after the passing check, before the confirm
        bool sent;
    };
    // Withdrawable 20.00, minimum 5.
    for (const Case& c : {Case{"0", false}, Case{",5", false}, Case{"e1", false}, Case{"", true}}) {
        SCOPED_TRACE(c.typed);
        engine::InputField* field = AmountField();
        field->SetText("");
        TypeAmount("5");
        field->Submit();
        ASSERT_TRUE(Interactable(std::string(kRedeem) + "ConfirmButton"));
        // There is no Submit after this typing, so the button is still enabled by the check of the
        // plain "5" and only the confirm itself can catch the change.
        field->Select();
        field->TypeText(c.typed);
        const size_t sent = test_support::CountRequests(server, "player/v1/withdraw");
        ASSERT_TRUE(Click(std::string(kRedeem) + "ConfirmButton"));
        // When nothing should be sent there is no event to wait for, so a fixed second gives a
        // wrong request time to show up.
        engine.RunFor(1);
        if (!c.sent) {
            EXPECT_EQ(test_support::CountRequests(server, "player/v1/withdraw"), sent);
            EXPECT_TRUE(Shown(std::string(kRedeem) + "IssueText"));
            EXPECT_EQ(TextAt(std::string(kRedeem) + "IssueText"), "Please check your redeem limit");
            // The refusal also disables the confirm button. The next round's Submit with a valid
            // "5" has to enable it again.
            EXPECT_FALSE(Interactable(std::string(kRedeem) + "ConfirmButton"));
            continue;
        }
        ASSERT_TRUE(
            Run([&] { return test_support::CountRequests(server, "player/v1/withdraw") > sent; }));
        const auto bodies = test_support::RequestsTo(server, "player/v1/withdraw");
        // The JSON library writes a floating-point 5 as "5.0" and an integer as "5", so this pins
        // the type of the number as well as its value.
        EXPECT_EQ(nlohmann::json::parse(bodies.back().body)["amount"].dump(), "5.0");
    }
}

TEST_F(WalletMoney, TheRedemptionPolicyLinkIsFetchedWhenTheRedeemScreenNeedsIt) {
    // The link must be empty beforehand, or the wait below would pass without a fetch.
    ASSERT_TRUE(Classes::instance->aboutUsModuleRes.redemptionPolicyUrl.empty());
    const size_t before = test_support::CountRequests(server, "common/v1/app-info/lobby-code/VS");
    ASSERT_TRUE(OpenRedeem());
    ASSERT_TRUE(
        Run([] { return !Classes::instance->aboutUsModuleRes.redemptionPolicyUrl.empty(); }));
    EXPECT_EQ(test_support::CountRequests(server, "common/v1/app-info/lobby-code/VS"), before + 1);
    // Has to exist before the click, so that the opened address is recorded for the comparison.
    engine::UrlOpenRecorder opened;
    ASSERT_TRUE(Click(std::string(kRedeem) + "RedemptionPolicy"));
    EXPECT_EQ(opened.urls(), std::vector<std::string>{"https://veloraslots.example/redemption"});
}

}  // namespace
