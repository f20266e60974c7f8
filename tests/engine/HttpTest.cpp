/*
 * Runs the engine's HTTP client against a real server in the same process, over loopback. The
 * server works on its own threads, while the test thread sends a request and then steps the engine
 * until the call is done, as results are handed over only during a step. What the server saw comes
 * back in the reply (headers, body, the client's port) or through fields guarded by a mutex.
 * Connection reuse is judged by that port: the same port means the same connection. The server
 * must be built before the engine and outlive it.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Http.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr double kDt = 1.0 / 60;

struct SeenPart {
    std::string name, fileName, contentType, content;
};

// A loopback server on its own thread, with the routes the tests talk to.
class TestServer {
  public:
    TestServer() {
        http_.set_tcp_nodelay(true);
        // High enough that the server does not close a kept connection after a few requests, which
        // would upset the tests of reuse.
        http_.set_keep_alive_max_count(1000);
        // A worker stays with its connection while it is kept alive, so idle connections use up
        // threads too; sixteen leaves room for the parallel requests. httplib takes ownership of
        // the pool.
        http_.new_task_queue = [] { return new httplib::ThreadPool(16); };

        // Sends the body back as it came and reports the interesting request headers under names
        // of its own, so a test can check what went over the wire from the reply alone.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Method", req.method);
            res.set_header("X-Seen-Test", req.get_header_value("X-Test"));
            res.set_header("X-Seen-Type", req.get_header_value("Content-Type"));
            res.set_header("X-Seen-Encoding", req.get_header_value("Accept-Encoding"));
            res.set_content(req.body, "application/octet-stream");
        };
        http_.Get("/echo", echo);
        http_.Post("/echo", echo);
        http_.Put("/echo", echo);
        http_.Patch("/echo", echo);
        http_.Delete("/echo", echo);
        http_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The route's pattern lets only digits through, and the first capture holds them.
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        http_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the pool's threads while the test thread reads the same list.
            std::lock_guard lock(mutex_);
            for (const auto& [key, file] : req.files)
                parts_.push_back({file.name, file.filename, file.content_type, file.content});
            res.set_content("ok", "text/plain");
        });
        http_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(200ms);
            res.set_content("slow", "text/plain");
        });
        http_.Get("/parallel", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                // The count is raised before the comparison, so a request includes itself: two at
                // once record 2.
                maxInside_ = std::max(maxInside_, ++inside_);
            }
            // Slept outside the lock. Holding it here would let the requests through one at a
            // time, and the highest count would stay at 1.
            std::this_thread::sleep_for(100ms);
            {
                std::lock_guard lock(mutex_);
                --inside_;
            }
            res.set_content(req.get_param_value("i"), "text/plain");
        });
        auto port = [](const httplib::Request& req, httplib::Response& res) {
            // The port on the client's side, which stays the same for as long as a connection
            // does.
            res.set_content(std::to_string(req.remote_port), "text/plain");
        };
        http_.Get("/port", port);
        http_.Post("/port", port);
        http_.Put("/port", port);
        http_.Patch("/port", port);
        http_.Delete("/port", port);
        // Everything the request carried: method, headers (one "name: value" a line), a blank
        // line, then the body (a form: its parts' contents).
        auto mirror = [](const httplib::Request& req, httplib::Response& res) {
            std::string text = req.method + "\n";
            for (const auto& [name, value] : req.headers) text += name + ": " + value + "\n";
            text += "\n" + req.body;
            for (const auto& [name, part] : req.files) text += part.content;  // a form's parts
            res.set_content(text, "text/plain");
        };
        http_.Get("/mirror", mirror);
        http_.Post("/mirror", mirror);
        http_.Put("/mirror", mirror);
        http_.Patch("/mirror", mirror);
        http_.Delete("/mirror", mirror);
        // A byte every 20 ms for four seconds: never stalled, never done in time.
        http_.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 // offset is the number of bytes sent so far, so 200
                                                 // writes of one byte, 20 ms apart, make the four
                                                 // seconds.
                                                 if (offset >= 200) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::this_thread::sleep_for(20ms);
                                                 return sink.write("x", 1);
                                             });
        });
        http_.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Picture(), "image/png");
        });

        // Bound here and not on the thread, so the port is known before any test asks for a URL.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // A stop() before the loop runs would be lost and the join would hang.
        for (int i = 0; i < 5000 && !http_.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    ~TestServer() {
        // The thread sits in the listening loop until stop() ends it, so joining first would wait
        // for ever.
        http_.stop();
        thread_.join();
    }

    // The length is given because the data holds zero bytes; built from the literal alone, the
    // string would end at the first of them.
    static std::string Picture() { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 17); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy made under the lock, so the caller can sort and read it freely.
    std::vector<SeenPart> Parts() {
        std::lock_guard lock(mutex_);
        return parts_;
    }
    int MaxInside() {
        std::lock_guard lock(mutex_);
        return maxInside_;
    }

  private:
    // Guards the parts and the two counters below.
    std::mutex mutex_;
    std::vector<SeenPart> parts_;
    int inside_ = 0, maxInside_ = 0;
    httplib::Server http_;
    int port_ = -1;
    std::thread thread_;
};

// A port that refuses connections: bound, never listening, for as long as this lives.
class ClosedPort {
  public:
    ClosedPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), len);
        // Asks which port the bind was given.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~ClosedPort() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

class HttpTest : public ::testing::Test {
  protected:
    // Steps the engine until the call is done, with or without success. The result is false if the
    // limit comes first, so callers assert on it before reading the call.
    bool Finish(const HttpCallPtr& call, double limit = 10) {
        return engine.RunUntil([&] { return call->isDone(); }, limit);
    }

    TestServer server;  // outlives the engine, whose teardown closes the kept-alive connections
    Engine engine{EngineOptions{1, 1'700'000'000'000}};
};

TEST_F(HttpTest, MethodsCarryTheirHeadersAndBodies) {
    struct Case {
        HttpMethod method;
        std::string body;
        std::string contentType;
        std::string seenMethod;
        std::string seenType;
    };
    // The PUT names no content type and must arrive as application/octet-stream, with its zero
    // byte intact. DELETE appears with and without a body, because a type may be sent only when
    // there is a body.
    const Case cases[] = {
        {HttpMethod::Get, "", "", "GET", ""},
        {HttpMethod::Post, R"({"amount":125})", "application/json", "POST", "application/json"},
        {HttpMethod::Put, std::string("\0\x01\xfe\xff bytes", 10), "", "PUT",
         "application/octet-stream"},
        {HttpMethod::Patch, R"({"status":"submitted"})", "application/json", "PATCH",
         "application/json"},
        {HttpMethod::Delete, "", "", "DELETE", ""},
        {HttpMethod::Delete, R"({"id":"f1"})", "application/json", "DELETE", "application/json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seenMethod);
        HttpRequest request{.method = c.method, .url = server.Url("/echo"), .body = c.body};
        request.headers.emplace_back("X-Test", "value 1");
        if (!c.contentType.empty()) request.headers.emplace_back("Content-Type", c.contentType);
        auto call = Http::Get().Send(std::move(request));
        ASSERT_TRUE(Finish(call));
        // completed() says that a reply came, while isDone() is true after a failure as well.
        EXPECT_TRUE(call->completed());
        EXPECT_EQ(call->status(), 200);
        EXPECT_EQ(call->error(), "");
        EXPECT_EQ(call->bodyText(), c.body);
        // Asked for in lower case although the server sent "X-Method": header names match whatever
        // their case.
        EXPECT_EQ(call->header("x-method"), c.seenMethod);
        EXPECT_EQ(call->header("X-Seen-Test"), "value 1");
        EXPECT_EQ(call->header("X-Seen-Type"), c.seenType);
        EXPECT_EQ(call->header("X-Seen-Encoding"), "");  // no compression asked for
    }
}

TEST_F(HttpTest, PictureBytesArriveUntouched) {
    auto call = Http::Get().Send(HttpRequest::Picture(server.Url("/picture")));
    ASSERT_TRUE(Finish(call));
    EXPECT_EQ(call->status(), 200);
    EXPECT_EQ(call->header("content-type"), "image/png");
    const std::string expected = TestServer::Picture();
    // Must hold before the comparison below, which reads as many expected bytes as the body has.
    ASSERT_EQ(call->bodyBytes().size(), expected.size());
    EXPECT_TRUE(std::equal(call->bodyBytes().begin(), call->bodyBytes().end(),
                           reinterpret_cast<const uint8_t*>(expected.data())));
}

TEST_F(HttpTest, MultipartFormCarriesFilePartsAndTextFields) {
    // Contains a zero byte, hence the explicit length of 13.
    const std::string photo("\x89PNG\0\x01\x02 photo", 13);
    auto call = Http::Get().Send(HttpRequest::Form(
        server.Url("/form"),
        {{.name = "avatar", .data = photo, .fileName = "me.png", .contentType = "image/png"},
         {.name = "nickname", .data = "Lucky Cat"}}));
    ASSERT_TRUE(Finish(call));
    ASSERT_EQ(call->status(), 200);

    auto parts = server.Parts();
    // Sorted by name so that the checks by index do not depend on the order the server kept them
    // in.
    std::sort(parts.begin(), parts.end(),
              [](const SeenPart& a, const SeenPart& b) { return a.name < b.name; });
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "avatar");
    EXPECT_EQ(parts[0].fileName, "me.png");
    EXPECT_EQ(parts[0].contentType, "image/png");
    EXPECT_EQ(parts[0].content, photo);
    EXPECT_EQ(parts[1].name, "nickname");
    EXPECT_EQ(parts[1].fileName, "");  // a text field
    EXPECT_EQ(parts[1].content, "Lucky Cat");
}

TEST_F(HttpTest, FailuresCompleteInALaterStepWithStatusZeroAndAnError) {
    // Lives to the end of the test, so no other program can begin to listen on the port in the
    // meantime.
    ClosedPort closed;
    struct Case {
        const char* what;
        HttpRequest request;
    };
    // Only the first needs a connection attempt to fail. The others are wrong in themselves: a
    // scheme that is not HTTP, a port above 65535, a line break inside a header value, and a form
    // on a method that sends none.
    const Case cases[] = {
        {"nothing listens", HttpRequest::Get(closed.Url())},
        {"not http", HttpRequest::Get("file:///etc/hostname")},
        {"bad port", HttpRequest::Get("http://127.0.0.1:99999/")},
        {"header that would split",
         HttpRequest::Get(server.Url("/echo"), {{"X-Test", "a\r\nX-Injected: 1"}})},
        {"form on a GET", HttpRequest{.url = server.Url("/echo"), .form = {{.name = "a"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto call = Http::Get().Send(c.request);
        // Even a request that cannot be sent is reported later, so callers handle failure in one
        // place.
        EXPECT_FALSE(call->isDone());
        ASSERT_TRUE(Finish(call));
        EXPECT_FALSE(call->completed());
        EXPECT_EQ(call->status(), 0);
        EXPECT_NE(call->error(), "");
        EXPECT_EQ(call->bodyText(), "");
    }
}

TEST_F(HttpTest, ErrorStatusesComeBackWithTheirBody) {
    for (int code : {400, 404, 500, 503}) {
        SCOPED_TRACE(code);
        auto call =
            Http::Get().Send(HttpRequest::Get(server.Url("/status/" + std::to_string(code))));
        ASSERT_TRUE(Finish(call));
        // An error status is still a full reply: the call completes and error() stays empty, as
        // that is for transfers that brought none.
        EXPECT_TRUE(call->completed());
        EXPECT_EQ(call->status(), code);
        EXPECT_EQ(call->bodyText(), "status " + std::to_string(code));
        EXPECT_EQ(call->error(), "");
    }
}

TEST_F(HttpTest, StalledTransferEndsAtItsTimeOut) {
    HttpRequest request = HttpRequest::Get(server.Url("/slow"));
    // The route answers after 200 ms, four times this limit.
    request.totalTimeoutSeconds = 0.05;
    auto call = Http::Get().Send(std::move(request));
    ASSERT_TRUE(Finish(call));
    EXPECT_EQ(call->status(), 0);
    EXPECT_NE(call->error(), "");
}

TEST_F(HttpTest, CancelCompletesWithStatusZeroInTheNextStep) {
    int callbacks = 0;
    auto call = Http::Get().SendGlobal(HttpRequest::Get(server.Url("/slow")),
                                       [&](const HttpCall&) { ++callbacks; });
    // Ends the transfer but leaves the call unfinished; the result and the callback wait for the
    // next step.
    call->Cancel();
    EXPECT_FALSE(call->isDone());
    EXPECT_EQ(Http::Get().InFlight(), 0u);  // the transfer itself ends at once
    engine.Step(kDt);
    EXPECT_TRUE(call->isDone());
    EXPECT_EQ(call->status(), 0);
    EXPECT_EQ(call->error(), "cancelled");
    EXPECT_EQ(callbacks, 1);

    // Cancelling a call that is over must change nothing, whether it succeeded or was itself
    // cancelled. The half second gives a second callback time to appear.
    auto done = Http::Get().Send(HttpRequest::Get(server.Url("/echo")));
    ASSERT_TRUE(Finish(done));
    done->Cancel();
    call->Cancel();
    engine.RunFor(0.5);
    EXPECT_EQ(done->status(), 200);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(HttpTest, OwnerDestroyedFirstNeverSeesItsCallback) {
    GameObject* gone = GameObject::Create("Gone");
    GameObject* stays = GameObject::Create("Stays");
    std::vector<std::string> fired;
    auto lost = Http::Get().Send(HttpRequest::Get(server.Url("/slow")), gone,
                                 [&](const HttpCall&) { fired.push_back("gone"); });
    auto kept = Http::Get().Send(HttpRequest::Get(server.Url("/slow")), stays,
                                 [&](const HttpCall&) { fired.push_back("stays"); });
    // Both requests are under way at this point, and the server will not answer for 200 ms, so the
    // owner is gone before any reply.
    Destroy(gone);
    engine.Step(kDt);
    EXPECT_EQ(Http::Get().InFlight(), 1u);  // the orphan's transfer is over
    // The call still ends for whoever holds its pointer; only the callback is left out.
    EXPECT_TRUE(lost->isDone());
    EXPECT_EQ(lost->error(), "cancelled");
    ASSERT_TRUE(Finish(kept));
    EXPECT_EQ(kept->status(), 200);
    EXPECT_EQ(fired, std::vector<std::string>{"stays"});
}

TEST_F(HttpTest, ResultsArriveOnlyInTheNetworkPhase) {
    // True for exactly as long as a Send is on the stack, so a callback that finds it set was
    // called from inside Send.
    bool sending = false;
    bool calledInsideSend = false;
    uint64_t outerFrame = 0, innerFrame = 0;
    HttpCallPtr inner;
    sending = true;
    auto outer =
        Http::Get().SendGlobal(HttpRequest::Get(server.Url("/echo")), [&](const HttpCall&) {
            calledInsideSend |= sending;
            outerFrame = engine.frameCount();
            // Known to fail at once, yet still delivered in a later frame.
            sending = true;
            inner = Http::Get().SendGlobal(HttpRequest{.url = ":", .form = {{.name = "a"}}},
                                           [&](const HttpCall&) {
                                               calledInsideSend |= sending;
                                               innerFrame = engine.frameCount();
                                           });
            sending = false;
        });
    sending = false;
    EXPECT_FALSE(outer->isDone());
    // inner is null until the outer callback has run, hence the test before using it.
    ASSERT_TRUE(engine.RunUntil([&] { return inner && inner->isDone(); }, 10));
    EXPECT_FALSE(calledInsideSend);
    EXPECT_GT(outerFrame, 0u);
    // Sent during the network phase of one frame and delivered in that of the next, not later in
    // the same phase.
    EXPECT_EQ(innerFrame, outerFrame + 1);
}

TEST_F(HttpTest, SeveralRequestsRunAtOnce) {
    std::vector<HttpCallPtr> calls;
    for (int i = 0; i < 6; ++i)
        calls.push_back(
            Http::Get().Send(HttpRequest::Get(server.Url("/parallel?i=" + std::to_string(i)))));
    // All six are started by Send itself, before the engine has taken a step.
    EXPECT_EQ(Http::Get().InFlight(), 6u);
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            return std::all_of(calls.begin(), calls.end(), [](auto& c) { return c->isDone(); });
        },
        10));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(calls[size_t(i)]->status(), 200);
        // Each reply carries the number from its own request, so replies swapped between calls
        // would show here.
        EXPECT_EQ(calls[size_t(i)]->bodyText(), std::to_string(i));
    }
    // Two is enough to prove overlap; asking for all six would depend on how quickly the machine
    // starts them.
    EXPECT_GE(server.MaxInside(), 2);
}

TEST_F(HttpTest, SequentialRequestsReuseOneConnection) {
    std::vector<std::string> ports;
    for (int i = 0; i < 3; ++i) {
        // Each request is finished before the next is sent, so the connection is free to be used
        // again.
        auto call = Http::Get().Send(HttpRequest::Get(server.Url("/port")));
        ASSERT_TRUE(Finish(call));
        ports.push_back(call->bodyText());
    }
    EXPECT_EQ(ports[1], ports[0]);
    EXPECT_EQ(ports[2], ports[0]);
}

TEST_F(HttpTest, AFreshConnectionRequestGetsAConnectionOfItsOwnThatIsNotKept) {
    auto portOf = [&](bool fresh) {
        HttpRequest request = HttpRequest::Get(server.Url("/port"));
        request.freshConnection = fresh;
        auto call = Http::Get().Send(std::move(request));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this lambda returns one.
        EXPECT_TRUE(Finish(call));
        return call->bodyText();
    };
    const std::string kept = portOf(false);
    const std::string first = portOf(true);
    const std::string second = portOf(true);
    EXPECT_NE(first, kept);
    // The second fresh request does not pick up the first one's connection either.
    EXPECT_NE(second, first);
    EXPECT_EQ(portOf(false), kept);  // the kept connection is still the one reused
}

// curl re-sends a request when a reused connection turns out dead; a request that may change
// state must never meet that, so only a GET rides a kept connection.
TEST_F(HttpTest, OnlyAGetGoesOutOnAReusedConnection) {
    auto portOf = [&](HttpRequest request) {
        auto call = Http::Get().Send(std::move(request));
        EXPECT_TRUE(Finish(call));
        EXPECT_EQ(call->status(), 200);
        return call->bodyText();
    };
    const std::string url = server.Url("/port");
    const std::string kept = portOf(HttpRequest::Get(url));
    // The rest of the test means something only if a GET does reuse the connection, so it stops
    // here otherwise.
    ASSERT_EQ(portOf(HttpRequest::Get(url)), kept);
    const HttpRequest others[] = {
        HttpRequest::Post(url, "x", "text/plain"),
        HttpRequest::Put(url, "x", "text/plain"),
        HttpRequest::Patch(url, "x", "text/plain"),
        HttpRequest::Delete(url),
    };
    // Grows with each request, so a port must differ from the kept one and also from those of the
    // methods before it.
    std::vector<std::string> seen = {kept};
    for (const HttpRequest& request : others) {
        SCOPED_TRACE(MethodName(request.method));
        const std::string port = portOf(request);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), port), 0);
        seen.push_back(port);
    }
    EXPECT_EQ(portOf(HttpRequest::Get(url)), kept);  // and none of them took the kept one's place
}

TEST_F(HttpTest, ATricklingReplyEndsAtTheTotalDeadline) {
    HttpRequest request = HttpRequest::Get(server.Url("/trickle"));
    // Far below the four seconds the reply would take. Bytes keep arriving every 20 ms, so a limit
    // on idle time alone would not end it.
    request.totalTimeoutSeconds = 0.3;
    auto call = Http::Get().Send(std::move(request));
    ASSERT_TRUE(Finish(call));
    EXPECT_FALSE(call->completed());
    EXPECT_EQ(call->status(), 0);
    // About 15 bytes may have arrived by then, but an incomplete body is not handed out.
    EXPECT_EQ(call->bodyText(), "");
    EXPECT_NE(call->error().find("timed out"), std::string::npos) << call->error();
}

// Handles are pooled and cleared between uses: what one request set never reaches the next.
TEST_F(HttpTest, PooledHandlesCarryNoHeaderBodyOrCredentialIntoTheNextRequest) {
    struct Case {
        HttpRequest request;
        std::string method;
        std::vector<std::string> present;  // "name: value" lines, or their start
        std::vector<std::string> absent;   // header names
        std::string body;
    };
    const std::string url = server.Url("/mirror");
    // The first request sets as much as it can: a body, a type, a credential, an extra header and
    // redirects. The plain GET after it must show none of these.
    HttpRequest put = HttpRequest::Put(url, "put-body", "text/plain",
                                       {{"Authorization", "Bearer secret-1"}, {"X-Test", "a"}});
    put.followRedirects = true;
    HttpRequest form = HttpRequest::Form(url, {{"file", "file-bytes", "f.png", "image/png"}},
                                         {{"Authorization", "Bearer secret-2"}});
    HttpRequest fresh = HttpRequest::Get(url, {{"X-Other", "b"}});
    fresh.freshConnection = true;
    const std::vector<std::string> credentials = {"Authorization", "X-Test", "Cookie"};
    // The order matters, as each request is checked for what earlier ones set. The second GET, for
    // example, follows a form and posts and must carry no content type.
    Case cases[] = {
        {put,
         "PUT",
         {"Authorization: Bearer secret-1", "X-Test: a", "Content-Type: text/plain"},
         {},
         "put-body"},
        {HttpRequest::Get(url),
         "GET",
         {},
         {"Authorization", "X-Test", "Content-Type", "Content-Length"},
         ""},
        {form,
         "POST",
         {"Authorization: Bearer secret-2", "Content-Type: multipart/form-data"},
         {"X-Test"},
         "file-bytes"},
        {HttpRequest::Post(url, "post-body", ""),
         "POST",
         {"Content-Type: application/octet-stream"},
         credentials,
         "post-body"},
        {fresh, "GET", {"X-Other: b"}, credentials, ""},
        {HttpRequest::Delete(url, {{"Authorization", "Bearer secret-3"}}),
         "DELETE",
         {"Authorization: Bearer secret-3"},
         {"Content-Type", "Content-Length"},
         ""},
        {HttpRequest::Patch(url, "patch-body", "application/json"),
         "PATCH",
         {"Content-Type: application/json"},
         {"Authorization"},
         "patch-body"},
        {HttpRequest::Post(url, "", "application/json"),
         "POST",
         {"Content-Type: application/json"},
         {"X-Other", "Authorization"},
         ""},
        {HttpRequest::Get(url),
         "GET",
         {},
         {"Authorization", "X-Test", "X-Other", "Content-Type"},
         ""},
    };
    int index = 0;
    for (Case& c : cases) {
        SCOPED_TRACE(index++);
        // Moves the request out, which is why the table is not const; the other fields of the case
        // are still used below.
        auto call = Http::Get().Send(std::move(c.request));
        ASSERT_TRUE(Finish(call));
        ASSERT_EQ(call->status(), 200) << call->error();
        const std::string& text = call->bodyText();
        // The first blank line parts the headers from the body. For "GET\nHost: h\n\nabc" split is
        // 11, the head runs through index 11 and the body starts at 13.
        const size_t split = text.find("\n\n");
        ASSERT_NE(split, std::string::npos);
        // The newline put in front lets every search begin with one, so a name matches only at the
        // start of a line and not inside a longer name.
        const std::string head = "\n" + text.substr(0, split + 1);
        EXPECT_EQ(text.substr(0, text.find('\n')), c.method);
        // A line may be given by its beginning, which is how the form's type matches in spite of
        // the boundary that follows it.
        for (const std::string& line : c.present)
            EXPECT_NE(head.find("\n" + line), std::string::npos) << line << " in" << head;
        // The colon makes this the whole name, so a longer header that begins the same way does
        // not count.
        for (const std::string& name : c.absent)
            EXPECT_EQ(head.find("\n" + name + ":"), std::string::npos) << name << " in" << head;
        EXPECT_EQ(text.substr(split + 2), c.body);
    }
}

TEST_F(HttpTest, RunUntilASlowReplyAdvancesGameTimeByAtMostOneFrame) {
    bool early = false, late = false;
    engine.InvokeGlobal("early", 0.01, [&] { early = true; });  // due within the first frame
    engine.InvokeGlobal("late", 5.0, [&] { late = true; });
    auto call = Http::Get().Send(HttpRequest::Get(server.Url("/slow")));
    // Two clocks are read: the game's, in microseconds, and the real one, as the test is about how
    // far they part.
    const int64_t startUs = Clock::NowUs();
    const auto realStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(Finish(call, 30));
    EXPECT_EQ(call->status(), 200);
    EXPECT_GE(std::chrono::steady_clock::now() - realStart, 200ms);
    // One frame is 1/60 s, rounded to 16667 microseconds, although at least 200 ms really went by.
    EXPECT_LE(Clock::NowUs() - startUs, int64_t(std::llround(kDt * 1e6)));
    EXPECT_TRUE(early);
    // Due at 5 s of game time, which waiting for the network must not bring any nearer.
    EXPECT_FALSE(late);
}

TEST_F(HttpTest, RunForDeliversASlowReplyBeforeAGameTimeOut) {
    std::vector<std::string> order;
    double replyAt = -1;
    // The server needs 200 ms of real time, while half a second of game time can be stepped
    // through much faster. Without waiting for the transfer, this would fire first.
    engine.InvokeGlobal("time-out", 0.5, [&] { order.push_back("time-out"); });
    Http::Get().SendGlobal(HttpRequest::Get(server.Url("/slow")), [&](const HttpCall& call) {
        order.push_back("reply " + std::to_string(call.status()));
        replyAt = Clock::Seconds();
    });
    engine.RunFor(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"reply 200", "time-out"}));
    // Measured in game time: the real wait for the reply moved the game's clock by less than 0.1
    // s.
    EXPECT_LT(replyAt, 0.1);
}

// Engines come and go within one process; each gets its own client.
TEST(HttpEngineTest, EngineTeardownEndsTransfersWithoutCallbacks) {
    // Declared before both engines, so it is still serving while each of them closes its
    // connections.
    TestServer server;
    int callbacks = 0;
    // Held outside the block so the call can be examined after its engine has gone.
    HttpCallPtr orphan;
    {
        Engine first;
        orphan = Http::Get().SendGlobal(HttpRequest::Get(server.Url("/slow")),
                                        [&](const HttpCall&) { ++callbacks; });
        // One step is far shorter than the 200 ms reply, so the transfer is still open when the
        // block ends.
        first.Step(kDt);
    }
    EXPECT_TRUE(orphan->isDone());
    EXPECT_EQ(orphan->status(), 0);
    EXPECT_EQ(orphan->error(), "cancelled");
    // The client that ran this call no longer exists, and cancelling must still do no harm.
    orphan->Cancel();
    EXPECT_EQ(callbacks, 0);

    Engine second;
    // Http::Get() now answers with the second engine's client, which must work in spite of the way
    // the first one ended.
    auto call = Http::Get().Send(HttpRequest::Get(server.Url("/echo")));
    ASSERT_TRUE(second.RunUntil([&] { return call->isDone(); }, 10));
    EXPECT_EQ(call->status(), 200);
}

}  // namespace
