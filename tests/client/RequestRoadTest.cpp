// The road of one request against the local game server over real HTTP on loopback: headers,
// status routing, parsing, the shared refresh behind a 401, and the view pattern's retries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "client/account/FirebasePushNotificationViewControl.h"
#include "client/account/GenerateNewAccessToken.h"
#include "client/account/GetRefreshToken.h"
#include "client/account/LogoutView.h"
#include "client/core/AddressableManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/ApiView.h"
#include "client/core/CheckInternet.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ServerMaintenanceController.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::Json;

namespace {

// The reply type the tests parse into. Its defaults matter as much as its fields: empty strings
// and a 7 show afterwards which members a reply left alone.
struct Echo {
    std::string accessToken;
    std::string refreshToken;
    // Nonzero, so a reply that omits the key (7 stays) can be told from one that sends 0.
    int64_t expiredIn = 7;
};
CASINO_RECORD(Echo, accessToken, refreshToken, expiredIn)

// A small awaiting host: runs one request and keeps what the callback and the result saw.
class Caller : public engine::Behaviour {
  public:
    // Counts the callback's runs apart from `done`. A request can finish without calling back at
    // all, as a 503 does, or must call back exactly once, and the tests check both.
    int callbacks = 0;
    std::string text;
    bool success = false;
    // Three kinds of value: -1 when no callback ran or it came without an exchange, 0 when there
    // was an exchange but no HTTP answer, otherwise the HTTP status.
    int64_t status = -1;
    bool sawExchange = false;
    // Set after the await, so it means the routine has ended, whether or not the callback ran.
    // Nothing sets it back to false, which is why a test creates a new Caller for each further
    // request it waits on.
    bool done = false;
    std::optional<Echo> result;
    std::optional<std::vector<Echo>> listResult;
    bool throwInCallback = false;

    // The returned lambda holds `this`, so the component has to stay alive until its request has
    // finished. The exchange pointer is read during the call and not kept: its status is copied
    // out, and a null one is recorded as -1.
    OnWebReqMessage Callback() {
        return [this](const std::string& t, bool ok, const WebExchange* www) {
            ++callbacks;
            text = t;
            success = ok;
            sawExchange = www != nullptr;
            status = www ? www->status() : -1;
            // Thrown last, when all the fields are already recorded, so a test can still see what
            // the callback was given.
            if (throwInCallback) throw std::runtime_error("caller bug");
        };
    }
    // Takes the URL by value, as the other routines here do: a coroutine keeps its parameters in
    // its own frame, whereas a reference to the caller's temporary string would dangle after the
    // first suspension.
    engine::Routine Get(std::string url) {
        result = co_await WebRequest::Get<Echo>(url, Callback());
        done = true;
    }
    engine::Routine Post(std::string url, std::string body) {
        result = co_await WebRequest::Post<Echo>(url, body, Callback());
        done = true;
    }
    engine::Routine Put(std::string url, std::string body) {
        result = co_await WebRequest::Put<Echo>(url, body, Callback());
        done = true;
    }
    engine::Routine PostList(std::string url, std::string body) {
        listResult = co_await WebRequest::PostList<Echo>(url, body, Callback());
        done = true;
    }
    engine::Routine GetList(std::string url) {
        listResult = co_await WebRequest::GetList<Echo>(url, Callback());
        done = true;
    }
    // "PROFILE" travels as the form part named actionType, beside the file itself; the header test
    // checks both parts.
    engine::Routine Upload(std::string url, std::string path) {
        result = co_await WebRequest::PostTexture<Echo>(url, path, "PROFILE", Callback());
        done = true;
    }
};

// One client and one server per test. Requests run as engine routines, so nothing moves until a
// test advances the engine with RunUntil, RunFor or Step; the results are then read from the
// Caller, the server's request log, Prefs and the dialog.
class RequestRoad : public ::testing::Test {
  protected:
    // The server starts first because the client services are started against it. The access token
    // is a fixed text that the header tests expect back as "Bearer access-1". The refresh token is
    // left empty, so a test that has not called SignIn has nothing to refresh with after a 401.
    void SetUp() override {
        devserver::ServerOptions options;
        options.control = true;
        options.seed = 7;
        server.Start(options);
        test_support::ResetClientState();
        test_support::StartClientServices(server);
        engine::Prefs::SetString("LOBBY_CODE", "VS");
        WebRequest::accessToken = "access-1";
        WebRequest::refreshToken.clear();
        // Borrowed pointers to the running services, taken after StartClientServices. The fixture
        // does not own them.
        probe = CheckInternet::instance.get();
        refresher = GenerateNewAccessToken::instance.get();
        caller = engine::GameObject::Create("Caller")->AddComponent<Caller>();
    }
    // The engine goes first (members end in reverse), closing its keep-alive connections
    // before the server stops.
    void TearDown() override { engine::Prefs::Close(); }

    // False means the limit ran out first, so tests assert the result before reading the caller's
    // fields. The limit is in seconds of the engine's clock.
    bool RunUntilDone(Caller* c, double limit = 30) {
        return engine.RunUntil([c] { return c->done; }, limit);
    }
    // The base URL ends in a slash, so paths are written without a leading one.
    std::string Url(const std::string& path) { return server.BaseUrl() + path; }
    std::vector<devserver::LoggedRequest> RequestsTo(const std::string& path) {
        return test_support::RequestsTo(server, path);
    }
    // Signs the demo player in with a raw request and stores the pair as sign-in would.
    void SignIn() {
        auto* c = engine::GameObject::Create("Login")->AddComponent<Caller>();
        std::optional<Json> reply;
        // Caller parses into Echo, but the login reply nests its tokens under authorization, so
        // this host takes the whole reply as Json. It passes an empty callback and uses the
        // awaited result alone.
        struct Host : engine::Behaviour {
            std::optional<Json>* out = nullptr;
            bool done = false;
            engine::Routine Run(std::string url) {
                *out = co_await WebRequest::Post<Json>(
                    url, R"({"email":"demo@example.com","password":"Demo#1234"})", {});
                done = true;
            }
        };
        auto* h = c->gameObject()->AddComponent<Host>();
        // Set before the routine starts, since Run writes the reply through this pointer.
        h->out = &reply;
        h->StartRoutine(h->Run(WebApiUrls::LoginResponseURL));
        ASSERT_TRUE(engine.RunUntil([h] { return h->done; }, 30));
        ASSERT_TRUE(reply.has_value());
        // Goes through the same store step as a sign-in, so memory and Prefs hold the same refresh
        // token afterwards. Later tests compare the two.
        StoreTokenPair((*reply)["authorization"]["accessToken"]["token"].get<std::string>(),
                       (*reply)["authorization"]["refreshToken"]["token"].get<std::string>());
    }

    devserver::Server server;
    devserver::Server elsewhere;  // another origin, started by the tests that need one
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    CheckInternet* probe = nullptr;
    GenerateNewAccessToken* refresher = nullptr;
    Caller* caller = nullptr;
};

// One row of the header table: an operation, the path it is sent to, and which of the three
// headers the server must see.
struct HeaderCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    const char* operation;
    const char* path;
    bool authorization;
    bool deviceAction;
    bool jsonContentType;
};

// Joins the fixture with gtest's parameter interface. Each row gets a fresh server and client, so
// the log starts empty for it.
class RequestHeaders : public RequestRoad, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(RequestHeaders, FollowTheUrlAndMethodRules) {
    const HeaderCase& c = GetParam();
    // PostList fills a vector and so needs a JSON array; the other operations parse a single
    // object.
    server.Script(c.path, {200, std::string(c.operation) == "PostList" ? R"([{"accessToken":"a"}])"
                                                                       : R"({"accessToken":"a"})"});
    // One folder per process: test cases run in parallel processes.
    std::string dir = ::testing::TempDir() + "/upload-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    std::string file = dir + "/avatar.png";
    std::ofstream(file, std::ios::binary) << "PNGDATA";
    std::string op = c.operation;
    // The row's text picks the call. A misspelt operation would match none of these lines and
    // start nothing, and the case would then fail at the wait below instead of passing without a
    // request.
    if (op == "Get") caller->StartRoutine(caller->Get(Url(c.path)));
    if (op == "Post") caller->StartRoutine(caller->Post(Url(c.path), "{}"));
    if (op == "Put") caller->StartRoutine(caller->Put(Url(c.path), "{}"));
    if (op == "PostList") caller->StartRoutine(caller->PostList(Url(c.path), "{}"));
    if (op == "PostTexture") caller->StartRoutine(caller->Upload(Url(c.path), file));
    ASSERT_TRUE(RunUntilDone(caller));
    EXPECT_TRUE(caller->success) << caller->text;
    auto logged = RequestsTo(c.path);
    // Exactly one entry: a resend would make the header checks below ambiguous.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].HasHeader("Authorization"), c.authorization);
    if (c.authorization) EXPECT_EQ(logged[0].Header("Authorization"), "Bearer access-1");
    EXPECT_EQ(logged[0].HasHeader("Device-Action"), c.deviceAction);
    if (c.deviceAction) EXPECT_EQ(logged[0].Header("Device-Action"), "VS_ANDROID");
    // Compares the whole header value, then compares that answer with the row's flag. An upload is
    // multipart, so its rows expect false.
    EXPECT_EQ(logged[0].Header("Content-Type") == "application/json", c.jsonContentType);
    if (op == "PostTexture") {
        ASSERT_EQ(logged[0].parts.size(), 2u);
        // Parts are told apart by name, so their order in the body does not matter.
        for (auto& part : logged[0].parts) {
            if (part.name == "file") {
                EXPECT_EQ(part.fileName, "avatar.png");
                EXPECT_EQ(part.content, "PNGDATA");
            } else {
                EXPECT_EQ(part.name, "actionType");
                EXPECT_EQ(part.content, "PROFILE");
            }
        }
    }
}

// The two rules differ. Authorization is left out for Post to a login or registration URL, while
// Get, Put, PostList and uploads on such URLs still carry it. Device-Action is left out on those
// URLs whatever the method. So GetOnLogin expects a token but no Device-Action, and OrdinaryPost
// expects both. The "x/" rows show that the rule does not depend on the player/v1 prefix.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestHeaders,
    ::testing::Values(
        HeaderCase{"PostToLogin", "Post", "player/v1/login", false, false, true},
        HeaderCase{"PostToRegistration", "Post", "player/v1/registration", false, false, true},
        HeaderCase{"GetOnLogin", "Get", "player/v1/login", true, false, true},
        HeaderCase{"PutOnLogin", "Put", "player/v1/login", true, false, true},
        HeaderCase{"PostListOnLogin", "PostList", "x/login", true, false, true},
        HeaderCase{"UploadOnRegistration", "PostTexture", "x/registration", true, false, false},
        HeaderCase{"OrdinaryGet", "Get", "player/v1/player/thing", true, true, true},
        HeaderCase{"OrdinaryPost", "Post", "engine/v1/spin", true, true, true},
        HeaderCase{"OrdinaryUpload", "PostTexture", "auth/v1/file/upload", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestRoad, NullsAndUnknownKeysKeepDefaultsAndAListParses) {
    server.Script("some/one",
                  {200, R"({"accessToken":null,"refreshToken":"r","unknown":{"x":1}})"});
    caller->StartRoutine(caller->Get(Url("some/one")));
    ASSERT_TRUE(RunUntilDone(caller));
    ASSERT_TRUE(caller->result.has_value());
    // A null is treated like a missing key: the member keeps its default and the parse does not
    // fail.
    EXPECT_EQ(caller->result->accessToken, "");
    EXPECT_EQ(caller->result->refreshToken, "r");
    // The key was absent, so the 7 from Echo is still there.
    EXPECT_EQ(caller->result->expiredIn, 7);

    auto* lister = engine::GameObject::Create("L")->AddComponent<Caller>();
    server.Script("some/list", {200, R"([{"expiredIn":1},{"expiredIn":2,"x":null}])"});
    lister->StartRoutine(lister->GetList(Url("some/list")));
    ASSERT_TRUE(RunUntilDone(lister));
    ASSERT_TRUE(lister->listResult.has_value());
    ASSERT_EQ(lister->listResult->size(), 2u);
    EXPECT_EQ((*lister->listResult)[1].expiredIn, 2);
}

TEST_F(RequestRoad, AnUnparseableSuccessIsAFailureWithoutExchangeAfterThreeSeconds) {
    // The status is 200, but a text cannot fill the integer member, so the parse fails although
    // the transfer worked.
    server.Script("some/one", {200, R"({"expiredIn":"soon"})"});
    caller->StartRoutine(caller->Get(Url("some/one")));
    ASSERT_TRUE(engine.RunUntil([&] { return !RequestsTo("some/one").empty(); }, 5));
    // Timed from the moment the server has logged the request, so the three seconds measured are
    // the wait between the answer and the callback, not the sending.
    double sent = engine::Clock::Seconds();
    ASSERT_TRUE(RunUntilDone(caller));
    EXPECT_GE(engine::Clock::Seconds() - sent, 3.0);
    EXPECT_EQ(caller->callbacks, 1);
    EXPECT_FALSE(caller->success);
    // No exchange tells a caller that the failure arose inside the client and there is no status
    // to read. ProbeView below turns this case into code 1.
    EXPECT_FALSE(caller->sawExchange);
    // The text names the member that failed to parse, which is what makes such a failure
    // traceable.
    EXPECT_NE(caller->text.find("expiredIn"), std::string::npos);
    EXPECT_FALSE(caller->result.has_value());
}

TEST_F(RequestRoad, AnExceptionInTheCallersCallbackIsNotReportedAsAFailure) {
    server.Script("some/one", {200, R"({"refreshToken":"r"})"});
    caller->throwInCallback = true;
    caller->StartRoutine(caller->Get(Url("some/one")));
    ASSERT_TRUE(RunUntilDone(caller));
    // One run and not two: if the exception were taken for a request failure, the callback would
    // run again with success false. The parsed result also has to survive the throw.
    EXPECT_EQ(caller->callbacks, 1);
    EXPECT_TRUE(caller->success);
    ASSERT_TRUE(caller->result.has_value());
    EXPECT_EQ(caller->result->refreshToken, "r");
}

TEST_F(RequestRoad, A503OpensTheMaintenanceScreenWithTheBodyAndNothingReachesTheCaller) {
    // Capturing starts before the request, so the line written when the screen opens is included.
    engine::TranscriptCapture transcript;
    server.Script("some/one", {503, "Back at <b>noon</b>"});
    caller->StartRoutine(caller->Get(Url("some/one")));
    ASSERT_TRUE(RunUntilDone(caller));
    // The routine still ends, which is why RunUntilDone succeeded, but the callback is skipped:
    // code that cleans up in its callback gets no chance to do so after a 503.
    EXPECT_EQ(caller->callbacks, 0);
    EXPECT_TRUE(ServerMaintenanceController::IsShown());
    // A second 503 changes nothing; the client falls silent.
    auto* again = engine::GameObject::Create("Again")->AddComponent<Caller>();
    // The empty body makes a reopened screen visible: its line would raise the count to two and
    // would lack the first answer's text.
    server.Script("some/one", {503, ""});
    again->StartRoutine(again->Get(Url("some/one")));
    ASSERT_TRUE(RunUntilDone(again));
    engine.Step(0.016);
    int screens = 0;
    for (auto& line : engine::Transcript::TakeCaptured())
        if (line.find("screen maintenance") != std::string::npos) {
            ++screens;
            // Markup in the server's text is shown, not obeyed.
            EXPECT_NE(line.find("Back at &lt;b>noon&lt;/b>"), std::string::npos) << line;
        }
    EXPECT_EQ(screens, 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
}

// Takes one status at a time through a new Caller, because the same code is routed by URL: a 403
// is handed back on the refresh URL but blocks the player anywhere else.
TEST_F(RequestRoad, StatusRoutingDecidesWhatReachesTheCaller) {
    // 401 on the login URL reaches the caller.
    auto* login = engine::GameObject::Create("A")->AddComponent<Caller>();
    server.Script("player/v1/login", {401, R"({"message":"nope"})"});
    login->StartRoutine(login->Post(WebApiUrls::LoginResponseURL, "{}"));
    ASSERT_TRUE(RunUntilDone(login));
    EXPECT_EQ(login->callbacks, 1);
    EXPECT_EQ(login->status, 401);

    // 403 on the refresh URL reaches the caller; no blocking dialog.
    auto* refresh = engine::GameObject::Create("B")->AddComponent<Caller>();
    server.Script("player/v1/refreshToken", {403, R"({"message":"expired"})"});
    refresh->StartRoutine(refresh->Post(WebApiUrls::GetAccessTokenResponseURL, "{}"));
    ASSERT_TRUE(RunUntilDone(refresh));
    EXPECT_EQ(refresh->status, 403);
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());

    // 500 reaches the caller with its body.
    auto* plain = engine::GameObject::Create("C")->AddComponent<Caller>();
    server.Script("some/two", {500, "boom"});
    plain->StartRoutine(plain->Get(Url("some/two")));
    ASSERT_TRUE(RunUntilDone(plain));
    EXPECT_EQ(plain->status, 500);
    EXPECT_EQ(plain->text, "boom");

    // 403 elsewhere blocks: no callback, the dialog's button wipes the store.
    engine::Prefs::SetString("REFRESH_TOKEN", "keep-me-not");
    // Shown beforehand, so the check below proves that the blocking path hides the loader. With no
    // callback, the caller could not hide it itself.
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    auto* blocked = engine::GameObject::Create("D")->AddComponent<Caller>();
    server.Script("some/three", {403, "{}"});
    blocked->StartRoutine(blocked->Get(Url("some/three")));
    ASSERT_TRUE(RunUntilDone(blocked));
    EXPECT_EQ(blocked->callbacks, 0);
    EXPECT_FALSE(ApiLoader::IsShown());
    ASSERT_TRUE(CommonUIDialogBox::Current().has_value());
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "ALERT!!");
    EXPECT_EQ(CommonUIDialogBox::Current()->message,
              "Your IP address is prohibited due to geolocation or authentication failure.");
    // The wipe hangs on the button, not on the 403. It clears the stored refresh token and also
    // the access token in memory that SetUp had set.
    CommonUIDialogBox::PressButton();
    EXPECT_FALSE(engine::Prefs::HasKey("REFRESH_TOKEN"));
    EXPECT_TRUE(WebRequest::accessToken.empty());
}

TEST_F(RequestRoad, ANoAnswerFailureWaitsForTheProbeThenReachesTheCallerWithStatusZero) {
    server.Script("some/one", devserver::ScriptedAnswer::Dropped());
    // The first probe attempts fail too: the no-internet overlay shows until one succeeds,
    // and the probe asks again after 0.5 s, then 1 s, then 2 s.
    for (int i = 0; i < 3; ++i) server.Script("common/v1/app-version/public", {500, "down"});
    engine::TranscriptCapture transcript;
    const double start = engine::Clock::Seconds();
    caller->StartRoutine(caller->Get(Url("some/one")));
    ASSERT_TRUE(RunUntilDone(caller));
    // Three failed probes cost 0.5 + 1 + 2 = 3.5 s before the fourth succeeds. The upper bound of
    // 3.6 s shows that the caller hears right after that and no further wait is added.
    EXPECT_GE(engine::Clock::Seconds() - start, 3.5);
    EXPECT_LT(engine::Clock::Seconds() - start, 3.6);
    // Zero and not -1: the callback does get an exchange, one without an HTTP status. That sets a
    // lost connection apart from a parse failure.
    EXPECT_EQ(caller->status, 0);
    EXPECT_FALSE(caller->success);
    auto lines = engine::Transcript::TakeCaptured();
    auto has = [&](const std::string& s) {
        for (auto& l : lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("screen no-internet on"));
    EXPECT_TRUE(has("screen no-internet off"));
    // Three scripted failures and a fourth request that the server answers by itself.
    EXPECT_EQ(RequestsTo("common/v1/app-version/public").size(), 4u);
}

TEST_F(RequestRoad, A401RefreshesOnceAndResendsWithTheNewToken) {
    SignIn();
    // Kept to prove rotation: a refresh replaces the refresh token as well as the access token.
    const std::string oldRefresh = WebRequest::refreshToken;
    // Only the server's view changes. The client still holds its old access token and learns of
    // the expiry through the 401.
    server.ExpireAccessTokens();
    auto* second = engine::GameObject::Create("S")->AddComponent<Caller>();
    caller->StartRoutine(caller->Get(WebApiUrls::PlayerProfileResponseURL));
    second->StartRoutine(second->Get(WebApiUrls::PlayerProfileResponseURL));
    ASSERT_TRUE(RunUntilDone(caller));
    ASSERT_TRUE(RunUntilDone(second));
    // Both concurrent 401s shared one refresh, and both were sent again and answered.
    EXPECT_EQ(RequestsTo("player/v1/refreshToken").size(), 1u);
    // Two callers, each with a refused send and a resend: 2 x 2 = 4.
    EXPECT_EQ(RequestsTo("player/v1/player/profile").size(), 4u);
    EXPECT_TRUE(caller->success);
    EXPECT_TRUE(second->success);
    EXPECT_NE(WebRequest::refreshToken, oldRefresh);
    // The refresh token is kept in three places, namely memory, Prefs and the Classes record. A
    // refresh has to update all of them, or a later reader would use a token that has been
    // replaced.
    EXPECT_EQ(engine::Prefs::GetString("REFRESH_TOKEN"), WebRequest::refreshToken);
    EXPECT_EQ(Classes::instance->getAccessTokenRes.refreshToken, WebRequest::refreshToken);
    auto resent = RequestsTo("player/v1/player/profile").back();
    EXPECT_EQ(resent.Header("Authorization"), "Bearer " + WebRequest::accessToken);
}

TEST_F(RequestRoad, A401AfterTheResendOrAFailedRefreshReachesTheCaller) {
    // No refresh token at all: the refresh gives up at once and the 401 reaches the caller.
    server.Script("some/one", {401, "{}"});
    caller->StartRoutine(caller->Get(Url("some/one")));
    ASSERT_TRUE(RunUntilDone(caller));
    EXPECT_EQ(caller->status, 401);
    EXPECT_TRUE(RequestsTo("player/v1/refreshToken").empty());

    // A refresh that works but a resend that is refused again: one resend, then the caller.
    SignIn();
    auto* again = engine::GameObject::Create("S")->AddComponent<Caller>();
    // Each scripted answer serves one request, in order, so two are needed: one for the first send
    // and one for the resend. Without the second, the resend would get the server's own answer.
    server.Script("some/two", {401, "{}"});
    server.Script("some/two", {401, "{}"});
    again->StartRoutine(again->Get(Url("some/two")));
    ASSERT_TRUE(RunUntilDone(again));
    EXPECT_EQ(again->status, 401);
    EXPECT_EQ(RequestsTo("some/two").size(), 2u);
    // The second 401 does not start another refresh. This limit keeps a URL that is always refused
    // from looping between refresh and resend.
    EXPECT_EQ(RequestsTo("player/v1/refreshToken").size(), 1u);
}

TEST_F(RequestRoad, ARotatedRefreshTokenIsOnDiskAfterARefresh) {
    std::string dir = ::testing::TempDir() + "/prefs-" + std::to_string(::getpid());
    // Clears what an earlier process with the same id may have left, so the store starts empty.
    std::filesystem::remove_all(dir);
    // Opened before SignIn, so that the first token pair and the rotated one both go to this file.
    ASSERT_TRUE(engine::Prefs::Open(dir + "/prefs.db"));
    SignIn();
    refresher->RegenerateAccessTokenWhenUserUnathorized();
    ASSERT_TRUE(engine.RunUntil([&] { return !refresher->RefreshInFlight(); }, 30));
    const std::string rotated = WebRequest::refreshToken;
    // Closing and opening again makes the check read the value from the file and not from memory.
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(dir + "/prefs.db"));
    EXPECT_EQ(engine::Prefs::GetString("REFRESH_TOKEN"), rotated);
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(RequestRoad, OneRefreshTimerPerSessionEvery240Seconds) {
    SignIn();
    refresher->GenerateAccessToken();
    refresher->GenerateAccessToken();  // signing in again restarts, never doubles
    // Stops one second short of the interval. The two seconds after it cross 240, and the next 240
    // bring the clock to 481, just past the second tick at 480.
    engine.RunFor(239);
    EXPECT_TRUE(RequestsTo("player/v1/refreshToken").empty());
    engine.RunFor(2);
    // A tick only starts the refresh, so its end is awaited before the requests are counted.
    engine.RunUntil([&] { return !refresher->RefreshInFlight(); }, 10);
    EXPECT_EQ(RequestsTo("player/v1/refreshToken").size(), 1u);
    engine.RunFor(240);
    engine.RunUntil([&] { return !refresher->RefreshInFlight(); }, 10);
    EXPECT_EQ(RequestsTo("player/v1/refreshToken").size(), 2u);
    // Wiping the store ends the session's timer.
    WebRequest::ClearStoredSession();
    EXPECT_FALSE(refresher->TimerRunning());
    // Longer than two intervals, so a timer that survived the wipe would have raised the count.
    engine.RunFor(500);
    EXPECT_EQ(RequestsTo("player/v1/refreshToken").size(), 2u);
}

TEST_F(RequestRoad, SigningOutDuringARefreshKeepsItsTokensOffTheStore) {
    SignIn();
    // The delay holds the refresh open long enough for the sign-out to fall between its request
    // and its answer.
    server.Script("player/v1/refreshToken", devserver::ScriptedAnswer::Delayed(100));
    refresher->RegenerateAccessTokenWhenUserUnathorized();
    // Waits until the server has the request, so the sign-out meets a refresh that is really under
    // way and not one still to be sent.
    ASSERT_TRUE(engine.RunUntil([&] { return !RequestsTo("player/v1/refreshToken").empty(); }, 10));
    WebRequest::ClearStoredSession();
    EXPECT_FALSE(refresher->RefreshInFlight());
    // Gives the late answer time to arrive. If it were still accepted, it would write a token pair
    // back and undo the sign-out.
    engine.RunFor(1.0);
    EXPECT_FALSE(engine::Prefs::HasKey("REFRESH_TOKEN"));
    EXPECT_TRUE(WebRequest::refreshToken.empty());
}

TEST_F(RequestRoad, ARefreshAnswered403EndsTheSessionThroughItsDialog) {
    SignIn();
    server.RevokeRefreshTokens();
    refresher->RegenerateAccessTokenWhenUserUnathorized();
    ASSERT_TRUE(engine.RunUntil([&] { return CommonUIDialogBox::Current().has_value(); }, 30));
    EXPECT_EQ(CommonUIDialogBox::Current()->message,
              "Your last session is expired!<br>Contact Support for help.");
    CommonUIDialogBox::PressButton();
    EXPECT_FALSE(engine::Prefs::HasKey("REFRESH_TOKEN"));
    EXPECT_FALSE(refresher->TimerRunning());
}

// A refusal of the refresh itself, 401 as much as 403, ends the session at once: one dialog,
// no further refresh or token-bearing request until the next sign-in.
TEST_F(RequestRoad, ARefreshRefusedWith401EndsTheSessionAndNothingNeedingItGoesOut) {
    SignIn();
    server.Script("player/v1/refreshToken", {401, R"({"message":"Unauthorized"})"});
    // Makes the profile request fail with 401, which leads to the refresh that the line above has
    // scripted to be refused.
    server.ExpireAccessTokens();
    caller->StartRoutine(caller->Get(WebApiUrls::PlayerProfileResponseURL));
    ASSERT_TRUE(RunUntilDone(caller));
    // The session's dialog answers for the request: its callback does not run.
    EXPECT_EQ(caller->callbacks, 0);
    EXPECT_EQ(CommonUIDialogBox::Current()->message,
              "Your last session is expired!<br>Contact Support for help.");
    EXPECT_TRUE(GenerateNewAccessToken::SessionEnded());
    EXPECT_TRUE(WebRequest::accessToken.empty());
    EXPECT_FALSE(refresher->TimerRunning());

    // Empties the log, so the check below covers everything sent after the session ended, whatever
    // its path.
    server.ClearRequests();
    auto* later = engine::GameObject::Create("Later")->AddComponent<Caller>();
    later->StartRoutine(later->Get(WebApiUrls::PlayerProfileResponseURL));
    // The request still ends, so nothing waiting on it hangs, although nothing is sent and no
    // callback runs.
    ASSERT_TRUE(RunUntilDone(later));
    refresher->RegenerateAccessTokenWhenUserUnathorized();
    engine.RunFor(300);  // a timer tick too
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(later->callbacks, 0);
    // The public pages still answer, and the next sign-in starts a session again.
    auto* version = engine::GameObject::Create("Version")->AddComponent<Caller>();
    version->StartRoutine(version->Get(WebApiUrls::BaseURL + "common/v1/app-version/public"));
    ASSERT_TRUE(RunUntilDone(version));
    EXPECT_EQ(RequestsTo("common/v1/app-version/public").size(), 1u);
    SignIn();
    // Storing a new pair lifts the ended state. Until then token-bearing calls stay blocked.
    EXPECT_FALSE(GenerateNewAccessToken::SessionEnded());
}

TEST_F(RequestRoad, ARefreshAnsweredWithoutBothTokensKeepsTheOldPair) {
    SignIn();
    const std::string access = WebRequest::accessToken, refresh = WebRequest::refreshToken;
    refresher->GenerateAccessToken();
    // Both tokens empty, one missing, and an access token with a space in it. Each comes with
    // status 200, so the status alone cannot decide whether the pair is usable.
    const struct {
        const char* body;
    } cases[] = {{R"({"accessToken":"","refreshToken":""})"},
                 {R"({"accessToken":"new-access"})"},
                 {R"({"accessToken":"bad token","refreshToken":"r"})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.Script("player/v1/refreshToken", {200, c.body});
        refresher->RegenerateAccessTokenWhenUserUnathorized();
        ASSERT_TRUE(engine.RunUntil([&] { return !refresher->RefreshInFlight(); }, 30));
        // The pair changes as a whole or not at all. In the second case the new access token is
        // not adopted by itself, since it would then stand beside a refresh token from another
        // answer.
        EXPECT_EQ(WebRequest::accessToken, access);
        EXPECT_EQ(WebRequest::refreshToken, refresh);
        EXPECT_EQ(engine::Prefs::GetString("REFRESH_TOKEN"), refresh);
        // Unlike a refusal, an unusable answer leaves the session and its timer running, so a
        // later tick can try again.
        EXPECT_TRUE(refresher->TimerRunning());
        EXPECT_FALSE(GenerateNewAccessToken::SessionEnded());
        // Removes a dialog this round may have opened, so that it does not carry over into the
        // next case.
        CommonUIDialogBox::Close();
        engine.RunFor(0.5);
    }
}

TEST_F(RequestRoad, TheButtonRefreshJoinsTheSharedRefresh) {
    SignIn();
    // Keeps the first refresh in flight while the button is pressed. Without the delay it might be
    // over by then, and the button would rightly start a second one.
    server.Script("player/v1/refreshToken", devserver::ScriptedAnswer::Delayed(100));
    auto* button = engine::GameObject::Create("Button")->AddComponent<GetRefreshToken>();
    refresher->RegenerateAccessTokenWhenUserUnathorized();
    button->Btn_RefreshToken();
    ASSERT_TRUE(engine.RunUntil([&] { return !refresher->RefreshInFlight(); }, 30));
    // Time for a separate refresh from the button to show up in the log, if there were one.
    engine.RunFor(1.0);
    EXPECT_EQ(RequestsTo("player/v1/refreshToken").size(), 1u);
    EXPECT_EQ(engine::Prefs::GetString("REFRESH_TOKEN"), WebRequest::refreshToken);
}

// Must-answer dialogs wait in turn; an equal one is never queued twice, so its action runs once.
TEST_F(RequestRoad, EqualMustAnswerDialogsWaitOnce) {
    int ran = 0;
    auto show = [&](const std::string& message) {
        CommonUIDialogBox::OnDialogBoxGenerated(
            "ALERT!!", message, [&] { ++ran; }, false, "OK", true);
    };
    // The calls are first, first, second, second, first. The second call equals the dialog on
    // screen, the fourth equals the one waiting, and the last equals the one still on screen, so
    // two dialogs remain and the action runs twice.
    show("first");
    show("first");
    show("second");
    show("second");
    show("first");
    std::vector<std::string> seen;
    // Five is the number of calls to show, so even if no dialogs were merged the loop would end
    // and the comparison would report what it saw.
    for (int i = 0; i < 5 && CommonUIDialogBox::Current(); ++i) {
        seen.push_back(CommonUIDialogBox::Current()->message);
        CommonUIDialogBox::PressButton();
        // Lets the next waiting dialog come up before the loop looks for it.
        engine.RunFor(1.0);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(ran, 2);
}

// A view of the common pattern, against one scripted path.
class ProbeView : public ApiView {
  public:
    std::string url;
    Echo stored;
    int successes = 0;
    void Send() { StartRoutine(TryToGetResponse()); }
    void RecallAPI() { Send(); }
    std::string lastErrorMessage;
    // Makes the base class's pending state readable from a test, which uses it to tell when a
    // repeat has been scheduled.
    bool Pending() const { return RecallPending(); }

  protected:
    void Awake() override {
        // The name must equal the text put in recallMethodName below, because the repeat is found
        // by that text and the compiler cannot check the match.
        RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    }

  private:
    engine::Routine TryToGetResponse() {
        // Set before the request goes out, so the name is in place when a failure is handled
        // inside the callback.
        recallMethodName = "RecallAPI";
        auto res = co_await WebRequest::Get<Echo>(url, [this](const std::string& msg, bool value,
                                                              const WebExchange* www) {
            isResponseSuccess = value;
            // There is no status to pass on, so code 1 stands for a failure inside the client. The
            // return also keeps the lines below from using a null exchange.
            if (!www) return BaselineErrorHandling(1, "");
            if (!value) {
                auto error = engine::ReadJson<Json>(msg);
                // An error body may be plain text, an array or lack the key. Each of these gives
                // an empty message.
                lastErrorMessage = error && error->is_object() ? error->value("message", "") : "";
                BaselineErrorHandling(www->status(), lastErrorMessage);
            }
        });
        // The callback has run by the time the await returns, so the flag belongs to this request.
        // It is lowered again before the result is used, so that a later request whose callback
        // never runs cannot pass on an old success.
        if (isResponseSuccess && res) {
            isResponseSuccess = false;
            stored = *res;
            ++successes;
        }
    }
};

// Adds a view aimed at one path, so the number of requests to that path equals the sends plus the
// repeats.
class ViewPattern : public RequestRoad {
  protected:
    ProbeView* view = nullptr;
    void SetUp() override {
        // The base SetUp comes first: the URL needs a started server and the view needs the
        // running client services.
        RequestRoad::SetUp();
        view = engine::GameObject::Create("View")->AddComponent<ProbeView>();
        view->url = Url("view/path");
    }
};

TEST_F(ViewPattern, A400ShowsTheServersMessageAtOnceWithoutARepeat) {
    server.Script("view/path", {400, R"({"message":"Bet too high","code":400})"});
    view->Send();
    ASSERT_TRUE(engine.RunUntil([] { return CommonUIDialogBox::Current().has_value(); }, 30));
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "ALERT!!");
    EXPECT_EQ(CommonUIDialogBox::Current()->message, "Bet too high");
    // Five seconds would fit several repeats at one-second spacing, so a single logged request
    // shows that none was scheduled.
    engine.RunFor(5);
    EXPECT_EQ(RequestsTo("view/path").size(), 1u);
    EXPECT_EQ(view->count, 0);
}

TEST_F(ViewPattern, A500IsRepeatedThreeTimesASecondApartThenTheDialogResetsTheCount) {
    for (int i = 0; i < 4; ++i) server.Script("view/path", {500, "{}"});
    view->Send();
    ASSERT_TRUE(engine.RunUntil([] { return CommonUIDialogBox::Current().has_value(); }, 60));
    // The first send and three repeats. The fourth failure opens the dialog instead of scheduling
    // another.
    EXPECT_EQ(RequestsTo("view/path").size(), 4u);
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "OOPS!!");
    EXPECT_EQ(CommonUIDialogBox::Current()->message,
              "We have encountered a server error.Please try again later.");
    EXPECT_EQ(view->count, 0);
    // A later failure starts repeating again.
    CommonUIDialogBox::Close();
    server.Script("view/path", {500, "{}"});
    server.Script("view/path", {200, R"({"refreshToken":"ok"})"});
    view->Send();
    ASSERT_TRUE(engine.RunUntil([&] { return view->successes == 1; }, 60));
    // The one repeat stays counted after it succeeds. What brings the count back to zero here is
    // the dialog at the end of a failed series, as the check further up shows.
    EXPECT_EQ(view->count, 1);  // a success does not reset it
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
}

TEST_F(ViewPattern, RepeatsWaitTheRecallIntervalOnTheVirtualClock) {
    server.Script("view/path", {500, "{}"});
    server.Script("view/path", {200, "{}"});
    view->Send();
    ASSERT_TRUE(engine.RunUntil([&] { return RequestsTo("view/path").size() == 1; }, 10));
    // Timing starts once the failure has been handled and the repeat is scheduled, so the time the
    // request itself took is not counted in the interval.
    engine.RunUntil([&] { return view->Pending(); }, 10);
    double failedAt = engine::Clock::Seconds();
    ASSERT_TRUE(engine.RunUntil([&] { return view->successes == 1; }, 10));
    EXPECT_GE(engine::Clock::Seconds() - failedAt, 1.0);
    EXPECT_LT(engine::Clock::Seconds() - failedAt, 1.2);
}

TEST_F(ViewPattern, AnExceptionInTheLayerComesAsCodeOneAndIsRepeatedLikeAnUnknownCode) {
    for (int i = 0; i < 4; ++i) server.Script("view/path", {200, "not json"});
    view->Send();
    // The limit is higher because each unparseable answer is held back for three seconds: four of
    // them and three one-second intervals make about 15 s.
    ASSERT_TRUE(engine.RunUntil([] { return CommonUIDialogBox::Current().has_value(); }, 120));
    EXPECT_EQ(RequestsTo("view/path").size(), 4u);
    EXPECT_EQ(CommonUIDialogBox::Current()->message,
              "Something went wrong. Please try again later.");
}

// Each failed request keeps its own repeat, also when a second one fails within the interval.
TEST_F(ViewPattern, TwoFailuresWithinTheIntervalEachGetTheirRepeat) {
    server.Script("view/path", {500, "{}"});
    server.Script("view/path", {500, "{}"});
    server.Script("view/path", {200, "{}"});
    server.Script("view/path", {200, "{}"});
    view->Send();
    ASSERT_TRUE(engine.RunUntil([&] { return RequestsTo("view/path").size() == 1; }, 10));
    // The second send falls inside the first one's one-second wait. Both scripted failures are
    // therefore used up before a repeat goes out, and the two successes are left for the repeats.
    engine.RunFor(0.3);
    view->Send();
    ASSERT_TRUE(engine.RunUntil([&] { return view->successes == 2; }, 10));
    // Two sends and two repeats. If the later failure replaced the pending repeat of the earlier
    // one, there would be three requests and one success.
    EXPECT_EQ(RequestsTo("view/path").size(), 4u);
}

// Holds the downloaded picture. As with Caller, `done` marks the end of the routine, so a failed
// download shows as a finished host without a picture.
class PictureHost : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Texture2D> picture;
    bool done = false;
    engine::Routine Fetch(std::string url) {
        picture = co_await WebRequest::GetRemoteTexture(url);
        done = true;
    }
};

TEST_F(RequestRoad, PictureDownloadsCarryCredentialsOnlyToTheApiItself) {
    engine::Texture2D dot;
    // One opaque red pixel. PNG is lossless, so the downloaded picture can be compared with it
    // byte for byte.
    dot.width = dot.height = 1;
    dot.rgba = {255, 0, 0, 255};
    auto png = dot.EncodeToPNG();
    const std::string bytes(png.begin(), png.end());
    // A second server on loopback stands for a foreign picture host. It has a log of its own, so
    // the headers it received can be read directly.
    elsewhere.Start();
    server.Script("auth/v1/file/download/7", {200, bytes});
    elsewhere.Script("cdn/7.png", {200, bytes});

    auto* own = engine::GameObject::Create("Own")->AddComponent<PictureHost>();
    auto* other = engine::GameObject::Create("Other")->AddComponent<PictureHost>();
    own->StartRoutine(own->Fetch(WebApiUrls::DownloadImageResponseURL + "7"));
    other->StartRoutine(other->Fetch(elsewhere.BaseUrl() + "cdn/7.png"));
    ASSERT_TRUE(engine.RunUntil([&] { return own->done && other->done; }, 30));
    ASSERT_TRUE(own->picture && other->picture);
    EXPECT_EQ(own->picture->rgba, dot.rgba);

    auto ownLog = RequestsTo("auth/v1/file/download/7");
    ASSERT_EQ(ownLog.size(), 1u);
    EXPECT_EQ(ownLog[0].Header("Authorization"), "Bearer access-1");
    EXPECT_EQ(ownLog[0].Header("Device-Action"), "VS_ANDROID");
    auto otherLog = elsewhere.Requests();
    ASSERT_EQ(otherLog.size(), 1u);
    // The access token speaks for the player, so it must not go along with a picture URL that
    // points to another host.
    EXPECT_FALSE(otherLog[0].HasHeader("Authorization"));
    EXPECT_FALSE(otherLog[0].HasHeader("Device-Action"));
}

TEST_F(RequestRoad, TheProfilePhotoIsABuiltInAvatarOrTheUploadedPicture) {
    auto* holder = engine::GameObject::Create("Content");
    auto* content = holder->AddComponent<AddressableManager>();
    auto* image = engine::GameObject::CreateUI("Photo")->AddComponent<engine::Image>();
    const auto& avatars = CommonScreenControl::instance->profilePicList;

    // The text "null" counts as no choice and gives the avatar at index 2.
    content->GetImage(image, "null");
    EXPECT_EQ(content->currentSelectedPlayerPhoto, 2);
    EXPECT_EQ(image->sprite, avatars[2]);
    content->GetImage(image, "1");  // a photo is cached: nothing changes
    EXPECT_EQ(content->currentSelectedPlayerPhoto, 2);

    engine::Texture2D dot;
    dot.width = dot.height = 1;
    dot.rgba = {1, 2, 3, 255};
    auto png = dot.EncodeToPNG();
    const std::string beyond = std::to_string(avatars.size());  // one past the last avatar
    server.Script("auth/v1/file/upload/" + beyond + "/profile.jpg",
                  {200, std::string(png.begin(), png.end())});
    // Needed because GetImage leaves a cached photo alone, as the call with "1" has just shown.
    // Without it the next call would change nothing.
    content->ForgetPlayerPhoto();
    content->GetImage(image, beyond);
    ASSERT_TRUE(engine.RunUntil([&] { return content->PlayerPhoto != nullptr; }, 10));
    // -1 marks that no built-in avatar is selected and the photo is an uploaded one.
    EXPECT_EQ(content->currentSelectedPlayerPhoto, -1);
    ASSERT_NE(image->material, nullptr);  // unverified: shown blurred
    EXPECT_EQ(image->material->name, "UI_Blur/BlurImage");
    Classes::instance->playerProfRes.player.photoVerified = true;
    content->SetProfilePhotoMaterial(image);
    // With the verified flag set, applying the material again removes the blur. Setting the flag
    // does not update the image by itself.
    EXPECT_EQ(image->material, nullptr);
    // A negative number is parsed as such, while text with trailing characters is refused as a
    // whole and gives -1, not 7.
    EXPECT_EQ(AddressableManager::TryParseInt("-3"), -3);
    EXPECT_EQ(AddressableManager::TryParseInt("7a"), -1);
}

TEST_F(RequestRoad, ThePushTokenIsSentOnlyWhenStoredAndFailuresStaySilent) {
    auto* push = FirebasePushNotificationViewControl::instance.get();
    const std::string path = "common/v1/notification/public/save-fcm";
    push->PostTokenAPIcall();  // no token stored: nothing is sent
    engine.RunFor(1.0);
    EXPECT_TRUE(RequestsTo(path).empty());

    engine::Prefs::SetString("FCM Token", "device-token-1");
    for (int i = 0; i < 4; ++i) server.Script(path, {500, "{}"});
    push->PostTokenAPIcall();
    // Leaves room for all three repeats and for a fifth request, if the sender did not give up.
    engine.RunFor(8.0);
    EXPECT_EQ(RequestsTo(path).size(), 4u);  // the first send and three repeats, then it gives up
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
    // The count returns to zero although no dialog was shown, so the next call has its full set of
    // repeats again.
    EXPECT_EQ(push->count, 0);

    push->PostTokenAPIcall();
    ASSERT_TRUE(engine.RunUntil(
        [&] { return !Classes::instance->pushNotificationModuleRes.fcmToken.empty(); }, 10));
    EXPECT_EQ(Classes::instance->pushNotificationModuleRes.fcmToken, "device-token-1");
    EXPECT_NE(RequestsTo(path).back().body.find(R"("sessionType":"MOBILE_APP")"),
              std::string::npos);
}

TEST_F(RequestRoad, LogoutEndsTheSessionAndWipesAllButThePushToken) {
    SignIn();
    engine::Prefs::SetString("FCM Token", "device-token-2");
    engine::Prefs::SetString("LOBBY_CODE", "VS");
    auto* logout = engine::GameObject::Create("Logout")->AddComponent<LogoutView>();
    // Copied beforehand, because the logout empties the token that the request body is checked
    // against.
    const std::string sent = WebRequest::refreshToken;
    logout->OnLogoutBtnClicked();
    ASSERT_TRUE(engine.RunUntil([] { return WebRequest::refreshToken.empty(); }, 10));
    auto logged = RequestsTo("player/v1/logout");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].body.find(sent), std::string::npos);  // the in-memory token
    EXPECT_FALSE(engine::Prefs::HasKey("REFRESH_TOKEN"));
    EXPECT_FALSE(engine::Prefs::HasKey("LOBBY_CODE"));
    // The push token outlasts the logout, and the check below sees it being sent once more
    // afterwards.
    EXPECT_EQ(engine::Prefs::GetString("FCM Token"), "device-token-2");
    EXPECT_FALSE(refresher->TimerRunning());
    engine.RunFor(1.0);
    EXPECT_EQ(RequestsTo("common/v1/notification/public/save-fcm").size(), 1u);  // registered again
}

TEST(WebRequestHelpers, EscapeUrlEncodesEverythingButUnreservedCharacters) {
    EXPECT_EQ(WebRequest::EscapeURL("VS100001"), "VS100001");
    // A space becomes %20 and not a plus sign, and the slash is escaped too, so the function suits
    // a single path segment or value, not a whole URL.
    EXPECT_EQ(WebRequest::EscapeURL("a b/c?d=e&f#"), "a%20b%2Fc%3Fd%3De%26f%23");
    // Works on UTF-8 bytes: this one character is the two bytes C3 and BC, and each gets its own
    // escape.
    EXPECT_EQ(WebRequest::EscapeURL("ü"), "%C3%BC");
}

TEST(WebApiUrlsTest, ComposedUrlsFollowTheirPrefixes) {
    WebApiUrls::Init("https://api.example.test", "wss://chat.example.test/production");
    // Init is given the host without a trailing slash and adds one. The service paths are then
    // appended without a leading slash, which gives a single slash at each join.
    EXPECT_EQ(WebApiUrls::BaseURL, "https://api.example.test/");
    EXPECT_EQ(WebApiUrls::BonusList,
              "https://api.example.test/player/v1/player/get-player-bonus-list");
    EXPECT_EQ(WebApiUrls::FindAllChatRequests,
              "https://api.example.test/chat/v1/chat-request/search");
    EXPECT_EQ(WebApiUrls::CreateAChatRequest, "https://api.example.test/chat/v1/chat-request/");
    EXPECT_EQ(WebApiUrls::GetStatesResponseURL, "https://api.example.test/common/v1/country/");
    EXPECT_EQ(WebApiUrls::AboutUsResponseURL,
              "https://api.example.test/common/v1/app-info/lobby-code/VS");
    EXPECT_EQ(WebApiUrls::GetCountriesResponseURL,
              "https://api.example.test/player/v1/lobby/public/countries/VS");
    EXPECT_EQ(WebApiUrls::LoginResponseURL, "https://api.example.test/player/v1/login");
}

}  // namespace
