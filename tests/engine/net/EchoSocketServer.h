#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// A loopback WebSocket server for the client socket's tests, one connection at a time on a
// thread of its own. It echoes text frames; "close <code>" closes with that code, "drop" cuts
// the connection, "burst <n>" sends n numbered frames and then closes with 1000.
class EchoSocketServer {
  public:
    EchoSocketServer();
    ~EchoSocketServer();

    int port() const { return port_; }
    std::string url(const std::string& path = "/echo") const {
        return "ws://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The next n handshakes are answered with this status instead of the upgrade.
    void RefuseNext(int n, int status);
    int handshakes() const { return handshakes_; }
    // The header values each handshake carried under this name, in order.
    std::vector<std::string> seenHeaders() const;
    void WatchHeader(std::string name);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::atomic<int> handshakes_{0};
};

}  // namespace testsupport
