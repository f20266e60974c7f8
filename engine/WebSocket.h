#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Http.h"

namespace engine {

enum class WebSocketState { Connecting, Open, Closing, Closed };

// Close codes for ends the peer never sent: the connection failed or dropped.
inline constexpr int kWebSocketAbnormalClose = 1006;

struct WebSocketOptions {
    std::string url = {};  // ws:// or wss://host:port/path; wss checks certificate and host
    std::string caBundleFile = {};  // PEM certificates trusted beside the system's
    HttpHeaders headers = {};
    double connectTimeoutSeconds = 10;  // resolve, connect and the handshake
    size_t maxMessageBytes = size_t(16) << 20;
};

// One connection attempt, client side. Events arrive in the frame's network phase, in
// order: onOpen, then every message, then onClose exactly once (a failed handshake goes
// straight to onClose). A closed socket stays closed: reconnecting takes a new one.
class WebSocket {
  public:
    struct Impl;

    std::function<void()> onOpen;
    std::function<void(const std::string& data, bool binary)> onMessage;
    // Every failure also closes; onError comes first with the reason.
    std::function<void(const std::string& error)> onError;
    std::function<void(int code, const std::string& reason)> onClose;

    explicit WebSocket(WebSocketOptions options);
    ~WebSocket();  // drops the connection without further events
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    WebSocketState state() const { return state_; }
    const std::string& url() const { return options_.url; }
    // The handshake's reply status when the server refused the upgrade; 0 otherwise.
    int handshakeStatus() const { return handshakeStatus_; }
    int closeCode() const { return closeCode_; }
    const std::string& closeReason() const { return closeReason_; }

    // Text frame; ignored unless open.
    void Send(std::string text);
    // Starts the closing handshake (or abandons a connection still being made).
    void Close(int code = 1000, std::string reason = {});

  private:
    friend struct Impl;
    friend class WebSocketService;
    void Deliver();

    WebSocketOptions options_;
    WebSocketState state_ = WebSocketState::Connecting;
    int handshakeStatus_ = 0;
    int closeCode_ = 0;
    std::string closeReason_;
    std::shared_ptr<Impl> impl_;
};

// Back-off for reconnecting: doubling from the first delay to the cap, with jitter, back to
// the first delay once a connection stayed open long enough.
class ReconnectBackoff {
  public:
    struct Settings {
        double firstSeconds = 1;
        double capSeconds = 30;
        double jitter = 0.2;            // each delay within ±20 % of its step
        double resetAfterSeconds = 30;  // open this long: the next failure starts over
    };
    ReconnectBackoff() = default;
    explicit ReconnectBackoff(Settings settings) : settings_(settings) {}

    void Opened(double now) { openedAt_ = now; }
    // The delay before the next attempt, after a failure or a close at `now`.
    double NextDelay(double now);
    void Reset() {
        step_ = 0;
        openedAt_ = -1;
    }
    int failures() const { return step_; }

  private:
    Settings settings_;
    int step_ = 0;
    double openedAt_ = -1;
};

// Keeps one connection up: opens a fresh socket per attempt (with options asked anew each
// time, so a renewed token is used), counts one failure per attempt however many of error
// and close fire, and waits the back-off before the next one.
class WebSocketReconnector {
  public:
    using OptionsFn = std::function<WebSocketOptions()>;
    // attempt: 1 for the first connection of a Start.
    std::function<void(WebSocket& socket, int attempt)> onAttempt;
    std::function<void()> onOpen;
    std::function<void(const std::string& data, bool binary)> onMessage;
    // Why the current connection failed (never the address), before its onClose.
    std::function<void(const std::string& error)> onError;
    // retrySeconds < 0: no retry follows (stopped).
    std::function<void(int code, const std::string& reason, int handshakeStatus,
                       double retrySeconds)>
        onClose;
    // Asked before each retry; false stops reconnecting (e.g. signed out).
    std::function<bool()> shouldRetry;

    explicit WebSocketReconnector(
        OptionsFn options, ReconnectBackoff::Settings settings = ReconnectBackoff::Settings{});
    ~WebSocketReconnector();
    WebSocketReconnector(const WebSocketReconnector&) = delete;
    WebSocketReconnector& operator=(const WebSocketReconnector&) = delete;

    // Closes any connection and opens a new one at once, the back-off started over.
    void Start();
    // Closes the connection and stops retrying; no further events.
    void Stop();
    bool running() const { return running_; }
    WebSocket* socket() const { return socket_.get(); }
    int attempts() const { return attempt_; }
    bool retryPending() const;

  private:
    void Connect();
    void Closed(WebSocket* from, int code, const std::string& reason, int status);

    OptionsFn options_;
    ReconnectBackoff backoff_;
    std::unique_ptr<WebSocket> socket_;
    std::vector<std::unique_ptr<WebSocket>> retired_;  // closed from inside their own events
    bool running_ = false;
    int attempt_ = 0;
    std::string timerName_;
};

}  // namespace engine
