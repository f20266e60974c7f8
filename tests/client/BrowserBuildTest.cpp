// The browser build against the in-process devserver: the page's hand-over (made by the
// devserver's own cipher), the token exchange and profile with their failures, the first
// bonus list and the bonus button, the daily bonus pop-up and its claim with the coin stream,
// the currency choice and the page's game from a spin back to the browser splash.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "client/account/GenerateNewAccessToken.h"
#include "client/compose/BonusGames.h"
#include "client/core/AESCryptoManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/SceneLoader.h"
#include "client/lobby/LobbyScene.h"
#include "client/slots/SlotScene.h"
#include "client/wallet/BonusUI.h"
#include "client/web/WebGLBonus.h"
#include "client/web/WebGLSignIn.h"
#include "client/web/WebGLSplashScene.h"
#include "client/web/WebGLSplashViewController.h"
#include "devserver/PageHandover.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/PageBridge.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/ServerTestKit.h"

using namespace client;
using test_support::Shown;
using test_support::TextAt;

namespace {

// Drives the browser splash as a web page would, by handing it an encrypted JSON text, and checks
// the requests, stored values, dialogs and scene that follow. The fixture starts a server, gives
// client and server side the same key and loads the splash scene. A good hand-over sets off a
// chain of token exchange, profile, action names and bonus list, and most tests wait for its last
// transcript line before they begin. Server state is changed through control posts and single
// failures through scripted answers. Key, prefs and page bridge are static, so the fixture puts
// them back after each test.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kIv = "fedcba9876543210";
constexpr const char* kCanvas = "WebGLSplashCanvas/";
constexpr const char* kPanel = "WebGLSplashCanvas/DailyBonusPanel/";
constexpr const char* kRefresh = "player/v1/refreshToken";
constexpr const char* kProfile = "player/v1/player/profile";
constexpr const char* kNames = "player/v1/enum/key/Action";
constexpr const char* kList = "player/v1/player/get-player-bonus-list";
constexpr const char* kDetails = "player/v1/player/bonus-detail";
constexpr const char* kClaim = "player/v1/player/bonus";

// Key and IV are fixed, so the same text gives the same cipher text each time. The tests rely on
// that when they use an enciphered member name to look up a value. A refused key makes value()
// throw and fails the test at once.
std::string Cipher(const std::string& text, const char* key = kKey) {
    return devserver::PageEncipher(key, kIv, text).value();
}

class BrowserBuild : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        test_support::ClearTokens();
        engine::PageBridge::Clear();
        // The server's clock follows the engine's, so timers and server times move together while
        // a test runs through minutes in an instant.
        devserver::ServerOptions options;
        options.control = true;
        options.seed = 35;
        options.nowMs = clock.Follow();
        server.Start(options);
        test_support::StartClientServices(server, dir.path());
        AESCryptoManager::key = kKey;
        AESCryptoManager::iv = kIv;
        // The scenes must be registered before one is loaded by name, and the slot and bonus
        // scenes are needed as well because one test goes from the splash into a game and back.
        RegisterLobbyScene();
        RegisterSlotScenes();
        RegisterBonusGames();
        RegisterWebGLSplashScene();
        EnterBrowserMode("");
        control = test_support::LoopbackClient(server.Port());
        engine::SceneManager::LoadScene("WebGLSplashScene");
        engine.RunFor(0.1);
        // Drops the transcript lines written while the scene came up, so that Seen and Count speak
        // only of what the test itself causes.
        Forget();
    }
    void TearDown() override {
        control.reset();
        // These are statics that outlive the fixture. A redirect, a waiting hand-over or a key
        // left behind would reach into the next test.
        SceneLoader::redirects.clear();
        WebGLSplashViewController::pendingPlayerData.clear();
        engine::PageBridge::Clear();
        AESCryptoManager::key.clear();
        AESCryptoManager::iv.clear();
        // Closed here because the data directory is a member and goes away only after TearDown,
        // when nothing may still hold a file in it.
        engine::Prefs::Close();
    }

    bool Run(const std::function<bool()>& done, double limit = 30) {
        return clock.RunUntil(engine, done, limit);
    }
    bool Click(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    void Control(const std::string& action, const nlohmann::json& body) {
        auto result = control->Post("/__control/" + action, body.dump(), "application/json");
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the failure recorded.
        ASSERT_TRUE(result && result->status == 200) << action << " " << body.dump();
    }
    bool HandOver(const std::string& text) {
        // Addressed by object and method name, as a page's call is. The result tells whether the
        // text was taken, not whether the sign-in that follows succeeds.
        return engine::PageBridge::Deliver("WebGLSplash", "ReceivePlayerData", text);
    }
    std::string PageHandover() { return server.PageHandover(kKey, kIv); }
    // The hand-over, then the chain up to the first bonus list.
    bool SignIn() {
        // Counts the lines and waits for one more, since a test may sign in twice and a plain Seen
        // would be satisfied by the first time.
        const size_t before = Count("web bonus list claimable=");
        if (!HandOver(PageHandover())) return false;
        return Run([&] { return Count("web bonus list claimable=") > before; });
    }
    bool WaitDialog(double limit = 10) {
        return Run([] { return CommonUIDialogBox::Current().has_value(); }, limit);
    }
    std::string LastRefreshSent() {
        auto sent = test_support::RequestsTo(server, kRefresh);
        return sent.empty() ? "" : nlohmann::json::parse(sent.back().body)["refreshToken"];
    }
    // Nothing claimable: the daily bonus off and no other offer.
    void NothingClaimable() {
        Control("rewards", {{"active", false}, {"offers", nlohmann::json::array()}});
    }
    bool OpenDaily() {
        const size_t before = Count("daily bonus details");
        if (!Click(std::string(kCanvas) + "DailyBonusButton")) return false;
        return Run([&] { return Count("daily bonus details") > before; });
    }

    // Declared before the server because the server's time source comes from it: members are
    // destroyed in reverse order, so the clock outlives the server.
    test_support::ServerClock clock;
    devserver::Server server;
    engine::TranscriptCapture capture;
    engine::Engine engine{{.seed = 35, .epochUtcMs = 1772884800000}};
    std::unique_ptr<httplib::Client> control;
    test_support::TempDataDir dir{"browser-build"};
};

TEST_F(BrowserBuild, TheDevserversCipherAndTheClientsAgree) {
    // The lengths matter: a short text fills one block in part, while 100 characters need seven
    // blocks of 16 bytes with their padding. Quote and space must pass through unchanged.
    for (const std::string& text : {std::string(), std::string("refreshToken"), std::string("VS"),
                                    std::string(100, 'x'), std::string("a b\"c")}) {
        const std::string page = Cipher(text);
        EXPECT_EQ(AESCryptoManager::AESEncryption(text).value_or("?"), page) << text;
        EXPECT_EQ(AESCryptoManager::AESDecryption(page).value_or("?"), text) << text;
    }
    EXPECT_EQ(Cipher("").size(), 24u);
    // A key of the wrong length gives no value at all instead of a cipher text made with some
    // other key.
    EXPECT_FALSE(devserver::PageEncipher("short", kIv, "x"));
}

TEST_F(BrowserBuild, OnlyAGoodHandOverIsStoredAndSent) {
    const std::string token = "refresh-from-the-page";
    // The member names are enciphered as well as the values, which is why the row with plain names
    // must be refused even though its values are good.
    const std::string t = Cipher("refreshToken"), l = Cipher("lobbyCode"), g = Cipher("gameId");
    auto object = [](std::initializer_list<std::pair<std::string, std::string>> members) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [k, v] : members) j[k] = v;
        return j.dump();
    };
    // The field taken is both the answer expected from the bridge and the switch for all later
    // checks: a refused text must store nothing and send nothing.
    struct Case {
        const char* name;
        std::string text;
        bool taken;
    };
    const std::string wrongKey = "ffffffffffffffffffffffffffffffff";
    // The two-letter lobby code enciphers to one 16-byte block, which is 24 Base64 characters
    // ending in two padding signs; cutting at 22 removes exactly these. The NUL is built as a
    // one-character string because a literal would end at it. The dump writes it as an escape, so
    // it reaches the client inside valid JSON.
    const Case cases[] = {
        {"good", object({{t, Cipher(token)}, {l, Cipher("VS")}, {g, Cipher("1")}}), true},
        {"extra members, other order",
         object({{"page", "x"}, {g, Cipher("1")}, {l, Cipher("VS")}, {t, Cipher(token)}}), true},
        {"plain keys",
         object({{"refreshToken", Cipher(token)},
                 {"lobbyCode", Cipher("VS")},
                 {"gameId", Cipher("1")}}),
         false},
        {"no game id", object({{t, Cipher(token)}, {l, Cipher("VS")}}), false},
        {"not an object", "[\"" + Cipher(token) + "\"]", false},
        {"bad Base64", object({{t, "%%%"}, {l, Cipher("VS")}, {g, Cipher("1")}}), false},
        {"bad padding",
         object({{t, Cipher(token, wrongKey.c_str())}, {l, Cipher("VS")}, {g, Cipher("1")}}),
         false},
        {"bad game id", object({{t, Cipher(token)}, {l, Cipher("VS")}, {g, Cipher("../1")}}),
         false},
        // Base64 is read strictly: one text for each value, nothing around or inside it.
        {"a line break inside",
         object({{t, Cipher(token).insert(8, "\n")}, {l, Cipher("VS")}, {g, Cipher("1")}}), false},
        {"spaces inside",
         object({{t, Cipher(token).insert(8, "    ")}, {l, Cipher("VS")}, {g, Cipher("1")}}),
         false},
        {"padding stripped",
         object({{t, Cipher(token)}, {l, Cipher("VS").substr(0, 22)}, {g, Cipher("1")}}), false},
        {"padding doubled",
         object({{t, Cipher(token)}, {l, Cipher("VS") + "=="}, {g, Cipher("1")}}), false},
        {"a padded quad added",
         object({{t, Cipher(token)}, {l, Cipher("VS") + "AA=="}, {g, Cipher("1")}}), false},
        {"a key with a trailing NUL",
         object({{t + std::string(1, '\0'), Cipher(token)}, {l, Cipher("VS")}, {g, Cipher("1")}}),
         false},
        {"a value with a trailing NUL",
         object({{t, Cipher(token) + std::string(1, '\0')}, {l, Cipher("VS")}, {g, Cipher("1")}}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without stored token, request or game id, or a refused row could pass or
        // fail on what the row before it left.
        engine::Prefs::DeleteAll();
        server.ClearRequests();
        GlobalData::webglGameIdValue.clear();
        EXPECT_EQ(HandOver(c.text), c.taken);
        engine.RunFor(0.5);
        // Checked after 0.5 s, early enough that the token stored is still the page's own and not
        // yet replaced by an answer from the server.
        EXPECT_EQ(engine::Prefs::GetString("REFRESH_TOKEN"), c.taken ? token : "");
        EXPECT_EQ(GlobalData::webglGameIdValue, c.taken ? "1" : "");
        EXPECT_EQ(test_support::CountRequests(server, kRefresh), c.taken ? 1u : 0u);
        if (c.taken) EXPECT_EQ(LastRefreshSent(), token);
        // The server does not know this token: its refusals and repeats run out here.
        engine.RunFor(5);
        CommonUIDialogBox::Close();
    }
    // No handed-over value reaches the transcript.
    for (const auto& line : Lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(BrowserBuild, TheChainRunsInOrderFromTheHandedOverToken) {
    const std::string handover = PageHandover();
    // The page's text is opened with the client's own decipher to learn the token, because the
    // server makes it up and hands it out only in this form.
    const std::string token = *AESCryptoManager::AESDecryption(
        nlohmann::json::parse(handover)[Cipher("refreshToken")].get<std::string>());
    ASSERT_TRUE(HandOver(handover));
    ASSERT_TRUE(Run([this] { return Seen("web bonus list claimable="); }));
    std::vector<std::string> order;
    for (const auto& r : server.Requests()) order.push_back(r.path);
    ASSERT_GE(order.size(), 4u);
    // Only the first four requests are compared. Opening the bonus list may add more after them,
    // so the total isn't fixed.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{kRefresh, kProfile, kNames, kList}));
    EXPECT_EQ(LastRefreshSent(), token);
    // The exchange's pair is the one stored and used.
    EXPECT_EQ(engine::Prefs::GetString("REFRESH_TOKEN"), WebRequest::refreshToken);
    // The server rotates the token at each exchange. Keeping the handed-over one would make the
    // next refresh fail.
    EXPECT_NE(WebRequest::refreshToken, token);
    EXPECT_TRUE(GenerateNewAccessToken::instance->TimerRunning());
    EXPECT_TRUE(Seen("web balances game=10000.00 sweep=25.00"));
    EXPECT_EQ(TextAt(std::string(kCanvas) + "Header/GameTokens/Amount"), "10000.00");
    EXPECT_EQ(TextAt(std::string(kCanvas) + "Header/SweepTokens/Amount"), "25.00");
    EXPECT_TRUE(Shown(std::string(kCanvas) + "TokenSelection"));

    // Without the bonus step the profile ends the chain.
    WebGLPlayerProfileController::instance->handleBonusAPI = false;
    // The earlier chain's requests would otherwise count against the checks for none below. The
    // second hand-over is made afresh, as the first one's token is already used up.
    server.ClearRequests();
    ASSERT_TRUE(HandOver(PageHandover()));
    // Two, because the first sign-in has written one such line and the transcript isn't cleared in
    // between.
    ASSERT_TRUE(Run([this] { return Count("web balances") == 2; }));
    engine.RunFor(2);
    EXPECT_EQ(test_support::CountRequests(server, kNames), 0u);
    EXPECT_EQ(test_support::CountRequests(server, kList), 0u);
    EXPECT_FALSE(ApiLoader::IsShown());
}

TEST_F(BrowserBuild, ARefusedHandedOverTokenIsAskedForOnceAndEndsInTheExpiryDialog) {
    const std::string handover = PageHandover();
    ASSERT_TRUE(HandOver(handover));
    ASSERT_TRUE(Run([this] { return Seen("web bonus list claimable="); }));
    const std::string t = Cipher("refreshToken"), l = Cipher("lobbyCode"), g = Cipher("gameId");
    const auto page = nlohmann::json::parse(handover);
    // Both values are still well enciphered, so the client can't tell that they changed places and
    // accepts the text; the server is the one to refuse it.
    nlohmann::json swapped = page;
    swapped[t] = page[g];
    swapped[g] = page[t];
    // The same hand-over again after its token was rotated, and one whose values were
    // swapped (the game id then goes out as the refresh token).
    for (const std::string& text : {handover, swapped.dump()}) {
        SCOPED_TRACE(text.substr(0, 60));
        server.ClearRequests();
        CommonUIDialogBox::Close();
        engine.RunFor(0.5);
        ASSERT_TRUE(HandOver(text));
        ASSERT_TRUE(WaitDialog());
        engine.RunFor(5);
        // One request even after 5 s more: a refused refresh token isn't tried again, as another
        // attempt could only get the same answer.
        EXPECT_EQ(test_support::CountRequests(server, kRefresh), 1u);
        EXPECT_EQ(test_support::CountRequests(server, kProfile), 0u);
        EXPECT_EQ(test_support::DialogText(),
                  "ALERT!! Your last session is expired!<br>Contact Support for help.");
        EXPECT_FALSE(ApiLoader::IsShown());
    }
}

TEST_F(BrowserBuild, ASecondHandOverRestartsTheOneTimer) {
    ASSERT_TRUE(SignIn());
    // Long enough to bring the first timer near its end, but short of it, so the second sign-in
    // meets a timer that is still running.
    engine.RunFor(200);
    ASSERT_TRUE(SignIn());
    server.ClearRequests();
    // 200 s after the second exchange the first timer would have fired; it did not.
    engine.RunFor(100);
    EXPECT_EQ(test_support::CountRequests(server, kRefresh), 0u);
    // The quiet stretch above ends 300 s after the first exchange. The second timer's refresh then
    // has to come between 100 s and 300 s after its own exchange, and a leftover first timer would
    // have shown as an extra request.
    ASSERT_TRUE(Run([this] { return test_support::CountRequests(server, kRefresh) == 1; }, 200));
    engine.RunFor(5);
    EXPECT_EQ(test_support::CountRequests(server, kRefresh), 1u);
}

TEST_F(BrowserBuild, TokenAndProfileFailures) {
    // Here times is how many scripted answers are queued for the path and sends how many requests
    // are expected to reach it. They differ in meaning though the rows give them equal numbers.
    struct Case {
        const char* name;
        const char* path;
        devserver::ScriptedAnswer answer;
        int times;
        size_t sends;
        std::string dialog;
    };
    // Only the 500 is repeated: one request and three more, so four answers must be queued or the
    // last attempt would succeed. The 4xx answers end the chain at the first request. A field's
    // message goes before the general one, so "Bad token" is shown and not "VALIDATION ERROR".
    const Case cases[] = {
        {"400 with a field message",
         kRefresh,
         {400,
          R"({"message":"VALIDATION ERROR","fieldErrorDetails":{"refreshToken":"Bad token"}})"},
         1,
         1,
         "ALERT!! Bad token"},
        {"400 with the message only",
         kRefresh,
         {400, R"({"message":"Token refused"})"},
         1,
         1,
         "ALERT!! Token refused"},
        {"500",
         kRefresh,
         {500, R"({"message":"down"})"},
         4,
         4,
         "OOPS!! We have encountered a server error.Please try again later."},
        {"401",
         kRefresh,
         {401, R"({"message":"expired"})"},
         1,
         1,
         "ALERT!! Your last session is expired!<br>Contact Support for help."},
        {"403",
         kRefresh,
         {403, R"({"message":"refused"})"},
         1,
         1,
         "ALERT!! Your last session is expired!<br>Contact Support for help."},
        {"profile 404",
         kProfile,
         {404, R"({"message":"none"})"},
         1,
         1,
         "ALERT!! We have encountered a server error.Please try again later."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        for (int i = 0; i < c.times; ++i) server.Script(c.path, c.answer);
        // A fresh hand-over for each row, since the profile row uses up its token in an exchange
        // that succeeds.
        ASSERT_TRUE(HandOver(PageHandover()));
        ASSERT_TRUE(WaitDialog());
        engine.RunFor(2);
        EXPECT_EQ(test_support::DialogText(), c.dialog);
        EXPECT_EQ(test_support::CountRequests(server, c.path), c.sends);
        // The action names come right after the profile in the chain, so none asked for means that
        // the chain stopped at the failure.
        EXPECT_EQ(test_support::CountRequests(server, kNames), 0u);
        EXPECT_FALSE(ApiLoader::IsShown());
        CommonUIDialogBox::Close();
        engine.RunFor(0.5);
        server.ClearScripts();
    }
}

TEST_F(BrowserBuild, AClaimableFirstListOpensAndItsCloseStartsTheHint) {
    // The seed has a claimable daily bonus.
    ASSERT_TRUE(SignIn());
    EXPECT_TRUE(Seen("web bonus list claimable=true"));
    ASSERT_TRUE(Run([] { return BonusUI::instance.get() != nullptr; }));
    // The hint has to wait while the list covers the splash; it may start only once the list is
    // closed.
    EXPECT_FALSE(Seen("hint start"));
    engine.RunFor(1);
    ASSERT_TRUE(Click("UI_BonusList(Clone)/Panel/CloseButton"));
    ASSERT_TRUE(Run([this] { return Seen("hint start"); }));
}

TEST_F(BrowserBuild, NothingClaimableStartsTheHintAndTheButtonOpensTheListAnyway) {
    NothingClaimable();
    // The switch to nothing claimable has to come before the sign-in, as the chain reads the list
    // once at its end.
    ASSERT_TRUE(SignIn());
    EXPECT_TRUE(Seen("web bonus list claimable=false"));
    ASSERT_TRUE(Run([this] { return Seen("hint start"); }));
    engine.RunFor(1);
    EXPECT_FALSE(BonusUI::instance);
    // With its empty state.
    Control("rewards", {{"dailyToday", false}});
    ASSERT_TRUE(Click(std::string(kCanvas) + "BonusButton"));
    ASSERT_TRUE(Run([] { return BonusUI::instance.get() != nullptr; }));
    EXPECT_TRUE(Seen("bonus list rows=0"));
}

TEST_F(BrowserBuild, TheDailyBonusPopUpOpensOnlyForAnActiveUnclaimedBonus) {
    NothingClaimable();
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(Run([this] { return Seen("hint start"); }));
    struct Case {
        nlohmann::json control;
        bool popup;
    };
    // The pop-up needs an active bonus, at least one amount above zero and an active parent. Each
    // false row breaks one of these. Amounts are sent in cents, so 50000 shows as 500, and a zero
    // sweep amount is still written out beside it.
    const Case cases[] = {
        {{{"active", true}, {"gameTokenCents", 50000}, {"sweepTokenCents", 0}}, true},
        {{{"active", false}}, false},
        {{{"active", true}, {"gameTokenCents", 0}, {"sweepTokenCents", 0}}, false},
        {{{"gameTokenCents", 100}, {"parentActive", false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control.dump());
        Control("rewards", c.control);
        // Stops the hint that is running from the sign-in or the row before and clears the
        // transcript, so a start seen afterwards belongs to this opening.
        WebGLSplashViewController::StopCurrencyHint();
        Forget();
        ASSERT_TRUE(OpenDaily());
        engine.RunFor(1);
        EXPECT_EQ(Shown(std::string(kPanel) + "ClaimButton"), c.popup);
        EXPECT_EQ(Seen("hint start"), !c.popup);
        if (c.popup) {
            EXPECT_TRUE(Shown(std::string(kPanel) + "GameTokenIcon"));
            EXPECT_EQ(TextAt(std::string(kPanel) + "GameTokenIcon/Amount"), "500\nGame Tokens");
            EXPECT_EQ(TextAt(std::string(kPanel) + "SweepTokenIcon/Amount"), "0\nSweep Tokens");
            // The pop-up is closed again because the next row expects its claim button to be
            // hidden.
            ASSERT_TRUE(Click(std::string(kPanel) + "CloseButton"));
            engine.RunFor(1);
        }
    }
}

TEST_F(BrowserBuild, TheClaimStreamsCoinsCountsUpAndClosesThePopUp) {
    // TodayDate is compared with a fixed 7 below. Without a fixed zone the local day, and with it
    // the test, would depend on the machine.
    test_support::FixedZone zone("UTC0");
    ASSERT_TRUE(SignIn());
    engine.RunFor(1);
    ASSERT_TRUE(Click("UI_BonusList(Clone)/Panel/CloseButton"));
    engine.RunFor(1);
    ASSERT_TRUE(OpenDaily());
    EXPECT_TRUE(Seen("daily bonus details active=true claimed=false game=500.00 sweep=1.00"));
    engine.RunFor(0.6);
    ASSERT_TRUE(Click(std::string(kPanel) + "ClaimButton"));
    ASSERT_TRUE(Run([this] { return Seen("daily bonus claim game=500.00 sweep=1.00"); }));
    const double claimedAt = engine::Clock::Seconds();
    // The balances move as soon as the claim is answered: 10000 + 500 and 25 + 1. The header only
    // counts up to them later, after the coins.
    EXPECT_EQ(GlobalData::GameToken(), 10500);
    EXPECT_EQ(GlobalData::SweepToken(), 26);
    EXPECT_EQ(engine::Prefs::GetInt("BonusClaimed"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("TodayDate"), 7);
    auto* claim = engine::GameObject::FindInScenes(std::string(kPanel) + "ClaimButton")
                      ->GetComponent<engine::Button>();
    // Locked right after the claim, while the pop-up is still open behind the coins, so a second
    // tap can't claim again.
    EXPECT_FALSE(claim->interactable);
    // Ten coins of each currency, 0.05 s apart, then 1.5 s before the pop-up closes.
    ASSERT_TRUE(Run([this] { return Seen("coin stream"); }, 5));
    EXPECT_TRUE(Seen("coin stream game=true sweep=true coins=20"));
    // Both currencies fly at the same time, so the ten steps are counted once: 10 x 0.05 + 1.5 = 2
    // s, although twenty coins are reported.
    EXPECT_NEAR(engine::Clock::Seconds() - claimedAt, 10 * 0.05 + 1.5, 0.1);
    EXPECT_TRUE(Seen("hint start"));
    ASSERT_TRUE(Run([this] { return Seen("balance counted currency=SWEEP_TOKEN"); }, 5));
    EXPECT_TRUE(Seen("balance counted currency=GAME_TOKEN amount=10500.00"));
    EXPECT_TRUE(Seen("balance counted currency=SWEEP_TOKEN amount=26.00"));
    EXPECT_EQ(TextAt(std::string(kCanvas) + "Header/GameTokens/Amount"), "10500.00");
    engine.RunFor(1);
    EXPECT_FALSE(Shown(std::string(kPanel) + "ClaimButton"));
    // The coins are clones made for the stream and must be gone at the end, or each claim would
    // leave more of them in the scene.
    EXPECT_EQ(engine::GameObject::FindInScenes("GameCoin(Clone)"), nullptr);
}

TEST_F(BrowserBuild, ASweepOnlyClaimFliesSweepCoinsOnly) {
    NothingClaimable();
    // Sent after the switch-off, so it turns the daily bonus back on with a sweep amount alone.
    Control("rewards", {{"active", true}, {"gameTokenCents", 0}, {"sweepTokenCents", 300}});
    ASSERT_TRUE(SignIn());
    engine.RunFor(1);
    // Whether the list opened by itself depends on what the server calls claimable. It is closed
    // only if it is there, since it would otherwise stand in the way of the pop-up.
    if (BonusUI::instance) {
        ASSERT_TRUE(Click("UI_BonusList(Clone)/Panel/CloseButton"));
        engine.RunFor(1);
    }
    ASSERT_TRUE(OpenDaily());
    engine.RunFor(0.6);
    EXPECT_FALSE(Shown(std::string(kPanel) + "GameTokenIcon"));
    ASSERT_TRUE(Click(std::string(kPanel) + "ClaimButton"));
    ASSERT_TRUE(Run([this] { return Seen("coin stream"); }, 10));
    EXPECT_TRUE(Seen("coin stream game=false sweep=true coins=10"));
    // Equal counts mean that every effect played was of this one type, so no effect for the game
    // tokens slipped in.
    EXPECT_EQ(Count("effect play"), Count("effect play type=ConffetyBlast"));
    // 300 cents are 3 sweep tokens on top of the 25 from the start.
    EXPECT_EQ(GlobalData::SweepToken(), 28);
}

TEST_F(BrowserBuild, AFailedClaimSendsTheDetailsAgainAndTheClaimWorksAgain) {
    NothingClaimable();
    Control("rewards", {{"active", true}});
    ASSERT_TRUE(SignIn());
    engine.RunFor(1);
    if (BonusUI::instance) {
        ASSERT_TRUE(Click("UI_BonusList(Clone)/Panel/CloseButton"));
        engine.RunFor(1);
    }
    ASSERT_TRUE(OpenDaily());
    engine.RunFor(0.6);
    // The claim may have been credited: never sent again; the balances and the details are
    // read once more and the claim button works again.
    server.Script(kClaim, {500, "{}"});
    // The details fail as well, which shows that this read isn't repeated either and that the
    // button comes back without a good answer to it.
    server.Script(kDetails, {500, "{}"});
    server.ClearRequests();
    ASSERT_TRUE(Click(std::string(kPanel) + "ClaimButton"));
    ASSERT_TRUE(Run([this] { return test_support::CountRequests(server, kDetails) == 1; }));
    // The text checked below tells the player that the outcome is unknown. A 500 doesn't say
    // whether the server booked the claim before it failed.
    EXPECT_TRUE(WaitDialog(10));
    engine.RunFor(3);
    EXPECT_EQ(test_support::CountRequests(server, kClaim), 1u);
    EXPECT_EQ(test_support::CountRequests(server, kDetails), 1u);
    EXPECT_EQ(test_support::DialogText(),
              std::string("ALERT!! ") + ConstantMessages::OutcomeUnknownMsg);
    CommonUIDialogBox::Close();
    engine.RunFor(0.5);
    ASSERT_TRUE(Click(std::string(kPanel) + "ClaimButton"));
    // Each scripted 500 answers one request only, so this tap reaches the server's real claim.
    ASSERT_TRUE(Run([this] { return Seen("daily bonus claim game=500.00"); }));
}

TEST_F(BrowserBuild, TheCurrencyTapRunsThePagesGameAndTheWayBackLeadsToTheSplash) {
    ASSERT_TRUE(SignIn());
    engine.RunFor(1);
    ASSERT_TRUE(Click("UI_BonusList(Clone)/Panel/CloseButton"));
    ASSERT_TRUE(Run([this] { return Seen("hint start"); }));
    // Kept before the tap, as the id from the hand-over decides which game the server must be
    // asked for.
    const std::string gameId = GlobalData::webglGameIdValue;
    ASSERT_FALSE(gameId.empty());
    ASSERT_TRUE(Click(std::string(kCanvas) + "TokenSelection/SweepTokenButton"));
    EXPECT_TRUE(Seen("hint stop"));
    EXPECT_EQ(engine::Prefs::GetString("LastSelectedCurrencyToPlay"), "SWEEP_TOKEN");
    ASSERT_TRUE(Run([this] { return Seen("slot session game=.* currency=SWEEP_TOKEN"); }));
    // The chain asked for the page's game.
    EXPECT_EQ(test_support::CountRequests(server, "engine/v1/game/" + gameId), 1u);
    ASSERT_TRUE(Run([] { return engine::GameObject::FindInScenes("SlotGame") != nullptr; }, 60));
    engine.RunFor(4);
    ASSERT_TRUE(Click("SlotGame/SlotUI/Footer/SpinButton"));
    // The spin may run into long win shows or a feature, hence the wide limit; going home is tried
    // only once the slot is idle.
    ASSERT_TRUE(Run([this] { return Seen("slot idle"); }, 180));
    engine.RunFor(3);
    ASSERT_TRUE(Click("SlotGame/SlotUI/Header/HomeButton"));
    engine.RunFor(1);
    ASSERT_TRUE(Click("UI_GameLeavePanel(Clone)/Panel/YesButton"));
    ASSERT_TRUE(Run([this] { return Seen("scene load name=WebGLSplashScene"); }));
    // The second line of balances comes without a new hand-over, so the splash signs in again from
    // the session it already has.
    ASSERT_TRUE(Run([this] { return Count("web balances") == 2; }));
    EXPECT_TRUE(Shown(std::string(kCanvas) + "TokenSelection"));
}

TEST_F(BrowserBuild, ASecondSplashWhileTheFirstLivesTakesNoCalls) {
    WebGLSplashViewController* first = WebGLSplashViewController::instance.get();
    // The second controller must neither replace the instance nor receive the page's call, though
    // both are alive in the scene. The game id tells them apart: only the one that got the
    // hand-over has it filled.
    auto* second = engine::GameObject::Create("Second")->AddComponent<WebGLSplashViewController>();
    EXPECT_EQ(WebGLSplashViewController::instance.get(), first);
    ASSERT_TRUE(SignIn());
    EXPECT_FALSE(first->gameIdValue.empty());
    EXPECT_TRUE(second->gameIdValue.empty());
}

TEST_F(BrowserBuild, AReloadedSplashTakesThePagesCallsAndTheKickOutIsToldOnce) {
    WebGLSplashViewController* first = WebGLSplashViewController::instance.get();
    ASSERT_NE(first, nullptr);
    // Set before the load because the splash looks at the flag as it starts. It clears the flag
    // when it shows the dialog, so another load wouldn't tell the player again.
    GlobalData::SetPlayerKickoutFromSlotGame(true);
    engine::SceneManager::LoadScene("WebGLSplashScene");
    engine.RunFor(0.5);
    // The old pointer is used only for this comparison. Its object belonged to the scene that was
    // replaced and must not be followed any more.
    EXPECT_NE(WebGLSplashViewController::instance.get(), first);
    EXPECT_EQ(test_support::DialogText(),
              " Due to inactivity, you have been disconnected from the game.");
    EXPECT_FALSE(GlobalData::PlayerKickoutFromSlotGame());
    CommonUIDialogBox::Close();
    // A full sign-in proves that the page's calls now reach the new controller and not the one
    // that went away with the old scene.
    ASSERT_TRUE(SignIn());
}

}  // namespace
