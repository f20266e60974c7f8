#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Server.h"
#include "tests/support/ServerTestKit.h"
#include "tests/support/TestCertificate.h"

namespace {

using devserver::ScriptedAnswer;
using devserver::Server;
using devserver::ServerOptions;
using nlohmann::json;
using test_support::Bearer;
using test_support::BodyOf;
using test_support::LoginBody;

constexpr int64_t kStartMs = 1'700'000'000'000;

void ExpectErrorRecord(const json& body, int code, const std::string& message) {
    ASSERT_TRUE(body.is_object()) << body;
    EXPECT_TRUE(body["timestamp"].is_string());
    EXPECT_TRUE(body["status"].is_string());
    EXPECT_EQ(body["code"], code);
    EXPECT_TRUE(body.contains("error"));
    EXPECT_EQ(body["message"], message);
    EXPECT_TRUE(body.contains("fieldErrorDetails"));
}

struct Pair {
    std::string access;
    std::string refresh;
};

class DevServer : public ::testing::Test {
  protected:
    void SetUp() override {
        port_ = server_.Start(Options());
        client_ = Client();
    }

    ServerOptions Options() {
        ServerOptions options;
        options.nowMs = [this] { return now_.load(); };
        options.seed = 7;
        return options;
    }

    std::unique_ptr<httplib::Client> Client(int port = 0) {
        return test_support::LoopbackClient(port ? port : port_);
    }

    httplib::Result PostJson(const std::string& path, const std::string& body,
                             const httplib::Headers& headers = {}) {
        return client_->Post(path.c_str(), headers, body, "application/json");
    }

    Pair Login() {
        auto result = PostJson("/player/v1/login", LoginBody(devserver::kDemoEmail, "Demo#1234"));
        json body = BodyOf(result);
        EXPECT_TRUE(result && result->status == 200);
        return {body["authorization"]["accessToken"]["token"].get<std::string>(),
                body["authorization"]["refreshToken"]["token"].get<std::string>()};
    }

    int ProfileStatus(const std::string& access) {
        auto result = client_->Get("/player/v1/player/profile", Bearer(access));
        return result ? result->status : 0;
    }

    httplib::Result Refresh(const std::string& refresh) {
        return PostJson("/player/v1/refreshToken", json{{"refreshToken", refresh}}.dump());
    }

    // Declared before the server: the server's threads read it until Stop.
    std::atomic<int64_t> now_{kStartMs};
    Server server_;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(DevServer, AppVersionListsPublishedVersions) {
    auto result = client_->Get("/common/v1/app-version/public");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    json body = BodyOf(result);
    EXPECT_EQ(body["android"]["production"], "1.0.0");
    EXPECT_EQ(body["android"]["review"], "1.0.1");
    EXPECT_EQ(body["ios"]["production"], "1.0.0");
    EXPECT_EQ(body["deleted"], false);
    EXPECT_TRUE(body["id"].is_string());
    EXPECT_TRUE(body["shopStatus"].is_boolean());

    Server other;
    ServerOptions options;
    options.productionVersion = "2.3.4";
    options.reviewVersion = "2.4.0";
    int otherPort = other.Start(options);
    json otherBody = BodyOf(Client(otherPort)->Get("/common/v1/app-version/public"));
    EXPECT_EQ(otherBody["android"]["production"], "2.3.4");
    EXPECT_EQ(otherBody["android"]["review"], "2.4.0");
}

TEST_F(DevServer, LoginAnswersPlayerStatisticsAndTokens) {
    auto result = PostJson("/player/v1/login", LoginBody("demo@example.com", "Demo#1234"));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    json body = BodyOf(result);
    EXPECT_EQ(body["player"]["email"], "demo@example.com");
    EXPECT_EQ(body["player"]["lobby"]["code"], "VS");
    EXPECT_EQ(body["statistics"]["currentTokens"]["gameTokens"], 10000.0);
    EXPECT_EQ(body["statistics"]["currentTokens"]["sweepTokens"], 25.0);
    const json& access = body["authorization"]["accessToken"];
    const json& refresh = body["authorization"]["refreshToken"];
    EXPECT_EQ(access["tokenType"], "Bearer");
    EXPECT_EQ(access["expiredIn"], 300'000);
    EXPECT_EQ(access["createdAt"], kStartMs);
    EXPECT_EQ(access["token"].get<std::string>().size(), 64u);
    EXPECT_NE(access["token"], refresh["token"]);
}

TEST_F(DevServer, LoginAcceptsPlayerIdAndEmailInAnyCase) {
    for (const char* login : {"VS100001", "Demo@Example.COM"}) {
        auto result = PostJson("/player/v1/login", LoginBody(login, "Demo#1234"));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << login;
    }
}

TEST_F(DevServer, LoginRejectionsUseTheErrorRecord) {
    struct Case {
        const char* name;
        std::string body;
        std::string message;
        const char* rejectedField;  // nullptr: no fieldErrorDetails
    };
    const Case cases[] = {
        {"wrong password", LoginBody("demo@example.com", "nope"), "Invalid email or password",
         nullptr},
        {"unknown e-mail", LoginBody("who@example.com", "Demo#1234"), "Invalid email or password",
         nullptr},
        {"untrimmed e-mail", LoginBody(" demo@example.com", "Demo#1234"),
         "Invalid email or password", nullptr},
        {"blank e-mail", LoginBody("  ", "Demo#1234"), "VALIDATION ERROR", "email"},
        {"empty password", LoginBody("demo@example.com", ""), "VALIDATION ERROR", "password"},
        {"not JSON", "{email:", "Malformed JSON request", nullptr},
        {"e-mail as number", R"({"email":5,"password":"Demo#1234"})", "Malformed JSON request",
         nullptr},
        {"encrypted", R"({"email":"demo@example.com","password":"x","isEncrypt":true})",
         "Encrypted credentials are not supported", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = PostJson("/player/v1/login", c.body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        json body = BodyOf(result);
        ExpectErrorRecord(body, 400, c.message);
        EXPECT_EQ(body["status"], "BAD_REQUEST");
        if (c.rejectedField) {
            EXPECT_TRUE(body["fieldErrorDetails"][c.rejectedField].is_string());
        } else {
            EXPECT_TRUE(body["fieldErrorDetails"].is_null());
        }
    }
}

TEST_F(DevServer, ProfileNeedsAValidAccessToken) {
    auto missing = client_->Get("/player/v1/player/profile");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 401);
    ExpectErrorRecord(BodyOf(missing), 401,
                      "Full authentication is required to access this resource");
    EXPECT_EQ(ProfileStatus("bogus"), 401);

    Pair pair = Login();
    auto result = client_->Get("/player/v1/player/profile", Bearer(pair.access));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    json body = BodyOf(result);
    EXPECT_EQ(body["player"]["email"], "demo@example.com");
    EXPECT_EQ(body["player"]["playerId"], "VS100001");
    EXPECT_EQ(body["player"]["lobby"]["code"], "VS");
    EXPECT_TRUE(body["player"]["lobby"]["location"].is_array());
    EXPECT_TRUE(body["player"]["tags"].is_array());
    EXPECT_TRUE(body["player"]["kycVerified"].is_boolean());
    EXPECT_EQ(body["statistics"]["currentTokens"]["gameTokens"], 10000.0);
    EXPECT_EQ(body["statistics"]["currentTokens"]["sweepTokens"], 25.0);
    EXPECT_TRUE(body["statistics"]["withdrawableWinnings"].is_number());

    server_.ExpireAccessTokens();
    auto expired = client_->Get("/player/v1/player/profile", Bearer(pair.access));
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 401);
    ExpectErrorRecord(BodyOf(expired), 401, "Access token expired");
}

TEST_F(DevServer, AccessTokenExpiresOnTheInjectedClock) {
    Pair pair = Login();
    now_ += 299'999;
    EXPECT_EQ(ProfileStatus(pair.access), 200);
    now_ += 1;
    EXPECT_EQ(ProfileStatus(pair.access), 401);
}

TEST_F(DevServer, RefreshRotatesThePair) {
    Pair first = Login();
    now_ += 10'000;
    auto result = Refresh(first.refresh);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    json body = BodyOf(result);
    Pair second{body["accessToken"], body["refreshToken"]};
    EXPECT_EQ(body["tokenType"], "Bearer");
    EXPECT_EQ(body["createdAt"], kStartMs + 10'000);
    EXPECT_EQ(body["expiredIn"], 300'000);
    EXPECT_NE(second.access, first.access);
    EXPECT_NE(second.refresh, first.refresh);
    EXPECT_EQ(ProfileStatus(second.access), 200);

    auto reused = Refresh(first.refresh);
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->status, 403);
    ExpectErrorRecord(BodyOf(reused), 403, "Refresh token has been revoked");

    auto third = Refresh(second.refresh);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->status, 200);
}

TEST_F(DevServer, RefreshRejections) {
    Login();
    auto unknown = Refresh("no-such-token");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 403);
    ExpectErrorRecord(BodyOf(unknown), 403, "Invalid refresh token");

    auto blank = Refresh("");
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->status, 400);
    EXPECT_TRUE(BodyOf(blank)["fieldErrorDetails"]["refreshToken"].is_string());

    Pair pair = Login();
    server_.RevokeRefreshTokens();
    auto revoked = Refresh(pair.refresh);
    ASSERT_TRUE(revoked);
    EXPECT_EQ(revoked->status, 403);

    Pair old = Login();
    now_ += int64_t(7) * 24 * 3600 * 1000;
    auto expired = Refresh(old.refresh);
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 403);
    ExpectErrorRecord(BodyOf(expired), 403, "Refresh token expired");
}

TEST_F(DevServer, SignInEndsEarlierSessionsWhenAsked) {
    Pair first = Login();
    Pair second = Login();
    EXPECT_EQ(ProfileStatus(first.access), 401);
    EXPECT_EQ(Refresh(first.refresh)->status, 403);
    EXPECT_EQ(ProfileStatus(second.access), 200);

    json keep = json::parse(LoginBody("demo@example.com", "Demo#1234"));
    keep["logOutFromOtherSession"] = false;
    auto third = PostJson("/player/v1/login", keep.dump());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->status, 200);
    EXPECT_EQ(ProfileStatus(second.access), 200);
}

TEST_F(DevServer, ScriptedAnswersAreUsedOnceInOrder) {
    server_.Script("player/v1/player/profile", ScriptedAnswer{503, R"({"a":1})"});
    server_.Script("/player/v1/player/profile", ScriptedAnswer{500, "boom"});
    auto first = client_->Get("/player/v1/player/profile");
    auto second = client_->Get("/player/v1/player/profile");
    auto third = client_->Get("/player/v1/player/profile");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->status, 503);
    EXPECT_EQ(first->body, R"({"a":1})");
    EXPECT_EQ(second->status, 500);
    EXPECT_EQ(second->body, "boom");
    EXPECT_EQ(third->status, 401);  // the route itself again
}

TEST_F(DevServer, ScriptsMatchMethodAndIgnoreQuery) {
    server_.Script("common/v1/app-version/public", ScriptedAnswer{418, "", 0, false, "POST"});
    server_.Script("engine/v1/game/paylines?gameId=", ScriptedAnswer{200, "[1,2]"});
    EXPECT_EQ(client_->Get("/common/v1/app-version/public")->status, 200);
    EXPECT_EQ(PostJson("/common/v1/app-version/public", "{}")->status, 418);
    auto paylines = client_->Get("/engine/v1/game/paylines?gameId=7");
    ASSERT_TRUE(paylines);
    EXPECT_EQ(paylines->status, 200);
    EXPECT_EQ(paylines->body, "[1,2]");
    // Used up: the route answers for itself, and it wants a signed-in player.
    EXPECT_EQ(client_->Get("/engine/v1/game/paylines?gameId=7")->status, 401);
}

TEST_F(DevServer, ScriptedDelayHoldsTheAnswer) {
    using Clock = std::chrono::steady_clock;
    server_.Script("engine/v1/spin", ScriptedAnswer{200, "{}", 150});
    server_.Script("common/v1/app-version/public", ScriptedAnswer::Delayed(150));

    auto start = Clock::now();
    auto scripted = PostJson("/engine/v1/spin", "{}");
    auto scriptedTime = Clock::now() - start;
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scripted->body, "{}");
    EXPECT_GE(scriptedTime, std::chrono::milliseconds(150));

    start = Clock::now();
    auto passed = client_->Get("/common/v1/app-version/public");
    auto passedTime = Clock::now() - start;
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->status, 200);
    EXPECT_EQ(BodyOf(passed)["android"]["production"], "1.0.0");
    EXPECT_GE(passedTime, std::chrono::milliseconds(150));
}

TEST_F(DevServer, ScriptedDropClosesWithoutAnAnswer) {
    server_.Script("player/v1/login", ScriptedAnswer::Dropped());
    auto dropped = PostJson("/player/v1/login", LoginBody("demo@example.com", "Demo#1234"));
    EXPECT_FALSE(dropped);
    EXPECT_NE(dropped.error(), httplib::Error::Success);
    auto next = PostJson("/player/v1/login", LoginBody("demo@example.com", "Demo#1234"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->status, 200);
}

TEST_F(DevServer, StopEndsAPendingDelay) {
    server_.Script("engine/v1/spin", ScriptedAnswer{200, "{}", 60'000});
    std::thread caller([this] { Client()->Post("/engine/v1/spin", "{}", "application/json"); });
    for (int i = 0; i < 2000 && server_.Requests().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(server_.Requests().empty());
    auto start = std::chrono::steady_clock::now();
    server_.Stop();
    caller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(server_.Running());
}

TEST_F(DevServer, RequestLogRecordsMethodPathHeadersAndBody) {
    Pair pair = Login();
    httplib::Headers headers = Bearer(pair.access);
    headers.emplace("Device-Action", "VS_ANDROID");
    client_->Get("/player/v1/player/profile", headers);
    client_->Get("/engine/v1/game/paylines?gameId=7");

    auto log = server_.Requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].path, "player/v1/login");
    EXPECT_EQ(json::parse(log[0].body)["email"], "demo@example.com");
    EXPECT_EQ(log[0].Header("content-type"), "application/json");
    EXPECT_FALSE(log[0].HasHeader("Device-Action"));

    EXPECT_EQ(log[1].method, "GET");
    EXPECT_EQ(log[1].path, "player/v1/player/profile");
    EXPECT_EQ(log[1].Header("device-action"), "VS_ANDROID");
    EXPECT_EQ(log[1].Header("Authorization"), "Bearer " + pair.access);
    EXPECT_FALSE(log[1].HasHeader("REMOTE_ADDR"));

    EXPECT_EQ(log[2].path, "engine/v1/game/paylines");
    EXPECT_EQ(log[2].query, "gameId=7");

    server_.ClearRequests();
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(DevServer, RequestLogKeepsTheNewestEntries) {
    Server small;
    ServerOptions options;
    options.requestLogLimit = 2;
    auto client = Client(small.Start(options));
    for (const char* path : {"/a", "/b", "/c"}) client->Get(path);
    auto log = small.Requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].path, "b");
    EXPECT_EQ(log[1].path, "c");
}

TEST_F(DevServer, UnknownPathsAndMethodsAnswerTheErrorRecord) {
    auto missing = client_->Get("/player/v1/nothing");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    ExpectErrorRecord(BodyOf(missing), 404, "No endpoint GET /player/v1/nothing");
    auto wrongMethod = client_->Get("/player/v1/login");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 405);
}

TEST_F(DevServer, RepliesAreNotCompressed) {
    auto result = client_->Get("/common/v1/app-version/public",
                               httplib::Headers{{"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->has_header("Content-Encoding"));
    EXPECT_TRUE(BodyOf(result).is_object());
}

// cpp-httplib's own pool would hold back connections beyond its 14 threads until a
// keep-alive ran out.
TEST_F(DevServer, ServesMoreKeepAliveConnectionsThanTheClientOpens) {
    constexpr int kConnections = 20;
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int i = 0; i < kConnections; ++i) {
        clients.push_back(Client());
        clients.back()->set_read_timeout(3);
    }
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kConnections; ++i) {
            auto result = clients[i]->Get("/common/v1/app-version/public");
            ASSERT_TRUE(result) << "connection " << i << " round " << round;
            EXPECT_EQ(result->status, 200);
        }
    }
}

TEST_F(DevServer, ControlEndpointIsOffByDefault) {
    auto result = PostJson("/__control/script", R"({"path":"common/v1/app-version/public"})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(client_->Get("/common/v1/app-version/public")->status, 200);
}

TEST_F(DevServer, ControlEndpointQueuesAnswersAndActsOnTokens) {
    Server controlled;
    ServerOptions options;
    options.control = true;
    auto client = Client(controlled.Start(options));

    auto queued = client->Post("/__control/script",
                               R"([{"path":"common/v1/app-version/public","status":500,
                                    "body":{"x":null}},
                                   {"path":"/common/v1/app-version/public","method":"GET",
                                    "drop":true}])",
                               "application/json");
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->status, 200);
    EXPECT_EQ(BodyOf(queued)["queued"], 2);
    auto scripted = client->Get("/common/v1/app-version/public");
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scripted->status, 500);
    EXPECT_EQ(scripted->body, R"({"x":null})");
    EXPECT_FALSE(client->Get("/common/v1/app-version/public"));

    auto login = client->Post("/player/v1/login", LoginBody("demo@example.com", "Demo#1234"),
                              "application/json");
    ASSERT_TRUE(login);
    std::string access = BodyOf(login)["authorization"]["accessToken"]["token"];
    EXPECT_EQ(client->Post("/__control/expire-access-tokens")->status, 204);
    EXPECT_EQ(client->Get("/player/v1/player/profile", Bearer(access))->status, 401);

    auto log = client->Get("/__control/requests");
    ASSERT_TRUE(log);
    json entries = BodyOf(log);
    ASSERT_TRUE(entries.is_array());
    ASSERT_EQ(entries.size(), 4u);  // control calls are not logged
    EXPECT_EQ(entries[2]["path"], "player/v1/login");
    EXPECT_EQ(entries[2]["method"], "POST");

    EXPECT_EQ(client->Post("/__control/script", "{}", "application/json")->status, 400);
    EXPECT_EQ(client->Post("/__control/nothing")->status, 404);
}

TEST(DevServerStart, RefusesNonLoopbackHosts) {
    Server server;
    for (const char* host : {"0.0.0.0", "192.168.1.10", "example.com"}) {
        ServerOptions options;
        options.host = host;
        EXPECT_THROW(server.Start(options), std::runtime_error) << host;
    }
    EXPECT_FALSE(server.Running());
    EXPECT_TRUE(devserver::IsLoopbackHost("127.0.0.1"));
    EXPECT_TRUE(devserver::IsLoopbackHost("localhost"));
}

TEST(DevServerStart, WithACertificateAndKeyItServesHttpsAndWss) {
    const std::string dir = ::testing::TempDir() + "/devserver-tls-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const auto cert =
        test_support::MakeTestCertificate(dir, "loopback", "DNS:localhost,IP:127.0.0.1");
    Server server;
    ServerOptions half;
    half.tlsCertFile = cert.certFile;
    EXPECT_THROW(server.Start(half), std::runtime_error);  // a certificate without its key
    ServerOptions unusable;
    unusable.tlsCertFile = cert.keyFile;
    unusable.tlsKeyFile = cert.certFile;
    EXPECT_THROW(server.Start(unusable), std::runtime_error);
    EXPECT_FALSE(server.Running());

    ServerOptions options;
    options.tlsCertFile = cert.certFile;
    options.tlsKeyFile = cert.keyFile;
    options.chatPort = 0;
    const int port = server.Start(options);
    EXPECT_EQ(server.BaseUrl(), "https://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_EQ(server.ChatSocketUrl().rfind("wss://127.0.0.1:", 0), 0u);
    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path(cert.certFile.c_str());
    client.enable_server_certificate_verification(true);
    auto res = client.Get("/common/v1/app-version/public");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    server.Stop();
    std::filesystem::remove_all(dir);
}

TEST(DevServerStart, BaseUrlNamesTheEphemeralPort) {
    Server server;
    int port = server.Start();
    EXPECT_GT(port, 0);
    EXPECT_EQ(server.BaseUrl(), "http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_TRUE(server.Running());
    EXPECT_THROW(server.Start(), std::runtime_error);
    server.Stop();
    EXPECT_FALSE(server.Running());
}

}  // namespace
