#pragma once

// A loopback HTTP proxy that spoils chosen replies, for tests of what the client does when the
// network misbehaves. It sits between the client and a local server:
//
//     test_support::FaultProxy proxy(server.Port());
//     config.apiBaseUrl = proxy.BaseUrl();                  // the client talks to the proxy
//     proxy.Next("engine/v1/spin", test_support::Fault::LoseReply);
//
// Each rule applies to the next `times` requests whose path contains its text, first rule
// first; every other request passes untouched. The client's connections are kept alive as the
// server keeps them, so a client may reuse one; every request goes to the server on a
// connection of its own. The faults:
//
//   Pass       forward the request, return the reply.
//   LoseReply  forward the request (the server acts on it), read the whole reply, then close
//              the client's connection without a byte of it.
//   Drop       close the client's connection without forwarding the request.
//   Stall      forward the request, then send nothing until the client gives up or the proxy
//              stops.
//   Trickle    forward the request, then send the reply one byte every `trickleInterval`.
//   Patch      forward the request, then return the reply with its body replaced by
//              `patch(body)` (Content-Length fixed up) and, when `status` is set, that status
//              instead of the server's: the server acted, the client hears otherwise.
//
// Requests() counts what reached the proxy by path (the query left off). Stop, or the
// destructor, ends every connection and joins the threads.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

enum class Fault { Pass, LoseReply, Drop, Stall, Trickle, Patch };

class FaultProxy {
  public:
    struct Rule {
        std::string pathPart;
        Fault fault = Fault::Pass;
        int times = 1;
        std::function<std::string(const std::string&)> patch = {};
        int status = 0;
        std::chrono::milliseconds trickleInterval{100};
    };

    explicit FaultProxy(int upstreamPort) : upstreamPort_(upstreamPort) {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr = Loopback(0);
        socklen_t len = sizeof addr;
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), len);
        ::listen(listenFd_, 64);
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    ~FaultProxy() { Stop(); }
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void Add(Rule rule) {
        std::lock_guard lock(mutex_);
        rules_.push_back(std::move(rule));
    }
    void Next(const std::string& pathPart, Fault fault, int times = 1) {
        Add({.pathPart = pathPart, .fault = fault, .times = times});
    }
    // Drops the rules not used up yet.
    void Clear() {
        std::lock_guard lock(mutex_);
        rules_.clear();
    }
    // How many requests for exactly this path (no leading "/", no query) reached the proxy.
    size_t Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        return size_t(std::count(paths_.begin(), paths_.end(), path));
    }

    void Stop() {
        if (stopping_.exchange(true)) return;
        wake_.notify_all();
        ::shutdown(listenFd_, SHUT_RDWR);  // wakes the accept
        if (acceptor_.joinable()) acceptor_.join();
        ::close(listenFd_);
        {
            std::lock_guard lock(mutex_);
            for (int fd : clients_) ::shutdown(fd, SHUT_RDWR);
        }
        for (auto& t : workers_) t.join();
    }

  private:
    struct Message {
        std::string head;  // through the blank line
        std::string body;
    };

    static sockaddr_in Loopback(int port) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(uint16_t(port));
        return addr;
    }

    static bool SendAll(int fd, const char* data, size_t size) {
        while (size > 0) {
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n <= 0) return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }

    static std::optional<size_t> ContentLength(const std::string& head) {
        const std::string lower = Lower(head);
        const size_t at = lower.find("\r\ncontent-length:");
        if (at == std::string::npos) return std::nullopt;
        return size_t(std::stoull(lower.substr(at + 17)));
    }

    static std::string Lower(std::string text) {
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    // One message from fd: the head, then a body of Content-Length bytes, or a chunked body
    // kept as it came, or none. `buffer` keeps bytes read past the message.
    static std::optional<Message> Read(int fd, std::string& buffer) {
        char chunk[4096];
        auto more = [&] {
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, size_t(n));
            return true;
        };
        size_t end;
        while ((end = buffer.find("\r\n\r\n")) == std::string::npos)
            if (!more()) return std::nullopt;
        Message m{buffer.substr(0, end + 4), {}};
        buffer.erase(0, end + 4);
        size_t want = ContentLength(m.head).value_or(0);
        if (Lower(m.head).find("transfer-encoding: chunked") != std::string::npos) {
            while ((want = buffer.find("0\r\n\r\n")) == std::string::npos ||
                   (want > 0 && buffer[want - 1] != '\n'))
                if (!more()) return std::nullopt;
            want += 5;
        }
        while (buffer.size() < want)
            if (!more()) return std::nullopt;
        m.body = buffer.substr(0, want);
        buffer.erase(0, want);
        return m;
    }

    static std::string PathOf(const std::string& head) {
        const size_t start = head.find(' ');
        const size_t end = head.find_first_of(" ?", start + 1);
        std::string path = head.substr(start + 1, end - start - 1);
        return path.starts_with("/") ? path.substr(1) : path;
    }

    Rule Take(const std::string& path) {
        std::lock_guard lock(mutex_);
        paths_.push_back(path);
        for (auto it = rules_.begin(); it != rules_.end(); ++it) {
            if (path.find(it->pathPart) == std::string::npos) continue;
            Rule rule = *it;
            if (--it->times <= 0) rules_.erase(it);
            return rule;
        }
        return {};
    }

    std::optional<Message> Forward(const Message& request) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in addr = Loopback(upstreamPort_);
        std::optional<Message> reply;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            SendAll(fd, request.head.data(), request.head.size()) &&
            SendAll(fd, request.body.data(), request.body.size())) {
            std::string buffer;
            reply = Read(fd, buffer);
        }
        ::close(fd);
        return reply;
    }

    // Waits until the proxy stops or the client closes its end; false when stopping.
    bool WaitWhileOpen(int fd, std::chrono::milliseconds step) {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, step, [this] { return stopping_.load(); });
        if (stopping_) return false;
        pollfd p{fd, POLLRDHUP, 0};
        return ::poll(&p, 1, 0) == 0;
    }

    void Serve(int fd) {
        std::string buffer;
        while (!stopping_) {
            auto request = Read(fd, buffer);
            if (!request) break;
            const Rule rule = Take(PathOf(request->head));
            if (rule.fault == Fault::Drop) break;
            auto reply = Forward(*request);
            if (!reply || rule.fault == Fault::LoseReply) break;
            if (rule.fault == Fault::Stall) {
                while (WaitWhileOpen(fd, std::chrono::milliseconds(50))) {
                }
                break;
            }
            if (rule.fault == Fault::Patch && rule.status) {
                std::string& head = reply->head;
                head.replace(0, head.find("\r\n"),
                             "HTTP/1.1 " + std::to_string(rule.status) + " Patched");
            }
            if (rule.fault == Fault::Patch && rule.patch) {
                const auto length = ContentLength(reply->head);
                reply->body = rule.patch(reply->body);
                if (length) {
                    std::string& head = reply->head;
                    const size_t at = Lower(head).find("\r\ncontent-length:") + 2;
                    const size_t lineEnd = head.find("\r\n", at);
                    head.replace(at, lineEnd - at,
                                 "Content-Length: " + std::to_string(reply->body.size()));
                }
            }
            const std::string bytes = reply->head + reply->body;
            if (rule.fault == Fault::Trickle) {
                bool open = true;
                for (size_t i = 0; open && i < bytes.size(); ++i)
                    open = SendAll(fd, &bytes[i], 1) && WaitWhileOpen(fd, rule.trickleInterval);
                if (!open) break;
            } else if (!SendAll(fd, bytes.data(), bytes.size())) {
                break;
            }
        }
        std::lock_guard lock(mutex_);
        clients_.erase(std::find(clients_.begin(), clients_.end(), fd));
        ::close(fd);
    }

    void AcceptLoop() {
        while (!stopping_) {
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) break;
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            std::lock_guard lock(mutex_);
            if (stopping_) {
                ::close(fd);
                break;
            }
            clients_.push_back(fd);
            workers_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    int upstreamPort_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Rule> rules_;
    std::vector<std::string> paths_;
    std::vector<int> clients_;
    std::vector<std::thread> workers_;  // joined at Stop; guarded by mutex_ until then
    std::thread acceptor_;
};

}  // namespace test_support
