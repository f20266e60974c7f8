#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Server.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "engine/WebSocket.h"
#include "tests/support/ServerTestKit.h"
#include "tests/support/SocketPump.h"

namespace {

using devserver::Server;
using devserver::ServerOptions;
using nlohmann::json;
using test_support::Bearer;
using test_support::BodyOf;
using test_support::Status;

constexpr const char* kChat = "/chat/v1/chat-request/";

std::string FromBase64(const std::string& text) {
    std::string out(text.size(), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0) return {};
    size_t pad = 0;
    while (pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    out.resize(size_t(n) - pad);
    return out;
}

class ChatRoutes : public ::testing::Test {
  protected:
    void SetUp() override {
        ServerOptions options;
        options.control = true;
        options.chatPort = 0;
        options.seed = 5;
        client_ = test_support::LoopbackClient(server_.Start(options));
        token_ = BodyOf(
            client_->Post("/player/v1/login",
                          test_support::LoginBody(devserver::kDemoEmail, devserver::kDemoPassword),
                          "application/json"))["authorization"]["accessToken"]["token"];
    }
    void TearDown() override {
        client_.reset();
        server_.Stop();
    }

    json Post(const std::string& path, const json& body, int expect = 200) {
        auto r = client_->Post(kChat + path, Bearer(token_), body.dump(), "application/json");
        EXPECT_EQ(Status(r), expect) << path;
        return BodyOf(r);
    }
    json Get(const std::string& path, int expect = 200) {
        auto r = client_->Get(kChat + path, Bearer(token_));
        EXPECT_EQ(Status(r), expect) << path;
        return BodyOf(r);
    }
    std::string ChatId() { return Post("", {{"messageStr", ""}})["chatRequests"][0]["id"]; }

    bool PumpUntil(const std::function<bool()>& done) {
        return test_support::PumpUntil(engine_, done);
    }

    Server server_;
    std::unique_ptr<httplib::Client> client_;
    std::string token_;
    engine::Engine engine_;
};

TEST_F(ChatRoutes, TheDemoChatHasItsHistoryAndTwoUnread) {
    const std::string id = ChatId();
    EXPECT_EQ(ChatId(), id);  // create is idempotent
    const json list = Post(
        "search",
        {{"directionId", ""}, {"pageNumber", 0}, {"pageSize", 10}, {"sortById", "lastMessageAt"}});
    ASSERT_EQ(list["data"].size(), 1u);
    EXPECT_EQ(list["data"][0]["id"], id);
    EXPECT_EQ(list["data"][0]["participants"]["userId"], devserver::kLobbyOwnerId);
    EXPECT_EQ(list["data"][0]["playerInfo"]["unreadCount"], 2);

    const json chat = Get(id);
    ASSERT_EQ(chat["messages"].size(), 10u);
    EXPECT_EQ(chat["unreadMessages"].size(), 2u);
    EXPECT_EQ(chat["messages"][0]["attachments"].size(), 2u);  // the newest read message
    EXPECT_GT(chat["messages"][0]["createdAt"].get<int64_t>(),
              chat["messages"][1]["createdAt"].get<int64_t>());
    EXPECT_EQ(Get("message/unread-count")["unreadCount"], 2);
    Get("not-a-chat", 404);

    struct Case {
        int skip;
        size_t count;
    };
    for (const Case& c : {Case{0, 10}, Case{10, 4}, Case{14, 0}}) {
        const json page =
            Post("message/search",
                 {{"chatRequestId", id}, {"paging", {{"pageSize", 10}, {"skipCount", c.skip}}}});
        EXPECT_EQ(page["data"]["messages"].size(), c.count) << c.skip;
    }
    Post("message/search",
         {{"chatRequestId", "other"}, {"paging", {{"pageSize", 10}, {"skipCount", 0}}}}, 404);

    EXPECT_EQ(Get("message/read-all?chatRequestId=" + id).size(), 2u);
    EXPECT_EQ(Get("message/unread-count")["unreadCount"], 0);
}

TEST_F(ChatRoutes, SendThenReadAllBringsTheReadNoticeAndTheAgentsAnswer) {
    const std::string id = ChatId();
    engine::WebSocket ws({.url = server_.ChatSocketUrl() + "?auth-token=" + token_});
    std::vector<json> frames;
    ws.onMessage = [&](const std::string& data, bool) {
        frames.push_back(json::parse(FromBase64(data), nullptr, false));
    };
    ASSERT_TRUE(engine_.RunUntil([&] { return ws.state() == engine::WebSocketState::Open; }, 5));

    const json sent = Post(
        "chat", {{"attachments", json::array()}, {"chatTicketId", id}, {"messageStr", "Hello"}});
    EXPECT_EQ(sent["messageStr"], "Hello");
    EXPECT_EQ(sent["requesterType"], "PLAYER");
    Get("message/read-all?chatRequestId=" + id);
    ASSERT_TRUE(PumpUntil([&] { return frames.size() >= 2; }));
    EXPECT_EQ(frames[0]["topic"], "READ_ALL_UPDATE");
    EXPECT_EQ(frames[0]["messageObj"]["chatRequestId"], id);
    EXPECT_EQ(frames[1]["topic"], "CHAT_MESSAGE");
    EXPECT_EQ(frames[1]["messageObj"]["message"]["chatRequestId"], id);
    EXPECT_EQ(frames[1]["messageObj"]["unreadMessageCountById"]["unreadCount"], 1);
    EXPECT_EQ(frames[1]["messageObj"]["globalUnreadMessageCount"]["unreadCount"], 1);
    EXPECT_GT(frames[1]["messageObj"]["message"]["createdAt"].get<int64_t>(),
              sent["createdAt"].get<int64_t>());

    // A second read-all has nothing new to answer.
    Get("message/read-all?chatRequestId=" + id);
    engine_.RunFor(0.1);
    EXPECT_EQ(frames.size(), 2u);

    EXPECT_EQ(server_.ChatPushJson(R"({"kind":"message","text":"Hi","attachments":3})"), "");
    ASSERT_TRUE(PumpUntil([&] { return frames.size() >= 3; }));
    EXPECT_EQ(frames[2]["messageObj"]["message"]["attachments"].size(), 3u);
}

TEST_F(ChatRoutes, TheSocketWantsAValidTokenAndCanBeRefusedClosedOrDropped) {
    struct Case {
        std::string query;
        int status;
    };
    for (const Case& c : {Case{"", 401}, Case{"?auth-token=nope", 401}}) {
        engine::WebSocket ws({.url = server_.ChatSocketUrl() + c.query});
        ASSERT_TRUE(
            engine_.RunUntil([&] { return ws.state() == engine::WebSocketState::Closed; }, 5));
        EXPECT_EQ(ws.handshakeStatus(), c.status) << c.query;
    }
    server_.Chat().RefuseNext(1, 503);
    {
        engine::WebSocket ws({.url = server_.ChatSocketUrl() + "?auth-token=" + token_});
        ASSERT_TRUE(
            engine_.RunUntil([&] { return ws.state() == engine::WebSocketState::Closed; }, 5));
        EXPECT_EQ(ws.handshakeStatus(), 503);
    }
    const auto attempts = server_.Chat().Attempts();
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_FALSE(attempts[0].hadToken);
    EXPECT_EQ(attempts[2].status, 503);

    server_.Chat().QueueForNext("raw-frame");
    engine::WebSocket ws({.url = server_.ChatSocketUrl() + "?auth-token=" + token_});
    std::vector<std::string> seen;
    ws.onMessage = [&](const std::string& data, bool) { seen.push_back(data); };
    ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen[0], "raw-frame");
    server_.Chat().CloseAll(4000, "bye");
    ASSERT_TRUE(PumpUntil([&] { return ws.state() == engine::WebSocketState::Closed; }));
    EXPECT_EQ(ws.closeCode(), 4000);
}

TEST_F(ChatRoutes, PingsAreRecorded) {
    const std::string id = ChatId();
    EXPECT_EQ(Status(client_->Get(
                  std::string(kChat) +
                  "public/v2/ping-online?action=true&requesterId=P1&requesterType=PLAYER&t=1")),
              200);
    EXPECT_EQ(Status(client_->Get(std::string(kChat) +
                                  "public/ping-typing?action=true&chatRequestId=" + id +
                                  "&requesterId=P1&requesterType=PLAYER&t=2")),
              200);
    const auto pings = server_.ChatPings();
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(pings[0].kind, "online");
    EXPECT_EQ(pings[1].chatRequestId, id);
}

}  // namespace
