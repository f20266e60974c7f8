// Beast and Asio stay in this file: they make a translation unit slow to compile.
#include "devserver/ChatSocket.h"

#include <deque>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// Returns the first value sent under name, without percent-decoding: for "auth-token",
// "/production?a=1&auth-token=xyz" gives "xyz". A missing query, a missing name or a name without
// "=" gives "".
std::string QueryValue(std::string_view target, std::string_view name) {
    const size_t q = target.find('?');
    if (q == std::string_view::npos) return {};
    std::string_view query = target.substr(q + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        const size_t eq = pair.find('=');
        if (pair.substr(0, eq) == name && eq != std::string_view::npos)
            return std::string(pair.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return {};
}

}  // namespace

// Held by ChatSocket and also by the pending accept and the posted tasks, so it outlives whichever
// of them ends last. Once the thread runs, connections are handled there alone; callers on other
// threads post work to io or take the mutex.
struct ChatSocket::Impl : std::enable_shared_from_this<ChatSocket::Impl> {
    // What the owner needs of a connection, plain or TLS.
    struct Session {
        virtual ~Session() = default;
        virtual void Send(std::string frame) = 0;
        virtual void Close(int code, const std::string& reason) = 0;
        virtual void Drop() = 0;
        std::string playerKey;
    };

    // One connection over Next, the layer under the WebSocket: a bare TCP socket or a TLS stream.
    // Its handlers capture shared_from_this(), so a session lives while an operation is pending or
    // owner.sessions lists it.
    template <class Next>
    struct SessionOn : Session, std::enable_shared_from_this<SessionOn<Next>> {
        using std::enable_shared_from_this<SessionOn<Next>>::shared_from_this;
        template <class... Args>
        SessionOn(Impl& owner, Args&&... args) : ws(std::forward<Args>(args)...), owner(owner) {}
        websocket::stream<Next> ws;
        // A plain reference, because Impl holds its sessions by shared_ptr and an owning pointer
        // back would make a cycle.
        Impl& owner;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        std::deque<std::string> outgoing;
        bool open = false;
        bool closing = false;

        tcp::socket& Tcp() { return beast::get_lowest_layer(ws); }

        // TLS first when the connection speaks it; a failed handshake just ends it.
        void Begin() {
            if constexpr (std::is_same_v<Next, tcp::socket>) {
                ReadHandshake();
            } else {
                ws.next_layer().async_handshake(ssl::stream_base::server,
                                                [self = shared_from_this()](beast::error_code ec) {
                                                    if (ec) return self->Drop();
                                                    self->ReadHandshake();
                                                });
            }
        }

        void ReadHandshake() {
            // The HTTP request is read separately from the WebSocket upgrade so that Answer can
            // inspect it and refuse with an ordinary HTTP status. After a failed read nothing else
            // is started, and the session ends with its last reference.
            http::async_read(ws.next_layer(), buffer, request,
                             [self = shared_from_this()](beast::error_code ec, size_t) {
                                 if (!ec) self->Answer();
                             });
        }

        void Refuse(int status) {
            auto res = std::make_shared<http::response<http::string_body>>(http::status(status),
                                                                           request.version());
            res->body() = status == 401 ? "Unauthorized" : "Refused";
            res->prepare_payload();
            res->keep_alive(false);
            http::async_write(ws.next_layer(), *res,
                              [self = shared_from_this(), res](beast::error_code, size_t) {
                                  beast::error_code ignored;
                                  self->Tcp().close(ignored);
                              });
        }

        void Answer() {
            const std::string target(request.target());
            const std::string path = target.substr(0, target.find('?'));
            const std::string token = QueryValue(target, "auth-token");
            int status = 101;
            {
                // A refusal set by RefuseNext is used up by whichever handshake comes next, even
                // one with a wrong path. It also wins over the later checks, which run only while
                // status is still 101: first 404, then 400, then 401.
                std::lock_guard lock(owner.mutex);
                if (owner.refuse > 0) {
                    --owner.refuse;
                    status = owner.refuseStatus;
                }
            }
            if (status == 101 && path != "/production") status = 404;
            if (status == 101 && !websocket::is_upgrade(request)) status = 400;
            if (status == 101) {
                // The callback runs on the socket thread with the mutex released, so it may take
                // its time or call QueueForNext without deadlocking. An empty key means no player,
                // so a listed session has a non-empty one.
                playerKey = token.empty() || !owner.authenticate ? "" : owner.authenticate(token);
                if (playerKey.empty()) status = 401;
            }
            {
                // Recorded before any answer goes out, so a client that has seen its answer can
                // already find the attempt in Attempts().
                std::lock_guard lock(owner.mutex);
                owner.attempts.push_back({path, status, !token.empty()});
            }
            if (status != 101) return Refuse(status);
            // Listed before the upgrade completes: a push made as soon as the client sees
            // the upgrade waits in the queue instead of going nowhere.
            owner.sessions.push_back(shared_from_this());
            ws.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
                if (ec) return self->Gone();
                self->open = true;
                std::deque<std::string> queued;
                {
                    std::lock_guard lock(self->owner.mutex);
                    queued.swap(self->owner.queued);
                }
                // Frames from QueueForNext go ahead of pushes that arrived during the upgrade:
                // queued Q1, Q2 and waiting P1 are sent as Q1, Q2, P1. No write is in flight yet,
                // so inserting at the front is allowed.
                self->outgoing.insert(self->outgoing.begin(), queued.begin(), queued.end());
                if (!self->outgoing.empty()) self->Write();
                self->Read();
            });
        }

        // Keeps one read pending for the whole life of the connection. Beast answers pings and
        // close frames only while reading, and a failed read is how a vanished or closed client is
        // noticed.
        void Read() {
            buffer.consume(buffer.size());
            ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
                if (ec) return self->Gone();
                self->Read();  // the client sends nothing that matters
            });
        }

        void Send(std::string frame) override {
            if (closing) return;
            outgoing.push_back(std::move(frame));
            // A frame stays at the front until its write completes, so a size of 1 after the push
            // means that no write is running. Otherwise the running write's handler picks this
            // frame up; Beast allows one write at a time on a stream.
            if (open && outgoing.size() == 1) Write();
        }

        void Write() {
            ws.text(true);
            // The buffer points into the front string, which stays put while Send appends to the
            // deque.
            ws.async_write(asio::buffer(outgoing.front()),
                           [self = shared_from_this()](beast::error_code ec, size_t) {
                               if (ec) return self->Gone();
                               self->outgoing.pop_front();
                               if (!self->outgoing.empty()) self->Write();
                           });
        }

        // Starts the closing handshake and leaves the session listed; the pending read then fails
        // and calls Gone. A connection still upgrading is left alone. The protocol leaves room for
        // at most 123 bytes of reason.
        void Close(int code, const std::string& reason) override {
            if (!open || closing) return;
            closing = true;
            ws.async_close(websocket::close_reason(websocket::close_code(code), reason),
                           [self = shared_from_this()](beast::error_code) {});
        }

        // Cuts the TCP connection with no close frame. Pending operations end with an error and
        // may call Gone again, which then finds nothing to remove.
        void Drop() override {
            beast::error_code ignored;
            Tcp().shutdown(tcp::socket::shutdown_both, ignored);
            Tcp().close(ignored);
            Gone();
        }

        // The caller must hold a reference of its own, since erasing the list's one could
        // otherwise destroy the session in mid-call.
        void Gone() {
            open = false;
            std::erase_if(owner.sessions, [this](const auto& s) { return s.get() == this; });
        }
    };

    // Declared first so that it is destroyed last: the acceptor and the sockets must not outlive
    // their io_context.
    asio::io_context io;
    std::unique_ptr<ssl::context> tls;  // set: every connection speaks TLS
    tcp::acceptor acceptor{io};
    std::thread thread;
    Authenticate authenticate;
    int port = 0;

    // Touched only on the socket thread.
    std::vector<std::shared_ptr<Session>> sessions;  // upgraded (or upgrading)
    // Includes connections still in a handshake, which sessions lacks. The pointers are weak so
    // that this list keeps no connection alive.
    std::vector<std::weak_ptr<Session>> every;       // every connection, for the stop

    mutable std::mutex mutex;  // guards what follows
    std::deque<std::string> queued;
    std::vector<ChatSocketAttempt> attempts;
    int refuse = 0;
    int refuseStatus = 0;

    // Each accepted connection starts the next accept, which also keeps io.run() from returning.
    // Closing the acceptor in Stop makes the pending accept fail, and that ends the chain.
    void Accept() {
        acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket s) {
            if (ec) return;
            std::shared_ptr<Session> session;
            if (self->tls) {
                auto secure = std::make_shared<SessionOn<beast::ssl_stream<tcp::socket>>>(
                    *self, std::move(s), *self->tls);
                secure->Begin();
                session = secure;
            } else {
                auto plain = std::make_shared<SessionOn<tcp::socket>>(*self, std::move(s));
                plain->Begin();
                session = plain;
            }
            std::erase_if(self->every, [](const auto& weak) { return weak.expired(); });
            self->every.push_back(session);
            self->Accept();
        });
    }
};

ChatSocket::ChatSocket() = default;

ChatSocket::~ChatSocket() {
    Stop();
}

// Everything is set up in a local Impl and stored in impl_ only at the end, so a Start that throws
// leaves the socket stopped and can be tried again.
int ChatSocket::Start(const std::string& host, int port, Authenticate authenticate,
                      const std::string& tlsCertFile, const std::string& tlsKeyFile) {
    if (impl_) throw std::runtime_error("chat socket: already running");
    auto impl = std::make_shared<Impl>();
    impl->authenticate = std::move(authenticate);
    // Either file name alone turns TLS on, so leaving one out gives an error and not a plain-text
    // server.
    if (!tlsCertFile.empty() || !tlsKeyFile.empty()) {
        impl->tls = std::make_unique<ssl::context>(ssl::context::tls_server);
        beast::error_code ec;
        impl->tls->use_certificate_chain_file(tlsCertFile, ec);
        if (!ec) impl->tls->use_private_key_file(tlsKeyFile, ssl::context::pem, ec);
        if (ec)
            throw std::runtime_error("chat socket: the TLS certificate or key: " + ec.message());
    }
    try {
        // make_address takes numeric addresses only and looks nothing up, hence the special case
        // for "localhost".
        tcp::endpoint at(asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host),
                         uint16_t(port));
        impl->acceptor.open(at.protocol());
        impl->acceptor.set_option(asio::socket_base::reuse_address(true));
        impl->acceptor.bind(at);
        impl->acceptor.listen();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("chat socket: cannot listen: ") + e.what());
    }
    impl->port = impl->acceptor.local_endpoint().port();
    // The first accept comes before the thread: run returns at once when it finds no work.
    impl->Accept();
    impl->thread = std::thread([impl = impl.get()] { impl->io.run(); });
    impl_ = impl;
    return impl->port;
}

// Must not be called on the socket thread, for instance from the authenticate callback, because a
// thread cannot join itself.
void ChatSocket::Stop() {
    if (!impl_) return;
    auto impl = impl_;
    // Everything closed, every pending operation ends and the thread's run returns; handlers
    // left queued would keep this state alive through their own references.
    asio::post(impl->io, [impl] {
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        for (auto& weak : impl->every)
            if (auto s = weak.lock()) s->Drop();
        impl->every.clear();
    });
    impl->thread.join();
    impl->sessions.clear();
    impl_.reset();
}

int ChatSocket::Port() const {
    return impl_ ? impl_->port : 0;
}

void ChatSocket::Push(const std::string& playerKey, const std::string& frame) {
    if (!impl_) return;
    asio::post(impl_->io, [impl = impl_, playerKey, frame] {
        auto sessions = impl->sessions;
        for (auto& s : sessions)
            if (s->playerKey == playerKey) s->Send(frame);
    });
}

void ChatSocket::QueueForNext(std::string frame) {
    if (!impl_) return;
    std::lock_guard lock(impl_->mutex);
    impl_->queued.push_back(std::move(frame));
}

void ChatSocket::CloseAll(int code, const std::string& reason) {
    if (!impl_) return;
    asio::post(impl_->io, [impl = impl_, code, reason] {
        auto sessions = impl->sessions;
        for (auto& s : sessions) s->Close(code, reason);
    });
}

void ChatSocket::DropAll() {
    if (!impl_) return;
    asio::post(impl_->io, [impl = impl_] {
        // Drop removes its session from impl->sessions, so the loop runs over a copy, which also
        // keeps each session alive during the call.
        auto sessions = impl->sessions;
        for (auto& s : sessions) s->Drop();
    });
}

// Replaces what was left of an earlier call: (2, 503) followed by (1, 401) leaves a single
// refusal, with 401. An n of 0 cancels.
void ChatSocket::RefuseNext(int n, int status) {
    if (!impl_) return;
    std::lock_guard lock(impl_->mutex);
    impl_->refuse = n;
    impl_->refuseStatus = status;
}

std::vector<ChatSocketAttempt> ChatSocket::Attempts() const {
    if (!impl_) return {};
    std::lock_guard lock(impl_->mutex);
    return impl_->attempts;
}

// Counts listed sessions, including those still upgrading or closing. It blocks until the socket
// thread gets to the task, so it must not be called on that thread; the wait is also what lets the
// task refer to the local promise.
int ChatSocket::OpenCount() const {
    if (!impl_) return 0;
    // A snapshot taken on the socket thread.
    std::promise<int> count;
    auto done = count.get_future();
    asio::post(impl_->io, [impl = impl_, &count] { count.set_value(int(impl->sessions.size())); });
    return done.get();
}

}  // namespace devserver
