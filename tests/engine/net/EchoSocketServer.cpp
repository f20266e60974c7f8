/*
 * Accepts loopback connections one after another on a background thread, reads the upgrade request
 * and either refuses it with a chosen HTTP status or serves WebSocket frames until a command, an
 * error or the stop flag ends the connection. The test thread steers it through fields guarded by
 * a mutex, while the stop flag and the descriptor in use are atomics. The calls on the server
 * thread block, so shutting down means setting the flag first, then waking the thread, then
 * joining it.
 */
#include "tests/engine/net/EchoSocketServer.h"

#include <sys/socket.h>

#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace testsupport {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Defined here and only declared in the header, so tests that include the header do not pull in
// Boost.
struct EchoSocketServer::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<int> current{-1};
    // Guards the four plain fields below, which the test thread and the server thread both use.
    std::mutex mutex;
    int refuse = 0;
    int refuseStatus = 0;
    std::string watched;
    std::vector<std::string> seen;
};

EchoSocketServer::EchoSocketServer() : impl_(std::make_unique<Impl>()) {
    // Port 0 lets the system pick a free port; the real number can be read back only after the
    // bind.
    tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(at.protocol());
    impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
    impl_->acceptor.bind(at);
    impl_->acceptor.listen();
    port_ = impl_->acceptor.local_endpoint().port();
    // Started last, when the port is known and the acceptor listens, so an early client waits in
    // the queue.
    impl_->thread = std::thread([this] {
        Impl& s = *impl_;
        while (!s.stop) {
            tcp::socket socket(s.io);
            beast::error_code ec;
            s.acceptor.accept(socket, ec);
            if (ec || s.stop) break;
            s.current = socket.native_handle();
            beast::flat_buffer buffer;
            http::request<http::string_body> req;
            http::read(socket, buffer, req, ec);
            if (ec) continue;
            // Runs before the status is chosen, so refused requests count too.
            ++handshakes_;
            int status = 0;
            {
                std::lock_guard lock(s.mutex);
                // A request without the watched header adds an empty string, which keeps one entry
                // per request.
                if (!s.watched.empty()) s.seen.push_back(std::string(req[s.watched]));
                if (s.refuse > 0) {
                    --s.refuse;
                    status = s.refuseStatus;
                }
            }
            if (status) {
                http::response<http::string_body> res{http::status(status), req.version()};
                res.body() = "refused";
                // Derives the content length from the body, so the body must be set first.
                res.prepare_payload();
                http::write(socket, res, ec);
                socket.close(ec);
                continue;
            }
            websocket::stream<tcp::socket> ws(std::move(socket));
            ws.accept(req, ec);
            while (!ec && !s.stop) {
                beast::flat_buffer in;
                ws.read(in, ec);
                if (ec) break;
                std::string text = beast::buffers_to_string(in.data());
                // Searching backwards from position 0 tests for a prefix; "close 4001" leaves
                // "4001" after six characters.
                if (text.rfind("close ", 0) == 0) {
                    ws.close(websocket::close_reason(
                                 websocket::close_code(std::stoi(text.substr(6))), "bye"),
                             ec);
                    // Wait for the client's answer to the close.
                    while (!ec) ws.read(in, ec);
                    break;
                }
                // Leaves without a close frame, so the client sees the connection end abnormally.
                if (text == "drop") break;
                if (text.rfind("burst ", 0) == 0) {
                    const int n = std::stoi(text.substr(6));
                    for (int i = 0; i < n && !ec; ++i)
                        ws.write(asio::buffer(std::to_string(i)), ec);
                    ws.close(websocket::normal, ec);
                    while (!ec) ws.read(in, ec);
                    break;
                }
                // Answers in the type of the frame received, text or binary.
                ws.text(ws.got_text());
                ws.write(in.data(), ec);
            }
            beast::get_lowest_layer(ws).close(ec);
            s.current = -1;
        }
    });
}

EchoSocketServer::~EchoSocketServer() {
    impl_->stop = true;
    if (int fd = impl_->current; fd >= 0) ::shutdown(fd, SHUT_RDWR);
    ::shutdown(impl_->acceptor.native_handle(), SHUT_RDWR);
    // A connection of our own wakes a blocked accept.
    try {
        asio::io_context io;
        tcp::socket poke(io);
        beast::error_code ec;
        poke.connect({asio::ip::make_address("127.0.0.1"), uint16_t(port_)}, ec);
    } catch (...) {
    }
    impl_->thread.join();
}

void EchoSocketServer::RefuseNext(int n, int status) {
    std::lock_guard lock(impl_->mutex);
    impl_->refuse = n;
    impl_->refuseStatus = status;
}

void EchoSocketServer::WatchHeader(std::string name) {
    std::lock_guard lock(impl_->mutex);
    impl_->watched = std::move(name);
}

std::vector<std::string> EchoSocketServer::seenHeaders() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->seen;
}

}  // namespace testsupport
