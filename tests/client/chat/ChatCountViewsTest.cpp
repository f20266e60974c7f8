/*
 * Drives the chat count, read-all, online-ping and typing views against a local devserver and
 * checks both what they send and what they store. The fixture signs the demo player in and then
 * clears the server's request log, so the tests can count requests from zero. Replies end up in
 * the shared Classes instance, which the tests read back and in places preset. Time moves only as
 * the tests run the engine, which makes the ping repetition countable.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "client/chat/ChatCountViews.h"
#include "client/core/Classes.h"
#include "client/core/WebRequest.h"
#include "devserver/Server.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "tests/support/ClientTestKit.h"

using namespace client;

namespace {

class ChatCountViews : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.path());
        test_support::ClearTokens();
        devserver::ServerOptions options;
        options.seed = 4;
        server.Start(options);
        test_support::StartClientServices(server, dir.path());
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine));
        server.ClearRequests();
    }
    void TearDown() override {
        engine::Prefs::Close();
        engine::Application::ResetToDefaults();
    }
    template <class T>
    T* Add() {
        return engine::GameObject::Create("View")->AddComponent<T>();
    }
    size_t Requests(const std::string& path) { return test_support::CountRequests(server, path); }

    devserver::Server server;
    engine::Engine engine;
    engine::TranscriptCapture capture;
    test_support::TempDataDir dir{"chat-counts"};
};

constexpr const char* kOnline = "chat/v1/chat-request/public/v2/ping-online";

TEST_F(ChatCountViews, CountsAndReadAllAreStoredAndFailuresLeaveThemAsTheyWere) {
    auto& store = *Classes::instance;
    EXPECT_EQ(store.unreadCountChatModuleRes.unreadCount, 0);  // there from the start
    Add<UnreadCountChatView>()->Btn_UnreadCountChat();
    ASSERT_TRUE(
        engine.RunUntil([&] { return store.unreadCountChatModuleRes.unreadCount == 2; }, 10));

    // The support count comes as a bare number: the demo player's one unread staff reply.
    store.unreadCountSupportModuleRes.unreadCount = 7;
    Add<UnreadCountSupportView>()->Btn_UnreadCountSupport();
    engine.RunFor(1);
    EXPECT_EQ(store.unreadCountSupportModuleRes.unreadCount, 1);
    EXPECT_EQ(test_support::DialogText(), "");

    // The chat's id is asked from the server directly with the client's own access token, so it
    // does not depend on the views under test.
    const std::string chat = [&] {
        httplib::Client http("127.0.0.1", server.Port());
        auto r = http.Post("/chat/v1/chat-request/",
                           {{"Authorization", "Bearer " + WebRequest::accessToken}},
                           R"({"messageStr":""})", "application/json");
        return engine::Json::parse(r->body)["chatRequests"][0]["id"].get<std::string>();
    }();
    Add<ReadAllMessagesView>()->Btn_ReadAllMessages(chat);
    ASSERT_TRUE(engine.RunUntil([&] { return store.readAllMessagesModuleRes.size() == 2; }, 10));
    const auto read = test_support::RequestsTo(server, "chat/v1/chat-request/message/read-all");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].query, "chatRequestId=" + chat);

    // An id that would reach past its query value goes escaped.
    Add<ReadAllMessagesView>()->Btn_ReadAllMessages("a&b=c");
    engine.RunFor(1);
    const auto odd = test_support::RequestsTo(server, "chat/v1/chat-request/message/read-all");
    ASSERT_EQ(odd.size(), 2u);
    // Unescaped, the ampersand would end the value at "a" and make "b=c" a parameter of its own.
    EXPECT_EQ(odd[1].query, "chatRequestId=a%26b%3Dc");
    // Still the two entries of the first call: the request for the odd id must not clear or
    // replace them.
    EXPECT_EQ(store.readAllMessagesModuleRes.size(), 2u);
}

TEST_F(ChatCountViews, OneOnlinePingRepetitionUntilLogout) {
    ASSERT_FALSE(Classes::instance->playerProfRes.player.id.empty());
    auto* first = Add<OnlinePingForChatView>();
    engine.RunFor(0.5);
    EXPECT_EQ(Requests(kOnline), 1u);  // at once
    engine.RunFor(20);
    EXPECT_EQ(Requests(kOnline), 2u);
    Add<OnlinePingForChatView>();  // restarts the first one's repetition
    engine.RunFor(0.5);
    EXPECT_EQ(Requests(kOnline), 3u);
    engine.RunFor(20);
    // Had the first view's repetition gone on beside the second's, both would have pinged in these
    // 20 seconds and the count would be at least five.
    EXPECT_EQ(Requests(kOnline), 4u);
    const auto pings = test_support::RequestsTo(server, kOnline);
    EXPECT_NE(
        pings.back().query.find("requesterId=" + first->playerId + "&requesterType=PLAYER&t="),
        std::string::npos);
    // The repetition has to notice the ended session by itself; 60 seconds leave room for several
    // pings, and none may come.
    WebRequest::ClearStoredSession();
    engine.RunFor(60);
    EXPECT_EQ(Requests(kOnline), 4u);
    // The second view restarts the pinging but does not take over as the instance.
    EXPECT_EQ(OnlinePingForChatView::instance.get(), first);
}

TEST_F(ChatCountViews, NoOnlinePingWithoutAPlayerAndTypingNamesItsChat) {
    Classes::instance->playerProfRes.player.id.clear();
    Add<OnlinePingForChatView>();
    // Longer than one repetition, so this rules out a delayed ping as well as the immediate one.
    engine.RunFor(25);
    EXPECT_EQ(Requests(kOnline), 0u);

    auto* typing = Add<TypingForChatView>();
    typing->chatRequestId = "chat-1";
    // The space shows that the id is escaped, arriving as "P%201".
    typing->posRequesterId = "P 1";
    // Read right before the click, so that it can be matched with the t value in the query.
    const std::string stamp = CurrentTimeStamp();
    typing->Btn_TypingForChat();
    engine.RunFor(0.5);
    const auto sent = test_support::RequestsTo(server, "chat/v1/chat-request/public/ping-typing");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query,
              "action=true&chatRequestId=chat-1&requesterId=P%201&requesterType="
              "PLAYER&t=" +
                  stamp);
}

}  // namespace
