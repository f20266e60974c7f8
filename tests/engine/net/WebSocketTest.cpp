/*
 * Runs the engine's WebSocket and its reconnector against a real loopback server, and checks the
 * reconnect backoff on its own with made-up times. A recorder turns the socket's callbacks into an
 * ordered list of strings, so a test can compare a whole sequence at once. Sockets make progress
 * while the engine runs, so a test sends or closes, runs the engine until a condition holds, and
 * then looks at the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/WebSocket.h"
#include "tests/engine/net/EchoSocketServer.h"
#include "tests/support/SocketPump.h"

using namespace engine;
using testsupport::EchoSocketServer;

namespace {

struct Seen {
    std::vector<std::string> events;
    int closes = 0;
    // The handlers keep this object's address, so it must stay where it is while the socket can
    // still call them.
    void Attach(WebSocket& ws) {
        ws.onOpen = [this] { events.push_back("open"); };
        ws.onMessage = [this](const std::string& data, bool binary) {
            events.push_back((binary ? "bin:" : "text:") + data);
        };
        // The message is dropped, so expected lists depend only on the order of events and the
        // codes.
        ws.onError = [this](const std::string&) { events.push_back("error"); };
        ws.onClose = [this](int code, const std::string&) {
            // Counted apart from the list so that tests can wait for the first close and then show
            // that no second one follows.
            ++closes;
            events.push_back("close:" + std::to_string(code));
        };
    }
};

using test_support::PumpUntil;

class WebSocketTest : public ::testing::Test {
  protected:
    // Declared before the engine, so it is built first and destroyed last.
    EchoSocketServer server;
    Engine engine;
};

TEST_F(WebSocketTest, EchoesTextAndDeliversEveryFrameBeforeTheClose) {
    WebSocket ws({.url = server.url()});
    Seen seen;
    seen.Attach(ws);
    EXPECT_EQ(ws.state(), WebSocketState::Connecting);
    ASSERT_TRUE(engine.RunUntil([&] { return ws.state() == WebSocketState::Open; }, 5));
    ws.Send("hello");
    // Two events are the opening and the echo.
    ASSERT_TRUE(PumpUntil(engine, [&] { return seen.events.size() >= 2; }));
    ws.Send("burst 3");
    ASSERT_TRUE(PumpUntil(engine, [&] { return seen.closes > 0; }));
    EXPECT_EQ(seen.events, (std::vector<std::string>{"open", "text:hello", "text:0", "text:1",
                                                     "text:2", "close:1000"}));
    EXPECT_EQ(ws.state(), WebSocketState::Closed);
    // Gives a second close half a second to appear.
    engine.RunFor(0.5);
    EXPECT_EQ(seen.closes, 1);
}

TEST_F(WebSocketTest, EndsReportTheirCodeOnce) {
    struct Case {
        const char* send;
        int code;
        bool error;
    };
    // A close frame from the server is an orderly end without an error; a cut connection reports
    // an error as well as the close.
    for (const Case& c :
         {Case{"close 4001", 4001, false}, Case{"drop", kWebSocketAbnormalClose, true}}) {
        SCOPED_TRACE(c.send);
        WebSocket ws({.url = server.url()});
        Seen seen;
        seen.Attach(ws);
        ASSERT_TRUE(engine.RunUntil([&] { return ws.state() == WebSocketState::Open; }, 5));
        ws.Send(c.send);
        ASSERT_TRUE(PumpUntil(engine, [&] { return seen.closes > 0; }));
        engine.RunFor(0.2);
        EXPECT_EQ(seen.closes, 1);
        EXPECT_EQ(ws.closeCode(), c.code);
        EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), "error"), c.error ? 1 : 0);
    }
}

TEST_F(WebSocketTest, OwnCloseAndRefusedHandshake) {
    {
        // The block destroys this socket before the next one connects, since the server handles
        // one connection at a time.
        WebSocket ws({.url = server.url()});
        Seen seen;
        seen.Attach(ws);
        ASSERT_TRUE(engine.RunUntil([&] { return ws.state() == WebSocketState::Open; }, 5));
        // The state changes within the call, but the close event arrives only once the engine has
        // run.
        ws.Close(1000, "done");
        EXPECT_EQ(ws.state(), WebSocketState::Closing);
        ASSERT_TRUE(engine.RunUntil([&] { return seen.closes > 0; }, 5));
        EXPECT_EQ(ws.closeCode(), 1000);
    }
    // Set after the first socket is finished, so the refusal falls on the second handshake.
    server.RefuseNext(1, 401);
    WebSocket ws({.url = server.url()});
    Seen seen;
    seen.Attach(ws);
    ASSERT_TRUE(engine.RunUntil([&] { return seen.closes > 0; }, 5));
    EXPECT_EQ(ws.handshakeStatus(), 401);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"error", "close:1006"}));
}

TEST_F(WebSocketTest, IdleOpenSocketLetsVirtualTimeRun) {
    WebSocket ws({.url = server.url()});
    ASSERT_TRUE(engine.RunUntil([&] { return ws.state() == WebSocketState::Open; }, 5));
    const double before = Clock::Seconds();
    engine.RunFor(120);  // would wait in real time if an open socket counted as busy
    EXPECT_GE(Clock::Seconds() - before, 120);
    EXPECT_EQ(ws.state(), WebSocketState::Open);
}

TEST_F(WebSocketTest, DestroyingMidConnectSendsNothingMore) {
    // Declared outside the block so that it outlives the socket and could still record a late
    // event.
    Seen seen;
    {
        WebSocket ws({.url = server.url()});
        seen.Attach(ws);
    }
    engine.RunFor(0.5);
    EXPECT_TRUE(seen.events.empty());
}

TEST(ReconnectBackoffTest, DoublesToTheCapWithJitterAndResetsAfterALongOpen) {
    // A fixed seed makes the jitter the same in each run.
    Random::Seed(7);
    ReconnectBackoff backoff;
    // Doubling 16 would give 32, which the cap cuts to 30.
    const double steps[] = {1, 2, 4, 8, 16, 30, 30};
    double now = 0;
    for (double step : steps) {
        const double d = backoff.NextDelay(now);
        // The jitter is a fifth either way, so the step of 4 may give 3.2 to 4.8; the tiny margin
        // absorbs rounding.
        EXPECT_GE(d, step * 0.8 - 1e-9);
        EXPECT_LE(d, step * 1.2 + 1e-9);
        now += d;
    }
    backoff.Opened(now);
    EXPECT_GE(backoff.NextDelay(now + 10), 30 * 0.8);  // a short open keeps the step
    backoff.Opened(now + 20);
    EXPECT_LE(backoff.NextDelay(now + 51), 1.2);  // 31 s open: back to the first step
}

TEST_F(WebSocketTest, ReconnectorSpacesRefusalsAndUsesTheCurrentHeaderEachTime) {
    server.WatchHeader("auth-token");
    server.RefuseNext(3, 401);
    int token = 0;
    // Called anew for each attempt, so the token number equals the attempt number and a stale
    // header would show up as a repeated value.
    WebSocketReconnector reconnect([&] {
        return WebSocketOptions{.url = server.url(),
                                .headers = {{"auth-token", "t" + std::to_string(++token)}}};
    });
    std::vector<double> retries;
    int opens = 0;
    std::vector<int> statuses;
    reconnect.onClose = [&](int, const std::string&, int status, double retry) {
        statuses.push_back(status);
        retries.push_back(retry);
    };
    reconnect.onOpen = [&] { ++opens; };
    reconnect.Start();
    // The three delays add up to at most 1.2 + 2.4 + 4.8 = 8.4 s, well within the limit.
    ASSERT_TRUE(engine.RunUntil([&] { return opens == 1; }, 60));
    ASSERT_EQ(retries.size(), 3u);
    EXPECT_NEAR(retries[0], 1, 0.2);
    EXPECT_NEAR(retries[1], 2, 0.4);
    EXPECT_NEAR(retries[2], 4, 0.8);
    // Three refused attempts and the one that opened.
    EXPECT_EQ(reconnect.attempts(), 4);
    EXPECT_EQ(statuses, (std::vector<int>{401, 401, 401}));
    EXPECT_EQ(server.seenHeaders(), (std::vector<std::string>{"t1", "t2", "t3", "t4"}));

    // A drop retries once; a stop ends it.
    reconnect.socket()->Send("drop");
    ASSERT_TRUE(PumpUntil(engine, [&] { return retries.size() == 4; }));
    reconnect.Stop();
    // The longest possible delay is 36 s, so a retry that survived the stop would have raised the
    // attempts to 5 by now.
    engine.RunFor(60);
    EXPECT_EQ(reconnect.attempts(), 4);
    EXPECT_FALSE(reconnect.retryPending());
}

TEST_F(WebSocketTest, ReconnectorStopsWhenTold) {
    WebSocketReconnector reconnect([&] { return WebSocketOptions{.url = server.url()}; });
    bool allowed = true;
    reconnect.shouldRetry = [&] { return allowed; };
    std::vector<double> retries;
    reconnect.onClose = [&](int, const std::string&, int, double retry) {
        retries.push_back(retry);
    };
    reconnect.Start();
    ASSERT_TRUE(
        engine.RunUntil([&] { return reconnect.socket()->state() == WebSocketState::Open; }, 5));
    // Changed while the socket is open, so the answer has to be asked for when the connection
    // ends, not when it starts.
    allowed = false;
    reconnect.socket()->Send("close 1001");
    ASSERT_TRUE(PumpUntil(engine, [&] { return !retries.empty(); }));
    // A negative delay tells the handler that no retry will follow.
    EXPECT_LT(retries[0], 0);
    EXPECT_FALSE(reconnect.running());
}

}  // namespace
