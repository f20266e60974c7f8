// Beast and Asio stay in this file: they make a translation unit slow to compile.
#include "engine/WebSocket.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <variant>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SafeUrl.h"

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace ssl = asio::ssl;

namespace {

// The host is kept bare for the resolver and the certificate check; Start puts the brackets back
// for the handshake's host field.
struct ParsedUrl {
    bool tls = false;
    std::string host;  // as the certificate names it: IPv6 without brackets
    std::string port;
    std::string target;
};

// On failure the result is empty and error holds the text, either from ParseUrl or from the scheme
// check here. Start puts its own prefix before it.
std::optional<ParsedUrl> ParseWsUrl(const std::string& url, std::string& error) {
    auto parts = ParseUrl(url, &error);
    if (!parts) return std::nullopt;
    if (parts->scheme != "ws" && parts->scheme != "wss") {
        error = "expected a ws or wss URL";
        return std::nullopt;
    }
    ParsedUrl out;
    out.tls = parts->scheme == "wss";
    out.host = parts->host;
    // Drops the first and last characters: "[::1]" has 5, so substr(1, 3) leaves "::1".
    if (out.host.starts_with('[')) out.host = out.host.substr(1, out.host.size() - 2);
    // With no port in the address the scheme decides: 443 for wss, 80 for ws.
    out.port = parts->port.empty() ? (out.tls ? "443" : "80") : parts->port;
    out.target = parts->target;
    return out;
}

bool IsIpAddress(const std::string& host) {
    beast::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

}  // namespace

// The sockets' shared I/O context, polled once per frame.
class WebSocketService final : public IoSource {
  public:
    // Creates the service on first use, and again when the current engine is not the one the
    // service was made for. The engine takes ownership, so the raw pointer has to be taken before
    // the move.
    static WebSocketService& Get() {
        Engine& engine = Engine::Get();
        if (!current_ || current_->engine_ != &engine) {
            auto service = std::unique_ptr<WebSocketService>(new WebSocketService(engine));
            current_ = service.get();
            engine.AdoptIoSource(std::move(service));
        }
        return *current_;
    }
    static WebSocketService* Current() { return current_; }

    ~WebSocketService() override;
    bool Busy() const override;
    void Wait(int maxMs) override {
        // An io_context that has run out of work stays stopped, and a run on it returns at once
        // until restart is called. At most one handler runs here, and handlers merely queue
        // events, so no user callback is made from this wait.
        io_.restart();
        io_.run_one_for(std::chrono::milliseconds(maxMs));
    }
    bool Settle(int maxMs) override;

    asio::io_context& io() { return io_; }
    // The list holds weak pointers, so it does not keep a connection alive; Pump clears out the
    // expired ones.
    void Add(const std::shared_ptr<WebSocket::Impl>& impl) { impls_.push_back(impl); }

  private:
    explicit WebSocketService(Engine& engine) : engine_(&engine) {
        // The id is kept because the callback captures this and must be removed in the destructor.
        system_ = engine.AddSystem(Phase::Network, [this](double) { Pump(); });
    }
    void Pump();
    // Some owned socket has an operation on its way (or, withEvents, results to deliver).
    bool AnyOwned(bool withEvents) const;

    static inline WebSocketService* current_ = nullptr;
    Engine* engine_;
    Engine::SystemId system_ = 0;
    asio::io_context io_;
    std::vector<std::weak_ptr<WebSocket::Impl>> impls_;
};

// The state of one connection. Each pending operation holds a shared pointer to it, so it can
// outlive its WebSocket until the last handler has run. Handlers put their results into events,
// and the owner hands them to the callbacks later, in Deliver.
struct WebSocket::Impl : std::enable_shared_from_this<WebSocket::Impl> {
    struct Opened {};
    struct Message {
        std::string data;
        bool binary;
    };
    // Followed by an Ended event, since Fail queues both.
    struct Failed {
        std::string error;
    };
    // The last event of a connection: once it is queued, handlers return early. The status is the
    // HTTP status of a declined handshake and 0 in other cases.
    struct Ended {
        int code;
        std::string reason;
        int status;
    };
    using Event = std::variant<Opened, Message, Failed, Ended>;

    using PlainStream = websocket::stream<beast::tcp_stream>;
    using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    Impl(asio::io_context& io, WebSocketOptions options)
        : options(std::move(options)), io(io), resolver(io) {}

    WebSocketOptions options;
    asio::io_context& io;
    // Cleared when the WebSocket is destroyed; from then on events are no longer delivered.
    WebSocket* owner = nullptr;
    tcp::resolver resolver;
    // One of the two, made by Start; the TLS context lives as long as its stream.
    std::unique_ptr<ssl::context> tls;
    // Both stay empty until the address is parsed, and after a bad address for good, so code that
    // may run that early has to check them.
    std::optional<PlainStream> ws;
    std::optional<TlsStream> wss;
    beast::flat_buffer buffer;
    websocket::response_type response;
    // The front element is the message being written. Appending to a deque leaves references to
    // its elements valid, so Send may add more while the write still reads from it.
    std::deque<std::string> outgoing;
    std::deque<Event> events;
    bool connecting = true;
    bool open = false;
    bool writing = false;
    // Set when a close is asked for, while closing is set when the closing handshake starts.
    // Between the two, a message already being written is allowed to finish.
    bool closeRequested = false;
    bool closing = false;
    // The final state. Handlers test it first, since aborted operations still call back after the
    // connection has been given up.
    bool ended = false;
    websocket::close_reason closeWith;
    std::string host;

    // An operation whose result a later frame delivers: connecting, a send, a closing
    // handshake. An open socket merely waiting for frames is not one.
    bool Outstanding() const { return !ended && (connecting || writing || closing); }

    // Runs f on whichever stream this connection uses.
    template <class F>
    void Visit(F&& f) {
        // The callable must compile for both stream types, hence the generic lambdas at the call
        // sites. With no stream yet, it is not called.
        if (wss)
            f(*wss);
        else if (ws)
            f(*ws);
    }
    // One of the streams must exist; otherwise this dereferences an empty optional.
    beast::tcp_stream& Tcp() {
        if (wss) return beast::get_lowest_layer(*wss);
        return beast::get_lowest_layer(*ws);
    }

    // Runs the chain of lookup, connect, TLS for wss, then the WebSocket handshake, each step
    // started by the one before. It uses shared_from_this, so a shared pointer must already own
    // the object and the constructor cannot call it.
    void Start() {
        std::string error;
        auto url = ParseWsUrl(options.url, error);
        // The failure is queued, not reported at once. The WebSocket constructor calls Start
        // before the caller could set any callback, and the event waits until a later frame.
        if (!url) return Fail("address: " + error);
        if (url->tls) {
            tls = std::make_unique<ssl::context>(ssl::context::tls_client);
            beast::error_code ec;
            tls->set_default_verify_paths(ec);
            if (ec) return Fail("tls: system certificates: " + ec.message());
            if (!options.caBundleFile.empty()) {
                // Adds to the system's certificates loaded above and does not replace them.
                tls->load_verify_file(options.caBundleFile, ec);
                if (ec) return Fail("tls: trusted certificates file: " + ec.message());
            }
            wss.emplace(io, *tls);
        } else {
            ws.emplace(io);
        }
        // A colon in the bare host marks an IPv6 address, which needs brackets to keep it apart
        // from the port: "::1" and "80" become "[::1]:80".
        host = (url->host.find(':') != std::string::npos ? "[" + url->host + "]" : url->host) +
               ":" + url->port;
        // One deadline covers the connect and the TLS handshake together, counted from here. A
        // timeout of 2.5 seconds becomes 2500 milliseconds.
        Tcp().expires_after(
            std::chrono::milliseconds(int64_t(options.connectTimeoutSeconds * 1000)));
        // The handlers run after this function has returned, so they copy the parsed address and
        // hold a shared pointer to the connection.
        resolver.async_resolve(url->host, url->port,
                               [self = shared_from_this(), url = *url](
                                   beast::error_code ec, tcp::resolver::results_type results) {
                                   if (self->ended) return;
                                   if (ec) return self->Fail("resolve: " + ec.message());
                                   self->Tcp().async_connect(
                                       results,
                                       [self, url](beast::error_code ec, const tcp::endpoint&) {
                                           if (self->ended) return;
                                           if (ec) return self->Fail("connect: " + ec.message());
                                           if (url.tls)
                                               self->SecureThenHandshake(url);
                                           else
                                               self->Handshake(url.target);
                                       });
                               });
    }

    // The server's certificate must chain to a trusted root and name the host.
    void SecureThenHandshake(const ParsedUrl& url) {
        auto& stream = wss->next_layer();
        // The server name extension is for names, not address literals, so it is left out for
        // those. A server with several certificates picks one by this name.
        if (!IsIpAddress(url.host) &&
            !SSL_set_tlsext_host_name(stream.native_handle(), url.host.c_str()))
            return Fail("tls: server name not set");
        // Without verify_peer a client handshake would go through even if the certificate check
        // failed.
        stream.set_verify_mode(ssl::verify_peer);
        stream.set_verify_callback(ssl::host_name_verification(url.host));
        stream.async_handshake(
            ssl::stream_base::client,
            [self = shared_from_this(), target = url.target](beast::error_code ec) {
                if (self->ended) return;
                if (ec) return self->Fail("tls: " + ec.message());
                self->Handshake(target);
            });
    }

    void Handshake(const std::string& target) {
        // The WebSocket stream has its own timer. The deadline set in Start has to be lifted
        // first, or it would go on to end a healthy connection.
        Tcp().expires_never();
        Visit([&](auto& s) {
            websocket::stream_base::timeout timeout{};
            timeout.handshake_timeout =
                std::chrono::milliseconds(int64_t(options.connectTimeoutSeconds * 1000));
            // With no idle limit and no pings, a connection on which neither side speaks stays
            // open.
            timeout.idle_timeout = websocket::stream_base::none();
            timeout.keep_alive_pings = false;
            s.set_option(timeout);
            // A longer message makes the read fail, which ends the connection through Fail.
            s.read_message_max(options.maxMessageBytes);
            s.set_option(websocket::stream_base::decorator(
                [headers = options.headers](websocket::request_type& req) {
                    for (const auto& [name, value] : headers) req.set(name, value);
                }));
            s.async_handshake(response, host, target,
                              [self = shared_from_this()](beast::error_code ec) {
                                  if (self->ended) return;
                                  if (ec) {
                                      // The response has a meaningful status only if the server
                                      // answered and declined the upgrade, for example with 403.
                                      // Other errors report 0.
                                      const int status = ec == websocket::error::upgrade_declined
                                                             ? int(self->response.result_int())
                                                             : 0;
                                      return self->Fail("handshake: " + ec.message(), status);
                                  }
                                  self->connecting = false;
                                  // Must come before Write is called, which does nothing until the
                                  // connection is open.
                                  self->open = true;
                                  self->events.emplace_back(Opened{});
                                  self->Read();
                                  if (self->closeRequested)
                                      self->CloseNow();
                                  else
                                      self->Write();
                              });
        });
    }

    // Keeps one read pending by starting the next from the handler. This also notices the server's
    // close, which arrives as an error of the read.
    void Read() {
        Visit([&](auto& s) {
            s.async_read(buffer, [self = shared_from_this(), &s](beast::error_code ec, size_t) {
                if (self->ended) return;
                if (ec == websocket::error::closed) {
                    const auto& reason = s.reason();
                    return self->End(int(reason.code), std::string(reason.reason.c_str()), 0);
                }
                if (ec) {
                    // While this side is closing, the handler of the close reports the outcome, so
                    // an aborted read is not a failure.
                    if (self->closing && ec == asio::error::operation_aborted) return;
                    return self->Fail(ec.message());
                }
                // The data is copied out before the buffer is emptied for the next message.
                self->events.emplace_back(
                    Message{beast::buffers_to_string(self->buffer.data()), !s.got_text()});
                self->buffer.consume(self->buffer.size());
                self->Read();
            });
        });
    }

    void Write() {
        // The stream allows one write at a time, so a call during a write just leaves the message
        // queued; the handler below picks it up.
        if (writing || outgoing.empty() || !open || closing) return;
        writing = true;
        Visit([&](auto& s) {
            s.text(true);
            s.async_write(asio::buffer(outgoing.front()),
                          [self = shared_from_this()](beast::error_code ec, size_t) {
                              self->writing = false;
                              if (self->ended) return;
                              if (ec) return self->Fail("send: " + ec.message());
                              // The write refers to the string itself, so it may be removed only
                              // once the write is done.
                              self->outgoing.pop_front();
                              // A requested close goes ahead of the remaining messages. With three
                              // queued and a close asked for during the first, the first is sent
                              // and the other two are not.
                              if (self->closeRequested)
                                  self->CloseNow();
                              else
                                  self->Write();
                          });
        });
    }

    // Three cases: while connecting the attempt ends at once; during a write the write handler
    // starts the close; otherwise it starts here. Later requests are ignored, so the first code
    // and reason stand.
    void RequestClose(int code, std::string reason) {
        if (ended || closeRequested) return;
        closeRequested = true;
        closeWith = websocket::close_reason(websocket::close_code(uint16_t(code)), reason);
        if (connecting) {
            // Nothing was agreed yet: drop the attempt.
            End(code, std::move(reason), 0);
            return;
        }
        if (!writing) CloseNow();
    }

    void CloseNow() {
        if (closing || ended) return;
        // From here Write refuses to start, so no message follows the close frame.
        closing = true;
        Visit([&](auto& s) {
            // Both this handler and the pending read can see the end of the connection. Whichever
            // calls End first decides the reported code; the other finds ended set.
            s.async_close(closeWith, [self = shared_from_this()](beast::error_code ec) {
                if (self->ended) return;
                if (ec) return self->Fail("close: " + ec.message());
                self->End(int(self->closeWith.code), std::string(self->closeWith.reason.c_str()),
                          0);
            });
        });
    }

    // Queues the error ahead of the end, so onError is called before onClose. The close code is
    // the abnormal one, since no close was agreed.
    void Fail(std::string error, int status = 0) {
        if (ended) return;
        events.emplace_back(Failed{std::move(error)});
        End(kWebSocketAbnormalClose, {}, status);
    }

    void End(int code, std::string reason, int status) {
        if (ended) return;
        // Set before Shut, so that the handlers aborted by it return without queuing anything
        // more.
        ended = true;
        connecting = false;
        open = false;
        events.emplace_back(Ended{code, std::move(reason), status});
        Shut();
    }

    // Frees the connection; pending operations finish as aborted.
    void Shut() {
        beast::error_code ignored;
        resolver.cancel();
        // After a bad address there is no stream to close. A failing close changes nothing, so its
        // error is dropped.
        if (ws || wss) Tcp().socket().close(ignored);
    }
};

WebSocketService::~WebSocketService() {
    for (auto& weak : impls_) {
        if (auto impl = weak.lock()) {
            // Sockets may outlive the service. Marking the connection as ended keeps aborted
            // handlers quiet, and clearing the events means onClose is not called for this
            // shutdown.
            impl->ended = true;
            impl->connecting = false;
            impl->events.clear();
            impl->Shut();
            if (impl->owner) {
                impl->owner->state_ = WebSocketState::Closed;
                // Without its connection the WebSocket ignores Send and Close.
                impl->owner->impl_.reset();
            }
            impl->ws.reset();  // before the context it was made on
            impl->wss.reset();
        }
    }
    impls_.clear();
    engine_->RemoveSystem(system_);
    engine_->RemoveIoSource(this);
    // Get may already have put a newer service in place, and that one must not be cleared.
    if (current_ == this) current_ = nullptr;
}

bool WebSocketService::AnyOwned(bool withEvents) const {
    // Connections whose WebSocket is gone do not count, so leftover handlers keep nothing waiting.
    for (const auto& weak : impls_)
        if (auto impl = weak.lock();
            impl && impl->owner && (impl->Outstanding() || (withEvents && !impl->events.empty())))
            return true;
    return false;
}

bool WebSocketService::Busy() const {
    // Undelivered events count as busy here, but not in Settle, which cannot deliver them.
    return AnyOwned(true);
}

// Runs what is ready, waits at most once for one more handler, then runs what that made ready.
// True means that operations are still under way. With maxMs at zero or below it does not wait.
// Events are queued but not delivered.
bool WebSocketService::Settle(int maxMs) {
    io_.restart();
    io_.poll();
    if (maxMs <= 0 || !AnyOwned(false)) return AnyOwned(false);
    io_.restart();
    io_.run_one_for(std::chrono::milliseconds(maxMs));
    io_.poll();
    return AnyOwned(false);
}

// The handlers run first and the callbacks second, so results that arrived since the last frame
// are delivered in this one.
void WebSocketService::Pump() {
    std::erase_if(impls_, [](const auto& weak) { return weak.expired(); });
    if (impls_.empty()) return;
    io_.restart();
    io_.poll();
    // A callback may create a socket, which adds to impls_, so the callbacks run over a separate
    // list. Its shared pointers keep the connections alive, and the owner is checked again because
    // an earlier callback may have destroyed that socket.
    std::vector<std::shared_ptr<WebSocket::Impl>> live;
    for (auto& weak : impls_)
        if (auto impl = weak.lock(); impl && impl->owner && !impl->events.empty())
            live.push_back(impl);
    for (auto& impl : live)
        if (impl->owner) impl->owner->Deliver();
}

WebSocket::WebSocket(WebSocketOptions options) : options_(std::move(options)) {
    auto& service = WebSocketService::Get();
    impl_ = std::make_shared<Impl>(service.io(), options_);
    // The owner and the service's list entry are set before Start, since Start may fail and queue
    // its events straight away.
    impl_->owner = this;
    service.Add(impl_);
    impl_->Start();
}

WebSocket::~WebSocket() {
    if (!impl_) return;
    // Stops a Deliver loop that is running further up the stack, and makes Pump pass this
    // connection over.
    impl_->owner = nullptr;
    if (!impl_->ended) {
        impl_->ended = true;
        // Drops the connection without a closing handshake. Call Close and wait for onClose to end
        // it in an orderly way.
        impl_->Shut();
    }
    impl_->events.clear();
}

void WebSocket::Send(std::string text) {
    // Text sent before the opening has been delivered, or after Close, is dropped, not queued.
    if (!impl_ || state_ != WebSocketState::Open) return;
    impl_->outgoing.push_back(std::move(text));
    impl_->Write();
}

void WebSocket::Close(int code, std::string reason) {
    if (!impl_ || state_ == WebSocketState::Closed || state_ == WebSocketState::Closing) return;
    // The socket stays in this state until Deliver reaches the Ended event, even if the attempt
    // was dropped at once.
    state_ = WebSocketState::Closing;
    impl_->RequestClose(code, std::move(reason));
}

void WebSocket::Deliver() {
    auto impl = impl_;  // a callback may destroy this socket
    // The owner is compared through the local pointer because this object may be gone after a
    // callback; its members may be read only while the test holds.
    while (impl->owner == this && !impl->events.empty()) {
        Impl::Event event = std::move(impl->events.front());
        impl->events.pop_front();
        if (std::holds_alternative<Impl::Opened>(event)) {
            // If Close was called before this event arrived, the state stays Closing.
            if (state_ == WebSocketState::Connecting) state_ = WebSocketState::Open;
            if (onOpen) onOpen();
        } else if (auto* m = std::get_if<Impl::Message>(&event)) {
            if (onMessage) onMessage(m->data, m->binary);
        } else if (auto* f = std::get_if<Impl::Failed>(&event)) {
            if (onError) onError(f->error);
        } else if (auto* e = std::get_if<Impl::Ended>(&event)) {
            // The state and the close details are stored before the callback, so onClose can read
            // them from the socket.
            state_ = WebSocketState::Closed;
            closeCode_ = e->code;
            closeReason_ = e->reason;
            handshakeStatus_ = e->status;
            if (onClose) onClose(e->code, e->reason);
        }
    }
}

double ReconnectBackoff::NextDelay(double now) {
    // A connection that stayed open long enough starts the series afresh; a shorter one goes on
    // with the longer delays. A negative openedAt_ means there was no opening since the last call.
    if (openedAt_ >= 0 && now - openedAt_ >= settings_.resetAfterSeconds) step_ = 0;
    openedAt_ = -1;
    double base = settings_.firstSeconds;
    // Doubles once per earlier step: from 1 second with a cap of 30 the delays are 1, 2, 4, 8, 16
    // and 30. Stopping at the cap keeps the value from growing without limit as step_ rises.
    for (int i = 0; i < step_ && base < settings_.capSeconds; ++i) base *= 2;
    base = std::min(base, settings_.capSeconds);
    ++step_;
    const float spread = float(settings_.jitter);
    // The spread is applied after the cap, so a delay can end up a little above it: a base of 10
    // with a jitter of 0.2 gives 8 to 12 seconds.
    return base * (1.0 + double(Random::Range(-spread, spread)));
}

WebSocketReconnector::WebSocketReconnector(OptionsFn options, ReconnectBackoff::Settings settings)
    : options_(std::move(options)), backoff_(settings) {
    // Global timers are found by name, so each reconnector needs its own, or one would cancel
    // another's retry.
    static uint64_t next = 0;
    timerName_ = "websocket-reconnect-" + std::to_string(++next);
}

WebSocketReconnector::~WebSocketReconnector() {
    // The timer's callback captures this, so it must not outlive the object. The engine may
    // already be gone at shutdown, hence the check.
    if (Engine::Exists()) Engine::Get().CancelInvokeGlobal(timerName_);
}

bool WebSocketReconnector::retryPending() const {
    return Engine::Exists() && Engine::Get().IsInvokingGlobal(timerName_);
}

void WebSocketReconnector::Start() {
    // Ends an earlier run first, so calling Start twice leaves one current socket and one series
    // of attempts.
    Stop();
    running_ = true;
    attempt_ = 0;
    backoff_.Reset();
    Connect();
}

void WebSocketReconnector::Stop() {
    running_ = false;
    if (Engine::Exists()) Engine::Get().CancelInvokeGlobal(timerName_);
    if (socket_) {
        // With the callbacks removed, the old socket's end is not reported and causes no retry.
        socket_->onOpen = nullptr;
        socket_->onMessage = nullptr;
        socket_->onError = nullptr;
        socket_->onClose = nullptr;
        socket_->Close();
        // Kept instead of destroyed, because the destructor would cut off the closing handshake
        // just begun. Connect frees it once it is closed.
        retired_.push_back(std::move(socket_));
    }
}

void WebSocketReconnector::Connect() {
    if (!running_) return;
    if (socket_) retired_.push_back(std::move(socket_));
    // Sockets closed inside their own events are freed here, outside them.
    std::erase_if(retired_, [](const auto& s) { return s->state() == WebSocketState::Closed; });
    ++attempt_;
    // The options are asked for anew at each attempt, so an address or header may change between
    // retries.
    socket_ = std::make_unique<WebSocket>(options_());
    WebSocket* socket = socket_.get();
    socket->onOpen = [this, socket] {
        // The captured pointer tells whether the event comes from the current socket; those of a
        // replaced one are ignored.
        if (socket != socket_.get()) return;
        backoff_.Opened(Clock::Seconds());
        if (onOpen) onOpen();
    };
    socket->onMessage = [this, socket](const std::string& data, bool binary) {
        if (socket == socket_.get() && onMessage) onMessage(data, binary);
    };
    socket->onError = [this, socket](const std::string& error) {
        if (socket == socket_.get() && onError) onError(error);
    };
    socket->onClose = [this, socket](int code, const std::string& reason) {
        Closed(socket, code, reason, socket->handshakeStatus());
    };
    // Comes after the callbacks are set and before any event, as events are delivered from the
    // frame's pump and not from the constructor.
    if (onAttempt) onAttempt(*socket, attempt_);
}

void WebSocketReconnector::Closed(WebSocket* from, int code, const std::string& reason,
                                  int status) {
    // A superseded socket's end is no failure of the current one.
    if (from != socket_.get() || !running_) return;
    // A negative value tells onClose that no retry will follow.
    double retry = -1;
    if (!shouldRetry || shouldRetry()) {
        retry = backoff_.NextDelay(Clock::Seconds());
        // Scheduled before onClose is called, so that the callback can see the pending retry and
        // cancel it with Stop.
        Engine::Get().InvokeGlobal(timerName_, retry, [this] { Connect(); });
    } else {
        // The series is over; Start is needed to connect again.
        running_ = false;
    }
    if (onClose) onClose(code, reason, status, retry);
}

}  // namespace engine
