/*
 * Runs the client's chat socket view against a live devserver socket and checks what it stores,
 * logs and retries. The fixture signs a demo player in and waits for the connection before a test
 * body starts. A test then typically pushes a Base64 frame or breaks the connection, pumps the
 * engine until a transcript line appears, and reads the result from the view and from
 * Classes::instance. The socket answers in real time while back-offs run on the engine's virtual
 * clock, so Pump waits for the one and RunFor or RunUntil moves the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/chat/ChatWebSocketView.h"
#include "client/core/Classes.h"
#include "client/core/GlobalUtils.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "devserver/Server.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/SocketPump.h"

using namespace client;

namespace {

class ChatSocket : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.path());
        test_support::ClearTokens();
        devserver::ServerOptions options;
        options.seed = 3;
        options.chatPort = 0;
        server.Start(options);
        test_support::StartClientServices(server, dir.path());
        // Set after Start, as port 0 fixes no port beforehand, and before the sign-in, after which
        // the view is expected to connect by itself.
        WebApiUrls::BaseURLWebSocket = server.ChatSocketUrl();
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine));
        ASSERT_TRUE(ChatWebSocketView::instance);
        ASSERT_TRUE(Pump([] { return ChatWebSocketView::instance->isConnected; }));
    }
    void TearDown() override {
        WebApiUrls::BaseURLWebSocket.clear();
        // Closed while dir still exists: members are destroyed in reverse order of declaration,
        // dir first and the server last.
        engine::Prefs::Close();
        engine::Application::ResetToDefaults();
    }

    bool Pump(const std::function<bool()>& done) { return test_support::PumpUntil(engine, done); }
    // Sends a raw text frame down the open socket and waits for its line.
    void PushRaw(const std::string& frame) {
        // Earlier lines go first, so the wait below ends on this frame's line and not on one left
        // from the frame before.
        Forget();
        const std::string body = engine::Json{{"kind", "raw"}, {"frame", frame}}.dump();
        ASSERT_EQ(server.ChatPushJson(body), "");
        ASSERT_TRUE(Pump([&] { return Seen("chat frame"); }));
    }
    static std::string Encoded(const engine::Json& frame) {
        return GlobalUtils::Base64Encode(frame.dump());
    }

    // The server goes last, once the engine has closed the client's connections to it.
    devserver::Server server;
    engine::Engine engine;
    engine::TranscriptCapture capture;
    test_support::TempDataDir dir{"chat-socket"};
};

TEST_F(ChatSocket, FramesAreStoredByTheirMarkerAndBadOnesDroppedWithTheConnectionKept) {
    const std::string message =
        Encoded({{"messageObj",
                  {{"message", {{"messageStr", "Hi"}, {"chatRequestId", "c1"}, {"createdAt", 5}}},
                   {"globalUnreadMessageCount", {{"unreadCount", 3}}}}},
                 {"topic", "CHAT_MESSAGE"}});
    // The message text holds CHAT_MESSAGE while the topic names another kind. The expected line is
    // kind=CHAT_MESSAGE, so the kind comes from a search of the decoded text and not from the
    // topic field.
    const std::string markerInText =
        Encoded({{"messageObj", {{"message", {{"messageStr", "say CHAT_MESSAGE"}}}}},
                 {"topic", "UNREAD_COUNT_CHAT_REQ"}});
    std::string spaced = message, broken = message;
    // Four characters go in at offset 8, a boundary between Base64 groups, so the length stays a
    // multiple of four and only the foreign characters can give the frame away.
    spaced.insert(8, "    ");
    broken.insert(8, "\r\n\r\n");
    struct Case {
        std::string frame;
        std::string line;  // the transcript line it gives
    };
    // The order counts: the checks after the loop expect the last good frame of each kind, here
    // the second, third and fourth. The later frame with createdAt "soon" carries the CHAT_MESSAGE
    // marker too, and must leave the stored message as it was.
    const Case cases[] = {
        {message, "chat frame kind=CHAT_MESSAGE chat=c1 unread=3"},
        {markerInText, "chat frame kind=CHAT_MESSAGE"},
        {Encoded({{"messageObj",
                   {{"globalUnreadMessageCount", {{"unreadCount", 4}}},
                    {"unreadMessageCountById", {{"reqId", "c2"}, {"unreadCount", 1}}}}},
                  {"topic", "UNREAD_COUNT_CHAT_REQ"}}),
         "chat frame kind=UNREAD_COUNT_CHAT_REQ chat=c2 unread=4"},
        {Encoded({{"messageObj", {{"chatRequestId", "c3"}, {"highestTimeStamp", 9}}},
                  {"topic", "READ_ALL_UPDATE"}}),
         "chat frame kind=READ_ALL_UPDATE chat=c3"},
        {"%%not base64%%", R"(chat frame dropped reason="not base64")"},
        {spaced, R"(chat frame dropped reason="not base64")"},
        {broken, R"(chat frame dropped reason="not base64")"},
        {message + "====", R"(chat frame dropped reason="not base64")"},
        {GlobalUtils::Base64Encode("{CHAT_MESSAGE"), R"(chat frame dropped reason="bad json")"},
        {Encoded(
             {{"messageObj", {{"message", {{"createdAt", "soon"}}}}}, {"topic", "CHAT_MESSAGE"}}),
         R"(chat frame dropped reason="bad json")"},
        {Encoded({{"topic", "SOMETHING_ELSE"}}), R"(chat frame dropped reason="no marker")"},
        {std::string(ChatWebSocketView::kMaxFrameBytes + 4, 'A'),
         R"(chat frame dropped reason="too large")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PushRaw(c.frame);
        EXPECT_TRUE(Seen(c.line)) << (lines.empty() ? "" : lines.back());
    }
    const auto& store = *Classes::instance;
    EXPECT_EQ(store.chatMessageModuleRes.messageObj.message.messageStr, "say CHAT_MESSAGE");
    EXPECT_EQ(store.unreadCountChatModuleWSRes.messageObj.globalUnreadMessageCount.unreadCount, 4);
    EXPECT_EQ(store.readAllUpdateModuleRes.messageObj.chatRequestId, "c3");
    EXPECT_TRUE(ChatWebSocketView::instance->isConnected);

    // The same message again, as after a reconnect: stored, marked as already handled.
    PushRaw(message);
    // The frame counts as repeated although others came in between, so more than the last one is
    // remembered.
    EXPECT_TRUE(ChatWebSocketView::instance->lastFrameRepeated());
    EXPECT_EQ(store.chatMessageModuleRes.messageObj.message.messageStr, "Hi");
}

TEST_F(ChatSocket, OnlyTheLastMessagesHandledAreKept) {
    auto frame = [](int i) {
        return Encoded(
            {{"messageObj",
              {{"message", {{"chatRequestId", "c1"}, {"createdAt", i}, {"requesterId", "agent"}}}}},
             {"topic", "CHAT_MESSAGE"}});
    };
    ChatWebSocketView& view = *ChatWebSocketView::instance;
    // The frames go straight to the handler, without the socket. They differ in createdAt alone,
    // so that field has to be part of what tells one message from another.
    for (int i = 0; i < 3000; ++i) view.OnMessageReceived(frame(i));
    EXPECT_EQ(view.handledCount(), ChatWebSocketView::kHandledKept);
    view.OnMessageReceived(frame(2999));
    EXPECT_TRUE(view.lastFrameRepeated());
    view.OnMessageReceived(frame(0));  // long forgotten
    EXPECT_FALSE(view.lastFrameRepeated());
}

TEST_F(ChatSocket, AClosedSocketComesBackWithTheLatestTokenAfterItsBackOff) {
    const std::string firstToken = WebRequest::accessToken;
    Forget();
    WebRequest::accessToken = firstToken;  // still valid; the next attempt reads it anew
    server.Chat().CloseAll(4000, "bye");
    ASSERT_TRUE(Pump([&] { return Seen("chat socket closed code=4000"); }));
    EXPECT_FALSE(ChatWebSocketView::instance->isConnected);
    const std::string closed = Matching("chat socket closed")[0];
    // The value is in milliseconds and starts 6 characters on, the length of "retry=": retry=1000
    // makes the run below 1.1 virtual seconds long.
    const size_t retry = closed.find("retry=");
    ASSERT_NE(retry, std::string::npos);
    // Past the back-off on the virtual clock, then real time for the handshake: a loaded
    // machine may take longer than a few virtual frames to answer it.
    engine.RunFor(std::stod(closed.substr(retry + 6)) / 1000 + 0.1);
    ASSERT_TRUE(Pump([] { return ChatWebSocketView::instance->isConnected; }));
    // Attempt 1 was the connection made in SetUp.
    EXPECT_TRUE(Seen("chat socket open url=ws://.* attempt=2"));
    EXPECT_EQ(server.Chat().Attempts().back().status, 101);
    // No token ever shows in the transcript.
    for (const auto& line : Lines()) EXPECT_EQ(line.find(firstToken), std::string::npos);
}

TEST_F(ChatSocket, RefusalsAreSpacedUpToTheCapAndA401AsksForOneRefresh) {
    server.ClearRequests();
    server.Chat().RefuseNext(4, 401);
    server.Chat().DropAll();
    ASSERT_TRUE(Pump([] { return !ChatWebSocketView::instance->isConnected; }));
    // The waits double from 1 to 16 seconds, 31 in sum and 37.2 with the largest spread, so 60
    // virtual seconds are enough for all five.
    ASSERT_TRUE(engine.RunUntil([&] { return ChatWebSocketView::instance->isConnected; }, 60));
    EXPECT_EQ(test_support::CountRequests(server, "player/v1/refreshToken"), 1u);
    const auto closes = Matching("chat socket closed");
    ASSERT_EQ(closes.size(), 5u);  // the drop and four refusals
    // Each wait may lie 20 percent off its step: the third has step 4000 and passes from 3200 to
    // 4800.
    double step = 1000;
    for (const auto& line : closes) {
        const size_t at = line.find("retry=");
        ASSERT_NE(at, std::string::npos);
        const double ms = std::stod(line.substr(at + 6));
        EXPECT_GE(ms, step * 0.8) << line;
        EXPECT_LE(ms, step * 1.2) << line;
        step *= 2;
    }
    // One connection from SetUp, four refused and the one that got through.
    EXPECT_EQ(ChatWebSocketView::instance->attempts(), 6);
}

TEST_F(ChatSocket, SigningOutClosesTheSocketStopsRetriesAndEmptiesTheFrames) {
    PushRaw(GlobalUtils::Base64Encode(
        R"({"messageObj":{"chatRequestId":"c9"},"topic":"READ_ALL_UPDATE"})"));
    ASSERT_EQ(Classes::instance->readAllUpdateModuleRes.messageObj.chatRequestId, "c9");
    const size_t attempts = server.Chat().Attempts().size();
    WebRequest::ClearStoredSession();
    // Far longer than the waits checked in the test above, so a retry still pending would show up
    // as a new attempt.
    engine.RunFor(120);
    EXPECT_FALSE(ChatWebSocketView::instance->isConnected);
    EXPECT_FALSE(ChatWebSocketView::instance->reconnecting());
    EXPECT_EQ(server.Chat().Attempts().size(), attempts);
    EXPECT_EQ(Classes::instance->readAllUpdateModuleRes.messageObj.chatRequestId, "");
}

}  // namespace

namespace {

TEST_F(ChatSocket, ASecondOpenReplacesTheFirstConnection) {
    const size_t before = server.Chat().Attempts().size();
    ChatWebSocketView::instance->OpenWebSocket();
    ASSERT_TRUE(Pump([] { return ChatWebSocketView::instance->isConnected; }));
    // Waits for the server's side too: while the old connection is still open there, a push could
    // go out on both.
    ASSERT_TRUE(Pump([&] { return server.Chat().OpenCount() == 1; }));
    EXPECT_EQ(server.Chat().Attempts().size(), before + 1);
    // Frames reach the view once, through the one connection left.
    PushRaw(GlobalUtils::Base64Encode(
        R"({"messageObj":{"chatRequestId":"c7"},"topic":"READ_ALL_UPDATE"})"));
    // Leaves time for a second copy to arrive before the count.
    engine.RunFor(0.2);
    EXPECT_EQ(Count("chat frame kind=READ_ALL_UPDATE"), 1u);
}

}  // namespace
