/*
 * Signs in through the login canvas, pushes one chat message over the devserver's web socket and
 * then waits for the lobby's badge line in the transcript. The message has to be stored before the
 * lobby starts, so the waits come in a fixed order: login canvas shown, socket connected, pushed
 * text held in the chat module.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/account/LoginViewControl.h"
#include "client/chat/ChatWebSocketView.h"
#include "client/compose/SplashScene.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/LobbyScene.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/SocketPump.h"

using namespace client;

namespace {

// A chat message that arrives before the lobby is stored; the lobby's badge then shows its
// total 1.5 s after the lobby starts.
class LobbyChatBadge : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.chatPort = 0;
        server.Start(options);
    }
    void TearDown() override {
        // The address is static and outlives the test, so it is emptied lest a later test in the
        // same process inherits it.
        WebApiUrls::BaseURLWebSocket.clear();
        engine::Prefs::Close();
        engine.reset();
    }

    devserver::Server server;
    std::unique_ptr<engine::Engine> engine;
    engine::TranscriptCapture capture;
    test_support::TempDataDir dir{"lobby-chat-badge"};
};

TEST_F(LobbyChatBadge, TheLobbyShowsTheStoredFramesTotal) {
    engine = std::make_unique<engine::Engine>();
    test_support::StartClientServices(server, dir.path());
    WebApiUrls::BaseURLWebSocket = server.ChatSocketUrl();
    RegisterSplashScene();
    RegisterLobbyScene();
    engine::SceneManager::LoadScene("SplashScene");
    ASSERT_TRUE(engine->RunUntil(
        [] { return LoginViewControl::instance && LoginViewControl::instance->IsShown(); }, 30));
    LoginViewControl::instance->emailInput->TypeText(devserver::kDemoEmail);
    LoginViewControl::instance->passwordInput->TypeText(devserver::kDemoPassword);
    ASSERT_TRUE(engine::EventSystem::ClickPath("LoginCanvas/Panel/LoginButton"));
    ASSERT_TRUE(engine->RunUntil(
        [] { return ChatWebSocketView::instance && ChatWebSocketView::instance->isConnected; },
        30));
    // An empty string means the push was accepted; otherwise the failure prints the text returned.
    ASSERT_EQ(server.ChatPushJson(R"({"kind":"message","text":"Hello there"})"), "");
    ASSERT_TRUE(test_support::PumpUntil(*engine, [] {
        return Classes::instance->chatMessageModuleRes.messageObj.message.messageStr ==
               "Hello there";
    }));
    // Waits for the target alone and checks the count afterwards, so a wrong total fails on the
    // count and not as a 30-second timeout.
    ASSERT_TRUE(engine->RunUntil([&] { return Seen("chat badge target=lobby"); }, 30));
    EXPECT_TRUE(Seen("chat badge target=lobby count=3"));  // 2 unread and the new one
    ASSERT_TRUE(LobbyManager::instance);
}

}  // namespace
