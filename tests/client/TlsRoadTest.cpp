#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/chat/ChatWebSocketView.h"
#include "client/compose/BonusGames.h"
#include "client/compose/CoreServices.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/lobby/GameLaunch.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotScene.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/SlotTestKit.h"
#include "tests/support/SocketPump.h"
#include "tests/support/TestCertificate.h"

using namespace client;

namespace {

// The client against a devserver that speaks HTTPS and WSS with a certificate made here.
class OverTls : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        test_support::ClearTokens();
        loopback =
            test_support::MakeTestCertificate(dir.path(), "loopback", "DNS:localhost,IP:127.0.0.1");
        elsewhere =
            test_support::MakeTestCertificate(dir.path(), "elsewhere", "DNS:api.example.com");
        client::RegisterSlotScenes();
        client::RegisterBonusGames();
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
    }
    void TearDown() override { WebApiUrls::BaseURLWebSocket.clear(); }

    // Serves with `served`; the client trusts `trusted` beside the system's roots.
    void Start(const test_support::TestCertificate& served, const std::string& trusted) {
        devserver::ServerOptions options;
        options.seed = 21;
        options.nowMs = clock.Follow();
        options.chatPort = 0;
        options.tlsCertFile = served.certFile;
        options.tlsKeyFile = served.keyFile;
        server.Start(options);
        ClientConfig config;
        config.apiBaseUrl = server.BaseUrl();
        config.chatSocketUrl = server.ChatSocketUrl();
        config.dataDir = dir.path();
        config.caBundleFile = trusted;
        StartCoreServices(config);
    }
    bool Run(const std::function<bool()>& done, double limit = 30) {
        return clock.RunUntil(engine, done, limit);
    }
    bool Pump(const std::function<bool()>& done) { return test_support::PumpUntil(engine, done); }

    test_support::ServerClock clock;
    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 5}};
    engine::TranscriptCapture capture;
    test_support::TestCertificate loopback, elsewhere;
    test_support::TempDataDir dir{"over-tls"};
};

TEST_F(OverTls, SignInASpinAndAChatMessageGoOverTls) {
    Start(loopback, loopback.certFile);
    ASSERT_EQ(server.BaseUrl().rfind("https://127.0.0.1:", 0), 0u);
    ASSERT_EQ(server.ChatSocketUrl().rfind("wss://127.0.0.1:", 0), 0u);
    ASSERT_TRUE(test_support::SignInDemoPlayer(engine, nullptr, [this] { clock.Sync(); }));
    ASSERT_TRUE(Pump(
        [] { return ChatWebSocketView::instance && ChatWebSocketView::instance->isConnected; }));
    engine.RunFor(3.0);

    GameLaunch::slotChain(test_support::kHornsteadId, false, "GAME_TOKEN");
    ASSERT_TRUE(Run([this] { return Seen("slot session"); }));
    engine::SceneManager::LoadScene("HRNS");
    ASSERT_TRUE(
        Run([] { return SlotController::instance && SlotController::instance->footerPanel; }));
    engine.RunFor(1.0);
    ASSERT_TRUE(engine::EventSystem::ClickPath(test_support::kSpinButton));
    ASSERT_TRUE(Run([this] { return Seen("slot result"); }));

    ASSERT_EQ(server.ChatPushJson(R"({"kind":"message","text":"Over TLS"})"), "");
    ASSERT_TRUE(Pump([this] { return Seen("chat frame kind=CHAT_MESSAGE"); }));
    EXPECT_EQ(Classes::instance->chatMessageModuleRes.messageObj.message.messageStr, "Over TLS");
    EXPECT_TRUE(ChatWebSocketView::instance->isConnected);
}

TEST_F(OverTls, AServerWhoseCertificateNamesAnotherHostIsRefused) {
    // Trusted, but made for another host.
    Start(elsewhere, elsewhere.certFile);
    engine::LogCapture logs;
    auto call = engine::Http::Get().Send(
        engine::HttpRequest{.url = server.BaseUrl() + "common/v1/app-version/public"});
    ASSERT_TRUE(Pump([&] { return call->isDone(); }));
    EXPECT_EQ(call->status(), 0);
    EXPECT_TRUE(server.Requests().empty());

    WebRequest::accessToken = "secret-access";
    ChatWebSocketView::instance->OpenWebSocket();
    ASSERT_TRUE(Pump([this] { return Seen("chat socket closed"); }));
    EXPECT_FALSE(ChatWebSocketView::instance->isConnected);
    EXPECT_TRUE(server.Chat().Attempts().empty());  // no handshake reached the server
    bool told = false;
    for (const auto& entry : logs.Entries()) {
        told = told || (entry.message.find("chat socket failed: tls:") != std::string::npos &&
                        entry.message.find("certificate verify failed") != std::string::npos);
        EXPECT_EQ(entry.message.find("secret-access"), std::string::npos) << entry.message;
    }
    EXPECT_TRUE(told);
    ChatWebSocketView::instance->CloseForSessionEnd();
    WebRequest::accessToken.clear();
}

TEST_F(OverTls, AServerNotTrustedIsRefusedAndPlainSocketsGoOnlyToLoopback) {
    // The certificate names the host, but nothing trusts it.
    Start(loopback, elsewhere.certFile);
    auto call = engine::Http::Get().Send(
        engine::HttpRequest{.url = server.BaseUrl() + "common/v1/app-version/public"});
    ASSERT_TRUE(Pump([&] { return call->isDone(); }));
    EXPECT_EQ(call->status(), 0);
    EXPECT_TRUE(server.Requests().empty());

    engine::LogCapture logs;
    WebApiUrls::BaseURLWebSocket = "ws://chat.example.com/production";
    WebRequest::accessToken = "secret-access";
    ChatWebSocketView::instance->OpenWebSocket();
    EXPECT_TRUE(logs.Contains("chat socket not opened: plain ws only to a loopback host"));
    EXPECT_EQ(ChatWebSocketView::instance->attempts(), 0);
    WebRequest::accessToken.clear();
}

}  // namespace
