// The purchase road: the shop's selection and layout, the payment options' channels and
// payable amount, coupons, the initiation body, the page's return handling with the scripted
// browser, and whole purchases by taps against the local game server through the headless
// browser.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "client/account/LoginViewControl.h"
#include "client/compose/SplashScene.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalData.h"
#include "client/core/SceneLoader.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/LobbyScene.h"
#include "client/wallet/PaymentViews.h"
#include "client/wallet/ShopItemsView.h"
#include "client/wallet/ShopPaymentOptionView.h"
#include "client/wallet/ShopScreens.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/InAppBrowser.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Transcript.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Resources.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;

namespace {

// A discount left at 0 means none, since Payable gives the list price for it.
ShopItemsModule::Response Package(const char* id, double amount, const char* type,
                                  double discount = 0) {
    ShopItemsModule::Response p;
    p.id = id;
    p.amount = amount;
    p.type = type;
    p.discountAmount = discount;
    return p;
}

// Joining the ids turns a list and its order into one string, so a single comparison checks both;
// an empty list gives an empty string.
std::string Ids(const std::vector<ShopItemsModule::Response>& list) {
    std::string ids;
    for (const auto& p : list) ids += (ids.empty() ? "" : ",") + p.id;
    return ids;
}

// In the first row c leaves because its type is exactly CUSTOM, while the lower-case e stays. By
// amount the rest are a 10, e 15, b 20, d 20, and b stays before d as it came first. The special
// list is not sorted: x at 3 stays ahead of y at 1.
TEST(ShopSelection, RegularIsStableByAmountAndKeepsAllButExactCustom) {
    struct Case {
        std::vector<ShopItemsModule::Response> list;
        const char* regular;
        const char* special;
    };
    const Case cases[] = {
        {{Package("b", 20, "REGULAR"), Package("c", 5, "CUSTOM"), Package("a", 10, ""),
          Package("d", 20, "REGULAR"), Package("e", 15, "custom")},
         "a,e,b,d",
         "c"},
        {{}, "", ""},
        {{Package("x", 3, "CUSTOM"), Package("y", 1, "CUSTOM")}, "", "x,y"},
        {{Package("p", 9, "Custom"), Package("q", 9, "REGULAR")}, "p,q", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ids(ShopItemsView::SortRegularOfferPackages(c.list)), c.regular);
        EXPECT_EQ(Ids(ShopItemsView::SortCustomOfferPackages(c.list)), c.special);
    }
}

// Whole cards count. A width of 1000 holds two of 424, so one card is centred and two are not;
// 1700 holds four, so three are centred and four are not. At 848 exactly two fit and one card is
// centred, at 847.9 just one fits and it is not.
TEST(ShopSelection, CardsCentreWhileFewerThanFitAt424) {
    struct Case {
        int n;
        float width;
        bool centred;
    };
    for (const Case& c :
         {Case{1, 1000, true}, Case{2, 1000, false}, Case{3, 1700, true}, Case{4, 1700, false},
          Case{0, 423, false}, Case{1, 847.9f, false}, Case{1, 848, true}})
        EXPECT_EQ(ShopItemsView::Centred(c.n, c.width), c.centred) << c.n << " in " << c.width;
}

// A discount applies when it is above zero and below the amount: 15 on 20 gives 15, while 25 or 0
// on 20 gives 20.
TEST(PaymentOptions, PayableIsTheDiscountOnlyBelowTheListPrice) {
    struct Case {
        double amount, discount, payable;
    };
    for (const Case& c : {Case{20, 15, 15}, Case{20, 20, 20}, Case{20, 25, 20}, Case{20, 0, 20},
                          Case{9.99, 4.99, 4.99}})
        EXPECT_DOUBLE_EQ(ShopPaymentOptionView::Payable(c.amount, c.discount), c.payable);
}

// The options panel and the cash app panel from their templates, with the store as given.
class PanelTest : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // The services come first because the tests fill the store through Classes::instance, and the
    // screens must be registered before Open can instantiate one by name.
    void SetUp() override {
        auto* services = GameObject::Create("Services");
        engine::DontDestroyOnLoad(services);
        services->AddComponent<Classes>();
        services->AddComponent<CommonScreenControl>();
        RegisterShopScreens();
    }
    // Builds a new panel for each call and runs the engine for a second so that its opening has
    // settled before the checks. The caller destroys the panel if it opens another.
    ShopPaymentOptionView* Open(const ShopItemsModule::Response& package) {
        GameObject* go = engine::Resources::Instantiate("CommonScreens/UI_ShopPaymentOptionView");
        auto* panel = go->GetComponent<ShopPaymentOptionView>();
        panel->SetDataAndOpenPanel(package);
        engine.RunFor(1);
        return panel;
    }
    engine::TranscriptCapture capture;
    engine::Engine engine;
};

// Skrill follows its setting alone. The cash app needs its setting and both the id and the QR id,
// so an empty one of the two hides it. The bank account is shown in all rows, even with both
// settings off.
TEST_F(PanelTest, ChannelsFollowTheSettingsAndTheCashAppDetails) {
    struct Case {
        bool skrill, cashApp;
        const char *cashAppId, *qrId;
        bool showsSkrill, showsCashApp;
    };
    const Case cases[] = {
        {true, true, "$id", "qr", true, true},   {false, true, "$id", "qr", false, true},
        {true, true, "$id", "", true, false},    {true, true, "", "qr", true, false},
        {true, false, "$id", "qr", true, false}, {false, false, "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skrill << c.cashApp << c.cashAppId << "/" << c.qrId);
        auto& store = *Classes::instance;
        store.withdrawSettingDetailsModuleRes.skrillPurchase = c.skrill;
        store.withdrawSettingDetailsModuleRes.cashAppPurchase = c.cashApp;
        store.getCashAppDetailsModuleRes = {c.cashAppId, c.qrId};
        ShopPaymentOptionView* panel = Open(Package("p", 20, "REGULAR", 15));
        EXPECT_EQ(panel->skrillObj->activeSelf(), c.showsSkrill);
        EXPECT_EQ(panel->cashAppObj->activeSelf(), c.showsCashApp);
        EXPECT_TRUE(panel->bankAccountObj->activeSelf());
        EXPECT_EQ(panel->payAbleText->text(), "Total Payable $15");
        // The engine runs on briefly so that the old panel is gone before the next row opens its
        // own.
        engine::Destroy(panel->gameObject());
        engine.RunFor(0.1);
    }
}

// The package costs 20 with a discount of 15, yet the cash app panel shows 20.00: the package
// discount does not reach it. Only a coupon answered on this panel changes the amount, here to
// 12.50.
TEST_F(PanelTest, TheCashAppAmountIsTheListPriceUnlessThisPanelsCouponApplies) {
    auto& store = *Classes::instance;
    store.withdrawSettingDetailsModuleRes.cashAppPurchase = true;
    store.getCashAppDetailsModuleRes = {"$Velora", "qr-1"};
    // A valid answer stored from another panel counts for nothing here.
    store.applyCouponModuleModuleRes = {true, 12.5, 20};
    ShopPaymentOptionView* panel = Open(Package("p", 20, "REGULAR", 15));
    panel->TapOnCashAppButton();
    engine.RunFor(1);
    EXPECT_TRUE(Seen("cashapp panel final=20.00"));
    panel->coupenCodeInp->TypeText("SAVE");
    // The answer is handed in directly, so no request is needed. The code goes with it, and the
    // panel can compare it with what the field holds at the time of use.
    panel->CouponAnswered("SAVE", {true, 12.5, 20});
    panel->TapOnCashAppButton();
    engine.RunFor(1);
    EXPECT_TRUE(Seen("cashapp panel final=12.50"));
    EXPECT_EQ(panel->PassedValueForCoupon(),
              "Hey! Need assistance to purchase this package. Coupon code applied \"SAVE\"");
    // The coupon is tied to the text in the field, so editing the field withdraws it without any
    // new answer.
    panel->coupenCodeInp->TypeText("X");  // the field no longer holds the answered code
    EXPECT_EQ(panel->AppliedCouponCode(), "");
}

// The whole string is compared, so the order of keys, the empty device fields and the absence of
// further keys are all fixed by this test.
TEST(PaymentInitiation, TheBodyKeepsItsKeysInOrder) {
    GetPaymentURLView::lobbyPackageID = "pkg-1";
    GetPaymentURLView::couponCode = "SAVE20";
    EXPECT_EQ(GetPaymentURLView::CreateJsonString(),
              R"({"couponCode":"SAVE20","deviceInfo":{"device":"","deviceId":"",)"
              R"("deviceType":"MOBILE","ip":""},"deviceType":"MOBILE","lobbyPackageId":"pkg-1",)"
              R"("paymentProvider":"SKRILL"})");
    // The coupon code is static and would otherwise be carried into the body of a later test.
    GetPaymentURLView::couponCode.clear();
}

// An id is TID followed by at least seventeen digits: ten or more, then seven. The match covers
// the whole form, so a field added, dropped or moved fails it. The address is percent-encoded and
// 7.5 is written without a trailing zero.
TEST(DirectSession, TheFormCarriesItsFieldsInOrderWithAFreshTransactionId) {
    engine::Engine engine;
    EXPECT_TRUE(std::regex_match(SkrillWebViewManager::NewTransactionId(),
                                 std::regex(R"(TID[0-9]{10,}[0-9]{7})")));
    SkrillWebViewManager::merchantEmail = "merchant@example.com";
    const std::string body = SkrillWebViewManager::FormBody(7.5);
    // The address is static, so it is cleared as soon as the body is built and before a check can
    // fail.
    SkrillWebViewManager::merchantEmail.clear();
    EXPECT_TRUE(std::regex_match(
        body, std::regex("pay_to_email=merchant%40example\\.com&transaction_id=TID[0-9]+&"
                         "amount=7\\.5&currency=USD&logo_url=&prepare_only=1&pay_from_email=&"
                         "firstname=&lastname=&country=USA")))
        << body;
}

TEST(InAppBrowserStandIn, ItAllowsHttpsAndLoopbackHttpAndResolvesLinks) {
    EXPECT_TRUE(engine::InAppBrowser::Allowed("https://pay.example/x"));
    EXPECT_TRUE(engine::InAppBrowser::Allowed("http://127.0.0.1:8080/pay"));
    EXPECT_TRUE(engine::InAppBrowser::Allowed("http://localhost/pay"));
    EXPECT_FALSE(engine::InAppBrowser::Allowed("http://pay.example/x"));
    // The host begins with the loopback address but goes on, so it is a different host. A check by
    // prefix would let it pass.
    EXPECT_FALSE(engine::InAppBrowser::Allowed("http://127.0.0.1.evil.example/x"));
    EXPECT_FALSE(engine::InAppBrowser::Allowed("file:///etc/passwd"));
    const auto links = engine::HeadlessInAppBrowser::Links(
        R"(<p>x</p><a href="/pay/hosted/pay?sid=1&amp;a=2">Pay</a> <A HREF="cancel">Can<b>cel</b></A>)",
        "http://127.0.0.1:9/pay/hosted?sid=1");
    // The first link starts with a slash and replaces the whole path, with &amp; decoded to &. The
    // second is relative, so it replaces the last segment: /pay/hosted becomes /pay/cancel. Tag
    // and attribute names match in capitals too, and inner tags drop out of the link text.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].text, "Pay");
    EXPECT_EQ(links[0].url, "http://127.0.0.1:9/pay/hosted/pay?sid=1&a=2");
    EXPECT_EQ(links[1].text, "Cancel");
    EXPECT_EQ(links[1].url, "http://127.0.0.1:9/pay/cancel");
}

// The client in the lobby against the local game server.
class ShopRoad : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // The server starts first because the client services are set up against it. The scenes are
    // registered, and the tutorial is stored as done, before the splash scene is loaded, since
    // loading sets the client going.
    void SetUp() override {
        server.Start();
        engine = std::make_unique<engine::Engine>();
        test_support::StartClientServices(server, dir.path());
        test_support::StoreLobbyTutorialDone();
        RegisterSplashScene();
        RegisterLobbyScene();
        engine::SceneManager::LoadScene("SplashScene");
    }
    // Orientation and preferences are static state that a test may have changed, so they are put
    // back before the engine is dropped.
    void TearDown() override {
        engine::Screen::ResetToDefaults();
        engine::Prefs::Close();
        engine.reset();
    }
    bool Run(const std::function<bool()>& done, double limit = 30) {
        return engine->RunUntil(done, limit);
    }
    bool Click(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    // The lobby having started is not enough. The loader's canvas must be gone as well, and the
    // withdraw settings must have arrived, because the payment options take their channels from
    // them. A test in which the settings fail cannot use this helper.
    bool EnterLobby() {
        if (!Run(
                [] { return LoginViewControl::instance && LoginViewControl::instance->IsShown(); }))
            return false;
        LoginViewControl::instance->emailInput->TypeText(devserver::kDemoEmail);
        LoginViewControl::instance->passwordInput->TypeText(devserver::kDemoPassword);
        if (!Click("LoginCanvas/Panel/LoginButton")) return false;
        return Run([] {
            return LobbyManager::instance && LobbyManager::instance->started() &&
                   SceneLoader::instance && !SceneLoader::instance->canvasReff->enabled() &&
                   Classes::instance->withdrawSettingDetailsModuleRes.skrillPurchase;
        });
    }
    // Shop, the card, the payment options of that card.
    bool OpenOptions(int card) {
        // An open shop is used again, so a test can call this more than once and the shop button
        // is pressed just when needed. The second click then goes to a card of the same list.
        if (!GameObject::FindInScenes("UI_ShopView(Clone)")) {
            if (!Click("LobbyCanvas/Header/ShopButton")) return Why("the shop button");
            if (!Run([this] { return Seen("shop open kind=regular packages=4"); }))
                return Why("the shop");
            engine->RunFor(1);
        }
        if (!Click("UI_ShopView(Clone)/Panel/Scroll/Container/Card_" + std::to_string(card) +
                   "/BuyButton"))
            return Why("the card");
        engine->RunFor(1);
        // Why records the failure and gives false, so the right side runs when the panel is
        // missing and still yields the result of the function.
        return static_cast<bool>(ShopPaymentOptionView::instance) || Why("the options");
    }
    // Adds the whole transcript to the failure, which shows how far the client came, and gives
    // false so that callers can return it directly.
    bool Why(const std::string& step) {
        std::string last;
        for (const auto& line : Lines()) last += line + "\n";
        ADD_FAILURE() << "stopped at " << step << " after:\n" << last;
        return false;
    }
    // True means that an answer came, valid or not; the caller checks which. The transcript is
    // emptied before the click so that an earlier coupon's answer cannot end the wait.
    bool ApplyCoupon(const std::string& code) {
        auto* field = GameObject::FindInScenes(std::string(kOptions) + "Coupon/Code");
        if (!field) return false;
        field->GetComponent<engine::InputField>()->TypeText(code);
        Forget();
        if (!Click(std::string(kOptions) + "Coupon/ApplyButton")) return false;
        return Run([this] { return Seen("coupon answer"); });
    }
    int64_t ServerGameCents() {
        return server.FindPlayer(devserver::kDemoEmail)->current.gameTokenCents;
    }
    // The server counts cents and the client whole tokens, so 150 cents must show as 1.5. The
    // header follows with some delay, hence the wait of up to ten seconds.
    bool HeaderShowsServerBalance() {
        const double server_ = double(ServerGameCents()) / 100;
        return Run([server_] { return GlobalData::GameToken() == server_; }, 10);
    }

    static constexpr const char* kOptions = "UI_ShopPaymentOptionView(Clone)/Panel/";
    devserver::Server server;
    engine::TranscriptCapture transcript;
    // The member has the name of the namespace. This works because a name before :: is looked up
    // among namespaces and types, so engine::Screen still finds the namespace inside the tests.
    std::unique_ptr<engine::Engine> engine;
    test_support::TempDataDir dir{"shop"};
};

TEST_F(ShopRoad, TheSpecialOffersShowTheCustomPackagesCentred) {
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(Click("LobbyCanvas/Footer/SpecialOfferButton"));
    ASSERT_TRUE(Run([this] { return Seen("shop open kind=special packages=1"); }));
    engine->RunFor(1);
    auto* container = GameObject::FindInScenes("UI_SpecialOffers(Clone)/Panel/Scroll/Container");
    ASSERT_NE(container, nullptr);
    // One package is fewer than the view can hold, so the container is pivoted at its middle.
    EXPECT_EQ(container->rectTransform()->pivot.x, 0.5f);
    ASSERT_TRUE(Click("UI_SpecialOffers(Clone)/Panel/Scroll/Container/Card_0/BuyButton"));
    engine->RunFor(1);
    EXPECT_TRUE(Seen("payment options package=pkg-weekend payable=29.99"));
    EXPECT_EQ(test_support::TextAt(
                  "UI_SpecialOffers(Clone)/Panel/Scroll/Container/Card_0/BuyButton/Text"),
              "Just For $29.99");
}

TEST_F(ShopRoad, TheSettingsRequestShowsTheServersOwnMessageFor404) {
    // The script has to stand before the login, because the settings are requested on the way into
    // the lobby.
    server.Script(
        "player/v1/lobby/lobby-withdraw-setting-details",
        {404, R"({"status":"NOT_FOUND","code":404,"message":"No settings for this lobby"})"});
    // The login is written out here because EnterLobby waits for skrillPurchase to turn true,
    // which the 404 prevents.
    ASSERT_TRUE(
        Run([] { return LoginViewControl::instance && LoginViewControl::instance->IsShown(); }));
    LoginViewControl::instance->emailInput->TypeText(devserver::kDemoEmail);
    LoginViewControl::instance->passwordInput->TypeText(devserver::kDemoPassword);
    ASSERT_TRUE(Click("LoginCanvas/Panel/LoginButton"));
    ASSERT_TRUE(
        Run([] { return test_support::DialogText() == "ALERT!! No settings for this lobby"; }));
    EXPECT_EQ(Classes::instance->withdrawSettingDetailsModuleError.message,
              "No settings for this lobby");
    EXPECT_FALSE(Classes::instance->withdrawSettingDetailsModuleRes.skrillPurchase);
    // One request shows that a 404 is taken as a final answer and not repeated.
    EXPECT_EQ(test_support::CountRequests(server, "player/v1/lobby/lobby-withdraw-setting-details"),
              1u);
}

// Follows one purchase through its stages: coupon, initiation, hosted page, return address, status
// check, dialog and balance. Each wait is for the trace of the stage before it, so a failure names
// the stage that did not happen.
TEST_F(ShopRoad, PayThroughTheHostedPageCreditsOnceAndTheHeaderFollows) {
    ASSERT_TRUE(EnterLobby());
    const int64_t before = ServerGameCents();
    ASSERT_TRUE(OpenOptions(0));
    EXPECT_TRUE(Seen(
        "payment options package=pkg-starter payable=9.99 channels=\"skrill,cashapp,others\""));
    ASSERT_TRUE(ApplyCoupon("SAVE20"));
    // The coupon brings 9.99 down to 7.99, and the same amount has to appear in the panel's own
    // text.
    EXPECT_TRUE(Seen("coupon answer package=pkg-starter valid=true final=7.99"));
    EXPECT_EQ(test_support::TextAt(std::string(kOptions) + "CouponResult/PayableValue"), "$7.99");
    ASSERT_TRUE(Click(std::string(kOptions) + "SkrillButton"));
    ASSERT_TRUE(Run([this] { return Seen("payment initiate package=pkg-starter"); }));
    const auto initiate = test_support::RequestsTo(server, "player/v1/payment/initiate");
    ASSERT_EQ(initiate.size(), 1u);
    EXPECT_NE(initiate[0].body.find(R"("couponCode":"SAVE20")"), std::string::npos);
    // The page opens no sooner than 0.3 s later, with the sound paused.
    engine->RunFor(0.2);
    // Just 0.2 s have passed since the initiation was seen, so the page must still be closed; the
    // wait below then allows two seconds for it to open.
    EXPECT_FALSE(engine::InAppBrowser::IsOpen());
    ASSERT_TRUE(Run([] { return engine::InAppBrowser::IsOpen(); }, 2));
    EXPECT_TRUE(engine::AudioListener::pause());
    ASSERT_TRUE(Run([] { return GameObject::FindInScenes("InAppBrowser/Links/Pay") != nullptr; }));
    ASSERT_TRUE(Click("InAppBrowser/Links/Pay"));
    ASSERT_TRUE(Run([this] { return Seen("payment confirmed transaction=TXN"); }));
    ASSERT_TRUE(Run([] {
        return test_support::DialogText().find("Payment Successful!") != std::string::npos;
    }));
    // Counting, and not just looking for it, shows that the return was handled once although the
    // page reported more than one address.
    EXPECT_EQ(Count("dialog title=\"SUCCESS!!\""), 1u);
    EXPECT_TRUE(Seen("payment return transaction=TXN[0-9]+ msid=present"));
    // The redirect's target was reported as a page of its own.
    EXPECT_TRUE(Seen("browser page url=\".*/pay/return\\?transaction_id=TXN5001&msid=[0-9a-f]+\""));
    EXPECT_FALSE(engine::InAppBrowser::IsOpen());
    EXPECT_FALSE(engine::AudioListener::pause());
    // The balance is in cents, so this is a credit of 10,000 tokens. An exact sum also rules out a
    // second credit.
    EXPECT_EQ(ServerGameCents(), before + 1'000'000);
    EXPECT_TRUE(HeaderShowsServerBalance());
}

TEST_F(ShopRoad, CancelOnTheHostedPageCancelsAndLeavesTheBalances) {
    ASSERT_TRUE(EnterLobby());
    const int64_t before = ServerGameCents();
    ASSERT_TRUE(OpenOptions(1));
    ASSERT_TRUE(Click(std::string(kOptions) + "SkrillButton"));
    ASSERT_TRUE(
        Run([] { return GameObject::FindInScenes("InAppBrowser/Links/Cancel") != nullptr; }));
    ASSERT_TRUE(Click("InAppBrowser/Links/Cancel"));
    ASSERT_TRUE(Run([this] { return Seen("payment cancel transaction=TXN"); }));
    // The transcript line may come before everything is finished, so this waits for three things
    // together: the cancel request at the server, the closed browser and the sound switched on
    // again.
    ASSERT_TRUE(Run([this] {
        return test_support::CountRequests(server,
                                           "player/v1/payment/cancel-transaction/TXN5001") == 1 &&
               !engine::InAppBrowser::IsOpen() && !engine::AudioListener::pause();
    }));
    // Two more seconds leave room for a late status request or dialog, both of which must be
    // absent.
    engine->RunFor(2);
    EXPECT_TRUE(Seen("payment return transaction=TXN5001 msid=absent"));
    EXPECT_EQ(test_support::CountRequests(server, "player/v1/payment/status/TXN5001"), 0u);
    EXPECT_EQ(ServerGameCents(), before);
    EXPECT_EQ(test_support::DialogText(), "");
}

TEST_F(ShopRoad, ReturnAddressesWithTheScriptedBrowser) {
    ASSERT_TRUE(EnterLobby());
    // This browser has to exist before the Skrill button is pressed, since it is the one that must
    // receive the page. It loads nothing; the test itself reports each address through StartPage.
    engine::ScriptedInAppBrowser browser;
    ASSERT_TRUE(OpenOptions(0));
    ASSERT_TRUE(Click(std::string(kOptions) + "SkrillButton"));
    ASSERT_TRUE(Run([&] { return !browser.opened.empty(); }));
    EXPECT_EQ(browser.options[0].pageTitle, "Velora Slots");
    EXPECT_EQ(browser.options[0].barBackgroundColor, "#8c5dba");
    EXPECT_FALSE(browser.options[0].hideTopBar);
    const std::string base = server.BaseUrl() + "pay/return";
    // Counts requests by the end of their payment path. The checks below compare running totals,
    // because the request log is not cleared between the steps.
    auto requests = [this](const char* path) {
        return test_support::CountRequests(server, std::string("player/v1/payment/") + path);
    };
    // No transaction_id: nothing sent, the browser stays.
    browser.StartPage(base + "?page=1&msid=ABC");
    engine->RunFor(1);
    EXPECT_TRUE(browser.IsOpen());
    EXPECT_EQ(requests("status/TXN5001") + requests("cancel-transaction/TXN5001"), 0u);
    // An msid is no proof: the status is asked, and for a pending payment it says no.
    browser.StartPage(base + "?transaction_id=TXN5001&msid=ABC");
    // Nobody has paid on the page, so the payment is still pending and the server's answer
    // decides: no success dialog appears although the address carried an msid.
    ASSERT_TRUE(Run([&] { return requests("status/TXN5001") == 1; }));
    engine->RunFor(1);
    EXPECT_FALSE(browser.IsOpen());
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(Count("dialog title=\"SUCCESS!!\""), 0u);
    EXPECT_EQ(requests("cancel-transaction/TXN5001"), 0u);
    // Closed by hand: nothing sent.
    engine::InAppBrowser::Open(base, {});
    browser.CloseByHand();
    engine->RunFor(1);
    // The total is still the 1 from the step before, so closing by hand asked for nothing.
    EXPECT_EQ(requests("status/TXN5001"), 1u);
    EXPECT_EQ(requests("cancel-transaction/TXN5001"), 0u);
    // An empty msid: the transaction is cancelled.
    engine::InAppBrowser::Open(base, {});
    browser.StartPage(base + "?transaction_id=TXN5001&msid=");
    ASSERT_TRUE(Run([&] { return requests("cancel-transaction/TXN5001") == 1; }));
    EXPECT_FALSE(browser.IsOpen());
    // The id goes percent-encoded into the address; an empty one sends nothing.
    for (const char* query :
         {"?transaction_id=T%201%2F2&msid=", "?transaction_id=&msid=X", "?transaction_id=&msid="}) {
        // The page is opened anew for each address, since a handled return closes it. The three
        // queries are an id with a space and a slash, an empty id with an msid, and both empty.
        engine::InAppBrowser::Open(base, {});
        browser.StartPage(base + query);
        engine->RunFor(1);
    }
    // The slash inside the id stays as %2F, so the id remains one path segment and cannot name
    // another path. The 404 is the server's answer to an id it does not know.
    EXPECT_TRUE(
        Seen("request method=PUT url=[^ ]*/payment/cancel-transaction/T%201%2F2 status=404"));
    // The space after the slash in the pattern marks an address that ends there, which is how a
    // request with an empty id would look.
    EXPECT_FALSE(Seen("url=[^ ]*/payment/(status|cancel-transaction)/ "));
}

TEST_F(ShopRoad, ARefusedAddressGivesTheGameBackOnce) {
    ASSERT_TRUE(EnterLobby());
    // The test does by hand what precedes a page: it tells the watcher and pauses the sound.
    // Whatever happens next must therefore come from the refused address.
    PaymentPageWatcher::instance->PageOpening();
    engine::AudioListener::SetPause(true);
    Forget();
    // Plain http is allowed for loopback hosts alone, so this address is turned down and no page
    // appears.
    engine::InAppBrowser::Open("http://pay.example/hosted", {});
    engine->RunFor(1);
    EXPECT_FALSE(engine::InAppBrowser::IsOpen());
    EXPECT_FALSE(engine::AudioListener::pause());
    // One close line shows that the refusal was reported once, so the sound and screen are given
    // back a single time.
    EXPECT_EQ(Count("browser close"), 1u);
}

TEST_F(ShopRoad, AfterThePageTheScreenIsLeftAsThePaymentBegan) {
    using engine::ScreenOrientation;
    ASSERT_TRUE(EnterLobby());
    // Starting in portrait and turning to landscape has to end in portrait again. Starting in
    // LandscapeRight and turning to portrait ends in LandscapeLeft: the kind of orientation is
    // restored, not the side.
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        // The browser lives for one round, so its list of opened pages is empty when the second
        // round waits for it to fill.
        engine::ScriptedInAppBrowser browser;
        engine::Screen::SetOrientation(portrait ? ScreenOrientation::Portrait
                                                : ScreenOrientation::LandscapeRight);
        ASSERT_TRUE(OpenOptions(0));
        ASSERT_TRUE(Click(std::string(kOptions) + "SkrillButton"));
        ASSERT_TRUE(Run([&] { return !browser.opened.empty(); }));
        // The page frees the rotation; the player turns the device while it is open.
        engine::Screen::SetOrientation(portrait ? ScreenOrientation::LandscapeLeft
                                                : ScreenOrientation::Portrait);
        browser.CloseByHand();
        // The screen is checked after six seconds so that the steps following the close have run,
        // not merely begun.
        engine->RunFor(6);
        EXPECT_EQ(engine::Screen::orientation(),
                  portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
        EXPECT_FALSE(engine::AudioListener::pause());
    }
}

// The second round finds the ticket types already stored, so the number of requests for them stays
// at 1 while the number of tickets rises to 2.
TEST_F(ShopRoad, OthersFilesATicketFetchingTheTypesOnlyWhenNotStored) {
    ASSERT_TRUE(EnterLobby());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Without this the ticket line of the first round would end the wait of the second before
        // its ticket was sent.
        Forget();
        ASSERT_TRUE(OpenOptions(0));
        ASSERT_TRUE(Click(std::string(kOptions) + "OthersButton"));
        ASSERT_TRUE(Run([this] { return Seen("purchase ticket package=pkg-starter"); }));
        engine->RunFor(1);
        EXPECT_EQ(test_support::CountRequests(server, "support/v1/enum/key/SupportTicketType"), 1u);
        EXPECT_NE(test_support::DialogText().find("Purchase request submitted successfully!"),
                  std::string::npos);
        // The dialog is dismissed so that the next round can reach the shop beneath it.
        engine::EventSystem::ClickPath("UI_DialogCanvas(Clone)/Panel/Buttons/OkButton");
        engine->RunFor(1);
    }
    const auto tickets = test_support::RequestsTo(server, "support/v1/support-request/add");
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_NE(tickets[0].body.find(
                  R"("ticketType":"TRANSACTION","title":"Package Enquiry - Starter Pack")"),
              std::string::npos);
    // The closing quote is part of the search: the message must end there, with no sentence about
    // a coupon, as none was applied.
    EXPECT_NE(tickets[0].body.find("Hey! Need assistance to purchase this package.\""),
              std::string::npos);
}

TEST_F(ShopRoad, ACouponCountsOnlyForItsPanelPackageAndCode) {
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenOptions(1));  // Gold: GOLD10 fits it alone
    ASSERT_TRUE(ApplyCoupon("GOLD10"));
    EXPECT_TRUE(Seen("coupon answer package=pkg-gold valid=true final=17.99"));
    ASSERT_TRUE(Click(std::string(kOptions) + "CloseButton"));
    engine->RunFor(1);
    // The shop is still open below the closed options, so the other card is tapped directly and
    // gets a panel of its own.
    ASSERT_TRUE(Click("UI_ShopView(Clone)/Panel/Scroll/Container/Card_0/BuyButton"));
    engine->RunFor(1);
    // A new panel: the stored valid answer was for another package; the code typed is not
    // sent with the payment.
    auto* field = GameObject::FindInScenes(std::string(kOptions) + "Coupon/Code");
    ASSERT_NE(field, nullptr);
    field->GetComponent<engine::InputField>()->TypeText("GOLD10");
    ASSERT_TRUE(Click(std::string(kOptions) + "SkrillButton"));
    ASSERT_TRUE(Run([this] { return Seen("payment initiate package=pkg-starter"); }));
    const auto initiate = test_support::RequestsTo(server, "player/v1/payment/initiate");
    ASSERT_EQ(initiate.size(), 1u);
    // The key stays in the body with an empty value; the typed but unanswered code does not travel
    // with the payment.
    EXPECT_NE(initiate[0].body.find(R"("couponCode":"")"), std::string::npos);
}

TEST_F(ShopRoad, InvalidCouponsShowTheNoticeAndTypingHidesIt) {
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(OpenOptions(0));
    // The frame is looked up once and used for both codes, which works because the same panel
    // stays open throughout the loop.
    auto* frame = GameObject::FindInScenes(std::string(kOptions) + "Coupon")->rectTransform();
    for (const char* code : {"NOPE", "GOLD10"}) {  // 400, then valid=false for this package
        SCOPED_TRACE(code);
        ASSERT_TRUE(ApplyCoupon(code));
        engine->RunFor(0.5);
        EXPECT_TRUE(test_support::Shown(std::string(kOptions) + "Coupon/WrongCode"));
        // The notice takes 30 units of height: the frame grows from 80 to 110 while it shows and
        // returns to 80 when it goes.
        EXPECT_FLOAT_EQ(frame->sizeDelta.y, 110);
        // Setting the text from code has to hide the notice as typing does, and at once: the
        // checks follow without running the engine.
        GameObject::FindInScenes(std::string(kOptions) + "Coupon/Code")
            ->GetComponent<engine::InputField>()
            ->SetText("");
        EXPECT_FALSE(test_support::Shown(std::string(kOptions) + "Coupon/WrongCode"));
        EXPECT_FLOAT_EQ(frame->sizeDelta.y, 80);
    }
}

}  // namespace
