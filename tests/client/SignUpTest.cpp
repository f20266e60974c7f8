// Registration, the account views around sign-in and the marketing-picture cache, against the
// local game server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/account/GetProfileView.h"
#include "client/account/IosHiddenSweepAssets.h"
#include "client/account/LoginViewControl.h"
#include "client/account/MergeWithSsoView.h"
#include "client/account/RegistrationView.h"
#include "client/account/ViewWelComeBonusCanvas.h"
#include "client/chat/ChatWebSocketView.h"
#include "client/compose/CoreServices.h"
#include "client/compose/SplashScene.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/ScreenController_Splash.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/wallet/AllMarketingTemplatePlayerView.h"
#include "client/wallet/GlobalSettingsView.h"
#include "devserver/Server.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Texture.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/Files.h"

using namespace client;
using test_support::DialogText;

namespace {

// The fixture gives each test a fresh local server, engine and data folder. Members are destroyed
// in reverse order, so the engine goes while the server object still exists. Client services are
// not started here: a test calls StartServices or StartAtLoginCanvas itself, which leaves it room
// to change the server or the settings first.
class SignUp : public ::testing::Test {
  protected:
    // SetUp runs after the members are constructed, so dir already has its path even though it is
    // declared last. The persistent path is set before anything of the client runs, and the fixed
    // seed gives the server the same starting point on each run.
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.path());
        test_support::ClearTokens();
        devserver::ServerOptions options;
        options.seed = 11;
        server.Start(options);
    }
    // TearDown runs before the members are destroyed, so the prefs are closed while dir still
    // exists. The application defaults are static state and would otherwise carry this test's data
    // path into the next test.
    void TearDown() override {
        engine::Prefs::Close();
        engine::Application::ResetToDefaults();
    }

    void StartServices() { test_support::StartClientServices(server, dir.path()); }
    void SignInWithPassword(LoginViewControl* login) {
        // ASSERT_TRUE returns from this helper only. A failed sign-in is recorded as a fatal
        // failure, but the calling test continues with its next statement.
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine, login));
    }
    // The whole client from the splash to its login canvas.
    void StartAtLoginCanvas() {
        StartServices();
        RegisterSplashScene();
        engine::SceneManager::LoadScene("SplashScene");
        // The static instance is empty until the scene has built the login view, so the condition
        // tests it before calling IsShown.
        ASSERT_TRUE(engine.RunUntil(
            [] { return LoginViewControl::instance && LoginViewControl::instance->IsShown(); },
            30));
    }
    // Returns the matching requests by value, so a caller can compare a count taken earlier with
    // one taken after further traffic.
    std::vector<devserver::LoggedRequest> RequestsTo(const std::string& path) {
        return test_support::RequestsTo(server, path);
    }

    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 3}};
    test_support::TempDataDir dir{"signup"};
};

// Drives the whole path by clicks and typing: login canvas, registration form, welcome bonus, then
// game list, keno list and profile. The request log is read at the end to prove the order, and a
// second login view then signs in with the same credentials.
TEST_F(SignUp, ARegisteredPlayerReachesTheLobbyThroughTheChainAndCanSignInAgain) {
    StartAtLoginCanvas();
    ASSERT_TRUE(engine::EventSystem::ClickPath("LoginCanvas/Panel/RegisterButton"));
    ASSERT_TRUE(engine.RunUntil([] { return RegistrationView::instance->IsShown(); }, 5));
    EXPECT_TRUE(
        engine::GameObject::FindInScenes("RegisterCanvas/Panel/InviteCodeBlock/InviteCodeButton")
            ->activeSelf());
    // This server requires no code: the block goes once its settings have answered.
    ASSERT_TRUE(engine.RunUntil(
        [] { return !test_support::Shown("RegisterCanvas/Panel/InviteCodeBlock"); }, 5));
    EXPECT_EQ(RequestsTo("common/v1/global-settings").size(), 1u);
    auto* reg = RegistrationView::instance.get();
    reg->firstNameInput->TypeText("jane");  // the first letter becomes a capital
    reg->lastNameInput->TypeText("Doe-Smith");
    reg->emailInput->TypeText(" jane@example.com ");
    reg->passwordInput->TypeText("Jane#Pass 1");
    reg->confirmPasswordInput->TypeText("Jane#Pass 1");
    // The terms are not ticked yet, so this press must stop at the dialog. The log is later
    // expected to hold a single registration request, which shows that this press sent none.
    ASSERT_TRUE(engine::EventSystem::ClickPath("RegisterCanvas/Panel/RegisterButton"));
    engine.RunFor(0.5);
    EXPECT_EQ(DialogText(), "ALERT!! Checkbox must be selected");
    CommonUIDialogBox::PressButton();
    ASSERT_TRUE(engine::EventSystem::ClickPath("RegisterCanvas/Panel/Terms"));
    ASSERT_TRUE(engine::EventSystem::ClickPath("RegisterCanvas/Panel/RegisterButton"));
    // The welcome bonus holds the chain until it is collected.
    ASSERT_TRUE(engine.RunUntil([] { return ViewWelComeBonusCanvas::instance->IsShown(); }, 30));
    auto* welcome = ViewWelComeBonusCanvas::instance.get();
    // The canvas shows a shortened amount: the same 5000 tokens that the balance holds at the end
    // of the chain appear here as "5K".
    EXPECT_EQ(welcome->totalGameToken, "5K");
    EXPECT_EQ(welcome->totalSweepToken, "2");
    EXPECT_TRUE(welcome->gameSweepToken->activeSelf());
    // Time is allowed to pass so that a game list request sent too early would be in the log by
    // the next check.
    engine.RunFor(1);
    EXPECT_TRUE(RequestsTo("engine/v1/game/list").empty());
    ASSERT_TRUE(engine::EventSystem::ClickPath("WelcomeBonusCanvas/Panel/CollectButton"));
    welcome->On_CollectBtnClick();  // a second press sends nothing
    // A positive balance marks the end of the wait. The single game list request checked next also
    // covers the second press of the collect handler.
    ASSERT_TRUE(engine.RunUntil([] { return GlobalData::GameToken() > 0; }, 30));
    EXPECT_EQ(RequestsTo("engine/v1/game/list").size(), 1u);

    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 5000.0);  // the welcome tokens
    EXPECT_TRUE(GlobalData::freshUserLogin);
    EXPECT_EQ(engine::Prefs::GetString("LOBBY_CODE"), "VS");
    EXPECT_FALSE(engine::Prefs::GetString("REFRESH_TOKEN").empty());
    auto sent = RequestsTo("player/v1/registration");
    ASSERT_EQ(sent.size(), 1u);
    const auto body = engine::Json::parse(sent[0].body);
    EXPECT_EQ(body["firstName"], "Jane");
    EXPECT_EQ(body["email"], "jane@example.com");
    EXPECT_EQ(body["password"], "Jane#Pass 1");
    EXPECT_EQ(body["playerRegistrationType"], "APP_REGISTRATION");
    // Registration happens before there is a session, so the request must carry no Authorization
    // header.
    EXPECT_FALSE(sent[0].HasHeader("Authorization"));
    // Keeps the paths under player/, engine/ and keno/ in the order they arrived; rfind with
    // position 0 matches only at the start of the path. The common/ requests are left out, so
    // their place among the others is not fixed by this test. Comparing the whole vector also
    // catches a repeated or extra call.
    std::vector<std::string> order;
    for (auto& r : server.Requests())
        if (r.path.rfind("player/", 0) == 0 || r.path.rfind("engine/", 0) == 0 ||
            r.path.rfind("keno/", 0) == 0)
            order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<std::string>{"player/v1/registration", "engine/v1/game/list",
                                               "keno/v1/game/list", "player/v1/player/profile"}));
    EXPECT_EQ(RequestsTo("common/v1/marketing-template/player").size(), 1u);
    for (auto& line : engine::Transcript::TakeCaptured())
        EXPECT_EQ(line.find("Jane#Pass"), std::string::npos);

    // The password kept as typed works at the login too.
    GlobalData::Reset();
    // A bare login view with only its two input fields wired is enough to sign in; no canvas is
    // needed. GlobalData was reset just before, so the wait below must be met by this sign-in and
    // not by the 5000 tokens left from registration.
    auto* login = engine::GameObject::Create("Again")->AddComponent<LoginViewControl>();
    auto* email = engine::GameObject::CreateUI("E")->AddComponent<engine::InputField>();
    auto* password = engine::GameObject::CreateUI("P")->AddComponent<engine::InputField>();
    login->emailInput = email;
    login->passwordInput = password;
    email->SetText("jane@example.com");
    password->SetText("Jane#Pass 1");
    login->On_BtnLoginClicked();
    ASSERT_TRUE(engine.RunUntil([] { return GlobalData::GameToken() > 0; }, 30));
}

// With both welcome amounts at zero there is nothing to collect, so the chain must reach the game
// list without showing the bonus canvas.
TEST_F(SignUp, WithoutAWelcomeRewardRegistrationGoesStraightToTheGameList) {
    devserver::ServerOptions options;
    options.seed = 12;
    options.welcomeGameTokenCents = 0;
    options.welcomeSweepTokenCents = 0;
    // The fixture has already started a server with its own options. It is restarted before any
    // client service starts, so the whole run talks to the server without a reward.
    server.Stop();
    server.Start(options);
    StartAtLoginCanvas();
    ASSERT_TRUE(engine::EventSystem::ClickPath("LoginCanvas/Panel/RegisterButton"));
    ASSERT_TRUE(engine.RunUntil([] { return RegistrationView::instance->IsShown(); }, 5));
    auto* reg = RegistrationView::instance.get();
    reg->firstNameInput->TypeText("Jane");
    reg->lastNameInput->TypeText("Doe");
    reg->emailInput->TypeText("jane@example.com");
    reg->passwordInput->TypeText("Jane#Pass 1");
    reg->confirmPasswordInput->TypeText("Jane#Pass 1");
    // The toggle and the handler are used directly here instead of through clicks; the click path
    // is covered by the test above.
    reg->termPrivacyTgl->SetIsOn(true);
    reg->On_BtnRegistrationClicked();
    ASSERT_TRUE(engine.RunUntil([&] { return !RequestsTo("engine/v1/game/list").empty(); }, 30));
    EXPECT_FALSE(ViewWelComeBonusCanvas::instance->IsShown());
}

TEST_F(SignUp, TheGlobalSettingsShowTheCodeBlockOnlyWhenACodeIsRequired) {
    // One row: the answer to give, the state the block is put in first, and the state it must have
    // afterwards.
    struct Case {
        devserver::ScriptedAnswer answer;  // status 0: the server's own (no code)
        bool blockBefore, blockAfter;
    };
    // The successful rows start from the opposite of their expected result, so the block has to
    // change to pass. The third row scripts nothing and gets the server's own answer, which hides
    // the block. The two 404 rows start from both states and expect no change, since a failed
    // request must leave the block as it was.
    const Case cases[] = {
        {{200, R"({"inviteCodeRequired":true})"}, false, true},
        {{200, R"({"inviteCodeRequired":false})"}, true, false},
        {{0}, true, false},
        {{404, "{}"}, false, false},
        {{404, "{}"}, true, true},
    };
    StartAtLoginCanvas();
    GlobalSettingsView* view = GlobalSettingsView::instance.get();
    ASSERT_NE(view, nullptr);
    engine::GameObject* block = RegistrationView::instance->invitationCodeParent.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer.status) + c.answer.body);
        if (c.answer.status) server.Script("common/v1/global-settings", c.answer);
        block->SetActive(c.blockBefore);
        // The log is not cleared between rows, so the wait compares with the count before the
        // press, not with a fixed number.
        const size_t before = RequestsTo("common/v1/global-settings").size();
        view->Btn_GetGlobalSettings();
        ASSERT_TRUE(engine.RunUntil(
            [&] { return RequestsTo("common/v1/global-settings").size() > before; }, 5));
        // The request is logged before the client has handled its answer, so the engine runs on
        // before the block is checked.
        engine.RunFor(1);
        EXPECT_EQ(block->activeSelf(), c.blockAfter);
        if (c.answer.status == 404) {
            EXPECT_EQ(DialogText(),
                      "ALERT!! We have encountered a server error.Please try again later.");
            CommonUIDialogBox::PressButton();
            engine.RunFor(1);
        }
    }
    // Shown again, the screen keeps its answer.
    const size_t asked = RequestsTo("common/v1/global-settings").size();
    // The button above sends a request on each press, but the screen start does not: two starts in
    // a row add one request, not two.
    view->OnScreenStart();
    view->OnScreenStart();
    engine.RunFor(1);
    EXPECT_EQ(RequestsTo("common/v1/global-settings").size(), asked + 1);
}

TEST_F(SignUp, TheInviteCodeButtonOpensTheCodeRequestWhichClosesWithItsButton) {
    StartAtLoginCanvas();
    ASSERT_TRUE(engine::EventSystem::ClickPath("LoginCanvas/Panel/RegisterButton"));
    ASSERT_TRUE(engine.RunUntil([] { return RegistrationView::instance->IsShown(); }, 5));
    // The settings request sent when the screen opens hides the block once it is answered. Running
    // on first lets that happen; a late answer could otherwise hide the block again after the next
    // line shows it.
    engine.RunFor(1);
    RegistrationView::instance->invitationCodeParent->SetActive(true);
    ASSERT_TRUE(
        engine::EventSystem::ClickPath("RegisterCanvas/Panel/InviteCodeBlock/InviteCodeButton"));
    engine.RunFor(1);
    ASSERT_TRUE(test_support::Shown("UI_InviteCode(Clone)/Panel/FirstName"));
    ASSERT_TRUE(engine::EventSystem::ClickPath("UI_InviteCode(Clone)/Panel/CloseButton"));
    engine.RunFor(1);
    // The popup must be gone from the scenes after closing, while the registration screen beneath
    // it stays open.
    EXPECT_EQ(engine::GameObject::FindInScenes("UI_InviteCode(Clone)"), nullptr);
    EXPECT_TRUE(RegistrationView::instance->IsShown());
}

// Tests the form rules alone, without client services. CheckValidationOfAllFields returns the text
// of the first broken rule, or an empty string when the form passes.
TEST_F(SignUp, TheFormRulesReportTheFirstFailureInOrder) {
    engine::TranscriptCapture capture;
    auto* reg = engine::GameObject::CreateUI("Reg")->AddComponent<RegistrationView>();
    auto make = [](const char* name) {
        return engine::Ref<engine::InputField>(
            engine::GameObject::CreateUI(name)->AddComponent<engine::InputField>());
    };
    reg->firstNameInput = make("F");
    reg->lastNameInput = make("L");
    reg->emailInput = make("E");
    reg->passwordInput = make("P");
    reg->confirmPasswordInput = make("C");
    reg->termPrivacyTgl = engine::GameObject::CreateUI("T")->AddComponent<engine::Toggle>();
    const struct {
        const char *first, *last, *email, *password, *confirm;
        bool terms;
        const char* message;
    } cases[] = {
        {"", "Doe", "a@b.cc", "aB1!xy", "aB1!xy", true, "First name should not be empty"},
        {"J.hn", "Doe", "a@b.cc", "aB1!xy", "aB1!xy", true, "First name should be alphanumeric"},
        {"Jo", "Doe", "a@b.cc", "aB1!xy", "aB1!xy", true,
         "First name should be minimum 3 characters"},
        {"Jöe", "Doe", "a@b.cc", "aB1!xy", "aB1!xy", true, ""},  // three letters, four bytes
        {"Joe", "", "a@b.cc", "aB1!xy", "aB1!xy", true, "Last name should not be empty"},
        {"Joe", "Do", "a@b.cc", "aB1!xy", "aB1!xy", true,
         "Last name should be minimum 3 characters"},
        {"Joe", "D.e", "a@b.cc", "aB1!xy", "aB1!xy", true, ""},  // no character test here
        {"Joe", "Doe", "a@b", "aB1!xy", "aB1!xy", true, "Please enter valid email address."},
        {"Joe", "Doe", "a@b.cc", "abcdef", "abcdef", true,
         "Password should contain at least one upper case letter."},
        {"Joe", "Doe", "a@b.cc", "aB1!xy ", "aB1!xy ", true,
         "Password should not begin or end with a blank space."},
        {"Joe", "Doe", "a@b.cc", "aB1!xy", "aB1!xz", true,
         "Password does not match with confirm password!"},
        {"Joe", "Doe", "a@b.cc", "aB1!xy", "aB1!xy", false, "Checkbox must be selected"},
    };
    // One view serves all the rows, so each pass sets all five fields and the toggle; nothing is
    // left over from the row before.
    for (const auto& c : cases) {
        reg->firstNameInput->SetText(c.first);
        reg->lastNameInput->SetText(c.last);
        reg->emailInput->SetText(c.email);
        reg->passwordInput->SetText(c.password);
        reg->confirmPasswordInput->SetText(c.confirm);
        reg->termPrivacyTgl->SetIsOn(c.terms);
        EXPECT_EQ(reg->CheckValidationOfAllFields(), c.message) << c.first << " " << c.password;
    }
    // The rule capitalises a plain first letter, so "john" becomes "John". A text starting with a
    // digit is dropped whole: "7up" leaves nothing. "élan" comes back unchanged, so an accented
    // first letter is accepted but not capitalised.
    const struct {
        const char *typed, *kept;
    } letters[] = {{"john", "John"}, {"John", "John"}, {"7up", ""}, {"élan", "élan"}, {"", ""}};
    for (const auto& l : letters) EXPECT_EQ(RegistrationView::FirstLetterRule(l.typed), l.kept);
}

// A complete form, ready to send.
RegistrationView* FilledForm() {
    auto* reg = engine::GameObject::CreateUI("Reg")->AddComponent<RegistrationView>();
    // Builds an input field that already holds its text, so the form passes the local checks and a
    // press goes straight to the server.
    auto make = [](const char* name, const char* text) {
        auto* field = engine::GameObject::CreateUI(name)->AddComponent<engine::InputField>();
        field->SetText(text);
        return engine::Ref<engine::InputField>(field);
    };
    reg->firstNameInput = make("F", "Jane");
    reg->lastNameInput = make("L", "Doe");
    reg->emailInput = make("E", "jane@example.com");
    reg->passwordInput = make("P", "Jane#Pass1");
    reg->confirmPasswordInput = make("C", "Jane#Pass1");
    reg->termPrivacyTgl = engine::GameObject::CreateUI("T")->AddComponent<engine::Toggle>();
    reg->termPrivacyTgl->SetIsOn(true);
    return reg;
}

TEST_F(SignUp, ServerRefusalsShowTheirMessageAndRegistrationIsNeverRepeated) {
    StartServices();
    auto* reg = FilledForm();
    const std::string path = "player/v1/registration";
    // The shown text is compared as a prefix, and an empty one means that no dialog may appear.
    // With errors for both lastName and password only "L" is shown. An empty set of field errors
    // shows nothing, even though a message is present. For the invite message the comparison ends
    // before the markup, so the handling of the tags is not fixed here.
    const struct {
        int status;
        const char* body;
        const char* shown;
    } cases[] = {
        {400,
         R"({"message":"VALIDATION ERROR","fieldErrorDetails":{"email":"Email already taken"}})",
         "ALERT!! Email already taken"},
        {400,
         R"({"message":"VALIDATION ERROR","fieldErrorDetails":{"lastName":"L","password":"P"}})",
         "ALERT!! L"},
        {400, R"({"message":"VALIDATION ERROR","fieldErrorDetails":{}})", ""},
        {400, R"({"message":"Invalid <b>invite</b> code"})", "ALERT!! Invalid "},
        {500, "{}", "OOPS!! We have encountered a server error.Please try again later."},
        {502, "{}", "OOPS!! Something went wrong. Please try again later."},
    };
    for (const auto& c : cases) {
        server.ClearRequests();
        server.Script(path, {c.status, c.body});
        reg->On_BtnRegistrationClicked();
        // This leaves time for a repeat to show up. The login test below sees four requests for a
        // 500; registration must send exactly one, because repeating it could create an account
        // twice.
        engine.RunFor(5.0);
        EXPECT_EQ(RequestsTo(path).size(), 1u) << c.body;
        EXPECT_EQ(DialogText().substr(0, std::string(c.shown).size()), c.shown) << c.body;
        // Comparing an empty prefix succeeds with whatever the dialog says, so the silent case
        // needs this separate check.
        if (*c.shown == '\0') {
            EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
        }
        if (CommonUIDialogBox::Current()) CommonUIDialogBox::PressButton();
        engine.RunFor(0.5);
        EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
        // The view is reused for the next row, so count must be back at 0 after each refusal.
        EXPECT_EQ(reg->count, 0);
    }
    EXPECT_TRUE(WebRequest::refreshToken.empty());
}

// The login canvas's own checks and the server's refusals, through the view itself.
TEST_F(SignUp, TheLoginShowsItsChecksAndTheServersRefusals) {
    StartServices();
    auto* login = engine::GameObject::Create("Login")->AddComponent<LoginViewControl>();
    login->emailInput = engine::GameObject::CreateUI("E")->AddComponent<engine::InputField>();
    login->passwordInput = engine::GameObject::CreateUI("P")->AddComponent<engine::InputField>();
    const std::string path = "player/v1/login";
    // A row lists the scripted answers, the number of requests expected and the start of the
    // dialog text. The blank rows expect 0 requests because the view refuses them itself. The 500
    // row needs four scripted answers, for the first try and three repeats; with fewer, the last
    // try would get the server's own answer instead.
    const struct {
        const char* email;
        const char* password;
        std::vector<devserver::ScriptedAnswer> answers;
        size_t requests;
        const char* shown;
    } cases[] = {
        {"", "Demo#1234", {}, 0, "ALERT!! Email / Player ID should not be empty"},
        {"   ", "Demo#1234", {}, 0, "ALERT!! Email / Player ID should not be empty"},
        {"demo@example.com", " ", {}, 0, "ALERT!! Password should not be empty"},
        {"demo@example.com",
         "Demo#1234",
         {{400, R"({"message":"VALIDATION ERROR","fieldErrorDetails":{"password":"Too short"}})"}},
         1,
         "ALERT!! Too short"},
        {"demo@example.com",
         "Demo#1234",
         {{400, R"({"message":"VALIDATION ERROR","fieldErrorDetails":{"newPassword":"N"}})"}},
         1,
         "ALERT!! N"},
        {"demo@example.com",
         "Demo#1234",
         {{400, R"({"message":"Blocked"})"}},
         1,
         "ALERT!! Blocked"},
        {"demo@example.com", "Wrong#1234", {}, 1, "ALERT!! "},  // the server's own 401 text
        {"demo@example.com",
         "Demo#1234",
         {{500, "{}"}, {500, "{}"}, {500, "{}"}, {500, "{}"}},
         4,
         "OOPS!! We have encountered a server error.Please try again later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.password);
        server.ClearRequests();
        for (const auto& answer : c.answers) server.Script(path, answer);
        login->emailInput->SetText(c.email);
        login->passwordInput->SetText(c.password);
        login->On_BtnLoginClicked();
        // Long enough for the three repeats of the 500 row to finish before the requests are
        // counted.
        engine.RunFor(6.0);
        EXPECT_EQ(RequestsTo(path).size(), c.requests);
        EXPECT_EQ(DialogText().substr(0, std::string(c.shown).size()), c.shown);
        // The 401 row expects only the prefix "ALERT!! ", which a dialog without a message would
        // also satisfy. Requiring more characters than the prefix proves that some text follows
        // it.
        EXPECT_GT(DialogText().size(), std::string("ALERT!! ").size());
        EXPECT_TRUE(WebRequest::refreshToken.empty());
        CommonUIDialogBox::Close();
        engine.RunFor(0.5);
    }
    // The 401 reached the view: its message, no refresh.
    EXPECT_TRUE(RequestsTo("player/v1/refreshToken").empty());
}

// Every lobby request's body and URL take the product's lobby code from the settings.
TEST_F(SignUp, TheLobbyCodeSettingReachesEveryBodyAndUrl) {
    // StartServices takes no settings, so the configuration is built by hand here to set a lobby
    // code other than the usual "VS".
    ClientConfig config;
    config.apiBaseUrl = server.BaseUrl();
    config.dataDir = dir.path();
    config.lobbyCode = "XY";
    StartCoreServices(config);
    ASSERT_TRUE(test_support::SignInDemoPlayer(engine));
    const auto games = RequestsTo("engine/v1/game/list");
    ASSERT_EQ(games.size(), 1u);
    const auto body = engine::Json::parse(games[0].body);
    // The game list body carries the code under two names, and both must follow the setting.
    EXPECT_EQ(body["code"], "XY");
    EXPECT_EQ(body["lobbyCode"], "XY");
    const auto keno = RequestsTo("keno/v1/game/list");
    ASSERT_EQ(keno.size(), 1u);
    EXPECT_EQ(engine::Json::parse(keno[0].body)["lobbyCode"], "XY");
    // Searches the whole run for the usual code. In bodies it is matched with its quotes, as a
    // complete JSON string, and in paths as the start of a segment, so longer words containing
    // those letters do not count.
    for (const auto& r : server.Requests()) {
        EXPECT_EQ(r.body.find("\"VS\""), std::string::npos) << r.path;
        EXPECT_EQ(r.path.find("/VS"), std::string::npos) << r.path;
    }
    EXPECT_TRUE(WebApiUrls::AboutUsResponseURL.ends_with("/XY"));
    EXPECT_TRUE(WebApiUrls::GetCountriesResponseURL.ends_with("/XY"));
}

TEST_F(SignUp, TheChainAsksForTemplatesAndOpensTheChatOnlyWithASocketAddress) {
    StartServices();
    auto* chat = engine::GameObject::Create("Chat")->AddComponent<ChatWebSocketView>();
    ASSERT_EQ(ChatWebSocketView::instance.get(), chat);
    // One round without a socket address and one with. The chat view exists in both, so the
    // address alone decides whether the socket is opened. The evidence is the transcript line, not
    // a working connection.
    for (const char* socket : {"", "ws://127.0.0.1:1/chat"}) {
        // A capture made inside the loop keeps each round's transcript apart, so the second round
        // is judged by its own lines.
        engine::TranscriptCapture capture;
        GlobalData::Reset();
        WebApiUrls::BaseURLWebSocket = socket;
        auto* login = engine::GameObject::Create("Login")->AddComponent<LoginViewControl>();
        SignInWithPassword(login);
        bool opened = false;
        for (auto& line : engine::Transcript::TakeCaptured())
            opened = opened || line.find("chat socket open") != std::string::npos;
        EXPECT_EQ(opened, *socket != '\0') << socket;
        // The old login view is destroyed and the engine run briefly before the next round creates
        // another, so the two do not overlap.
        engine::Destroy(login->gameObject());
        engine.RunFor(0.1);
    }
    // The address is static and outlives this test, so it is cleared to keep later sign-ins from
    // opening a socket.
    WebApiUrls::BaseURLWebSocket.clear();
    // One request for each round: the templates are asked for with or without a socket address.
    EXPECT_EQ(RequestsTo("common/v1/marketing-template/player").size(), 2u);
}

TEST_F(SignUp, TheProfileViewStoresTheProfileAndRepeatsFailuresBeforeItsDialog) {
    StartServices();
    SignInWithPassword(engine::GameObject::Create("Login")->AddComponent<LoginViewControl>());
    auto* view = engine::GameObject::Create("Profile")->AddComponent<GetProfileView>();
    const std::string path = "player/v1/player/profile";
    // Signing in may already have filled the profile. Emptying it makes the last wait of this test
    // depend on the view's own request.
    Classes::instance->playerProfRes = {};
    // 1.0 serves as a marker: if the view wrote balances from the profile, this value would be
    // gone at the end.
    GlobalData::SetGameToken(1.0);  // the view leaves the balances alone
    server.ClearRequests();
    // Four refusals cover the first try and three repeats. The dialog then shows the general text,
    // not the server's "no".
    for (int i = 0; i < 4; ++i) server.Script(path, {400, R"({"message":"no"})"});
    view->Btn_ProfileView();
    engine.RunFor(8.0);
    EXPECT_EQ(RequestsTo(path).size(), 4u);
    EXPECT_EQ(DialogText(), "OOPS!! Something went wrong. Please try again later.");
    CommonUIDialogBox::PressButton();

    // A single scripted 404 is enough to bring up the dialog, so this status is not repeated as
    // the 400 above is.
    server.Script(path, {404, "{}"});
    view->Btn_ProfileView();
    engine.RunFor(3.0);
    EXPECT_EQ(DialogText(), "ALERT!! We have encountered a server error.Please try again later.");
    CommonUIDialogBox::PressButton();

    // Nothing is scripted any more, so the server's own profile answers this press.
    view->Btn_ProfileView();
    ASSERT_TRUE(
        engine.RunUntil([] { return !Classes::instance->playerProfRes.player.email.empty(); }, 10));
    EXPECT_EQ(Classes::instance->playerProfRes.player.email, devserver::kDemoEmail);
    EXPECT_DOUBLE_EQ(GlobalData::GameToken(), 1.0);
}

TEST_F(SignUp, TheSsoMergeSendsEmptyFieldsAndShowsTheNotFoundText) {
    StartServices();
    SignInWithPassword(engine::GameObject::Create("Login")->AddComponent<LoginViewControl>());
    auto* merge = engine::GameObject::Create("Merge")->AddComponent<MergeWithSsoView>();
    const std::string path = "player/v1/player/merge-sso";
    server.Script(path, {404, R"({"message":"none"})"});
    merge->Btn_CreateSupportTicket();
    engine.RunFor(2.0);
    EXPECT_EQ(DialogText(), "ALERT!! We have encountered a server error.Please try again later.");
    // The dialog shows the general text for a 404, but the server's own message is still stored in
    // the error object.
    EXPECT_EQ(Classes::instance->mergeWithSsoModuleError.message, "none");
    CommonUIDialogBox::PressButton();
    auto sent = RequestsTo(path);
    ASSERT_EQ(sent.size(), 1u);
    // Both sides are parsed, so key order and spacing do not matter, while an extra or missing
    // field fails. The key is spelled "ssotype", with a small t.
    EXPECT_EQ(engine::Json::parse(sent[0].body),
              engine::Json::parse(R"({"ssoId":"","ssotype":""})"));

    server.Script(path, {200, R"({"id":"p-1","firstName":"Demo","lobby":{"code":"VS"}})"});
    merge->Btn_CreateSupportTicket();
    // The id was not filled by the 404 answer, so a non-empty one means the successful reply has
    // been parsed, nested lobby included.
    ASSERT_TRUE(
        engine.RunUntil([] { return !Classes::instance->mergeWithSsoModuleRes.id.empty(); }, 10));
    EXPECT_EQ(Classes::instance->mergeWithSsoModuleRes.lobby.code, "VS");
}

TEST_F(SignUp, MarketingPicturesAreCachedByTagAndIdAndUnlistedOnesGo) {
    StartServices();
    SignInWithPassword(engine::GameObject::Create("Login")->AddComponent<LoginViewControl>());
    auto* view = AllMarketingTemplatePlayerView::instance.get();
    ASSERT_NE(view, nullptr);
    namespace fs = std::filesystem;
    const fs::path root = AllMarketingTemplatePlayerView::Root();
    // Two folders are in the cache before the view runs. The answer below leaves out old-picture,
    // and lists kept under another tag than the one it is stored in.
    fs::create_directories(root / "SHOP" / "old-picture");
    fs::create_directories(root / "BONUS" / "kept");

    engine::Texture2D dot;
    // Two by two pixels at four bytes each need exactly 16 bytes.
    dot.width = dot.height = 2;
    dot.rgba.assign(16, 200);
    auto png = dot.EncodeToPNG();
    server.Script("auth/v1/file/download/new-1/attachment.jpg",
                  {200, std::string(png.begin(), png.end())});
    server.Script("auth/v1/file/download/broken/attachment.jpg", {500, "{}"});
    const std::string path = "common/v1/marketing-template/player";
    // Each entry covers one case: a new picture, one cached under another tag, one whose download
    // fails, and two whose id or tag contains ".." and must not lead outside the cache folder.
    server.Script(path, {200, R"([
        {"imageId":"new-1","actionUrl":"SHOP","sortOrder":2},
        {"imageId":"kept","actionUrl":"INVITE","sortOrder":1},
        {"imageId":"broken","actionUrl":"NOT_A_TAG","sortOrder":3},
        {"imageId":"../escape","actionUrl":"SHOP","sortOrder":4},
        {"imageId":"x","actionUrl":"..","sortOrder":5}])"});
    view->TryToGetResponse();
    // The result is not asserted. If the file never appears, the test goes on after the time limit
    // and the checks below report it.
    engine.RunUntil([&] { return fs::exists(root / "SHOP" / "new-1" / "attachment.jpg"); }, 10);
    // The first picture's arrival does not mean the others are settled, so the engine runs on
    // before the folders are checked.
    engine.RunFor(1.0);

    // All five entries stay in the stored answer; the ones with ".." are kept out of the file
    // cache, not out of the list.
    EXPECT_EQ(Classes::instance->allMarketingTemplateModuleRes.size(), 5u);
    auto jpg = std::ifstream(root / "SHOP" / "new-1" / "attachment.jpg", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(jpg)), {});
    auto decoded = engine::Texture2D::Decode(bytes);
    // A missing file would give no bytes to decode, so this check stops the test before the
    // pointer is used.
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width, 2);
    EXPECT_FALSE(fs::exists(root / "SHOP" / "old-picture"));  // no longer listed
    EXPECT_TRUE(fs::exists(root / "BONUS" / "kept"));         // cached under its old tag
    EXPECT_FALSE(fs::exists(root / "INVITE" / "kept"));
    // A failed download keeps its folder, so it is not fetched again while listed.
    EXPECT_TRUE(fs::exists(root / "NOT_A_TAG" / "broken"));
    EXPECT_FALSE(fs::exists(root / "NOT_A_TAG" / "broken" / "attachment.jpg"));
    EXPECT_FALSE(fs::exists(root.parent_path() / "escape"));
    EXPECT_FALSE(fs::exists(root / ".." / "x"));
    // Tag names are matched with their case: "SHOP" is a tag and "shop" gives no value.
    EXPECT_EQ(ParseMarketingTemplateTag("SHOP"), MarketingTemplateTags::SHOP);
    EXPECT_FALSE(ParseMarketingTemplateTag("shop").has_value());
    // Folders made by an older build (0755 here) are narrowed too.
    EXPECT_EQ(test_support::OpenToOthers(root.string()), std::vector<std::string>{});
}

// OnHideSweepAssets is called once for each value of the flag on the same view. With the flag at
// true the login screen stays as it is; with false the register button goes, the login button sits
// at (0, -170) and the placeholder shows only an e-mail address.
TEST_F(SignUp, TheReducedClientHidesRegistrationOnTheLoginScreen) {
    StartAtLoginCanvas();
    auto* reduced = IosHiddenSweepAssets::instace.get();
    ASSERT_NE(reduced, nullptr);
    reduced->OnHideSweepAssets();  // the full client: nothing changes
    EXPECT_TRUE(reduced->registerButton->activeSelf());
    GlobalData::isIosSeletion = false;
    reduced->OnHideSweepAssets();
    EXPECT_FALSE(reduced->registerButton->activeSelf());
    EXPECT_EQ(reduced->logInButton->rectTransform()->anchoredPosition, (engine::Vec2{0, -170}));
    EXPECT_EQ(reduced->loginPlaceHolder->text(), "player@example.com");
    // The flag is static, so it is put back for the tests that follow. The checks since it was
    // changed are EXPECTs, which do not leave the test, so this line is reached even when one of
    // them fails.
    GlobalData::isIosSeletion = true;
}

}  // namespace
